// Lexmill's window: loading the translation file into the table, the filter, the editing
// commands and Save To File with its checks, backups, outside step and replacement.
#include "translation-manager/TfLexmill.h"

#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/Translation.h"
#include "platform/ui/WindowServices.h"

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QGuiApplication>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace lexmill {

namespace {
// Colour numbers with red in the lowest byte.
QColor FromNumber(unsigned n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }
// The lowest byte is red, so 12963812 gives red 228, green 207 and blue 197, and 15260878 below
// gives red 206, green 220 and blue 232.
const QColor kEnglishColour = FromNumber(12963812);
const QColor kTranslatedColour = FromNumber(15260878);
}  // namespace

// The table is flat: a valid parent is a cell, and a cell has no rows or columns under it, as Qt
// expects of a table model.
int TextTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }
int TextTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

// Rows are source rows, in load order with additions at the end; the sorted and filtered order
// exists only in TextFilter. Only the display text has its line breaks replaced, while the memos
// take the stored texts from the entry itself.
QVariant TextTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    const Entry& e = entries_[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return e.id;
        // The grid shows one line of each text.
        case 1: return QString(e.textId).replace('\n', ' ');
        default: return QString(e.textPol).replace('\n', ' ');
        }
    }
    // The ID column gets no colour of its own and keeps the grid's background.
    if (role == Qt::BackgroundRole && index.column() > 0)
        return index.column() == 1 ? kEnglishColour : kTranslatedColour;
    if (role == Qt::ForegroundRole) return QColor(Qt::black);
    return {};
}

QVariant TextTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case 0: return QStringLiteral("ID");
    case 1: return QStringLiteral("English text");
    default: return QStringLiteral("Translated text");
    }
}

// Row numbers held outside the table, such as the pending record and the pinned row, mean nothing
// after a reset, so bLoadClick clears both before it calls this.
void TextTable::Reset(QVector<Entry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

// The new row is always the last one, so the source row numbers of the other records stay valid.
int TextTable::Append(const Entry& entry) {
    const int row = Count();
    beginInsertRows({}, row, row);
    entries_.push_back(entry);
    endInsertRows();
    return row;
}

// Every later record moves up by one row. Callers therefore give up the pending record and the pin
// first, since both are kept as row numbers.
void TextTable::Remove(int row) {
    beginRemoveRows({}, row, row);
    entries_.removeAt(row);
    endRemoveRows();
}

// The ID in the entry is stored as given, and the row must exist, which Post checks before it
// calls.
void TextTable::Set(int row, const Entry& entry) {
    entries_[row] = entry;
    emit dataChanged(index(row, 0), index(row, 2));
}

TextFilter::TextFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // With dynamic sorting off, a posted edit does not make the record jump to another place in
    // the grid or vanish under the filter. The order is renewed only by the explicit sort calls in
    // loading and in Save To File.
    setDynamicSortFilter(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

// Either filter is enough to accept a record. The ID must match whole, so "12" finds ID 12 but not
// 112, while the text may stand anywhere in the English or the translated text, in either case.
// Two empty filters accept every record.
bool TextFilter::Accepts(const Entry& e, const QString& idFilter, const QString& textFilter) {
    if (idFilter.isEmpty() && textFilter.isEmpty()) return true;
    if (!idFilter.isEmpty() && QString::number(e.id).compare(idFilter, Qt::CaseInsensitive) == 0) return true;
    return !textFilter.isEmpty() && (e.textId.contains(textFilter, Qt::CaseInsensitive) ||
                                     e.textPol.contains(textFilter, Qt::CaseInsensitive));
}

// With active false every record passes, whatever the two texts hold. The rows are judged again at
// once.
void TextFilter::SetFilter(bool active, const QString& idFilter, const QString& textFilter) {
    active_ = active;
    idFilter_ = idFilter;
    textFilter_ = textFilter;
    invalidateFilter();
}

bool TextFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // The pinned row passes any filter, so that a record being inserted, whose texts are still
    // empty or unposted, does not disappear from the grid.
    if (!active_ || sourceRow == pinned_) return true;
    const auto* table = static_cast<const TextTable*>(sourceModel());
    return Accepts(table->At(sourceRow), idFilter_, textFilter_);
}

// The column asked for is ignored: the order is that of the whole English text, without regard to
// case.
bool TextFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* table = static_cast<const TextTable*>(sourceModel());
    return table->At(left.row()).textId.compare(table->At(right.row()).textId, Qt::CaseInsensitive) < 0;
}

