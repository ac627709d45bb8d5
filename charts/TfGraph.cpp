// The chart frame: gathering a quantity from the model into the series and drawing it as the
// per-region, single-series or comparison chart.
#include "charts/TfGraph.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/Translation.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"
#include "charts/PlayerColours.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using charts::GraphKind;
using charts::GraphVariable;
using plat::Tr;
using plat::skin::FillGround;
using plat::skin::PixelFace;

namespace {

constexpr double kNoPoint = std::numeric_limits<double>::quiet_NaN();
constexpr int kTitleHeight = 17;
constexpr int kPlotLeft = 7;
constexpr int kPlotTop = 19;
constexpr int kValueWidth = 51;
// At the frame's own size of 242 x 124 the plot is 183 x 101 and the values stand at 189, from
// 16 down, 11 apart, with the bold total at 108; a comparison chart's plot is 67 pixels narrower
// and 27 lower than its frame, and its values stand at 427.
constexpr int kPlotNarrower = 59;
constexpr int kPlotLower = 23;
constexpr int kValueRightMargin = 2;
constexpr int kComparisonPlotNarrower = 67;
constexpr int kComparisonPlotLower = 27;
constexpr int kComparisonValueLeft = 427;
constexpr int kComparisonZeroLabelTop = 175;
constexpr int kValueTop = 16;
constexpr int kValueRow = 11;
constexpr int kValueHeight = 13;
constexpr int kTotalValueTop = 108;
constexpr int kZeroLabelHighest = 18;

const QColor kFrameGround(242, 240, 225);   // 14807282
const QColor kTitleGround(201, 222, 220);   // 14474953
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);
const QColor kZeroLine(120, 120, 112);
const QColor kHistoric(5, 87, 224);        // 14702341

// Labels and the value edits read the same colour.
void SetTextColour(QWidget* w, const QColor& c) { plat::skin::SetTextColour(w, c, {QPalette::WindowText, QPalette::Text}); }

// Round to the nearest integer, halves to the even neighbour.
int RoundEven(double x) { return int(std::nearbyint(x)); }

// The translation file holds a text once whatever the case of its letters (its editor refuses
// two that differ only so), so a caption that differs from a translated text only in the
// initials of its later words takes that text's translation ("GDP Growth", "Space Defences").
QString TrCaption(const std::string& text) {
    if (plat::HasTranslation(text)) return Tr(text);
    QString folded = QString::fromStdString(text);
    for (int i = 1; i < folded.size(); ++i)
        if (folded[i - 1] == QLatin1Char(' ')) folded[i] = folded[i].toLower();
    return plat::HasTranslation(folded.toStdString()) ? Tr(folded.toStdString()) : Tr(text);
}

int FirstStep(int year) { return year % 5 == 0 ? year : year + (5 - ((year % 5) + 5) % 5); }

// The title bar's button: flat over the title, with the drop-down arrow at its right end; only
// the arrow opens the chart menu.
class TitleButton : public QToolButton {
public:
    explicit TitleButton(QWidget* parent) : QToolButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
    }
    static constexpr int kArrowWidth = 18;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF arrow(width() - kArrowWidth, 0, kArrowWidth, height());
        if (underMouse()) p.fillRect(arrow.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 110));
        if (!text().isEmpty()) {
            p.setPen(palette().color(QPalette::ButtonText));
            p.setFont(font());
            p.drawText(rect().adjusted(4, 0, -kArrowWidth, 0), Qt::AlignCenter, text());
        }
        if (!menu()) return;
        QPen pen(QColor(60, 72, 70), 1.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        const QPointF c = arrow.center();
        p.drawPolyline(QPolygonF({c + QPointF(-3.5, -1.5), c + QPointF(0, 2), c + QPointF(3.5, -1.5)}));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && menu() && e->position().x() >= width() - kArrowWidth) {
            showMenu();
            return;
        }
        QToolButton::mousePressEvent(e);
    }
    void enterEvent(QEnterEvent* e) override {
        update();
        QToolButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        update();
        QToolButton::leaveEvent(e);
    }
};

}  // namespace

// ---- The plot ----

