// The Info sheets: the chart choices and their storing, the two year sliders, the demographics
// with the age pyramid, the comparison with history and the energy-mix pie.
#include "turn/TfInfoTabs.h"

#include "model/TfFunc.h"
#include "charts/TfGraph.h"
#include "charts/TfrContentmentGraph.h"
#include "platform/DisplayNumbers.h"
#include "platform/IniFile.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

using plat::Tr;
using plat::skin::FromNumber;
using plat::skin::PixelFace;

namespace turn {

namespace {

// Entry k belongs to key k of kKeys, so both arrays must keep the same order and length: "3_1" is
// index 2 and falls back to "Electr. and Heat demand". The strings are passed to
// TfGraph::ShowVariable as variable names, not as captions, which is why they do not go through Tr
// here.
constexpr std::array<const char*, 11> kDefaults = {
    "GDP total",      "Population",        "Electr. and Heat demand", "Liquid fuels demand",
    "GDP per capita", "Food demand",       "CO2 emissions",           "CO2 concentration",
    "Outlook",        "Technology: Total", "Total pollution cost"};

// The order fixes the place on the second sheet: GDP top left, population top right, energy bottom
// left, CO2 bottom right, as laid out by BuildInfo2. These four are constant; StoreInfoChoices
// does not write them to the settings file.
constexpr std::array<const char*, 4> kHistoric = {
    "GDP compared to historic changes [bn]", "Population compared to historic changes [millions]",
    "Energy demand compared to historic changes [mtoe/y]", "CO2 emissions compared to historic changes [Mt CO2]"};

// Shared by the demographics block and the figure labels on it, so that the opaque labels cover
// the grid lines without showing as patches.
const QColor kFrameGround(242, 240, 225);
const QColor kHistoricBlue(5, 87, 224);

QString Fixed(double v, int decimals) { return QString::fromStdString(plat::FormatFixed(v, decimals)); }

// The model's drawing surface on Qt's painter: the pixel rules of PopulationCanvas kept exactly,
// recorded into a picture that is replayed sharp at any pixel ratio.
class PainterCanvas : public vd::PopulationCanvas {
public:
    // The canvas keeps a reference to the painter, so the painter must outlive it. Width and
    // height are only reported back to the model; nothing is clipped to them here.
    PainterCanvas(QPainter& painter, int width, int height) : p_(painter), w_(width), h_(height) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void SetPenColor(uint32_t c) override { pen_ = FromNumber(c); }
    // At least 1, because the width is also used as the thickness of the rectangles in LineTo, and
    // a thickness of 0 would draw nothing.
    void SetPenWidth(int w) override { penWidth_ = std::max(1, w); }
    void SetBrushColor(uint32_t c) override { brush_ = FromNumber(c); }
    void SetFontName(const std::string& name) override { font_.setFamily(QString::fromStdString(name)); }
    void SetFontColor(uint32_t c) override { fontColour_ = FromNumber(c); }
    void MoveTo(int x, int y) override { at_ = QPoint(x, y); }
    // Straight lines are filled as rectangles, so they cover whole pixels; only slanted ones go
    // through the pen. A width above 1 grows downward on horizontal lines and to the right on
    // vertical ones. A line to the current point draws nothing.
    void LineTo(int x, int y) override {
        const QPoint to(x, y);
        if (to.y() == at_.y() && to.x() != at_.x()) {
            // Up to, not including, the end point.
            const int left = std::min(at_.x(), to.x() + (to.x() < at_.x() ? 1 : 0));
            // Going right from x = 10 to 14 gives left 10 and right 14, so pixels 10 to 13 are
            // filled. Going back from 14 to 10 gives left 11 and right 15, so pixels 11 to 14 are
            // filled. Either way the start is drawn and the end is not.
            const int right = std::max(at_.x() + 1, to.x());
            p_.fillRect(QRect(left, at_.y(), right - left, penWidth_), pen_);
        } else if (to.x() == at_.x() && to.y() != at_.y()) {
            const int top = std::min(at_.y(), to.y() + (to.y() < at_.y() ? 1 : 0));
            const int bottom = std::max(at_.y() + 1, to.y());
            p_.fillRect(QRect(at_.x(), top, penWidth_, bottom - top), pen_);
        } else if (to != at_) {
            // The half-pixel shift runs the slanted line through pixel centres, and the flat cap
            // stops it from extending past its ends.
            QPen pen(pen_, penWidth_);
            pen.setCapStyle(Qt::FlatCap);
            p_.setPen(pen);
            p_.drawLine(QPointF(at_) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
        }
        // The end point becomes the next start even when nothing was drawn, so chained calls
        // continue from it.
        at_ = to;
    }
    void FillRect(int left, int top, int right, int bottom) override {
        // Right and bottom are exclusive: FillRect(0, 0, 10, 5) covers columns 0 to 9 and rows 0
        // to 4.
        p_.fillRect(QRect(left, top, right - left, bottom - top), brush_);
    }
    void TextOut(int x, int y, const std::string& text) override {
        // The size is set on a copy, so the family from SetFontName stays in font_ and the text is
        // 10 pixels high whatever the screen's resolution.
        QFont f = font_;
        f.setPixelSize(10);
        p_.setFont(f);
        const QString t = QString::fromStdString(text);
        // A rim in the ground colour keeps the scale legible where it crosses the grid lines.
        p_.setPen(brush_);
        // Four copies, each moved by one pixel, form the rim. It uses the current brush colour, so
        // it blends in only if the last SetBrushColor call before the text named the ground
        // colour.
        for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            p_.drawText(QRect(x, y, 60, 14).translated(d), Qt::AlignLeft | Qt::AlignTop, t);
        p_.setPen(fontColour_);
        p_.drawText(QRect(x, y, 60, 14), Qt::AlignLeft | Qt::AlignTop, t);
    }

private:
    QPainter& p_;
    int w_;
    int h_;
    QColor pen_ = Qt::black;
    QColor brush_ = Qt::white;
    QColor fontColour_ = Qt::black;
    QFont font_{QStringLiteral("Calibri")};
    int penWidth_ = 1;
    QPoint at_;
};

// A chart frame's look for the demographics block: the same ground and title bar.
QFrame* MakeBlock(QWidget* parent, const QString& name, QRect geometry) {
    auto* block = new QFrame(parent);
    block->setObjectName(name);
    block->setGeometry(geometry);
    plat::skin::FillGround(block, kFrameGround);
    plat::skin::SetTextColour(block, Qt::black);
    // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule would
    // also put the border round each label inside the block.
    block->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid rgb(192,192,192); }").arg(name));
    auto* bar = new QFrame(block);
    bar->setObjectName(name + QStringLiteral("Title"));
    bar->setGeometry(0, 0, geometry.width(), 17);
    bar->setStyleSheet(QStringLiteral("QFrame { background: rgb(201,222,220); border: 1px solid rgb(192,192,192); }"));
    return block;
}

}  // namespace

// The index of each amount is the pie's source number, shared with EnergyMixShares,
// EnergyMixColour and the legend names in DrawEnergyMix; reordering one means reordering all of
// them.
EnergyMix EnergyMixAmounts(TfFunc& f, int p, int y) {
    EnergyMix m{};
    m[0] = f.GetExtraction(p, y, 6);
    // Widening the first term makes the integer additions run in 64 bits, so large 32-bit amounts
    // cannot overflow before the result becomes a double.
    m[1] = double(int64_t(f.GetExtraction(p, y, 7)) + f.GetExtraction(p, y, 8) + f.GetExtraction(p, y, 9));
    m[2] = double(int64_t(f.GetEnergyAgriculture(p, y)) + f.BiomassPlantations(p, y));
    // Coal, oil and gas count trade as well as extraction, so these three can fall below zero when
    // sales exceed production. EnergyMixShares then leaves them out.
    m[3] = double(int64_t(f.GetExtraction(p, y, 1)) + f.GetTraded(p, y, 1));
    m[4] = double(int64_t(f.GetExtraction(p, y, 2)) + f.GetTraded(p, y, 2));
    m[5] = double(int64_t(f.GetExtraction(p, y, 3)) + f.GetTraded(p, y, 3));
    m[6] = f.GetExtraction(p, y, 4);
    return m;
}

// Sums the positive, finite amounts and divides each by that sum. With 50 hydro, 150 coal and -20
// oil the supply is 200, giving 0.25, 0.75 and 0; the -20 does not reduce the supply. NaN fails v
// > 0, and infinity is stopped by isfinite.
EnergyMix EnergyMixShares(const EnergyMix& amounts) {
    double supply = 0;
    for (double v : amounts)
        if (v > 0 && std::isfinite(v)) supply += v;
    EnergyMix shares{};
    // Returning the zeroed array here avoids a division by zero, and DrawEnergyMix then shows its
    // grey disc alone.
    if (supply <= 0) return shares;
    for (int i = 0; i < kEnergySources; ++i) {
        const double v = amounts[std::size_t(i)];
        shares[std::size_t(i)] = v > 0 && std::isfinite(v) ? v / supply : 0;
    }
    return shares;
}

QColor EnergyMixColour(int source) {
    static const std::array<QColor, kEnergySources> kColours = {
        QColor(60, 146, 208), QColor(38, 226, 29),  QColor(0, 131, 131),  QColor(0, 0, 0),
        QColor(97, 75, 31),   QColor(255, 128, 64), QColor(255, 255, 128)};
    // A source number outside 0 to 6 takes the nearest end's colour instead of reading past the
    // array.
    return kColours[std::size_t(std::clamp(source, 0, kEnergySources - 1))];
}

PyramidView::PyramidView(QWidget* parent) : QWidget(parent) {}

void PyramidView::SetPicture(const QPicture& picture) {
    picture_ = picture;
    update();
}

void PyramidView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The model may draw outside its nominal picture, so painting is confined to the widget.
    p.setClipRect(rect());
    // The shift of 4 rows makes room for the top scale label: drawn at y = -3 in the picture, it
    // lands on row 1 of the widget.
    p.drawPicture(kOrigin, picture_);
}