// Takes the English text out of a numbered name: "Text12 Year 2000" has its first digit at
// position 4, the rest is "12 Year 2000", and what follows the first blank is "Year 2000". Later
// digits do no harm, as only the first one is looked for. A name without a digit is returned
// whole.
QString EnglishTextOf(const QString& namePart) {
    qsizetype digit = -1;
    for (qsizetype i = 0; i < namePart.size(); ++i)
        if (namePart[i] >= '0' && namePart[i] <= '9') { digit = i; break; }
    if (digit < 0) return namePart;
    // The whole rest of the name part counts: a long English text is never cut.
    const QString fromDigit = namePart.mid(digit);
    // Without a blank after the number there is nothing to cut off, so "Text7" gives "7".
    const qsizetype blank = fromDigit.indexOf(' ');
    return blank < 0 ? fromDigit : fromDigit.mid(blank + 1);
}

// Makes one record of every line after the first, even of a line that is no proper entry, so that
// it can be seen and corrected in the grid. The list of faulty lines is optional; a null pointer
// means that the caller does not want it.
QVector<Entry> ReadEntries(std::string_view bytes, QStringList* faulty) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::vector<std::string_view> lines = plat::SplitLineViews(bytes);
    QVector<Entry> entries;
    entries.reserve(qsizetype(lines.size()));
    // The first line is the count of entries, which the lines themselves give.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i].data(), qsizetype(lines[i].size()));
        // Only the first equals sign divides the line: "A=b=c" gives the name "A" and the
        // translation "b=c". A line without one becomes an English text with an empty translation.
        const qsizetype eq = line.indexOf('=');
        Entry e;
        // The ID is the record's position, not the number written in the line: the second line of
        // the file is ID 1. After deletions and a new load the same text can thus have another ID.
        e.id = int(i);
        e.textId = EnglishTextOf(eq < 0 ? line : line.left(eq));
        e.textPol = eq < 0 ? QString() : line.mid(eq + 1);
        // Named by its line in the file, as the game names it, and by the ID the filter finds.
        if (faulty && !plat::IsTranslationEntry(lines[i]))
            *faulty << QString::number(i + 1) + QStringLiteral(" (ID ") + QString::number(e.id) + QLatin1Char(')');
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace lexmill

using lexmill::Entry;

namespace {
// A text as one line of the exchange file: a line break typed into a memo becomes "\n".
QString OneLine(QString text) {
    // The pair CR LF must go first; replaced singly, its two characters would give two line breaks
    // instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace('\r', QStringLiteral("\\n"));
    text.replace('\n', QStringLiteral("\\n"));
    return text;
}
}  // namespace

