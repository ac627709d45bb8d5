// The research dialog.
#include "turn/TfResearch.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "rules/ResearchRules.h"
#include "setup/SessionWidgets.h"
#include "turn/FigureControls.h"
#include "turn/TechTree.h"
#include "turn/TurnDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <string>

// Runs the dialog in which a player puts money into five research areas, bans two of them and
// looks up technologies in a tree that folds out. The constructor builds the widgets once;
// PrepareResearch then reads the model and sets levels, bans, amount limits, rows, tree colours
// and penalty lines. It has to run before the dialog is used, because the click handlers rely on
// the player, year and ban flags it stores. Investing or deciding on a ban changes the model and
// then calls PrepareResearch(99), so the screen is rebuilt from the model instead of being
// patched. Level changes leave through the message_ callback.
TfResearch* fResearch = nullptr;

namespace {

using plat::Tr;
using plat::skin::FromNumber;
namespace tech = turn::tech;

constexpr int kHeightWithoutTree = TfResearch::kHeightWithTree - TfResearch::kTreeHeight;

// The rows of the table from top to bottom hold the areas 0, 1, 2, 4, 3.
constexpr int kRowOfArea[5] = {0, 1, 2, 4, 3};
constexpr int kPictureLeft = 10, kPictureWidth = 128;
// The picture ends at 138 and the table starts eight pixels further, at 146.
constexpr int kTableLeft = kPictureLeft + kPictureWidth + 8;
constexpr int kTableTop = 30;
constexpr int kTableWidth = TfResearch::kWidth - kTableLeft - 10;
constexpr int kHeadHeight = 30;
// A row's labels, and its amount field, picture and buttons two pixels higher: the renewables
// row in its own place has its label at 127 and its button at 125 in the window.
constexpr int kRowTop = 34;
constexpr int kRowStep = 21;
constexpr int kLabelHeight = 17;
constexpr int kControlRaise = 2;
constexpr int kControlHeight = 20;
// The last row starts at 34 + 4 * 21 = 118, its controls at 116, and they end at 136; four pixels
// of margin make the table 140 high.
constexpr int kTableHeight = kRowTop + 4 * kRowStep + kControlHeight - kControlRaise + 4;
// Columns of the table.
// The research button holds its glyph and the longest translation of "Research " with room to
// spare at both ends.
constexpr int kNameLeft = 8, kNameWidth = 176;
// These offsets are relative to the table. The columns must not overlap: the level ends at 248,
// the points at 340, the amount at 414, the button at 532 and the ban at 564.
constexpr int kLevelLeft = 184, kLevelWidth = 64;
constexpr int kPointsLeft = 250, kPointsWidth = 90;
constexpr int kEditLeft = 346, kEditWidth = 68;
constexpr int kButtonLeft = 420, kButtonWidth = 112;
constexpr int kBanLeft = 538, kBanWidth = 26;

// The tree: a column of row labels, then the areas 0, 1, 2, 4, 3 from left to right.
constexpr int kTreeColumnOfArea[5] = {0, 1, 2, 4, 3};
constexpr int kTreeLabelWidth = 36;
constexpr int kTreeLeft = 44;
constexpr int kTreeColumnStep = 136;
// Two pixels narrower than the step, which leaves a gap between neighbouring columns.
constexpr int kTreeColumnWidth = 134;
constexpr int kTreeHeadTop = 4;
constexpr int kTreeHeadHeight = 22;
constexpr int kTreeRowTop = 28;
constexpr int kTreeRowStep = 15;

// Colours of the tree (red in the lowest byte).
constexpr std::uint32_t kNotReached = 15657695;
constexpr std::uint32_t kReached = 12247239;
constexpr std::uint32_t kCurrent = 9367247;
constexpr std::uint32_t kNext = 14341824;

// The technologies that a game with terrorism marks with a warning.
constexpr std::pair<int, int> kWarnings[5] = {{0, 13}, {0, 17}, {3, 10}, {3, 14}, {3, 18}};

const QColor kPenaltyRed(Qt::red);
// The rows of oil and gas and of nuclear, the two that a game may not have yet, stand on a band
// of their own; the ban buttons in a frame.
const QColor kRowBand(0xE0, 0xE8, 0xDF);
const QColor kRowBandEdge(0xC4, 0xCF, 0xC2);
const QColor kBanFrame(0x3A, 0x52, 0x5E);

// A plain box frame draws its edge in the palette's WindowText colour and fills itself with
// Window, so the two colours go there. Lowering the shape puts it under the siblings that exist
// already; a shape that has to cover another must be raised afterwards, as MakeTable does with the
// ban frames.
QFrame* MakeShape(QWidget* parent, const QString& name, const QColor& fill, const QColor& edge) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, fill);
    pal.setColor(QPalette::WindowText, edge);
    shape->setPalette(pal);
    shape->setAutoFillBackground(true);
    shape->lower();
    return shape;
}

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

