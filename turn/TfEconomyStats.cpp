// The turn summary window.
#include "turn/TfEconomyStats.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using plat::skin::FromNumber;

// Sums up a five-year turn: seven figures before and after with their yearly growth, then three
// rankings of the eight regions and the contentment points the economy earns. PrepareSummary has
// to run before the window is shown, as showing it renews just the title. It fills the figures
// through FillRow, collects the penalties for defaults and policies, and hands the running total
// to FillRankings, which adds the player's own ranking points. In a whole-world game the rankings
// and points are left out and the window is shorter. Leaving with OK can also save a picture of
// the window.
TfEconomyStats* fEconomyStats = nullptr;

namespace {

constexpr int kFiguresTop = 64;
constexpr int kCaptionWidth = 242;
constexpr int kNumberWidth = 70;
constexpr int kGrowthWidth = 124;
constexpr int kRowHeight = 22;
// The figures panel ends at 64 + 7 * 22 + 28 = 246, four pixels above this; another row there
// would have to push the ranking down.
constexpr int kRankingTop = 250;
constexpr int kRankingHeight = 298;
constexpr int kRankColumnWidth = 222;

// Colours of the growth labels and of the player's own ranking lines (red in the lowest byte).
constexpr std::uint32_t kSteady = 10485760;
constexpr std::uint32_t kRising = 4227072;
// 592383 is 0909FF in hexadecimal, and with red in the lowest byte that is red 255, green 9, blue
// 9.
constexpr std::uint32_t kFalling = 592383;
constexpr std::uint32_t kOwnRegion = 6768131;

// Row i here, its name in kRowNames and the index PrepareSummary passes to fill belong together.
// Row 5 is also singled out in FillRow, so reordering touches all of these.
const char* const kRowCaptions[7] = {"GDP [bn]",     "Pop. [millions]",         "GDP/cap.",
                                     "Budget [bn]",  "Energy demand (mtoe/y)", "Liquids demand (mtoe/y)",
                                     "Food demand"};
const char* const kRowNames[7] = {"GDP", "Pop", "GDP_per_capita", "Budget", "Energy", "Liquids", "Food"};
const char* const kColumnHeads[3] = {"Most powerful economy", "Fastest growing economy", "Richest people"};
const char* const kValueHeads[3] = {"GDP", "GDP growth", "GDP per capita"};
// Contentment points by the number of regions beaten (0 = last place, 7 = first).
constexpr double kPoints[8] = {-1, -0.7, -0.4, -0.1, 0.1, 0.4, 0.7, 1};

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

// The figures' texts: dark on the paper panels, figures at the right.
const plat::ui::LabelLook kLeft(0, false, vd::ui::kBlackText);
// Built from kLeft, which therefore has to be defined above it.
const plat::ui::LabelLook kRight = kLeft.Aligned(Qt::AlignRight | Qt::AlignVCenter);

}  // namespace

