// The start screen: its showing (fonts step, version, credits, funding, manuals), the menu
// modes with Continue and Load, the name check, the open ends of the game's later windows, and
// the run of a game with its final score.
#include "StartFixture.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "outcome/TfGameMonitoring.h"
#include "app/ProgramStart.h"
#include "shell/GameWindows.h"
#include "app/TfBackground.h"
#include "app/TfMain.h"
#include "platform/Paths.h"
#include "platform/ui/WindowServices.h"
#include "setup/TfGameSettings.h"
#include "setup/TfJoinGame.h"
#include "shell/TfUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QStringList Captions() {
    QStringList captions;
    for (QWidget* b : {fMain->b1, fMain->b2, fMain->b3, fMain->b4})
        captions << (b->isHidden() ? QStringLiteral("-") : static_cast<QPushButton*>(b)->text());
    return captions;
}

bool ChromeVisible() {
    return !fMain->bMinimize->isHidden() && !fMain->bClose->isHidden() && !fMain->bSetLanguage->isHidden() &&
           !fMain->bHelp->isHidden();
}

class StartScreenTest : public StartTest {
protected:
    void Show(const char* language = "1") {
        StartUp(language);
        fMain->show();
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
};

TEST_F(StartScreenTest, MenuModesBindTheButtonsAndShowTheNameEntry) {
    Show();
    EXPECT_EQ(fMain->MenuMode(), 0);
    EXPECT_EQ(Captions(), (QStringList{"Single Player", "Host multiplayer game", "Join multiplayer game",
                                       "Game monitoring"}));
    EXPECT_TRUE(fMain->eName->isHidden());
    EXPECT_TRUE(fMain->bOK->isHidden());

    Click(fMain->b1);
    EXPECT_EQ(fMain->StartMode(), "Single");
    EXPECT_EQ(fFunc->IsHost, 1);
    EXPECT_EQ(Captions(), (QStringList{"New game", "Continue", "Load game", "-"}));
    EXPECT_FALSE(fMain->b2->isEnabled());  // no last game
    EXPECT_FALSE(fMain->b3->isEnabled());  // no save slot

    WriteSetting("Games", "0S", "x.qxv");
    WriteSetting("Games", "4S", "y.qxv");
    fMain->SetMenuMode(1);
    EXPECT_TRUE(fMain->b2->isEnabled());
    EXPECT_TRUE(fMain->b3->isEnabled());

    Click(fMain->b1);
    EXPECT_EQ(fMain->MenuMode(), 2);
    EXPECT_EQ(Captions(), (QStringList{"-", "-", "-", "-"}));
    EXPECT_FALSE(fMain->eName->isHidden());
    EXPECT_FALSE(fMain->bOK->isHidden());

    // Host and joiner go from the main menu straight to the name entry.
    fMain->SetMenuMode(0);
    Click(fMain->b3);
    EXPECT_EQ(fMain->StartMode(), "JoinMultiplayer");
    EXPECT_EQ(fFunc->IsHost, 0);
    EXPECT_EQ(fMain->MenuMode(), 2);
    fMain->SetMenuMode(0);
    Click(fMain->b2);
    EXPECT_EQ(fMain->StartMode(), "HostMultiplayer");
    EXPECT_EQ(fFunc->IsHost, 1);
    EXPECT_EQ(fMain->MenuMode(), 2);
}

// The name field's prompt gives way to the name typed, however the player comes into the field:
// given the focus by the menu, clicked, or reached by the tab key; a name of one's own is kept.
class NamePrompt : public StartScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NamePrompt, GivesWayToTheTypedName) {
    Show(GetParam());
    const QString prompt = plat::Tr("Your name");
    fMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fMain));
    QLineEdit* name = fMain->eName;
    // The menu gives the field the focus.
    Click(fMain->b3);
    ASSERT_EQ(fMain->MenuMode(), 2);
    EXPECT_EQ(name->text(), prompt);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Helga"));
    EXPECT_EQ(name->text(), QStringLiteral("Helga"));
    // A click into the field.
    name->setText(prompt);
    fMain->setFocus();
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 20, name->height() / 2));
    QTest::keyClicks(name, QStringLiteral("Ingrid"));
    EXPECT_EQ(name->text(), QStringLiteral("Ingrid"));
    // The tab key.
    name->setText(prompt);
    fMain->setFocus();
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name, QStringLiteral("Jo"));
    EXPECT_EQ(name->text(), QStringLiteral("Jo"));
    // A name of one's own is not selected away by a click: the click puts the cursor.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    EXPECT_FALSE(name->hasSelectedText());
    QTest::keyClicks(name, QStringLiteral("e"));
    EXPECT_EQ(name->text(), QStringLiteral("Joe"));
}