// The tree's captions and descriptions write their figures with a point or a comma as they came
// ("2,5%" beside "2.5%"); on screen every figure takes the player's decimal separator.
QString WithPlayersDecimals(QString text) {
    // A digit is required on both sides, so the point or comma that ends a phrase stays. With a
    // comma as separator "2.5%" becomes "2,5%", and a second pass leaves that text as it is.
    static const QRegularExpression figure(QStringLiteral("(\\d)[.,](\\d)"));
    return text.replace(figure, QStringLiteral("\\1") + QString::fromStdString(plat::DecimalSeparator()) +
                                    QStringLiteral("\\2"));
}

// Area 4 stands in column 3, at 44 + 3 * 136 = 452, and area 3 in column 4, at 588.
int TreeColumnLeft(int area) { return kTreeLeft + kTreeColumnOfArea[area] * kTreeColumnStep; }
// The first tree level lies at 28 and each further level 15 pixels lower. Levels below
// kFirstTreeLevel would land in the heading.
int TreeRowTop(int level) { return kTreeRowTop + (level - tech::kFirstTreeLevel) * kTreeRowStep; }

// The fill shows only on a frame with autoFillBackground switched on, which MakeTree does for each
// frame it paints. The colour number is also kept as a property, so the state can be read from the
// widget without going through the palette.
void Paint(QFrame* shape, std::uint32_t colour) {
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, FromNumber(colour));
    shape->setPalette(pal);
    shape->setProperty("treeColour", QVariant::fromValue<qulonglong>(colour));
}

}  // namespace

TfResearch::TfResearch(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfResearch"), QSize(kWidth, kHeightWithTree)), model_(model) {
    // The tree opens below the buttons without the window moving, so that the tree's button stays
    // under the pointer that opened it.
    SetHeightKeptOnScreen(kHeightWithTree);
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lCaption"), plat::mrCancel)
        .Into(iToolBar, lCaption, bMinimize, bClose);

    iResearchPic = new QLabel(this);
    iResearchPic->setObjectName(QStringLiteral("iResearchPic"));
    iResearchPic->setGeometry(kPictureLeft, kTableTop, kPictureWidth, kTableHeight);
    iResearchPic->setScaledContents(true);
    SetPicture(iResearchPic, QStringLiteral("Technology.jpg"));

    MakeTable();

    lTechCostUp1 = new QLabel(this);
    lTechCostUp1->setObjectName(QStringLiteral("lTechCostUp1"));
    lTechCostUp1->setGeometry(kTableLeft, kTableTop + kTableHeight + 3, kTableWidth, 16);
    lTechCostUp2 = new QLabel(this);
    lTechCostUp2->setObjectName(QStringLiteral("lTechCostUp2"));
    lTechCostUp2->setGeometry(kTableLeft, kTableTop + kTableHeight + 19, kTableWidth, 16);
    for (QLabel* l : {lTechCostUp1, lTechCostUp2}) {
        l->setTextFormat(Qt::PlainText);
        l->setFont(turn::ScreenFont(13, true));
        vd::ui::SetTextColour(l, kPenaltyRed);
    }

    // The buttons are 30 high, so they end six pixels above the place where the tree begins.
    const int buttonsTop = kHeightWithoutTree - 36;
    bTechLegend = plat::ui::MakeStandardButton(this, "bTechLegend", QStringLiteral("Show available technologies"),
                                               QRect(10, buttonsTop, 300, 30));
    bTechLegend->setToolTip(QStringLiteral("Show available technologies"));
    SetGlyph(bTechLegend, QStringLiteral("BookOpen.bmp"));
    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Close"), QRect(kWidth - 310, buttonsTop, 300, 30));
    connect(bTechLegend, &QPushButton::clicked, this, plat::Guarded([this] { bTechLegendClick(); }));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));

    // The tree must exist before the toggle below. A new child that nobody has hidden counts as
    // shown, so that first toggle hides it and shrinks the window.
    MakeTree();
    // The dialog first opens with the tree hidden; afterwards it stays as the player left it.
    bTechLegendClick();
}