TfEconomyStats::TfEconomyStats(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfEconomyStats"), QSize(kWidth, kHeightRanking)), model_(model) {
    // The window starts at the height with rankings; PrepareSummary sets the one that fits the
    // game.
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lTitle")).Into(iToolBar, lTitle, bMinimize, bClose);

    lWelcome = new QLabel(QStringLiteral("Turn summary"), this);
    lWelcome->setObjectName(QStringLiteral("lWelcome"));
    lWelcome->setGeometry(12, 33, kWidth - 24, 26);
    plat::skin::StyleTitleLabel(lWelcome);
    AddDragHandle(lWelcome);

    iSplash = new QLabel(this);
    iSplash->setObjectName(QStringLiteral("iSplash"));
    iSplash->setGeometry(12, kFiguresTop, 150, 7 * kRowHeight + 28);
    iSplash->setScaledContents(true);
    SetPicture(iSplash, QStringLiteral("Money.bmp"));

    const int figuresLeft = 170;
    pFigures = new QFrame(this);
    pFigures->setObjectName(QStringLiteral("pFigures"));
    pFigures->setGeometry(figuresLeft, kFiguresTop, kWidth - figuresLeft - 12, 7 * kRowHeight + 28);
    pFigures->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pFigures);
    const int xBefore = 6 + kCaptionWidth;
    const int xAfter = xBefore + kNumberWidth;
    const int xGrowth = xAfter + kNumberWidth;
    lBefore =
        plat::ui::MakeLabel(pFigures, QStringLiteral("lBefore"), QRect(xBefore, 3, kNumberWidth - 8, 20), {}, kRight);
    lAfter =
        plat::ui::MakeLabel(pFigures, QStringLiteral("lAfter"), QRect(xAfter, 3, kNumberWidth - 8, 20), {}, kRight);
    Label3 = plat::ui::MakeLabel(pFigures, QStringLiteral("Label3"), QRect(xGrowth, 3, kGrowthWidth, 20),
                                 QStringLiteral("Growth [%/y]"), kRight);
    for (QLabel* head : {lBefore, lAfter, Label3}) plat::ui::SetBold(head, true);
    AddDragHandle(Label3);
    for (int i = 0; i < 7; ++i) {
        const int top = 26 + i * kRowHeight;
        const QString name = QString::fromLatin1(kRowNames[i]);
        rowCaption[i] =
            plat::ui::MakeLabel(pFigures, QStringLiteral("lRow") + name, QRect(6, top, kCaptionWidth - 4, 20),
                                QString::fromLatin1(kRowCaptions[i]), kLeft);
        // The suffixes 0, 1 and G mark before, after and growth, giving lGDP0, lGDP1 and lGDPG for
        // the first row.
        row[i][0] = plat::ui::MakeLabel(pFigures, QStringLiteral("l") + name + QStringLiteral("0"),
                                        QRect(xBefore, top, kNumberWidth - 8, 20), {}, kRight);
        row[i][1] = plat::ui::MakeLabel(pFigures, QStringLiteral("l") + name + QStringLiteral("1"),
                                        QRect(xAfter, top, kNumberWidth - 8, 20), {}, kRight);
        row[i][2] = plat::ui::MakeLabel(pFigures, QStringLiteral("l") + name + QStringLiteral("G"),
                                        QRect(xGrowth, top, kGrowthWidth, 20), {}, kRight);
    }

    pRanking = new QFrame(this);
    pRanking->setObjectName(QStringLiteral("pRanking"));
    pRanking->setGeometry(12, kRankingTop, kWidth - 24, kRankingHeight);
    pRanking->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pRanking);
    auto* rankingTitle =
        plat::ui::MakeLabel(pRanking, QStringLiteral("lRankingTitle"), QRect(8, 2, kWidth - 40, 22),
                            QStringLiteral("Economy ranking"), kLeft.Aligned(Qt::AlignHCenter | Qt::AlignVCenter));
    plat::ui::SetBold(rankingTitle, true);
    for (int k = 0; k < 3; ++k) {
        const int x = 6 + k * kRankColumnWidth;
        const QString n = QString::number(k + 1);
        auto* head = plat::ui::MakeLabel(pRanking, QStringLiteral("lHead") + n, QRect(x, 24, kRankColumnWidth - 8, 28),
                                         QString::fromLatin1(kColumnHeads[k]),
                                         kLeft.Aligned(Qt::AlignHCenter | Qt::AlignVCenter));
        head->setWordWrap(true);
        plat::ui::SetBold(head, true);
        // Each heading stands over its own figures, the value's ending where they end, well
        // apart from the score's.
        plat::ui::MakeLabel(pRanking, QStringLiteral("lValueHead") + n, QRect(x + 4, 52, 152, 18),
                            QString::fromLatin1(kValueHeads[k]), kRight);
        plat::ui::MakeLabel(pRanking, QStringLiteral("lScoreHead") + n, QRect(x + 168, 52, 46, 18),
                            QStringLiteral("Score"), kRight);
        // r is the region number, counted from 1, and not a place in the ranking. The labels start
        // in region order and FillRankings moves them to their places.
        for (int r = 1; r <= 8; ++r) {
            const QString suffix = n + QStringLiteral("_") + QString::number(r);
            // The lines run from 74 to 214 and end at 234, just above lPolicies at 238.
            // FillRankings uses the same 20 and 74.
            const int top = (r - 1) * 20 + 74;
            lPl[k][r] =
                plat::ui::MakeLabel(pRanking, QStringLiteral("lPl") + suffix, QRect(x + 4, top, 100, 20), {}, kLeft);
            lG[k][r] =
                plat::ui::MakeLabel(pRanking, QStringLiteral("lG") + suffix, QRect(x + 104, top, 52, 20), {}, kRight);
            lS[k][r] =
                plat::ui::MakeLabel(pRanking, QStringLiteral("lS") + suffix, QRect(x + 168, top, 46, 20), {}, kRight);
        }
    }
    lPolicies = plat::ui::MakeLabel(pRanking, QStringLiteral("lPolicies"), QRect(8, 238, kWidth - 44, 18), {}, kLeft);
    lDefault = plat::ui::MakeLabel(pRanking, QStringLiteral("lDefault"), QRect(8, 256, kWidth - 44, 18), {}, kLeft);
    lTotal = plat::ui::MakeLabel(pRanking, QStringLiteral("lTotal"), QRect(8, 274, kWidth - 44, 18), {}, kLeft);
    plat::ui::SetBold(lTotal, true);

    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Let's continue"),
                                 QRect(12, kHeightRanking - 52, kWidth - 24, 44));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    // Closes with the same result as OK but bypasses bOKClick, so no picture is saved.
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
    connect(bMinimize, &QToolButton::clicked, this, plat::Guarded([] { plat::ui::MinimiseApplication(); }));
}

