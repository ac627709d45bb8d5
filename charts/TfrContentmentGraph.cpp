// The contentment chart: the parts and the total of a region's contentment from the start of the
// game to a year, on the finest scale that holds them.
#include "charts/TfrContentmentGraph.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using plat::Tr;
using plat::skin::PixelFace;
using plat::skin::SetTextColour;

namespace {

const QColor kPanel(216, 217, 193);        // 12704216
const QColor kPlotGround(255, 254, 234);   // 15400703
const QColor kUnrestBand(247, 219, 176);   // 11590647
const QColor kRevoltBand(248, 184, 182);   // 11974904
const QColor kGridLine(150, 150, 140);
const QColor kPen(128, 128, 128);          // clGray: the outline of the ground, the bands and the bars
const QColor kTotalText(39, 171, 177);    // 11643687
const QColor kUnrestText(255, 128, 64);   // 4227327
const QColor kRevoltText(255, 9, 9);      // 592383

// The arrow goes no lower than this many pixels above the frame's bottom edge.
constexpr int kArrowLowestAboveBottom = 5;

// Round to the nearest integer, halves to the even neighbour.
int RoundEven(double x) { return int(std::nearbyint(x)); }

QString One(double v) { return QString::fromStdString(plat::FormatFixed(v, 1)); }

// The five scales, finest last, with the texts of the seven grid lines from the top.
struct ScaleRow {
    double s;
    double lowest;   // fits when the lowest half-point sum / 2 is at least this
    double highest;  // and the highest at most this
    std::array<const char*, 7> labels;
};
const std::array<ScaleRow, 5> kScales = {{
    {0.2, 0, 0, {"200", "150", "100", "50", "0", "-50", "-100"}},
    {0.5, -40, 80, {"80", "60", "40", "20", "0", "-20", "-40"}},
    {1, -20, 40, {"40", "30", "20", "10", "0", "-10", "-20"}},
    {2, -10, 20, {"20", "15", "10", "5", "0", "-5", "-10"}},
    {4, -5, 10, {"10", "", "5", "", "0", "", "-5"}},
}};

}  // namespace

