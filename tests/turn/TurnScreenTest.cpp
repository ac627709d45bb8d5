// The turn screen's window: the preparation of a game, the players list and its colours, the
// refresh with its three modes and the snapshot rule, undo and redo across restore points, the
// changing pictures and their cache, the side panels and the closing of the screen.
#include "ScreenFixture.h"

#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/TextFile.h"
#include "platform/IniFile.h"
#include "turn/EndOfTurn.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"
#include "turn/TurnPictures.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <stdexcept>

namespace {

using ScreenTest = TurnTest;

struct PlayersCase {
    const char* name;
    GameChoice game;
    int visibleRows;
    const char* infoPage;
};

class PlayersListTest : public TurnTest, public ::testing::WithParamInterface<PlayersCase> {};

TEST_P(PlayersListTest, ShowsTheHumansRowsWithTheirColoursAndHighlightsThisMachinesPlayer) {
    const PlayersCase& c = GetParam();
    StartGameOnScreen(c.game);
    TfInputData& s = Screen();
    EXPECT_EQ(s.Player(), c.game.player);
    EXPECT_EQ(s.Year(), c.game.startYear);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(s.lPlayer[std::size_t(n)]->isVisibleTo(&s), n <= c.visibleRows) << n;
        EXPECT_EQ(s.lPlayerScore[std::size_t(n)]->isVisibleTo(&s), n <= c.visibleRows) << n;
        // The colours are data that the charts read back from the labels.
        EXPECT_EQ(s.PlayerColour(n), PlayerColourOfSlot(n)) << n;
    }
    EXPECT_EQ(s.lPlayer[1]->text(), "Ann");
    if (c.visibleRows >= 2) {
        EXPECT_EQ(s.lPlayer[2]->text(), "Bob");
    }
    EXPECT_EQ(s.sPlayer->y(), s.lPlayer[std::size_t(c.game.player)]->y());
    bool ok = false;
    s.lPlayerScore[1]->text().toInt(&ok);
    EXPECT_TRUE(ok) << s.lPlayerScore[1]->text().toStdString();
    EXPECT_EQ(s.InfoPage()->objectName(), c.infoPage);
    EXPECT_EQ(s.pcDetails->currentWidget(), s.tsEconomy);
    EXPECT_EQ(s.lCurrentYear->text(), QString::number(c.game.startYear));
    EXPECT_EQ(s.lNextTurn->text(), QString::number(c.game.startYear + 5));
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlayersListTest,
    ::testing::Values(PlayersCase{"Single", GameChoice{}, 1, "tsInfo2"},
                      PlayersCase{"World", GameChoice{.world = true}, 1, "tsInfo2"},
                      PlayersCase{"SecondOfTwo", GameChoice{.humans = 2, .player = 2}, 2, "tsInfo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerColours, AreTheTableOfTheSlots) {
    const QColor expected[] = {QColor(0, 0, 0),     QColor(128, 0, 0),     QColor(0, 128, 0),   QColor(0, 0, 128),
                               QColor(128, 0, 128), QColor(128, 128, 128), QColor(255, 128, 0), QColor(0, 0, 255)};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(PlayerColourOfSlot(n), expected[n - 1]) << n;
}

TEST_F(ScreenTest, RefreshDrawsOnlyWhenTheStateLeftTheSnapshotAndModesDecideWhatFollows) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const int p = s.Player();
    const int y = s.Year();
    // The first refresh of the game drew everything and took the snapshot.
    const int drawn = s.Redraws();
    EXPECT_GE(drawn, 1);
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
    const int points = fFunc->RestoreNoMax;

    // Nothing changed: nothing drawn, no restore point.
    s.RefreshScreen(vd::RefreshMode::Commit);
    EXPECT_EQ(s.Redraws(), drawn);
    EXPECT_EQ(fFunc->RestoreNoMax, points);

    // Mode 0 recalculates but neither draws nor takes the snapshot.
    fFunc->SetValI(p, y, "Stability", 2);
    s.RefreshScreen(vd::RefreshMode::Recalculate);
    EXPECT_EQ(s.Redraws(), drawn);
    EXPECT_TRUE(fFunc->StateDiffersFromSnapshot(1));
    EXPECT_EQ(fFunc->RestoreNoMax, points);

    // Mode 1 then sees the difference: it draws and takes the snapshot, without a restore point.
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_EQ(s.Redraws(), drawn + 1);
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
    EXPECT_EQ(fFunc->RestoreNoMax, points);

    // Mode 2 after a change also stores an undo step.
    fFunc->SetValI(p, y, "Stability", 1);
    s.RefreshScreen(vd::RefreshMode::Commit);
    EXPECT_EQ(s.Redraws(), drawn + 2);
    EXPECT_EQ(fFunc->RestoreNoMax, points + 1);
}

TEST_F(ScreenTest, WhileTheEventsScreenIsUpTheRefreshLeavesItsSnapshotAlone) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    bool eventsUp = true;
    turn::RegisteredTurnDialogs().eventsVisible = [&] { return eventsUp; };
    fFunc->SetValI(s.Player(), s.Year(), "Stability", 2);
    const int drawn = s.Redraws();
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_EQ(s.Redraws(), drawn + 1);
    EXPECT_TRUE(fFunc->StateDiffersFromSnapshot(1)) << "the events screen's snapshot was replaced";
    eventsUp = false;
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
}

