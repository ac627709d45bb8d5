// The shared tabs of a game's results: scores, contentment, events, world lines, demographics.
#include "outcome/ResultsWindow.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "outcome/EventCaptions.h"
#include "charts/TfGraph.h"
#include "charts/TfrContentmentGraph.h"
#include "platform/SettingsKeys.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"
#include "turn/TfInputData.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace outcome {

using plat::Tr;

namespace {

// The contentment chart's own size: its plot then shows one pixel a year.
constexpr int kContentmentChartWidth = 484;
// An upper bound: ShowContentmentGraphs makes the charts lower when four rows have to fit.
constexpr int kContentmentChartHeight = 165;
// The pages reach down to 670, so that the panel of the player's score items ends at 660; the
// charts of the Score and Stats pages keep above 622, clear of the year slider under them.
constexpr int kPageHeight = 670;
constexpr int kChartsPageHeight = 622;
// The bottom edge stays fixed while ListScoreItems changes the panel's height, so the panel grows
// upwards.
constexpr int kScoreItemsBottom = 660;

const QColor kTabActive(235, 232, 222);
const QColor kTabIdle(228, 224, 211);
const QColor kTabText(0x23, 0x2A, 0x33);
const QColor kEventRow(223, 234, 238);
const QColor kEventTitle(0, 28, 55);
const QColor kProbability(233, 29, 29);
const QColor kResponse(0, 128, 0);

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

QFont Face(int points, bool bold) {
    QFont f(QString::fromLatin1(plat::kScreenFamily));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

const plat::ui::LabelLook kRightAligned = plat::ui::LabelLook().Aligned(Qt::AlignRight | Qt::AlignVCenter);
const plat::ui::LabelLook kCentred = plat::ui::LabelLook().Aligned(Qt::AlignCenter);

void Paper(QWidget* w) { vd::ui::MakePaperPanel(w); }

// Labels on paper panels take the black default; a second argument gives another colour.
void Ink(QLabel* l, const QColor& c = vd::ui::kBlackText) { vd::ui::SetTextColour(l, c); }

// The age pyramid of the model drawn into a picture.
class PictureCanvas : public vd::PopulationCanvas {
public:
    // The painter stays open on the image for the canvas's whole life, so the image must outlive
    // the canvas, and the canvas must be gone before the finished picture is used.
    explicit PictureCanvas(QImage& image) : image_(image), painter_(&image) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetPenColor(uint32_t c) override { pen_ = Colour(c); }
    // At least one pixel, because Qt gives a pen width of zero a meaning of its own and accepts no
    // negative one.
    void SetPenWidth(int w) override { penWidth_ = std::max(1, w); }
    void SetBrushColor(uint32_t c) override { brush_ = Colour(c); }
    void SetFontName(const std::string& name) override { font_.setFamily(QString::fromStdString(name)); }
    void SetFontColor(uint32_t c) override { fontColour_ = Colour(c); }
    void MoveTo(int x, int y) override { at_ = QPoint(x, y); }
    void LineTo(int x, int y) override {
        // Set anew for each line, since TextOut leaves the painter with the font colour as its
        // pen.
        painter_.setPen(QPen(pen_, penWidth_));
        // A line of no length is left out, as Qt would still draw a dot for it. The position moves
        // on in either case, so that calls can be chained into an outline.
        if (QPoint(x, y) != at_) painter_.drawLine(at_, QPoint(x, y));
        at_ = QPoint(x, y);
    }
    // The right and bottom edges are exclusive: the rectangle is r - l wide and b - t high. Only
    // the brush colour is used, with no outline.
    void FillRect(int l, int t, int r, int b) override { painter_.fillRect(QRect(l, t, r - l, b - t), brush_); }
    // The point given is the top left corner of the text, not its baseline.
    void TextOut(int x, int y, const std::string& text) override {
        painter_.setPen(fontColour_);
        // A size in pixels keeps the labels in proportion to the picture whatever the screen's
        // resolution.
        font_.setPixelSize(11);
        painter_.setFont(font_);
        painter_.drawText(QRect(x, y, 400, 16), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    }

private:
    // The lowest byte is red, then green, then blue, so 0x0000FF is pure red. QColor takes the
    // three in that order.
    static QColor Colour(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
    QImage& image_;
    QPainter painter_;
    QColor pen_ = Qt::black, brush_ = Qt::white, fontColour_ = Qt::black;
    int penWidth_ = 1;
    QFont font_{QString::fromLatin1(plat::kScreenFamily)};
    QPoint at_;
};

}  // namespace

// ---- the window ----------------------------------------------------------------------------------

ResultsWindow::ResultsWindow(TfFunc& model, const QString& name, bool withHistories, QWidget* parent)
    : plat::SkinnedWindow(parent, name, QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lCaption"))
        .Into(iToolBar, lCaption, bMinimize, bClose);

    pcFinalScore = new QStackedWidget(this);
    pcFinalScore->setObjectName(QStringLiteral("pcFinalScore"));
    pcFinalScore->setGeometry(8, 62, kWidth - 16, kPageHeight);
    // The page is made without a parent; addWidget hands it to the stack, which then owns it. The
    // stack shows the page added first, here tsFinal, until another is chosen.
    auto page = [&](const char* pageName) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(pageName));
        pcFinalScore->addWidget(w);
        return w;
    };
    tsFinal = page("tsFinal");
    // The histories page and its button are made under the same condition, so that neither stands
    // without the other.
    if (withHistories) tsHistories = page("tsHistories");
    tsScore = page("tsScore");
    tsStats = page("tsStats");

    int index = 0;
    // The running index places the buttons side by side and closes the gap when there are no
    // histories: Score graphs then stands at x = 214 instead of 418.
    pG_Final = MakeTabButton("pG_Final", withHistories ? "Congratulations" : "Game score", index++);
    if (withHistories) pG_Histories = MakeTabButton("pG_Histories", "Life histories", index++);
    pG_Score = MakeTabButton("pG_Score", "Score graphs", index++);
    pG_Stats = MakeTabButton("pG_Stats", "Stats/Events", index++);

    // The tabs are filled after the pages and buttons exist, because every Build method parents
    // its widgets to one of the pages. The slider belongs to the window itself, since two pages
    // share it.
    BuildFinalTab();
    BuildScoreTab();
    BuildStatsTab();
    BuildSlider();
}

QFrame* ResultsWindow::MakeTabButton(const char* buttonName, const char* caption, int index) {
    auto* b = new QFrame(this);
    b->setObjectName(QString::fromLatin1(buttonName));
    // A step of 204 leaves four pixels between buttons 200 wide. Their lower edge, 33 + 29 = 62,
    // meets the top of the pages.
    b->setGeometry(10 + index * 204, 33, 200, 29);
    b->setAutoFillBackground(true);
    b->setFrameStyle(QFrame::Panel | QFrame::Raised);
    b->setCursor(Qt::PointingHandCursor);
    // The label's name is the button's with the leading p replaced by l, so pG_Final holds
    // lG_Final.
    auto* l = plat::ui::MakeLabel(b, QStringLiteral("l") + QString::fromLatin1(buttonName).mid(1), QRect(2, 2, 196, 25),
                                  QString::fromLatin1(caption), kCentred);
    l->setFont(Face(11, true));
    Ink(l, kTabText);
    // Both are watched, because the label covers nearly all of the frame and a press on it is
    // delivered to the label first.
    b->installEventFilter(this);
    l->installEventFilter(this);
    // eventFilter looks for the pressed button in this list and pGClick restyles all its members,
    // so a button left out would neither react nor change its look.
    tabButtons_.push_back(b);
    return b;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Either the frame or the label in it may have been pressed. The widget is passed on as it
        // is, and pGClick finds the frame.
        for (QFrame* b : tabButtons_)
            if (w == b || w->parentWidget() == b) {
                plat::RunGuarded([&] { pGClick(w); });
                // The press ends here and does not travel on to the window beneath.
                return true;
            }
    }
    return plat::SkinnedWindow::eventFilter(watched, event);
}

