// Lexmill over a copy of its program-folder files: loading, filtering, editing, the save checks
// and the round trip through the real Translate.sh into a file the game reads.
#include "translation-manager/TfLexmill.h"

#include "TempDir.h"
#include "TextFit.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A program folder of Lexmill's own: the outside step, its tool, the shipped settings and the
// German translation file.
struct LexmillFolder {
    TempDir dir;
    LexmillFolder() {
        fs::create_directories(dir.File("Translator"));
        for (const char* name : {"Translate.sh", "TranslationTool", "Translator/Deutsch.txt"})
            fs::copy_file(fs::path(VERDANTH_PROGRAM_DIR) / name, dir.File(name));
        fs::copy_file(VERDANTH_SOURCE_DIR "/translation-manager/TranslatorSettings.ini",
                      dir.File("TranslatorSettings.ini"));
    }
    // Replaces the translation file by a small one.
    void Translation(const std::string& bytes) const { dir.Write("Translator/Deutsch.txt", bytes); }
};

struct Window {
    TfLexmill w;
    std::vector<QString> messages;
    bool answer = true;
    explicit Window(const LexmillFolder& folder) : w(QString::fromStdString(folder.dir.Path())) {
        w.MessageBox = [this](const QString& text, bool) {
            messages.push_back(text);
            return answer;
        };
    }
    int RowOf(const QString& textId) const {
        for (int r = 0; r < const_cast<TfLexmill&>(w).Table().Count(); ++r)
            if (const_cast<TfLexmill&>(w).Table().At(r).textId == textId) return r;
        return -1;
    }
    QPlainTextEdit* Memo(const char* name) { return w.findChild<QPlainTextEdit*>(name); }
    void Type(const QString& english, const QString& translated) {
        Memo("DBMemo1")->setPlainText(english);
        Memo("DBMemo3")->setPlainText(translated);
    }
    // The English texts as the grid shows them, top to bottom.
    QStringList Shown() {
        QStringList texts;
        for (int r = 0; r < w.Filter().rowCount(); ++r)
            texts << w.Table().At(w.Filter().mapToSource(w.Filter().index(r, 0)).row()).textId;
        return texts;
    }
};

}  // namespace

// The title bar reads the window's caption alone: the platform appends an application display
// name set apart from the application's name to every caption, so none is set.
TEST(Lexmill, TheTitleBarReadsLexmillAlone) {
    const QString before = QCoreApplication::applicationName();
    TfLexmill::NameApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Translator"));
    QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Renamed"));
    QCoreApplication::setApplicationName(before);
    LexmillFolder folder;
    Window window(folder);
    EXPECT_EQ(window.w.windowTitle(), QStringLiteral("Lexmill"));
}

TEST(Lexmill, LoadTakesTheEnglishTextAfterTheNumberAndSortsIgnoringCase) {
    LexmillFolder folder;
    const std::string longText(1500, 'x');
    folder.Translation("4\r\n    1 beta=Beta\r\n    2 3 items=3 Dinge\r\n    3 Alpha=a=b\r\n    4 " + longText +
                       "=lang\r\n");
    Window win(folder);
    win.w.bLoadClick();
    ASSERT_TRUE(win.messages.empty());
    EXPECT_EQ(win.w.Counter(), 4);
    // The digit that begins an English text stays; a text longer than 1000 characters stays whole.
    EXPECT_EQ(win.Shown(), (QStringList{"3 items", "Alpha", "beta", QString::fromStdString(longText)}));
    const auto& alpha = win.w.Table().At(win.RowOf("Alpha"));
    EXPECT_EQ(alpha.id, 3);
    EXPECT_EQ(alpha.textPol, "a=b");

    // Only the count line: an empty table.
    folder.Translation("0\r\n");
    win.w.bLoadClick();
    EXPECT_EQ(win.w.Table().Count(), 0);
    EXPECT_EQ(win.w.Counter(), 0);
}

