// The chart frame: every quantity drawn for each kind of game, its points read as the model holds
// them, points that are no number left out, flat charts that draw nothing new, the value labels'
// decimals, the comparison's forecast, and a drawing that never changes the shared world.
#include "ChartGames.h"

#include "model/StateHash.h"
#include "charts/GraphVariables.h"
#include "charts/TfGraph.h"
#include "platform/DisplayNumbers.h"

#include <QLabel>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

using charts::GraphKind;
using charttest::GameKind;
using charttest::PlayedGames;

namespace {

QString Fixed(double v, int d) { return QString::fromStdString(plat::FormatFixed(v, d)); }

// The turn screen's range of the current year.
void TurnScreenRange(TfGraph& g, TfFunc& f) {
    const int y = f.GetCurrentYear();
    g.SetRange(f.GetCurrentPlayer(), y, y, f.GetStartYear(), std::min(f.GetEndYear(), y), false);
}

// The final score's range (the year before the last turn shown for everybody).
void FinalScoreRange(TfGraph& g, TfFunc& f) {
    const int y = f.GetCurrentYear();
    g.SetRange(f.GetCurrentPlayer(), y - 5, y, f.GetStartYear(), std::min(f.GetEndYear() - 5, y), true);
}

bool Human(TfFunc& f, int slot) {
    if (slot > f.PlayingSlots()) return false;
    std::string name;
    f.GetPlayerName(slot, true, name);
    return name != "AI";
}

int HumanRegions(TfFunc& f) {
    int n = 0;
    for (int p = 1; p <= f.PlayingSlots(); ++p) n += Human(f, p);
    return n;
}

}  // namespace

TEST(GraphVariables, ThereAreEightyNineWithUniqueNamesAndMenuItems) {
    const auto& all = charts::GraphVariables();
    ASSERT_EQ(all.size(), 89u);
    std::set<std::string> names;
    std::set<std::string> items;
    int inMenu = 0;
    for (const auto& v : all) {
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        if (*v.menu) {
            ++inMenu;
            EXPECT_TRUE(items.insert(v.item).second) << v.item;
        }
        EXPECT_EQ(v.kind == GraphKind::Comparison, v.value == nullptr) << v.name;
    }
    EXPECT_EQ(inMenu, 84);
    EXPECT_EQ(charts::FindGraphVariable("GDP total")->kind, GraphKind::Players);
    EXPECT_EQ(charts::FindGraphVariable("gdp total"), nullptr);
}

class EveryChart : public ::testing::TestWithParam<GameKind> {};