// Out-of-range keys are clamped: -1 gives "GDP total" and 11 gives "Total pollution cost".
const char* TfInfoTabs::DefaultVariable(int key) { return kDefaults[std::size_t(std::clamp(key, 0, 10))]; }

// As a child of the screen, this object is deleted along with it. Both builders must run before
// the first RefreshInfoTabs, which uses the charts and labels they create. The panel pG_Info must
// already hold its legend squares, since the search for them is made once, here.
TfInfoTabs::TfInfoTabs(TfInputData& screen, TfFunc& model) : QObject(&screen), screen_(screen), model_(model) {
    setObjectName(QStringLiteral("TfInfoTabs"));
    BuildInfo();
    BuildInfo2();
    // The pie's legend squares open the Info sheet as its labels do.
    for (QFrame* square : screen_.pG_Info->findChildren<QFrame*>()) {
        if (square->objectName().startsWith(QLatin1String("sE_"))) {
            square->installEventFilter(this);
            square->setCursor(Qt::PointingHandCursor);
        }
    }
}

void TfInfoTabs::BuildInfo() {
    QWidget* sheet = screen_.tsInfo;
    static constexpr int kLefts[4] = {0, 244, 487, 730};
    static constexpr int kTops[3] = {5, 131, 257};
    for (int k = 0; k < 11; ++k) {
        // A key reads column_row, both counted from 1. "3_2" gives c = 3 and r = 2, so the chart
        // is named fGraph3_2 and stands at x = 487, y = 131.
        const int c = kKeys[std::size_t(k)][0] - '0';
        const int r = kKeys[std::size_t(k)][2] - '0';
        auto* g = new TfGraph(model_, sheet);
        g->setObjectName(QStringLiteral("fGraph%1_%2").arg(c).arg(r));
        g->setGeometry(kLefts[c - 1], kTops[r - 1], 242, 124);
        g->SetPlayerColours([this](int slot) { return screen_.PlayerColour(slot); });
        fGraph[std::size_t(k)] = g;
    }
    // Eleven keys leave the twelfth cell of the 4 by 3 grid, bottom right, for the demographics
    // block.
    BuildDemographics(sheet, QRect(kLefts[3], kTops[2], 242, 124));

    const int bottom = sheet->height() > 0 ? sheet->height() : 409;
    (void)bottom;
    // The slider belongs to the screen and is moved onto this sheet. Qt hides a widget when its
    // parent changes, so the show() below is needed to make it visible again.
    screen_.slYear->setParent(sheet);
    screen_.slYear->setGeometry(10, 386, 330, 20);
    screen_.slYear->show();
    lYearSL = plat::ui::MakeLabel(sheet, QStringLiteral("lYearSL"), QRect(346, 385, 50, 22), QString(), {15, true});
    bGotoInfo2 = plat::ui::MakeStandardButton(sheet, "bGotoInfo2", Tr("Compare with historic changes"),
                                              QRect(733, 384, 242, 24));
    connect(screen_.slYear, &plat::Slider::Changed, this, plat::Guarded([this] { slYearChange(); }));
    connect(bGotoInfo2, &QPushButton::clicked, this, plat::Guarded([this] { bGotoInfo2Click(); }));
}