namespace charts {

GraphPlot::GraphPlot(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void GraphPlot::Clear() {
    lines_.clear();
    zeroY_ = -1;
    cursorX_ = -1;
    empty_ = true;
    update();
}

void GraphPlot::SetDrawing(std::vector<PlotLine> lines, double zeroY, double cursorX) {
    lines_ = std::move(lines);
    zeroY_ = zeroY;
    cursorX_ = cursorX;
    empty_ = false;
    update();
}

void GraphPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kFrameGround);
    if (empty_) return;
    // The pens draw whole pixels in their own colour, without smoothing: a line of one pixel
    // stays one pixel wide, and where lines cross one lies over the other unblended.
    for (const PlotLine& line : lines_) {
        p.setPen(QPen(line.colour, line.width));
        p.setBrush(Qt::NoBrush);
        // The points are pixels: a pen of one pixel runs through their middles, one of two
        // along their edges.
        const double half = int(line.width) % 2 == 1 ? 0.5 : 0.0;
        p.save();
        p.translate(half, half);
        if (line.points.size() == 1) {
            // A single year shows as a short mark.
            const QPointF a = line.points.front();
            p.drawLine(a - QPointF(1, 0), a + QPointF(1, 0));
        } else {
            p.drawPolyline(line.points);
        }
        p.restore();
    }
    // The cursor line lies over the lines, so the year it marks shows through them.
    if (cursorX_ >= 0) {
        QPen cursor(kSilver, 1);
        p.setPen(cursor);
        const double x = std::floor(cursorX_) + 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
}

}  // namespace charts

// ---- The frame ----

TfGraph::TfGraph(TfFunc& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("TfGraph"));
    for (auto& row : Series) row.fill(0);
    setFont(PixelFace(11));
    FillGround(this, kFrameGround);
    SetTextColour(this, Qt::black);

    sVariableTitle = new QFrame(this);
    sVariableTitle->setObjectName(QStringLiteral("sVariableTitle"));
    FillGround(sVariableTitle, kTitleGround);
    sVariableTitle->setFrameStyle(QFrame::Box | QFrame::Plain);
    sVariableTitle->setStyleSheet(QStringLiteral("QFrame#sVariableTitle { background: rgb(201,222,220); "
                                                 "border: 1px solid rgb(192,192,192); }"));

    lTitle = new QLabel(this);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    lTitle->setAlignment(Qt::AlignCenter);
    lTitle->setFont(PixelFace(13, true));
    lTitle->setTextFormat(Qt::PlainText);
    SetTextColour(lTitle, QColor(28, 36, 34));

    bVariableTitle = new TitleButton(this);
    bVariableTitle->setObjectName(QStringLiteral("bVariableTitle"));
    bVariableTitle->setFont(PixelFace(12));
    bVariableTitle->setText(Tr("Choose a chart"));

    iP = new charts::GraphPlot(this);
    iP->setObjectName(QStringLiteral("iP"));

    sYZeroLine = new QFrame(this);
    sYZeroLine->setObjectName(QStringLiteral("sYZeroLine"));
    FillGround(sYZeroLine, kZeroLine);
    sYZeroLine->hide();

    l0 = new QLabel(QStringLiteral("0"), this);
    l0->setObjectName(QStringLiteral("l0"));
    l0->setFont(PixelFace(10));
    l0->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColour(l0, QColor(90, 90, 84));
    l0->hide();

    for (int i = 0; i <= 8; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lVal%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setFont(PixelFace(11, i == 0));
        lVal[std::size_t(i)] = label;
    }

    chbSum = new QCheckBox(this);
    chbSum->setObjectName(QStringLiteral("chbSum"));
    chbSum->setGeometry(2, 3, 15, 12);
    chbSum->setChecked(true);
    chbSum->setToolTip(Tr("Show Total"));
    chbSum->hide();
    connect(chbSum, &QCheckBox::clicked, this, plat::Guarded([this] { chbSumClick(); }));

    sBkg = new QFrame(this);
    sBkg->setObjectName(QStringLiteral("sBkg"));
    sBkg->setFrameStyle(QFrame::Box | QFrame::Plain);
    sBkg->setStyleSheet(QStringLiteral("QFrame#sBkg { background: transparent; border: 1px solid rgb(192,192,192); }"));
    sBkg->setAttribute(Qt::WA_TransparentForMouseEvents);

    BuildMenu();
    resize(242, 124);
    LayOut();
}

// The menu of the title button. Its items (some ninety, in a dozen submenus, on each of the
// many charts of the turn screen and the final score) are made when it is first about to show.
void TfGraph::BuildMenu() {
    pmGraphList = new QMenu(this);
    pmGraphList->setObjectName(QStringLiteral("pmGraphList"));
    connect(pmGraphList, &QMenu::aboutToShow, this, [this] { VariableMenu(); });
    bVariableTitle->setMenu(pmGraphList);
    bVariableTitle->setPopupMode(QToolButton::MenuButtonPopup);
}

