// A new single-player game from the start screen: the name, the world-or-region choice, the
// settings dialog, the game built from the game file it wrote and the turn screen; a version
// without the letters window goes on without the first letter.
#include "StartFixture.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "setup/TfGameSettings.h"
#include "shell/GameWindows.h"
#include "app/TfMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class NewGameFlowTest : public StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp();
        fMain->show();
        QTest::mouseClick(fMain->b1, Qt::LeftButton);  // Single Player
        QTest::mouseClick(fMain->b1, Qt::LeftButton);  // New game
        fMain->eName->setText(QStringLiteral("Ann"));
    }
    // The settings dialog: scenario 5 with its default time option, then Start.
    static void ChooseAndStart(QWidget* w) {
        auto& settings = static_cast<TfGameSettings&>(*w);
        QTest::mouseClick(settings.ScenarioButton(5), Qt::LeftButton);
        QTest::mouseClick(settings.bStart1, Qt::LeftButton);
    }
};

TEST_F(NewGameFlowTest, RuleTheWorldBuildsTheGameAndReachesTheTurnScreen) {
    int playingWorldInSettings = -1;
    QString turnScreenTitle;
    int turnScreenYear = 0;
    ModalScript script;
    script.Click("TfWorldOrRegion", "bWorld")
        .Then("TfGameSettings",
              [&](QWidget* w) {
                  playingWorldInSettings = fFunc->PlayingWorld;
                  ChooseAndStart(w);
              })
        // The first letter of the game, then the turn screen, which the player leaves with its
        // close button and the save.
        .Click("TfMessageHistory", "bOK")
        .Then("TfInputData",
              [&](QWidget* w) {
                  turnScreenTitle = w->findChild<QLabel*>("lTitle")->text();
                  turnScreenYear = w->findChild<QLabel*>("lCurrentYear")->text().toInt();
                  QTest::mouseClick(w->findChild<QToolButton*>("bClose"), Qt::LeftButton);
              })
        .Message("bYes")
        .Click("TfGamesList", "bOK");
    QTest::mouseClick(fMain->bOK, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(playingWorldInSettings, 1);
    // The game was built from the settings dialog's game file and shown on the turn screen.
    EXPECT_EQ(fFunc->PlayingWorld, 1);
    EXPECT_EQ(fFunc->Scenario, 5);
    EXPECT_EQ(fFunc->CurrentPlayer, 1);
    EXPECT_EQ(fFunc->PlayerNames(1), "Ann");
    EXPECT_EQ(fFunc->GameName, fGameSettings->SessionId().toStdString());
    EXPECT_FALSE(turnScreenTitle.isEmpty());
    EXPECT_EQ(turnScreenYear, fFunc->StartYear);
    EXPECT_EQ(fMain->MenuMode(), 0);
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_FALSE(fMain->bClose->isHidden());
}

TEST_F(NewGameFlowTest, ARegionGameRunsThroughTheFirstLetterIntoTheTurnScreen) {
    std::vector<std::pair<int, int>> greetings;
    int turnScreens = 0;
    auto& windows = shell::RegisteredGameWindows();
    windows.prepareGreeting = [&](int player, int year) { greetings.emplace_back(player, year); };
    windows.showLetters = [] {};
    windows.prepareTurnScreen = [](bool) {};
    windows.runTurnScreen = [&] {
        ++turnScreens;
        EXPECT_EQ(fFunc->PlayingWorld, 0);
        return int(plat::mrCancel);
    };
    ModalScript script;
    script.Click("TfWorldOrRegion", "bRegion").Then("TfGameSettings", ChooseAndStart);
    QTest::mouseClick(fMain->bOK, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(greetings.size(), 1u);
    EXPECT_EQ(greetings[0], std::make_pair(1, int(fFunc->StartYear)));
    EXPECT_EQ(turnScreens, 1);
    EXPECT_EQ(fMain->MenuMode(), 0);
    EXPECT_TRUE(fMain->isVisible());
}

TEST_F(NewGameFlowTest, CancellingTheSettingsReturnsToTheMainMenu) {
    ModalScript script;
    script.Click("TfWorldOrRegion", "bRegion").Click("TfGameSettings", "bClose");
    // Enter in the name field runs the flow, and only that: no menu button takes it afterwards.
    QTest::keyClick(fMain->eName, Qt::Key_Return);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(fMain->MenuMode(), 0);
    EXPECT_FALSE(fMain->bClose->isHidden());
}

}  // namespace
