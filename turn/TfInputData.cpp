// The turn screen's window: its layout, fixed pictures, side panels, sheets, window buttons,
// modal showing and closing.
#include "turn/TfInputData.h"

#include "model/TfFunc.h"
#include "platform/HeldFolder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"
#include "turn/TurnDialogs.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Builds the turn window once, from its constructor, and then runs its showing and closing. The
// build lays out the top strip, the side panels and the detail area, makes commands, menus and
// figures, and last gives pictures to labels it finds by object name. Presses on the side panels
// pass through the event filter to pG_Click, which swaps header pictures and the current sheet.
// ShowModal waits in an event loop of its own until done ends it. The two share closing_:
// ShowModal clears it and done sets it, so the closing work runs once per showing.
TfInputData* fInputData = nullptr;

using plat::Tr;
using plat::skin::FillGround;
using plat::skin::PixelFace;

namespace {

constexpr int kWidth = 978;
// The detail area gets what the bands above it leave: 714 - 28 - 173 - 103 = 410 pixels. A change
// to any of these heights moves or resizes the sheets.
constexpr int kHeight = 714;
// The screen's own title bar is a pixel lower than the dialogs' caption bars.
constexpr int kTitleBar = 28;
constexpr int kTopStrip = 173;
// Five panels side by side take 975 of the window's 978 pixels, so a wider panel needs a wider
// window.
constexpr int kPanelWidth = 195;
constexpr int kPanelHeight = 103;
constexpr int kHeaderHeight = 24;

const QColor kBackground(225, 226, 207);
// The players list sits on light paper inside the dark top strip, so that every player's
// colour reads; the budget column and the year read light on the dark strip.
const QColor kStripText(238, 242, 236);
// For the plain budget captions, the budget rule and the year's caption; the values beside them
// take the brighter kStripText.
const QColor kStripMuted(196, 206, 200);
const QColor kPaper(246, 244, 230);
// Light enough that the players' grey reads on it.
const QColor kHighlight(232, 237, 206);

// Labels and the window's buttons read the same colour.
void SetColour(QWidget* w, const QColor& c) { plat::skin::SetTextColour(w, c, {QPalette::WindowText, QPalette::ButtonText}); }

// The window and the parent are separate arguments because SetPicture belongs to the window, while
// the label may lie on a panel or a sheet. An empty file name makes the label without a picture.
QLabel* MakePicture(plat::SkinnedWindow* window, QWidget* parent, const QString& name, QRect geometry,
                    const QString& file) {
    QLabel* label = plat::ui::MakeLabel(parent, name, geometry);
    if (!file.isEmpty()) window->SetPicture(label, file);
    return label;
}

// The button paints no ground of its own, so a picture label under it shows through. On hover it
// lays white at 40/255, about 16 percent, over that picture.
QToolButton* MakeFlatButton(QWidget* parent, const QString& name, QRect geometry) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); }"));
    return b;
}

}  // namespace

// The model is kept by reference, not copied, so it must outlive the window.
TfInputData::TfInputData(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfInputData"), QSize(kWidth, kHeight)), model_(model) {
    FormCreate();
}

// The order of the steps counts. The top strip, panels and sheets come first, and
// LoadFixedPicturesOnSheets comes last because it looks up labels by name and skips any that do
// not exist yet.
void TfInputData::FormCreate() {
    SetTitle(QStringLiteral("Verdanth"));
    // The turn screen stays where it is: a press on its title bar does nothing.
    SetDragLimit(0);
    setFont(PixelFace(13));
    FillGround(this, kBackground);
    SetColour(this, Qt::black);
    FImagesDir = plat::ImagesDir();
    FPictureCodes.fill(-1);

    const auto bar =
        plat::ui::MakeCaptionBar(this, kWidth, QString(), QStringLiteral("iToolBar"), QStringLiteral("lTitle"));
    iToolBar = bar.toolBar;
    lTitle = bar.title;
    iToolBar->resize(kWidth, kTitleBar);
    SetPicture(iToolBar, QStringLiteral("ToolBar.jpg"));
    lTitle->resize(lTitle->width(), kTitleBar);
    lTitle->setFont(PixelFace(14, true));
    SetColour(lTitle, QColor(240, 232, 200));
    bMinimize = bar.minimize;
    bClose = bar.close;
    bMinimize->disconnect(this);
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { bCloseClick(); }));

    MakeTopStrip();
    MakeSidePanels();
    MakeDetailArea();

    // Setting the interval does not start the timer; it stays idle until something calls start.
    // done stops it again when the screen closes.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    MakeActions();
    MakeTradeMenus();
    BuildFigures();
    LoadFixedPicturesOnSheets();
}

