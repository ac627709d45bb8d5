// The Info sheets on the real turn screen: the stored chart choices across a restart, the pages
// that open first, the year sliders, the demographics, the pie's legend, texts that fit in both
// languages, and sheets that never change the shared world.
#include "ScreenFixture.h"
#include "SimGame.h"

#include "../platform/EnglishLeft.h"
#include "../platform/TextFit.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "charts/GraphVariables.h"
#include "charts/TfGraph.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "app/ProgramStart.h"
#include "turn/TfInfoTabs.h"
#include "turn/TfInputData.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

class InfoTabsTest : public TurnTest {
protected:
    // A game played headless to the year, then opened on the screen as a saved game is.
    void OpenPlayedGame(int until, int humans = 1) {
        auto owned = std::make_unique<TfFunc>();
        TfFunc& played = *owned;
        vd::sim::SimOptions o;
        o.startYear = 1900;
        o.endYear = until;
        o.seed = 9;
        std::filesystem::create_directories(dir.File("Played"));
        o.dir = dir.File("Played/game");
        o.regionDataDir = dir.File("DataDefs");
        vd::sim::RunSimulation(played, o);
        plat::SetProgramDir(dir.Path());
        std::memcpy(static_cast<vd::TfFuncState*>(fFunc), static_cast<const vd::TfFuncState*>(&played),
                    sizeof(vd::TfFuncState));
        for (int p = 0; p <= 8; ++p) fFunc->PlayerNames(p) = played.PlayerNames(p);
        if (humans > 1) fFunc->PlayerNames(2) = "Bob";
        fFunc->GameMode = humans;
        fFunc->GameDir = played.GameDir;
        fFunc->GameName = played.GameName;
        fFunc->EndYear = 2200;
        Screen().StartGame();
        Screen().show();
    }
    turn::TfInfoTabs& Tabs() const { return *Screen().findChild<turn::TfInfoTabs*>(); }
    QWidget* Open() const { return Screen().pcDetails->currentWidget(); }
};

}  // namespace

// The choices read at the first opening (a missing or empty key gives the default, an unknown
// name is kept), a choice made from a chart's menu, and all of them back after a restart.
TEST_F(InfoTabsTest, ChoicesSurviveARestart) {
    WriteSetting("InfoGraph", "1_1", QStringLiteral("Population"));
    WriteSetting("InfoGraph", "2_1", QString());
    WriteSetting("InfoGraph", "3_3", QStringLiteral("Happiness index"));
    StartGameOnScreen();
    Screen().pG_Click(Screen().pG_Info);
    EXPECT_EQ(Tabs().Chart("1_1")->GetVariable(), QStringLiteral("Population"));
    EXPECT_EQ(Tabs().Chart("2_1")->GetVariable(), QStringLiteral("Population"));
    EXPECT_EQ(Tabs().Chart("4_2")->GetVariable(), QStringLiteral("CO2 concentration"));
    EXPECT_EQ(Tabs().Chart("3_3")->GetVariable(), QStringLiteral("Happiness index"));
    EXPECT_EQ(Tabs().fGraphHistoric[1]->GetVariable(),
              QStringLiteral("Population compared to historic changes [millions]"));
    Tabs().Chart("4_2")->VariableMenu()->findChild<QAction*>(QStringLiteral("miTemperature"))->trigger();
    Screen().done(2);

    EXPECT_EQ(ReadSetting("InfoGraph", "4_2"), QStringLiteral("Temperature change [C]"));
    EXPECT_EQ(ReadSetting("InfoGraph", "2_1"), QStringLiteral("Population"));
    // The program starts again on the same folder.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    shell::DestroyWindows();
    shell::CreateFirstWindows();
    StartUp();
    StartGameOnScreen();
    Screen().pG_Click(Screen().pG_Info);
    EXPECT_EQ(Tabs().Chart("4_2")->GetVariable(), QStringLiteral("Temperature change [C]"));
    EXPECT_EQ(Tabs().Chart("1_1")->GetVariable(), QStringLiteral("Population"));
    EXPECT_EQ(Tabs().Chart("3_3")->GetVariable(), QStringLiteral("Happiness index"));
}