TEST(Lexmill, NameWithoutDigitKeepsTheWholeNamePart) {
    EXPECT_EQ(lexmill::EnglishTextOf("    7 Hello there"), "Hello there");
    EXPECT_EQ(lexmill::EnglishTextOf("    7"), "7");
    EXPECT_EQ(lexmill::EnglishTextOf("no number"), "no number");
}

TEST(Lexmill, FilterMatchesIdOrEitherTextIgnoringCase) {
    const lexmill::Entry e{12, "Oil Crisis", "Ölkrise"};
    struct Case {
        QString id, text;
        bool shown;
    } cases[] = {
        {"", "", true},          {"12", "", true},       {"1", "", false},
        {"", "oil", true},       {"", "ÖLKRISE", true},  {"", "gas", false},
        {"99", "crisis", true},  {"12", "gas", true},    {"99", "gas", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexmill::TextFilter::Accepts(e, c.id, c.text), c.shown) << c.id.toStdString() << "/" << c.text.toStdString();

    // In the window the filter applies when Enter is pressed.
    LexmillFolder folder;
    folder.Translation("3\r\n    1 Oil=Öl\r\n    2 Gas=Gas\r\n    3 Coal=Kohle\r\n");
    Window win(folder);
    win.w.bLoadClick();
    auto* eFilterID = win.w.findChild<QLineEdit*>("eFilterID");
    QTest::keyClicks(eFilterID, "2");
    EXPECT_EQ(win.w.Filter().rowCount(), 3);
    QTest::keyClick(eFilterID, Qt::Key_Return);
    EXPECT_EQ(win.Shown(), QStringList{"Gas"});
}

TEST(Lexmill, SaveChecksBlockTheWholeSaveAndNameEveryRecordByItsId) {
    LexmillFolder folder;
    folder.Translation("5\r\n    1 Fine=Gut\r\n    2 Eq=a=b\r\n    3 fine=gut\r\n    4 NoTr=x\r\n    5 Last=Letzte\r\n");
    Window win(folder);
    win.w.bLoadClick();
    // Record 4 loses its translation; a new record gets an English text with "=" and none
    // translated, another no English text.
    win.w.SelectRow(win.RowOf("NoTr"));
    win.Type("NoTr", "");
    win.w.bSaveClick();
    win.w.bNewClick(false);
    win.Type("a=b", "");
    win.w.bSaveClick();
    win.w.bNewClick(false);
    win.Type("", "leer");
    win.w.bSaveClick();
    auto* eFilter = win.w.findChild<QLineEdit*>("eFilter");
    QTest::keyClicks(eFilter, "last");
    QTest::keyClick(eFilter, Qt::Key_Return);
    ASSERT_EQ(win.w.Filter().rowCount(), 1);

    win.w.bSaveToFileClick();
    // One box, the records in their sorted order; the duplicate is the later one of the two.
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_EQ(win.messages[0], "No English text in line 7\r\n"
                               "No translated text in line 6\r\n"
                               "Char \"=\" w TextID in line 6\r\n"
                               "Char \"=\" w TextPol in line 2\r\n"
                               "Duplicated identifier 3\r\n"
                               "No translated text in line 4\r\n");
    // Nothing written, backed up or started; the table is unfiltered until Enter.
    EXPECT_FALSE(fs::exists(folder.dir.File("Tran.txt")));
    EXPECT_FALSE(fs::exists(folder.dir.File("BKP")));
    EXPECT_EQ(win.w.Filter().rowCount(), 7);
    QTest::keyClick(eFilter, Qt::Key_Return);
    EXPECT_EQ(win.w.Filter().rowCount(), 1);
}

// A file the game would read only in part is loaded whole, so that its faults can be mended, and
// Lexmill names the file and the lines once, each with the ID its save check will name it by.
TEST(Lexmill, LoadNamesTheLinesTheGameLeavesOutWithTheirIds) {
    LexmillFolder folder;
    folder.Translation("3\r\n    1 Open=\u00D6ffnen\r\n    2 Pear Birne\r\n    3 Plum=Pflaume\r\n");
    Window win(folder);
    win.w.bLoadClick();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_EQ(win.messages[0], "Line 3 (ID 2) of the translation file " +
                                   QString::fromStdString(folder.dir.File("Translator/Deutsch.txt")) +
                                   " is not an entry; the game leaves it out. Mend it here and save the file.");
    EXPECT_EQ(win.w.Table().Count(), 3);
    EXPECT_EQ(win.w.Table().At(win.RowOf("Open")).textPol, QStringLiteral("\u00D6ffnen"));
    win.w.PollLimit = 0;
    win.w.bSaveToFileClick();
    ASSERT_EQ(win.messages.size(), 2u);
    EXPECT_EQ(win.messages[1], "No translated text in line 2\r\n");
}

// Lexmill reads none of the game's settings: a file in a code page is refused even when the game's
// settings beside it name that page for its language, and the table is kept.
TEST(Lexmill, AFileNotInUtf8IsRefusedWhateverTheGamesSettingsSay) {
    LexmillFolder folder;
    folder.Translation("1\r\n    1 Plum=Pflaume\r\n");
    Window win(folder);
    win.w.bLoadClick();
    ASSERT_EQ(win.w.Table().Count(), 1);
    folder.dir.Write("Add/QXVSettings.ini", "[Language versions]\r\nL1=English\r\nFile1=English.txt\r\n"
                                            "Charset1=ANSI_CHARSET\r\nL2=Deutsch\r\nFile2=Deutsch.txt\r\n"
                                            "Charset2=ANSI_CHARSET\r\n");
    folder.Translation("1\r\n    1 Open=\xD6" "ffnen\r\n");
    win.w.bLoadClick();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_EQ(win.messages[0], "The translation file " +
                                   QString::fromStdString(folder.dir.File("Translator/Deutsch.txt")) +
                                   " is not written in UTF-8, the only encoding Lexmill reads. It is not loaded.");
    EXPECT_EQ(win.w.Table().Count(), 1);
    EXPECT_EQ(win.RowOf("Open"), -1);
}

TEST(Lexmill, NewTwiceWithoutSaveGivesBothTheSameIdAndCancelDropsAnInsert) {
    LexmillFolder folder;
    folder.Translation("1\r\n    1 One=Eins\r\n");
    Window win(folder);
    win.w.bLoadClick();
    win.w.bNewClick(false);
    win.Type("Two", "Zwei");
    win.w.bNewClick(false);
    win.Type("Three", "Drei");
    win.w.bSaveClick();
    EXPECT_EQ(win.w.Table().At(win.RowOf("Two")).id, 2);
    EXPECT_EQ(win.w.Table().At(win.RowOf("Three")).id, 2);
    win.w.bNewClick(true);  // a copy of "Three"
    win.w.bCancelClick();
    EXPECT_EQ(win.w.Table().Count(), 3);
    // An edit cancelled leaves the record as it was.
    win.w.SelectRow(win.RowOf("One"));
    win.Type("One", "Uno");
    win.w.bCancelClick();
    EXPECT_EQ(win.w.Table().At(win.RowOf("One")).textPol, "Eins");
}

TEST(Lexmill, MissingSettingsKeyReportsAndKeepsTheTable) {
    LexmillFolder folder;
    Window win(folder);
    win.w.bLoadClick();
    const int loaded = win.w.Table().Count();
    ASSERT_GT(loaded, 100);
    folder.dir.Write("TranslatorSettings.ini", "[General]\r\nOther=x\r\n");
    win.w.bLoadClick();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].startsWith("Cannot read the translation file"));
    EXPECT_EQ(win.w.Table().Count(), loaded);
    // Save To File stops before anything is written.
    win.w.bSaveToFileClick();
    EXPECT_EQ(win.messages.size(), 2u);
    EXPECT_FALSE(fs::exists(folder.dir.File("Tran.txt")));
}

