// The contentment chart: the finest scale that holds the bars, the marker's colour and caption
// for each mood, the hints, and a year before the game.
#include "ChartGames.h"

#include "model/LetterHistory.h"
#include "model/SavedGameReplay.h"
#include "model/StateHash.h"
#include "setup/TfInitGame.h"
#include "charts/TfrContentmentGraph.h"
#include "platform/DisplayNumbers.h"

#include <QLabel>

#include <memory>

#include <gtest/gtest.h>

using charttest::GameKind;
using charttest::PlayedGames;

namespace {

QString One(double v) { return QString::fromStdString(plat::FormatFixed(v, 1)); }

QStringList ScaleTexts(const TfrContentmentGraph& c) {
    QStringList texts;
    for (QLabel* l : c.lScale) texts << l->text();
    return texts;
}

}  // namespace

// In every year of a played game the bars fit the plot on the chosen scale, and the next finer
// scale would not hold them.
TEST(ContentmentChart, ChoosesTheFinestScaleThatHoldsTheBars) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    TfrContentmentGraph chart(*f);
    static constexpr double kScales[] = {0.2, 0.5, 1, 2, 4};
    for (int year = 1900; year <= 1950; year += 5) {
        SCOPED_TRACE(year);
        chart.Draw(1, year, QString());
        const auto& bars = chart.iContentmentGraph->Bars();
        int top = charts::ContentmentPlot::kZero;
        int bottom = charts::ContentmentPlot::kZero;
        for (const auto& b : bars) {
            top = std::min(top, b.top);
            bottom = std::max(bottom, b.top + b.height);
        }
        EXPECT_GE(top, 0);
        EXPECT_LE(bottom, 122);
        const double s = chart.Scale();
        const double* finer = std::find(std::begin(kScales), std::end(kScales), s) + 1;
        if (finer != std::end(kScales)) {
            const double k = *finer / s;
            const int zero = charts::ContentmentPlot::kZero;
            EXPECT_TRUE((zero - top) * k > 81 + 1 || (bottom - zero) * k > 41 + 1) << s;
        }
        // One bar per part that is not nothing, over the five years of its step.
        EXPECT_EQ(chart.iContentmentGraph->TotalLine().size(), std::size_t((year - 1900) / 5 + 1));
        EXPECT_EQ(chart.lContentmentSum->text(), One(f->ContentmentTotal(1, year)));
    }
}

// The marker and the caption tell the mood: revolt, unrest, a sour mood and contentment.
TEST(ContentmentChart, MarkerAndCaptionFollowTheThresholds) {
    struct Case {
        const char* name;
        double target;  // relative to the thresholds, see below
        QColor colour;
        const char* caption;
    };
    auto f0 = PlayedGames::Get().Copy(GameKind::Single);
    const double unrest = f0->UnrestThreshold(1, 1950);
    const double revolt = f0->RevoltThreshold(1, 1950);
    ASSERT_LT(revolt, unrest);
    const Case cases[] = {
        {"revolt", revolt - 3, QColor(255, 0, 0), "Revolt"},
        {"unrest", (unrest + revolt) / 2, QColor(255, 128, 0), "Unrest"},
        {"content", std::max(unrest, 0.0) + 4, QColor(0, 255, 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = PlayedGames::Get().Copy(GameKind::Single);
        f->AddContentmentModifier(1, 1950, "Other", c.target - f->ContentmentTotal(1, 1950));
        ASSERT_NEAR(f->ContentmentTotal(1, 1950), c.target, 1e-6);
        TfrContentmentGraph chart(*f);
        chart.Draw(1, 1950, QString());
        EXPECT_EQ(chart.arContentmentSum->Colour(), c.colour);
        EXPECT_EQ(chart.lContentmentUnrestX->text(), QString::fromLatin1(c.caption));
        if (*c.caption) {
            EXPECT_EQ(chart.lContentmentUnrest->text(), One(std::string(c.caption) == "Revolt" ? revolt : unrest));
            EXPECT_EQ(chart.lContentmentUnrest->palette().color(QPalette::WindowText),
                      chart.lContentmentUnrestX->palette().color(QPalette::WindowText));
        } else {
            EXPECT_TRUE(chart.lContentmentUnrest->text().isEmpty());
        }
        // The bands lie where the thresholds are.
        EXPECT_EQ(chart.iContentmentGraph->RevoltY(),
                  charts::ContentmentPlot::kZero - int(std::nearbyint(2 * chart.Scale() * revolt)));
    }
}

// The crises hint is the turn's only for the current player and year; other drawings keep it.
TEST(ContentmentChart, CrisesHintOnlyForTheCurrentTurn) {
    auto f = PlayedGames::Get().Copy(GameKind::Multi);
    f->CrisesHint = "Drought: -2.0";
    TfrContentmentGraph chart(*f);
    chart.Draw(2, 1950, QString());
    EXPECT_TRUE(chart.sL[7]->toolTip().isEmpty());
    chart.Draw(1, 1950, QString());
    EXPECT_EQ(chart.sL[7]->toolTip(), QStringLiteral("Drought: -2.0"));
    f->CrisesHint = "Flood: -1.0";
    chart.Draw(1, 1945, QString());
    chart.Draw(3, 1950, QStringLiteral("Cleo: 310"));
    EXPECT_EQ(chart.sL[7]->toolTip(), QStringLiteral("Drought: -2.0"));
    EXPECT_EQ(chart.lCaption->text(), QStringLiteral("Cleo: 310"));
}

// A year before the game: no bars and no line on the finest scale, the legend still filled.
TEST(ContentmentChart, YearBeforeTheGameHasNoBars) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    f->StartYear = 1920;
    TfrContentmentGraph chart(*f);
    chart.Draw(1, 1915, QString());
    EXPECT_TRUE(chart.iContentmentGraph->Bars().empty());
    EXPECT_TRUE(chart.iContentmentGraph->TotalLine().empty());
    EXPECT_EQ(ScaleTexts(chart), QStringList({"10", "", "5", "", "0", "", "-5"}));
    EXPECT_FALSE(chart.lContentment[1]->text().isEmpty());
    EXPECT_FALSE(chart.lContentmentSum->text().isEmpty());
}

// Drawing every region's chart in every year leaves the shared world as it was.
TEST(ContentmentChart, NeverChangesTheModel) {
    auto f = PlayedGames::Get().Copy(GameKind::Multi);
    const uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*f));
    TfrContentmentGraph chart(*f);
    chart.resize(358, 159);
    for (int p = 1; p <= 8; ++p)
        for (int y = 1900; y <= 1950; y += 5) chart.Draw(p, y, QString());
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*f)), before);
}

