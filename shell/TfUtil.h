// The program's service object: settings-file access, the message box, the translator's start,
// display numbers, drop-down menus, pictures of windows, ZIP archives, folders and version text.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class TfUtil {
public:
    // Connects the windows' error reports to the message box.
    TfUtil();
    ~TfUtil();
    TfUtil(const TfUtil&) = delete;
    TfUtil& operator=(const TfUtil&) = delete;

    // Full path of the settings file Add/QXVSettings.ini in the program folder.
    static QString SettingsFile();
    // The settings file exists and nobody may write it. It counts as read-only for an
    // administrator too, who could write it all the same: the player marked it so on purpose.
    static bool SettingsFileMarkedReadOnly();

    // INI access on any file (see plat::ReadIni for the rules and the read cache).
    QString ReadIni(const QString& file, const QString& section, const QString& key) const;
    void WriteIni(const QString& file, const QString& section, const QString& key, const QString& value);
    void DeleteIniKey(const QString& file, const QString& section, const QString& key);
    void OpenIniCache(const QString& file);
    void CloseIniCache();

    // x with 0 decimals above 100, 1 above 10, 2 above 1, else 3, in the user's separator.
    static QString FormatAdaptive(double x);
    // n cut to two significant digits when it exceeds 100 (12345 gives 12000).
    int RoundSignificant(int n) const;
    // Opens the control's popup menu under it, or runs its only visible item.
    void PopupDropDown(QWidget* control);

    // Saves a picture of the active window as path + ".bmp", ".jpg" (quality 95) or ".png";
    // the kind is compared exactly in lower case, any other kind saves nothing. A picture or
    // file error reaches the caller (plat::FileError).
    void SaveActiveFormImage(const QString& path, const QString& kind);
    void SaveFormImage(QWidget* window, const QString& path, const QString& kind);

    // A new deflate ZIP archive of the files matching the masks, paths relative to baseFolder.
    // A failure is shown in the message box ("Exception: " and the cause) and leaves no
    // archive; the result tells whether the archive was written.
    bool ZipFiles(const QString& archive, const QString& baseFolder, const QStringList& masks);

    // The user's documents folder without trailing separator, created when missing; empty when
    // the system names none.
    QString GetMyDocumentsDir() const;
    // "v%d.%d.%d build %d" for this program's file, the empty text for any other file.
    QString GetVersionText(const QString& programFile) const;

    // Creates the translator and loads the language chosen in the settings file, or the language
    // of that number when one is given (a choice the settings file could not store).
    void StartTranslator(const QString& language = QString());

    // The program's message box: text (translated here), kind 0 warning, 1 error, 2 or 3
    // confirm; buttons 4 for OK, anything else Yes and No. Returns 6 (Yes), 7 (No) or 1.
    int MessageBox(const QString& text, int kind, int buttons, int unused = 0);
};

extern TfUtil* fUtil;