// The background picture is made first, because later children of the same window stack above
// earlier ones; made last, it would cover the strip. Each y in here is counted from the bottom of
// the title bar.
void TfInputData::MakeTopStrip() {
    const int top = kTitleBar;
    iMainTopBackground = MakePicture(this, this, QStringLiteral("iMainTopBackground"),
                                     QRect(0, top, kWidth, kTopStrip), QStringLiteral("I_MainTopBackground.jpg"));

    // The budget column: revenue, the nine spending lines, a rule and what is left.
    auto budgetRow = [&](const QString& caption, const QString& valueName, int y, bool strong) {
        // The caption takes the value's object name plus "C", as in lFundsSpendCat4C. The event
        // filter tests the start of the name, so a double click on either label of a spending line
        // works.
        QLabel* c = plat::ui::MakeLabel(this, valueName + QStringLiteral("C"), QRect(10, top + y, 104, 16), caption);
        QLabel* v = plat::ui::MakeLabel(this, valueName, QRect(112, top + y, 84, 16));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetColour(c, strong ? kStripText : kStripMuted);
        SetColour(v, kStripText);
        c->setFont(PixelFace(13, strong));
        v->setFont(PixelFace(13, strong));
        // A double click on a budget line opens the research dialog.
        c->installEventFilter(this);
        v->installEventFilter(this);
        return v;
    };
    lBudget = budgetRow(QStringLiteral("Revenue"), QStringLiteral("lBudget"), 5, true);
    // Spending categories from top to bottom: Welfare, Energy, Efficiency, Research, Trade,
    // Environment, Bank, Crises, Other.
    static constexpr std::array<std::pair<int, const char*>, 9> kRows = {{{1, "Welfare"},
                                                                         {2, "Energy"},
                                                                         {3, "Efficiency"},
                                                                         {4, "Research"},
                                                                         {5, "Trade"},
                                                                         {6, "Environment"},
                                                                         {7, "Bank"},
                                                                         {9, "Crises"},
                                                                         {8, "Other"}}};
    // The array is indexed by category number, not by position on the screen. The eighth line (i =
    // 7) is category 9 at y = 23 + 98 = 121, the ninth is category 8 at y = 135. Entry 0 is never
    // filled and stays null. The last line ends at 135 + 16 = 151, just where the rule is drawn.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const auto [cat, caption] = kRows[i];
        lFundsSpendCat[std::size_t(cat)] = budgetRow(QString::fromLatin1(caption),
                                                     QStringLiteral("lFundsSpendCat%1").arg(cat), 23 + int(i) * 14, false);
    }
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("sBudgetRule"));
    // Below the last line's letters, clear of them.
    rule->setGeometry(10, top + 151, 186, 1);
    FillGround(rule, kStripMuted);
    lAvailableFunds = budgetRow(QStringLiteral("Available"), QStringLiteral("lAvailableFunds"), 153, true);

    // The contentment chart's place; the chart draws itself into it.
    frContentmentGraph1 = new QFrame(this);
    frContentmentGraph1->setObjectName(QStringLiteral("frContentmentGraph1"));
    frContentmentGraph1->setGeometry(206, top + 7, 358, kTopStrip - 14);
    frContentmentGraph1->setFrameStyle(QFrame::Box | QFrame::Plain);
    FillGround(frContentmentGraph1, QColor(36, 54, 64, 200));
    SetColour(frContentmentGraph1, QColor(58, 82, 94));

    // The players list on its paper card.
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("pPlayers"));
    card->setGeometry(572, top + 7, 200, kTopStrip - 14);
    card->setFrameStyle(QFrame::Box | QFrame::Plain);
    FillGround(card, kPaper);
    SetColour(card, QColor(150, 150, 130));
    // Made before the name and score labels so that it lies under them as the highlight bar. It
    // starts on the place of row 1 and has the height of one row.
    sPlayer = new QFrame(card);
    sPlayer->setObjectName(QStringLiteral("sPlayer"));
    sPlayer->setGeometry(2, 20, 196, 15);
    FillGround(sPlayer, kHighlight);
    lScore = plat::ui::MakeLabel(card, QStringLiteral("lScore"), QRect(120, 2, 72, 16), QStringLiteral("Score"));
    lScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lScore->setFont(PixelFace(13, true));
    // The card's frame colour is too light for a text on its paper.
    SetColour(lScore, QColor(96, 96, 80));
    // Slots count from 1, so entry 0 of both arrays stays null. Row n starts at 20 + (n - 1) * 15:
    // row 1 at 20, row 8 at 125, ending at 140, where the status line begins. A ninth row would
    // run into it.
    for (int n = 1; n <= 8; ++n) {
        const int y = 20 + (n - 1) * 15;
        lPlayer[std::size_t(n)] = plat::ui::MakeLabel(card, QStringLiteral("lPlayer%1").arg(n), QRect(8, y, 132, 15));
        lPlayerScore[std::size_t(n)] =
            plat::ui::MakeLabel(card, QStringLiteral("lPlayer%1Score").arg(n), QRect(140, y, 52, 15));
        lPlayerScore[std::size_t(n)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ColourPlayerRow(n, false);
    }
    lStatus = plat::ui::MakeLabel(card, QStringLiteral("lStatus"), QRect(6, 140, 188, 17));
    lStatus->setAlignment(Qt::AlignCenter);
    lStatus->setFont(PixelFace(12, true));
    // Dark from the start: the waits write here before any reminder has set a colour, and the
    // card's frame colour is too light for a text on its paper.
    SetColour(lStatus, Qt::black);

    // Year, objectives, undo and redo, next turn.
    const int right = 782;
    // The column is 978 - 782 - 8 = 188 pixels wide, which leaves a margin of 8 at the window's
    // right edge.
    const int w = kWidth - right - 8;
    QLabel* yearC = plat::ui::MakeLabel(this, QStringLiteral("lCurrentYearC"), QRect(right, top + 4, 60, 18),
                                        QStringLiteral("Year"));
    SetColour(yearC, kStripMuted);
    lCurrentYear = plat::ui::MakeLabel(this, QStringLiteral("lCurrentYear"), QRect(right + 60, top + 2, w - 60, 30));
    lCurrentYear->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCurrentYear->setFont(PixelFace(26, true));
    SetColour(lCurrentYear, kStripText);

    JvSpeedButton1 = plat::ui::MakeStandardButton(this, "JvSpeedButton1", QStringLiteral("Objectives"),
                                                  QRect(right, top + 38, w, 28));

    // Four buttons with three gaps of 4 pixels: (188 - 12) / 4 = 44. They start at 782, 830, 878
    // and 926, and the last ends at 970, flush with the other controls of the column.
    const int bw = (w - 3 * 4) / 4;
    auto undo = [&](QLabel*& picture, QToolButton*& button, const char* pictureName, const char* buttonName,
                    const char* file, int i) {
        // Picture and button share one rectangle. The button is made second, so it lies on top and
        // takes the clicks, while its transparent ground lets the picture show.
        const QRect r(right + i * (bw + 4), top + 72, bw, 30);
        picture = MakePicture(this, this, QString::fromLatin1(pictureName), r, QString::fromLatin1(file));
        button = MakeFlatButton(this, QString::fromLatin1(buttonName), r);
    };
    undo(iActionPrevMax, bPrevMax, "iActionPrevMax", "bPrevMax", "ActionPrevMax.jpg", 0);
    undo(iActionPrev, bPrev, "iActionPrev", "bPrev", "ActionPrev.jpg", 1);
    undo(iActionNext, bNext, "iActionNext", "bNext", "ActionNext.jpg", 2);
    undo(iActionNextMax, bNextMax, "iActionNextMax", "bNextMax", "ActionNextMax.jpg", 3);

    bNextTurn = plat::ui::MakeOkButton(this, "bNextTurn", QString(), QRect(right, top + 108, w, kTopStrip - 116));
    // The face of this button is made of the three child labels below, so it carries neither a
    // text nor an icon of its own.
    bNextTurn->setIcon(QIcon());
    lNextTurnC = plat::ui::MakeLabel(bNextTurn, QStringLiteral("lNextTurnC"), QRect(24, 6, 74, 20));
    lNextTurn = plat::ui::MakeLabel(bNextTurn, QStringLiteral("lNextTurn"), QRect(24, 24, 74, 24));
    lNextTurnC->setFont(PixelFace(14));
    lNextTurn->setFont(PixelFace(20, true));
    iNextTurnArrow = plat::ui::MakeLabel(bNextTurn, QStringLiteral("iNextTurnArrow"), QRect(w - 58, 10, 40, 32));
    iNextTurnArrow->setScaledContents(false);
    iNextTurnArrow->setAlignment(Qt::AlignCenter);
    iNextTurnArrow->setPixmap(plat::LoadGlyph(QStringLiteral("ArrowR.bmp"), QSize(32, 32)));
    // The labels cover much of the button. Making them transparent for the mouse lets presses and
    // hovering reach the button itself.
    for (QLabel* l : {lNextTurnC, lNextTurn, iNextTurnArrow}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        SetColour(l, Qt::white);
    }
    lNextTurnC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lNextTurn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lX1 = plat::ui::MakeLabel(this, QStringLiteral("lX1"), QRect(right, top, 20, 12));
    lX2 = plat::ui::MakeLabel(this, QStringLiteral("lX2"), QRect(right + 20, top, 20, 12));
    lX1->hide();
    lX2->hide();
}