// Builds all widgets in code, as children of the window, which owns them. The connections come
// after the widgets and the model are in place, since the grid has a selection model to connect to
// only once its model is set.
TfLexmill::TfLexmill(const QString& programFolder, QWidget* parent)
    : QWidget(parent), folder_(programFolder) {
    setObjectName("fLexmill");
    // All questions and notices go through this replaceable function. It returns true only for
    // Yes, so a plain notice returns false and its result is ignored by the callers.
    MessageBox = [this](const QString& text, bool yesNo) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), text,
                        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, this);
        return box.exec() == QMessageBox::Yes;
    };
    // The grid shows the filter, not the table, so its row numbers are not the table's. CurrentRow
    // and SelectRow translate between the two.
    filter_.setSourceModel(&table_);

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        return b;
    };
    eFilterID = new QLineEdit(this);
    eFilterID->setObjectName("eFilterID");
    eFilterID->setFixedWidth(70);
    eFilter = new QLineEdit(this);
    eFilter->setObjectName("eFilter");
    eFilterID->installEventFilter(this);
    eFilter->installEventFilter(this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(&filter_);
    // Records are changed only through the memos, so that every edit passes through MemoChanged
    // and Post.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 387);
    DBGrid1->setColumnWidth(2, 450);
    DBGrid1->setWordWrap(false);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo3 = new QPlainTextEdit(this);
    DBMemo3->setObjectName("DBMemo3");
    QPalette pal = DBMemo3->palette();
    pal.setColor(QPalette::Base, lexmill::kTranslatedColour);
    pal.setColor(QPalette::Text, Qt::black);
    DBMemo3->setPalette(pal);
    lTextEng = new QLabel(this);
    lTextEng->setObjectName("lTextEng");
    lTextTranslated = new QLabel(this);
    lTextTranslated->setObjectName("lTextTranslated");

    bLoad = button("bLoad");
    bNew = button("bNew");
    bNewAsCopy = button("bNewAsCopy");
    bDelete = button("bDelete");
    bSave = button("bSave");
    bCancel = button("bCancel");
    bSaveToFile = button("bSaveToFile");
    bClose = button("bClose");
    // The button stays hidden, but its action is also run by closeEvent and by the waiting loop of
    // Save To File.
    bClose->hide();
    pb1 = new QProgressBar(this);
    pb1->setObjectName("pb1");
    pb1->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(eFilterID);
    top->addWidget(eFilter, 1);
    auto* memos = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(lTextEng);
    left->addWidget(DBMemo1);
    auto* right = new QVBoxLayout;
    right->addWidget(lTextTranslated);
    right->addWidget(DBMemo3);
    memos->addLayout(left);
    memos->addLayout(right);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bLoad, bNew, bNewAsCopy, bDelete, bSave, bCancel}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bSaveToFile);
    buttons->addWidget(bClose);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(DBGrid1, 3);
    all->addLayout(memos, 1);
    all->addLayout(buttons);
    all->addWidget(pb1);

    // Each handler is copied into the returned lambda, because the parameter is gone by the time a
    // signal arrives, and is run through plat::RunGuarded like the timer and event handlers
    // further down.
    auto guarded = [](auto f) { return [f] { plat::RunGuarded(f); }; };
    connect(bLoad, &QPushButton::clicked, this, guarded([this] { bLoadClick(); }));
    connect(bNew, &QPushButton::clicked, this, guarded([this] { bNewClick(false); }));
    connect(bNewAsCopy, &QPushButton::clicked, this, guarded([this] { bNewClick(true); }));
    connect(bDelete, &QPushButton::clicked, this, guarded([this] { bDeleteClick(); }));
    connect(bSave, &QPushButton::clicked, this, guarded([this] { bSaveClick(); }));
    connect(bCancel, &QPushButton::clicked, this, guarded([this] { bCancelClick(); }));
    connect(bSaveToFile, &QPushButton::clicked, this, guarded([this] { bSaveToFileClick(); }));
    connect(bClose, &QPushButton::clicked, this, guarded([this] { bCloseClick(); }));
    // This signal also comes when a program sets the text, not just when somebody types. Code that
    // fills the memos therefore blocks it first.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, guarded([this] { MemoChanged(); }));
    connect(DBMemo3, &QPlainTextEdit::textChanged, this, guarded([this] { MemoChanged(); }));
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this] {
                // Moving to another record posts the pending one, as a data set does.
                if (editRow_ >= 0 && CurrentRow() != editRow_) Post();
                // The order matters: until this call the memos still hold the texts of the record
                // that was left, and Post reads them from there.
                ShowCurrent();
            }));

    SetTexts();
    // The window's own size, within a small screen's room (783 pixels do not fit 768 lines).
    QSize size(981, 783);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // On a screen with 1024 by 768 pixels free the window becomes 981 by 738.
        size = size.boundedTo(QSize(room.width(), room.height() - 30));
    }
    resize(size);
}