void TfInfoTabs::BuildInfo2() {
    QWidget* sheet = screen_.tsInfo2;
    const QRect places[4] = {QRect(3, 5, 485, 189), QRect(490, 5, 485, 189), QRect(3, 196, 485, 189),
                             QRect(490, 196, 485, 189)};
    // Chart k takes both its place and its variable from index k, the latter from kHistoric when
    // RefreshInfoTabs first loads the names.
    for (int k = 0; k < 4; ++k) {
        auto* g = new TfGraph(model_, sheet);
        g->setObjectName(QStringLiteral("fGraph%1").arg(k + 1));
        g->setGeometry(places[k]);
        g->SetComparisonLayout(true);
        fGraphHistoric[std::size_t(k)] = g;
    }
    screen_.slYear2->setParent(sheet);
    // As with the first slider, show() must follow setParent, which hides the widget.
    screen_.slYear2->setGeometry(10, 388, 330, 20);
    screen_.slYear2->show();
    lYear2SL = plat::ui::MakeLabel(sheet, QStringLiteral("lYear2SL"), QRect(346, 387, 50, 22), QString(), {15, true});
    // The legend of the two lines.
    auto bar = [&](const char* name, QRect where, const QColor& colour) {
        auto* b = new QFrame(sheet);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(where);
        b->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
    };
    // The 4-pixel bar at y = 396 is centred on y = 398, the middle of the 20-pixel label that
    // starts at 388.
    bar("sHistoric", QRect(420, 396, 24, 4), kHistoricBlue);
    plat::ui::MakeLabel(sheet, QStringLiteral("lHistoric"), QRect(450, 388, 110, 20), Tr("Historic"), {13, true});
    bar("sGame", QRect(570, 396, 24, 4), Qt::black);
    plat::ui::MakeLabel(sheet, QStringLiteral("lGame"), QRect(600, 388, 110, 20), Tr("Game"), {13, true});
    bGotoInfo1 =
        plat::ui::MakeStandardButton(sheet, "bGotoInfo1", Tr("Switch to detailed reports"), QRect(733, 386, 242, 22));
    connect(screen_.slYear2, &plat::Slider::Changed, this, plat::Guarded([this] { slYear2Change(); }));
    connect(bGotoInfo1, &QPushButton::clicked, this, plat::Guarded([this] { bGotoInfo1Click(); }));
}