TEST_F(ScreenTest, ARefreshThatFailsLeavesTheScreenAbleToRefreshAgain) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    int calls = 0;
    turn::RegisteredTurnDialogs().drawContentment = [&](QWidget*, int, int) {
        if (++calls == 1) throw std::runtime_error("chart failed");
    };
    fFunc->SetValI(s.Player(), s.Year(), "Stability", 2);
    EXPECT_THROW(s.RefreshScreen(vd::RefreshMode::Redraw), std::runtime_error);
    EXPECT_FALSE(s.Refreshing());
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
}

TEST_F(ScreenTest, UndoAndRedoWalkTheRestorePointsOfTheTurn) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const int p = s.Player();
    const int y = s.Year();
    EXPECT_FALSE(s.bPrev->isEnabled());
    EXPECT_FALSE(s.bNext->isEnabled());
    for (int level = 1; level <= 3; ++level) {
        fFunc->SetValI(p, y, "GTR", 0);
        fFunc->SetValI(p, y, "Stability", level % 3);
        fFunc->SetValI(p, y, "WarOnTerror", level);
        s.RefreshScreen(vd::RefreshMode::Commit);
    }
    ASSERT_EQ(fFunc->GetValI(p, y, "WarOnTerror"), 3);
    EXPECT_TRUE(s.bPrev->isEnabled());
    EXPECT_TRUE(s.bPrevMax->isEnabled());
    EXPECT_FALSE(s.bNext->isEnabled());

    QTest::mouseClick(s.bPrev, Qt::LeftButton);
    EXPECT_EQ(fFunc->GetValI(p, y, "WarOnTerror"), 2);
    EXPECT_TRUE(s.bNext->isEnabled());
    EXPECT_EQ(s.lX1->text().toInt(), fFunc->RestoreNo);

    QTest::mouseClick(s.bPrevMax, Qt::LeftButton);
    EXPECT_EQ(fFunc->GetValI(p, y, "WarOnTerror"), 0);
    EXPECT_FALSE(s.bPrev->isEnabled());
    EXPECT_FALSE(s.bPrevMax->isEnabled());

    QTest::mouseClick(s.bNext, Qt::LeftButton);
    EXPECT_EQ(fFunc->GetValI(p, y, "WarOnTerror"), 1);
    QTest::mouseClick(s.bNextMax, Qt::LeftButton);
    EXPECT_EQ(fFunc->GetValI(p, y, "WarOnTerror"), 3);
    EXPECT_FALSE(s.bNext->isEnabled());
    EXPECT_FALSE(s.bNextMax->isEnabled());
    // Each step redrew the screen and took its snapshot.
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
}