// Each quantity draws on the turn screen's and the final score's range: the own region's line
// spans every turn of the game, every human region has a line (a quantity that spans no range yet
// draws none), and the figures of a few are those of the model at the first and the last year.
TEST_P(EveryChart, DrawsEveryQuantityWithItsPointsFromTheModel) {
    auto f = PlayedGames::Get().Copy(GetParam());
    const int p = f->GetCurrentPlayer();
    const int first = f->GetStartYear();
    const int last = f->GetCurrentYear();
    ASSERT_EQ(last, 1950);
    const int steps = (last - first) / 5 + 1;
    TfGraph g(*f);
    for (const auto& v : charts::GraphVariables()) {
        SCOPED_TRACE(v.name);
        if (v.kind == GraphKind::Comparison)
            g.SetRange(p, last, last, first, std::min(f->GetEndYear(), std::max(last + 5, 2015)), false);
        else
            TurnScreenRange(g, *f);
        ASSERT_NO_THROW(g.ShowVariable(QString::fromLatin1(v.name)));
        EXPECT_EQ(g.GetVariable(), QString::fromLatin1(v.name));
        EXPECT_EQ(g.DrawnKind(), v.kind);
        if (v.kind != GraphKind::Comparison && g.Plot()->Empty()) {
            // A quantity with no range in these years (nothing spent on it yet) draws nothing.
            for (int r = 1; r <= 8; ++r) {
                if (v.kind == GraphKind::Single ? r != 1 : !Human(*f, r)) continue;
                for (int y = first; y <= last; y += 5) EXPECT_LE(std::abs(g.SeriesValue(r, y)), 0.00001) << r << " " << y;
            }
            continue;
        }
        EXPECT_FALSE(g.Plot()->Empty());
        const auto& lines = g.Plot()->Lines();
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines)
            for (const QPointF& pt : line.points) EXPECT_TRUE(std::isfinite(pt.x()) && std::isfinite(pt.y()));
        if (v.kind == GraphKind::Players) {
            EXPECT_EQ(int(lines.size()), HumanRegions(*f));
            // The own region is drawn last, over the others, and thicker; its line starts at the
            // first year's own x, then runs one pixel right of every turn's.
            EXPECT_EQ(lines.back().row, p);
            EXPECT_EQ(lines.back().points.size(), steps + 1);
            EXPECT_GT(lines.back().width, lines.front().row == p ? 0 : lines.front().width);
        } else if (v.kind == GraphKind::Single) {
            EXPECT_EQ(lines.front().points.size(), steps);
        }
        if (v.kind != GraphKind::Comparison) {
            FinalScoreRange(g, *f);
            ASSERT_NO_THROW(g.ShowVariable({}));
        }
    }

    TurnScreenRange(g, *f);
    struct Spot {
        const char* name;
        int row;
        std::function<double(TfFunc&, int)> read;
    };
    const Spot spots[] = {
        {"GDP total", p, [p](TfFunc& m, int y) { return m.GetGDP(p, y, true); }},
        {"Population", p, [p](TfFunc& m, int y) { return m.GetPopulation(p, y); }},
        {"Technology: Total", p, [p](TfFunc& m, int y) { return m.GetResearchLevel(p, y, 99) - 8.0; }},
        {"Energy demand", p, [p](TfFunc& m, int y) { return double(m.ElectricityDemand(p, y) + m.LiquidsDemand(p, y)); }},
        {"CO2 concentration", 1, [](TfFunc& m, int y) { return m.GetConcentration(y, "CO2"); }},
        {"Temperature change [C]", 1, [](TfFunc& m, int y) { return m.GetTempChange(y); }},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.name);
        g.ShowVariable(QString::fromLatin1(s.name));
        EXPECT_DOUBLE_EQ(g.SeriesValue(s.row, first), s.read(*f, first));
        EXPECT_DOUBLE_EQ(g.SeriesValue(s.row, last), s.read(*f, last));
        if (s.row == p && std::string(s.name) == "GDP total") {
            EXPECT_NE(g.SeriesValue(s.row, first), g.SeriesValue(s.row, last));
        }
        // The own value of the cursor year stands in the value column.
        const QString shown = g.lVal[std::size_t(s.row)]->text();
        EXPECT_FALSE(shown.isEmpty());
        bool exact = false;
        for (int d = 0; d <= 3; ++d) exact = exact || shown == Fixed(s.read(*f, last), d);
        EXPECT_TRUE(exact) << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Games, EveryChart, ::testing::Values(GameKind::Single, GameKind::World, GameKind::Multi),
                         [](const auto& info) { return std::string(charttest::GameKindName(info.param)); });

// Opening every chart, on every range and for every region, leaves the shared world as it was.
TEST(ChartDrawing, NeverChangesTheModel) {
    for (GameKind kind : {GameKind::Single, GameKind::World, GameKind::Multi}) {
        SCOPED_TRACE(charttest::GameKindName(kind));
        auto f = PlayedGames::Get().Copy(kind);
        const uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*f));
        const double growth = f->GDPGrowth(f->GetCurrentPlayer(), 1930);
        TfGraph g(*f);
        const int last = f->GetCurrentYear();
        for (int player = 1; player <= 3; ++player) {
            for (const auto& v : charts::GraphVariables()) {
                g.SetRange(player, 1930, last, f->GetStartYear(), last, player > 1);
                g.ShowVariable(QString::fromLatin1(v.name));
                g.SetRange(player, last, last - 5, f->GetStartYear(), last - 5, true);
                g.ShowVariable({});
            }
        }
        EXPECT_EQ(f->GDPGrowth(f->GetCurrentPlayer(), 1930), growth);
        EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*f)), before);
    }
}