// The table holds the addresses of the panel and header fields, so one loop can fill all ten. The
// object names given here are more than labels: SetHeader finds a panel's two picture files by
// them, so a renamed panel must be renamed there too.
void TfInputData::MakeSidePanels() {
    const int top = kTitleBar + kTopStrip;
    struct Side {
        QFrame** panel;
        QLabel** header;
        const char* panelName;
        const char* headerName;
        const char* file;
        const char* title;
    };
    const std::array<Side, 5> sides = {{{&pG_Society, &iST, "pG_Society", "iST", "I_ST.jpg", "Society"},
                                        {&pG_Energy, &iET, "pG_Energy", "iET", "I_ET.jpg", "Energy"},
                                        {&pG_Food, &iFT, "pG_Food", "iFT", "I_FT.jpg", "Food"},
                                        {&pG_Pollution, &iPT, "pG_Pollution", "iPT", "I_PT.jpg", "Pollution"},
                                        {&pG_Info, &iIT, "pG_Info", "iIT", "I_IT.jpg", "Info"}}};
    // (978 - 975) / 2 is 1 in whole numbers: one pixel stays free on the left and two on the
    // right.
    const int left = (kWidth - 5 * kPanelWidth) / 2;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(sides[i].panelName));
        panel->setGeometry(left + int(i) * kPanelWidth, top, kPanelWidth, kPanelHeight);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        FillGround(panel, QColor(236, 236, 222));
        SetColour(panel, QColor(170, 172, 150));
        panel->setCursor(Qt::PointingHandCursor);
        panel->installEventFilter(this);
        *sides[i].panel = panel;
        *sides[i].header = MakePicture(this, panel, QString::fromLatin1(sides[i].headerName),
                                       QRect(0, 0, kPanelWidth, kHeaderHeight), QString::fromLatin1(sides[i].file));
        (*sides[i].header)->installEventFilter(this);
        // The panel's title lies on its header picture; a click on it opens the sheet too.
        QLabel* title =
            plat::ui::MakeLabel(panel, QString::fromLatin1(sides[i].headerName) + QStringLiteral("C"),
                                QRect(8, 0, kPanelWidth - 40, kHeaderHeight), QString::fromLatin1(sides[i].title));
        title->setFont(PixelFace(14, true));
        SetColour(title, QColor(246, 244, 230));
        title->installEventFilter(this);
    }
}

