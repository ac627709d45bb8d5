// The controls of the turn screen's sheets and side panels, laid out on the parents the screen
// gives. Every text label stands on a light caption strip, so it stays readable on any of the
// changing sheet pictures behind it.
#include "turn/FigureControls.h"
#include "turn/TurnFigures.h"

#include "platform/ui/Pictures.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

#include <stdexcept>
#include <utility>

namespace turn {

namespace {

// The size of the area a sheet picture fills. The groups keep four pixels inside it: the rightmost
// ones end at 662 + 312 = 974, 854 + 120 = 974 and 446 + 528 = 974, and the lowest at 4 + 402 =
// 406. A control moved or added should respect the same margin.
constexpr int kSheetWidth = 978;
constexpr int kSheetHeight = 410;
// The top of a side panel holds the screen's header picture with the panel's title.
constexpr int kPanelHeader = 24;

// Builds the controls of one parent at a time.
class PageBuilder {
public:
    PageBuilder(const ActionByName& action) : action_(action) {}

    // Looks an action up by name and never returns null: an empty lookup function and an unknown
    // name both end in std::logic_error. A misspelt name therefore stops the building of the pages
    // at that control, and the controls made before it stay on their parents.
    QAction* Action(const char* name) const {
        QAction* a = action_ ? action_(QString::fromLatin1(name)) : nullptr;
        if (!a) throw std::logic_error(std::string("the turn screen has no action ") + name);
        return a;
    }