// The captions are set before the minimum widths, which are measured from them.
void TfLexmill::SetTexts() {
    setWindowTitle(QStringLiteral("Lexmill"));
    lTextEng->setText(QStringLiteral("Text eng."));
    lTextTranslated->setText(QStringLiteral("Text translated"));
    bLoad->setText(QStringLiteral("Load"));
    bNew->setText(QStringLiteral("New"));
    bNewAsCopy->setText(QStringLiteral("New as Copy"));
    bDelete->setText(QStringLiteral("Delete"));
    bSave->setText(QStringLiteral("Save"));
    bCancel->setText(QStringLiteral("Cancel"));
    bSaveToFile->setText(QStringLiteral("Save To File"));
    // The style's own width leaves a caption no room beside its margins.
    for (QPushButton* b : {bLoad, bNew, bNewAsCopy, bDelete, bSave, bCancel, bSaveToFile})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    bClose->setText(QStringLiteral("X"));
}

// QDir::filePath returns an absolute path unchanged and leaves ".." in place, so this alone does
// not keep a name inside the folder. TranslationFilePath checks the one name that comes from the
// settings.
QString TfLexmill::Path(const QString& relative) const { return QDir(folder_).filePath(relative); }

// Has three kinds of result: a path in the folder, the folder itself with a slash at its end when
// no name is set, and an empty string when the name is refused. Callers pass the result to
// RefusedOutside before they use it.
QString TfLexmill::TranslationFilePath() const {
    const QString name = ReadSetting(Path("TranslatorSettings.ini"), "General", "FileIn");
    // Without a name the path is the folder itself, which no file read or rename accepts.
    if (name.isEmpty()) return QDir(folder_).absolutePath() + '/';
    // The file is read, backed up and replaced: a name that leads out of Lexmill's folder (an
    // absolute path, "..", or a link on the way or at the end) would let the settings file send
    // the result over any file the user may write.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are resolved through their links before they are compared. The folder must exist
    // for that, while weakly_canonical also accepts a file that does not exist yet. An error in
    // either step counts as a refusal.
    const fs::path folder = fs::canonical(fs::path(folder_.toStdString()), ec);
    const fs::path file = ec ? fs::path() : fs::weakly_canonical(fs::path(Path(name).toStdString()), ec);
    // Relative to the folder, "Lang/a.txt" stays as it is and is accepted, "../a.txt" begins with
    // ".." and is refused, and "." is the folder itself and is refused too. An absolute name is
    // refused even when it leads into the folder.
    const fs::path inside = file.lexically_relative(folder);
    if (ec || fs::path(name.toStdString()).is_absolute() || inside.empty() || *inside.begin() == ".." || inside == ".")
        return {};
    return Path(name);
}

// Returns true when the caller must stop, after telling the user. A setting without a name passes
// here, because its path is not empty; ReadTranslationFile then reports it.
bool TfLexmill::RefusedOutside(const QString& path) {
    if (!path.isEmpty()) return false;
    MessageBox(QStringLiteral("The translation file must lie in Lexmill's folder; \"FileIn\" in TranslatorSettings.ini "
                              "names one outside it:") +
                   "\n" + ReadSetting(Path("TranslatorSettings.ini"), "General", "FileIn"),
               false);
    return true;
}

void TfLexmill::NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("Translator")); }

// A missing file and a missing key both give an empty string, so callers cannot tell them from an
// empty value. The file is loaded at each call.
QString TfLexmill::ReadSetting(const QString& file, const QString& section, const QString& key) {
    const auto doc = plat::IniDocument::Load(file.toStdString());
    if (!doc) return {};
    return QString::fromStdString(doc->Read(section.toStdString(), key.toStdString()).value_or(""));
}

// Gives the table's row, not the grid's, or -1 when no record is current. The pending record and
// the pin are counted in the same way.
int TfLexmill::CurrentRow() const {
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? filter_.mapToSource(current).row() : -1;
}

void TfLexmill::SelectRow(int sourceRow) {
    const QModelIndex index = filter_.mapFromSource(table_.index(sourceRow, 1));
    // A record that the filter hides has no row in the grid, and the current record then stays as
    // it was.
    if (index.isValid()) DBGrid1->setCurrentIndex(index);
}

