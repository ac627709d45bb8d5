// Lexmill's one window: the translation file as an in-memory table of English and translated
// texts, edited through a grid and two memos and written back through the outside step.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;
class QProcess;
class QProgressBar;
class QPushButton;
class QTableView;

namespace lexmill {

// One record of the table.
struct Entry {
    int id = 0;
    QString textId;   // the English source text
    QString textPol;  // the translated text
};

// The table `tTexts`: columns ID, English text, translated text.
class TextTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Reset(QVector<Entry> entries);
    int Append(const Entry& entry);  // the new row
    void Remove(int row);
    void Set(int row, const Entry& entry);
    const Entry& At(int row) const { return entries_.at(row); }
    int Count() const { return int(entries_.size()); }

private:
    QVector<Entry> entries_;
};

// The record filter and the sort on the English text, both ignoring letter case.
class TextFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TextFilter(QObject* parent = nullptr);
    // Whether a record passes the two filter fields (both empty: every record passes).
    static bool Accepts(const Entry& e, const QString& idFilter, const QString& textFilter);
    void SetFilter(bool active, const QString& idFilter, const QString& textFilter);
    bool Active() const { return active_; }
    // A record being added stays visible whatever the filter says.
    void Pin(int sourceRow) { pinned_ = sourceRow; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool active_ = true;
    QString idFilter_, textFilter_;
    int pinned_ = -1;
};

// The English text of a translation-file line's name part: from its first digit on, without the
// entry number and the blank after it; the name part whole when it holds no digit.
QString EnglishTextOf(const QString& namePart);

// The records of a translation file's bytes: one per line after the count line (a byte-order mark
// before it is passed over), numbered from 1 in file order; the name part before the first "="
// gives the English text, everything after it the translation. The lines that the game would
// leave out as no entries are added to `faulty` by their number in the file and their ID, when it
// is given.
QVector<Entry> ReadEntries(std::string_view bytes, QStringList* faulty = nullptr);

}  // namespace lexmill

class TfLexmill : public QWidget {
    Q_OBJECT
public:
    // programFolder: where the settings, the exchange files and Translate.sh lie.
    explicit TfLexmill(const QString& programFolder, QWidget* parent = nullptr);

    // The handlers; each reports its errors and leaves the window usable.
    void bLoadClick();
    void bNewClick(bool asCopy);
    void bDeleteClick();
    void bSaveClick();
    void bCancelClick();
    void bSaveToFileClick();
    void bCloseClick();  // the replacement step
    void ApplyFilter();  // Enter in a filter field

    // Names the application "Translator". The window's own caption stands alone in its title
    // bar: the platform appends a display name set apart from the name to every caption.
    static void NameApplication();

    // The value of a key, empty when the file, the section or the key is missing.
    static QString ReadSetting(const QString& file, const QString& section, const QString& key);

    // Shows a message of the error kind; with yesNo, true when Yes was chosen. Tests replace it.
    std::function<bool(const QString& text, bool yesNo)> MessageBox;
    // How often Save To File looks for the result, 100 ms apart.
    int PollLimit = 100;

    lexmill::TextTable& Table() { return table_; }
    lexmill::TextFilter& Filter() { return filter_; }
    int Counter() const { return counter_; }
    // The current record's row in the table, -1 without one.
    int CurrentRow() const;
    void SelectRow(int sourceRow);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Path(const QString& relative) const;
    // The translation file that "FileIn" names; empty when the name leads out of the folder.
    QString TranslationFilePath() const;
    // Tells the translator, and true, when the path is empty: "FileIn" leads out of the folder.
    bool RefusedOutside(const QString& path);
    // The translation file's bytes; nothing, with the reason shown, when it cannot be read or is
    // larger than the game reads.
    std::optional<std::string> ReadTranslationFile(const QString& path);
    void ShowCurrent();   // the memos show the current record
    void MemoChanged();
    void Post();          // the pending edit or insert goes into the table
    // Lexmill's texts are English whatever the game's language: it shares nothing with the game
    // but the file it edits.
    void SetTexts();

    QString folder_;
    lexmill::TextTable table_;
    lexmill::TextFilter filter_;
    int counter_ = 0;
    int editRow_ = -1;       // the record being edited or inserted
    bool inserting_ = false;
    bool loadedOnce_ = false;
    bool polling_ = false;
    QProcess* step_ = nullptr;  // the outside step of the last Save To File

    QLineEdit* eFilterID;
    QLineEdit* eFilter;
    QTableView* DBGrid1;
    QPlainTextEdit* DBMemo1;
    QPlainTextEdit* DBMemo3;
    QPushButton *bLoad, *bNew, *bNewAsCopy, *bDelete, *bSave, *bCancel, *bSaveToFile, *bClose;
    QProgressBar* pb1;
    class QLabel *lTextEng, *lTextTranslated;
};