    // An empty picture label that the screen fills (or a fixed picture set afterwards).
    static QLabel* Picture(QWidget* parent, const QString& name, QRect r) {
        // Qt puts a new child above the siblings made before it, and nothing here restacks them.
        // The order of creation is thus the drawing order: whatever is to lie behind a control has
        // to be made first.
        auto* label = new QLabel(parent);
        label->setObjectName(name);
        label->setGeometry(r);
        // A pixmap is stretched to the label's rectangle. A caller whose picture must keep its own
        // size turns this off again and gets it centred by the alignment set below.
        label->setScaledContents(true);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

    // The light strip behind a label.
    static QLabel* Strip(QWidget* parent, const QString& name, QRect r) {
        QLabel* strip = Picture(parent, name, r);
        strip->setPixmap(plat::LoadPicture(QStringLiteral("bg-txt.jpg"), r.size()));
        return strip;
    }

    // A text label on its strip; the strip is named "iX_" + the label's name without its "l"
    // (or `stripName` when given) and follows the label.
    static QLabel* Text(QWidget* parent, const QString& name, const QString& text, QRect r,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int size = 13, bool bold = false,
                        const QString& stripName = {}) {
        // Made before the label so that it lies under it. The derived name drops the first letter
        // of the label's name: "lDebt" gives "iX_Debt". Two labels of one parent must not share a
        // name, or a search by name would find only one of them and only one of the strips.
        QLabel* strip = Strip(parent, stripName.isEmpty() ? QStringLiteral("iX_") + name.mid(1) : stripName, r);
        auto* label = new QLabel(parent);
        label->setObjectName(name);
        // The text keeps four pixels away from both ends of its strip, so the usable width is
        // eight less than the rectangle given: a strip 190 wide leaves 182 for the text.
        label->setGeometry(r.adjusted(4, 0, -4, 0));
        label->setText(text);
        label->setAlignment(align);
        label->setFont(ScreenFont(size, bold));
        // Gives the label a palette of its own straight away, so its text starts in the normal
        // colour even if the parent's palette has another one.
        SetTextColour(label, colour::kText);
        // The strip takes the label's present state at once and its later changes through an event
        // filter. Code that shows or hides a text needs to touch the label only, never the strip.
        Follow(label, strip);
        return label;
    }
    // A caption: a fixed English text that the window's translation turns into the player's
    // language.
    static QLabel* Caption(QWidget* parent, const QString& name, const QString& text, QRect r, int size = 13,
                           bool bold = true) {
        return Text(parent, name, text, r, Qt::AlignLeft | Qt::AlignVCenter, size, bold);
    }
    // A figure starts as "0" until it is written, and is aligned right so that the figures of a
    // column end at the same edge.
    static QLabel* Value(QWidget* parent, const QString& name, QRect r, int size = 13) {
        return Text(parent, name, QStringLiteral("0"), r, Qt::AlignRight | Qt::AlignVCenter, size, false);
    }

    // A command button on its background picture "i" + the name without its "b", carrying the
    // action when one is named.
    FigureButton* Button(QWidget* parent, const QString& name, QRect r, const char* action, bool research = false,
                         const QString& background = {}) {
        // Lies under the button, which paints no ground of its own unless SetBackground gave it
        // one, so this picture shows through. The derived name swaps the first letter: "bBorrow"
        // gives "iBorrow". A name with a longer prefix, such as "jab1EnergyTrade", would come out
        // as "iab1EnergyTrade", so those callers pass the background's name themselves.
        QLabel* back = Picture(parent, background.isEmpty() ? QStringLiteral("i") + name.mid(1) : background, r);
        back->setPixmap(research ? plat::LoadPicture(QStringLiteral("ButtonBackgroundResearch.jpg"), r.size())
                                 : plat::LoadPicture(QStringLiteral("ButtonBackgroundStandard1.jpg"), r.size()));
        auto* button = new FigureButton(parent);
        button->setObjectName(name);
        button->setGeometry(r);
        // In place before the action is set, because SetAction synchronises the button at once and
        // may hide it when its action is hidden; the picture then goes with it.
        Follow(button, back);
        // Without an action name the button keeps an empty caption, and a click on it triggers
        // nothing by itself. With one, caption, hint, enabled state and visibility come from the
        // action here and again at each of its changes.
        if (action) button->SetAction(Action(action));
        return button;
    }
    static void Glyph(QAbstractButton* button, const QPixmap& glyph) {
        button->setIcon(QIcon(glyph));
        // Each side is limited by itself: a glyph of 16 x 16 keeps its size, while one of 32 x 16
        // would get 20 x 16. The limit leaves room for the caption beside the glyph.
        button->setIconSize(glyph.size().boundedTo(QSize(20, 20)));
    }

private:
    // A reference, not a copy: the function passed to the constructor has to outlive the builder.
    // BuildFigurePages keeps to this, since its builder is a local variable that ends with the
    // call.
    const ActionByName& action_;
};

// A panel of the sheet that groups a few controls: a translucent light ground with a frame.
QFrame* Group(QWidget* parent, const QString& name, QRect r) {
    // Controls placed over a group are usually its siblings, with coordinates of the sheet, so the
    // group has to be made before them or it would cover them. Only controls given the returned
    // frame as parent count from its corner and are hidden with it.
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(r);
    // The rule names this one frame. QLabel derives from QFrame, so a plain "QFrame" rule would
    // also give the ground and the border to each label placed inside the frame.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgba(225, 226, 207, 150); "
                                        "border: 1px solid rgba(58, 82, 94, 160); border-radius: 4px; }")
                             .arg(name));
    return frame;
}

// ---- Society sheet and panel ----

void BuildSociety(PageBuilder& b, QWidget* sheet, QWidget* panel) {
    // The first child of the sheet, so that the groups and controls made after it lie on top. It
    // gets only its place and name here, no picture.
    PageBuilder::Picture(sheet, QStringLiteral("iSM"), QRect(0, 0, kSheetWidth, kSheetHeight));

    // Government, population, welfare and outlook: a picture each, with the rule and its commands.
    struct Block {
        const char* picture;
        int top;
    };
    // The blocks repeat every 100 pixels and each group is 98 high, which leaves a gap of two: the
    // first runs from 4 to 102, the second starts at 104. The texts and buttons below use fixed
    // positions, so a changed top has to be carried over to them by hand.
    const Block blocks[] = {{"iGovt", 6}, {"iPopulation", 106}, {"iWelfare", 206}, {"iOutlook", 306}};
    for (const Block& k : blocks) {
        // The group takes the picture's name with another first letter, "iGovt" giving "gGovt", so
        // both can be found by name without clashing.
        Group(sheet, QStringLiteral("g") + QString::fromLatin1(k.picture).mid(1), QRect(4, k.top - 2, 322, 98));
        PageBuilder::Picture(sheet, QString::fromLatin1(k.picture), QRect(8, k.top + 2, 116, 90));
    }
    PageBuilder::Caption(sheet, QStringLiteral("lGovernmentT"), QStringLiteral("Government"), QRect(130, 10, 190, 22));
    FigureButton* govt = b.Button(sheet, QStringLiteral("bGovtPolicy"), QRect(130, 40, 150, 32), "aGovtPolicy");
    PageBuilder::Glyph(govt, plat::LoadGlyph(QStringLiteral("Democracy.bmp"), QSize(20, 20)));
    QLabel* gun = PageBuilder::Picture(sheet, QStringLiteral("iRevolutionGun"), QRect(286, 42, 28, 28));
    gun->setPixmap(plat::LoadGlyph(QStringLiteral("Gun.bmp"), QSize(28, 28)));
    // The glyph is drawn at its own size in the middle of the label instead of being stretched to
    // fill it.
    gun->setScaledContents(false);
    gun->setToolTip(QStringLiteral("Change of government pending"));
    // Hidden from the start, since the picture and its hint announce a pending change of
    // government; it has to be shown explicitly when one is due.
    gun->hide();

    PageBuilder::Caption(sheet, QStringLiteral("lPopulationPolicyT"), QStringLiteral("Population policy"),
                         QRect(130, 110, 190, 22));
    PageBuilder::Text(sheet, QStringLiteral("lPopulationPolicy"), QString(), QRect(130, 134, 190, 22));
    b.Button(sheet, QStringLiteral("bPopulationPolicy"), QRect(130, 162, 150, 30), "aPopulationPolicy");

    PageBuilder::Caption(sheet, QStringLiteral("lQualityOfLife"), QStringLiteral("Quality of Life"),
                         QRect(130, 210, 190, 22));
    // The pair shares the width of the caption above it: 130 + 92 = 222, a gap of six, and 228 +
    // 92 = 320, the right edge of the caption at 130 + 190. The outlook buttons further down use
    // the same split.
    b.Button(sheet, QStringLiteral("bWelfareUp"), QRect(130, 246, 92, 32), "aWelfareUp");
    b.Button(sheet, QStringLiteral("bWelfareDown"), QRect(228, 246, 92, 32), "aWelfareDown");

    PageBuilder::Caption(sheet, QStringLiteral("lOutlookTitle"), QStringLiteral("Outlook"), QRect(130, 310, 190, 22));
    FigureButton* green = b.Button(sheet, QStringLiteral("bOutlookGreen"), QRect(130, 346, 92, 32), "aOutlookGreen");
    PageBuilder::Glyph(green, plat::LoadGlyph(QStringLiteral("Green2.bmp"), QSize(16, 16)));
    FigureButton* consumer =
        b.Button(sheet, QStringLiteral("bOutlookConsumerist"), QRect(228, 346, 92, 32), "aOutlookConsumerism");
    PageBuilder::Glyph(consumer, plat::LoadGlyph(QStringLiteral("Consumerism.bmp"), QSize(16, 16)));
    // Smaller glyphs leave the longer of the two captions room beside them.
    green->setIconSize(QSize(16, 16));
    consumer->setIconSize(QSize(16, 16));

    // Economy and policies: a caption, the rule's text and the command beside it.
    Group(sheet, QStringLiteral("gEconomy"), QRect(334, 4, 322, 296));
    PageBuilder::Caption(sheet, QStringLiteral("lEconomyT"), QStringLiteral("Economy"), QRect(340, 10, 150, 22), 14);
    PageBuilder::Caption(sheet, QStringLiteral("lGDP_per_capitaT"), QStringLiteral("GDP per capita"),
                         QRect(340, 38, 200, 22), 13, false);
    PageBuilder::Value(sheet, QStringLiteral("lGDP_per_capita"), QRect(544, 38, 106, 22));
    struct Policy {
        const char* caption;
        const char* captionText;
        const char* label;
        const char* button;
        const char* action;
        // Null lets the name follow from the label's. It is given only where the strip's name
        // departs from that rule: "lGTR" would yield "iX_GTR", but the strip is called "IX_GTR",
        // and searches by object name tell the two apart.
        const char* strip;
    };
    const Policy policies[] = {
        {"lGDPGrowthModifierT", "Taxes and stimulus", "lGDPGrowthModifier", "bGDPGrowthModifier", "aStimulusPackage", nullptr},
        {"lGTRT", "Tax system", "lGTR", "bGTR", "aGTR", "IX_GTR"},
        {"lRunFactoriesWhenEnergyAvailableT1", "Heavy industry runs", "lRunFactoriesWhenEnergyAvailable",
         "bRunFactoriesWhenEnergyAvailable", "aRunFactoriesWhenEnergyAvailable", nullptr},
        {"lStabilityT", "Stability measures", "lStability", "bStability", "aStability", nullptr},
        {"lWarOnTerrorT", "Security forces", "lWarOnTerror", "bWarOnTerror", "aWarOnTerror", nullptr},
    };
    // The rules stack the rows of the policies in play from the top (the same top and pitch).
    int top = 66;
    // Five rows 46 apart start at 66, 112, 158, 204 and 250. The last button ends at 250 + 18 + 28
    // = 296, just inside the group's lower edge at 300, so a sixth row would not fit without a
    // taller group.
    for (const Policy& k : policies) {
        QLabel* caption = PageBuilder::Caption(sheet, QString::fromLatin1(k.caption), QString::fromLatin1(k.captionText),
                                               QRect(340, top, 310, 20), 12);
        // Starts empty; the text of the rule in force is written into it later through its object
        // name.
        QLabel* label = PageBuilder::Text(sheet, QString::fromLatin1(k.label), QString(), QRect(340, top + 22, 220, 22),
                                          Qt::AlignLeft | Qt::AlignVCenter, 12, false,
                                          k.strip ? QString::fromLatin1(k.strip) : QString());
        FigureButton* button = b.Button(sheet, QString::fromLatin1(k.button), QRect(564, top + 18, 86, 28), k.action);
        // The caption and the rule's text stand and fall with their command.
        Follow(button, caption);
        // The followers form a chain: hiding the button hides the caption and this label, and each
        // of these in turn hides its own strip. The action's visibility alone thus clears the
        // whole row.
        Follow(button, label);
        top += 46;
    }

    // Finances.
    Group(sheet, QStringLiteral("gFinances"), QRect(662, 4, 312, 208));
    PageBuilder::Caption(sheet, QStringLiteral("lFinancesT"), QStringLiteral("Finances"), QRect(668, 10, 150, 22), 14);
    PageBuilder::Text(sheet, QStringLiteral("lDebt"), QStringLiteral("Debt"), QRect(668, 38, 300, 22),
                      Qt::AlignLeft | Qt::AlignVCenter, 13, true);
    PageBuilder::Text(sheet, QStringLiteral("lInterest"), QString(), QRect(668, 64, 300, 22),
                      Qt::AlignLeft | Qt::AlignVCenter, 12);
    // The three money buttons start 100 apart, at 668, 768 and 868, and the last ends at 968,
    // level with the debt and interest lines above (668 + 300).
    FigureButton* borrow = b.Button(sheet, QStringLiteral("bBorrow"), QRect(668, 94, 96, 32), "aBorrow");
    PageBuilder::Glyph(borrow, plat::LoadGlyph(QStringLiteral("MoneyFromBank.bmp"), QSize(20, 20)));
    FigureButton* repay = b.Button(sheet, QStringLiteral("bRepay"), QRect(768, 94, 96, 32), "aRepay");
    PageBuilder::Glyph(repay, plat::LoadGlyph(QStringLiteral("PiggyBank.bmp"), QSize(20, 20)));
    FigureButton* bankrupt = b.Button(sheet, QStringLiteral("bDefault"), QRect(868, 94, 100, 32), "aDefault");
    PageBuilder::Glyph(bankrupt, plat::LoadGlyph(QStringLiteral("Bankruptcy.bmp"), QSize(20, 20)));
    QLabel* crisis = PageBuilder::Picture(sheet, QStringLiteral("iFinancialCrisis"), QRect(668, 132, 110, 74));
    crisis->setPixmap(plat::LoadPicture(QStringLiteral("FinancialCrisis1.jpg"), crisis->size()));
    crisis->setToolTip(QStringLiteral("Financial crises can happen"));

    // Space defences (asteroid scenario): shown by the screen.
    QFrame* space = Group(sheet, QStringLiteral("pSpaceDefences"), QRect(662, 218, 312, 188));
    // From here on the parent is the frame, not the sheet, so positions count from the frame's
    // corner: (6, 6) lies at (668, 224) on the sheet.
    PageBuilder::Caption(space, QStringLiteral("lSpaceDefencesT"), QStringLiteral("Space defences"),
                         QRect(6, 6, 170, 22), 14, true);
    PageBuilder::Picture(space, QStringLiteral("iNemesis"), QRect(6, 34, 130, 146));
    PageBuilder::Caption(space, QStringLiteral("lSpaceDefencesVT"), QStringLiteral("Units / required"),
                         QRect(142, 34, 164, 20), 12, false);
    PageBuilder::Text(space, QStringLiteral("lSpaceDefencesV"), QString(), QRect(142, 56, 164, 22),
                      Qt::AlignLeft | Qt::AlignVCenter, 13, true);
    PageBuilder::Text(space, QStringLiteral("lSpaceDefencesS"), QString(), QRect(142, 84, 164, 22),
                      Qt::AlignLeft | Qt::AlignVCenter, 12, true);
    b.Button(space, QStringLiteral("bSpaceDefencesA"), QRect(142, 116, 164, 32), "aSpaceDefencesA");
    // Hiding the frame is enough to hide everything in it. The controls inside keep their own
    // shown or hidden state, so showing the frame again brings back just those that were not
    // hidden themselves.
    space->hide();

    // The Society panel.
    const int rows[] = {25, 44, 63, 82};
    // The growths take the room a German "-10,8%/Jahr" needs.
    PageBuilder::Caption(panel, QStringLiteral("lGDPT_G"), QStringLiteral("GDP"), QRect(4, rows[0], 72, 18), 12, false);
    // The three columns of the panel meet without a gap: the caption runs from 4 to 76, the figure
    // to 128 and the growth to 192. Widening one means narrowing its neighbour.
    PageBuilder::Value(panel, QStringLiteral("lGDP"), QRect(76, rows[0], 52, 18), 12);
    PageBuilder::Value(panel, QStringLiteral("lForecastGDPGrowth"), QRect(128, rows[0], 64, 18), 11);
    PageBuilder::Caption(panel, QStringLiteral("lPopulationT_G"), QStringLiteral("Population"), QRect(4, rows[1], 72, 18),
                         12, false);
    PageBuilder::Value(panel, QStringLiteral("lPopulation"), QRect(76, rows[1], 52, 18), 12);
    PageBuilder::Value(panel, QStringLiteral("lForecastPopGrowth"), QRect(128, rows[1], 64, 18), 11);
    PageBuilder::Caption(panel, QStringLiteral("lGDPCT_G"), QStringLiteral("GDP per capita growth"),
                         QRect(4, rows[2], 124, 18), 12, false);
    PageBuilder::Value(panel, QStringLiteral("lForecastGDPCGrowth"), QRect(128, rows[2], 64, 18), 11);
    // One line serves both debt and savings, so its caption is only a starting text, and its
    // colour may change with it; the hidden label below holds the normal colour to go back to.
    PageBuilder::Text(panel, QStringLiteral("lDebtSavings_G"), QStringLiteral("Debt [%GDP]"), QRect(4, rows[3], 136, 18),
                      Qt::AlignLeft | Qt::AlignVCenter, 12);
    PageBuilder::Value(panel, QStringLiteral("lDebt_G"), QRect(140, rows[3], 52, 18), 12);
    // The normal text colour that lDebtSavings_G takes, kept in a hidden caption.
    auto* hidden = new QLabel(QStringLiteral("Debt"), panel);
    hidden->setObjectName(QStringLiteral("lDebtSavings"));
    SetTextColour(hidden, colour::kText);
    hidden->hide();
}

// ---- Energy sheet and panel ----

// The rows of the energy table, top to bottom; the research buttons of areas 2 and 4 stand
// between two rows when both rows are in play.
constexpr int kRowHydro = 60, kRowWind = 94, kRowBiomass = 128, kRowNuclear = 162, kRowCoal = 247, kRowOil = 281,
              kRowGas = 315, kRowHeight = 28;
// Left edges of the table's columns. Each leaves a few pixels after the one before: build ends at
// 114 + 118 = 232 before units at 236, units at 336 before research at 345, trade at 480 before
// the traded amount at 484, power at 616 before liquids at 622, and liquids at 686 before the
// conversions at 690. The pictures stand in a group of their own from 854 on.
constexpr int kColName = 8, kColBuild = 114, kColUnits = 236, kColResearch = 345, kColTrade = 412, kColTraded = 484,
              kColPower = 544, kColLiquids = 622, kColConvert = 690, kColPictures = 858;

// Lays the table out by row and column constants and names its controls by the number of the
// energy form, such as "bBuild1", "l1Extraction" and "l1Power" for coal. Code that looks a control
// up builds the name from that number, so the numbers in the tables below are not free to change.
void BuildEnergy(PageBuilder& b, QWidget* sheet, QWidget* panel) {
    PageBuilder::Picture(sheet, QStringLiteral("iEM"), QRect(0, 0, kSheetWidth, kSheetHeight));
    Group(sheet, QStringLiteral("gEnergyTable"), QRect(4, 4, 846, 402));

    // Column captions, on two lines where they need them.
    const int head = 26;
    PageBuilder::Caption(sheet, QStringLiteral("lEnergySourceT"), QStringLiteral("Source"), QRect(kColName, head, 102, 30), 12);
    PageBuilder::Caption(sheet, QStringLiteral("lEnergyBuildT"), QStringLiteral("Build [cost]"), QRect(kColBuild, head, 118, 30), 12);
    PageBuilder::Caption(sheet, QStringLiteral("lEnergyUnitsT"), QStringLiteral("Units"), QRect(kColUnits, head, 100, 30), 12);
    // Starts eight pixels left of its column, since the caption needs 70 pixels where the buttons
    // below take 60. It runs from 337 to 407, between the units ending at 336 and the trade column
    // at 412.
    PageBuilder::Caption(sheet, QStringLiteral("lEnergyResearchT"), QStringLiteral("Research"), QRect(kColResearch - 8, head, 70, 30), 12);
    PageBuilder::Caption(sheet, QStringLiteral("lTrade"), QStringLiteral("Trade"), QRect(kColTrade, head, 128, 30), 12);
    QLabel* heat = PageBuilder::Caption(sheet, QStringLiteral("lEnergyHeatElectricity"), QStringLiteral("Heat && Electricity"),
                                        QRect(kColPower, head, 76, 30), 11);
    // The label keeps 76 - 8 = 68 pixels for its text, too few for one line, so the text breaks
    // over two lines within the height of 30.
    heat->setWordWrap(true);
    PageBuilder::Caption(sheet, QStringLiteral("lLiquids_C1"), QStringLiteral("Liquids"), QRect(kColLiquids, head, 64, 30), 12);
    PageBuilder::Caption(sheet, QStringLiteral("lLiquids_C3"), QStringLiteral("Liquid fuels production"),
                         QRect(kColConvert, head, 156, 30), 12);
    PageBuilder::Caption(sheet, QStringLiteral("lEnergyT"), QStringLiteral("Energy"), QRect(kColName, 2, 160, 22), 14);

    struct Row {
        int kind;
        const char* name;
        int top;
    };
    // The number is part of the object names and picks the build action; the order of the entries
    // matters only for stacking, because the place on the sheet comes from the top alone.
    const Row rows[] = {{6, "Hydropower", kRowHydro}, {7, "Wind, solar, geoth.", kRowWind}, {5, "Biomass", kRowBiomass},
                        {4, "Nuclear", kRowNuclear}, {1, "Coal", kRowCoal}, {2, "Oil", kRowOil}, {3, "Gas", kRowGas}};
    for (const Row& r : rows) {
        const QString k = QString::number(r.kind);
        QLabel* caption = PageBuilder::Caption(sheet, QStringLiteral("l") + k + QStringLiteral("Source"),
                                               QString::fromLatin1(r.name), QRect(kColName, r.top + 2, 102, 24), 12);
        // Indexed directly by the number of the energy form. The null at index 0 only shifts the
        // others, so that 1 gives "aBuild1" and 7 gives "aBuild7". A form numbered above 7 would
        // read past the end unless it gets an entry here.
        const char* actions[] = {nullptr, "aBuild1", "aBuild2", "aBuild3", "aBuild4", "aBuild5", "aBuild6", "aBuild7"};
        FigureButton* build =
            b.Button(sheet, QStringLiteral("bBuild") + k, QRect(kColBuild, r.top, 118, kRowHeight), actions[r.kind]);
        PageBuilder::Glyph(build, r.kind == 5 ? plat::LoadGlyph(QStringLiteral("Farm.bmp"), QSize(20, 20))
                                              : plat::LoadGlyph(QStringLiteral("Build1.bmp"), QSize(20, 20)));
        QLabel* units = PageBuilder::Value(sheet, QStringLiteral("l") + k + QStringLiteral("Extraction"),
                                           QRect(kColUnits, r.top + 2, 100, 24));
        QLabel* power =
            PageBuilder::Value(sheet, QStringLiteral("l") + k + QStringLiteral("Power"), QRect(kColPower, r.top + 2, 72, 24));
        // Only the name of the source disappears with the build button. The units and the power
        // keep a visibility of their own, because this function ties nothing but their strips to
        // them.
        Follow(build, caption);
        (void)units;
        (void)power;
    }

    // Research of the areas: coal mining, oil and gas, nuclear, renewables, and biotechnology for biomass.
    struct Research {
        const char* button;
        const char* action;
        int top;
    };
    // "bTech0aPts" carries "aResearch0", the same action as the biotechnology button of the food
    // sheet. Both follow that action, so a change of its caption or state reaches the two of them;
    // the different names keep them apart in a search.
    const Research research[] = {{"bTech1Pts", "aResearch1", kRowCoal},  {"bTech2Pts", "aResearch2", kRowOil},
                                 {"bTech3Pts", "aResearch3", kRowNuclear}, {"bTech4Pts", "aResearch4", kRowWind},
                                 {"bTech0aPts", "aResearch0", kRowBiomass}};
    for (const Research& r : research) {
        FigureButton* tech = b.Button(sheet, QString::fromLatin1(r.button), QRect(kColResearch, r.top, 60, kRowHeight),
                                      r.action, true);
        PageBuilder::Glyph(tech, plat::LoadGlyph(QStringLiteral("Research16.bmp"), QSize(16, 16)));
    }

    // Trade in coal, oil and gas: the price button opens the buy-or-sell menu.
    for (int k = 1; k <= 3; ++k) {
        // The loop number is also the number of the energy form, 1 for coal, 2 for oil and 3 for
        // gas, so the button and the traded amount line up with the table row of that form.
        const int top = k == 1 ? kRowCoal : k == 2 ? kRowOil : kRowGas;
        const QString n = QString::number(k);
        // Carries no action, so its caption and its response to a click have to be supplied from
        // outside. The name of the background is passed because the button's name starts with more
        // than one letter of prefix.
        b.Button(sheet, QStringLiteral("jab") + n + QStringLiteral("EnergyTrade"), QRect(kColTrade, top, 68, kRowHeight),
                 nullptr, false, QStringLiteral("ijab") + n + QStringLiteral("EnergyTrade"));
        PageBuilder::Value(sheet, QStringLiteral("l") + n + QStringLiteral("Trade"), QRect(kColTraded, top + 2, 56, 24));
    }

    // Liquid fuels: the output of each route beside the row it draws on, and its build command.
    struct Liquid {
        const char* label;
        const char* button;
        const char* action;
        int top;
    };
    // Oil has an output but no command to build a conversion, hence the null button and action.
    // The entries lie on the rows of the table above, so a moved row takes its liquid fuel with
    // it.
    const Liquid liquids[] = {{"lLiquidsA", "bLiquidsAlgae", "aLiquidsAlgaeBuild", kRowHydro},
                              {"lLiquidsH", "bLiquidsHydrogen", "aLiquidsHydrogenBuild", kRowWind},
                              {"lLiquids5", "bLiquidsBiofuel", "aLiquidsBiofuelBuild", kRowBiomass},
                              {"lLiquids1", "bLiquidsCTL", "aLiquidsCTLBuild", kRowCoal},
                              {"lLiquids2", nullptr, nullptr, kRowOil},
                              {"lLiquids3", "bLiquidsGTL", "aLiquidsGTLBuild", kRowGas}};
    for (const Liquid& l : liquids) {
        PageBuilder::Value(sheet, QString::fromLatin1(l.label), QRect(kColLiquids, l.top + 2, 64, 24));
        // Skips the oil row, whose place in the conversion column stays free.
        if (l.button)
            b.Button(sheet, QString::fromLatin1(l.button), QRect(kColConvert, l.top, 156, kRowHeight), l.action);
    }

    // Efficiency commands between the two groups of rows.
    b.Button(sheet, QStringLiteral("bEnergyEff"), QRect(kColBuild, 204, 222, 30), "aEnergyPolicyImproveEnEff");
    // This button and the one before it use the gap between the nuclear row, which ends at 162 +
    // 28 = 190, and the coal row at 247: they run from 204 to 234. They span two columns each,
    // this one from 345 to 540.
    b.Button(sheet, QStringLiteral("bReduceLiquids"), QRect(kColResearch, 204, 195, 30), "aEnergyPolicyImproveLiqEff");

    // Supply and demand.
    const int tot = 356;
    PageBuilder::Caption(sheet, QStringLiteral("lEnergyTotalT"), QStringLiteral("Supply / demand"),
                         QRect(kColName, tot, 220, 24), 12);
    // Supply, slash and demand touch each other: 544 - 60 = 484 to 556, then to 572, then to 622.
    // The supply is aligned right and the demand left, so both figures stay close to the slash
    // however many digits they have.
    PageBuilder::Value(sheet, QStringLiteral("lTotPower"), QRect(kColPower - 60, tot, 72, 24));
    PageBuilder::Text(sheet, QStringLiteral("lEnSlash"), QStringLiteral("/"), QRect(kColPower + 12, tot, 16, 24),
                      Qt::AlignCenter);
    PageBuilder::Text(sheet, QStringLiteral("lReqPower"), QStringLiteral("0"), QRect(kColPower + 28, tot, 50, 24));
    PageBuilder::Caption(sheet, QStringLiteral("lLiquids_C4"), QStringLiteral("Liquids"), QRect(kColLiquids, tot, 66, 24), 12);
    // The same arrangement for liquids: the supply from 690 to 752, the slash to 768 and the
    // demand to 830.
    PageBuilder::Value(sheet, QStringLiteral("lTotLiquids"), QRect(kColConvert, tot, 62, 24));
    PageBuilder::Text(sheet, QStringLiteral("lLiqSlash"), QStringLiteral("/"), QRect(kColConvert + 62, tot, 16, 24),
                      Qt::AlignCenter);
    PageBuilder::Text(sheet, QStringLiteral("lReqLiquids"), QStringLiteral("0"), QRect(kColConvert + 78, tot, 62, 24));

    // Pictures of the renewables and the newer fuels.
    Group(sheet, QStringLiteral("gEnergyPictures"), QRect(854, 4, 120, 402));
    // This picture and the next get only their places here, while the hydrogen and algae pictures
    // below are loaded once and stay fixed.
    PageBuilder::Picture(sheet, QStringLiteral("iR"), QRect(kColPictures, 8, 112, 96));
    PageBuilder::Picture(sheet, QStringLiteral("iWind"), QRect(kColPictures, 108, 112, 96));
    QLabel* hydrogen = PageBuilder::Picture(sheet, QStringLiteral("iHydrogen"), QRect(kColPictures, 208, 112, 96));
    hydrogen->setPixmap(plat::LoadPicture(QStringLiteral("I_Hydrogen.jpg"), hydrogen->size()));
    QLabel* algae = PageBuilder::Picture(sheet, QStringLiteral("iAlgae"), QRect(kColPictures, 308, 112, 94));
    algae->setPixmap(plat::LoadPicture(QStringLiteral("I_Algae.jpg"), algae->size()));

    // The Energy panel. Its two state lines name a form of energy with both figures, long in
    // German: they take all but a pixel or two of their strips.
    for (const auto& [name, top] : {std::pair{"lEnergyInfo_G", 25}, std::pair{"lLiquidsInfo_G", 50}}) {
        QLabel* state = PageBuilder::Text(panel, QString::fromLatin1(name), QString(), QRect(4, top, 188, 22),
                                          Qt::AlignLeft | Qt::AlignVCenter, 12, true);
        // Text has already set the label four pixels in on both sides, leaving 188 - 8 = 180.
        // Setting it again with three on the left and two on the right gives 183, while the strip
        // keeps its full 188.
        state->setGeometry(QRect(4, top, 188, 22).adjusted(3, 0, -2, 0));
    }
    PageBuilder::Text(panel, QStringLiteral("lEnergyImpExp_G"), QString(), QRect(4, 75, 188, 22),
                      Qt::AlignLeft | Qt::AlignVCenter, 12);
}

// ---- Food sheet and panel ----

void BuildFood(PageBuilder& b, QWidget* sheet, QWidget* panel) {
    PageBuilder::Picture(sheet, QStringLiteral("iFM"), QRect(0, 0, kSheetWidth, kSheetHeight));
    Group(sheet, QStringLiteral("gFood"), QRect(4, 4, 470, 330));
    PageBuilder::Caption(sheet, QStringLiteral("lFoodT"), QStringLiteral("Food"), QRect(10, 10, 160, 22), 14);

    // Columns of the sheet: captions run from 10 to 200, figures from 206 to 316 and buttons from
    // 330 to 468, inside the group that ends at 474.
    const int capW = 190, valX = 206, btnX = 330;
    PageBuilder::Caption(sheet, QStringLiteral("lFoodProductionT"), QStringLiteral("Food production"),
                         QRect(10, 40, capW, 24), 12, false);
    PageBuilder::Value(sheet, QStringLiteral("lFoodProduction"), QRect(valX, 40, 110, 24));

    QLabel* hydroCaption = PageBuilder::Caption(sheet, QStringLiteral("lFoodHT"), QStringLiteral("Hydroponics"),
                                                QRect(10, 74, capW, 24), 12, false);
    // The strip's name is given because it departs from the usual rule, which would make it
    // "iX_FoodH".
    QLabel* foodH = PageBuilder::Text(sheet, QStringLiteral("lFoodH"), QStringLiteral("0"), QRect(valX, 74, 110, 24),
                                      Qt::AlignRight | Qt::AlignVCenter, 13, false, QStringLiteral("iFoodH"));
    FigureButton* hydroponics = b.Button(sheet, QStringLiteral("bHydroponics"), QRect(btnX, 72, 138, 28), "aBuildHydroponics");
    // Here the figure leads and the caption follows, unlike the energy table, where the button
    // leads. The button follows only its action, so it and the figure can be shown separately.
    Follow(foodH, hydroCaption);
    (void)hydroponics;

    PageBuilder::Caption(sheet, QStringLiteral("lTradeFood"), QStringLiteral("Trade"), QRect(10, 108, capW, 24), 12, false);
    // Food is number 0 in the naming of the traded goods, continuing the 1 to 3 of coal, oil and
    // gas. The amount "l0Trade" and the button "jab0EnergyTrade" can so be reached by the same
    // composed names.
    PageBuilder::Value(sheet, QStringLiteral("l0Trade"), QRect(valX, 108, 110, 24));
    b.Button(sheet, QStringLiteral("jab0EnergyTrade"), QRect(btnX, 106, 138, 28), nullptr, false,
             QStringLiteral("ijab0EnergyTrade"));

    PageBuilder::Caption(sheet, QStringLiteral("lFoodTotalT"), QStringLiteral("Supply / demand"), QRect(10, 142, capW, 24), 12);
    PageBuilder::Value(sheet, QStringLiteral("lTotFood"), QRect(valX, 142, 62, 24));
    PageBuilder::Text(sheet, QStringLiteral("lFoodSlash"), QStringLiteral("/"), QRect(valX + 62, 142, 16, 24), Qt::AlignCenter);
    // Ends at 206 + 78 + 62 = 346, beyond the left edge of the button column at 330. That works
    // only because this row has no button.
    PageBuilder::Text(sheet, QStringLiteral("lReqFood"), QStringLiteral("0"), QRect(valX + 78, 142, 62, 24));

    PageBuilder::Caption(sheet, QStringLiteral("lManageAgricultureT"), QStringLiteral("Farming intensity"),
                         QRect(10, 184, capW, 24), 12, false);
    // Carries "aBuild5", the action of the biomass build button of the energy sheet, so either
    // button triggers the same command and both are enabled, disabled or hidden with it.
    FigureButton* manage = b.Button(sheet, QStringLiteral("bManageAgriculture"), QRect(btnX, 182, 138, 28), "aBuild5");
    PageBuilder::Glyph(manage, plat::LoadGlyph(QStringLiteral("Farm.bmp"), QSize(20, 20)));

    PageBuilder::Caption(sheet, QStringLiteral("lPromoteVegetarianismT"), QStringLiteral("Food waste"),
                         QRect(10, 218, capW, 24), 12, false);
    b.Button(sheet, QStringLiteral("bPromoteVegetarianism"), QRect(btnX, 216, 138, 28), "aPromoteVegetarianism");

    PageBuilder::Caption(sheet, QStringLiteral("lTech0PtsT"), QStringLiteral("Research: biotechnology"),
                         QRect(10, 252, capW + 100, 24), 12, false);
    FigureButton* tech = b.Button(sheet, QStringLiteral("bTech0Pts"), QRect(btnX, 250, 138, 28), "aResearch0", true);
    PageBuilder::Glyph(tech, plat::LoadGlyph(QStringLiteral("Research16.bmp"), QSize(16, 16)));

    // Disaster preparation.
    Group(sheet, QStringLiteral("gFoodProtection"), QRect(484, 4, 360, 130));
    PageBuilder::Caption(sheet, QStringLiteral("lProtectionT"), QStringLiteral("Disaster preparation"),
                         QRect(490, 10, 250, 22), 14);
    b.Button(sheet, QStringLiteral("bProtectionDrought"), QRect(490, 40, 348, 30), "aProtectionDrought");
    b.Button(sheet, QStringLiteral("bProtectionFlashFloods"), QRect(490, 78, 348, 30), "aProtectionFlashFloods");

    // The Food panel.
    PageBuilder::Text(panel, QStringLiteral("lFoodInfo_G"), QString(), QRect(4, 24, 188, 19),
                      Qt::AlignLeft | Qt::AlignVCenter, 12, true);
    PageBuilder::Text(panel, QStringLiteral("lFarmingIntensity_G"), QString(), QRect(4, 43, 188, 19),
                      Qt::AlignLeft | Qt::AlignVCenter, 12);
    PageBuilder::Text(panel, QStringLiteral("lFoodImpExp_G"), QString(), QRect(4, 62, 188, 19),
                      Qt::AlignLeft | Qt::AlignVCenter, 12);
    QLabel* shortage = PageBuilder::Text(panel, QStringLiteral("lFoodEnergyInfo_G"),
                                         QStringLiteral("Affected by energy shortages"), QRect(4, 81, 188, 19),
                                         Qt::AlignLeft | Qt::AlignVCenter, 11);
    // Replaces the normal colour that Text gave the label.
    SetTextColour(shortage, colour::kWarningRed);
    // The wording is fixed, so the line is a warning that is either shown or not; hiding the label
    // hides its strip too.
    shortage->hide();
}

// ---- Pollution sheet and panel ----

void BuildPollution(PageBuilder& b, QWidget* sheet, QWidget* panel) {
    // This sheet gets its background here, unlike the other three, whose background labels are
    // left empty.
    QLabel* back = PageBuilder::Picture(sheet, QStringLiteral("iPM"), QRect(0, 0, kSheetWidth, kSheetHeight));
    back->setPixmap(plat::LoadPicture(QStringLiteral("I_PM.jpg"), back->size()));

    // Local pollution, persistent pollutants, ecosystems and the cost of the climate, each with
    // its cost and its effect on contentment.
    Group(sheet, QStringLiteral("gPollution"), QRect(4, 4, 438, 402));
    const int capX = 10, capW = 200, btnX = 214, btnW = 94, costX = 312, socX = 374, valW = 62;
    // Makes a section's heading and its two column heads. The title is only the object name of the
    // heading and its text stays empty, so each caller writes the text afterwards. The heading
    // ends at 10 + 298 = 308 before the cost column at 312, which meets the contentment column at
    // 312 + 62 = 374.
    auto heads = [&](const QString& title, const QString& cost, const QString& social, int top) {
        PageBuilder::Caption(sheet, title, QString(), QRect(capX, top, 298, 20), 13);
        PageBuilder::Text(sheet, cost, QStringLiteral("Cost"), QRect(costX, top, valW, 20), Qt::AlignRight | Qt::AlignVCenter,
                          11, true);
        PageBuilder::Text(sheet, social, QStringLiteral("Content."), QRect(socX, top, valW, 20),
                          Qt::AlignRight | Qt::AlignVCenter, 11, true);
    };
    // Takes the top of the row's button, not of the figures. A button is 28 high and a figure 24,
    // so two pixels more centre them: a button at 32 gets its figures at 34, level with the
    // caption.
    auto values = [&](const QString& cost, const QString& social, int top) {
        PageBuilder::Value(sheet, cost, QRect(costX, top + 2, valW, 24));
        PageBuilder::Value(sheet, social, QRect(socX, top + 2, valW, 24));
    };

    heads(QStringLiteral("lPollutionLocalT"), QStringLiteral("lPollutionLocalC"), QStringLiteral("lPollutionLocalS"), 10);
    // Has to come after the heads call that makes the label, and the names must match letter for
    // letter: findChild returns null for an unknown name, and the result is used without a test.
    // The other sections do the same.
    sheet->findChild<QLabel*>(QStringLiteral("lPollutionLocalT"))->setText(QStringLiteral("Pollution"));
    PageBuilder::Caption(sheet, QStringLiteral("lPollutionWaterT"), QStringLiteral("Water and soil"),
                         QRect(capX, 34, capW, 24), 12, false);
    b.Button(sheet, QStringLiteral("bPollutionWater"), QRect(btnX, 32, btnW, 28), "aPollutionWater");
    values(QStringLiteral("lPollutionWaterCost"), QStringLiteral("lPollutionWaterCostSocial"), 32);
    PageBuilder::Caption(sheet, QStringLiteral("lPollutionAirT"), QStringLiteral("Air"), QRect(capX, 66, capW, 24), 12, false);
    b.Button(sheet, QStringLiteral("bPollutionAir"), QRect(btnX, 64, btnW, 28), "aPollutionAir");
    values(QStringLiteral("lPollutionAirCost"), QStringLiteral("lPollutionAirCostSocial"), 64);

    // Persistent pollutants.
    heads(QStringLiteral("lPollutionPersistent"), QStringLiteral("lPollutionPersistentC"),
          QStringLiteral("lPollutionPersistentS"), 102);
    sheet->findChild<QLabel*>(QStringLiteral("lPollutionPersistent"))->setText(QStringLiteral("Persistent pollutants"));
    QLabel* persistentPicture =
        PageBuilder::Picture(sheet, QStringLiteral("iPollutionPersistentB"), QRect(capX, 126, 60, 58));
    persistentPicture->setPixmap(plat::LoadPicture(QStringLiteral("I_PollutionPersistent.jpg"), persistentPicture->size()));
    // The caption moves 64 pixels right to clear the picture, which is 60 wide, and loses as much
    // width, so it still ends at 10 + 200 = 210 before the button at 214.
    PageBuilder::Caption(sheet, QStringLiteral("lPollutionPersistentT"), QStringLiteral("Controls"),
                         QRect(capX + 64, 126, capW - 64, 24), 12, false);
    b.Button(sheet, QStringLiteral("bPollutionPersistent"), QRect(btnX, 124, btnW, 28), "aPollutionPersistent");
    values(QStringLiteral("lPollutionPersistentCost"), QStringLiteral("lPollutionPersistentCostSocial"), 124);
    PageBuilder::Caption(sheet, QStringLiteral("lPollutionPersistentF"), QStringLiteral("Fertility"),
                         QRect(capX + 64, 158, capW - 64, 24), 12, false);
    b.Button(sheet, QStringLiteral("bPollutionPersistentMed"), QRect(btnX, 156, btnW, 28), "aPollutionPersistentMed");
    // Only the second column is filled in this row: the figure is a fertility, not a cost, and the
    // cost column stays free.
    PageBuilder::Value(sheet, QStringLiteral("lPollutionPersistentFertility"), QRect(socX, 158, valW, 24));

    // Ecosystems.
    heads(QStringLiteral("lEcosystemsT"), QStringLiteral("lEcosystemsC"), QStringLiteral("lEcosystemsS"), 196);
    sheet->findChild<QLabel*>(QStringLiteral("lEcosystemsT"))->setText(QStringLiteral("Ecosystems"));
    PageBuilder::Caption(sheet, QStringLiteral("lExtinctSpeciesT"), QStringLiteral("Extinct species"),
                         QRect(capX, 220, 140, 24), 12, false);
    PageBuilder::Value(sheet, QStringLiteral("lExtinctSpeciesLocal"), QRect(capX + 140, 220, 58, 24));
    // A smaller font than the 13 a button starts with, and a button four pixels wider to the left,
    // give its caption more room. The caption label beside it is eight pixels narrower and ends at
    // 202, before the button at 210.
    b.Button(sheet, QStringLiteral("bHabitatProtection"), QRect(btnX - 4, 252, btnW + 4, 28), "aHabitatProtection")
        ->setFont(ScreenFont(11, true));
    PageBuilder::Caption(sheet, QStringLiteral("lHabitatProtectionT"), QStringLiteral("Habitats"),
                         QRect(capX, 254, capW - 8, 24), 12, false);
    values(QStringLiteral("lEnvironmentServicesLossCost"), QStringLiteral("lEnvironmentServicesLossSocial"), 220);

    // The cost of the climate.
    heads(QStringLiteral("lClimateChange"), QStringLiteral("lPollutionClimateC"), QStringLiteral("lPollutionClimateS"), 294);
    sheet->findChild<QLabel*>(QStringLiteral("lClimateChange"))->setText(QStringLiteral("Climate change"));
    PageBuilder::Caption(sheet, QStringLiteral("lPollutionClimateT"), QStringLiteral("Damage"),
                         QRect(capX, 318, capW, 24), 12, false);
    values(QStringLiteral("lPollutionClimateCost"), QStringLiteral("lPollutionClimateCostSocial"), 316);
    QLabel* climate = PageBuilder::Picture(sheet, QStringLiteral("iClimate"), QRect(capX, 348, 428, 54));
    (void)climate;

    // World emissions and the carbon cycle [GtCO2 a year].
    Group(sheet, QStringLiteral("gClimate"), QRect(446, 4, 528, 402));
    const int eCap = 464, eVal = 620, eW = 78, small = 12;
    PageBuilder::Caption(sheet, QStringLiteral("lClimC3"), QStringLiteral("Climate"), QRect(452, 10, 200, 22), 14);
    PageBuilder::Caption(sheet, QStringLiteral("lClimC1"), QStringLiteral("CO2 emissions [Gt/y]"), QRect(448, 57, 250, 16), small);
    PageBuilder::Caption(sheet, QStringLiteral("lClimC2"), QStringLiteral("From human activity"), QRect(460, 73, 238, 16), small, false);
    // One line for each of eight players, with the names built from 1 to 8. The tops run from 89
    // to 89 + 12 * 7 = 173, so the last line ends at 185, just above the rule at 188; another
    // player would not fit without moving what follows.
    for (int n = 1; n <= 8; ++n) {
        const int top = 89 + 12 * (n - 1);
        const QString k = QString::number(n);
        PageBuilder::Text(sheet, QStringLiteral("lPlayer") + k + QStringLiteral("_CO2"), QString(), QRect(eCap, top, 150, 12),
                          Qt::AlignLeft | Qt::AlignVCenter, 11);
        PageBuilder::Text(sheet, QStringLiteral("l") + k + QStringLiteral("_CO2_Em"), QStringLiteral("0"),
                          QRect(eVal, top, eW, 12), Qt::AlignRight | Qt::AlignVCenter, 11);
    }
    auto* rule = new QFrame(sheet);
    rule->setObjectName(QStringLiteral("lClim__"));
    // Spans both columns: 620 + 78 - 464 = 234 pixels, from the left edge of the captions to the
    // right edge of the figures at 698.
    rule->setGeometry(eCap, 188, eVal + eW - eCap, 2);
    rule->setStyleSheet(QStringLiteral("background-color: rgb(58, 82, 94);"));
    struct Line {
        const char* caption;
        const char* text;
        const char* value;
        int top;
    };
    const Line emissions[] = {{"lClimTotEm", "World", "lTot_CO2_Em", 201},
                              {"lClimC4", "Natural uptake", "lUptLandOcean_CO2_Em", 219},
                              {"lClimC5", "Methane as CO2", "lCH4_CO2", 237},
                              {"lClimC6", "Into the atmosphere", "lAtmosphere_CO2_Em", 259},
                              {"lClimC7", "Concentration", "lAtmosphere_CO2_ppm", 277}};
    for (const Line& l : emissions) {
        // Compares the characters, not the pointers, because QByteArray stands on the left; two
        // string literals with the same text need not share an address. The concentration gets
        // more room for its figure: 464 + 108 + 126 = 698, the same right edge as the lines with
        // 620 + 78.
        const bool wide = QByteArray(l.value) == "lAtmosphere_CO2_ppm";
        PageBuilder::Caption(sheet, QString::fromLatin1(l.caption), QString::fromLatin1(l.text),
                             QRect(eCap, l.top, wide ? 108 : 154, 18), small, false);
        PageBuilder::Value(sheet, QString::fromLatin1(l.value), wide ? QRect(eCap + 108, l.top, 126, 18)
                                                                   : QRect(eVal, l.top, eW, 18), small);
    }
    auto* rule2 = new QFrame(sheet);
    rule2->setObjectName(QStringLiteral("sC2"));
    // The rule fits between the line ending at 237 + 18 = 255 and the next one starting at 259,
    // setting the balance and the concentration apart from the flows above.
    rule2->setGeometry(eCap, 256, eVal + eW - eCap, 2);
    rule2->setStyleSheet(QStringLiteral("background-color: rgb(58, 82, 94);"));

    // Radiative forcing [W/m2], temperature, sea and oceans.
    const int fCap = 712, fVal = 890, fW = 78;
    // An entry without a value is a heading; the others name the caption and the figure of one
    // line. The jumps in the tops, such as 165 to 185 and 185 to 209, leave space before the total
    // and between the groups.
    const Line forcing[] = {{"lClimC8", "Radiative forcing [W/m2]", nullptr, 57},
                            {"lClimC9", "CO2", "lClimate_CO2Forcing", 75},
                            {"lClimC10", "Methane", "lClimate_CH4Forcing", 93},
                            {"lClimC11", "Nitrous oxide", "lClimate_N2OForcing", 111},
                            {"lClimC12", "Other greenhouse gases", "lClimate_OtherGHGForcing", 129},
                            {"lClimC13", "Aerosols", "lClimate_AerosolsForcing", 147},
                            {"lClimC14", "Geoengineering", "lClimate_AerosolsGeoengineeringForcing", 165},
                            {"lClimC15", "Total", "lClimate_TotalForcing", 185},
                            {"lClimC16", "Temperature (forcing)", "lClimate_TempForcing", 209},
                            {"lClimC17", "Temperature (observed)", "lClimate_TempObserved", 227},
                            {"lSeaLevelHT", "Sea level", "lSeaLevelH", 249},
                            {"lSeaLevelDT", "Sea defences", "lSeaLevelD", 267},
                            {"lpHChangeC", "Oceans acidity change", "lpHChange", 285}};
    for (const Line& l : forcing) {
        // A heading is bold and takes the whole width, 890 + 78 - 712 = 256. An ordinary caption
        // stops two pixels before the figures, at 176 wide, and only then is a figure made, so a
        // null name is never converted.
        const bool heading = !l.value;
        PageBuilder::Caption(sheet, QString::fromLatin1(l.caption), QString::fromLatin1(l.text),
                             QRect(fCap, l.top, heading ? fVal + fW - fCap : fVal - fCap - 2, heading ? 16 : 18), small,
                             heading);
        if (l.value) PageBuilder::Value(sheet, QString::fromLatin1(l.value), QRect(fVal, l.top, fW, 18), small);
    }

    // Climate commands.
    FigureButton* ccs = b.Button(sheet, QStringLiteral("bReduceCO2"), QRect(452, 312, 150, 28), "aCCS");
    // The count's strip is called "iCCS", while the button's own background is "iReduceCO2" by the
    // usual rule, so the two names do not clash.
    QLabel* ccsCount = PageBuilder::Text(sheet, QStringLiteral("lCCS"), QStringLiteral("0"), QRect(606, 314, 92, 24),
                                         Qt::AlignRight | Qt::AlignVCenter, 13, false, QStringLiteral("iCCS"));
    ccsCount->setToolTip(QStringLiteral("CCS installations"));
    // Hiding the button hides the count, and the count's own follower then hides its strip.
    Follow(ccs, ccsCount);
    b.Button(sheet, QStringLiteral("bReduceCH4"), QRect(712, 312, 128, 28), "aReduceGHG_CH4");
    b.Button(sheet, QStringLiteral("bReduceN2O"), QRect(844, 312, 126, 28), "aReduceGHG_N2O");
    b.Button(sheet, QStringLiteral("bReduceOtherGHG"), QRect(452, 344, 150, 28), "aReduceGHG_CFC");
    // The background is named "iGeoengineering" without the "Up", so the name has to be given. The
    // button for the other direction keeps the derived name "iGeoengineeringDown".
    b.Button(sheet, QStringLiteral("bGeoengineeringUp"), QRect(606, 344, 180, 28), "aGeoengineeringUp", false,
             QStringLiteral("iGeoengineering"));
    b.Button(sheet, QStringLiteral("bGeoengineeringDown"), QRect(790, 344, 180, 28), "aGeoengineeringDown");
    b.Button(sheet, QStringLiteral("bSeaDefences"), QRect(452, 376, 246, 28), "aSeaDefences");

    // The Pollution panel.
    PageBuilder::Caption(panel, QStringLiteral("lPollutionCostT_G"), QStringLiteral("Cost"), QRect(4, 25, 124, 22), 12, false);
    PageBuilder::Value(panel, QStringLiteral("lPollutionCost_G"), QRect(128, 25, 64, 22), 12);
    PageBuilder::Caption(panel, QStringLiteral("lPollutionSocialT_G"), QStringLiteral("Contentment"),
                         QRect(4, 50, 124, 22), 12, false);
    PageBuilder::Value(panel, QStringLiteral("lPollutionCostSocial_G"), QRect(128, 50, 64, 22), 12);
    QLabel* tempCaption = PageBuilder::Caption(panel, QStringLiteral("lTempChange_G"), QStringLiteral("Temperature change"),
                                               QRect(4, 75, 124, 22), 12, false);
    PageBuilder::Value(panel, QStringLiteral("lTempChangeVal_G"), QRect(128, 75, 64, 22), 12);
    (void)tempCaption;
}

// ---- Info panel: the energy-mix picture and its legend ----

void BuildInfo(QWidget* panel) {
    // Reaches from 22 to 104, so its lower edge is level with the end of the legend beside it. It
    // has no strip and gets no picture here.
    QLabel* pie = PageBuilder::Picture(panel, QStringLiteral("iStat"), QRect(6, kPanelHeader - 2, 82, 82));
    // A picture set here keeps its own size and is centred, so one meant to fill the label has to
    // be made 82 x 82.
    pie->setScaledContents(false);
    pie->setToolTip(QStringLiteral("Energy mix"));
    struct Entry {
        const char* name;
        const char* text;
        QColor colour;
    };
    // The first text is the part of the object names that tells the entries apart, "sE_Hydro" and
    // "lE_Hydro"; the second is the text shown. They agree here, but only the second may be
    // reworded without breaking a search by name.
    const Entry legend[] = {{"Hydro", "Hydro", QColor(60, 146, 208)},       {"Renewables", "Renewables", QColor(38, 226, 29)},
                            {"Biomass", "Biomass", QColor(0, 131, 131)},    {"Coal", "Coal", QColor(0, 0, 0)},
                            {"Oil", "Oil", QColor(97, 75, 31)},             {"Gas", "Gas", QColor(255, 128, 64)},
                            {"Nuclear", "Nuclear", QColor(255, 255, 128)}};
    int top = kPanelHeader + 1;
    for (const Entry& e : legend) {
        auto* square = new QFrame(panel);
        square->setObjectName(QStringLiteral("sE_") + QString::fromLatin1(e.name));
        square->setGeometry(92, top + 2, 9, 9);
        // QColor::name gives the form "#rrggbb", which a style sheet accepts: the first entry,
        // (60, 146, 208), becomes "#3c92d0". No selector is needed, because the square has no
        // children that could inherit the style.
        square->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid rgb(40, 40, 40);").arg(e.colour.name()));
        auto* label = new QLabel(QString::fromLatin1(e.text), panel);
        label->setObjectName(QStringLiteral("lE_") + QString::fromLatin1(e.name));
        label->setGeometry(104, top, 88, 13);
        label->setFont(ScreenFont(11));
        SetTextColour(label, colour::kText);
        // The square leads, so showing or hiding the square alone is enough to add an entry to the
        // legend or take it out. The label has no strip behind it.
        Follow(square, label);
        // The step is smaller than the label's height of 13, so neighbours overlap by two pixels;
        // this lets seven entries fit. The last starts at 25 + 6 * 11 = 91 and ends at 104.
        top += 11;
    }
}

}  // namespace