QFrame* ResultsWindow::TabButtonOf(QWidget* pageWidget) const {
    if (pageWidget == tsFinal) return pG_Final;
    if (pageWidget == tsHistories) return pG_Histories;
    if (pageWidget == tsScore) return pG_Score;
    // Any page that matches none of the others is answered with the Stats button.
    return pG_Stats;
}

void ResultsWindow::BuildFinalTab() {
    i1 = new QLabel(tsFinal);
    i1->setObjectName(QStringLiteral("i1"));
    i1->setGeometry(10, 10, 560, 384);
    i1->setScaledContents(true);
    lCong = plat::ui::MakeLabel(tsFinal, QStringLiteral("lCong"), QRect(10, 400, 560, 44));
    lCong->setFont(Face(20, true));
    lInfoC = plat::ui::MakeLabel(tsFinal, QStringLiteral("lInfoC"), QRect(10, 444, 560, 44));
    lInfoC->setWordWrap(true);
    lInfoC->setFont(Face(11, false));
    lYourScoreC = plat::ui::MakeLabel(tsFinal, QStringLiteral("lYourScoreC"), QRect(10, 500, 260, 36),
                                      QStringLiteral("Your score"));
    lYourScoreC->setFont(Face(14, true));
    lScore = plat::ui::MakeLabel(tsFinal, QStringLiteral("lScore"), QRect(270, 494, 300, 44));
    lScore->setFont(Face(24, true));
    Ink(lScore, plat::skin::kAmber);

    pScores = new QFrame(tsFinal);
    pScores->setObjectName(QStringLiteral("pScores"));
    pScores->setGeometry(590, 10, 394, 196);
    pScores->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Paper(pScores);
    auto* title = plat::ui::MakeLabel(pScores, QStringLiteral("lPlayersScores"), QRect(8, 2, 378, 22),
                                      QStringLiteral("Players scores"));
    title->setFont(Face(11, true));
    Ink(title);
    // Rows are numbered from 1, as the players are. All eight are made once; ShowScores fills the
    // rows of the players in the game and hides the rest.
    for (int n = 1; n <= 8; ++n) {
        const int top = 24 + (n - 1) * 21;
        lPlayer[std::size_t(n)] =
            plat::ui::MakeLabel(pScores, QStringLiteral("lPlayer%1").arg(n), QRect(10, top, 280, 20));
        lPlayerScore[std::size_t(n)] = plat::ui::MakeLabel(pScores, QStringLiteral("lPlayer%1Score").arg(n),
                                                           QRect(290, top, 94, 20), {}, kRightAligned);
        Ink(lPlayer[std::size_t(n)]);
        Ink(lPlayerScore[std::size_t(n)]);
    }

    pYourScore = new QFrame(tsFinal);
    pYourScore->setObjectName(QStringLiteral("pYourScore"));
    pYourScore->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A starting size only: ListScoreItems fits the height to the rows in use and keeps the bottom
    // edge at the same place.
    pYourScore->setGeometry(590, kScoreItemsBottom - 362, 394, 362);
    Paper(pYourScore);
    // The rows touch, 16 pixels each, and stay hidden until ListScoreItems finds a score item for
    // them. The label "l1" holds the name of the first item and "l1S" its value.
    for (int k = 1; k <= kItemRows; ++k) {
        const int top = 5 + (k - 1) * 16;
        lItem[std::size_t(k)] = plat::ui::MakeLabel(pYourScore, QStringLiteral("l%1").arg(k), QRect(10, top, 300, 16));
        lItemS[std::size_t(k)] =
            plat::ui::MakeLabel(pYourScore, QStringLiteral("l%1S").arg(k), QRect(310, top, 74, 16), {}, kRightAligned);
        for (QLabel* l : {lItem[std::size_t(k)], lItemS[std::size_t(k)]}) {
            l->setFont(Face(9, false));
            Ink(l);
            l->hide();
        }
    }
}