void TfInfoTabs::BuildDemographics(QWidget* sheet, QRect where) {
    QFrame* block = MakeBlock(sheet, QStringLiteral("pDemographics"), where);
    lPopulationI = plat::ui::MakeLabel(block, QStringLiteral("lPopulationI"), QRect(4, 0, where.width() - 8, 17),
                                       QString(), {12, true});
    lPopulationI->setAlignment(Qt::AlignCenter);
    iPopDemPyr = new PyramidView(block);
    iPopDemPyr->setObjectName(QStringLiteral("iPopDemPyr"));
    // The whole picture under the title bar. The block is 242 wide, so the figures beside the
    // picture stand over its right edge, where the model draws its grid alone (the bars end at
    // most 61 pixels right of its middle, x = 100); they lie above the picture on its own
    // ground, which keeps the grid lines out of their letters.
    iPopDemPyr->setGeometry(1, 17, PyramidView::kPicture.width() + PyramidView::kOrigin.x(),
                            PyramidView::kPicture.height() + PyramidView::kOrigin.y());
    iPopDemPyr->setToolTip(Tr("Demographics details"));
    struct Row {
        QLabel** value;
        const char* name;
        const char* caption;
        const char* hint;
    };
    // Each row holds the address of a label member, so the loop can create the label and store it
    // there. Captions get the value's name with a "C" added, such as lP1C. A null hint means no
    // tooltip.
    const Row rows[6] = {{&lP1, "lP1", "Young", nullptr},
                         {&lP2, "lP2", "WF Age", "Workforce (by age)"},
                         {&lP3, "lP3", "Elderly", nullptr},
                         {&lP2_WF, "lP2_WF", "WF Act.", "Workforce (employed, housework excluded)"},
                         {&lLifeExp, "lLifeExp", "Life exp.", nullptr},
                         {&lFertility, "lFertility", "Fert.", nullptr}};
    // Right of the bars' last pixel, 1 + 100 + 60.
    constexpr int kFiguresLeft = 162;
    for (int i = 0; i < 6; ++i) {
        // Rows are 17 apart: the first starts at y = 20 and the last at 105, ending at 121 inside
        // the 124-pixel block. Captions run from x = 162 to 213 and values from there to 240, just
        // short of the right border at 242.
        const int y = 20 + i * 17;
        QLabel* caption = plat::ui::MakeLabel(block, QString::fromLatin1(rows[i].name) + QStringLiteral("C"),
                                              QRect(kFiguresLeft, y, 51, 16), Tr(rows[i].caption), {11});
        QLabel* value =
            plat::ui::MakeLabel(block, QString::fromLatin1(rows[i].name), QRect(213, y, 27, 16), QString(), {11, true});
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (rows[i].hint) {
            caption->setToolTip(Tr(rows[i].hint));
            value->setToolTip(Tr(rows[i].hint));
        }
        for (QLabel* l : {caption, value}) {
            plat::skin::FillGround(l, kFrameGround);
            l->raise();
        }
        *rows[i].value = value;
    }
}