QMenu* TfGraph::VariableMenu() {
    if (menuFilled_) return pmGraphList;
    menuFilled_ = true;
    std::map<std::string, QMenu*> menus;
    for (const charts::GraphMenu& m : charts::GraphMenus()) {
        QMenu* parent = *m.parent ? menus.at(m.parent) : pmGraphList;
        QMenu* sub = parent->addMenu(Tr(m.caption));
        sub->setObjectName(QString::fromLatin1(m.name));
        sub->menuAction()->setObjectName(QString::fromLatin1(m.name) + QStringLiteral("Item"));
        menus[m.name] = sub;
    }
    // Extinct species stands directly under "Pollution", after its three submenus.
    for (const GraphVariable& v : charts::GraphVariables()) {
        if (!*v.menu) continue;
        QMenu* menu = menus.at(v.menu);
        if (v.separatorBefore) menu->addSeparator();
        QAction* item = menu->addAction(TrCaption(v.caption));
        item->setObjectName(QString::fromLatin1(v.item));
        const QString name = QString::fromLatin1(v.name);
        connect(item, &QAction::triggered, this, plat::Guarded([this, name] { ShowVariable(name); }));
    }
    return pmGraphList;
}

void TfGraph::SetComparisonLayout(bool comparison) {
    comparisonLayout_ = comparison;
    bVariableTitle->setVisible(!comparison);
    bVariableTitle->setMenu(comparison ? nullptr : pmGraphList);
    LayOut();
}

void TfGraph::SetPlayerColours(std::function<QColor(int)> colours) { colours_ = std::move(colours); }

QColor TfGraph::PlayerColour(int slot) const { return colours_ ? colours_(slot) : PlayerColourOfSlot(slot); }

void TfGraph::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

void TfGraph::LayOut() {
    const int w = width();
    const int h = height();
    sVariableTitle->setGeometry(0, 0, w, kTitleHeight);
    lTitle->setGeometry(4, 0, w - 8 - TitleButton::kArrowWidth, kTitleHeight);
    bVariableTitle->setGeometry(0, 0, w, kTitleHeight);
    const int valueLeft = comparisonLayout_ ? kComparisonValueLeft : w - kValueWidth - kValueRightMargin;
    const int plotW = w - (comparisonLayout_ ? kComparisonPlotNarrower : kPlotNarrower);
    const int plotH = h - (comparisonLayout_ ? kComparisonPlotLower : kPlotLower);
    iP->setGeometry(kPlotLeft, kPlotTop, std::max(1, plotW), std::max(1, plotH));
    for (int i = 1; i <= 8; ++i) {
        // The fourth and the sixth reach one pixel further left.
        const int wider = i == 4 || i == 6 ? 1 : 0;
        lVal[std::size_t(i)]->setGeometry(valueLeft - wider, kValueTop + (i - 1) * kValueRow, kValueWidth + wider,
                                          kValueHeight);
    }
    lVal[0]->setGeometry(valueLeft, kTotalValueTop, kValueWidth, kValueHeight);
    sYZeroLine->resize(iP->width(), 1);
    // The comparison charts keep their "0" where they place it; the others move it with the zero
    // line.
    l0->setGeometry(0, comparisonLayout_ ? kComparisonZeroLabelTop : l0->y(), kPlotLeft, 12);
    l0->setVisible(comparisonLayout_ || sYZeroLine->isVisibleTo(this));
    sBkg->setGeometry(0, 0, w, h);
    sBkg->raise();
    FitTitle();
}

// A long title in a small frame takes a smaller face rather than losing its ends.
void TfGraph::FitTitle() {
    for (int pixels = 13; pixels >= 10; --pixels) {
        lTitle->setFont(PixelFace(pixels, true));
        if (lTitle->fontMetrics().horizontalAdvance(lTitle->text()) <= lTitle->width() - 2) return;
    }
}

void TfGraph::SetRange(int player, int cursorYear, int axisEndYear, int firstYear, int lastYear, bool showAllAtLast) {
    Player = player;
    CursorYear = cursorYear;
    AxisEndYear = axisEndYear;
    FirstYear = firstYear;
    LastYear = lastYear;
    ShowAllAtLast = showAllAtLast;
}