// A game left and continued from its files shows its player what the game played on shows: the
// crises of its turn as the hint of the crises square (two of them in the region's turn of 1915),
// and the player's lists of the events shown in each turn, their responses and chances. The files
// hold the player's lists alone, which the continued game gives every region it replays.
TEST(ContentmentChart, AContinuedGameShowsTheCrisesAndListsOfTheGamePlayedOn) {
    const TempDir& dir = PlayedGames::Get().Dir();
    const struct {
        bool world;
        int leave;
    } cases[] = {{false, 1915}, {true, 1935}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world ? "world" : "region");
        vd::sim::SimOptions o;
        o.startYear = 1900;
        o.endYear = 1950;
        o.world = c.world;
        o.seed = 7;
        o.respondEvents = true;
        o.leaveYear = c.leave;
        o.dir = dir.File(c.world ? "left-world" : "left-region");
        o.regionDataDir = dir.File("DataDefs");
        auto played = std::make_unique<TfFunc>();
        const vd::sim::SimResult result = vd::sim::RunSimulation(*played, o);
        ASSERT_EQ(played->GetCurrentYear(), c.leave);

        // Continue, in a program of its own: the game file, then the replay of the folder.
        vd::LetterHistory letters;
        auto continued = std::make_unique<TfFunc>();
        continued->SetLetterHistory(&letters);
        continued->VersionText = played->VersionText;
        continued->SetIsHost(true);
        continued->SetCurrentPlayer(1);
        TfInitGame init(*continued);
        init.SetRegionDataDir(o.regionDataDir);
        init.InitGameFromFile(result.gameFile);
        vd::ReplaySavedGame(*continued, {});
        ASSERT_EQ(continued->GetCurrentYear(), c.leave);

        TfrContentmentGraph shown(*played);
        TfrContentmentGraph shownContinued(*continued);
        shown.Draw(1, c.leave, QString());
        shownContinued.Draw(1, c.leave, QString());
        EXPECT_FALSE(shown.sL[7]->toolTip().isEmpty());
        EXPECT_EQ(shownContinued.sL[7]->toolTip().toStdString(), shown.sL[7]->toolTip().toStdString());
        if (!c.world) {
            EXPECT_EQ(shown.sL[7]->toolTip().count(QLatin1Char('\n')), 1);
        }

        // The player's lists, in every region replayed (the whole world is one).
        for (auto lists : {&TfFunc::SLVisibleAction, &TfFunc::SLVisibleActionT, &TfFunc::SLVisibleActionP})
            for (int p = 1; p <= (c.world ? 1 : 8); ++p)
                for (int y = 1900; y <= c.leave; y += 5) {
                    const vd::TurnYearLists& a = (*played).*lists;
                    const vd::TurnYearLists& b = (*continued).*lists;
                    ASSERT_EQ(b.Exists(p, y), a.Exists(1, y)) << p << ", " << y;
                    if (a.Exists(1, y)) {
                        EXPECT_EQ(b.At(p, y), a.At(1, y)) << p << ", " << y;
                    }
                }
    }
}