void TfLexmill::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing loads the file. Loading again when the window is shown once more
    // would replace the table and lose its unsaved changes.
    if (loadedOnce_) return;
    loadedOnce_ = true;
    // The load waits for the event loop, so that showing the window is not held up by the load or
    // by a message box that it may open.
    QTimer::singleShot(0, this, [this] { plat::RunGuarded([this] { bLoadClick(); }); });
}

// A result file that is still lying in the folder is put in place before the window goes. The
// window closes whether or not that succeeds.
void TfLexmill::closeEvent(QCloseEvent* event) {
    plat::RunGuarded([this] { bCloseClick(); });
    event->accept();
}

bool TfLexmill::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == eFilter || watched == eFilterID) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) plat::RunGuarded([this] { ApplyFilter(); });
    }
    // The key press is passed on, so the edit field still handles it in its usual way.
    return QWidget::eventFilter(watched, event);
}

void TfLexmill::ApplyFilter() {
    // Only a record being inserted is pinned; a changed record that existed before is judged by
    // the filter like the others.
    filter_.Pin(inserting_ ? editRow_ : -1);
    filter_.SetFilter(true, eFilterID->text(), eFilter->text());
}

void TfLexmill::ShowCurrent() {
    const int row = CurrentRow();
    // Without the blockers, filling the memos would reach MemoChanged, and a record that was
    // merely looked at would count as edited.
    const QSignalBlocker b1(DBMemo1), b3(DBMemo3);
    DBMemo1->setPlainText(row >= 0 ? table_.At(row).textId : QString());
    DBMemo3->setPlainText(row >= 0 ? table_.At(row).textPol : QString());
}

void TfLexmill::MemoChanged() {
    // The first change fixes which record is being edited; further typing leaves it alone until
    // Post, Cancel, Delete or a load clears it.
    if (editRow_ < 0) editRow_ = CurrentRow();
}

// Moves the memo texts into the table and ends the edit; the file is not touched. It keeps the
// record's ID and its place in the grid, and does nothing but clear the state when no edit is
// pending.
void TfLexmill::Post() {
    if (editRow_ >= 0 && editRow_ < table_.Count()) {
        Entry e = table_.At(editRow_);
        e.textId = DBMemo1->toPlainText();
        e.textPol = DBMemo3->toPlainText();
        table_.Set(editRow_, e);
    }
    editRow_ = -1;
    inserting_ = false;
}

// Returns the bytes, or nothing after the user has been told why, so callers just stop without a
// message of their own.
std::optional<std::string> TfLexmill::ReadTranslationFile(const QString& path) {
    const std::string name = path.toStdString();
    // No larger than the game reads it: a file of any size would take as much memory.
    auto bytes = plat::ReadFileBytes(name, plat::Links::Follow, plat::kMaxTranslationFileBytes);
    // The folder's own path, which stands for a missing name in the settings, is turned away here.
    if (bytes && !QFileInfo(path).isDir()) return bytes;
    if (plat::WhyUnreadable(name, plat::Links::Follow, nullptr, plat::kMaxTranslationFileBytes) ==
        plat::Unreadable::TooLarge)
        MessageBox(QString::fromStdString(plat::TooLargeTranslationMessage(name)), false);
    else
        MessageBox(QStringLiteral("Cannot read the translation file") + "\n" + path, false);
    return std::nullopt;
}