// On the turn screen the other people's figures of the current year are not shown yet; on the
// final score they are.
TEST(ChartDrawing, OtherRegionsAtTheLastYearOnlyWhenAllAreShown) {
    auto f = PlayedGames::Get().Copy(GameKind::Multi);
    TfGraph g(*f);
    const int last = f->GetCurrentYear();
    g.SetRange(1, last, last, f->GetStartYear(), last, false);
    g.ShowVariable(QStringLiteral("GDP total"));
    EXPECT_FALSE(g.lVal[1]->text().isEmpty());
    EXPECT_TRUE(g.lVal[2]->text().isEmpty());
    EXPECT_TRUE(g.lVal[3]->text().isEmpty());
    EXPECT_TRUE(g.lVal[4]->text().isEmpty());  // run by the computer
    for (const auto& line : g.Plot()->Lines())
        EXPECT_EQ(line.points.size(), line.row == 1 ? 12 : 11) << line.row;

    g.SetRange(1, last, last, f->GetStartYear(), last, true);
    g.ShowVariable({});
    EXPECT_FALSE(g.lVal[2]->text().isEmpty());
    EXPECT_FALSE(g.lVal[3]->text().isEmpty());
    EXPECT_TRUE(g.lVal[4]->text().isEmpty());
    EXPECT_TRUE(g.lVal[0]->text().isEmpty());

    // The first turn: one point of the own region, as a mark; nothing of the others.
    g.SetRange(1, 1900, 1900, 1900, 1900, false);
    g.ShowVariable({});
    ASSERT_EQ(g.Plot()->Lines().size(), 1u);
    EXPECT_EQ(g.Plot()->Lines().front().points, QPolygonF({g.Plot()->Lines().front().points.front(),
                                                           g.Plot()->Lines().front().points.front() + QPointF(1, 0)}));
    EXPECT_TRUE(g.lVal[2]->text().isEmpty());
}

// A point that is no number (debt over a GDP of nothing) is left out; the rest of the line stands.
TEST(ChartDrawing, LeavesOutPointsThatAreNoNumber) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    f->GDP(1, 1920) = 0;
    TfGraph g(*f);
    TurnScreenRange(g, *f);
    g.ShowVariable(QStringLiteral("Debt to GDP"));
    ASSERT_EQ(g.Plot()->Lines().size(), 1u);
    EXPECT_EQ(g.Plot()->Lines().front().points.size(), 11);
    EXPECT_TRUE(std::isnan(g.SeriesValue(1, 1920)));
    g.SetRange(1, 1920, 1950, 1900, 1950, false);
    g.ShowVariable({});
    EXPECT_TRUE(g.lVal[1]->text().isEmpty());
}