TfGraph* TfInfoTabs::Chart(const char* key) const {
    // The comparison is by text, so a key need not be the same pointer as in kKeys. An unknown key
    // gives nullptr, which the caller must check.
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (std::string_view(kKeys[k]) == key) return fGraph[k];
    return nullptr;
}

// Sets the ranges of all the charts first, then, if the screen is visible, loads the chosen
// variables once and redraws the current sheet. The slider handlers and OpenPage end here too, so
// it must stay valid to call repeatedly.
void TfInfoTabs::RefreshInfoTabs() {
    const int p = screen_.Player();
    const int y = screen_.Year();
    const int start = model_.GetStartYear();
    const int end = model_.GetEndYear();
    // The charts of choice run from the model's start year to the current year and never beyond
    // the model's end.
    for (TfGraph* g : fGraph) g->SetRange(p, screen_.slYear->Position(), y, start, std::min(end, y), false);
    // The comparison charts look five years further, and at least to 2015: year 2005 gives 2015
    // and year 2020 gives 2025, both still capped at the model's end year.
    for (TfGraph* g : fGraphHistoric)
        g->SetRange(p, screen_.slYear2->Position(), y, start, std::min(end, std::max(y + 5, 2015)), false);

    // While the screen is hidden, neither the settings file nor the variables are touched; that
    // waits for a refresh with the screen visible.
    if (screen_.isVisible()) {
        // The flag is kept by the screen. While it is set, the file is not read again, so a choice
        // the player has changed on a chart is not overwritten by the stored one at the next
        // refresh.
        if (!screen_.InfoGraphsLoaded()) {
            const std::string file = plat::settings::SettingsFile();
            for (std::size_t k = 0; k < kKeys.size(); ++k) {
                std::string name = plat::ReadIni(file, plat::settings::kInfoGraph, kKeys[k]);
                // A missing or empty entry falls back to the default with the same index.
                if (name.empty()) name = kDefaults[k];
                fGraph[k]->ShowVariable(QString::fromStdString(name));
            }
            for (std::size_t k = 0; k < kHistoric.size(); ++k)
                fGraphHistoric[k]->ShowVariable(QString::fromLatin1(kHistoric[k]));
            screen_.SetInfoGraphsLoaded(true);
        }
        // Only the sheet in use is redrawn. This goes by InfoPage(), so the page must be recorded
        // before a refresh is asked for, as OpenPage does.
        if (screen_.InfoPage() == screen_.tsInfo) {
            ShowDemographics(screen_.slYear->Position());
            for (TfGraph* g : fGraph) g->ShowVariable({});
        } else {
            for (TfGraph* g : fGraphHistoric) g->ShowVariable({});
        }
    }
    lYearSL->setText(QString::number(screen_.slYear->Position()));
    lYear2SL->setText(QString::number(screen_.slYear2->Position()));
}