INSTANTIATE_TEST_SUITE_P(Languages, NamePrompt, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "English" : "German"); });

// The share of a picture's columns in which the brightness falls steeply within a few rows going
// down: where a horizon runs across the picture, nearly every column; a few stars touch a few.
double ColumnsWithAHorizon(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    int steep = 0;
    for (int x = 0; x < grey.width(); ++x) {
        for (int y = 0; y + 4 < grey.height(); ++y) {
            if (grey.constScanLine(y)[x] - grey.constScanLine(y + 4)[x] > 12) {
                ++steep;
                break;
            }
        }
    }
    return double(steep) / grey.width();
}

// On a screen larger than the start screen the background shows round it. The landscape is the
// start screen's own: the background has no horizon of its own to stand out of line with it.
TEST(StartScreenLook, TheLandscapeIsSeenOnceTheBackgroundHasNoHorizon) {
    const QImage splash(QStringLiteral(VERDANTH_PROGRAM_DIR "/Images/MainSplash.jpg"));
    const QImage background(QStringLiteral(VERDANTH_PROGRAM_DIR "/Images/Bkg0.jpg"));
    ASSERT_FALSE(splash.isNull());
    ASSERT_FALSE(background.isNull());
    EXPECT_GT(ColumnsWithAHorizon(splash), 0.9);
    EXPECT_LT(ColumnsWithAHorizon(background), 0.2);
}

TEST_F(StartScreenTest, EscapeLeadsBackToTheMainMenuAndNeverEndsTheProgram) {
    Show();
    const auto escape = [] { QTest::keyClick(fMain, Qt::Key_Escape); };
    escape();
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_EQ(fMain->MenuMode(), 0);
    Click(fMain->b1);
    escape();
    EXPECT_EQ(fMain->MenuMode(), 0);
    Click(fMain->b3);
    QTest::keyClick(fMain->eName, Qt::Key_Escape);  // the key reaches the window from the name field
    EXPECT_EQ(fMain->MenuMode(), 0);
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_EQ(fMain->result(), 0);
    // The close button still ends the start screen's showing.
    Click(fMain->bClose);
    EXPECT_FALSE(fMain->isVisible());
}

TEST_F(StartScreenTest, CaptionsNameThePlayerBeingSetUpAndNobodyAtTheMainMenu) {
    Show();
    // The model still holds the last game's player, who is not the one at the keyboard now.
    fFunc->SetCurrentPlayer(1);
    fFunc->PlayerNames(1) = "Sim";
    QString captionInSetup;
    QString messageCaption;
    Click(fMain->b2);
    fMain->eName->setText(QStringLiteral("Hanna"));
    ModalScript script;
    script.Then("TfGameSettings", [&](QWidget* w) {
        captionInSetup = w->windowTitle();
        static_cast<TfGameSettings*>(w)->aStartExecute();  // not prepared: nothing, no box
        fUtil->MessageBox(QStringLiteral("Insert your name"), 2, 4, 0);
    });
    script.Then("TfMessageDlgQXV", [&](QWidget* w) {
        messageCaption = w->windowTitle();
        static_cast<QDialog*>(w)->done(1);
        fGameSettings->done(plat::mrCancel);
    });
    QTest::keyClick(fMain->eName, Qt::Key_Return);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(captionInSetup, "Verdanth");
    EXPECT_EQ(messageCaption, "Verdanth; Hanna");
    EXPECT_EQ(fMain->windowTitle(), "Verdanth");
    EXPECT_EQ(fMain->MenuMode(), 0);
    EXPECT_EQ(plat::PlayerName(), "");
}

