// The fields dialog's immediate changes, the space fleet's rules and the build statistics grid.
#include "PlantsFixture.h"

#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildSpaceForces.h"
#include "platform/ui/WindowServices.h"

#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace plantstest {
namespace {

using FieldsTest = PlantsTest;

// Opening the dialog must change nothing, while moving a slider acts on the model without waiting
// for OK. A policy of -1 stands for manual control, so the test starts from 2 to make the switch
// visible.
TEST_F(FieldsTest, TheSlidersChangeTheModelAtOnceAndOnlyThePlayersHandSwitchesToManual) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    const int32_t policy = 2;
    f.SetAgriculturalPracticesReq(p, y, policy);
    // Brings the year in line with the new policy before the hash is taken, so that a later
    // difference can come only from the dialog.
    f.Recalculate(p, y, true);
    const uint64_t before = Hash();
    const int32_t area = f.GetFieldsEnergyArea(p, y);
    TfBuildBiomass d(f);
    d.Prepare();
    d.show();
    // The view sets the intensity slider from the model without taking the policy over.
    EXPECT_EQ(f.GetAgriculturalPracticesReq(p, y), policy);
    EXPECT_EQ(Hash(), before);
    EXPECT_EQ(d.slFieldsArea->value(), area);

    d.slFieldsArea->setValue(area + 10);
    EXPECT_EQ(f.GetFieldsEnergyArea(p, y), area + 10);
    // The label has to show production computed with the moved split, not the value from when the
    // dialog opened.
    EXPECT_EQ(d.lFieldsEnergy->text().toInt(), vd::Round32(f.FoodProduction(p, y, "E", true, true, false)));

    // The slider counts millionths of the intensity, so this step raises it by 10.
    d.slAgriculturalPractices->setValue(d.slAgriculturalPractices->value() + 10000000);
    EXPECT_EQ(f.GetAgriculturalPracticesReq(p, y), -1);
    EXPECT_TRUE(d.bReq->text().startsWith(QStringLiteral("Const. set intensity x")));
    EXPECT_EQ(d.lAuto->text(), QStringLiteral("Manual control of farming intensity"));
    d.bCancel->click();
    EXPECT_EQ(d.result(), plat::mrCancel);
}

// Both sliders are dragged: the fields split and the intensity follow the mouse into the model.
TEST_F(FieldsTest, TheSlidersAreDraggedAndTheModelFollows) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    TfBuildBiomass d(f);
    d.Prepare();
    d.show();
    // The area slider goes first, the intensity slider second; each is pressed at a quarter of its
    // width and dragged to the half and to three quarters.
    for (plat::Slider* s : {d.slFieldsArea, d.slAgriculturalPractices}) {
        SCOPED_TRACE(s->objectName().toStdString());
        const int row = s->height() / 2;
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(s->width() / 4, row));
        for (const int x : {s->width() / 2, s->width() * 3 / 4}) {
            QTest::mouseMove(s, QPoint(x, row));
            EXPECT_EQ(s->value(), s->ValueAt(x));
            // The intensity is a fraction scaled by 1,000,000 and rounded, so 1.25 must match a
            // slider value of 1250000; the area is compared as it is.
            if (s == d.slFieldsArea)
                EXPECT_EQ(f.GetFieldsEnergyArea(p, y), s->value());
            else
                EXPECT_EQ(std::nearbyint(f.GetAgriculturalPractices(p, y) * 1000000), s->value());
        }
        // Released where the last move ended, so the release itself brings no new position.
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(s->width() * 3 / 4, row));
    }
    EXPECT_EQ(f.GetAgriculturalPracticesReq(p, y), -1);
    d.bCancel->click();
}

// A dialog only looked at leaves the world as it was; after the fields were moved, Cancel puts
// the split back with everything the recomputation of the year changed.
TEST_F(FieldsTest, CancelPutsTheSplitBack) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    // The hash covers the whole shared state; the three values below it tell which part was not
    // restored when it differs.
    const uint64_t before = Hash();
    const int32_t area = f.GetFieldsEnergyArea(p, y);
    const int32_t food = f.GetFieldsFoodArea(p, y);
    const int32_t crops = f.GetEnergyAgriculture(p, y);
    TfBuildBiomass d(f);
    d.Prepare();
    d.show();
    d.bCancel->click();
    EXPECT_EQ(d.result(), plat::mrCancel);
    EXPECT_EQ(Hash(), before);

    // The same dialog is prepared again, so the second round also shows that it can be reused
    // after a Cancel.
    d.Prepare();
    d.show();
    // Capped at 75: an area of 30 moves to 50, one of 60 to 75 instead of 80.
    d.slFieldsArea->setValue(std::min(75, area + 20));
    // Proves that the move reached the model; otherwise the checks after closing would pass
    // without anything having been restored.
    EXPECT_NE(f.GetFieldsFoodArea(p, y), food);
    // Closing the window counts as Cancel, with the same result code and the same restoring.
    d.bClose->click();
    EXPECT_EQ(d.result(), plat::mrCancel);
    EXPECT_EQ(f.GetFieldsEnergyArea(p, y), area);
    EXPECT_EQ(f.GetFieldsFoodArea(p, y), food);
    EXPECT_EQ(f.GetEnergyAgriculture(p, y), crops);
    EXPECT_EQ(Hash(), before);
}