// Everything that can refuse the file comes before the first change of state, so after a failed
// load the table and a pending edit are still there.
void TfLexmill::bLoadClick() {
    const QString path = TranslationFilePath();
    if (RefusedOutside(path)) return;
    const auto bytes = ReadTranslationFile(path);
    if (!bytes) return;
    // Lexmill knows nothing of the game's languages, so it reads no code page: a file in one would
    // be saved back with its letters lost.
    const std::optional<std::string> text = plat::TextInCharset(*bytes, {});
    if (!text) {
        MessageBox(QStringLiteral("The translation file %1 is not written in UTF-8, the only encoding Lexmill "
                                  "reads. It is not loaded.")
                       .arg(path),
                   false);
        return;
    }
    // A pending edit is dropped, not posted. If it were left standing, selecting the first record
    // below would post the old memo texts into a record of the new table.
    editRow_ = -1;
    inserting_ = false;
    setUpdatesEnabled(false);
    QStringList faulty;  // lines the game would leave out; here they are records to mend
    QVector<Entry> entries = lexmill::ReadEntries(*text, &faulty);
    // This is the highest ID given so far: after a file with 250 entries a new record gets 251.
    counter_ = int(entries.size());
    // The bar as a load line by line leaves it: its range the lines after the count, moved by ten
    // for every tenth of them.
    pb1->setRange(0, counter_);
    // With 257 entries the bar stands at 250.
    pb1->setValue(counter_ / 10 * 10);
    pb1->show();
    filter_.Pin(-1);
    table_.Reset(std::move(entries));
    pb1->hide();
    filter_.sort(1, Qt::AscendingOrder);
    setUpdatesEnabled(true);
    if (filter_.rowCount() > 0) DBGrid1->setCurrentIndex(filter_.index(0, 1));
    // Called directly as well, because an empty file brings no change of record that would clear
    // the memos.
    ShowCurrent();
    if (!faulty.isEmpty()) {
        // With twelve faulty lines, ten are named and ", ..." stands for the other two.
        constexpr int kNamed = 10;
        QString named = QStringList(faulty.mid(0, kNamed)).join(QStringLiteral(", "));
        if (faulty.size() > kNamed) named += QStringLiteral(", ...");
        MessageBox(QString::fromLatin1(faulty.size() == 1
                                           ? "Line %2 of the translation file %1 is not an entry; the game leaves it "
                                             "out. Mend it here and save the file."
                                           : "Lines %2 of the translation file %1 are not entries; the game leaves "
                                             "them out. Mend them here and save the file.")
                       .arg(path, named),
                   false);
    }
}

// Adds a record and makes it the pending one at once, before anything is typed, so that Cancel can
// remove it again. A copy takes its texts from the memos and so includes changes not yet posted.
void TfLexmill::bNewClick(bool asCopy) {
    QString textId, textPol;
    if (asCopy && CurrentRow() >= 0) {
        textId = DBMemo1->toPlainText();
        textPol = DBMemo3->toPlainText();
    }
    // The previous edit must be posted before the memos are filled anew and the pending row
    // changes.
    Post();
    const int row = table_.Count();
    // The pin is set before the row exists, since the filter judges the row as it is inserted. A
    // hidden row could not be selected below.
    filter_.Pin(row);
    // The number is shown now but counted only by bSaveClick: with a counter of 250 the record is
    // 251, and after Cancel the next new one is 251 again.
    table_.Append(Entry{counter_ + 1, textId, textPol});
    SelectRow(row);
    editRow_ = row;
    inserting_ = true;
    const QSignalBlocker b1(DBMemo1), b3(DBMemo3);
    DBMemo1->setPlainText(textId);
    DBMemo3->setPlainText(textPol);
}

void TfLexmill::bSaveClick() {
    // The counter comes first, because Post clears the mark that a record is being inserted.
    if (inserting_) ++counter_;
    Post();
}

void TfLexmill::bCancelClick() {
    if (inserting_ && editRow_ >= 0) {
        const int row = editRow_;
        // The state is cleared before the row goes, because the removal changes the current
        // record, and the handler for that would otherwise post the cancelled texts.
        editRow_ = -1;
        inserting_ = false;
        filter_.Pin(-1);
        table_.Remove(row);
    }
    editRow_ = -1;
    inserting_ = false;
    // An edit of an existing record has changed only the memos so far, so filling them from the
    // table undoes it.
    ShowCurrent();
}