// "FileIn" that leads out of Lexmill's folder, by ".." or through a link, is refused with a message
// at every step: the file outside is neither read, nor backed up, nor replaced by the result.
TEST(Lexmill, ATranslationFileOutsideTheFolderIsRefused) {
    for (const bool viaLink : {false, true}) {
        SCOPED_TRACE(viaLink ? "link" : "dot-dot");
        LexmillFolder folder;
        TempDir outside;
        const std::string victim = outside.Write("victim.txt", "1\r\n    1 A=a\r\n");
        if (viaLink) {
            fs::remove(folder.dir.File("Translator/Deutsch.txt"));
            fs::create_symlink(victim, folder.dir.File("Translator/Deutsch.txt"));
        } else {
            folder.dir.Write("TranslatorSettings.ini", "[General]\r\nFileIn=" +
                                                           fs::relative(victim, folder.dir.Path()).string() + "\r\n");
        }
        folder.dir.Write("TransPol.txt", "1\r\n    1 A=b\r\n");
        Window win(folder);
        win.w.bLoadClick();
        EXPECT_EQ(win.w.Table().Count(), 0);
        // An entry to save, so that the save goes as far as the translation file.
        win.w.bNewClick(false);
        win.Type("A", "a");
        win.w.bSaveClick();
        win.w.bSaveToFileClick();
        win.w.close();
        ASSERT_EQ(win.messages.size(), 3u);
        for (const QString& m : win.messages)
            EXPECT_TRUE(m.startsWith("The translation file must lie in Lexmill's folder")) << m.toStdString();
        EXPECT_EQ(outside.Read("victim.txt"), "1\r\n    1 A=a\r\n");
        EXPECT_FALSE(fs::exists(folder.dir.File("BKP/TOld.txt")));
        EXPECT_FALSE(fs::exists(folder.dir.File("Tran.txt")));
        EXPECT_TRUE(fs::exists(folder.dir.File("TransPol.txt")));
    }
}