class FleetTest : public PlantsTest {
protected:
    // TechnologyLevel returns a reference, so this writes the level of player 1 straight into the
    // model for areas 0 to 4 of the current year. An open dialog shows it only after Refresh.
    void TechnologyAt(int level) {
        for (int area = 0; area <= 4; ++area) game->TechnologyLevel(1, game->GetCurrentYear(), area) = level;
    }
};

TEST_F(FleetTest, BuildingOpensAtLevelTwentyAndKeepsWithinFundsAndWhatIsMissing) {
    turntest::Answerer answers({}, true);
    TfFunc& f = Game();
    const int y = f.GetCurrentYear();
    TfBuildSpaceForces d(f);
    d.Refresh();
    d.show();
    EXPECT_FALSE(d.pBuild->isVisible());
    EXPECT_TRUE(d.lTechLimit->isVisible());
    EXPECT_FALSE(d.bOK->isEnabled());
    EXPECT_TRUE(d.pMultiplayer->isVisible());
    EXPECT_EQ(d.lBuilt->text(), QStringLiteral("Total"));

    TechnologyAt(20);
    d.Refresh();
    EXPECT_TRUE(d.pBuild->isVisible());
    EXPECT_TRUE(d.bOK->isEnabled());
    const double free = f.FreeBudget(1, y);
    // The smaller of the units still missing and the whole points free, at one point a unit: with
    // 300 missing and 120.7 free, 120 can be built.
    const int expected = int(std::min<double>(f.SpaceDefencesRequired - f.SpaceDefencesTotal(0, y, true), std::trunc(free)));
    EXPECT_EQ(d.MaxBuildable(), expected);
    EXPECT_EQ(d.GetNumberToBuild(), 0);
    d.bReq->click();
    EXPECT_EQ(d.GetNumberToBuild(), expected);
    // The refusal leaves the dialog open, so the next amount is typed into the same window.
    Type(d.eNumberBuild, QStringLiteral("-1"));
    d.bOK->click();
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], QStringLiteral("Must be >0"));
    Type(d.eNumberBuild, QString::number(expected + 1000));
    // Held to what can be built as it is typed, before Build.
    EXPECT_EQ(d.eNumberBuild->text(), QString::number(expected));
    EXPECT_EQ(d.slNumberBuild->value(), expected);
    d.bOK->click();
    EXPECT_EQ(d.result(), plat::mrOk);
    EXPECT_EQ(d.GetNumberToBuild(), expected);
}

TEST_F(FleetTest, AFleetAtFullStrengthIsReadyAndOffersNothing) {
    TfFunc& f = Game();
    // Above the level that opens building, so the maximum of 0 below comes from the full fleet and
    // not from missing technology.
    TechnologyAt(25);
    f.SpaceDefences(3, f.GetCurrentYear()) = f.SpaceDefencesRequired;
    TfBuildSpaceForces d(f);
    d.Refresh();
    d.show();
    EXPECT_TRUE(d.lCaption->text().endsWith(QStringLiteral("Ready for battle")));
    EXPECT_EQ(d.Maximum(), 0);
    EXPECT_FALSE(d.eNumberBuild->isEnabled());
    EXPECT_EQ(d.lSum[3]->text(), QString::number(f.SpaceDefencesRequired));
}

TEST_F(FleetTest, AWorldGameShowsOnlyWhatIsBuilt) {
    // Game() passes false for the argument that is true here, so the game is made by hand with the
    // same seed. No statistics grid is made, and deleting the null pointer in TearDown does
    // nothing.
    TfFunc::SetRandomDrawSeed(5);
    game = SinglePlayerGame(2000, 2100, true, "2026-01-02-10-00-09");
    TfBuildSpaceForces d(*game);
    d.Refresh();
    d.show();
    EXPECT_FALSE(d.pMultiplayer->isVisible());
    EXPECT_EQ(d.lBuilt->text(), QStringLiteral("Built"));
}

