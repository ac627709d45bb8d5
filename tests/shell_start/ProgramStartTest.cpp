// The program start: the language step at the first start, the write test and its warning, the
// whole start from the first window to the end, and the restart for another language.
#include "StartFixture.h"

#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "outcome/TfFinalScore.h"
#include "outcome/TfGameMonitoring.h"
#include "outcome/TfMessageHistory.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "platform/UserKeyStore.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"
#include "shell/GameWindows.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfDecision.h"
#include "turn/TfDecomissionStats.h"
#include "turn/TfEconomyStats.h"
#include "turn/TfInputData.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"
#include "turn/TurnDialogs.h"
#include "platform/ui/Controls.h"
#include "app/ProgramStart.h"
#include "app/TfBackground.h"
#include "app/TfMain.h"
#include "shell/TfSetLanguage.h"

#include <QApplication>
#include <fstream>
#include <chrono>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include <sys/stat.h>

namespace {

// Counts the showings of a window.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shown;
        return false;
    }
};

bool ChromeVisible() {
    return !fMain->bMinimize->isHidden() && !fMain->bClose->isHidden() && !fMain->bSetLanguage->isHidden() &&
           !fMain->bHelp->isHidden();
}

using ProgramStartTest = StartTest;

TEST_F(ProgramStartTest, FirstStartShowsThePickerAndComesUpInTheChosenLanguage) {
    WriteSetting("General", "Language", "");
    ModalScript script;
    script.Then("TfSetLanguage", [](QWidget* w) {
        auto& picker = static_cast<TfSetLanguage&>(*w);
        EXPECT_TRUE(picker.bClose->isHidden());
        EXPECT_TRUE(fMain->bMinimize->isHidden() && fMain->bHelp->isHidden());
        QTest::mouseClick(picker.findChild<QLabel*>("iFlag2"), Qt::LeftButton);
    });
    fMain->ChooseLanguageAndTranslate();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadSetting("General", "Language"), "2");
    EXPECT_TRUE(ChromeVisible());
    EXPECT_EQ(fMain->b1->text(), "Einzelspieler");
    EXPECT_EQ(fMain->eName->text(), "Ihr Name");
}

TEST_F(ProgramStartTest, PickerLeftWithEscapeKeepsTheSettingAndTheProgramGoesOn) {
    for (const char* stored : {"", "0"}) {
        WriteSetting("General", "Language", stored);
        ModalScript script;
        script.Then("TfSetLanguage", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        fMain->ChooseLanguageAndTranslate();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(ReadSetting("General", "Language"), stored);
        EXPECT_EQ(fMain->b1->text(), "Single Player");
        EXPECT_EQ(fMain->eName->text(), "Your name");
    }
    // "0" is taken as language 1, whose file is loaded; without any choice no file is found.
    ASSERT_NE(plat::ActiveTranslation(), nullptr);
    EXPECT_GT(plat::ActiveTranslation()->Count(), 0u);
}

struct WriteFailure {
    const char* name;
    void (*spoil)(const std::string& programDir);
    const char* answer;
    bool guideShipped;  // Inst.pdf lies in the program folder
    bool guideOpened;
    bool guideMissingTold;
};

class WriteTestFailure : public StartTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteTestFailure, WarnsOffersTheGuideAndEndsWithoutTheStartScreen) {
    const WriteFailure& c = GetParam();
    StartUp();
    if (!c.guideShipped) std::filesystem::remove(dir.File("Inst.pdf"));
    c.spoil(dir.Path());
    ShowCounter startScreen(fMain);
    fBackground->show();
    QString text;
    QString guideText;
    ModalScript script;
    script.Message(c.answer, &text);
    if (c.guideMissingTold) script.Message("bOK", &guideText);
    fBackground->CheckWriteAccessAndRun();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(text, "Cannot write to game directory.\nView configuration guide?");
    EXPECT_EQ(startScreen.shown, 0);
    EXPECT_FALSE(fBackground->isVisible());
    EXPECT_EQ(opened, c.guideOpened ? QStringList{QString::fromStdString(dir.File("Inst.pdf"))} : QStringList{});
    if (c.guideMissingTold) {
        EXPECT_EQ(guideText, "The installation guide cannot be opened:\n" + QString::fromStdString(dir.File("Inst.pdf")));
    }
}