void TfInfoTabs::ShowDemographics(int s) {
    const int p = screen_.Player();
    const int w = model_.GetWelfare(p, s);
    // One value built from GDP per capita and welfare: a per capita figure of 9 and a welfare
    // level of 2 give 3 + 0.667 * 1.69, about 4.13. The age bands, life expectancy, birth rate and
    // pyramid all receive this same x, which keeps them consistent with each other.
    const double x = model_.GDPPerCapita(p, s) / 3 + (2.0 / 3.0) * vd::Pow(1.3, w);
    QString population;
    // The population text is copied from the screen's own label, so both show the same wording.
    // Without that label the brackets stay empty.
    if (auto* l = screen_.findChild<QLabel*>(QStringLiteral("lPopulation"))) population = l->text();
    lPopulationI->setText(Tr("Demographics details") + QStringLiteral(" [") + population + QStringLiteral("]"));
    const double young = model_.PopulationInAgeBand(p, s, x, 0);
    const double working = model_.PopulationInAgeBand(p, s, x, 1);
    const double old = model_.PopulationInAgeBand(p, s, x, 2);
    const double total = young + working + old;
    // An empty population would divide by zero, so the three shares are cleared instead.
    if (total > 0) {
        lP1->setText(Fixed(100 * young / total, 1) + QStringLiteral("%"));
        lP2->setText(Fixed(100 * working / total, 1) + QStringLiteral("%"));
        // The elderly share is what the other two leave: bands of 30, 60 and 10 give 30.0%, 60.0%
        // and 10.0%.
        lP3->setText(Fixed((1 - (young + working) / total) * 100, 1) + QStringLiteral("%"));
    } else {
        for (QLabel* l : {lP1, lP2, lP3}) l->clear();
    }
    lLifeExp->setText(Fixed(model_.ComputeLifeExpectancy(p, s, x), 0));
    lFertility->setText(Fixed(model_.BirthRate(p, s, x), 1));
    lP2_WF->setText(Fixed(model_.WorkingShare(p, s) * 100, 1) + QStringLiteral("%"));

    QPicture picture;
    {
        // The inner scope ends the painter, and with it the recording, before the picture is
        // handed to the view. The canvas size must match PyramidView::kPicture.
        QPainter painter(&picture);
        PainterCanvas canvas(painter, 200, 102);
        model_.DrawPopulationPyramid(p, s, x, canvas);
    }
    iPopDemPyr->SetPicture(picture);
}