// Builds the widgets of all five rows at their final x but at y 0. PlaceRows gives them their
// heights, which depend on the technologies available.
void TfResearch::MakeTable() {
    pTable = new QFrame(this);
    pTable->setObjectName(QStringLiteral("pTable"));
    pTable->setGeometry(kTableLeft, kTableTop, kTableWidth, kTableHeight);
    pTable->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pTable);

    auto head = [&](const char* name, const char* text, QRect r) {
        QLabel* l = plat::ui::MakeLabel(
            pTable, QString::fromLatin1(name), r, QString::fromLatin1(text),
            plat::ui::LabelLook(12, true, vd::ui::kBlackText).Aligned(Qt::AlignHCenter | Qt::AlignBottom));
        l->setWordWrap(true);
        return l;
    };
    head("lHeadLevel", "Tech. level", QRect(kLevelLeft - 4, 1, kLevelWidth + 8, kHeadHeight));
    head("lHeadPoints", "Next level pts.", QRect(kPointsLeft, 1, kPointsWidth, kHeadHeight));
    head("lHeadFunds", "Funds spend on research", QRect(kEditLeft, 1, kButtonLeft + kButtonWidth - kEditLeft, kHeadHeight));
    lBan = head("lBan", "Ban", QRect(kBanLeft - 6, 1, kBanWidth + 10, kHeadHeight));
    sXA = MakeShape(pTable, QStringLiteral("sXA"), kRowBand, kRowBandEdge);
    sXB = MakeShape(pTable, QStringLiteral("sXB"), kRowBand, kRowBandEdge);
    // One pixel higher than the row step, so the band reaches one pixel beyond the 20 pixel
    // controls above and below.
    for (QFrame* shape : {sXA, sXB}) shape->setGeometry(3, 0, kTableWidth - 6, kRowStep + 1);

    static const char* const kHints[5] = {"Invest in research in biotechnology/agriculture",
                                          "Invest in research in mining technology",
                                          "Invest in research in drilling/petrochemical technology",
                                          "Invest in research in nuclear technology",
                                          "Invest in research in renewable technology"};
    for (int a = 0; a <= 4; ++a) {
        const QString n = QString::number(a);
        lArea[a] = plat::ui::MakeLabel(
            pTable, QStringLiteral("l") + n, QRect(kNameLeft, 0, kNameWidth, kLabelHeight),
            QString::fromLatin1(tech::AreaName(a)),
            plat::ui::LabelLook(13, true, vd::ui::kBlackText).Aligned(Qt::AlignLeft | Qt::AlignVCenter));
        lTechLev[a] = plat::ui::MakeLabel(
            pTable, QStringLiteral("lTech%1Lev").arg(a), QRect(kLevelLeft, 0, kLevelWidth, kLabelHeight),
            QStringLiteral("0"),
            plat::ui::LabelLook(13, true, vd::ui::kBlackText).Aligned(Qt::AlignHCenter | Qt::AlignVCenter));
        lTechPts[a] = plat::ui::MakeLabel(
            pTable, QStringLiteral("lTech%1Pts").arg(a), QRect(kPointsLeft, 0, kPointsWidth, kLabelHeight), {},
            plat::ui::LabelLook(13, false, vd::ui::kBlackText).Aligned(Qt::AlignRight | Qt::AlignVCenter));
        auto* edit = new plat::IntEdit(pTable);
        edit->setObjectName(QStringLiteral("eResearchPts%1").arg(a));
        edit->setGeometry(kEditLeft, 0, kEditWidth, kControlHeight);
        edit->setAlignment(Qt::AlignRight);
        // Only the lower limit is fixed here. The upper one depends on funds and points and is set
        // by PrepareResearch.
        edit->SetMinValue(0);
        edit->SetCheckMinValue(true);
        edit->SetCheckMaxValue(true);
        edit->setFont(turn::ScreenFont(13));
        eResearchPts[a] = edit;
        iResearch[a] = new QLabel(pTable);
        iResearch[a]->setObjectName(QStringLiteral("i") + n);
        iResearch[a]->setGeometry(kButtonLeft, 0, kButtonWidth, kControlHeight);
        // The picture spans the whole button, so that the caption never runs past its edge.
        SetPicture(iResearch[a], QStringLiteral("ButtonBackgroundResearch.jpg"));
        // The button is created after the background label of the same size and therefore lies on
        // top of it and takes the clicks.
        auto* button = new turn::FigureButton(pTable);
        button->setObjectName(QStringLiteral("bTech%1Research").arg(a));
        button->setGeometry(iResearch[a]->geometry());
        button->setText(QStringLiteral("Research "));
        button->setToolTip(QString::fromLatin1(kHints[a]));
        button->setFont(turn::ScreenFont(13, true));
        connect(button, &QPushButton::clicked, this,
                plat::Guarded([this, a] { bTechResearchClick(a); }));
        const QPixmap glyph = plat::LoadGlyph(QStringLiteral("Research16.bmp"), QSize(16, 16));
        button->setIcon(QIcon(glyph));
        button->setIconSize(glyph.size());
        bTechResearch[a] = button;
        // Enter in an amount field invests it.
        connect(edit, &QLineEdit::returnPressed, this, plat::Guarded([this, a] { bTechResearchClick(a); }));
    }
    auto ban = [&](int area) {
        auto* b = new QToolButton(pTable);
        b->setObjectName(QStringLiteral("bBan%1").arg(area));
        b->setGeometry(kBanLeft, 0, kBanWidth, kControlHeight);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(16, 16));
        connect(b, &QToolButton::clicked, this, plat::Guarded([this, area] { bBanClick(area); }));
        return b;
    };
    bBan0 = ban(0);
    bBan3 = ban(3);
    // MakeShape sends each frame to the bottom, below the row bands. The loop below lifts the
    // frames again, and after that the buttons have to be raised too, or the frames would cover
    // them.
    sBan0 = MakeShape(pTable, QStringLiteral("sBan0"), Qt::white, kBanFrame);
    sBan3 = MakeShape(pTable, QStringLiteral("sBan3"), Qt::white, kBanFrame);
    // Over the row's band, under its button.
    for (QFrame* frame : {sBan0, sBan3}) {
        frame->setGeometry(kBanLeft - 1, 0, kBanWidth + 2, kControlHeight + 2);
        frame->raise();
    }
    bBan0->raise();
    bBan3->raise();
    // Gives each row a place before the model has been read; PrepareResearch calls it again with
    // the real availability.
    PlaceRows(true, true);
}