// Meant to run once for a set of pages: a second run would put another set of controls with the
// same names over the first. The controls belong to their parents, so nothing is returned; they
// are reached later by object name.
void BuildFigurePages(const FigurePages& pages, const ActionByName& action) {
    // The pages are all tested before any control is made, so a missing one leaves the others
    // untouched. A missing action, in contrast, is noticed only while building, after part of the
    // controls exist.
    for (QWidget* page : {pages.society, pages.energy, pages.food, pages.pollution, pages.info, pages.economySheet,
                          pages.energySheet, pages.foodSheet, pages.pollutionSheet})
        if (!page) throw std::logic_error("a page of the turn screen's figures is missing");
    PageBuilder b(action);
    BuildSociety(b, pages.economySheet, pages.society);
    BuildEnergy(b, pages.energySheet, pages.energy);
    BuildFood(b, pages.foodSheet, pages.food);
    BuildPollution(b, pages.pollutionSheet, pages.pollution);
    // Needs no builder object, because the info panel has no command buttons and so looks up no
    // actions.
    BuildInfo(pages.info);
    // One page is enough, since FindAction searches everything under the screen it is given. The
    // page keeps a copy of the function, so the caller's may go, but whatever that function refers
    // to must stay alive as long as actions are looked up through the sheet. It comes last, so it
    // is skipped when building throws.
    RememberActions(pages.economySheet, action);
}

}  // namespace turn