TEST(Lexmill, EditedGermanFileGoesThroughTranslateShIntoTheGame) {
    LexmillFolder folder;
    const std::string original = folder.dir.Read("Translator/Deutsch.txt");
    folder.dir.Write("TransPol.txt", "left from an earlier run");
    Window win(folder);
    win.w.bLoadClick();
    const int loaded = win.w.Table().Count();
    ASSERT_GE(win.RowOf("Warning"), 0);
    ASSERT_GE(win.RowOf("Error"), 0);

    win.w.SelectRow(win.RowOf("Warning"));       // edit
    win.Type("Warning", "Achtung");
    win.w.bSaveClick();
    win.w.bNewClick(false);                        // add, with a line break typed in the memo
    win.Type("Lexmill test text", "Zeile eins\nZeile zwei");
    win.w.bSaveClick();
    win.w.SelectRow(win.RowOf("Warning"));       // copy
    win.w.bNewClick(true);
    win.Type("Warning copy", "Achtung Kopie");
    win.w.bSaveClick();
    win.w.SelectRow(win.RowOf("Error"));         // delete
    win.w.bDeleteClick();
    ASSERT_EQ(win.messages, std::vector<QString>{"Delete ?"});
    EXPECT_EQ(win.w.Table().Count(), loaded + 1);

    // The real outside step; the wait ends as soon as its result is there.
    win.w.PollLimit = 2000;
    win.w.bSaveToFileClick();
    ASSERT_EQ(win.messages.size(), 1u) << win.messages.back().toStdString();
    EXPECT_FALSE(fs::exists(folder.dir.File("TransPol.txt")));
    EXPECT_EQ(folder.dir.Read("BKP/TOld.txt"), original);

    plat::TranslationTable game;
    ASSERT_TRUE(game.LoadFile(folder.dir.File("Translator/Deutsch.txt"), "ANSI_CHARSET"));
    EXPECT_EQ(int(game.Count()), loaded + 1);
    EXPECT_EQ(game.Translate("Warning"), "Achtung");
    EXPECT_EQ(game.Translate("Warning copy"), "Achtung Kopie");
    EXPECT_EQ(game.Translate("Lexmill test text"), "Zeile eins\r\nZeile zwei");
    EXPECT_EQ(game.Translate("Error"), "Error");
    EXPECT_EQ(game.Translate("Yes"), "Ja");

    // Lexmill reads its own result back as it wrote it.
    win.w.bLoadClick();
    EXPECT_EQ(win.w.Table().Count(), loaded + 1);
    EXPECT_EQ(win.w.Table().At(win.RowOf("Lexmill test text")).textPol, "Zeile eins\\nZeile zwei");
}