// Sets the height and visibility of each row. Without liquids, area 4 takes the free place of area
// 2 and moves from 34 + 3 * 21 = 97 up to 76. Areas 0 and 3 keep their rows in each case, which is
// why the ban buttons can be placed straight from kRowOfArea. Whether those buttons show is
// decided in PrepareResearch.
void TfResearch::PlaceRows(bool liquids, bool nuclear) {
    for (int a = 0; a <= 4; ++a) {
        int row = kRowOfArea[a];
        if (a == 4 && !liquids) row = kRowOfArea[2];
        const int top = kRowTop + row * kRowStep;
        const bool shown = (a != 2 || liquids) && (a != 3 || nuclear);
        for (QWidget* w : std::initializer_list<QWidget*>{lArea[a], lTechLev[a], lTechPts[a]}) {
            w->move(w->x(), top);
            w->setVisible(shown);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{eResearchPts[a], iResearch[a], bTechResearch[a]}) {
            w->move(w->x(), top - kControlRaise);
            w->setVisible(shown);
        }
        QFrame* band = a == 2 ? sXA : a == 3 ? sXB : nullptr;
        if (band) {
            // For the row at 76 the controls span 74 to 94, so the band starts at 73 and ends at
            // 95.
            band->move(band->x(), top - kControlRaise - 1);
            band->setVisible(shown);
        }
    }
    bBan0->move(bBan0->x(), kRowTop + kRowOfArea[0] * kRowStep - kControlRaise);
    bBan3->move(bBan3->x(), kRowTop + kRowOfArea[3] * kRowStep - kControlRaise);
    sBan0->move(sBan0->x(), bBan0->y() - 1);
    sBan3->move(sBan3->x(), bBan3->y() - 1);
}

