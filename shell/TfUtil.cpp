// The service object's operations.
#include "shell/TfUtil.h"

#include "platform/DisplayNumbers.h"
#include "platform/Errors.h"
#include "platform/TextFile.h"
#include "platform/IniFile.h"
#include "platform/QtTranslations.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "platform/SettingsKeys.h"
#include "platform/ZipArchive.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfMessageDlgQXV.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QBuffer>
#include <QImageWriter>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

// Offers the services that the program's windows share, largely by converting Qt strings and
// passing the work to the platform layer. The translator and the message box are kept in globals
// and created when first needed. While an object of this class lives, errors reported by the
// platform layer come back to its MessageBox. ZipFiles shows its own failures there too, whereas
// SaveFormImage throws to its caller.
TfUtil* fUtil = nullptr;

namespace {

// Gives UTF-8, the encoding that fromStdString expects on the way back.
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

TfUtil::TfUtil() {
    // The reporter holds this object's address, so the destructor has to take it out again. Errors
    // appear as kind 1 with an OK button.
    plat::SetErrorReporter([this](const QString& message) { MessageBox(message, 1, 4, 0); });
}

TfUtil::~TfUtil() {
    plat::SetErrorReporter(nullptr);
    // Clears the global only when it points here; destroying another instance leaves it alone.
    if (fUtil == this) fUtil = nullptr;
}

QString TfUtil::SettingsFile() { return QString::fromStdString(plat::settings::SettingsFile()); }

bool TfUtil::SettingsFileMarkedReadOnly() {
    const QFileInfo info(SettingsFile());
    // A missing file does not count as read-only, so it can still be created. One write bit for
    // anybody is enough to give false: mode 0444 gives true, 0644 false.
    return info.exists() && !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

QString TfUtil::ReadIni(const QString& file, const QString& section, const QString& key) const {
    return QString::fromStdString(plat::ReadIni(S(file), S(section), S(key)));
}

void TfUtil::WriteIni(const QString& file, const QString& section, const QString& key, const QString& value) {
    plat::WriteIni(S(file), S(section), S(key), S(value));
}

void TfUtil::DeleteIniKey(const QString& file, const QString& section, const QString& key) {
    plat::DeleteIniKey(S(file), S(section), S(key));
}

void TfUtil::OpenIniCache(const QString& file) { plat::OpenIniCache(S(file)); }
void TfUtil::CloseIniCache() { plat::CloseIniCache(); }

QString TfUtil::FormatAdaptive(double x) {
    // The limits themselves belong to the lower step: 100 gets one decimal, 10 two and 1 three.
    // Zero and negative numbers pass no test and keep three.
    int decimals = 3;
    if (x > 100)
        decimals = 0;
    else if (x > 10)
        decimals = 1;
    else if (x > 1)
        decimals = 2;
    return QString::fromStdString(plat::FormatFixed(x, decimals));
}

// The result never exceeds n, so neither the factor nor the product can overflow.
int TfUtil::RoundSignificant(int n) const {
    int m = 1;
    // Cuts digits off rather than rounding: 199 becomes 19 * 10 = 190. For 12345, n runs through
    // 1234 and 123 to 12 while m reaches 1000. Values up to 100, negative ones included, skip the
    // loop and come back unchanged.
    while (n > 100) {
        n /= 10;
        m *= 10;
    }
    return n * m;
}

void TfUtil::PopupDropDown(QWidget* control) {
    plat::RunGuardedSilently([&] {
        QMenu* menu = plat::PopupMenuOf(control);
        if (!menu) return;
        // The menu hangs under the control, wherever the control sits in its window.
        QPoint at = control->mapToGlobal(QPoint(0, 0));
        // Sent by hand so that handlers which fill the menu or hide items have run before the
        // visible ones are counted. The popup call below sends it again, so those handlers must
        // bear running twice for one opening.
        emit menu->aboutToShow();
        QList<QAction*> visible;
        for (QAction* action : menu->actions())
            if (action->isVisible()) visible.append(action);
        // A menu with a single choice is not opened; the choice runs at once.
        if (visible.size() == 1) {
            visible.front()->trigger();
            return;
        }
        const QScreen* screen = control->screen();
        const int desktopWidth = screen ? screen->virtualGeometry().width() : 0;
        if (at.x() + 300 >= desktopWidth) at.rx() += 150;
        menu->popup(QPoint(at.x(), at.y() + control->height()));
    });
}

void TfUtil::SaveActiveFormImage(const QString& path, const QString& kind) {
    // With no active window the pointer is null, and SaveFormImage then saves nothing.
    SaveFormImage(QApplication::activeWindow(), path, kind);
}

void TfUtil::SaveFormImage(QWidget* window, const QString& path, const QString& kind) {
    if (!window) return;
    // Settled before anything else happens, so an unknown kind returns without an hourglass or a
    // file. The kind also serves as the extension: "jpg" is written by the "jpeg" writer but keeps
    // ".jpg".
    const char* format = nullptr;
    if (kind == QLatin1String("bmp"))
        format = "bmp";
    else if (kind == QLatin1String("jpg"))
        format = "jpeg";
    else if (kind == QLatin1String("png"))
        format = "png";
    else
        return;
    // A bitmap is written at once; compressing takes long enough to show the hourglass.
    std::optional<plat::BusyCursor> busy;
    // Being declared outside the condition, the cursor object lasts until the function ends,
    // through the file write and also when an error is thrown.
    if (kind != QLatin1String("bmp")) busy.emplace();
    const QString file = path + QLatin1Char('.') + kind;
    // Made in memory and written as every file of a game folder is: whole or not at all, and
    // never through a link under the name.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, format);
    if (kind == QLatin1String("jpg")) writer.setQuality(95);
    if (kind == QLatin1String("png")) writer.setCompression(3);
    // The window paints itself into the picture, so other windows lying over it do not appear. A
    // failed encoding throws here, before a file already under that name is touched.
    if (!writer.write(window->grab().toImage())) throw plat::FileError(S(file + ": " + writer.errorString()));
    plat::WriteFileAtomic(S(file), std::string_view(bytes.data().constData(), std::size_t(bytes.data().size())));
}

bool TfUtil::ZipFiles(const QString& archive, const QString& baseFolder, const QStringList& masks) {
    std::vector<std::string> list;
    for (const QString& m : masks) list.push_back(S(m));
    // Carries the cause out of the block below, so that the hourglass is gone before the message
    // box waits for the user.
    QString failure;
    {
        plat::BusyCursor busy;
        try {
            plat::WriteZipArchive(S(archive), S(baseFolder), list);
            return true;
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    MessageBox(QStringLiteral("Exception: ") + failure, 1, 4, 0);
    return false;
}

QString TfUtil::GetMyDocumentsDir() const {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) return {};
    // Succeeds as well when the folder already exists, so no check is needed first.
    QDir().mkpath(dir);
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
    // A lone "/" keeps its slash, because cutting it would give the empty text that stands for no
    // folder.
    return dir;
}

QString TfUtil::GetVersionText(const QString& programFile) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link to the running program. Both paths are resolved to canonical form, so a relative
    // name or a symbolic link to the program still matches.
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path given = fs::canonical(S(programFile), ec);
    // A file that does not exist sets ec and gives the empty text, just like a different file.
    if (ec || given != self) return {};
    return QString::fromStdString(plat::ProgramVersionText());
}

void TfUtil::StartTranslator(const QString& language) {
    namespace keys = plat::settings;
    const std::string settings = keys::SettingsFile();
    // A language passed in takes precedence, and the stored one is then not even read.
    std::string n = language.isEmpty() ? plat::ReadIni(settings, keys::kGeneral, keys::kLanguage) : S(language);
    // "0" stands for no choice made; language 1 is used then.
    if (n == "0") n = "1";
    const std::string file = plat::ReadIni(settings, keys::kLanguageVersions, keys::LanguageFileKey(n));
    const std::string charset = plat::ReadIni(settings, keys::kLanguageVersions, keys::LanguageCharsetKey(n));
    // A later call loads the new language into the same object, so pointers to the translator stay
    // valid.
    if (!Translator) Translator = new TTranslatorClass();
    Translator->LoadLanguage(QString::fromStdString(file), QString::fromStdString(charset));
    Translator->Activate();
    // The dialogs that Qt draws itself (the monitor's file chooser, the folder pickers) speak the
    // language too, where the system has Qt's translations.
    plat::InstallQtTranslations(plat::LanguageLocale(settings, n));
}

int TfUtil::MessageBox(const QString& text, int kind, int buttons, int) {
    if (!fMessageDlgQXV) fMessageDlgQXV = new TfMessageDlgQXV(nullptr);
    const QString translated = plat::Tr(S(text));
    // A message raised while the box is up (an error in a timer's handler, say) gets a box of
    // its own rather than rewriting the one the user is reading.
    TfMessageDlgQXV* box = fMessageDlgQXV;
    // Owns the additional box until this call returns. fMessageDlgQXV keeps pointing to the first
    // one, so a third message raised meanwhile gets its own box as well.
    std::unique_ptr<TfMessageDlgQXV> extra;
    if (box->isVisible()) {
        extra = std::make_unique<TfMessageDlgQXV>(nullptr);
        box = extra.get();
    }
    box->Prepare(translated, kind, buttons);
    // Runs an event loop of its own until the box is closed, which is how another message can
    // arrive in the meantime.
    const int result = box->exec();
    if (result == plat::mrYes || result == plat::mrNo) return result;
    // Closing by the cross gives mrCancel and ends here too, so for a question mrOk means that
    // neither answer was clicked.
    return plat::mrOk;
}