TEST_F(StartScreenTest, ShowingSetsFontsVersionCreditsAndFunding) {
    Show();
    EXPECT_EQ(ReadSetting("General", "Skip set fonts"), "0");
    EXPECT_TRUE(fMain->lVersion->text().startsWith("v"));
    EXPECT_EQ(fFunc->VersionText, fMain->lVersion->text().toStdString());
    EXPECT_EQ(fMain->lPer1->text(), "Author: The Verdanth team");
    EXPECT_EQ(fMain->lPer4->text(), "Computer model and programming: The Verdanth team");
    EXPECT_TRUE(fMain->lPer6->isHidden());  // English credits no translator
    EXPECT_TRUE(fMain->iVantor->isHidden());
    EXPECT_TRUE(fMain->lVantor->isHidden());
    EXPECT_EQ(fMain->windowTitle(), "Verdanth");

    // A start that died in the fonts step is not repeated; the funded edition shows its logo.
    fMain->hide();
    WriteSetting("General", "Skip set fonts", "1");
    WriteSetting("General", "VT", "1");
    fMain->show();
    EXPECT_EQ(ReadSetting("General", "Skip set fonts"), "1");
    EXPECT_FALSE(fMain->iVantor->isHidden());
    EXPECT_FALSE(fMain->lVantor->isHidden());
}

TEST_F(StartScreenTest, ATranslationCreditsItsTranslator) {
    Show("2");
    EXPECT_EQ(fMain->lPer1->text(), "Autor: Das Verdanth-Team");
    EXPECT_FALSE(fMain->lPer6->isHidden());
    EXPECT_EQ(fMain->lPer6->text(), "Deutsche Übersetzung: Das Verdanth-Team");
}

TEST_F(StartScreenTest, ManualsOpenOnceAtTheFirstStartAndThenOnlyByTheButton) {
    WriteSetting("General", "HelpDisplayed", "");
    Show("2");
    const QStringList both{QString::fromStdString(dir.File("Handbuch-DE.pdf")),
                           QString::fromStdString(dir.File("Modell-DE.pdf"))};
    EXPECT_EQ(opened, both);
    EXPECT_EQ(ReadSetting("General", "HelpDisplayed"), "1");
    fMain->hide();
    fMain->show();
    EXPECT_EQ(opened, both);
    Click(fMain->bHelp);
    EXPECT_EQ(opened, both + both);
}

struct ManualsCase {
    const char* language;
    const char* guide;  // the player's guide, then the guide to the model
    const char* model;
};

class ManualsButton : public StartScreenTest, public ::testing::WithParamInterface<ManualsCase> {};

TEST_P(ManualsButton, OpensTheChosenLanguagesTwoManualsAsBuilt) {
    const ManualsCase& c = GetParam();
    Show(c.language);
    Click(fMain->bHelp);
    ASSERT_EQ(opened, (QStringList{QString::fromStdString(dir.File(c.guide)),
                                   QString::fromStdString(dir.File(c.model))}));
    for (const QString& path : opened) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.read(5) == "%PDF-") << path.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ManualsButton,
                         ::testing::Values(ManualsCase{"1", "Manual-EN.pdf", "Model-EN.pdf"},
                                           ManualsCase{"2", "Handbuch-DE.pdf", "Modell-DE.pdf"}),
                         [](const auto& info) { return std::string("Language") + info.param.language; });

// Opening the manuals leaves the game's windows as they are, at the first start and from the
// button: the desktop puts the reader's window in front.
TEST_F(StartScreenTest, OpeningTheManualsLeavesTheGameOnTheScreen) {
    WriteSetting("General", "HelpDisplayed", "");
    StartUp("1");
    fBackground->show();
    fMain->show();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_FALSE(fMain->isMinimized());
    EXPECT_FALSE(fBackground->isMinimized());
    Click(fMain->bHelp);
    ASSERT_EQ(opened.size(), 4);
    EXPECT_FALSE(fMain->isMinimized());
    EXPECT_FALSE(fBackground->isMinimized());
}