double& TfGraph::Cell(int row, int year) {
    if (row < 0 || row > 8) vd::ThrowIndexError(row, 0, 8, 1);
    if (year < kFirstSeriesYear || year > kLastSeriesYear) vd::ThrowIndexError(year, kFirstSeriesYear, kLastSeriesYear, 2);
    return Series[std::size_t(row)][std::size_t(year - kFirstSeriesYear)];
}

double TfGraph::Cell(int row, int year) const { return const_cast<TfGraph*>(this)->Cell(row, year); }

double TfGraph::SeriesValue(int row, int year) const { return Cell(row, year); }

bool TfGraph::HumanPlayed(int slot) const {
    if (slot < 1 || slot > model_.PlayingSlots()) return false;
    std::string name;
    model_.GetPlayerName(slot, true, name);
    return name != "AI";
}

bool TfGraph::PointVisible(int region, int year) const {
    return year < LastYear || (year == LastYear && ShowAllAtLast) || region == Player;
}

void TfGraph::ShowVariable(const QString& requested) {
    QString name = requested;
    if (!name.isEmpty()) {
        lTitle->setText(TrCaption(name.toStdString()));
        FitTitle();
        bVariableTitle->setText(QString());
        VariableName = name;
    } else {
        name = VariableName;
    }
    chbSum->setToolTip(QString());
    const std::string key = name.toStdString();
    const GraphVariable* v = charts::FindGraphVariable(key);
    if (!v) return;
    if (*charts::HintText(v->hint)) chbSum->setToolTip(Tr(charts::HintText(v->hint)));
    if (v->kind == GraphKind::Comparison) {
        GatherComparison(name);
        DrawTwo();
    } else {
        Gather(*v);
        if (v->kind == GraphKind::Players)
            DrawPlayers();
        else
            DrawSingle();
    }
}

// Reads one point; a point the model cannot give, or that is no finite number, is left out.
static double ReadPoint(const GraphVariable& v, TfFunc& model, int p, int y) {
    try {
        const double value = v.value(model, p, y);
        return std::isfinite(value) ? value : kNoPoint;
    } catch (const vd::ModelError&) {
        return kNoPoint;
    }
}

void TfGraph::Gather(const GraphVariable& v) {
    // The own region's line runs on to the end of the axis, so its years are read too.
    const int ownLast = std::min(std::max(LastYear, AxisEndYear), kLastSeriesYear);
    if (v.kind == GraphKind::Single) {
        // "Hydroponics" and "Extinct species" are the chart's own region's figures.
        for (int y = FirstStep(FirstYear); y <= ownLast; y += 5) Cell(1, y) = ReadPoint(v, model_, Player, y);
        return;
    }
    for (int r = 1; r <= 8; ++r) {
        if (!HumanPlayed(r)) continue;
        const int last = r == Player ? ownLast : LastYear;
        for (int y = FirstStep(FirstYear); y <= last; y += 5) Cell(r, y) = ReadPoint(v, model_, r, y);
    }
}

void TfGraph::GatherComparison(const QString& qname) {
    const std::string name = qname.toStdString();
    auto read = [&](auto&& f) {
        try {
            const double value = f();
            return std::isfinite(value) ? value : kNoPoint;
        } catch (const vd::ModelError&) {
            return kNoPoint;
        }
    };
    const int P = Player;
    for (int y = kFirstSeriesYear; y <= LastYear; y += 5) {
        if (y <= 2015) Cell(1, y) = read([&] { return charts::ComparisonReference(model_, name, P, y); });
        if (y >= FirstYear) Cell(2, y) = read([&] { return charts::ComparisonGame(model_, name, P, y); });
    }
    const int c = AxisEndYear;
    if (c + 5 <= LastYear) Cell(2, c + 5) = read([&] { return charts::ComparisonForecast(model_, name, P, c); });
}

int TfGraph::Scale::Decimals() const {
    if (range >= 100) return 0;
    if (range >= 10) return 1;
    if (range >= 1) return 2;
    return 3;
}

TfGraph::Scale TfGraph::MakeScale(double min, double max) const {
    Scale s;
    s.h = iP->height() - 2;
    s.min = min;
    s.max = max;
    s.range = max - min;
    // A flat series has no height to scale to: it is not drawn, and has no zero level.
    s.flat = s.range <= 0.00001;
    if (!s.flat) s.zy = RoundEven(s.h * max / s.range) + 1;
    return s;
}