// Needs to run before anything that touches a sheet, since the sheets are made here. The first
// sheet added, Society, becomes the current one of the tab widget.
void TfInputData::MakeDetailArea() {
    const int top = kTitleBar + kTopStrip + kPanelHeight;
    pPC = new QFrame(this);
    pPC->setObjectName(QStringLiteral("pPC"));
    pPC->setGeometry(0, top, kWidth, kHeight - top);
    pcDetails = new QTabWidget(pPC);
    pcDetails->setObjectName(QStringLiteral("pcDetails"));
    pcDetails->setGeometry(0, 0, kWidth, kHeight - top);
    pcDetails->setDocumentMode(true);
    // Sheets are switched by the side panels and the Info buttons only.
    pcDetails->tabBar()->hide();
    pcDetails->setStyleSheet(QStringLiteral("QTabWidget::pane { border: none; }"));
    auto sheet = [&](const char* name, const char* caption) {
        // Made without a parent on purpose: addTab puts the sheet into the tab widget, which then
        // owns it.
        auto* w = new QWidget();
        w->setObjectName(QString::fromLatin1(name));
        FillGround(w, kBackground);
        pcDetails->addTab(w, QString::fromLatin1(caption));
        return w;
    };
    tsEconomy = sheet("tsEconomy", "Society");
    tsEnergy = sheet("tsEnergy", "Energy");
    tsFood = sheet("tsFood", "Food");
    tsPollution = sheet("tsPollution", "Pollution");
    tsInfo = sheet("tsInfo", "Info");
    tsInfo2 = sheet("tsInfo2", "Info");
    // In the coordinates of a sheet, 978 by 410. The sliders sit 30 pixels above its lower edge,
    // at y = 380.
    const QRect whole(0, 0, kWidth, kHeight - top);
    iIM1 = MakePicture(this, tsInfo, QStringLiteral("iIM1"), whole, QStringLiteral("I_IM.jpg"));
    iIM2 = MakePicture(this, tsInfo2, QStringLiteral("iIM2"), whole, QStringLiteral("I_IM.jpg"));
    slYear = new plat::Slider(Qt::Horizontal, tsInfo);
    slYear->setObjectName(QStringLiteral("slYear"));
    slYear->setGeometry(10, whole.height() - 30, 400, 22);
    slYear2 = new plat::Slider(Qt::Horizontal, tsInfo2);
    slYear2->setObjectName(QStringLiteral("slYear2"));
    slYear2->setGeometry(10, whole.height() - 30, 400, 22);
    for (plat::Slider* s : {slYear, slYear2}) {
        s->setSingleStep(5);
        s->setPageStep(5);
        // The Info tabs show their sliders with their charts.
        s->hide();
    }
    // Gives SheetOfPanel a valid sheet for the Info panel from the start. Later calls of
    // SetInfoPage may replace it with the other Info sheet.
    FInfoPage = tsInfo;
}