void TfLexmill::bDeleteClick() {
    const int row = CurrentRow();
    if (row < 0) return;
    if (!MessageBox(QStringLiteral("Delete ?"), true)) return;
    // The pending edit is given up before the removal, for the same reason as in bCancelClick. The
    // counter stays, so the deleted record's number is not given out again before the next load.
    editRow_ = -1;
    inserting_ = false;
    filter_.Pin(-1);
    table_.Remove(row);
    ShowCurrent();
}

void TfLexmill::bSaveToFileClick() {
    // While the outside step is awaited, a second save would start another one over it.
    if (polling_) return;
    // Goes through bSaveClick and not straight to Post, so that the number of an inserted record
    // is counted.
    if (editRow_ >= 0) bSaveClick();
    filter_.Pin(-1);
    // The loop below walks the filter's rows; with a filter left on, only the records it shows
    // would be written and the others would be missing from the file.
    filter_.SetFilter(false, {}, {});
    setUpdatesEnabled(false);
    // Painting is switched on again on every way out, the early returns included.
    struct Updates {
        QWidget* w;
        ~Updates() { w->setUpdatesEnabled(true); }
    } updates{this};
    // Records added or changed since the last sort are still out of order here.
    filter_.sort(1, Qt::AscendingOrder);
    if (filter_.rowCount() > 0) DBGrid1->setCurrentIndex(filter_.index(0, 1));

    const int records = filter_.rowCount();
    // The count line comes first, so the list must end up one longer than the number of records,
    // which is checked below.
    QStringList out{QString::number(records)};
    QString errors;
    QSet<QString> seen;
    pb1->setRange(0, std::max(0, records - 1));
    pb1->setValue(0);
    pb1->show();
    for (int r = 0; r < records; ++r) {
        const Entry& e = table_.At(filter_.mapToSource(filter_.index(r, 0)).row());
        // The ID, by which the ID filter finds the record.
        const QString n = QString::number(e.id);
        // Faults are collected, not reported one by one, so a single message names all of them.
        if (e.textId.isEmpty()) errors += QStringLiteral("No English text in line ") + n + "\r\n";
        if (e.textPol.isEmpty()) errors += QStringLiteral("No translated text in line ") + n + "\r\n";
        // An equals sign in the English text would divide the written line in the wrong place when
        // it is read back.
        if (e.textId.contains('=')) errors += QStringLiteral("Char \"=\" w TextID in line ") + n + "\r\n";
        if (e.textPol.contains('=')) errors += QStringLiteral("Char \"=\" w TextPol in line ") + n + "\r\n";
        // Texts that differ only in case, such as "Oil" and "oil", count as the same identifier.
        const QString key = e.textId.toLower();
        if (seen.contains(key)) errors += QStringLiteral("Duplicated identifier ") + n + "\r\n";
        seen.insert(key);
        out << OneLine(e.textId) + "=" + OneLine(e.textPol);
        if ((r + 1) % 10 == 0) pb1->setValue(pb1->value() + 10);
    }
    pb1->hide();
    // A translation file holds at least one entry and at most as many as the game reads; the
    // outside step refuses any other, and the file is then left as it was: nothing is written.
    if (records == 0)
        errors += QStringLiteral("The table holds no entry, and a translation file needs at least one. Nothing is "
                                 "saved.\r\n");
    if (std::size_t(records) > plat::kMaxTranslationEntries)
        errors += QStringLiteral("The table holds %1 entries, and a translation file holds at most %2. Nothing is "
                                 "saved.")
                      .arg(records)
                      .arg(plat::kMaxTranslationEntries) +
                  "\r\n";

    // No file has been written up to this point, so a refusal leaves the folder as it was.
    if (!errors.isEmpty() || out.size() - 1 != records) {
        if (!errors.isEmpty()) MessageBox(errors, false);
        if (out.size() - 1 != records)
            MessageBox(QStringLiteral("Tab Count: ") + QString::number(records) + QStringLiteral("; SL Count: ") +
                           QString::number(out.size() - 1),
                       false);
        return;
    }

    // The path is worked out anew, since the settings may have changed since the file was loaded.
    const QString translationFile = TranslationFilePath();
    if (RefusedOutside(translationFile)) return;
    QDir(folder_).mkpath("BKP");
    const auto old = ReadTranslationFile(translationFile);
    // Without the old contents there is nothing to back up, and the save stops before it writes a
    // file.
    if (!old) return;
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
    plat::WriteFileAtomic(Path("BKP/TransFileOld" + stamp + ".txt").toStdString(), *old);
    // The stamped copies pile up, one for each second in which a save is made, while this one
    // always holds the contents before the latest save.
    plat::WriteFileAtomic(Path("BKP/TOld.txt").toStdString(), *old);
    std::vector<std::string> lines;
    for (const QString& line : out) lines.push_back(line.toStdString());
    plat::WriteFileAtomic(Path("Tran.txt").toStdString(), plat::JoinLines(lines));

    // A result left by an earlier run would be taken for this one's.
    const QString result = Path("TransPol.txt");
    if (QFileInfo::exists(result) && !QFile::remove(result)) {
        MessageBox(QStringLiteral("Cannot remove the old result file") + "\n" + result, false);
        return;
    }
    // The step runs as Lexmill's child, which Lexmill does not wait for but hears from: a step
    // that ends refusing the exchange file is reported with what it said on its error output.
    // One still running when Lexmill ends is stopped with it; the step writes its result whole
    // or not at all, so the translation file stays as it was.
    delete step_;
    step_ = new QProcess(this);
    step_->setWorkingDirectory(folder_);
    step_->setStandardOutputFile(QProcess::nullDevice());
    // The script is handed to the shell as an argument, so it needs no execute permission. A
    // missing script does not fail the start, which concerns the shell alone, but shows later as
    // an exit code other than 0.
    step_->start(QStringLiteral("/bin/sh"), {Path("Translate.sh")});
    if (!step_->waitForStarted()) {
        MessageBox(QStringLiteral("Cannot start the translation step") + "\n" + Path("Translate.sh"), false);
        return;
    }
    // The loop below handles events, so the button can be clicked again while it runs; this flag
    // makes such a click return at once. It is reset on every way out.
    polling_ = true;
    struct Polling {
        bool& flag;
        ~Polling() { flag = false; }
    } polling{polling_};
    // Waits PollLimit rounds of at least 100 ms each and then gives up without a message. A result
    // that comes later is still put in place when the window is closed.
    for (int i = 0; i < PollLimit; ++i) {
        QThread::msleep(100);
        // Keeps the window answering and lets QProcess notice that the step has ended.
        QCoreApplication::processEvents();
        // The result is looked for first; the exit status counts only while there is none.
        if (QFileInfo::exists(result)) {
            bCloseClick();
            break;
        }
        // A step that ended with code 0 but has left no result yet is not a failure, and the
        // waiting goes on.
        if (step_->state() == QProcess::NotRunning &&
            (step_->exitStatus() != QProcess::NormalExit || step_->exitCode() != 0)) {
            const QString said = QString::fromLocal8Bit(step_->readAllStandardError()).trimmed();
            MessageBox(QStringLiteral("The translation step refused the exchange file, and the translation file is "
                                      "left as it was.") +
                           (said.isEmpty() ? QString() : "\n" + said),
                       false);
            break;
        }
    }
}

// Puts the step's result in the place of the translation file; it does not close the window.
// Without a result there is nothing to do, so it can be called at any time, and after a success a
// second call finds no result.
void TfLexmill::bCloseClick() {
    const QString result = Path("TransPol.txt");
    if (!QFileInfo::exists(result)) return;
    const QString name = ReadSetting(Path("TranslatorSettings.ini"), "General", "FileIn");
    if (name.isEmpty()) return;
    const QString target = TranslationFilePath();
    if (RefusedOutside(target)) return;
    // Renamed over the old file in one step: the game never finds the file missing or half written.
    std::error_code error;
    // With an error code given, a failed rename throws nothing; the user is told, and the result
    // stays for a later attempt.
    std::filesystem::rename(result.toStdString(), target.toStdString(), error);
    if (error)
        MessageBox(QStringLiteral("Cannot replace the translation file") + "\n" + target, false);
}