void TfGraph::PlaceZeroLine(const Scale& s, bool moveLabel) {
    sYZeroLine->setGeometry(iP->x(), iP->y() + s.zy, iP->width(), 1);
    sYZeroLine->show();
    sYZeroLine->raise();
    if (moveLabel) {
        // Beside the zero line, but not above the top of the plot.
        l0->move(0, std::max(sYZeroLine->y() - 7, kZeroLabelHighest));
        l0->show();
    }
    sBkg->raise();
}

void TfGraph::ClearValues() {
    for (QLabel* l : lVal) l->clear();
}

void TfGraph::ShowValue(QLabel* label, double value, const Scale& s, const QColor& colour) {
    SetTextColour(label, colour);
    label->setText(std::isfinite(value) ? QString::fromStdString(plat::FormatFixed(value, s.Decimals())) : QString());
}

void TfGraph::DrawPlayers() {
    drawnKind_ = GraphKind::Players;
    chbSum->hide();
    double min = 0;
    double max = 0;
    const int ownLast = std::min(std::max(LastYear, AxisEndYear), kLastSeriesYear);
    for (int r = 1; r <= 8; ++r) {
        if (!HumanPlayed(r)) continue;
        const int last = r == Player ? ownLast : LastYear;
        for (int y = FirstStep(FirstYear); y <= last; y += 5) {
            if (!PointVisible(r, y)) continue;
            const double v = Cell(r, y);
            if (!std::isfinite(v)) continue;
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
    const Scale s = MakeScale(min, max);
    // A flat chart shows an empty plot; the zero line stays where it stood, its "0" beside it.
    if (s.flat) {
        iP->Clear();
    } else {
        PlaceZeroLine(s, true);
        const double step = 5.0 * iP->width() / (AxisEndYear - FirstYear + 1);
        auto x = [&](int y) { return RoundEven(((y - FirstYear) / 5) * step + 1); };
        std::vector<charts::PlotLine> lines;
        // Lower-numbered regions are drawn over higher-numbered ones.
        for (int r = 8; r >= 1; --r) {
            if (!HumanPlayed(r)) continue;
            charts::PlotLine line;
            line.row = r;
            line.colour = PlayerColour(r);
            line.width = r == Player ? 2 : 1;
            const int last = std::min(AxisEndYear, r == Player ? ownLast : LastYear);
            for (int y = FirstStep(FirstYear); y <= last; y += 5) {
                if (!PointVisible(r, y)) continue;
                const double v = Cell(r, y);
                // A point that is no number breaks nothing: the line joins its neighbours.
                if (!std::isfinite(v)) continue;
                // The line starts at the first year's own x and runs one pixel right of every
                // year's, so the first year alone shows as a mark.
                if (y == FirstYear) line.points << QPointF(x(y), s.Y(v));
                line.points << QPointF(x(y) + 1, s.Y(v));
            }
            if (!line.points.isEmpty()) lines.push_back(std::move(line));
        }
        iP->SetDrawing(std::move(lines), s.zy, x(CursorYear));
    }

    ClearValues();
    SetTextColour(lVal[0], Qt::black);
    for (int r = 1; r <= 8; ++r) {
        SetTextColour(lVal[std::size_t(r)], PlayerColour(r));
        if (!HumanPlayed(r) || !PointVisible(r, CursorYear)) continue;
        if (CursorYear < kFirstSeriesYear || CursorYear > kLastSeriesYear) continue;
        ShowValue(lVal[std::size_t(r)], Cell(r, CursorYear), s, PlayerColour(r));
    }
}

void TfGraph::DrawSingle() {
    drawnKind_ = GraphKind::Single;
    chbSum->hide();
    const int last = std::min(std::max(LastYear, AxisEndYear), kLastSeriesYear);
    double min = 0;
    double max = 0;
    for (int y = FirstStep(FirstYear); y <= last; y += 5) {
        const double v = Cell(1, y);
        if (!std::isfinite(v)) continue;
        min = std::min(min, v);
        max = std::max(max, v);
    }
    const Scale s = MakeScale(min, max);
    if (s.flat) {
        iP->Clear();
    } else {
        PlaceZeroLine(s, true);
        const double step = 5.0 * iP->width() / (AxisEndYear - FirstYear + 1);
        auto x = [&](int y) { return RoundEven(((y - FirstYear) / 5) * step + 1); };
        charts::PlotLine line;
        line.row = 1;
        line.colour = Qt::black;
        line.width = 2;
        for (int y = FirstStep(FirstYear); y <= std::min(AxisEndYear, last); y += 5) {
            const double v = Cell(1, y);
            if (std::isfinite(v)) line.points << QPointF(x(y), s.Y(v));
        }
        std::vector<charts::PlotLine> lines;
        if (!line.points.isEmpty()) lines.push_back(std::move(line));
        iP->SetDrawing(std::move(lines), s.zy, x(CursorYear));
    }

    ClearValues();
    if (CursorYear >= kFirstSeriesYear && CursorYear <= kLastSeriesYear)
        ShowValue(lVal[1], Cell(1, CursorYear), s, Qt::black);
}

void TfGraph::DrawTwo() {
    drawnKind_ = GraphKind::Comparison;
    chbSum->hide();
    const int refLast = std::min(2015, LastYear);
    const int gameLast = std::min(LastYear, AxisEndYear + 5);
    double min = 0;
    double max = 0;
    auto take = [&](double v) {
        if (!std::isfinite(v)) return;
        min = std::min(min, v);
        max = std::max(max, v);
    };
    for (int y = kFirstSeriesYear; y <= refLast; y += 5) take(Cell(1, y));
    for (int y = FirstStep(FirstYear); y <= gameLast; y += 5) take(Cell(2, y));
    const Scale s = MakeScale(min, max);
    // A flat comparison keeps its previous picture and zero line; only its values change.
    if (!s.flat) {
        PlaceZeroLine(s, false);
        const double step = 5.0 * iP->width() / std::max(1, LastYear - 1899);
        auto x = [&](int y) { return RoundEven(((y - kFirstSeriesYear) / 5) * step + 1); };
        // Each line starts at its first year's own x and runs one pixel right of every year's.
        auto at = [&](int y, double v) { return QPointF(x(y) + 1, s.Y(v)); };

        std::vector<charts::PlotLine> lines;
        charts::PlotLine reference;
        reference.row = 1;
        reference.colour = kHistoric;
        reference.width = 2;
        for (int y = kFirstSeriesYear; y <= refLast; y += 5) {
            if (!std::isfinite(Cell(1, y))) continue;
            if (y == kFirstSeriesYear) reference.points << QPointF(x(y), s.Y(Cell(1, y)));
            reference.points << at(y, Cell(1, y));
        }
        if (!reference.points.isEmpty()) lines.push_back(std::move(reference));
        // The game in black up to the year shown, the forecast beyond it in grey.
        charts::PlotLine game;
        game.row = 2;
        game.colour = Qt::black;
        game.width = 2;
        charts::PlotLine forecast;
        forecast.row = 2;
        forecast.colour = kGray;
        forecast.width = 2;
        for (int y = FirstStep(FirstYear); y <= gameLast; y += 5) {
            const double v = Cell(2, y);
            if (!std::isfinite(v)) continue;
            if (y == FirstYear) game.points << QPointF(x(y), s.Y(v));
            const QPointF pt = at(y, v);
            if (y <= AxisEndYear) game.points << pt;
            if (y >= AxisEndYear) forecast.points << pt;
        }
        if (!game.points.isEmpty()) lines.push_back(std::move(game));
        if (forecast.points.size() > 1) lines.push_back(std::move(forecast));
        iP->SetDrawing(std::move(lines), s.zy, x(CursorYear));
    }

    ClearValues();
    if (CursorYear >= kFirstSeriesYear && CursorYear <= refLast) ShowValue(lVal[1], Cell(1, CursorYear), s, kHistoric);
    SetTextColour(lVal[2], Qt::black);
    if (CursorYear >= FirstYear && CursorYear <= kLastSeriesYear) {
        if (CursorYear > AxisEndYear) {
            SetTextColour(lVal[2], kGray);
            lVal[2]->setText(QStringLiteral("?"));
        } else {
            ShowValue(lVal[2], Cell(2, CursorYear), s, Qt::black);
        }
    }
}

void TfGraph::chbSumClick() {
    if (charts::FindGraphVariable(VariableName.toStdString()) &&
        charts::FindGraphVariable(VariableName.toStdString())->kind == GraphKind::Players)
        DrawPlayers();
}

void TfGraph::bVariableTitleClick() {
    if (bVariableTitle->menu()) bVariableTitle->showMenu();
}

QImage TfGraph::RenderImage(double devicePixelRatio) {
    QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(kFrameGround);
    render(&image);
    return image;
}