// The pictures of the Table of fixed pictures that lie on the sheets: the figures place the
// labels and buttons, the screen gives them their pictures (a label the figures already gave a
// picture keeps it).
void TfInputData::LoadFixedPicturesOnSheets() {
    // Gives the file to the first label of that name that has no picture yet, and does nothing
    // when there is none, so a misspelt name goes unnoticed. The window comes last in the search;
    // findChild looks through all descendants, so labels outside the four sheets are found there.
    auto load = [this](const QString& name, const QString& file) {
        for (QWidget* sheet : {tsEconomy, tsEnergy, tsFood, tsPollution, static_cast<QWidget*>(this)}) {
            auto* label = sheet->findChild<QLabel*>(name);
            if (label && (label->pixmap().isNull())) {
                SetPicture(label, file);
                return;
            }
        }
    };
    load(QStringLiteral("iPM"), QStringLiteral("I_PM.jpg"));
    load(QStringLiteral("iFinancialCrisis"), QStringLiteral("FinancialCrisis1.jpg"));
    load(QStringLiteral("iHydrogen"), QStringLiteral("I_Hydrogen.jpg"));
    load(QStringLiteral("iAlgae"), QStringLiteral("I_Algae.jpg"));
    load(QStringLiteral("iPollutionPersistentB"), QStringLiteral("I_PollutionPersistent.jpg"));
    // The glyph is loaded at the label's own size, so the label must have its final geometry by
    // now.
    if (auto* gun = findChild<QLabel*>(QStringLiteral("iRevolutionGun")); gun && gun->pixmap().isNull()) {
        gun->setAlignment(Qt::AlignCenter);
        gun->setPixmap(plat::LoadGlyph(QStringLiteral("Gun.bmp"), gun->size()));
    }
    static constexpr const char* kStandard[] = {
        "iGDPGrowthModifier", "iGTR", "iRunFactoriesWhenEnergyAvailable", "iStability", "iWarOnTerror", "iDefault",
        "iPopulationPolicy", "iGovtPolicy", "iWelfareUp", "iWelfareDown", "iSpaceDefencesA", "iOutlookGreen",
        "iOutlookConsumerist", "iBorrow", "iRepay", "iBuild1", "iBuild2", "iBuild3", "iBuild4", "iBuild5", "iBuild6",
        "iBuild7", "ijab0EnergyTrade", "ijab1EnergyTrade", "ijab2EnergyTrade", "ijab3EnergyTrade", "iEnergyEff",
        "iReduceLiquids", "iLiquidsHydrogen", "iLiquidsAlgae", "iLiquidsBiofuel", "iLiquidsCTL", "iLiquidsGTL",
        "iPromoteVegetarianism", "iProtectionDrought", "iProtectionFlashFloods", "iManageAgriculture", "iHydroponics",
        "iPollutionPersistent", "iPollutionPersistentMed", "iHabitatProtection", "iPollutionWater", "iPollutionAir",
        "iReduceCO2", "iReduceCH4", "iReduceN2O", "iReduceOtherGHG", "iGeoengineering", "iSeaDefences", "iGotoInfo1",
        "iGotoInfo2"};
    // These labels all share one background. Any that got a picture of its own earlier is passed
    // over by load.
    for (const char* name : kStandard) load(QString::fromLatin1(name), QStringLiteral("ButtonBackgroundStandard1.jpg"));
    static constexpr const char* kResearch[] = {"iTech0Pts", "iTech0aPts", "iTech1Pts", "iTech2Pts", "iTech3Pts", "iTech4Pts"};
    for (const char* name : kResearch) load(QString::fromLatin1(name), QStringLiteral("ButtonBackgroundResearch.jpg"));
    // Every caption strip of the Society, Energy and Food sheets and the space-defence panel.
    for (QWidget* sheet : {tsEconomy, tsEnergy, tsFood}) {
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            const QString name = label->objectName();
            // startsWith heeds upper and lower case, so IX_GTR does not match "iX" and needs its
            // own test. Strips that already have a picture are left alone.
            if ((name.startsWith(QLatin1String("iX")) || name == QLatin1String("IX_GTR")) && label->pixmap().isNull())
                SetPicture(label, QStringLiteral("bg-txt.jpg"));
        }
    }
    // Looked up by name from the window, because the loop above covers only three of the sheets.
    // Without such a panel nothing happens.
    if (auto* space = findChild<QWidget*>(QStringLiteral("pSpaceDefences"))) {
        for (QLabel* label : space->findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("iX")) && label->pixmap().isNull())
                SetPicture(label, QStringLiteral("bg-txt.jpg"));
    }
}