void ResultsWindow::BuildScoreTab() {
    for (int n = 1; n <= 8; ++n) {
        auto* g = new TfrContentmentGraph(model_, tsScore);
        g->setObjectName(QStringLiteral("frContentmentGraph%1").arg(n));
        // Odd players go to the left column and even ones to the right: player 3 stands at the
        // left of the second row. ShowContentmentGraphs sets the geometry again for the number of
        // players.
        g->setGeometry(6 + ((n - 1) % 2) * (kContentmentChartWidth + 6), 4 + ((n - 1) / 2) * 154,
                       kContentmentChartWidth, 150);
        frContentmentGraph[std::size_t(n)] = g;
    }
}

void ResultsWindow::BuildStatsTab() {
    sbEvents = new QScrollArea(tsStats);
    sbEvents->setObjectName(QStringLiteral("sbEvents"));
    sbEvents->setGeometry(6, 6, 486, 250);
    // The holder is not stretched to the scroll area, because StackEventPanels sets its height
    // from the panels shown.
    sbEvents->setWidgetResizable(false);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("sbEventsHolder"));
    Paper(holder);
    // With the holder two pixels wider, this leaves 22 pixels of the scroll area's width for its
    // frame and vertical scroll bar.
    const int panelWidth = 462;
    holder->resize(panelWidth + 2, 40);
    // One hidden panel is built for each event the model names. ShowStats only shows, fills and
    // hides them, so a change of year creates no widgets.
    for (const std::string& name : model_.EventNames) {
        const QString e = QString::fromStdString(name);
        auto* p = new QFrame(holder);
        // The panel is "p" and the event name, its title "l" and the name, and the other two
        // labels add "Prob" and "A" to the title's name. ShowStats and StackEventPanels find the
        // labels by these names, so the scheme must stay the same in all three.
        p->setObjectName(QStringLiteral("p") + e);
        p->setGeometry(1, 1, panelWidth, 42);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Without this the frame would not paint the row colour set in its palette.
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, kEventRow);
        p->setPalette(pal);
        auto* title = plat::ui::MakeLabel(p, QStringLiteral("l") + e, QRect(6, 2, 384, 20), Tr(EventCaption(name)));
        title->setFont(Face(10, true));
        title->setWordWrap(true);
        // Events without a probability get no such label. The later lookups then return null, and
        // StackEventPanels gives the title the free width.
        if (EventHasProbability(name))
            plat::ui::MakeLabel(p, QStringLiteral("l") + e + QStringLiteral("Prob"), QRect(390, 2, 66, 20), {},
                                kRightAligned)
                ->setFont(Face(10, true));
        auto* answer = plat::ui::MakeLabel(p, QStringLiteral("l") + e + QStringLiteral("A"), QRect(24, 21, 432, 18));
        answer->setFont(Face(9, false));
        answer->setWordWrap(true);
        p->hide();
        eventPanels[name] = p;
    }
    // The scroll area takes ownership of the holder, and with it of all the event panels.
    sbEvents->setWidget(holder);

    auto* demo = new QFrame(tsStats);
    demo->setObjectName(QStringLiteral("pDemographics"));
    demo->setGeometry(498, 6, 490, 250);
    demo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Paper(demo);
    lPopulationI = plat::ui::MakeLabel(demo, QStringLiteral("lPopulationI"), QRect(8, 4, 474, 24));
    lPopulationI->setFont(Face(11, true));
    Ink(lPopulationI);
    iPopDemPyr = new QLabel(demo);
    iPopDemPyr->setObjectName(QStringLiteral("iPopDemPyr"));
    iPopDemPyr->setGeometry(8, 32, 230, 210);
    const char* const captions[6] = {"Life expectancy", "Fertility", "Young", "Working age", "Elderly", "Active workforce"};
    // In step with the captions above and with the assignments after the loop: a row moved in one
    // must be moved in all three.
    const char* const names[6] = {"lLifeExp", "lFertility", "lP1", "lP2", "lP3", "lP2_WF"};
    std::array<QLabel*, 6> values{};
    for (int i = 0; i < 6; ++i) {
        const int top = 36 + i * 34;
        auto* c = plat::ui::MakeLabel(demo, QStringLiteral("lDemC%1").arg(i + 1), QRect(248, top, 150, 30),
                                      QString::fromLatin1(captions[i]));
        c->setWordWrap(true);
        c->setFont(Face(10, false));
        Ink(c);
        // Collected by row first, so that one loop can lay out the table; the named members are
        // set from the array afterwards.
        values[std::size_t(i)] =
            plat::ui::MakeLabel(demo, QString::fromLatin1(names[i]), QRect(400, top, 80, 30), {}, kRightAligned);
        values[std::size_t(i)]->setFont(Face(10, true));
        Ink(values[std::size_t(i)]);
    }
    lLifeExp = values[0];
    lFertility = values[1];
    lP1 = values[2];
    lP2 = values[3];
    lP3 = values[4];
    lP2_WF = values[5];

    // The order gives both the place in the grid and the match with the settings keys and default
    // variables in ShowStats, which use the same index.
    static const char* const chartNames[11] = {"fGraph1_1", "fGraph2_1", "fGraph3_1", "fGraph4_1", "fGraph1_2", "fGraph2_2",
                                               "fGraph3_2", "fGraph4_2", "fGraph1_3", "fGraph2_3", "fGraph3_3"};
    for (int k = 0; k < 11; ++k) {
        auto* g = new TfGraph(model_, tsStats);
        g->setObjectName(QString::fromLatin1(chartNames[k]));
        // Four charts a row: k = 5 is the second chart of the second row, at x = 252, y = 382. The
        // last row ends at 262 + 240 + 116 = 618, above the slider.
        g->setGeometry(6 + (k % 4) * 246, 262 + (k / 4) * 120, 242, 116);
        g->SetPlayerColours([](int slot) { return PlayerColourOfSlot(slot); });
        charts[std::size_t(k)] = g;
    }
    // The twelfth place of the grid names the players in the colours of their lines.
    auto* legend = new QFrame(tsStats);
    legend->setObjectName(QStringLiteral("pPlayersA"));
    legend->setGeometry(6 + 3 * 246, 262 + 2 * 120, 242, 116);
    legend->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Paper(legend);
    for (int n = 1; n <= 8; ++n) {
        auto* l = plat::ui::MakeLabel(legend, QStringLiteral("lPlayer%1a").arg(n),
                                      QRect(6 + ((n - 1) / 4) * 118, 4 + ((n - 1) % 4) * 27, 114, 24));
        l->setFont(Face(10, true));
        Ink(l, PlayerColourOfSlot(n));
        // ShowStats shows as many names as there are players.
        l->hide();
        lPlayerA[std::size_t(n)] = l;
    }
}