// A chart whose values span no range has nothing to scale to. The per-region and single-series
// charts then show an empty plot, the zero line and its "0" left where they stood; the comparison
// keeps the picture and zero line it had. The values stand in the column all the same.
TEST(ChartDrawing, AFlatChartDrawsNothingNewAndShowsItsValues) {
    struct Case {
        const char* name;
        bool comparison;
        std::function<void(TfFunc&)> flatten;
    };
    const Case cases[] = {
        {"Soil expl. intensity", false,
         [](TfFunc& f) {
             for (int y = 1900; y <= 1950; y += 5) f.AgriculturalPractices(1, y) = 0;
         }},
        {"Hydroponics", false, [](TfFunc&) {}},
        {"GDP compared to historic changes [bn]", true,
         [](TfFunc& f) {
             for (int y = 1900; y <= 2015; y += 5) f.GDP(1 + vd::kReferenceOffset, y) = 0;
             for (int y = 1900; y <= 1950; y += 5) f.GDP(1, y) = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = PlayedGames::Get().Copy(GameKind::Single);
        TfGraph g(*f);
        if (c.comparison) {
            g.resize(485, 189);
            g.SetComparisonLayout(true);
            g.SetRange(1, 1950, 1950, 1900, 2015, false);
        } else {
            TurnScreenRange(g, *f);
        }
        // What an earlier chart of the frame drew.
        g.ShowVariable(QString::fromLatin1(c.comparison ? c.name : "GDP total"));
        ASSERT_FALSE(g.Plot()->Lines().empty());
        const auto before = g.Plot()->Lines();
        const QRect zeroLine = g.sYZeroLine->geometry();
        const QPoint zeroLabel = g.l0->pos();
        ASSERT_TRUE(g.sYZeroLine->isVisibleTo(&g));

        c.flatten(*f);
        g.ShowVariable(QString::fromLatin1(c.name));
        for (int y = 1900; y <= 1950; y += 5) ASSERT_EQ(g.SeriesValue(c.comparison ? 2 : 1, y), 0) << y;
        if (c.comparison) {
            EXPECT_FALSE(g.Plot()->Empty());
            ASSERT_EQ(g.Plot()->Lines().size(), before.size());
            for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(g.Plot()->Lines()[i].points, before[i].points);
            EXPECT_EQ(g.lVal[2]->text(), Fixed(0, 3));
        } else {
            EXPECT_TRUE(g.Plot()->Empty());
            EXPECT_TRUE(g.Plot()->Lines().empty());
            EXPECT_LT(g.Plot()->CursorX(), 0);
        }
        EXPECT_EQ(g.sYZeroLine->geometry(), zeroLine);
        EXPECT_TRUE(g.sYZeroLine->isVisibleTo(&g));
        EXPECT_EQ(g.l0->pos(), zeroLabel);
        EXPECT_EQ(g.lVal[1]->text(), Fixed(0, 3));
    }
}

// The values carry as many decimals as the range of the chart asks; negative values put the zero
// line at the top.
TEST(ChartDrawing, DecimalsFollowTheRange) {
    struct Case {
        double value;
        int decimals;
    };
    for (const Case c : {Case{150, 0}, Case{50, 1}, Case{5, 2}, Case{0.5, 3}, Case{-150, 0}}) {
        auto f = PlayedGames::Get().Copy(GameKind::Single);
        for (int y = 1900; y <= 1950; y += 5) f->AgriculturalPractices(1, y) = 0;
        f->AgriculturalPractices(1, 1950) = c.value;
        TfGraph g(*f);
        TurnScreenRange(g, *f);
        g.ShowVariable(QStringLiteral("Soil expl. intensity"));
        EXPECT_EQ(g.lVal[1]->text(), Fixed(c.value, c.decimals)) << c.value;
        if (c.value < 0) {
            EXPECT_EQ(g.Plot()->ZeroY(), 1);
        }
    }
}

// The comparison: history to 2015 in blue, the game in black, and a forecast five years on when
// the range reaches it; the cursor after the year shown has no game value yet.
TEST(ChartDrawing, ComparisonDrawsHistoryGameAndForecast) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    const QString name = QStringLiteral("GDP compared to historic changes [bn]");
    TfGraph g(*f);
    g.resize(485, 189);
    g.SetComparisonLayout(true);
    EXPECT_FALSE(g.bVariableTitle->isVisibleTo(&g));
    g.SetRange(1, 1955, 1950, 1900, 2015, false);
    g.ShowVariable(name);
    EXPECT_EQ(g.DrawnKind(), GraphKind::Comparison);
    const auto& lines = g.Plot()->Lines();
    ASSERT_EQ(lines.size(), 3u);  // history, game, forecast
    EXPECT_EQ(lines[0].points.size(), (2015 - 1900) / 5 + 2);
    EXPECT_EQ(lines[1].points.size(), 12);
    EXPECT_EQ(lines[2].points.size(), 2);
    EXPECT_NEAR(g.SeriesValue(2, 1955),
                std::pow(f->GetGDPGrowth(1, 1950), 5) * f->GetGDP(1, 1950, true), 1e-9 * f->GetGDP(1, 1950, true));
    EXPECT_DOUBLE_EQ(g.SeriesValue(1, 1920), f->GDP(1 + vd::kReferenceOffset, 1920));
    EXPECT_EQ(g.lVal[2]->text(), QStringLiteral("?"));
    EXPECT_FALSE(g.lVal[1]->text().isEmpty());

    // A range that ends with the game has no forecast.
    g.SetRange(1, 1950, 1950, 1900, 1950, false);
    g.ShowVariable({});
    EXPECT_EQ(g.Plot()->Lines().size(), 2u);
}

// A comparison's scale runs from its lowest to its highest point and its years from 1900 to the
// range's last year across the plot: the highest point lies on the plot's second row, none below
// its bottom, the line starts at its second column and ends at most a pixel past its right edge,
// for every quantity and for a range early and late in a game.
TEST(ChartDrawing, ComparisonLinesSpanThePlot) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    TfGraph g(*f);
    g.resize(485, 189);
    g.SetComparisonLayout(true);
    struct Range {
        int cursor, axisEnd, first, last;
    };
    for (const Range r : {Range{1950, 1950, 1900, 2015}, Range{1905, 1900, 1900, 2015}, Range{1950, 1945, 1900, 1950},
                          Range{2195, 2195, 1900, 2200}}) {
        for (const char* name : {"GDP compared to historic changes [bn]", "Population compared to historic changes [millions]",
                                 "Energy demand compared to historic changes [mtoe/y]",
                                 "CO2 emissions compared to historic changes [Mt CO2]"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(r.first) + ".." + std::to_string(r.last));
            g.SetRange(1, r.cursor, r.axisEnd, r.first, r.last, false);
            g.ShowVariable(QString::fromLatin1(name));
            const QRect plot = g.Plot()->geometry();
            double top = plot.height(), bottom = 0, left = plot.width(), right = 0;
            ASSERT_FALSE(g.Plot()->Lines().empty());
            for (const auto& line : g.Plot()->Lines())
                for (const QPointF& pt : line.points) {
                    top = std::min(top, pt.y());
                    bottom = std::max(bottom, pt.y());
                    left = std::min(left, pt.x());
                    right = std::max(right, pt.x());
                }
            EXPECT_EQ(top, 1.0);
            EXPECT_LE(bottom, plot.height());
            EXPECT_EQ(left, 1.0);
            EXPECT_LE(right, plot.width() + 1.0);
        }
    }
}