// Returns only after done has run. The modality is set before show, as Qt applies it when a window
// is shown. The result and closing_ are reset so that nothing is left from an earlier showing.
int TfInputData::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    setResult(0);
    closing_ = false;
    // A turn still to be opened shows the screen once it is drawn.
    if (!openingPending_) show();
    // QDialog::exec is not used because its loop ends as soon as the dialog is hidden, and this
    // screen may be hidden in the middle of a game. The finished signal comes from QDialog::done,
    // so hiding alone does not end this loop. The connection has the loop as its receiver and goes
    // away with it.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    return result();
}

void TfInputData::FormShow() { ShowWindowButtons(true); }

void TfInputData::ShowWindowButtons(bool visible) {
    bMinimize->setVisible(visible);
    bClose->setVisible(visible);
}

void TfInputData::bMinimizeClick() { plat::ui::MinimiseApplication(); }

void TfInputData::bCloseClick() {
    // Any answer but Yes leaves the game as it was, with nothing saved.
    if (fUtil->MessageBox(QStringLiteral("Do really want to close the game?"), 0, 3, 0) != plat::mrYes) return;
    try {
        // Saved before done, while the screen is still up. A replaced folder is handled by
        // StopForReplacedFolder, which closes the screen itself, hence the return after it. Any
        // other exception leaves this method before done, so the screen is not closed by this
        // click.
        model_.SaveGame(true);
    } catch (const plat::FolderReplaced& e) {
        StopForReplacedFolder(e.Folder());
        return;
    }
    done(plat::mrCancel);
}