void ReadOnlySettings(const std::string& d) { ::chmod((d + "/Add/QXVSettings.ini").c_str(), 0444); }
void NoAddFolder(const std::string& d) { std::filesystem::remove_all(d + "/Add"); }

INSTANTIATE_TEST_SUITE_P(
    Spoilt, WriteTestFailure,
    ::testing::Values(WriteFailure{"ReadOnlyYes", ReadOnlySettings, "bYes", true, true, false},
                      WriteFailure{"ReadOnlyNo", ReadOnlySettings, "bNo", true, false, false},
                      WriteFailure{"ReadOnlyYesWithoutGuide", ReadOnlySettings, "bYes", false, false, true},
                      WriteFailure{"NoSettingsFolder", NoAddFolder, "bYes", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramStartTest, ALanguageTheFolderCannotKeepIsToldInPlainWordsAndHoldsForThisRun) {
    WriteSetting("General", "Language", "");
    ::chmod(Settings().c_str(), 0444);
    QString text;
    ModalScript script;
    script.Click("TfSetLanguage", "iFlag2").Message("bOK", &text);
    fMain->ChooseLanguageAndTranslate();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(text, "Die Sprache kann nicht gespeichert werden, weil das Programmverzeichnis nicht beschreibbar ist:\n" +
                        QString::fromStdString(dir.Path()));
    EXPECT_EQ(ReadSetting("General", "Language"), "");
    EXPECT_EQ(fMain->b1->text(), "Einzelspieler");
}

TEST_F(ProgramStartTest, PassedWriteTestRunsTheStartScreenUntilItCloses) {
    StartUp();
    fBackground->show();
    ModalScript script;
    script.Then("TfMain", [](QWidget*) {
        EXPECT_TRUE(fBackground->isVisible());
        QTest::mouseClick(fMain->bClose, Qt::LeftButton);
    });
    fBackground->CheckWriteAccessAndRun();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(ReadSetting("General", "WriteTest").isEmpty());
    EXPECT_FALSE(fMain->isVisible());
    EXPECT_FALSE(fBackground->isVisible());
}

// What writes that a killed program was cut off in left beside the settings and the user's key
// store goes at the next start, once it is a minute old: a write of another program running now
// keeps its own.
TEST_F(ProgramStartTest, TheStartRemovesWhatCutOffWritesLeftBesideTheSettingsAndTheKeys) {
    StartUp();
    namespace fs = std::filesystem;
    const fs::path keys = plat::UserKeyStoreFile();
    fs::create_directories(keys.parent_path());
    const fs::path settings = Settings();
    const std::vector<fs::path> stale = {keys.parent_path() / ".UserKeys.ini.a1B2c3",
                                         settings.parent_path() / ".QXVSettings.ini.d4E5f6"};
    const fs::path fresh = keys.parent_path() / ".UserKeys.ini.g7H8i9";
    for (const fs::path& f : stale) {
        std::ofstream(f) << "[QxV]\n";
        fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    std::ofstream(fresh) << "[QxV]\n";
    ModalScript script;
    script.Then("TfMain", [](QWidget*) { QTest::mouseClick(fMain->bClose, Qt::LeftButton); });
    fBackground->CheckWriteAccessAndRun();
    EXPECT_TRUE(script.Done());
    for (const fs::path& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(fresh));
    fs::remove(fresh);
}

TEST_F(ProgramStartTest, WholeProgramFromTheFirstWindowToTheEnd) {
    shell::DestroyWindows();  // the program makes its own
    WriteSetting("General", "Language", "");
    WriteSetting("General", "HelpDisplayed", "");
    ModalScript script;
    script.Click("TfSetLanguage", "iFlag1");
    script.Then("TfMain", [](QWidget*) {
        EXPECT_TRUE(fBackground->isVisible());
        EXPECT_EQ(fBackground->size(), fBackground->screen()->geometry().size());
        EXPECT_EQ(fMain->MenuMode(), 0);
        QTest::mouseClick(fMain->bClose, Qt::LeftButton);
    });
    EXPECT_EQ(shell::RunProgram(), 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Answered(), (QStringList{"TfSetLanguage", "TfMain"}));
    EXPECT_EQ(ReadSetting("General", "Language"), "1");
    EXPECT_EQ(ReadSetting("General", "HelpDisplayed"), "1");
    EXPECT_EQ(opened, (QStringList{QString::fromStdString(dir.File("Manual-EN.pdf")),
                                   QString::fromStdString(dir.File("Model-EN.pdf"))}));
    EXPECT_EQ(fMain, nullptr);
}

// The start makes the world model, the setup dialogs and the entries through which a game
// reaches its windows, but no window of a game: each is made when the game first needs it, and
// a game comes out the same whichever of them exist by then.
TEST_F(ProgramStartTest, TheWindowsOfAGameAreMadeWhenTheGameFirstNeedsThem) {
    StartUp();
    const std::vector<std::pair<const char*, QWidget*>> game = {
        {"turn screen", fInputData},   {"decision", fDecision},       {"events", fEvents},
        {"money", fEventsNoMoney},     {"letters", fMessageHistory},  {"final score", fFinalScore},
        {"monitoring", fGameMonitoring}, {"plants", fBuild1},         {"fields", fBuildBiomass},
        {"statistics", fDecomissionStats}, {"bank", fLoansDialog},    {"trade", fTradeDialog},
        {"research", fResearch},       {"summary", fEconomyStats}};
    for (const auto& [name, window] : game) EXPECT_EQ(window, nullptr) << name;
    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    EXPECT_TRUE(windows.HasTurnScreen() && windows.HasLetters() && windows.HasEvents() && windows.HasFinalScore() &&
                windows.HasMonitoring());
    const turn::TurnDialogs& dialogs = turn::RegisteredTurnDialogs();
    EXPECT_TRUE(dialogs.prepareDecision && dialogs.build1 && dialogs.buildBiomass && dialogs.loans && dialogs.trade &&
                dialogs.research && dialogs.buildStatistics);

    // The build asks the events of the start year through the events screen once it exists, and
    // the model itself before: the game is the same either way.
    const std::string file = dir.File("lazy.qxv");
    vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), 2000, 2200, 0, false, "Ann", "lazy", "v"));
    auto build = [&] {
        fFunc->SetIsHost(true);
        fFunc->SetCurrentPlayer(1);
        fInitGame->InitGameFromFile(file);
        return std::make_pair(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), fFunc->SLDisplayedInfo.Items());
    };
    const auto withoutScreen = build();
    EXPECT_FALSE(withoutScreen.second.empty());
    EXPECT_EQ(fEvents, nullptr);
    shell::EventsScreen();
    ASSERT_NE(fEventsNoMoney, nullptr);
    EXPECT_EQ(build(), withoutScreen);

    // The first pricing of the plants reads the nuclear dialog's level, from the dialog it makes.
    fFunc->BeginTurn();
    ASSERT_NE(fBuild1, nullptr);
    EXPECT_EQ(fBuild1->GetSecurityLevel(), 1);
    windows.prepareTurnScreen(false);
    EXPECT_NE(fInputData, nullptr);
    EXPECT_NE(fDecomissionStats, nullptr) << "the build statistics are made as the screen starts a game";
    EXPECT_EQ(fDecision, nullptr);
    EXPECT_EQ(fLoansDialog, nullptr);
}