// Builds the tree's fixed parts and registers each level's frame and button under the key {area,
// level}. PaintTree finds the frames through that map and FitTexts the buttons. The order of
// creation matters: a button made after its frame lies above it.
void TfResearch::MakeTree() {
    pTechDet = new QFrame(this);
    pTechDet->setObjectName(QStringLiteral("pTechDet"));
    pTechDet->setGeometry(0, kHeightWithoutTree, kWidth, kTreeHeight);
    vd::ui::MakePaperPanel(pTechDet);

    plat::ui::MakeLabel(pTechDet, QStringLiteral("lLvl"), QRect(4, kTreeHeadTop, kTreeLabelWidth, kTreeHeadHeight),
                        QStringLiteral("Lvl."),
                        plat::ui::LabelLook(12, true, vd::ui::kBlackText).Aligned(Qt::AlignLeft | Qt::AlignVCenter));
    // The last row has no number of its own because it is shared: PaintTree puts every level above
    // 20 there.
    for (int n = tech::kFirstTreeLevel; n <= tech::kLastTreeLevel; ++n) {
        plat::ui::MakeLabel(
            pTechDet, QStringLiteral("lLvl%1").arg(n), QRect(4, TreeRowTop(n), kTreeLabelWidth, kTreeRowStep - 1),
            n == tech::kLastTreeLevel ? QStringLiteral("+...") : QString::number(n),
            plat::ui::LabelLook(12, true, vd::ui::kBlackText).Aligned(Qt::AlignLeft | Qt::AlignVCenter));
    }

    auto flatButton = [&](const QString& name, const QString& text, QRect r, int pixelSize, bool bold) {
        auto* b = new QPushButton(text, pTechDet);
        b->setObjectName(name);
        b->setGeometry(r);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(turn::ScreenFont(pixelSize, bold));
        // The background must stay transparent, since the level's colour comes from the frame
        // beneath the button.
        b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: black; "
                                        "padding: 0px 2px; text-align: left; }"
                                        "QPushButton:hover { text-decoration: underline; }"));
        return b;
    };

    // The column heads introduce their areas; nuclear's spans the levels before its reactors.
    for (int a : {0, 1, 2, 4}) {
        QPushButton* head = flatButton(QStringLiteral("b%1_1").arg(a), QString::fromLatin1(tech::AreaName(a)),
                                       QRect(TreeColumnLeft(a), kTreeHeadTop, kTreeColumnWidth, kTreeHeadHeight), 13, true);
        connect(head, &QPushButton::clicked, this, plat::Guarded([this, a] { AreaIntroductionClick(a); }));
    }
    const int nuclearLeft = TreeColumnLeft(3);
    const int nuclearBottom = TreeRowTop(tech::kFirstNuclearLevel) - 1;
    auto* nuclearShape = new QFrame(pTechDet);
    nuclearShape->setObjectName(QStringLiteral("sNuclearHead"));
    nuclearShape->setGeometry(nuclearLeft, kTreeHeadTop, kTreeColumnWidth, nuclearBottom - kTreeHeadTop);
    nuclearShape->setAutoFillBackground(true);
    // This block is not entered in treeShapes, so PaintTree does not touch it and it keeps this
    // colour.
    Paint(nuclearShape, kNotReached);
    JvSpeedButton1 = flatButton(QStringLiteral("JvSpeedButton1"), QStringLiteral("Nuclear"),
                                QRect(nuclearLeft, kTreeHeadTop, kTreeColumnWidth, kTreeHeadHeight), 13, true);
    connect(JvSpeedButton1, &QPushButton::clicked, this, plat::Guarded([this] { AreaIntroductionClick(3); }));
    for (int i = 0; i < 2; ++i) {
        QLabel* note = plat::ui::MakeLabel(
            pTechDet, QStringLiteral("lNuclearNote%1").arg(i + 1),
            QRect(nuclearLeft + 4, kTreeHeadTop + kTreeHeadHeight + 8 + i * 34, kTreeColumnWidth - 8, 32),
            i == 0 ? QStringLiteral("Available after other techn.") : QStringLiteral("levels sum reaches 30"),
            plat::ui::LabelLook(12, false, vd::ui::kBlackText).Aligned(Qt::AlignHCenter | Qt::AlignVCenter));
        note->setWordWrap(true);
    }

    for (int a = 0; a <= 4; ++a) {
        // Nuclear rows start lower because the head block and its two notes fill the space above
        // them.
        const int first = a == 3 ? tech::kFirstNuclearLevel : tech::kFirstTreeLevel;
        for (int n = first; n <= tech::kLastTreeLevel; ++n) {
            const QRect r(TreeColumnLeft(a), TreeRowTop(n), kTreeColumnWidth, kTreeRowStep - 1);
            auto* shape = new QFrame(pTechDet);
            shape->setObjectName(QStringLiteral("s%1_%2").arg(a).arg(n));
            shape->setGeometry(r);
            shape->setAutoFillBackground(true);
            Paint(shape, kNotReached);
            treeShapes[{a, n}] = shape;
            QPushButton* b = flatButton(QStringLiteral("b%1_%2").arg(a).arg(n), QString::fromLatin1(tech::Caption(a, n)),
                                        r, 11, false);
            connect(b, &QPushButton::clicked, this, plat::Guarded([this, a, n] { bTechDetailsClick(a, n); }));
            treeButtons[{a, n}] = b;
        }
    }
    for (const auto& [a, n] : kWarnings) {
        auto* w = new QLabel(pTechDet);
        // FormShow looks the warning up by this exact name, so the two patterns must be changed
        // together. The label starts hidden and appears only in a game with terrorism.
        w->setObjectName(QStringLiteral("iWarning%1_%2").arg(a).arg(n));
        w->setGeometry(TreeColumnLeft(a) + kTreeColumnWidth - 14, TreeRowTop(n) + 1, 12, 12);
        w->setScaledContents(true);
        SetPicture(w, QStringLiteral("MsgWarning.jpg"));
        w->setToolTip(QString::fromLatin1(tech::AreaTitle(a)));
        w->hide();
    }

    const int textTop = TreeRowTop(tech::kLastTreeLevel) + kTreeRowStep + 4;
    lTech = plat::ui::MakeLabel(
        pTechDet, QStringLiteral("lTech"), QRect(8, textTop, kWidth - 16, 18), QStringLiteral("Click a technology"),
        plat::ui::LabelLook(13, true, vd::ui::kBlackText).Aligned(Qt::AlignLeft | Qt::AlignVCenter));
    // The details get whatever height is left under the heading, so more or taller tree rows make
    // this text area smaller.
    lDetails = plat::ui::MakeLabel(
        pTechDet, QStringLiteral("lDetails"), QRect(8, textTop + 18, kWidth - 16, kTreeHeight - textTop - 20),
        QString(), plat::ui::LabelLook(13, false, vd::ui::kBlackText).Aligned(Qt::AlignLeft | Qt::AlignTop));
    lDetails->setWordWrap(true);
}