// Tells the player first and then closes, without trying to save. The folder's name is read as
// UTF-8. The caller must not call done again, since it has already run here.
void TfInputData::StopForReplacedFolder(const std::string& folder) {
    fUtil->MessageBox(plat::Tr("The game's folder was moved, or something else was put in its place, while the game "
                               "ran. The game stops here; nothing more is written to it:") +
                          QStringLiteral("\n\r") + QString::fromStdString(folder),
                      1, 4, 0);
    done(plat::mrCancel);
}

void TfInputData::done(int result) {
    // However the screen closes, the Info tabs keep their chart choices.
    if (!closing_) {
        // Set before FormClose runs, so that a second call of done, even one made from within it,
        // does not store the choices twice. ShowModal clears it for the next showing.
        closing_ = true;
        plat::RunGuarded([this] { FormClose(); });
        Timer1->stop();
    }
    // Sets the result, hides the window and emits finished, which ends the loop in ShowModal. It
    // comes last so that the choices are stored before ShowModal returns.
    QDialog::done(result);
}

void TfInputData::FormClose() {
    // Choices that were never read in this game are not written back: a close before the Info
    // tabs were shown would otherwise wipe the player's stored charts.
    if (!FInfoGraphsLoaded) return;
    // The entry may be unset when nothing has registered it; then nothing is stored.
    if (const auto& store = turn::RegisteredTurnDialogs().storeInfoChoices) store();
}

void TfInputData::keyPressEvent(QKeyEvent* event) {
    // Escape does not leave the game: only the close button does, with its question.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would turn Escape into reject, which ends the showing without the question and
        // without saving. So the key is taken here and not passed on to the base class.
        event->accept();
        return;
    }
    plat::SkinnedWindow::keyPressEvent(event);
}

// Serves two sets of widgets: left presses on the side panels and their contents, and double
// clicks on certain labels. Returning true ends the handling of the event, so the widget itself
// does not see it. Everything else goes on to the base class.
bool TfInputData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // isAncestorOf is false for the panel itself, so the panel is compared separately.
            for (QFrame* panel : {pG_Society, pG_Energy, pG_Food, pG_Pollution, pG_Info}) {
                auto* w = qobject_cast<QWidget*>(watched);
                if (w && (w == panel || panel->isAncestorOf(w))) {
                    plat::RunGuarded([&] { pG_Click(watched); });
                    return true;
                }
            }
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Labels are recognised by object name, so renaming one cuts it off from the research
        // command. The Revenue and Available lines also send their events here, but their names
        // match nothing and a double click on them does nothing special.
        const QString name = watched->objectName();
        if (name.startsWith(QLatin1String("lFundsSpendCat")) || name == QLatin1String("Label12") ||
            name == QLatin1String("Label16") || name == QLatin1String("lLiquids_C3") ||
            name == QLatin1String("lLiquids_C4") || name == QLatin1String("lRunFactoriesWhenEnergyAvailableT1")) {
            Run(&TfInputData::aResearch1MaxExecute);
            return true;
        }
    }
    return plat::SkinnedWindow::eventFilter(watched, event);
}

// The Info panel is the one without a fixed sheet: it gives whichever Info page was set last. The
// nullptr for any other frame is how pG_Click tells that it was not handed a panel.
QWidget* TfInputData::SheetOfPanel(QFrame* panel) const {
    if (panel == pG_Society) return tsEconomy;
    if (panel == pG_Energy) return tsEnergy;
    if (panel == pG_Food) return tsFood;
    if (panel == pG_Pollution) return tsPollution;
    if (panel == pG_Info) return FInfoPage;
    return nullptr;
}

QLabel* TfInputData::HeaderOfPanel(QFrame* panel) const {
    if (panel == pG_Society) return iST;
    if (panel == pG_Energy) return iET;
    if (panel == pG_Food) return iFT;
    if (panel == pG_Pollution) return iPT;
    if (panel == pG_Info) return iIT;
    return nullptr;
}