// A name that no chart has (an edited settings file) shows as the title and draws nothing new.
TEST(ChartDrawing, UnknownNameChangesOnlyTheTitle) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    TfGraph g(*f);
    TurnScreenRange(g, *f);
    g.ShowVariable(QStringLiteral("Population"));
    const auto before = g.Plot()->Lines().front().points;
    g.ShowVariable(QStringLiteral("Happiness index"));
    EXPECT_EQ(g.lTitle->text(), QStringLiteral("Happiness index"));
    EXPECT_EQ(g.GetVariable(), QStringLiteral("Happiness index"));
    EXPECT_EQ(g.Plot()->Lines().front().points, before);
    EXPECT_TRUE(g.chbSum->toolTip().isEmpty());
}

// The menu offers every quantity but the five comparison and extra ones, filled as it is about to
// show; a choice draws it on the range last set.
TEST(ChartDrawing, MenuItemShowsItsQuantity) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    TfGraph g(*f);
    TurnScreenRange(g, *f);
    EXPECT_TRUE(g.pmGraphList->actions().isEmpty());
    emit g.pmGraphList->aboutToShow();
    EXPECT_EQ(g.pmGraphList->findChildren<QAction*>().size() >= 84, true);
    EXPECT_EQ(g.VariableMenu(), g.pmGraphList);
    auto* item = g.findChild<QAction*>(QStringLiteral("miTemperature"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(g.GetVariable(), QStringLiteral("Temperature change [C]"));
    EXPECT_EQ(g.DrawnKind(), GraphKind::Single);
    EXPECT_NE(g.findChild<QMenu*>(QStringLiteral("GHG1")), nullptr);
}

// The saved picture is the drawing on the screen, and at twice the pixels it is the same chart.
TEST(ChartDrawing, PictureIsTheScreenDrawingAtAnyPixelRatio) {
    auto f = PlayedGames::Get().Copy(GameKind::Single);
    TfGraph g(*f);
    TurnScreenRange(g, *f);
    g.ShowVariable(QStringLiteral("GDP total"));
    const QImage once = g.RenderImage(1);
    const QImage grabbed = g.grab().toImage().convertToFormat(once.format());
    EXPECT_EQ(grabbed, once);
    const QImage twice = g.RenderImage(2);
    EXPECT_EQ(twice.size(), once.size() * 2);
    // The line is there at both ratios: the darkest pixel of the plot is the region's black.
    auto darkest = [&](const QImage& img, double r) {
        int d = 255;
        const QRect plot(g.iP->geometry().topLeft() * r, g.iP->size() * r);
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x) d = std::min(d, qGray(img.pixel(x, y)));
        return d;
    };
    EXPECT_LT(darkest(once, 1), 60);
    EXPECT_LT(darkest(twice, 2), 60);
}