// A player alone sees the comparison with history first, people who play together the detailed
// reports; the buttons switch between them.
TEST_F(InfoTabsTest, FirstPageDependsOnThePlayers) {
    OpenPlayedGame(1930);
    Screen().pG_Click(Screen().pG_Info);
    EXPECT_EQ(Open(), Screen().tsInfo2);
    EXPECT_EQ(Tabs().fGraphHistoric[0]->DrawnKind(), charts::GraphKind::Comparison);
    Tabs().bGotoInfo1->click();
    EXPECT_EQ(Open(), Screen().tsInfo);
    EXPECT_EQ(Screen().InfoPage(), Screen().tsInfo);
    EXPECT_FALSE(Tabs().Chart("1_1")->Plot()->Empty());
    Screen().pG_Click(Screen().pG_Food);
    Screen().pG_Click(Screen().pG_Info);
    EXPECT_EQ(Open(), Screen().tsInfo);

    OpenPlayedGame(1930, 2);
    Screen().pG_Click(Screen().pG_Info);
    EXPECT_EQ(Open(), Screen().tsInfo);
}

// The sliders step by five years within their bounds; the charts follow the Info slider.
TEST_F(InfoTabsTest, SlidersSnapToTurnsWithinTheirBounds) {
    OpenPlayedGame(1950);
    Screen().pG_Click(Screen().pG_Info);
    Tabs().bGotoInfo1->click();
    struct Case {
        int set;
        int shown;
    };
    for (const Case c : {Case{1983, 1950}, Case{1933, 1930}, Case{1947, 1945}, Case{1850, 1900}}) {
        Screen().slYear->SetPosition(c.set);
        EXPECT_EQ(Screen().slYear->Position(), c.shown) << c.set;
        EXPECT_EQ(Tabs().lYearSL->text(), QString::number(c.shown));
    }
    // The cursor stands on the year's x; the line, from 1900's own x, one pixel right of each year's.
    Screen().slYear->SetPosition(1930);
    EXPECT_EQ(Tabs().Chart("2_1")->Plot()->CursorX() + 1,
              Tabs().Chart("2_1")->Plot()->Lines().back().points[7].x());
    // The history slider reaches 2010 although the game is earlier.
    Tabs().bGotoInfo2Click();
    for (const Case c : {Case{2013, 2010}, Case{1903, 1900}, Case{1962, 1960}}) {
        Screen().slYear2->SetPosition(c.set);
        EXPECT_EQ(Screen().slYear2->Position(), c.shown) << c.set;
        EXPECT_EQ(Tabs().lYear2SL->text(), QString::number(c.shown));
    }
}