// The labels are made with empty rectangles, and PlaceSlider alone positions the whole group, so
// that it can be moved or resized in one call.
void ResultsWindow::BuildSlider() {
    lCalYearC = plat::ui::MakeLabel(this, QStringLiteral("lCalYearC"), QRect(), QStringLiteral("Year"), kRightAligned);
    lCalYearC->setFont(Face(11, true));
    slYear = new plat::Slider(Qt::Horizontal, this);
    slYear->setObjectName(QStringLiteral("slYear"));
    slYear->setRange(1900, 2200);
    // Key and page steps follow the five-year turns. A drag can still stop in between, which
    // slYearChange corrects.
    slYear->setSingleStep(5);
    slYear->setPageStep(5);
    plat::ui::UseSliderPictures(slYear);
    lCurrentYear = plat::ui::MakeLabel(this, QStringLiteral("lCurrentYear"), QRect());
    lCurrentYear->setFont(Face(12, true));
    const int years[4] = {1900, 2000, 2100, 2200};
    for (int i = 0; i < 4; ++i) {
        lYears[std::size_t(i)] = plat::ui::MakeLabel(this, QStringLiteral("lY%1").arg(years[i]), QRect(),
                                                     QString::number(years[i]), kCentred);
        lYears[std::size_t(i)]->setFont(Face(9, false));
    }
    PlaceSlider(200, 440);
    // Connected last, so that nothing in the setup above can reach slYearChange, which relies on
    // the year label and the pages.
    connect(slYear, &plat::Slider::Changed, this, plat::Guarded([this] { slYearChange(); }));
}