TEST(Lexmill, OutsideStepThatNeverAnswersLeavesTheFileAndTheBackups) {
    LexmillFolder folder;
    folder.Translation("2\r\n    1 b=B\r\n    2 A=a\r\n");
    folder.dir.Write("Translate.sh", "exit 0\n");
    folder.dir.Write("TransPol.txt", "old result");
    Window win(folder);
    win.w.bLoadClick();
    win.w.PollLimit = 2;
    win.w.bSaveToFileClick();
    EXPECT_TRUE(win.messages.empty());
    // The stale result is gone, so it was never taken for this run's.
    EXPECT_FALSE(fs::exists(folder.dir.File("TransPol.txt")));
    EXPECT_EQ(folder.dir.Read("Translator/Deutsch.txt"), "2\r\n    1 b=B\r\n    2 A=a\r\n");
    EXPECT_EQ(folder.dir.Read("Tran.txt"), "2\r\nA=a\r\nb=B\r\n");
    EXPECT_EQ(folder.dir.Read("BKP/TOld.txt"), "2\r\n    1 b=B\r\n    2 A=a\r\n");
    int stamped = 0;
    for (const auto& f : fs::directory_iterator(folder.dir.File("BKP"))) {
        const std::string name = f.path().filename().string();
        if (name.rfind("TransFileOld", 0) == 0 && name.size() == 12 + 14 + 4) ++stamped;
    }
    EXPECT_EQ(stamped, 1);

    // A result that comes late replaces the file when the window closes.
    folder.dir.Write("TransPol.txt", "1\r\n    1 A=a\r\n");
    win.w.close();
    EXPECT_EQ(folder.dir.Read("Translator/Deutsch.txt"), "1\r\n    1 A=a\r\n");
    EXPECT_FALSE(fs::exists(folder.dir.File("TransPol.txt")));

}

// A save that cannot succeed writes nothing and says why: a table without entries (as a refused
// load leaves a fresh window) is refused before any backup is made, and what the outside step
// says when it refuses the exchange file is shown.
TEST(Lexmill, ASaveThatCannotSucceedWritesNothingAndSaysWhy) {
    LexmillFolder folder;
    folder.Translation("1\r\n    1 Open=\xD6" "ffnen\r\n");
    Window win(folder);
    win.w.bLoadClick();
    ASSERT_EQ(win.messages.size(), 1u);  // not UTF-8
    ASSERT_EQ(win.w.Table().Count(), 0);
    win.w.bSaveToFileClick();
    ASSERT_EQ(win.messages.size(), 2u);
    EXPECT_EQ(win.messages[1], "The table holds no entry, and a translation file needs at least one. Nothing is "
                               "saved.\r\n");
    EXPECT_FALSE(fs::exists(folder.dir.File("BKP")));
    EXPECT_FALSE(fs::exists(folder.dir.File("Tran.txt")));
    EXPECT_EQ(folder.dir.Read("Translator/Deutsch.txt"), "1\r\n    1 Open=\xD6" "ffnen\r\n");

    folder.Translation("1\r\n    1 Open=Offen\r\n");
    folder.dir.Write("Translate.sh", "echo 'translationtool: Tran.txt: no room left on the disk' >&2\nexit 1\n");
    win.w.bLoadClick();
    ASSERT_EQ(win.w.Table().Count(), 1);
    win.w.bSaveToFileClick();
    ASSERT_EQ(win.messages.size(), 3u);
    EXPECT_EQ(win.messages[2], "The translation step refused the exchange file, and the translation file is left as "
                               "it was.\ntranslationtool: Tran.txt: no room left on the disk");
    EXPECT_EQ(folder.dir.Read("Translator/Deutsch.txt"), "1\r\n    1 Open=Offen\r\n");
}