TEST(TurnPictures, IndicesFollowTheirThresholds) {
    struct Case {
        int (*f)(int);
        int in;
        int out;
    };
    const Case cases[] = {{turn::Era, 38, 0},          {turn::Era, 39, 1},          {turn::Era, 70, 1},
                          {turn::Era, 71, 2},          {turn::WelfareIndex, 0, 0},  {turn::WelfareIndex, -3, 0},
                          {turn::WelfareIndex, 60, 9}, {turn::WelfareIndex, 61, 10}, {turn::WelfareIndex, 500, 10},
                          {turn::OutlookIndex, 5, 0},  {turn::OutlookIndex, 6, 1},  {turn::OutlookIndex, 96, 10}};
    for (const Case& c : cases) EXPECT_EQ(c.f(c.in), c.out) << c.in;
    EXPECT_EQ(turn::NemesisIndex(2500000, 5000000), 5);
    EXPECT_EQ(turn::NemesisIndex(9000000, 5000000), 10);
    EXPECT_EQ(turn::NemesisIndex(100, 0), 0) << "nothing required must not divide by zero";
}

TEST_F(ScreenTest, ChangingPicturesAreReadOnlyWhenTheirCodeChangesAndAgainInTheNextGame) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const auto& codes = s.PictureCodes();
    EXPECT_EQ(codes[turn::kSM], 0);
    EXPECT_EQ(codes[turn::kWelfare] % 100, turn::WelfareIndex(fFunc->GetWelfare(s.Player(), s.Year())));
    EXPECT_EQ(codes[turn::kEM] % 10, 1) << "a region game ends the energy picture in 1";
    EXPECT_EQ(codes[turn::kNemesis], -1) << "no asteroid in this scenario";
    const int loads = s.PictureLoads();

    // A change that no picture shows redraws without reading a picture.
    fFunc->SetValI(s.Player(), s.Year(), "Stability", 2);
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_EQ(s.PictureLoads(), loads);

    // The population policy changes its picture alone.
    fFunc->SetPopulationPolicy((fFunc->GetPopulationPolicy(s.Player(), s.Year()) + 1) % 4);
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_EQ(s.PictureLoads(), loads + 1);

    // A second game reloads every picture on its first refresh.
    const int before = s.PictureLoads();
    StartGameOnScreen(GameChoice{.world = true});
    EXPECT_EQ(s.PictureCodes()[turn::kEM] % 10, 0) << "world play ends the energy picture in 0";
    EXPECT_GE(s.PictureLoads() - before, 8);
}

TEST_F(ScreenTest, SidePanelsOpenTheirSheetsAndLightTheirHeaders) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    auto* inside = new QLabel(QStringLiteral("x"), s.pG_Energy);
    inside->setGeometry(10, 40, 50, 20);
    s.pG_Click(inside);
    EXPECT_EQ(s.pcDetails->currentWidget(), s.tsEnergy);
    s.pG_Click(s.pG_Food);
    EXPECT_EQ(s.pcDetails->currentWidget(), s.tsFood);
    // A sender that is neither a panel nor inside one changes nothing.
    s.pG_Click(s.lCurrentYear);
    EXPECT_EQ(s.pcDetails->currentWidget(), s.tsFood);
    // The Info panel opens its sheet and draws it once.
    int infoRedraws = 0;
    turn::RegisteredTurnDialogs().refreshInfoTabs = [&] { ++infoRedraws; };
    s.pG_Click(s.iIT);
    EXPECT_EQ(s.pcDetails->currentWidget(), s.tsInfo2);
    EXPECT_EQ(infoRedraws, 1);
    s.pG_Click(s.pG_Info);
    EXPECT_EQ(infoRedraws, 1) << "an Info sheet already open is not redrawn by its panel";
}

TEST_F(ScreenTest, CloseAsksAndOnYesSavesAndLeavesTheGameWithoutOk) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const std::string act = fFunc->GameFolder() + "/Act1.ini";
    std::filesystem::remove(act);
    int result = -1;
    ModalScript script;
    script.Then("TfInputData", [](QWidget* w) { QTest::mouseClick(w->findChild<QToolButton*>("bClose"), Qt::LeftButton); })
        .Message("bNo")
        .Then("TfInputData", [](QWidget* w) { QTest::mouseClick(w->findChild<QToolButton*>("bClose"), Qt::LeftButton); })
        .Message("bYes")
        .Click("TfGamesList", "bOK");
    s.hide();
    result = s.ShowModal();
    EXPECT_TRUE(script.Done());
    EXPECT_NE(result, 1);
    EXPECT_TRUE(std::filesystem::exists(act)) << "the game was not saved";
}