void ResultsWindow::PlaceSlider(int left, int width) {
    lCalYearC->setGeometry(left, 690, 80, 22);
    slYear->setGeometry(left + 90, 690, width, 22);
    lCurrentYear->setGeometry(left + 100 + width, 690, 70, 22);
    const int years[4] = {1900, 2000, 2100, 2200};
    // Centres each label, 40 wide, under its year, taking the track to start five pixels inside
    // the slider at both ends. With left 200 and width 440, the year 2000 lies at 295 + 430 * 100
    // / 300 = 438, so its label starts at 418. Multiplying before dividing keeps the integer
    // result accurate.
    for (int i = 0; i < 4; ++i)
        lYears[std::size_t(i)]->setGeometry(left + 90 + 5 + (width - 10) * (years[i] - 1900) / 300 - 20, 712, 40, 18);
}

int ResultsWindow::SliderYear() const { return slYear->value(); }

void ResultsWindow::slYearChange() {
    // The setValue below can signal a change again; the flag makes that inner call return at once.
    if (yearChanging_) return;
    plat::FlagGuard guard(yearChanging_);
    int v = slYear->value();
    // Rounds down to a turn year, so 1958 becomes 1955.
    if (v % 5 != 0) v = v / 5 * 5;
    if (v > LastSliderYear()) v = LastSliderYear();
    // Applied after the upper bound, so the start year wins if the two ever cross.
    if (v < model_.GetStartYear()) v = model_.GetStartYear();
    if (v != slYear->value()) slYear->setValue(v);
    // The label's text serves as the record of the year last taken over. A drag from 1955 to 1958
    // snaps back to 1955 and ends here, which spares the model a full recalculation.
    if (QString::number(v) == lCurrentYear->text()) return;
    // Only the page in view is redrawn below. The other one catches up when pGClick switches to
    // it.
    lCurrentYear->setText(QString::number(v));
    if (pcFinalScore->currentWidget() == tsScore)
        ShowContentmentGraphs();
    else if (pcFinalScore->currentWidget() == tsStats)
        ShowStats();
}

void ResultsWindow::pGClick(QWidget* sender) {
    QWidget* button = sender;
    // A press on the caption arrives with the label, so its parent is the button.
    if (qobject_cast<QLabel*>(sender)) button = sender->parentWidget();
    QWidget* target = nullptr;
    if (button == pG_Final) target = tsFinal;
    // Without histories the button may be null; the second test keeps a null sender from being
    // taken for it.
    if (button == pG_Histories && pG_Histories) target = tsHistories;
    if (button == pG_Score) target = tsScore;
    if (button == pG_Stats) target = tsStats;
    if (!target) return;
    QWidget* before = pcFinalScore->currentWidget();
    // The page being left is told before the switch, and only while the window is on screen, so
    // choosing a tab before the window is shown does not count as leaving one.
    if (isVisible()) LeavingTab(before);
    pcFinalScore->setCurrentWidget(target);
    // All buttons are restyled, not just two, so the look is right whichever tab was active
    // before. The active one is sunken and placed beneath its siblings.
    for (QFrame* b : tabButtons_) {
        const bool active = b == button;
        b->setFrameShadow(active ? QFrame::Sunken : QFrame::Raised);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, active ? kTabActive : kTabIdle);
        b->setPalette(pal);
        if (active)
            b->lower();
        else
            b->raise();
    }
    // A page is filled when it is entered, with the slider's present year. Pressing the tab
    // already open calculates nothing again.
    if (target != before) {
        if (target == tsScore) ShowContentmentGraphs();
        if (target == tsStats) ShowStats();
    }
    // The slider and its labels are children of the window, not of a page, so they have to be
    // hidden by hand on the tabs that have no year.
    const bool yearTabs = target == tsScore || target == tsStats;
    for (QWidget* w : std::initializer_list<QWidget*>{slYear, lCalYearC, lCurrentYear}) w->setVisible(yearTabs);
    for (QLabel* l : lYears) l->setVisible(yearTabs);
    // Comes last, when the new page is current and filled and the slider's visibility is settled.
    AfterTabSwitch(target);
}