// A translation file larger than the game reads (sparse here: no disk) is not loaded, and the
// table stays as it was.
TEST(Lexmill, ATranslationFileLargerThanTheGameReadsIsNotLoaded) {
    LexmillFolder folder;
    const std::string file = folder.dir.File("Translator/Deutsch.txt");
    folder.Translation("1\r\n    1 Open=Offen\r\n");
    Window win(folder);
    win.w.bLoadClick();
    ASSERT_EQ(win.w.Table().Count(), 1);
    fs::resize_file(file, plat::kMaxTranslationFileBytes + 1);
    win.w.bLoadClick();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_EQ(win.messages[0], "The translation file " + QString::fromStdString(file) +
                                   " is larger than 8 MB, which no translation file comes near, and is not read.");
    EXPECT_EQ(win.w.Table().Count(), 1);
}

// Lexmill shares nothing with the game but the file it edits: with the game's German loaded in the
// same process, its window and its save checks read as in English. The grid's text columns keep
// their widths, and the window stays whole on a screen of 1024 x 768 with nothing cut off.
TEST(Lexmill, TheWindowIsEnglishWhateverLanguageTheGameSpeaks) {
    plat::TranslationTable german;
    ASSERT_TRUE(german.LoadFile(VERDANTH_PROGRAM_DIR "/Translator/Deutsch.txt", ""));
    ASSERT_EQ(german.Translate("Load"), "Laden");
    plat::SetActiveTranslation(&german);
    {
        LexmillFolder folder;
        folder.Translation("2\r\n    1 Eq=a=b\r\n    2 eq=x\r\n");
        Window win(folder);
        win.w.show();
        QApplication::processEvents();
        EXPECT_EQ(win.w.windowTitle().toStdString(), "Lexmill");
        QStringList captions;
        for (const char* name : {"bLoad", "bNew", "bNewAsCopy", "bDelete", "bSave", "bCancel", "bSaveToFile", "bClose"})
            captions << win.w.findChild<QPushButton*>(name)->text();
        EXPECT_EQ(captions.join('|').toStdString(), "Load|New|New as Copy|Delete|Save|Cancel|Save To File|X");
        EXPECT_EQ(win.w.findChild<QLabel*>("lTextEng")->text().toStdString(), "Text eng.");
        EXPECT_EQ(win.w.findChild<QLabel*>("lTextTranslated")->text().toStdString(), "Text translated");
        auto* grid = win.w.findChild<QTableView*>("DBGrid1");
        const QAbstractItemModel* columns = grid->model();
        EXPECT_EQ(columns->headerData(1, Qt::Horizontal).toString().toStdString(), "English text");
        EXPECT_EQ(columns->headerData(2, Qt::Horizontal).toString().toStdString(), "Translated text");
        EXPECT_EQ(grid->columnWidth(1), 387);
        EXPECT_EQ(grid->columnWidth(2), 450);
        EXPECT_LE(win.w.frameGeometry().height(), 768);
        EXPECT_EQ(testsupport::ClippedTexts(&win.w).join('\n').toStdString(), "");
        EXPECT_EQ(testsupport::OutsideTheScreen(&win.w).join('\n').toStdString(), "");

        win.w.bLoadClick();
        win.w.bSaveToFileClick();
        ASSERT_EQ(win.messages.size(), 1u);
        EXPECT_EQ(win.messages[0].toStdString(), "Char \"=\" w TextPol in line 1\r\nDuplicated identifier 2\r\n");
        win.answer = false;
        win.w.bDeleteClick();
        ASSERT_EQ(win.messages.size(), 2u);
        EXPECT_EQ(win.messages[1].toStdString(), "Delete ?");
    }
    plat::SetActiveTranslation(nullptr);
}