namespace charts {

QColor ContentmentPartColour(int k) {
    switch (k) {
    case 1: return QColor(243, 240, 109);  // welfare, 7205107
    case 2: return QColor(54, 209, 58);    // food, 3854646
    case 3: return QColor(0, 131, 131);    // energy, 8618752
    case 4: return QColor(0, 0, 0);        // pollution
    case 5: return QColor(60, 146, 208);   // economy, 13668924
    case 6: return QColor(216, 217, 193);  // other, 12704216
    case 7: return QColor(128, 0, 0);      // crises
    default: return QColor(128, 128, 128);
    }
}

ContentmentPlot::ContentmentPlot(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ContentmentPlot::SetDrawing(int unrestY, int revoltY, std::vector<Bar> bars, std::vector<QPointF> total) {
    unrestY_ = unrestY;
    revoltY_ = revoltY;
    bars_ = std::move(bars);
    total_ = std::move(total);
    update();
}

void ContentmentPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPlotGround);
    // Unsmoothed, as the pens draw: every pixel is a ground's, a band's, a bar's or a pen's own
    // colour, also where the plot is drawn smaller than its units.
    p.scale(width() / kUnitsWide, height() / kUnitsHigh);
    // The plot's units are its pixels at the chart's own size: a pen of one pixel runs through
    // the middle of a pixel's row or column, one of two pixels along the edge between two.
    QPen grey(kPen, 1);
    grey.setCosmetic(true);
    // The ground and the bands of unrest and revolt (the revolt band over the other), each with
    // the grey outline along its top, its right and its bottom; their left edge lies outside.
    auto band = [&](int top, const QColor& colour) {
        if (top > kUnitsHigh - 1) return;
        const double t = std::max(0, top);
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(0, t, kUnitsWide, kUnitsHigh - t), colour);
        p.setPen(grey);
        QPolygonF outline;
        if (top >= 0)
            outline << QPointF(0, t + 0.5) << QPointF(kUnitsWide - 0.5, t + 0.5);
        else
            outline << QPointF(kUnitsWide - 0.5, 0);
        outline << QPointF(kUnitsWide - 0.5, kUnitsHigh - 0.5) << QPointF(0, kUnitsHigh - 0.5);
        p.drawPolyline(outline);
    };
    band(0, kPlotGround);
    band(unrestY_, kUnrestBand);
    band(revoltY_, kRevoltBand);
    // The grid: dotted every 20 units down, the zero line solid; down the years, dotted and
    // dashed in turn every 50 years, and the line of the last year solid.
    QPen dotted(kGridLine, 1, Qt::DotLine);
    dotted.setCosmetic(true);
    for (int y = 20; y <= 100; y += 20) {
        if (y == kZero - 1) continue;
        p.setPen(dotted);
        p.drawLine(QPointF(0, y + 0.5), QPointF(kUnitsWide, y + 0.5));
    }
    for (int x = 49; x <= 299; x += 50) {
        QPen pen(kGridLine, 1, x == 299 ? Qt::SolidLine : x % 100 == 99 ? Qt::DashLine : Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, kUnitsHigh));
    }
    // The bars, each over the five years of its step, inside the grey outline of the pen.
    for (const Bar& b : bars_) {
        p.setPen(grey);
        p.setBrush(ContentmentPartColour(b.part));
        p.drawRect(QRectF(b.x + 0.5, b.top + 0.5, 4, std::max(0, b.height - 1)));
    }
    QPen zero(QColor(70, 70, 64), 2);
    zero.setCosmetic(true);
    p.setPen(zero);
    p.drawLine(QPointF(0, kZero), QPointF(kUnitsWide, kZero));
    // The total.
    if (!total_.empty()) {
        QPen red(QColor(255, 0, 0), 2);
        red.setCosmetic(true);
        p.setPen(red);
        p.setBrush(Qt::NoBrush);
        if (total_.size() == 1)
            p.drawLine(total_.front() - QPointF(1, 0), total_.front() + QPointF(1, 0));
        else
            p.drawPolyline(total_.data(), int(total_.size()));
    }
}

ContentmentArrow::ContentmentArrow(QWidget* parent) : QWidget(parent), colour_(Qt::green) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ContentmentArrow::SetColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void ContentmentArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Points up and to the left, its tip in the top left corner: the head fills that corner,
    // the shaft runs to the opposite one.
    const double w = width() - 1;
    const double h = height() - 1;
    static constexpr double kOutline[][2] = {{0, 0},       {0.64, 0},    {0.45, 0.22}, {1, 0.77},
                                             {0.77, 1},    {0.22, 0.45}, {0, 0.64}};
    QPainterPath arrow;
    for (const auto& [x, y] : kOutline) {
        const QPointF point(0.5 + x * w, 0.5 + y * h);
        if (arrow.elementCount() == 0)
            arrow.moveTo(point);
        else
            arrow.lineTo(point);
    }
    arrow.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(colour_);
    p.drawPath(arrow);
}

}  // namespace charts