// Asks whether the tree would be visible if the dialog were. Plain isVisible() is false until the
// dialog is on screen, and the constructor's first toggle would then open the tree instead of
// closing it.
bool TfResearch::TreeShown() const { return pTechDet->isVisibleTo(this); }

void TfResearch::bTechLegendClick() {
    const bool show = !TreeShown();
    pTechDet->setVisible(show);
    // The window's fixed height has to follow the tree; otherwise an opened tree would be cut off
    // or a closed one would leave an empty area.
    setFixedSize(kWidth, show ? kHeightWithTree : kHeightWithoutTree);
}

// Translates each piece on its own and joins them with '#', with none at the start. Callers choose
// what the mark means: the progress message breaks the line there for a rise, while the details
// text turns it into a space. No pieces give an empty string.
QString TfResearch::GetTechDescription(const TfFunc& model, int area, int level) {
    QString text;
    for (const std::string& piece : tech::DescriptionPieces(area, level, model.IsTerrorism != 0)) {
        if (!text.isEmpty()) text += QLatin1Char('#');
        text += Tr(piece);
    }
    return text;
}

// Reloads the whole dialog for the current player and year. Area 99 keeps the area chosen before,
// which FormShow uses for the focus; other values are held to 0 to 4, so 7 becomes 4. The bans
// have to be read before the amount limits, because a banned area gets a limit of 0.
void TfResearch::PrepareResearch(int area) {
    TfFunc& f = model_;
    FPlayer = f.GetCurrentPlayer();
    FYear = f.GetCurrentYear();
    const int p = FPlayer;
    const int y = FYear;
    if (area != 99) FArea = std::clamp(area, 0, 4);

    std::array<int, 5> points{};
    for (int a = 0; a <= 4; ++a) {
        lTechLev[a]->setText(QString::number(f.GetResearchLevel(p, y, a)));
        points[a] = f.PointsToNextLevel(a);
        // The money still to invest; a language may name it otherwise than the contentment's
        // points.
        lTechPts[a]->setText((QString::number(points[a]) + QString::fromStdString(plat::TranslateIn("Research", " pts."))).trimmed());
    }

    // Bans exist in a game with terrorism once the technologies that terrorists could use are near.
    FBiotechBanned = false;
    // Both flags are cleared first because showBan leaves them alone when its button is hidden.
    // Otherwise a ban read for an earlier player or year would linger.
    FNuclearBanned = false;
    const bool terrorism = f.IsTerrorism != 0;
    auto showBan = [&](QToolButton* button, QFrame* frame, int a, bool visible, bool& banned, const char* ban,
                       const char* lift) {
        button->setVisible(visible);
        frame->setVisible(visible);
        if (!visible) return;
        banned = f.GetResearchBan(p, y, a) == 1;
        button->setIcon(QIcon(banned ? plat::LoadGlyph(QStringLiteral("Stop16.bmp"), QSize(16, 16))
                                     : plat::LoadPicture(QStringLiteral("Forward.jpg"), QSize(16, 16))));
        // The tooltip names what a click will do, while the icon shows the present state.
        button->setToolTip(Tr(banned ? lift : ban));
    };
    // The button appears from level 11, two levels before the first biotechnology warning in the
    // tree, at 13. For nuclear it appears from level 9, one before the warning at 10.
    showBan(bBan0, sBan0, 0, f.GetResearchLevel(p, y, 0) > 10 && terrorism, FBiotechBanned,
            "Ban biotechnology research", "Lift biotechnology research ban");
    showBan(bBan3, sBan3, 3, f.GetResearchLevel(p, y, 3) > 8 && terrorism, FNuclearBanned, "Ban nuclear research",
            "Lift nuclear research ban");
    // isHidden() reports the button's own setting, so the heading is also right while the dialog
    // is not yet on screen.
    lBan->setVisible(!bBan0->isHidden() || !bBan3->isHidden());

    for (plat::IntEdit* e : eResearchPts) e->setText(QStringLiteral("0"));
    if (refresh_) refresh_(vd::RefreshMode::Redraw);

    // An overdrawn budget counts as no money, which keeps the limits below from turning negative.
    FFunds = std::max(0.0, f.FreeBudget(p, y));
    for (int a = 0; a <= 4; ++a) {
        const bool banned = (a == 0 && FBiotechBanned) || (a == 3 && FNuclearBanned);
        // The funds are cut to the int range while still a double, since converting a larger
        // double to int is undefined. The conversion drops the fraction: funds of 350.9 against
        // 800 points give 350, and funds of 1200 give 800.
        const int bound = banned ? 0 : std::min(int(std::min(FFunds, 2147483647.0)), points[a]);
        // The new maximum goes in before the value, so that the offer is measured against this
        // limit and not the previous one.
        eResearchPts[a]->SetMaxValue(bound);
        eResearchPts[a]->setEnabled(!banned);
        // The dialog offers what the next level still costs, or all free money when that is less.
        eResearchPts[a]->SetValue(bound);
    }

    const bool nuclear = f.IsAvailable(p, y, "Nuclear");
    const bool liquids = f.IsAvailable(p, y, "Liquids");
    PlaceRows(liquids, nuclear);
    PaintTree(liquids, nuclear);
    ShowPenalties();
}