void TfEconomyStats::FillRow(int index, double before, double after, bool integers) {
    // Rounding comes before the growth, so the percentage agrees with the whole numbers on show.
    // Halves go to the even neighbour in the default rounding mode.
    if (integers) {
        before = std::nearbyint(before);
        after = std::nearbyint(after);
    }
    row[index][0]->setText(Fixed(before, 0));
    row[index][1]->setText(Fixed(after, 0));
    QLabel* growth = row[index][2];
    // Liquids that were not used before the step have no growth to show.
    if (index == 5 && before < 1) {
        growth->clear();
        return;
    }
    // A zero start or a negative ratio ends as NaN and shows "-". A NaN input does too, since it
    // fails the ratio >= 0 test.
    const double ratio = before != 0 ? after / before : NAN;
    // The fifth root turns the change over five years into a yearly rate: from 100 to 110 the
    // ratio is 1.1, and 1.1 to the power 0.2 is about 1.019, shown as +1.9.
    const double g = ratio >= 0 ? (std::pow(ratio, 0.2) - 1) * 100 : NAN;
    if (!std::isfinite(g)) {
        growth->setText(QStringLiteral("-"));
        vd::ui::SetTextColour(growth, FromNumber(kSteady));
        return;
    }
    growth->setText((g > 0.05 ? QStringLiteral("+") : QString()) + Fixed(g, 1) + plat::Tr("%/y"));
    // The limit of 0.05 matches the one decimal shown: a growth of 0.04 reads 0.0 and gets neither
    // a plus sign nor the rising colour.
    vd::ui::SetTextColour(growth, FromNumber(g > 0.05 ? kRising : g < -0.05 ? kFalling : kSteady));
}

void TfEconomyStats::PrepareSummary(int p, int y) {
    TfFunc& f = model_;
    const int y0 = y - 5;
    lBefore->setText(QString::number(y0));
    lAfter->setText(QString::number(y));

    // One row's figures that the model cannot give show "-" rather than last turn's texts.
    auto fill = [&](int index, auto value, bool integers) {
        try {
            // Both values are fetched before FillRow touches a label, so if either one throws, the
            // whole row turns to "-" together.
            FillRow(index, value(y0), value(y), integers);
        } catch (const std::exception&) {
            for (QLabel* label : row[index]) label->setText(QStringLiteral("-"));
        }
    };
    fill(0, [&](int year) { return f.GetGDP(p, year, true); }, false);
    fill(1, [&](int year) { return f.GetPopulation(p, year); }, false);
    // The factor of 1000 is used for the per capita ranking as well, so both places show the same
    // unit.
    fill(2, [&](int year) { return f.GDPPerCapita(p, year) * 1000; }, false);
    fill(3, [&](int year) { return f.TaxIncome(p, year); }, false);
    fill(4, [&](int year) { return double(f.ElectricityDemand(p, year)); }, true);
    fill(5, [&](int year) { return double(f.LiquidsDemand(p, year)); }, true);
    fill(6, [&](int year) { return f.FoodDemand(p, year); }, true);

    // Returns before any points are worked out; the labels in the hidden panel keep their old
    // texts. Both branches set size and button position, so the window can change between the two
    // kinds of game.
    if (f.PlayingWorld == 1) {
        pRanking->hide();
        setFixedSize(kWidth, kHeightWorld);
        bOK->move(12, kHeightWorld - 52);
        return;
    }
    pRanking->show();
    setFixedSize(kWidth, kHeightRanking);
    bOK->move(12, kHeightRanking - 52);

    double total = 0;
    lDefault->clear();
    // Just the latest default counts, and its penalty fades with the turns: in 2020 a default in
    // 2015 costs 5 points, one in 2010 costs 3, one in 2005 costs 1 and an older one nothing.
    const int defaulted = f.LastDefaultYear(p);
    if (defaulted == y0) {
        total -= 5;
        lDefault->setText(plat::Tr("You have defaulted - contentment level changed by -5 pts."));
    } else if (defaulted == y - 10) {
        total -= 3;
        lDefault->setText(plat::Tr("You have defaulted 10 years ago - contentment level changed by -3 pts."));
    } else if (defaulted == y - 15) {
        total -= 1;
        lDefault->setText(plat::Tr("You have defaulted 15 years ago - contentment level changed by -1 pts."));
    }

    lPolicies->clear();
    double steps = 0;
    // Both ends are included, so up to 21 yearly values are added; the lower limit of 1900
    // shortens the sum for early years.
    for (int x = std::max(1900, y - 20); x <= y; ++x) steps += f.PollutionPersistentIntensityChange_Turn(p, x);
    // A sum of 5 with an outlook of 40 gives 5 * 40 / 100 = 2 points, taken off the total. A
    // negative result adds to the total but shows no text, and so does not explain itself in the
    // window.
    const double policy = steps * f.GetOutlook(p, y) / 100;
    total -= policy;
    if (policy > 0.01)
        lPolicies->setText(plat::Tr("Aggressive economy-limiting policies - contentment level changed by") +
                           QStringLiteral(" ") + Fixed(-policy, 1) + plat::Tr(" pts."));

    // Has to come before lTotal is written, because it adds the player's points from the three
    // rankings, between -3 and 3 together, to total.
    FillRankings(p, y, total);
    lTotal->setText(plat::Tr("Total contentment level from Economy: ") + Fixed(total, 1));
}