// Snaps the slider to a five-year step within the game's years, then refreshes if its sheet is
// showing. SetPosition below may signal another change; the lock makes that nested call return at
// once. Both sliders share the lock, so neither handler can start the other.
void TfInfoTabs::slYearChange() {
    if (sliderLock_) return;
    plat::FlagGuard lock(sliderLock_);
    plat::Slider* s = screen_.slYear;
    // Integer division rounds down to a multiple of five: 2013 / 5 * 5 is 2010.
    int pos = s->Position() / 5 * 5;
    pos = std::min(pos, screen_.Year());
    // Applied last, so the start year wins if the two limits ever conflict.
    pos = std::max(pos, model_.GetStartYear());
    s->SetPosition(pos);
    lYearSL->setText(QString::number(s->Position()));
    if (screen_.pcDetails->currentWidget() == screen_.tsInfo) RefreshInfoTabs();
}

// Works as slYearChange does but with history's range: it reaches back to 1900 rather than to the
// model's start year, and forward to at least 2010. In year 2005 it can still be set to 2010.
void TfInfoTabs::slYear2Change() {
    if (sliderLock_) return;
    plat::FlagGuard lock(sliderLock_);
    plat::Slider* s = screen_.slYear2;
    int pos = s->Position() / 5 * 5;
    pos = std::min(pos, std::max(screen_.Year(), 2010));
    pos = std::max(pos, 1900);
    s->SetPosition(pos);
    lYear2SL->setText(QString::number(s->Position()));
    if (screen_.pcDetails->currentWidget() == screen_.tsInfo2) RefreshInfoTabs();
}

void TfInfoTabs::OpenPage(QWidget* page) {
    // Recorded before the refresh, because RefreshInfoTabs chooses between the two sets of charts
    // by this page.
    screen_.SetInfoPage(page);
    screen_.pcDetails->setCurrentWidget(page);
    RefreshInfoTabs();
}

void TfInfoTabs::bGotoInfo1Click() { OpenPage(screen_.tsInfo); }

void TfInfoTabs::bGotoInfo2Click() { OpenPage(screen_.tsInfo2); }

void TfInfoTabs::StoreInfoChoices() {
    const std::string file = plat::settings::SettingsFile();
    // Chart k is written under key k, the same pairing RefreshInfoTabs uses to read the choices
    // back.
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        plat::WriteIni(file, plat::settings::kInfoGraph, kKeys[k], fGraph[k]->GetVariable().toStdString());
}