// The demographics of the slider's year: the three age groups make the whole, and the pyramid is
// drawn.
TEST_F(InfoTabsTest, DemographicsOfTheSliderYear) {
    OpenPlayedGame(1950);
    Screen().pG_Click(Screen().pG_Info);
    Tabs().bGotoInfo1->click();
    auto percent = [](QLabel* l) { return l->text().chopped(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    EXPECT_NEAR(percent(Tabs().lP1) + percent(Tabs().lP2) + percent(Tabs().lP3), 100, 0.15);
    EXPECT_GT(Tabs().lLifeExp->text().toInt(), 20);
    EXPECT_GT(Tabs().iPopDemPyr->Picture().size(), 0u);
    EXPECT_TRUE(Tabs().lPopulationI->text().endsWith(QLatin1Char(']')));
}

// The age pyramid shows whole, its top scale label ("100", "150" ...) included: every pixel the
// model paints lies inside the view, and the view lies between the block's title bar and its edge.
TEST_F(InfoTabsTest, ThePyramidShowsWholeUnderItsTitle) {
    OpenPlayedGame(1950);
    Screen().pG_Click(Screen().pG_Info);
    Tabs().bGotoInfo1->click();
    const turn::PyramidView* view = Tabs().iPopDemPyr;
    // The picture on a clear ground with room all round: what it paints, wherever it paints it.
    const QPoint margin(40, 40);
    QImage canvas(view->Picture().boundingRect().size() + QSize(80, 80), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.drawPicture(margin, view->Picture());
    }
    QRect painted;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0) painted |= QRect(x, y, 1, 1);
    painted.translate(turn::PyramidView::kOrigin - margin);
    ASSERT_TRUE(painted.isValid());
    EXPECT_GE(painted.top(), 0);
    EXPECT_LE(painted.bottom(), view->height() - 1);
    const QWidget* block = view->parentWidget();
    const QWidget* title = block->findChild<QWidget*>(QStringLiteral("pDemographicsTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_GE(view->y(), title->geometry().bottom() + 1);
    EXPECT_TRUE(block->rect().adjusted(1, 1, -1, -1).contains(view->geometry()));
}

// The pie's legend squares open the Info sheet as a click on the panel does.
TEST_F(InfoTabsTest, LegendSquareOpensTheInfoSheet) {
    OpenPlayedGame(1930);
    Screen().pG_Click(Screen().pG_Energy);
    auto* square = Screen().pG_Info->findChild<QWidget*>(QStringLiteral("sE_Coal"));
    ASSERT_NE(square, nullptr);
    QTest::mouseClick(square, Qt::LeftButton);
    EXPECT_EQ(Open(), Screen().tsInfo2);
    EXPECT_FALSE(square->toolTip().isEmpty());
    EXPECT_GT(Screen().pG_Info->findChild<QLabel*>(QStringLiteral("iStat"))->picture().size(), 0u);
}

// Opening the sheets, moving their sliders and drawing the pie leave the shared world as it was.
TEST_F(InfoTabsTest, SheetsNeverChangeTheModel) {
    OpenPlayedGame(1950);
    const uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
    Tabs().RefreshInfoTabs();
    Tabs().bGotoInfo1Click();
    for (int y = 1900; y <= 1950; y += 5) Screen().slYear->SetPosition(y);
    Tabs().bGotoInfo2Click();
    for (int y = 1900; y <= 2010; y += 10) Screen().slYear2->SetPosition(y);
    Tabs().DrawEnergyMix();
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), before);
}

class InfoTabsLanguage : public InfoTabsTest, public ::testing::WithParamInterface<const char*> {};

// Every text of the Info sheets, and every chart's title, fits its control in both languages and
// none is left in English in German.
TEST_P(InfoTabsLanguage, TextsFit) {
    const bool german = std::string(GetParam()) == "2";
    testsupport::MissedTranslations missed;
    shell::DestroyWindows();
    shell::CreateFirstWindows();
    StartUp(GetParam());
    OpenPlayedGame(1950);
    Screen().pG_Click(Screen().pG_Info);
    EXPECT_TRUE(testsupport::ClippedTexts(&Screen()).isEmpty()) << testsupport::ClippedTexts(&Screen()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(testsupport::OutsideTheScreen(&Screen()).join('\n').toStdString(), "");
    Tabs().bGotoInfo1->click();
    EXPECT_TRUE(testsupport::ClippedTexts(&Screen()).isEmpty()) << testsupport::ClippedTexts(&Screen()).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testsupport::FaintTexts(Screen().tsInfo).isEmpty()) << testsupport::FaintTexts(Screen().tsInfo).join(QLatin1Char('\n')).toStdString();
    TfGraph* chart = Tabs().Chart("1_1");
    for (const auto& v : charts::GraphVariables()) {
        if (v.kind == charts::GraphKind::Comparison) continue;
        chart->ShowVariable(QString::fromLatin1(v.name));
        EXPECT_TRUE(testsupport::ClippedTexts(chart).isEmpty()) << testsupport::ClippedTexts(chart).join(QLatin1Char('\n')).toStdString() << " " << v.name;
    }
    // A caption that the translation file holds only in another case is translated too.
    if (std::string(GetParam()) == "2") {
        EXPECT_EQ(chart->VariableMenu()->findChild<QAction*>(QStringLiteral("miGDPGrowth"))->text(),
                  QStringLiteral("BIP-Wachstum"));
    }
    auto* frame = Screen().frContentmentGraph1;
    EXPECT_TRUE(testsupport::ClippedTexts(frame).isEmpty()) << testsupport::ClippedTexts(frame).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testsupport::FaintTexts(frame).isEmpty()) << testsupport::FaintTexts(frame).join(QLatin1Char('\n')).toStdString();
    if (german) {
        EXPECT_EQ(testsupport::EnglishTexts(&Screen()).join('\n').toStdString(), "");
        EXPECT_EQ(missed.Texts().join('\n').toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InfoTabsLanguage, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param) == "1" ? "English" : "German"; });

// The pie's shares for a table of supply mixes: only what is supplied makes the whole; net sales
// larger than production give no slice and take nothing from the others.
TEST(EnergyMix, SharesOfTheSupply) {
    struct Case {
        const char* name;
        turn::EnergyMix amounts;
        turn::EnergyMix shares;
    };
    const Case cases[] = {
        {"one source", {0, 0, 0, 120, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
        {"nothing", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"mixed", {10, 20, 0, 30, 25, 15, 0}, {0.1, 0.2, 0, 0.3, 0.25, 0.15, 0}},
        {"net oil sales", {10, 0, 0, 30, -50, 60, 0}, {0.1, 0, 0, 0.3, 0, 0.6, 0}},
        {"only sales", {0, 0, 0, -5, -7, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"nuclear and renewables", {0, 25, 0, 0, 0, 0, 75}, {0, 0.25, 0, 0, 0, 0, 0.75}},
    };
    for (const Case& c : cases) {
        const turn::EnergyMix shares = turn::EnergyMixShares(c.amounts);
        for (int i = 0; i < turn::kEnergySources; ++i) {
            EXPECT_NEAR(shares[std::size_t(i)], c.shares[std::size_t(i)], 1e-12) << c.name << " source " << i;
        }
    }
}