// Colours the tree from the current levels. Everything is reset first, because a level may have
// fallen or the player changed. Columns of unavailable areas stay in the reset colour.
void TfResearch::PaintTree(bool liquids, bool nuclear) {
    for (auto& [key, shape] : treeShapes) Paint(shape, kNotReached);
    for (int a = 0; a <= 4; ++a) {
        if ((a == 2 && !liquids) || (a == 3 && !nuclear)) continue;
        int level = model_.GetResearchLevel(FPlayer, FYear, a);
        // At level 25 the shared last row becomes the current one, the rows above it count as
        // reached and no row is marked as next.
        if (level > 20) level = tech::kLastTreeLevel;
        for (auto& [key, shape] : treeShapes) {
            if (key.first != a) continue;
            const int n = key.second;
            // At level 7 the rows below 7 are reached, 7 is current, 8 is next and the rest keep
            // the reset colour.
            if (n < level)
                Paint(shape, kReached);
            else if (n == level)
                Paint(shape, kCurrent);
            else if (n == level + 1)
                Paint(shape, kNext);
        }
    }
}

// Only writes the two notices; it changes no cost itself. Each label is cleared first, so a
// penalty that no longer applies disappears.
void TfResearch::ShowPenalties() {
    TfFunc& f = model_;
    lTechCostUp1->clear();
    if (f.GetGovtPolicy(FPlayer, FYear) == 0) lTechCostUp1->setText(Tr("Lack of freedoms reduce initiative. Research cost +50%"));
    lTechCostUp2->clear();
    // A weighted mean in which persistent pollution counts three times: values of 150, 100 and 100
    // give (450 + 100 + 100) / 5 = 130.
    const double pollution = (3 * f.PersistentPollution(FPlayer, FYear, 1, false) + f.AirPollution(FPlayer, FYear, 1) +
                              f.WaterPollution(FPlayer, FYear, 1)) /
                             5;
    if (pollution > 100) {
        // The surcharge grows with the logarithm to base 5 of half the pollution. At 250 that is
        // log5(125) = 3, and (3 - 2.3) * 10 gives 7 percent. Just above the threshold of 100 it
        // rounds to 1, so the notice does not show +0%.
        const double n = std::nearbyint((std::log(pollution / 2) / std::log(5.0) - 2.3) * 10);
        lTechCostUp2->setText(Tr("Pollution influences brain functions, lowers IQ. Research cost +") + Fixed(n, 0) +
                              QStringLiteral("%"));
    }
}

void TfResearch::FormShow() {
    lCaption->setText(Tr("Verdanth; ") + plat::PlayerName());
    plat::IntEdit* field = eResearchPts[std::size_t(FArea)];
    // A hidden row or a banned area's disabled field cannot usefully take the focus, so it is left
    // where it is.
    if (field->isVisibleTo(this) && field->isEnabled()) field->setFocus();
    const bool terrorism = model_.IsTerrorism != 0;
    for (const auto& [a, n] : kWarnings)
        if (auto* w = findChild<QLabel*>(QStringLiteral("iWarning%1_%2").arg(a).arg(n))) w->setVisible(terrorism);
}