// Records the pie into a picture for the iStat label, then puts the shares in the legend's
// tooltips. Angles run clockwise from the top in radians, with a holding the end of the last
// slice. Without the label nothing is done, tooltips included.
void TfInfoTabs::DrawEnergyMix() {
    auto* pie = screen_.pG_Info->findChild<QLabel*>(QStringLiteral("iStat"));
    if (!pie) return;
    const EnergyMix amounts = EnergyMixAmounts(model_, screen_.Player(), screen_.Year());
    const EnergyMix shares = EnergyMixShares(amounts);
    QPicture picture;
    {
        // Drawn as the pens and brushes draw, unsmoothed: a slice too thin for a segment is a
        // radius of one pixel, and no edge blends two sources' colours.
        QPainter p(&picture);
        // The grey disc goes down first and remains visible when no source supplies anything.
        p.setPen(QColor(192, 192, 192));
        p.setBrush(QColor(192, 192, 192));
        p.drawEllipse(QRectF(0.5, 0.5, 80, 80));
        const QPointF centre(41, 41);
        constexpr double kRadius = 39;
        double a = 0;
        std::vector<std::pair<double, QColor>> radii;
        for (int i = 0; i < kEnergySources; ++i) {
            const double share = shares[std::size_t(i)];
            if (share <= 0) continue;
            const QColor colour = EnergyMixColour(i);
            const double from = a;
            a += 2 * std::numbers::pi * share;
            p.setPen(QPen(colour, 1));
            p.setBrush(colour);
            // A source with practically the entire supply fills the disc as an ellipse rather than
            // as a segment.
            if (share >= 1 - 1e-9) {
                // The test below compares arc length with one pixel: a share of 0.004 gives 0.98
                // and becomes a radius, while 0.005 gives 1.23 and becomes a segment.
                p.drawEllipse(QRectF(0.5, 0.5, 80, 80));
            } else if ((a - from) * kRadius < 1.0) {
                // A slice too thin to show as a segment shows as a radius.
                radii.emplace_back(from, colour);
            } else {
                // Qt counts pie angles anticlockwise from three o'clock, in sixteenths of a
                // degree, so the clockwise slice is given by its end. A first share of 0.25 ends
                // at 90 degrees clockwise, giving start 0 and span 90, passed as 0 and 1440.
                const double startDeg = 90 - a * 180 / std::numbers::pi;
                const double spanDeg = (a - from) * 180 / std::numbers::pi;
                p.drawPie(QRectF(1, 1, 80, 80), int(std::lround(startDeg * 16)), int(std::lround(spanDeg * 16)));
            }
        }
        // The thin slices are drawn after all the segments, since a neighbouring segment drawn
        // later could cover them.
        for (const auto& [angle, colour] : radii) {
            p.setPen(QPen(colour, 1));
            // The y axis points down, so angle 0 is straight up and a quarter turn ends 39 pixels
            // to the right of the centre.
            p.drawLine(centre, centre + QPointF(kRadius * std::sin(angle), -kRadius * std::cos(angle)));
        }
    }
    pie->setPicture(picture);
    // Each legend entry tells its share.
    static constexpr const char* kNames[kEnergySources] = {"Hydro", "Renewables", "Biomass", "Coal",
                                                           "Oil",   "Gas",        "Nuclear"};
    // The names follow the order of the amounts and complete the object names, as in sE_Coal and
    // lE_Coal. A source without a slice shows "0%", and an entry missing from the panel is
    // skipped.
    for (int i = 0; i < kEnergySources; ++i) {
        const QString share = Fixed(100 * shares[std::size_t(i)], 0) + QStringLiteral("%");
        for (const QString& prefix : {QStringLiteral("sE_"), QStringLiteral("lE_")})
            if (auto* w = screen_.pG_Info->findChild<QWidget*>(prefix + QString::fromLatin1(kNames[i])))
                w->setToolTip(share);
    }
}

void TfInfoTabs::sE_StatMouseDown() { screen_.pG_Click(screen_.pG_Info); }

bool TfInfoTabs::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested first, which makes the cast to QMouseEvent valid.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched->objectName().startsWith(QLatin1String("sE_"))) {
        plat::RunGuarded([this] { sE_StatMouseDown(); });
        // Returning true consumes the press, so it goes no further and the panel cannot answer the
        // same click a second time.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The registry entries hold a plain pointer to the new object and a reference to the model. The
// first is covered by clearing the entries on destruction; the model must stay alive for as long
// as they are set.
TfInfoTabs* InstallInfoTabs(TfInputData& screen, TfFunc& model) {
    auto* tabs = new TfInfoTabs(screen, model);
    TurnDialogs& d = RegisteredTurnDialogs();
    d.refreshInfoTabs = [tabs] { tabs->RefreshInfoTabs(); };
    d.storeInfoChoices = [tabs] { tabs->StoreInfoChoices(); };
    d.drawEnergyMix = [tabs] { tabs->DrawEnergyMix(); };
    d.drawContentment = [&model](QWidget* frame, int player, int year) {
        TfrContentmentGraph::In(frame, model).Draw(player, year, QString());
    };
    // The registry does not outlive the screen.
    QObject::connect(tabs, &QObject::destroyed, [] {
        // All four entries are cleared, including the contentment chart, which does not use the
        // destroyed object but does belong to the same screen's set.
        TurnDialogs& r = RegisteredTurnDialogs();
        r.refreshInfoTabs = nullptr;
        r.storeInfoChoices = nullptr;
        r.drawEnergyMix = nullptr;
        r.drawContentment = nullptr;
    });
    return tabs;
}

}  // namespace turn