TfrContentmentGraph::TfrContentmentGraph(TfFunc& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("TfrContentmentGraph"));
    setFont(PixelFace(11));
    pCRData = new QFrame(this);
    pCRData->setObjectName(QStringLiteral("pCRData"));
    pCRData->setAutoFillBackground(true);
    QPalette pal = pCRData->palette();
    pal.setColor(QPalette::Window, kPanel);
    pal.setColor(QPalette::WindowText, Qt::black);
    pCRData->setPalette(pal);

    auto label = [&](const char* name, const QString& text, int pixels = 11, bool bold = false) {
        auto* l = new QLabel(text, pCRData);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setFont(PixelFace(pixels, bold));
        return l;
    };

    iContentmentGraph = new charts::ContentmentPlot(pCRData);
    iContentmentGraph->setObjectName(QStringLiteral("iContentmentGraph"));
    // The left axis, one pixel left of the plot.
    sTV1 = new QFrame(pCRData);
    sTV1->setObjectName(QStringLiteral("sTV1"));
    sTV1->setAutoFillBackground(true);
    QPalette axis = sTV1->palette();
    axis.setColor(QPalette::Window, kGridLine);
    sTV1->setPalette(axis);

    static constexpr const char* kScaleNames[7] = {"l40", "l30", "l20", "l10", "l0", "l_10", "l_20"};
    for (int i = 0; i < 7; ++i) {
        lScale[std::size_t(i)] = label(kScaleNames[i], QString::fromLatin1(kScales[4].labels[std::size_t(i)]), 10);
        lScale[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTextColour(lScale[std::size_t(i)], QColor(90, 90, 84));
    }
    static constexpr const char* kYearNames[4] = {"Label3", "Label17", "Label33", "Label34"};
    for (int i = 0; i < 4; ++i) {
        lYears[std::size_t(i)] = label(kYearNames[i], QString::number(1900 + 100 * i), 10);
        lYears[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        SetTextColour(lYears[std::size_t(i)], QColor(90, 90, 84));
    }
    lCaption = label("lCaption", Tr("Society's contentment level"), 15, true);

    struct Legend {
        const char* square;
        const char* caption;
    };
    static constexpr Legend kLegend[8] = {{"", ""},
                                          {"sLSocial", "Welfare"},
                                          {"sLFood", "Food"},
                                          {"sLEnergy", "Energy"},
                                          {"sLPollution", "Pollution"},
                                          {"sLEconomy", "Economy"},
                                          {"sLEvents", "Other"},
                                          {"sLCrises", "Crises"}};
    for (int k = 1; k <= 7; ++k) {
        auto* square = new QFrame(pCRData);
        square->setObjectName(QString::fromLatin1(kLegend[k].square));
        square->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid rgb(70,70,64); }")
                                  .arg(charts::ContentmentPartColour(k).name()));
        sL[std::size_t(k)] = square;
        lLegend[std::size_t(k)] = label((std::string(kLegend[k].square) + "C").c_str(), Tr(kLegend[k].caption));
        lContentment[std::size_t(k)] =
            label(("lContentment" + std::to_string(k)).c_str(), QString(), 11, false);
        lContentment[std::size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    sL[7]->setToolTip(QString());
    Label9 = label("Label9", Tr("Total"), 11, true);
    lContentmentSum = label("lContentmentSum", QString(), 11, true);
    lContentmentSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColour(Label9, kTotalText);
    SetTextColour(lContentmentSum, kTotalText);
    lContentmentUnrestX = label("lContentmentUnrestX", QString(), 11, true);
    lContentmentUnrest = label("lContentmentUnrest", QString(), 11, true);
    lContentmentUnrest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    arContentmentSum = new charts::ContentmentArrow(pCRData);
    arContentmentSum->setObjectName(QStringLiteral("arContentmentSum"));
    arContentmentSum->resize(14, 13);

    resize(484, 165);
    LayOut();
}

TfrContentmentGraph& TfrContentmentGraph::In(QWidget* frame, TfFunc& model) {
    auto* chart = frame->findChild<TfrContentmentGraph*>(QString(), Qt::FindDirectChildrenOnly);
    if (!chart) {
        chart = new TfrContentmentGraph(model, frame);
        chart->setGeometry(frame->contentsRect());
        chart->show();
    }
    return *chart;
}

void TfrContentmentGraph::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

void TfrContentmentGraph::LayOut() {
    const int w = width();
    const int h = height();
    pCRData->setGeometry(0, 0, w, h);
    const bool compact = w < 470;
    const int left = compact ? 24 : 40;
    const int top = compact ? 19 : 24;
    // The frame's own size of 484 gives the plot one pixel a year from 1900 to 2204.
    const int legendWidth = compact ? 124 : 132;
    const int plotW = std::max(60, w - left - legendWidth - 8);
    const int plotH = compact ? std::max(60, h - top - 15) : std::max(60, h - top - 20);
    iContentmentGraph->setGeometry(left, top, plotW, plotH);
    sTV1->setGeometry(left - 1, top, 1, plotH);
    const double sx = plotW / charts::ContentmentPlot::kUnitsWide;
    const double sy = plotH / charts::ContentmentPlot::kUnitsHigh;

    lCaption->setFont(PixelFace(compact ? 13 : 15, true));
    lCaption->setGeometry(left, compact ? 1 : 3, plotW, compact ? 17 : 20);
    for (int i = 0; i < 7; ++i)
        lScale[std::size_t(i)]->setGeometry(0, top + int(std::lround(20 * i * sy)) - 6, left - 3, 12);
    for (int i = 0; i < 4; ++i) {
        const int cx = left + int(std::lround(100 * i * sx));
        lYears[std::size_t(i)]->setGeometry(cx - 16, top + plotH + 1, 32, 12);
    }
    // The first year starts at the plot's left edge, clear of the lowest scale value beside it.
    lYears[0]->setGeometry(left, top + plotH + 1, 32, 12);
    lYears[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const int x = left + plotW + 8;
    const int row = compact ? 13 : 14;
    int y = compact ? 3 : 6;
    const int square = compact ? 10 : 13;
    const int valueWidth = compact ? 34 : 40;
    for (int k = 1; k <= 7; ++k) {
        sL[std::size_t(k)]->setGeometry(x, y + (row - square) / 2, square, square);
        lLegend[std::size_t(k)]->setGeometry(x + square + 4, y, w - x - square - 6 - valueWidth, row);
        lContentment[std::size_t(k)]->setGeometry(w - valueWidth - 5, y, valueWidth, row);
        y += row;
    }
    y += 3;
    Label9->setGeometry(x, y, w - x - valueWidth - 6, row + 1);
    lContentmentSum->setGeometry(w - valueWidth - 5, y, valueWidth, row + 1);
    y += row + 2;
    lContentmentUnrestX->setGeometry(x, y, w - x - valueWidth - 6, row + 1);
    lContentmentUnrest->setGeometry(w - valueWidth - 5, y, valueWidth, row + 1);

    // The marker follows the plot's scale.
    const int ax = left + int(std::lround(arrowX_ * sx));
    // Its middle points at the total: the level scales with the plot, the arrow's own half
    // height does not. However low the total, it stops five pixels above the frame's bottom
    // edge (at 160 in the chart's own height), with only its head showing.
    int ay = top + int(std::lround((arrowTop_ + 7) * sy)) - 7;
    ay = std::min(ay, h - kArrowLowestAboveBottom);
    arContentmentSum->move(ax, ay);
}

std::array<double, 8> TfrContentmentGraph::Parts(int p, int y, std::string* otherText) {
    std::array<double, 8> v{};
    std::string text;
    v[1] = model_.ContentmentWelfare(p, y);
    v[2] = model_.ContentmentFood(p, y);
    v[3] = model_.ContentmentEnergy(p, y);
    v[4] = model_.ContentmentPollution(p, y);
    v[5] = model_.ContentmentEconomy(p, y);
    v[6] = model_.ContentmentOther(p, y, text);
    v[7] = model_.ContentmentCrises(p, y);
    if (otherText) *otherText = text;
    return v;
}

void TfrContentmentGraph::Draw(int player, int year, const QString& title) {
    lCaption->setText(title.isEmpty() ? Tr("Society's contentment level") : title);

    // The year's values beside the legend.
    std::string other;
    const std::array<double, 8> now = Parts(player, year, &other);
    for (int k = 1; k <= 7; ++k) lContentment[std::size_t(k)]->setText(One(now[std::size_t(k)]));
    const QString otherHint = plat::DisplayText(QString::fromStdString(other));
    sL[6]->setToolTip(otherHint);
    lLegend[6]->setToolTip(otherHint);
    if (player == model_.GetCurrentPlayer() && year == model_.GetCurrentYear()) {
        const QString crises = plat::DisplayText(QString::fromStdString(model_.CrisesHint));
        sL[7]->setToolTip(crises);
        lLegend[7]->setToolTip(crises);
    }

    // The steps of the game up to the year, and the extremes of their stacked half points.
    std::vector<int> steps;
    for (int t = model_.GetStartYear(); t <= year; ++t)
        if (t % 5 == 0) steps.push_back(t);
    std::vector<std::array<double, 8>> parts;
    parts.reserve(steps.size());
    double highest = 0;
    double lowest = 0;
    for (int t : steps) {
        parts.push_back(t == year ? now : Parts(player, t, nullptr));
        double pos = 0;
        double neg = 0;
        for (int k = 1; k <= 7; ++k) {
            const int half = RoundEven(2 * parts.back()[std::size_t(k)]);
            if (half > 0) pos += half;
            if (half < 0) neg += half;
        }
        highest = std::max(highest, pos);
        lowest = std::min(lowest, neg);
    }
    // The finest scale that holds them.
    const ScaleRow* chosen = &kScales[0];
    for (std::size_t i = 1; i < kScales.size(); ++i)
        if (lowest / 2 >= kScales[i].lowest && highest / 2 <= kScales[i].highest) chosen = &kScales[i];
    const double s = chosen->s;
    scale_ = s;
    for (int i = 0; i < 7; ++i) lScale[std::size_t(i)]->setText(QString::fromLatin1(chosen->labels[std::size_t(i)]));

    const double total = model_.ContentmentTotal(player, year);
    const double unrest = model_.UnrestThreshold(player, year);
    const double revolt = model_.RevoltThreshold(player, year);
    lContentmentSum->setText(One(total));

    // The marker at the total, in the colour of the mood.
    arrowX_ = year - 1899;
    arrowTop_ = charts::ContentmentPlot::kZero - 1 - RoundEven(2 * s * total) - 7;
    QColor mood(0, 255, 0);
    if (total < 0) mood = QColor(255, 255, 0);
    if (total < unrest) mood = QColor(255, 128, 0);
    if (total < revolt) mood = QColor(255, 0, 0);
    arContentmentSum->SetColour(mood);

    lContentmentUnrestX->clear();
    lContentmentUnrest->clear();
    if (total < unrest) {
        lContentmentUnrestX->setText(Tr("Unrest"));
        SetTextColour(lContentmentUnrestX, kUnrestText);
        lContentmentUnrest->setText(One(unrest));
    }
    if (total < revolt) {
        lContentmentUnrestX->setText(Tr("Revolt"));
        SetTextColour(lContentmentUnrestX, kRevoltText);
        lContentmentUnrest->setText(One(revolt));
    }
    SetTextColour(lContentmentUnrest, lContentmentUnrestX->palette().color(QPalette::WindowText));

    // Bars: positive parts stacked up from the zero level (crises first), negative ones down
    // from just below it (welfare first).
    const int zero = charts::ContentmentPlot::kZero;
    std::vector<charts::ContentmentPlot::Bar> bars;
    std::vector<QPointF> line;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int x = steps[i] - 1900;
        std::array<int, 8> v{};
        for (int k = 1; k <= 7; ++k) v[std::size_t(k)] = RoundEven(2 * s * parts[i][std::size_t(k)]);
        int up = zero;
        for (int k = 7; k >= 1; --k) {
            if (v[std::size_t(k)] <= 0) continue;
            bars.push_back({x, up - v[std::size_t(k)], v[std::size_t(k)], k});
            up -= v[std::size_t(k)];
        }
        int down = zero + 1;
        for (int k = 1; k <= 7; ++k) {
            if (v[std::size_t(k)] >= 0) continue;
            bars.push_back({x, down, -v[std::size_t(k)], k});
            down -= v[std::size_t(k)];
        }
        const double t = steps[i] == year ? total : model_.ContentmentTotal(player, steps[i]);
        line.emplace_back(x + 2, zero - RoundEven(2 * s * t));
    }
    iContentmentGraph->SetDrawing(zero - RoundEven(2 * s * unrest), zero - RoundEven(2 * s * revolt), std::move(bars),
                                  std::move(line));
    LayOut();
}