// The plot holds the lines and the cursor line on a plain ground and nothing more: every pixel
// that is not the ground lies on a line (within half its pen and a pixel of smoothing of any part
// of the pixel) or in the cursor's column; so no grid and no marks at the cursor. For each kind
// of chart, the comparison of the Info2 tab at its size among them.
TEST(ChartDrawing, ThePlotDrawsOnlyItsLinesAndTheCursor) {
    auto f = PlayedGames::Get().Copy(GameKind::Multi);
    struct Case {
        const char* name;
        QSize size;
        bool comparison;
    };
    for (const Case c : {Case{"GDP total", {242, 124}, false}, Case{"CO2 concentration", {242, 124}, false},
                         Case{"Population compared to historic changes [millions]", {485, 189}, true}}) {
        SCOPED_TRACE(c.name);
        TfGraph g(*f);
        g.resize(c.size);
        g.SetComparisonLayout(c.comparison);
        const int y = f->GetCurrentYear();
        // The cursor a few turns back, where every line has a point.
        g.SetRange(f->GetCurrentPlayer(), y - 15, y, f->GetStartYear(), c.comparison ? 2015 : y, false);
        g.ShowVariable(QString::fromLatin1(c.name));
        const charts::GraphPlot* plot = g.Plot();
        ASSERT_FALSE(plot->Lines().empty());
        const QImage img = const_cast<charts::GraphPlot*>(plot)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The ground is the colour of most pixels.
        std::map<QRgb, int> counts;
        for (int py = 0; py < img.height(); ++py)
            for (int px = 0; px < img.width(); ++px) ++counts[img.pixel(px, py)];
        const QRgb ground =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        const int cursorColumn = int(std::floor(plot->CursorX()));
        auto onALine = [&](QPointF at) {
            auto distance = [](QPointF p, QPointF a, QPointF b) {
                const QPointF ab = b - a;
                const double len2 = QPointF::dotProduct(ab, ab);
                const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
                const QPointF d = p - (a + t * ab);
                return std::hypot(d.x(), d.y());
            };
            for (const auto& line : plot->Lines()) {
                // Half the pen and a pixel of smoothing from any part of the pixel's square.
                const double reach = line.width / 2 + 1.0 + M_SQRT1_2;
                const QPolygonF& pts = line.points;
                if (pts.size() == 1 && distance(at, pts[0] - QPointF(1, 0), pts[0] + QPointF(1, 0)) <= reach) return true;
                for (int i = 1; i < pts.size(); ++i)
                    if (distance(at, pts[i - 1], pts[i]) <= reach) return true;
            }
            return false;
        };
        int stray = 0;
        QPoint first(-1, -1);
        for (int py = 0; py < img.height(); ++py)
            for (int px = 0; px < img.width(); ++px) {
                if (img.pixel(px, py) == ground || px == cursorColumn) continue;
                if (onALine(QPointF(px + 0.5, py + 0.5))) continue;
                if (stray++ == 0) first = QPoint(px, py);
            }
        EXPECT_EQ(stray, 0) << "first at " << first.x() << "," << first.y();
    }
}