TEST_F(StartScreenTest, ManualsThatCannotBeOpenedAreShownWhereTheyBelong) {
    Show("2");
    // No program on the desktop shows PDF files: a warning says so and names the folder once.
    desktopOpens = false;
    QString text, kind;
    {
        ModalScript script;
        script.Then("TfMessageDlgQXV", [&](QWidget* box) {
            text = box->findChild<QLabel*>("lText")->text();
            kind = box->findChild<QLabel*>("lInfo")->text();
            QTest::mouseClick(box->findChild<QWidget*>("bOK"), Qt::LeftButton);
        });
        Click(fMain->bHelp);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(text, "Die Handbücher sind PDF-Dateien, und es wurde kein Programm gefunden, das sie anzeigt. Sie liegen "
                    "im Programmverzeichnis:\n" +
                        QDir::toNativeSeparators(QString::fromStdString(plat::ProgramDir())));
    EXPECT_EQ(kind, "Warnung");
    EXPECT_FALSE(fMain->isMinimized());

    // A missing file is named alone; the one that is there still opens.
    desktopOpens = true;
    opened.clear();
    QFile::remove(QString::fromStdString(dir.File("Modell-DE.pdf")));
    {
        ModalScript script;
        script.Message("bOK", &text);
        Click(fMain->bHelp);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(opened, QStringList{QString::fromStdString(dir.File("Handbuch-DE.pdf"))});
    EXPECT_EQ(text, "Das Handbuch kann nicht geöffnet werden:\n" +
                        QDir::toNativeSeparators(QString::fromStdString(dir.File("Modell-DE.pdf"))));
    EXPECT_EQ(ReadSetting("General", "HelpDisplayed"), "1");
}

struct NameCase {
    const char* name;
    const char* language;
    const char* mode;   // the first-level action: "join" or "host"
    const char* typed;
    const char* refusal;  // the message, or nullptr when the name is accepted
};

class NameCheck : public StartScreenTest, public ::testing::WithParamInterface<NameCase> {};

constexpr const char* kRule =
    "A name may hold letters, digits, blanks and punctuation, at most 50 characters, but none of these "
    "characters: =  [  ]  /  \\";

TEST_P(NameCheck, RefusesWhatTheNameRuleRefusesBeforeAnyDialog) {
    const NameCase& c = GetParam();
    Show(c.language);
    const bool join = c.mode == std::string("join");
    Click(join ? fMain->b3 : fMain->b2);
    fMain->eName->setText(QString::fromUtf8(c.typed));
    QString message;
    QString handedOn;
    ModalScript script;
    if (!c.refusal) {
        script.Then(join ? "TfJoinGame" : "TfGameSettings", [&](QWidget* w) {
            handedOn = join ? static_cast<TfJoinGame*>(w)->eName->text() : fMain->PlayerAtThisMachine();
            EXPECT_FALSE(ChromeVisible());
            static_cast<QDialog*>(w)->reject();
        });
    } else {
        script.Message("bOK", &message);
    }
    QTest::keyClick(fMain->eName, Qt::Key_Return);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(fMain->MenuMode(), c.refusal || join ? 2 : 0);
    EXPECT_TRUE(ChromeVisible());
    if (!c.refusal)
        EXPECT_EQ(handedOn, join ? QString::fromUtf8(c.typed) : QString::fromUtf8(c.typed).trimmed());
    else
        EXPECT_EQ(message, QString::fromUtf8(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameCheck,
    ::testing::Values(NameCase{"Placeholder", "1", "join", "Your name", "Insert your name"},
                      NameCase{"TranslatedPlaceholder", "2", "join", "Ihr Name", "Bitte geben Sie Ihren Namen ein"},
                      NameCase{"OnlyBlanks", "1", "join", "   ", "Insert your name"},
                      NameCase{"BlanksAroundKept", "1", "join", "  Ann  ", nullptr},
                      NameCase{"EnglishPlaceholderInGerman", "2", "join", "Your name", nullptr},
                      NameCase{"LettersOfAnyLanguage", "1", "join", "Zoë O'Brien", nullptr},
                      NameCase{"HostWithBlanks", "1", "host", " Zoë Lee ", nullptr},
                      NameCase{"Slash", "1", "join", "Bea/Lee", kRule},
                      NameCase{"EqualsSignForAHost", "1", "host", "a=b", kRule},
                      NameCase{"ReservedForTheComputer", "1", "host", "AI",
                               "The name \"AI\" stands for the regions run by the computer. Please choose another "
                               "name."}),
    [](const auto& info) { return std::string(info.param.name); });

// The monitoring window opens on its game-file chooser; cancelled, it shows an empty window with
// the file field, the check and the close buttons, and closing it brings the menu back.
TEST_F(StartScreenTest, MonitoringOpensOnTheFileChooserAndStaysEmptyWhenCancelled) {
    Show();
    // Made here, before its first showing, to be given the test's chooser.
    shell::MonitoringWindow();
    int asked = 0;
    bool empty = false;
    fGameMonitoring->SetFileChooser([&](const QString&) {
        ++asked;
        QTimer::singleShot(0, [&] {
            empty = fGameMonitoring->pG_Final->isHidden() && fGameMonitoring->bRefresh->isHidden() &&
                    !fGameMonitoring->bVerifyGameFiles->isHidden() && !fGameMonitoring->feGameFile->isHidden();
            fGameMonitoring->bClose->click();
        });
        return QString();
    });
    Click(fMain->b4);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_EQ(fMain->MenuMode(), 0);
}

TEST_F(StartScreenTest, MonitoringRunsWithTheStartScreenHidden) {
    Show();
    bool hidden = false;
    int prepared = 0;
    auto& windows = shell::RegisteredGameWindows();
    windows.prepareMonitoring = [&] { ++prepared; };
    windows.showMonitoring = [&] { hidden = !fMain->isVisible(); };
    Click(fMain->b4);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_EQ(fMain->MenuMode(), 0);
}

struct RunCase {
    const char* name;
    int turnScreenResult;
    int finalScores;
};

class RunGameTest : public StartScreenTest, public ::testing::WithParamInterface<RunCase> {};

// The game runs while the start screen is hidden; hiding it does not end its modal showing.
TEST_P(RunGameTest, TurnScreenThenTheFinalScoreOfAnEndedGame) {
    StartUp();
    const RunCase& c = GetParam();
    int prepared = 0, scores = 0;
    bool hiddenDuringGame = false;
    auto& windows = shell::RegisteredGameWindows();
    windows.prepareTurnScreen = [&](bool) { ++prepared; };
    windows.runTurnScreen = [&] {
        hiddenDuringGame = !fMain->isVisible();
        return c.turnScreenResult;
    };
    windows.prepareFinalScore = [&] { ++scores; };
    windows.showFinalScore = [] {};
    ModalScript script;
    script.Then("TfMain", [&](QWidget*) {
        fMain->SetMenuMode(1);
        fMain->RunGame();
        EXPECT_TRUE(fMain->isVisible());
        EXPECT_EQ(fMain->MenuMode(), 0);
        QTest::mouseClick(fMain->bClose, Qt::LeftButton);
    });
    EXPECT_EQ(fMain->ShowModal(), plat::mrCancel);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(hiddenDuringGame);
    EXPECT_EQ(scores, c.finalScores);
}

INSTANTIATE_TEST_SUITE_P(Endings, RunGameTest,
                         ::testing::Values(RunCase{"EndedByTheEndTest", plat::mrOk, 1},
                                           RunCase{"LeftOtherwise", plat::mrCancel, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartScreenTest, ContinueWithADeletedGameFolderReportsAndReturnsToTheSinglePlayerMenu) {
    WriteSetting("Games", "0S", QString::fromStdString(dir.File("GamesDir/gone/gone.qxv")));
    Show();
    Click(fMain->b1);
    QString message;
    ModalScript script;
    script.Message("bOK", &message);
    Click(fMain->b2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(message, "The saved game cannot be found. Its files may have been deleted.");
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_TRUE(ChromeVisible());
    EXPECT_EQ(fMain->MenuMode(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StartScreenTest, LoadingASlotWhoseGameWasDeletedOrCancellingReturnsToTheSinglePlayerMenu) {
    WriteSetting("Games", "2N", "Mine");
    WriteSetting("Games", "2S", QString::fromStdString(dir.File("GamesDir/gone/gone.qxv")));
    Show();
    Click(fMain->b1);
    QString message;
    {
        ModalScript script;
        script.Click("TfGamesList", "b2").Message("bOK", &message);
        Click(fMain->b3);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(message.contains("cannot be found")) << message.toStdString();
    EXPECT_EQ(fMain->MenuMode(), 1);
    EXPECT_TRUE(ChromeVisible());
    {
        ModalScript script;
        script.Click("TfGamesList", "bOK");  // the bottom button cancels in load mode
        Click(fMain->b3);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(fMain->MenuMode(), 1);
    EXPECT_TRUE(ChromeVisible());
}

}  // namespace