using StatisticsTest = PlantsTest;

TEST_F(StatisticsTest, TheGridShowsEachFiveYearsUpToNowAndMarksWhatGoesNextTurn) {
    TfFunc& f = Game(1970, 2100);
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    TfDecomissionStats& s = *fDecomissionStats;
    // The columns begin 50 years before the start year: from 1920 to 2100 in steps of 5 makes 37,
    // both ends included.
    EXPECT_EQ(s.ColumnCount(), (2100 - 1920) / 5 + 1);
    // Ordered before the grid is filled, because FillGrid takes the figures from the model at that
    // moment.
    f.OrderUnits(1, 7, 10);
    s.FillGrid();
    const auto* now = s.ColumnOfYear(y);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->cells[0]->text(), QString::number(f.GetExtractionBuilt(p, y, 1)));
    EXPECT_EQ(now->built->text(), QString::number(y));
    EXPECT_EQ(now->decommissioned->text(), QString::number(y + 50));
    EXPECT_EQ(now->cells[13]->text(), QStringLiteral("."));
    EXPECT_FALSE(now->cells[0]->font().bold());
    // Units stand for 50 years, so those built in y - 50 are the ones leaving next turn, and their
    // figures are bold.
    const auto* leaving = s.ColumnOfYear(y - 50);
    ASSERT_NE(leaving, nullptr);
    EXPECT_TRUE(leaving->cells[0]->font().bold());
    EXPECT_TRUE(s.ColumnOfYear(y + 5)->cells[0]->isHidden());
    // The window is never shown here, so isVisibleTo asks whether the note would appear if it
    // were.
    EXPECT_FALSE(s.lInfo->isVisibleTo(&s));
    f.CapacityLossNoted = 1;
    s.FillGrid();
    EXPECT_TRUE(s.lInfo->isVisibleTo(&s));
}

// The caption bar names the player, as every window's does.
TEST_F(StatisticsTest, TheCaptionBarNamesThePlayer) {
    plat::SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    Game(1970, 2100);
    TfDecomissionStats& s = *fDecomissionStats;
    s.BuildGrid();
    s.FillGrid();
    s.show();
    EXPECT_EQ(s.lTitle->text(), QStringLiteral("Verdanth; Ada"));
    s.hide();
    // The name source is global to the program and would otherwise carry over into later tests.
    plat::SetPlayerNameSource(nullptr);
}

TEST_F(StatisticsTest, ASecondGameGetsAGridOfItsOwn) {
    TfFunc& f = Game(1900, 2200);
    fDecomissionStats->FillGrid();
    // From 1850 to 2200 in steps of 5 makes 71 columns, far more than the second game needs.
    EXPECT_EQ(fDecomissionStats->ColumnCount(), 71);
    EXPECT_NE(fDecomissionStats->ColumnOfYear(1850), nullptr);
    // The program's one model takes the next game, and the screen starting it builds the grid.
    vd::testing::GameFileOptions o;
    // Differs from the id Game() gave the first game, so the two games have separate files.
    o.sessionId = "2026-01-02-10-00-08";
    o.startYear = 2000;
    o.endYear = 2100;
    const std::string file = vd::GameFilePath(dir.File("Games"), o.sessionId);
    vd::testing::WriteSinglePlayerGameFile(file, o);
    // Loads into the model the first game used, so the grid keeps its object and its model and
    // only BuildGrid can fit it to the new years.
    TfInitGame init(f);
    init.SetRegionDataDir(dir.File("DataDefs"));
    init.InitGameFromFile(file);
    f.BeginTurn();
    TfDecomissionStats& s = *fDecomissionStats;
    s.BuildGrid();
    s.FillGrid();
    // 31 columns remain in use, from 1950 to 2100; the other 40 are left over from the first game.
    EXPECT_EQ(s.ColumnCount(), (2100 - 1950) / 5 + 1);
    EXPECT_EQ(s.ColumnOfYear(1900), nullptr);
    EXPECT_EQ(s.findChild<QLabel*>(QStringLiteral("ly1950_0"))->text(), QStringLiteral("1950"));
    // The columns the first game had beyond this one's are empty and hidden.
    for (QLabel* cell : s.pX->findChildren<QLabel*>())
        if (cell->objectName().isEmpty()) {
            // Labels in use carry an object name such as ly1950_0; a label without one belongs to
            // a column that is not used now.
            EXPECT_TRUE(cell->text().isEmpty());
            EXPECT_FALSE(cell->isVisibleTo(&s));
        }
}

}  // namespace
}  // namespace plantstest