// ScoreCategory is given no player, so the list belongs to the player whose score was computed
// last. ComputeScore must therefore run for the wanted player right before this.
void ResultsWindow::ListScoreItems() {
    // All rows are hidden first, so that a shorter list leaves none of the former items standing.
    for (int k = 1; k <= kItemRows; ++k) {
        lItem[std::size_t(k)]->hide();
        lItemS[std::size_t(k)]->hide();
    }
    int k = 0;
    // c walks through the score categories and k through the rows used. The two drift apart as
    // empty categories are skipped, and the walk stops early when the rows run out.
    for (int c = 1; c <= 30 && k < kItemRows; ++c) {
        std::string name;
        const double v = model_.ScoreCategory(c, name);
        // Practically zero, positive or negative, takes no row; real penalties are listed like
        // gains.
        if (std::abs(v) <= 0.001) continue;
        ++k;
        lItem[std::size_t(k)]->setText(QString::fromStdString(name));
        lItemS[std::size_t(k)]->setText(Fixed(v, 1));
        lItem[std::size_t(k)]->show();
        lItemS[std::size_t(k)]->show();
    }
    // Five pixels of margin above and below the rows. Five items give a height of 90 and a top at
    // 570, and no items leave a strip 10 high.
    const int h = k * 16 + 10;
    pYourScore->setGeometry(pYourScore->x(), kScoreItemsBottom - h, pYourScore->width(), h);
}

void ResultsWindow::ShowScores() {
    const int p = StatsPlayer();
    // Both texts start empty on each call, before AfterScores runs at the end.
    lCong->clear();
    lInfoC->clear();
    std::string text;
    // Returns the total and fills text with its explanation, which becomes the tooltip of the
    // figure.
    const int32_t own = model_.ComputeScore(p, text);
    lScore->setText(QString::number(own));
    lScore->setToolTip(QString::fromStdString(text));
    const int players = Players();
    for (int n = 1; n <= 8; ++n) {
        const bool on = n <= players;
        lPlayer[std::size_t(n)]->setVisible(on);
        lPlayerScore[std::size_t(n)]->setVisible(on);
        // Rows beyond the number of players are hidden, and the model is not asked about players
        // who are not in the game.
        if (!on) continue;
        std::string name, explanation;
        model_.GetPlayerName(n, false, name);
        lPlayer[std::size_t(n)]->setText(QString::fromStdString(name));
        lPlayerScore[std::size_t(n)]->setText(QString::number(model_.ComputeScore(n, explanation)));
        lPlayerScore[std::size_t(n)]->setToolTip(QString::fromStdString(explanation));
    }
    // The items belong to the player whose score heads the tab: computed last, so they are hers.
    model_.ComputeScore(p, text);
    ListScoreItems();
    AfterScores();
}

void ResultsWindow::ShowContentmentGraphs() {
    const int y = SliderYear();
    for (int n = 1; n <= 8; ++n) {
        TfrContentmentGraph* g = frContentmentGraph[std::size_t(n)];
        // Must come before any call for the player, since all eight charts exist even in a smaller
        // game.
        if (n > Players()) {
            g->hide();
            continue;
        }
        // Each chart at its own width, so that its plot shows one pixel a year from 1900 to 2200;
        // two a row, as tall as the rows allow.
        const int players = std::min(Players(), 8);
        // Rounds up, so an odd player gets a row too: five players need three rows.
        const int rows = (players + 1) / 2;
        // The space is shared out with four pixels between rows. Four rows get 618 / 4 - 4 = 150
        // each; three would get 202 and are held at 165.
        const int h = std::min(kContentmentChartHeight, (kChartsPageHeight - 4) / rows - 4);
        g->setGeometry(6 + ((n - 1) % 2) * (kContentmentChartWidth + 6), 4 + ((n - 1) / 2) * (h + 4),
                       kContentmentChartWidth, h);
        g->show();
        std::string name, explanation;
        model_.GetPlayerName(n, false, name);
        const int32_t score = model_.ComputeScore(n, explanation);
        // The explanation from ComputeScore hangs on the chart's caption, where the score itself
        // is shown.
        g->lCaption->setToolTip(QString::fromStdString(explanation));
        g->Draw(n, y, QString::fromStdString(name) + QStringLiteral(": ") + QString::number(score));
    }
}