// The game folder moved away and a link put in its place while the game ran: the save at the
// close writes nothing through the link, and the player is told why the game stops.
TEST_F(ScreenTest, AGameFolderReplacedWhileTheGameRanIsNamedAndNothingIsWrittenThroughTheLink) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const std::string folder = fFunc->GameFolder();
    std::filesystem::rename(folder, dir.File("moved"));
    std::filesystem::create_directories(dir.File("Elsewhere"));
    std::filesystem::create_directory_symlink(dir.File("Elsewhere"), folder);
    QString said;
    ModalScript script;
    script.Then("TfInputData", [](QWidget* w) { QTest::mouseClick(w->findChild<QToolButton*>("bClose"), Qt::LeftButton); })
        .Message("bYes")
        .Click("TfGamesList", "bOK")
        .Message("bOK", &said);
    s.hide();
    const int result = s.ShowModal();
    EXPECT_TRUE(script.Done());
    EXPECT_NE(result, 1);
    EXPECT_TRUE(said.startsWith("The game's folder was moved, or something else was put in its place")) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(folder))) << said.toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("Elsewhere")));
}

// A file of the close of the turn that cannot be written (its name taken by a folder, which stops
// a write as root too) is reported, and the player is where the turn was: the same funds and
// next-turn button, commands that run, the same world; closing the game then saves the turn as
// it was before the next-turn button, not one whose finances were closed.
TEST_F(ScreenTest, AFailedWriteAtTheCloseLeavesTheTurnAsItWasToPlayOrToSave) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const std::uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
    const QString funds = s.lAvailableFunds->text();
    fFunc->WritePlayerState(1, "");
    fFunc->TakeStateLines();
    const std::vector<std::string> state = fFunc->FileLines;
    const std::filesystem::path blocker = std::filesystem::path(fFunc->GameFolder()) / "1-1900Cuts.ini";
    std::filesystem::create_directories(blocker / "inside");
    QString said;
    ModalScript script;
    script.Then("TfInputData", [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("bNextTurn"), Qt::LeftButton); })
        .Message("bYes")  // the unrest of the game's start accepted
        .Message("bOK", &said)
        .Then("TfInputData", [&](QWidget*) {
            EXPECT_EQ(s.Year(), 1900);
            EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), before);
            EXPECT_EQ(s.lAvailableFunds->text(), funds);
            EXPECT_TRUE(s.bNextTurn->isEnabled());
            EXPECT_EQ(s.lNextTurnC->text(), "Proceed to");
            EXPECT_EQ(s.lNextTurn->text(), "1905");
            EXPECT_TRUE(s.iNextTurnArrow->isVisible());
            EXPECT_FALSE(s.CommandsSuspended());
            EXPECT_TRUE(s.bClose->isVisible());
            std::filesystem::remove_all(blocker);
            QTest::mouseClick(s.bClose, Qt::LeftButton);
        })
        .Message("bYes")
        .Click("TfGamesList", "bOK");
    s.hide();
    s.ShowModal();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(said.contains("1-1900Cuts.ini")) << said.toStdString();
    const auto saved = plat::ReadTextLines(fFunc->GameFolder() + "/Act1.ini", plat::Links::Refuse);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved == state) << "the save holds another state than the turn before the close";
}

TEST_F(ScreenTest, InfoChoicesAreStoredOnCloseOnlyWhenTheyWereRead) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    int stored = 0;
    turn::RegisteredTurnDialogs().storeInfoChoices = [&] { ++stored; };
    s.done(2);
    EXPECT_EQ(stored, 0);
    StartGameOnScreen();
    s.SetInfoGraphsLoaded(true);
    s.done(2);
    EXPECT_EQ(stored, 1);
}

}  // namespace