void TfEconomyStats::FillRankings(int p, int y, double& total) {
    TfFunc& f = model_;
    const int y0 = y - 5;
    for (int k = 0; k < 3; ++k) {
        // A value that cannot be computed ranks as 0 and shows "-".
        std::array<double, 9> value{};
        std::array<bool, 9> known{};
        for (int i = 1; i <= 8; ++i) {
            double v = NAN;
            try {
                if (k == 0) {
                    v = f.GetGDP(i, y, true);
                } else if (k == 1) {
                    const double before = f.GetGDP(i, y0, true);
                    // Ranks by the plain five-year ratio; the yearly rate shown later rises with
                    // it, so the order is the same. A region with no GDP at the start keeps NaN.
                    if (before != 0) v = f.GetGDP(i, y, true) / before;
                } else {
                    v = f.GDPPerCapita(i, y);
                }
            } catch (const std::exception&) {
            }
            // A negative growth ratio counts as unknown, since its fifth root would be NaN.
            known[i] = std::isfinite(v) && (k != 1 || v >= 0);
            value[i] = known[i] ? v : 0;
        }
        for (int r = 1; r <= 8; ++r) {
            int count = 0;
            // Of two equal values the lower region number ranks higher.
            for (int i = 1; i <= 8; ++i)
                if (value[r] > value[i] + (r - i) * 0.0000001) ++count;
            // The (r - i) term breaks ties: with equal values, region 2 against 5 compares with a
            // sum 0.0000003 lower and wins, while 5 against 2 loses. A region never beats itself,
            // so count stays within 0 to 7, the range of kPoints.
            const double points = kPoints[count];
            QString shown = QStringLiteral("-");
            if (known[r]) {
                shown = k == 0   ? Fixed(value[r], 0)
                        : k == 1 ? Fixed((std::pow(value[r], 0.2) - 1) * 100, 1)
                                 : Fixed(value[r] * 1000, 0);
            }
            lG[k][r]->setText(shown);
            std::string name;
            f.GetPlayerName(r, false, name);
            const QString full = QString::fromStdString(name);
            // Bold goes on before the name is shortened, because the elision measures with the
            // label's current font and bold text is wider.
            plat::ui::SetBold(lPl[k][r], r == p);
            lPl[k][r]->setText(lPl[k][r]->fontMetrics().elidedText(full, Qt::ElideRight, lPl[k][r]->width()));
            lPl[k][r]->setToolTip(full);
            // Shown ten times larger than it counts: a region that beats five others has 0.4
            // points and shows 4, while the total gains 0.4.
            lS[k][r]->setText(Fixed(points * 10, 0));
            // Beating all seven others gives the top line at 74, beating none the bottom line at
            // 214.
            const int top = (7 - count) * 20 + 74;
            const bool own = r == p;
            for (QLabel* label : {lG[k][r], lPl[k][r], lS[k][r]}) {
                label->move(label->x(), top);
                plat::ui::SetBold(label, own);
                // The other regions are set back to black and normal weight too, as the labels are
                // reused and the player's region may differ from the last call.
                vd::ui::SetTextColour(label, own ? FromNumber(kOwnRegion) : vd::ui::kBlackText);
            }
            if (own) total += points;
        }
    }
}

void TfEconomyStats::FormShow() {
    lTitle->setText(plat::Tr("Verdanth; ") + plat::PlayerName());
}

void TfEconomyStats::bOKClick() {
    if (model_.GetGameMode() == 1) {
        // A picture that cannot be written is reported; the game goes on without it.
        const QString path = QString::fromStdString(plat::JoinPath(model_.GameFolder(), "ES")) + lBefore->text();
        plat::RunGuarded([&] {
            if (fUtil) fUtil->SaveFormImage(this, path, QStringLiteral("png"));
        });
    }
    // Stands outside the guarded call, so the window closes whether or not the picture was
    // written.
    done(plat::mrOk);
}