// Places the shown panels one under another in the order ShowStats listed them. It measures the
// texts the labels hold at this moment, so it has to run after every change of text.
void ResultsWindow::StackEventPanels() {
    int top = 1;
    for (QFrame* panel : shownEventPanels_) {
        // Dropping the leading p gives the event name from which the label names are built.
        const QString e = panel->objectName().mid(1);
        auto* title = panel->findChild<QLabel*>(QStringLiteral("l") + e);
        const QLabel* prob = panel->findChild<QLabel*>(QStringLiteral("l") + e + QStringLiteral("Prob"));
        auto* answer = panel->findChild<QLabel*>(QStringLiteral("l") + e + QStringLiteral("A"));
        // A line too long for the panel wraps and the panel grows with it, so that it reads whole.
        int bottom = 21;
        if (title) {
            // The title may run up to the probability label, or to six pixels from the panel's
            // edge where there is none: 384 or 450 pixels wide.
            const int width = (prob ? prob->x() : panel->width() - 6) - title->x();
            title->setGeometry(title->x(), 2, width, std::max(20, title->heightForWidth(width)));
            bottom = title->y() + title->height() - 1;
        }
        if (answer) {
            // The answer starts where the title ended. With one line each, the title ends at 21
            // and the answer at 39, which gives the panel its usual height of 42.
            answer->setGeometry(answer->x(), bottom, answer->width(), std::max(18, answer->heightForWidth(answer->width())));
            bottom = answer->y() + answer->height();
        }
        panel->setGeometry(1, top, panel->width(), bottom + 3);
        top += panel->height();
    }
    // The holder is at least about as tall as the scroll area, so that its paper fills the view
    // when there are few panels or none.
    if (QWidget* holder = sbEvents->widget()) holder->resize(holder->width(), std::max(top + 1, sbEvents->height() - 4));
}

// Only measures and stacks again. It asks nothing of the model and keeps the panels that are
// shown.
void ResultsWindow::FitTexts() { StackEventPanels(); }