namespace {

// Every picture the screen may ask for by a composed name is drawn by the build.
TEST(TurnPictures, EveryComposedPictureNameIsInTheProgramFolder) {
    QStringList names = {"I_SM0.jpg", "I_SM1.jpg", "I_SM2.jpg", "Wind-Era0.jpg", "Wind-Era1.jpg"};
    for (const char* h : {"I_ST", "I_ET", "I_FT", "I_PT", "I_IT"}) names << QString(h) + ".jpg" << QString(h) + "x.jpg";
    for (const char* a : {"ActionPrevMax", "ActionPrev", "ActionNext", "ActionNextMax"})
        names << QString(a) + ".jpg" << QString(a) + "_A.jpg";
    for (int e = 0; e <= 2; ++e) {
        for (int g = 0; g <= 1; ++g) names << QString("Government%1_%2.jpg").arg(e).arg(g);
        for (int q = 0; q <= 3; ++q) names << QString("Population%1_%2.jpg").arg(e).arg(q);
        for (int k = 0; k <= 10; ++k) names << QString("Welfare%1_%2.jpg").arg(e).arg(k) << QString("Outlook%1_%2.jpg").arg(e).arg(k);
    }
    for (int a = 0; a <= 5; ++a)
        for (int b = 0; b <= 2; ++b)
            for (int c = 0; c <= 1; ++c)
                for (int d = 0; d <= 1; ++d) names << QString("I_EM%1%2%3%4.jpg").arg(a).arg(b).arg(c).arg(d);
    for (int code = 0; code < 8; ++code) {
        const QString digits = QString("%1%2%3").arg(code >> 2).arg((code >> 1) & 1).arg(code & 1);
        names << "IR" + digits + ".jpg" << "I_FM" + digits + ".jpg" << "I_Climate" + digits + ".jpg";
    }
    for (int k = 0; k <= 10; ++k) names << QString("Nemesis%1.jpg").arg(k);
    QStringList missing;
    for (const QString& name : names)
        if (!std::filesystem::exists(std::string(VERDANTH_PROGRAM_DIR "/Images/") + name.toStdString())) missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

}  // namespace

namespace {

// Not a test: pictures of the screen for a person to look at. Run with
// --gtest_also_run_disabled_tests and VERDANTH_SHOT_DIR set to a folder of your own.
class ScreenShot : public TurnTest {
protected:
    void SetUp() override { StartTest::SetUp(); }
};

TEST_F(ScreenShot, DISABLED_EnglishAndGerman) {
    const QByteArray out = qgetenv("VERDANTH_SHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "VERDANTH_SHOT_DIR is not set";
    const char* language = qEnvironmentVariableIsSet("VERDANTH_SHOT_GERMAN") ? "2" : "1";
    StartUp(language);
    GameChoice game;
    game.humans = qEnvironmentVariableIntValue("VERDANTH_SHOT_HUMANS") > 0 ? qEnvironmentVariableIntValue("VERDANTH_SHOT_HUMANS") : 1;
    game.startYear = qEnvironmentVariableIntValue("VERDANTH_SHOT_YEAR") > 0 ? qEnvironmentVariableIntValue("VERDANTH_SHOT_YEAR") : 1900;
    StartGameOnScreen(game);
    const QString sheet = qEnvironmentVariable("VERDANTH_SHOT_SHEET");
    if (!sheet.isEmpty())
        Screen().pG_Click(Screen().findChild<QFrame*>(sheet));
    // The waiting display of a multiplayer game's end of turn, naming two players awaited.
    const bool waiting = qEnvironmentVariableIsSet("VERDANTH_SHOT_WAITING");
    if (waiting) {
        Screen().ShowWaitingForPlayers(true);
        turn::ShowWaitingStatus(Screen().lStatus, QStringLiteral("Anna, Bob"));
    }
    QTest::qWait(50);
    const QString file = QString::fromUtf8(out) + "/turn-" + language + (sheet.isEmpty() ? QString() : "-" + sheet) +
                         (waiting ? "-waiting" : "") + ".png";
    EXPECT_TRUE(Screen().grab().save(file));
}

}  // namespace