// Each pair holds the normal file first and the highlighted one second. Call it only with one of
// the five side panels: for any other frame there is neither a header nor a pair of files.
void TfInputData::SetHeader(QFrame* panel, bool highlighted) {
    static const QHash<QString, std::pair<const char*, const char*>> kFiles = {
        {QStringLiteral("pG_Society"), {"I_ST.jpg", "I_STx.jpg"}},
        {QStringLiteral("pG_Energy"), {"I_ET.jpg", "I_ETx.jpg"}},
        {QStringLiteral("pG_Food"), {"I_FT.jpg", "I_FTx.jpg"}},
        {QStringLiteral("pG_Pollution"), {"I_PT.jpg", "I_PTx.jpg"}},
        {QStringLiteral("pG_Info"), {"I_IT.jpg", "I_ITx.jpg"}}};
    const auto files = kFiles.value(panel->objectName());
    SetPicture(HeaderOfPanel(panel), QString::fromLatin1(highlighted ? files.second : files.first));
}

// Switches the detail area to the sheet of the clicked panel and moves the highlight with it. A
// click on the panel whose sheet is already open changes nothing.
void TfInputData::pG_Click(QObject* sender) {
    // A panel stands for itself, anything inside it for its parent.
    auto* panel = qobject_cast<QFrame*>(sender);
    // QLabel derives from QFrame, so the cast also succeeds for a header or title label. The
    // lookups then fail and the parent is tried instead. Only one level is climbed: a widget
    // nested deeper than a direct child of a panel opens nothing.
    if (!panel || !SheetOfPanel(panel) || HeaderOfPanel(panel) == nullptr) {
        auto* w = qobject_cast<QWidget*>(sender);
        panel = w ? qobject_cast<QFrame*>(w->parentWidget()) : nullptr;
    }
    if (!panel || !HeaderOfPanel(panel)) return;
    // The Info sheets come with their charts; until then the Info panel opens nothing.
    if (panel == pG_Info && !CommandBuilt(QStringLiteral("pG_Info"))) return;

    // Read before anything is switched, since the tests below need the state before the click.
    // Either of the two Info sheets counts as Info being open.
    QWidget* open = pcDetails->currentWidget();
    const bool infoWasOpen = open == tsInfo || open == tsInfo2;
    for (QFrame* other : {pG_Society, pG_Energy, pG_Food, pG_Pollution, pG_Info}) {
        if (other == panel) continue;
        // For Info the sheet from SheetOfPanel is not enough: it names one Info page while the
        // other may be the one on show.
        const bool otherOpen = other == pG_Info ? infoWasOpen : SheetOfPanel(other) == open;
        if (otherOpen) SetHeader(other, false);
    }
    QWidget* target = SheetOfPanel(panel);
    if (target != open) {
        SetHeader(panel, true);
        // Lets the new header be painted before the sheet changes. User input is held back
        // meanwhile, so a second click cannot enter this method halfway through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        pcDetails->setCurrentWidget(target);
    }
    QWidget* now = pcDetails->currentWidget();
    // Refreshes the Info tabs only when the click leads to them from another sheet, not when it
    // moves from one Info sheet to the other.
    if ((now == tsInfo || now == tsInfo2) && !infoWasOpen) {
        if (const auto& refresh = turn::RegisteredTurnDialogs().refreshInfoTabs) refresh();
    }
}

// Name and score always change together. The ground passed on must match what lies behind the row:
// the highlight bar for this machine's player, the paper card for the others.
void TfInputData::ColourPlayerRow(int n, bool own) {
    // No single paper lets every player's colour read: the orange of slot 7 stands on the
    // windows' ink.
    for (QLabel* l : {lPlayer[std::size_t(n)], lPlayerScore[std::size_t(n)]})
        plat::skin::SetTextColourOnGround(l, PlayerColourOfSlot(n), own ? kHighlight : kPaper);
}

QColor TfInputData::PlayerColour(int slot) const {
    // Slots outside 1 to 8, such as 0 or 9, get the colour of slot 1. This also keeps the null
    // entry 0 of the label array from being used.
    if (slot < 1 || slot > 8) return PlayerColourOfSlot(1);
    // Read from the label's palette rather than from the colour table, so that callers get the
    // colour the list is really showing.
    return lPlayer[std::size_t(slot)]->palette().color(QPalette::WindowText);
}