TEST_F(ProgramStartTest, AnotherLanguageRestartsTheProgram) {
    StartUp("1");
    fMain->show();
    ModalScript script;
    script.Click("TfSetLanguage", "iFlag1").Click("TfSetLanguage", "iFlag2");
    QTest::mouseClick(fMain->bSetLanguage, Qt::LeftButton);  // the language in use: nothing happens
    EXPECT_EQ(copiesStarted, 0);
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_TRUE(ChromeVisible());
    QTest::mouseClick(fMain->bSetLanguage, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadSetting("General", "Language"), "2");
    EXPECT_EQ(copiesStarted, 1);
    EXPECT_FALSE(fMain->isVisible());
}

// The German translation file as built, its lines as the file holds them.
QStringList GermanLines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void WriteBytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every entry of the lines but the one left out translates as the line says.
void EveryOtherEntryTranslates(const QStringList& lines, int leftOut) {
    int checked = 0;
    for (int i = 1; i < lines.size(); ++i) {
        if (i + 1 == leftOut) continue;
        const QString source = lines[i].mid(6).section(QLatin1Char('='), 0, 0);
        const QString translation = lines[i].mid(6).section(QLatin1Char('='), 1);
        EXPECT_EQ(QString::fromStdString(plat::Translate(source.toStdString())),
                  QString::fromStdString(plat::ExpandLineBreaks(translation.toStdString())))
            << "line " << i + 1;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(ProgramStartTest, ATranslationFileWithAFaultyLineIsReadWithoutItAndTheStartNamesFileAndLine) {
    const std::string path = dir.File("Translator/Deutsch.txt");
    QStringList lines = GermanLines(path);
    // A translator's slip: the "=" of the start screen's first button is gone.
    const int faulty = int(lines.indexOf(QRegularExpression(QStringLiteral("^ +[0-9]+ Single Player=.*")))) + 1;
    ASSERT_GT(faulty, 1);
    const QStringList whole = lines;
    lines[faulty - 1].replace(QLatin1Char('='), QLatin1Char(' '));
    WriteBytes(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    QString said;
    ModalScript script;
    script.Message("bOK", &said);
    StartUp("2");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(said, "Zeile " + QString::number(faulty) + " der Übersetzungsdatei " + QString::fromStdString(path) +
                        " ist kein Eintrag und wurde übergangen.\nAlle anderen Texte werden übersetzt.");
    // The lines after it too: the start screen is German but for its one button.
    EXPECT_EQ(fMain->b1->text(), "Single Player");
    EXPECT_EQ(fMain->b2->text(), QString::fromStdString(plat::Translate("Host multiplayer game")));
    EXPECT_NE(fMain->b2->text(), "Host multiplayer game");
    EveryOtherEntryTranslates(whole, faulty);
}

TEST_F(ProgramStartTest, ATranslationFileInTheLanguagesOwnCodePageIsReadAsItsCharacterSetSays) {
    const std::string path = dir.File("Translator/Deutsch.txt");
    const QStringList lines = GermanLines(path);
    QStringEncoder latin("windows-1252");
    ASSERT_TRUE(latin.isValid());
    const QByteArray bytes = latin.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    ASSERT_TRUE(bytes.contains("er\xF6" "ffnen"));  // "eröffnen" in one byte a letter, no UTF-8
    WriteBytes(path, bytes);
    // The shipped settings name the Western code page for German: read without a word.
    StartUp("2");
    EveryOtherEntryTranslates(lines, 0);
    EXPECT_EQ(fMain->b1->text(), "Einzelspieler");
}

TEST_F(ProgramStartTest, ATranslationFileInACodePageTheSettingsDoNotNameIsRefusedWithAMessage) {
    const std::string path = dir.File("Translator/Deutsch.txt");
    QStringEncoder latin(QStringConverter::Latin1);
    WriteBytes(path, latin.encode(QStringLiteral("1\r\n    1 Single Player=Einzelspieler er\u00f6ffnen\r\n")));
    WriteSetting("Language versions", "Charset2", "");
    QString said;
    ModalScript script;
    script.Message("bOK", &said);
    StartUp("2");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(said, "The translation file " + QString::fromStdString(path) +
                        " is not written in UTF-8, and its language's character set (-) does not say how to read "
                        "it. The texts are shown in English.");
    EXPECT_EQ(fMain->b1->text(), "Single Player");
}

// A translation file far larger than any the game has (sparse here: it costs no disk) is not read:
// the start says so and the texts are English.
TEST_F(ProgramStartTest, AnOversizedTranslationFileIsRefusedUnreadWithAMessage) {
    const std::string path = dir.File("Translator/Deutsch.txt");
    std::filesystem::resize_file(path, plat::kMaxTranslationFileBytes + 1);
    QString said;
    ModalScript script;
    script.Message("bOK", &said);
    StartUp("2");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(said, "The translation file " + QString::fromStdString(path) +
                        " is larger than 8 MB, which no translation file comes near, and is not read. The texts are "
                        "shown in English.");
    EXPECT_EQ(fMain->b1->text(), "Single Player");
}

}  // namespace