void ResultsWindow::ShowStats() {
    TfFunc& f = model_;
    const int y = SliderYear();
    const int p = StatsPlayer();
    // The panels are reused between years, so all are hidden and the list of shown ones emptied
    // before the new year's are picked.
    for (auto& [name, panel] : eventPanels) panel->hide();
    shownEventPanels_.clear();
    if (f.SLVisibleAction.Exists(p, y)) {
        const vd::StringList& shown = f.SLVisibleAction.At(p, y);
        // A named object, because answers and chances are references that may refer to it
        // throughout the loop.
        const vd::StringList empty;
        const vd::StringList& answers = f.SLVisibleActionT.Exists(p, y) ? f.SLVisibleActionT.At(p, y) : empty;
        const vd::StringList& chances = f.SLVisibleActionP.Exists(p, y) ? f.SLVisibleActionP.At(p, y) : empty;
        // The three lists are parallel: entry i of the answers and of the chances belongs to the
        // event shown[i]. The later two may be missing or shorter, so each use checks i against
        // their size.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto it = eventPanels.find(shown[i]);
            // An event without a panel is passed over, while i still advances and the lists stay
            // paired.
            if (it == eventPanels.end()) continue;
            QFrame* panel = it->second;
            panel->show();
            shownEventPanels_.push_back(panel);
            const QString e = QString::fromStdString(shown[i]);
            if (auto* title = panel->findChild<QLabel*>(QStringLiteral("l") + e)) Ink(title, kEventTitle);
            if (auto* prob = panel->findChild<QLabel*>(QStringLiteral("l") + e + QStringLiteral("Prob"))) {
                // The chance the event had when it struck, as the events screen showed it; the
                // year as played to its end (walls raised, plants a war destroyed) would give
                // another. A game that kept no chance has it reckoned on the year as it stands.
                double chance = 0;
                // The kept chance is used when it exists and reads as a number; in all other cases
                // the model is asked.
                if (i >= chances.size() || !vd::ParseFileReal(chances[i], chance))
                    chance = f.EventProbability(p, y, shown[i], 0);
                prob->setText(Fixed(outcome::ChancePercent(chance), 1) + QStringLiteral("%"));
                Ink(prob, kProbability);
            }
            if (auto* answer = panel->findChild<QLabel*>(QStringLiteral("l") + e + QStringLiteral("A"))) {
                // A missing answer clears the label, because the panel may still hold the text of
                // another year.
                answer->setText(i < answers.size() ? ResponseText(answers[i]) : QString());
                Ink(answer, kResponse);
            }
        }
    }
    // Replaces the fixed caption of an event with one that carries the year's figure. It is set
    // whether or not the panel is shown, and an event without a label is passed over.
    auto world = [&](const char* event, const QString& text) {
        if (auto* l = findChild<QLabel*>(QStringLiteral("l") + QString::fromLatin1(event))) l->setText(text);
    };
    // Cut to whole degrees, so that "exceeds" holds: a rise of 2.7 reads as exceeding 2.0.
    world("TemperatureRise", Tr("Temperature rise exceeds ") + Fixed(std::trunc(f.GetTempChange(y)), 1) + Tr("C"));
    world("SeaLevelRise", Tr("Sea level rise exceeds ") + Fixed(f.SeaLevelRise(y), 1) + QStringLiteral(" m"));
    world("OceanAcidity", Tr("Ocean water acidity grows by ") + Fixed(f.OceanAcidityPercent(y), 0) +
                              Tr("%, massive disruption in ocean food webs"));
    world("MassExtinction", Tr("Plant and animal mass extinction in progress. Extinct species: ") +
                                QString::number(std::nearbyint(f.GetValD(p, y, "ExtinctSpecies"))) + QStringLiteral("%"));
    // After the world texts, whose length can change the number of lines and so the panel heights.
    StackEventPanels();

    // Demographics of the year.
    const int d = DemographicsPlayer();
    PopulationTitle()->setText(Tr("Demographics details") + QStringLiteral(" [") +
                               TfUtil::FormatAdaptive(f.GetPopulation(d, y)) + QStringLiteral("]"));
    const double W = f.GetWelfare(d, y);
    const double G = f.GDPPerCapita(d, y);
    // The age bands are read with this index; life expectancy, birth rate and the pyramid use
    // LifeIndex instead. Both come from the same welfare and GDP per head.
    const double x = DemographicsIndex(W, G);
    const double b0 = f.PopulationInAgeBand(d, y, x, 0), b1 = f.PopulationInAgeBand(d, y, x, 1),
                 b2 = f.PopulationInAgeBand(d, y, x, 2);
    const double all = b0 + b1 + b2;
    // Guards the divisions below against an empty population.
    if (all > 0) {
        lP1->setText(Fixed(100 * b0 / all, 1) + QStringLiteral("%"));
        lP2->setText(Fixed(100 * b1 / all, 1) + QStringLiteral("%"));
        // The elderly are the remainder. Bands of 300, 600 and 100 give 30.0%, 60.0% and 10.0%.
        lP3->setText(Fixed(100 * (1 - (b0 + b1) / all), 1) + QStringLiteral("%"));
    }
    const double xl = LifeIndex(W, G);
    lLifeExp->setText(QString::number(f.ComputeLifeExpectancy(d, y, xl)));
    lFertility->setText(Fixed(f.BirthRate(d, y, xl), 1));
    lP2_WF->setText(Fixed(f.WorkingShare(d, y) * 100, 1) + QStringLiteral("%"));
    QImage pyramid(iPopDemPyr->size(), QImage::Format_RGB32);
    // A new image holds arbitrary pixels, so the background is filled before the model draws on
    // it.
    pyramid.fill(QColor(0xEE, 0xF2, 0xEC));
    {
        // The inner block ends the canvas, and with it the painter, before the image is turned
        // into a pixmap.
        PictureCanvas canvas(pyramid);
        f.DrawPopulationPyramid(d, y, xl, canvas);
    }
    iPopDemPyr->setPixmap(QPixmap::fromImage(pyramid));

    // The charts: this player's lines up to the last year played, every region shown at its end.
    const int last = std::min(int(f.GetEndYear()) - 5, LastSliderYear());
    // The range is set on all charts before any ShowVariable call, so that they draw with the new
    // year and player.
    for (TfGraph* g : charts) g->SetRange(p, y, AxisEndYear(), f.GetStartYear(), last, true);
    // The variables are read from the settings the first time only. A later change of year keeps
    // what the charts show by then.
    if (!infoGraphLoaded_) {
        static const char* const defaults[11] = {"GDP total", "Population", "Electr. and Heat demand", "Liquid fuels demand",
                                                 "GDP per capita", "Food demand", "CO2 emissions", "CO2 concentration",
                                                 "Outlook", "Technology: Total", "Total pollution cost"};
        for (int k = 0; k < 11; ++k) {
            QString name = fUtil ? fUtil->ReadIni(TfUtil::SettingsFile(), QString::fromLatin1(plat::settings::kInfoGraph),
                                                  QString::fromLatin1(plat::settings::kInfoGraphKeys[k]))
                                 : QString();
            // The default at the same index steps in both when the setting is missing and when
            // there is no fUtil to read it with.
            if (name.isEmpty()) name = QString::fromLatin1(defaults[k]);
            charts[std::size_t(k)]->ShowVariable(name);
        }
        infoGraphLoaded_ = true;
    }
    // The empty name chooses no new variable. The call is made on every pass, after the new range
    // has been set.
    for (TfGraph* g : charts) g->ShowVariable(QString());
    for (int n = 1; n <= 8; ++n) {
        // The legend follows the number of players, as the score rows do.
        const bool on = n <= Players();
        lPlayerA[std::size_t(n)]->setVisible(on);
        if (!on) continue;
        std::string name;
        f.GetPlayerName(n, false, name);
        lPlayerA[std::size_t(n)]->setText(QString::fromStdString(name));
    }
}

// Welfare counts exponentially, each step multiplying its part by 1.3, while GDP per head counts
// in proportion. W = 2 and G = 30 give 2/3 * 1.69 + 10, about 11.13.
double ResultsWindow::DemographicsIndex(double W, double G) const { return (2.0 / 3.0) * std::pow(1.3, W) + G / 3.0; }
// Gives the same value as DemographicsIndex, but stands apart so that the life figures and the
// pyramid have an index of their own in ShowStats.
double ResultsWindow::LifeIndex(double W, double G) const { return DemographicsIndex(W, G); }

}  // namespace outcome