// Brings the decimals of the tree's captions into the player's format. It works on the text the
// buttons hold at that moment, so it belongs after any change to those captions, and repeating it
// does no harm.
void TfResearch::FitTexts() {
    for (auto& [key, button] : treeButtons) button->setText(WithPlayersDecimals(button->text()));
}

void TfResearch::AnnounceChange(int area, int before, int after) {
    // Every level that an investment moves is announced, nuclear ones before the first reactors
    // too: only the end of turn keeps quiet about those.
    if (after == before) return;
    if (message_) message_(area, after, after > before);
}

// Invests the amount in the area's field, whether the click or Enter started it. The ban, the
// amount and the funds are checked in turn, and nothing is booked until all have passed. An area
// outside 0 to 4 is treated as 0.
void TfResearch::bTechResearchClick(int area) {
    if (area < 0 || area > 4) area = 0;
    TfFunc& f = model_;
    // Needed although a banned area's field is disabled, because its button can still be clicked.
    if ((area == 0 && FBiotechBanned) || (area == 3 && FNuclearBanned)) {
        vd::ui::ShowMessage(QStringLiteral("Technology banned"), 0);
        return;
    }
    plat::IntEdit* field = eResearchPts[std::size_t(area)];
    int amount = field->Value();
    if (amount <= 0) return;
    // The money is checked against the funds as they are now. The field holds what it shows to
    // its bound as it is typed; the amount charged is held to the bound once more all the same.
    FFunds = std::max(0.0, f.FreeBudget(FPlayer, FYear));
    // The funds keep their fraction here: 500 against 499.5 is refused.
    if (amount > FFunds) {
        vd::ui::ShowMessage(QStringLiteral("Not enough money"), 0);
        return;
    }
    field->SetValue(amount);
    // Reads back what the field accepted, which can be less than was asked; this is the amount
    // that gets charged.
    amount = field->Value();
    if (amount <= 0) return;

    // One investment can return several changes, and each is announced on its own. The model has
    // been updated by then, but the dialog still shows the old figures until PrepareResearch runs
    // below.
    for (const rules::ResearchChange& c : rules::InvestInResearch(f, area, amount)) AnnounceChange(c.area, c.before, c.after);
    PrepareResearch(99);
}

// Area 3 means nuclear and any other value biotechnology. The click proposes the opposite of the
// state that PrepareResearch last read, and the player confirms it in the decision dialog.
void TfResearch::bBanClick(int area) {
    const bool nuclear = area == 3;
    const bool banned = nuclear ? FNuclearBanned : FBiotechBanned;
    using rules::DecisionKind;
    const DecisionKind kind = nuclear ? (banned ? DecisionKind::LiftNuclearBan : DecisionKind::BanNuclear)
                                      : (banned ? DecisionKind::LiftBiotechnologyBan : DecisionKind::BanBiotechnology);
    const turn::TurnDialogs& d = turn::RegisteredTurnDialogs();
    // The decision dialog is reached through two registered functions, and both are needed: one
    // fills it, the other shows it.
    if (!d.prepareDecision || !d.showDecision) {
        vd::ui::ShowMessage(QStringLiteral("Not available in this version yet."), 0);
        return;
    }
    d.prepareDecision(kind, true, 0);
    // Only OK changes the ban: a banned area is written as 0, a free one as 1. The dialog is
    // reloaded after a refusal as well, which replaces typed amounts with fresh offers.
    if (d.showDecision().result == plat::mrOk) model_.SetResearchBan(FPlayer, FYear, nuclear ? 3 : 0, banned ? 0 : 1);
    PrepareResearch(99);
}

void TfResearch::bTechDetailsClick(int area, int level) {
    // The cost is looked up at level 30 at most and limited as a 64-bit value before it is
    // narrowed to int, so a huge cost shows as 2147483647 instead of wrapping around.
    const int cost = int(std::min<int64_t>(model_.ResearchCostTable(area, std::min(level, 30)), 2147483647));
    lTech->setText(Tr(tech::AreaTitle(area)) + QStringLiteral(". ") + Tr("Tech. level") + QStringLiteral(" ") +
                   QString::number(level) + QStringLiteral(", ") + Tr("Cost") + QStringLiteral(" ") + QString::number(cost));
    // The pieces are joined into running text first; the decimals are then adjusted in the
    // translated result.
    lDetails->setText(WithPlayersDecimals(GetTechDescription(model_, area, level).replace(QLatin1Char('#'), QLatin1Char(' '))));
}

void TfResearch::AreaIntroductionClick(int area) {
    // An introduction concerns the whole area, so the heading of a level clicked earlier must not
    // stay above it.
    lTech->clear();
    lDetails->setText(Tr(tech::AreaIntroduction(area)));
}
