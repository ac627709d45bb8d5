// The turn screen's figures: the controls of the sheets and side panels, their binding to the
// screen's actions, and the texts, colours, visibility and positions that the rules give them for
// model states of real games built by the setup.
#include "turn/FigureControls.h"
#include "turn/TurnFigures.h"

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WindowServices.h"
#include "setup/TfInitGame.h"
#include "shell/TTranslatorClass.h"
#include "../platform/ProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace vd::testing;
using turn::FigureButton;
namespace colour = turn::colour;

namespace {

// Every action the figures' buttons carry.
const char* const kActions[] = {
    "aBorrow", "aWithdraw", "aRepay", "aSave", "aDefault", "aWelfareUp", "aWelfareDown", "aOutlookGreen",
    "aOutlookConsumerism", "aStimulusPackage", "aWarOnTerror", "aStability", "aPopulationPolicy", "aGovtPolicy",
    "aEnergyPolicyImproveEnEff", "aEnergyPolicyImproveLiqEff", "aPromoteVegetarianism", "aResearch0", "aResearch1",
    "aResearch2", "aResearch3", "aResearch4", "aBuild1", "aBuild2", "aBuild3", "aBuild4", "aBuild5", "aBuild6",
    "aBuild7", "aBuildHydroponics", "aLiquidsCTLBuild", "aLiquidsGTLBuild", "aLiquidsBiofuelBuild",
    "aLiquidsAlgaeBuild", "aLiquidsHydrogenBuild", "aSpaceDefencesA", "aCCS", "aPollutionAir", "aPollutionWater",
    "aPollutionPersistent", "aPollutionPersistentMed", "aReduceGHG_CH4", "aReduceGHG_N2O", "aReduceGHG_CFC",
    "aGeoengineeringUp", "aGeoengineeringDown", "aSeaDefences", "aProtectionDrought", "aProtectionFlashFloods",
    "aHabitatProtection", "aGTR", "aRunFactoriesWhenEnergyAvailable"};

// Records what the model would have shown in its message box (an unknown key, say).
class RecordingServices : public vd::ModelServices {
public:
    // Stands in for the dialog so that no test waits for a click. It keeps the text and answers 1
    // at once; Show() turns a recorded text into a test failure.
    int MessageBox(const std::string& text, int, int) override {
        messages.push_back(text);
        return 1;
    }
    // Nothing clears this list, so one message makes each later Show() of the same test fail too,
    // with the first text as the reason.
    std::vector<std::string> messages;
};

// A test normally runs in the order NewGame, change model values through p and y, Show, then read
// the controls. The screen exists from SetUp on, but there is no model before NewGame, so Show
// must not be called earlier. Screen and model are replaced independently: a second NewGame leaves
// the controls as the last Show left them, which lets a test check that the rules also undo what
// they did.
class FiguresTest : public ::testing::Test {
protected:
    // The program folder is in place before fonts, region files and screen are set up, and the
    // region files go to the DataDefs folder that NewGame hands to the builder.
    void SetUp() override {
        CopyProgramFolder(dir);
        plat::SetProgramDir(dir.Path());
        plat::InstallFontSubstitutions();
        // The expected texts contain figures with decimals, so the separator must not depend on
        // the settings of the machine that runs the test.
        plat::SetDecimalSeparator(".");
        WriteRegionFiles(dir.File("DataDefs"));
        BuildScreen(actionNames);
    }
    // These settings outlive the fixture, so they are put back for the next test. The translators
    // are locals of the test bodies and are already destroyed when this runs.
    void TearDown() override {
        plat::SetActiveTranslation(nullptr);
        plat::SetWindowTranslator(nullptr);
        plat::UseSystemDecimalSeparator();
    }

    // A stand-in for the turn screen: the nine parents, the budget column and the players list.
    void BuildScreen(const QStringList& known) {
        // Replacing the screen deletes the former one with its panels, labels, buttons and
        // actions. Pointers taken from L, B, W, A or pages before a second BuildScreen must not be
        // used after it.
        screen = std::make_unique<QWidget>();
        screen->resize(978, 714);
        auto page = [&](const char* name, QRect r) {
            auto* w = new QWidget(screen.get());
            w->setObjectName(QString::fromLatin1(name));
            w->setGeometry(r);
            // A plain child widget does not paint its own background. Filling it with the
            // palette's window colour gives the grabbed pictures a solid ground.
            w->setAutoFillBackground(true);
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, QColor(225, 226, 207));
            w->setPalette(pal);
            return w;
        };
        // The five panels stand side by side, each 195 wide, from x = 0 to 975. They end at y =
        // 201 + 103 = 304, where the sheets begin.
        pages.society = page("pG_Society", QRect(0, 201, 195, 103));
        pages.energy = page("pG_Energy", QRect(195, 201, 195, 103));
        pages.food = page("pG_Food", QRect(390, 201, 195, 103));
        pages.pollution = page("pG_Pollution", QRect(585, 201, 195, 103));
        pages.info = page("pG_Info", QRect(780, 201, 195, 103));
        // The screen's header with the panel's title sits in the top 24 pixels of each panel.
        for (QWidget* panel : {pages.society, pages.energy, pages.food, pages.pollution, pages.info}) {
            // Dropping the first three characters turns "pG_Society" into "Society". The header
            // gets no object name, so look-ups by name pass it by, but loops over all the labels
            // do meet it.
            auto* header = new QLabel(panel->objectName().mid(3), panel);
            header->setGeometry(0, 0, 195, 24);
            header->setStyleSheet(QStringLiteral("background: rgb(49, 74, 87); color: rgb(246, 244, 230); padding-left: 8px;"));
        }
        // The sheets share one rectangle and lie on top of each other; 304 + 410 gives the
        // screen's height of 714.
        pages.economySheet = page("tsEconomy", QRect(0, 304, 978, 410));
        pages.energySheet = page("tsEnergy", QRect(0, 304, 978, 410));
        pages.foodSheet = page("tsFood", QRect(0, 304, 978, 410));
        pages.pollutionSheet = page("tsPollution", QRect(0, 304, 978, 410));
        // The name is what matters here: the rules get the screen as a whole, and the tests find
        // the same labels again by name.
        auto label = [&](const QString& name) {
            auto* l = new QLabel(screen.get());
            l->setObjectName(name);
        };
        label(QStringLiteral("lBudget"));
        label(QStringLiteral("lAvailableFunds"));
        for (int k = 1; k <= 9; ++k) label(QStringLiteral("lFundsSpendCat%1").arg(k));
        for (int n = 1; n <= 8; ++n) {
            label(QStringLiteral("lPlayer%1").arg(n));
            // These names are the source for other texts: the region test expects "Region 1" to
            // turn up in the emission table's label lPlayer1_CO2.
            screen->findChild<QLabel*>(QStringLiteral("lPlayer%1").arg(n))->setText(QStringLiteral("Region %1").arg(n));
        }
        // The screen's actions come without captions: the rules and the buttons give them.
        for (const char* name : kActions) {
            // The screen owns the actions, so the look-up below finds them by name and they go
            // away together with the buttons that carry them.
            auto* a = new QAction(screen.get());
            a->setObjectName(QString::fromLatin1(name));
        }
        // The look-up answers null for a name that is not in the list, although the action itself
        // exists. That is how a test can withhold one action. The list is captured by value, so
        // the function does not depend on the caller's copy.
        turn::BuildFigurePages(pages, [this, known](const QString& name) -> QAction* {
            return known.contains(name) ? screen->findChild<QAction*>(name) : nullptr;
        });
    }

    // Builds a game with the real setup and brings it up to date as the screen's refresh does.
    void NewGame(int startYear, int scenario = 5, bool world = false) {
        // Replaces the model but leaves the screen alone, so nothing changes on the controls until
        // the next Show. The services are attached before the builder runs, so that messages
        // during the setup are caught as well.
        model = std::make_unique<TfFunc>();
        model->SetServices(&services);
        model->SetCurrentPlayer(1);
        model->SetIsHost(true);
        TfInitGame builder(*model);
        builder.SetRegionDataDir(dir.File("DataDefs"));
        GameFileOptions o;
        o.scenario = scenario;
        o.startYear = startYear;
        o.world = world;
        const std::string file = dir.File(o.sessionId + ".qxv");
        WriteSinglePlayerGameFile(file, o);
        builder.InitGameFromFile(file);
        // Player and year are read back from the finished game, so the tests index the model with
        // what the setup really produced and not with the initial values of p and y.
        p = model->GetCurrentPlayer();
        y = model->GetCurrentYear();
        model->Recalculate(p, y, true);
        model->Recalculate(p, y, true);
    }
    void Show() {
        turn::ShowFigures(*screen, *model, p, y);
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(services.messages.empty()) << services.messages.front();
    }

    // A missing label, or a control of another type under that name, throws with the name as its
    // text. The test then fails with a usable reason instead of crashing on a null pointer.
    QLabel* L(const char* name) const {
        auto* l = screen->findChild<QLabel*>(QString::fromLatin1(name));
        if (!l) throw std::logic_error(name);
        return l;
    }
    // Same contract as L, for buttons: the result is never null.
    FigureButton* B(const char* name) const {
        auto* b = screen->findChild<FigureButton*>(QString::fromLatin1(name));
        if (!b) throw std::logic_error(name);
        return b;
    }
    // Unlike L and B, W and A return null for an unknown name, and their callers use the result
    // directly. Pass them names that the built screen really has.
    QWidget* W(const char* name) const { return screen->findChild<QWidget*>(QString::fromLatin1(name)); }
    QAction* A(const char* name) const { return screen->findChild<QAction*>(QString::fromLatin1(name)); }
    static QColor Ink(const QWidget* w) { return turn::TextColour(w); }
    // Hidden by a rule (the stand-in screen itself is never shown).
    bool Hidden(const char* name) const { return W(name)->isHidden(); }

    // Electricity and liquid-fuel supply set to demand + the given differences.
    void SetEnergySupply(int electricity, int liquids) {
        // All the sources are cleared and a single one is filled, so the total is exactly the
        // demand plus the difference. With a demand of 200 and a difference of -1, the first
        // source gets 199 and the rest stay at 0.
        const int need = model->ElectricityDemand(p, y);
        for (int s = 1; s <= 9; ++s) model->EnergyOther(p, y, s) = 0;
        model->EnergyHydrogen(p, y) = 0;
        model->EnergyOther(p, y, 1) = need + electricity;
        // Liquid fuels work the same way with their own six sources; here the second one carries
        // the whole supply.
        const int fuel = model->LiquidsDemand(p, y);
        for (int s = 1; s <= 6; ++s) model->EnergyLiquids(p, y, s) = 0;
        model->EnergyLiquids(p, y, 2) = fuel + liquids;
    }

    // Members are destroyed in reverse order: the model goes before the services it was given, and
    // the temporary folder goes last. Keep this order when adding members.
    TempDir dir;
    RecordingServices services;
    std::unique_ptr<QWidget> screen;
    // Plain pointers into the screen, which owns the widgets. BuildScreen fills them anew each
    // time.
    turn::FigurePages pages{};
    std::unique_ptr<TfFunc> model;
    int p = 1;
    int y = 1900;
    // The full list, so that SetUp builds a complete screen. A test that needs a gap takes a copy
    // and removes a name from it.
    QStringList actionNames = [] {
        QStringList names;
        for (const char* n : kActions) names << QString::fromLatin1(n);
        return names;
    }();
};

// ---- Building the pages ----

TEST_F(FiguresTest, ButtonsFollowTheirActionAndTriggerIt) {
    // This test needs no game: it covers the tie between button and action, without the rules that
    // read the model.
    QAction* build = A("aBuild1");
    FigureButton* button = B("bBuild1");
    EXPECT_EQ(button->Action(), build);
    build->setText(QStringLiteral("[3.5]"));
    EXPECT_EQ(button->text(), QStringLiteral("[3.5]"));

    QSignalSpy triggered(build, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);

    // A disabled action keeps its button disabled whatever the rules allow.
    build->setEnabled(false);
    // Two conditions have to agree, the rule's and the action's. The rule's consent is remembered,
    // so enabling the action afterwards is enough to bring the button back.
    button->SetRuleEnabled(true);
    EXPECT_FALSE(button->isEnabled());
    build->setEnabled(true);
    EXPECT_TRUE(button->isEnabled());

    // The background picture follows its button.
    build->setVisible(false);
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(Hidden("iBuild1"));
    build->setVisible(true);
    EXPECT_FALSE(Hidden("iBuild1"));

    // A hint the screen gave the button itself stays when the action changes.
    button->setToolTip(QStringLiteral("Invest in energy production from coal"));
    // The new caption makes the action report a change, and the button takes over the text on that
    // occasion. The check is that its own hint is not overwritten along with it.
    build->setText(QStringLiteral("[3.6]"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Invest in energy production from coal"));

    // Both buttons that carry the fields action follow it.
    A("aBuild5")->setEnabled(false);
    EXPECT_FALSE(B("bManageAgriculture")->isEnabled());
    EXPECT_FALSE(B("bBuild5")->isEnabled());
}

// SetUp has already built a complete screen by now. The second build finds no action for aCCS and
// must stop with an exception rather than leave a button without an action.
TEST_F(FiguresTest, AnUnknownActionIsAProgrammingError) {
    QStringList known = actionNames;
    known.removeAll(QStringLiteral("aCCS"));
    EXPECT_THROW(BuildScreen(known), std::logic_error);
}

// ---- Debt and savings ----

struct DebtCase {
    // Positive means owed, negative means saved. The caption turns this round: a debt of 500 reads
    // "-500", while -300 reads "Savings:   300".
    double debt;
    const char* caption;
    QColor colour;
    const char* borrowAction;
    QColor borrowInk;
    const char* repayAction;
    // No interest line is expected once the amount rounds to zero.
    bool interestShown;
};

TEST_F(FiguresTest, DebtAndSavingsChooseCaptionColourAndBankActions) {
    NewGame(1970);
    // The middle case lies just above zero: 0.4 is shown as 0, so it counts as neither debt nor
    // savings. It gets the plain colour, and the second button already offers saving instead of
    // repaying.
    const DebtCase cases[] = {
        {500, "Debt:   -500", colour::kWarningRed, "aBorrow", colour::kText, "aRepay", true},
        {0.4, "Debt:   0", colour::kText, "aBorrow", colour::kText, "aSave", false},
        {-300, "Savings:   300", colour::kGreen, "aWithdraw", colour::kWithdrawGreen, "aSave", true},
    };
    for (const DebtCase& c : cases) {
        SCOPED_TRACE(c.caption);
        model->Debt(p, y) = c.debt;
        // Cleared in each round so that the cases differ in the debt alone.
        model->DebtTakenThisYear(p, y) = 0;
        Show();
        EXPECT_EQ(L("lDebt")->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(Ink(L("lDebt")), c.colour);
        EXPECT_EQ(Ink(L("lDebt_G")), c.colour);
        // The share of GDP comes without a minus sign, as the colour already tells debt from
        // savings.
        EXPECT_FALSE(L("lDebt_G")->text().startsWith(QLatin1Char('-')));
        EXPECT_EQ(B("bBorrow")->Action(), A(c.borrowAction));
        EXPECT_EQ(Ink(B("bBorrow")), c.borrowInk);
        EXPECT_EQ(B("bRepay")->Action(), A(c.repayAction));
        EXPECT_FALSE(B("bRepay")->isHidden());
        EXPECT_EQ(!Hidden("lInterest"), c.interestShown);
        EXPECT_EQ(Ink(L("lDebtSavings_G")), colour::kText);
    }
    // The last case of the loop, savings of 300, is still on the screen here.
    EXPECT_EQ(L("lDebtSavings_G")->text(), QStringLiteral("Sav. [%GDP]"));
    EXPECT_TRUE(L("lInterest")->text().startsWith(QStringLiteral("Yearly interest (")));

    // The rebound button shows the hint of the action it now carries and runs it.
    A("aBorrow")->setToolTip(QStringLiteral("Take loan"));
    A("aWithdraw")->setToolTip(QStringLiteral("Withdraw saved money"));
    EXPECT_EQ(B("bBorrow")->toolTip(), QStringLiteral("Withdraw saved money"));
    // A debt of 10 rebinds the button to aBorrow and the next change back to aWithdraw, so hint
    // and click are tested after repeated rebinding.
    model->Debt(p, y) = 10;
    Show();
    EXPECT_EQ(B("bBorrow")->toolTip(), QStringLiteral("Take loan"));
    model->Debt(p, y) = -300;
    Show();
    QSignalSpy withdraw(A("aWithdraw"), &QAction::triggered);
    // The second spy proves that the former action was let go: a connection left over from the
    // earlier binding would count here.
    QSignalSpy borrow(A("aBorrow"), &QAction::triggered);
    QTest::mouseClick(B("bBorrow"), Qt::LeftButton);
    EXPECT_EQ(withdraw.count(), 1);
    EXPECT_EQ(borrow.count(), 0);
}

// ---- Energy ----

TEST_F(FiguresTest, ElectricityAndLiquidFuelBalances) {
    NewGame(1970);
    struct Case {
        int electricity, liquids;
        const char* power;
        QColor powerInk;
        const char* oil;
        QColor oilInk;
        bool foodAffected;
    };
    // The limits differ. Electricity still counts as balanced with one unit to spare and shows a
    // surplus from 2 on, whereas liquid fuel shows one from 1 on. A lack of one unit is a shortage
    // for both, and either shortage brings up the note in the food panel.
    const Case cases[] = {
        {-1, 0, "En. shortage", colour::kWarningRed, "Oil balanced", colour::kDarkBlue, true},
        {0, 1, "En. balanced", colour::kDarkBlue, "Oil surplus", colour::kDarkGreen, false},
        {1, -1, "En. balanced", colour::kDarkBlue, "Oil shortage", colour::kWarningRed, true},
        {2, 0, "En. surplus", colour::kDarkGreen, "Oil balanced", colour::kDarkBlue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.electricity) + " " + std::to_string(c.liquids));
        SetEnergySupply(c.electricity, c.liquids);
        Show();
        const int need = model->ElectricityDemand(p, y);
        // The text gives supply over demand: with a demand of 200, the first case reads "En.
        // shortage: 199/200".
        EXPECT_EQ(L("lEnergyInfo_G")->text(),
                  QString::fromLatin1(c.power) + QStringLiteral(": %1/%2").arg(need + c.electricity).arg(need));
        EXPECT_EQ(Ink(L("lEnergyInfo_G")), c.powerInk);
        EXPECT_EQ(Ink(L("lReqPower")), c.powerInk);
        EXPECT_TRUE(L("lLiquidsInfo_G")->text().startsWith(QString::fromLatin1(c.oil)));
        EXPECT_EQ(Ink(L("lTotLiquids")), c.oilInk);
        EXPECT_EQ(!Hidden("lFoodEnergyInfo_G"), c.foodAffected);
    }
    EXPECT_EQ(L("lEnergyHeatElectricity")->text(), QStringLiteral("Heat & Electricity"));
}

TEST_F(FiguresTest, BeforeLiquidFuelsTheOilControlsAreHiddenAndResearchMovesWithGasAndHydro) {
    NewGame(1900);
    Show();
    EXPECT_EQ(L("lEnergyHeatElectricity")->text(), QStringLiteral("Total energy"));
    // The same controls are checked again after the change to 1970, so hiding has to be reversible
    // on one and the same screen.
    for (const char* n : {"bBuild2", "iBuild2", "bTech2Pts", "iTech2Pts", "lLiquidsInfo_G", "jab2EnergyTrade", "l2Trade"})
        EXPECT_TRUE(Hidden(n)) << n;

    NewGame(1970);
    Show();
    EXPECT_FALSE(Hidden("bBuild2"));
    EXPECT_FALSE(Hidden("iX_LiquidsInfo_G"));
    // Whether gas is available is asked of the model, so the expected position follows the game's
    // own rule. Without gas, the research button moves into the row of bBuild2.
    const bool gas = model->IsAvailable(p, y, "Gas");
    const QPoint tech2 = W("bTech2Pts")->pos();
    EXPECT_EQ(tech2, gas ? QPoint(337, 298) : QPoint(345, W("bBuild2")->y()));
    EXPECT_EQ(W("iTech2Pts")->pos(), tech2);
    // Hydro power decides in the same way about the other research button, of which only the
    // height is compared.
    EXPECT_EQ(W("bTech4Pts")->y(), model->IsAvailable(p, y, "Hydro") ? 77 : W("bBuild7")->y());
    EXPECT_EQ(W("iTech4Pts")->pos(), W("bTech4Pts")->pos());
    // The caption is the unit cost with one decimal in brackets, so a cost of 3.52 gives "[3.5]".
    EXPECT_EQ(B("bBuild1")->text(), QStringLiteral("[") +
                                        QString::fromStdString(plat::FormatFixed(model->GetPlantUnitCost(p, y, 1), 1)) +
                                        QStringLiteral("]"));
    EXPECT_EQ(B("bTech1Pts")->text(), QString::number(model->GetResearchLevel(p, y, 1)));
    EXPECT_EQ(B("bTech0aPts")->text(), QString::number(model->GetResearchLevel(p, y, 0)));
}

// ---- Food ----

TEST_F(FiguresTest, FoodBalanceAndFarmingIntensity) {
    NewGame(1970);
    const double production = model->FoodProduction(p, y, "F", true, true, true);
    const double demand = vd::RoundHalfEven(model->FoodDemand(p, y));
    const double need = model->FoodNeed(p, y);
    // The cases below rely on the need lying under the demand. If it did not, they would no longer
    // stand for separate states, so the test stops here.
    ASSERT_LT(need, demand);
    struct Case {
        double total;
        const char* state;
        QColor ink;
    };
    // The first three cases are measured against the demand, the last two against the need. With a
    // need of 100, 75 is hunger and 40 is starvation. Rounding up and down keeps the totals whole.
    const Case cases[] = {{demand + 20, "Surplus", colour::kDarkGreen},
                          {demand, "Demand met", colour::kDarkBlue},
                          {demand - 1, "Shortage", colour::kWarningRed},
                          {std::ceil(need * 0.75), "Hunger", colour::kWarningRed},
                          {std::floor(need * 0.4), "Starvation", colour::kWarningRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The trade makes up what the fields do not give.
        model->Traded(p, y, 0) = int32_t(vd::RoundHalfEven(c.total - production));
        // Trade is stored as a whole number while production may have a fraction, so the total is
        // worked out again. With a production of 80.4 and a target of 100, the trade is 20 and the
        // sum of 100.4 rounds to 100.
        const double total = vd::RoundHalfEven(model->Traded(p, y, 0) + production);
        Show();
        EXPECT_EQ(L("lFoodInfo_G")->text(), QString::fromLatin1(c.state) + QStringLiteral(": %1/%2").arg(total).arg(demand));
        EXPECT_EQ(Ink(L("lFoodInfo_G")), c.ink);
        EXPECT_EQ(Ink(L("lReqFood")), c.ink);
    }

    struct Farming {
        double practices;
        QColor ink;
    };
    // The values sit on both sides of the limits: 98 is still green, 99 is blue, 102 is red. 101.4
    // is shown as 101% and stays blue.
    for (const Farming& f : {Farming{98, colour::kDarkGreen}, Farming{99, colour::kDarkBlue},
                             Farming{101.4, colour::kDarkBlue}, Farming{102, colour::kWarningRed}}) {
        model->AgriculturalPractices(p, y) = f.practices;
        Show();
        const QString percent = QString::number(vd::RoundHalfEven(f.practices)) + QStringLiteral("%");
        EXPECT_EQ(L("lFarmingIntensity_G")->text(), QStringLiteral("Farming intensity: ") + percent);
        EXPECT_EQ(Ink(L("lFarmingIntensity_G")), f.ink);
        EXPECT_EQ(B("bManageAgriculture")->text(), percent);
        // The fields button on the energy side takes the same colour, so both places agree about
        // the farming.
        EXPECT_EQ(Ink(B("bBuild5")), f.ink);
    }
    EXPECT_TRUE(B("bProtectionDrought")->text().startsWith(QStringLiteral("Drought: ")));
    EXPECT_TRUE(B("bProtectionDrought")->text().contains(QStringLiteral("  [")));
}

// ---- Society, year gates, world play ----

TEST_F(FiguresTest, TaxSystemFromNineteenSixtyAndFactoriesFromNineteenEighty) {
    struct Case {
        int year;
        bool taxes, factories;
    };
    // 1955 and 1975 lie before a gate, 1960 and 1980 exactly on one, so the first year of each
    // policy is covered. The games follow each other on the same screen.
    for (const Case& c : {Case{1955, false, false}, Case{1960, true, false}, Case{1975, true, false}, Case{1980, true, true}}) {
        SCOPED_TRACE(c.year);
        NewGame(c.year);
        Show();
        EXPECT_EQ(!Hidden("bGTR"), c.taxes);
        EXPECT_EQ(!Hidden("iGTR"), c.taxes);
        EXPECT_EQ(!Hidden("IX_GTR"), c.taxes);
        EXPECT_EQ(!Hidden("bRunFactoriesWhenEnergyAvailable"), c.factories);
        EXPECT_EQ(!Hidden("lRunFactoriesWhenEnergyAvailableT1"), c.factories);
        // The stability row follows right after the last policy in play, with its strip and picture.
        const int above = 1 + int(c.taxes) + int(c.factories);
        // Each policy in play takes 46 pixels. The row is expected at 112 with one policy above
        // it, at 158 with two and at 204 with all three.
        EXPECT_EQ(W("lStabilityT")->y(), 66 + 46 * above);
        EXPECT_EQ(W("iX_StabilityT")->y(), W("lStabilityT")->y());
        EXPECT_EQ(W("iStability")->y(), W("bStability")->y());
        EXPECT_EQ(W("bStability")->y() - W("lStabilityT")->y(), 18);
    }
    // The game of 1980 is still shown, with both policies in play and at the settings a new game
    // starts with.
    EXPECT_EQ(L("lGTR")->text(), QStringLiteral("Labour and profits"));
    EXPECT_EQ(L("lRunFactoriesWhenEnergyAvailable")->text(), QStringLiteral("All the time"));
}

TEST_F(FiguresTest, RegionPlayShowsTradeAndEmissionRowsWorldPlayHidesThem) {
    NewGame(1970);
    Show();
    for (const char* n : {"jab0EnergyTrade", "l0Trade", "jab1EnergyTrade", "lTrade", "lFoodImpExp_G", "lClimTotEm"})
        EXPECT_FALSE(Hidden(n)) << n;
    EXPECT_EQ(L("lPlayer1_CO2")->text(), QStringLiteral("Region 1"));
    // The player's own region stands out in dark blue; the other regions keep the plain text
    // colour.
    EXPECT_EQ(Ink(L("l1_CO2_Em")), colour::kDarkBlue);
    EXPECT_EQ(Ink(L("l2_CO2_Em")), colour::kText);
    EXPECT_EQ(W("lClimC1")->pos(), QPoint(452, 57));
    EXPECT_EQ(W("lClimC2")->pos(), QPoint(464, 73));
    EXPECT_EQ(L("lFoodImpExp_G")->text(), QStringLiteral("No trade"));

    // A sale of coal earns money: a positive balance in dark green.
    model->Traded(p, y, 1) = -10;
    // With the other two goods at zero, the balance comes from the coal alone and its sign is
    // certain.
    model->Traded(p, y, 2) = 0;
    model->Traded(p, y, 3) = 0;
    Show();
    EXPECT_TRUE(L("lEnergyImpExp_G")->text().startsWith(QStringLiteral("Trade balance: +")));
    EXPECT_EQ(Ink(L("lEnergyImpExp_G")), colour::kDarkGreen);

    // The world game is shown on the screen that has just displayed a region, so the rows visible
    // above must now disappear.
    NewGame(1970, 5, true);
    Show();
    for (const char* n : {"jab0EnergyTrade", "l0Trade", "jab1EnergyTrade", "l1Trade", "jab2EnergyTrade", "l2Trade",
                          "jab3EnergyTrade", "l3Trade", "lTrade", "lTradeFood", "lEnergyImpExp_G", "lFoodImpExp_G",
                          "ijab2EnergyTrade", "lPlayer1_CO2", "l8_CO2_Em", "lClimTotEm", "lClim__"})
        EXPECT_TRUE(Hidden(n)) << n;
    EXPECT_FALSE(Hidden("lTot_CO2_Em"));
    // Compared with region play, both lines stand 128 pixels lower: 57 becomes 185 and 73 becomes
    // 201, with x unchanged.
    EXPECT_EQ(W("lClimC1")->pos(), QPoint(452, 185));
    EXPECT_EQ(W("lClimC2")->pos(), QPoint(464, 201));
    EXPECT_EQ(W("iX_ClimC2")->y(), 201);
}

TEST_F(FiguresTest, ClimateFiguresOnlyOnceTheClimateIsInPlay) {
    NewGame(1900);
    Show();
    // Makes sure that the hidden controls below are due to the climate not being in play yet.
    EXPECT_FALSE(model->IsAvailable(p, y, "Climate"));
    for (const char* n : {"lTot_CO2_Em", "lClimC8", "bSeaDefences", "iSeaDefences", "bReduceCH4", "lTempChangeVal_G"})
        EXPECT_TRUE(Hidden(n)) << n;

    NewGame(1970);
    Show();
    for (const char* n : {"lTot_CO2_Em", "lClimC8", "bSeaDefences", "iSeaDefences", "bReduceCH4", "lTempChangeVal_G"})
        EXPECT_FALSE(Hidden(n)) << n;
    EXPECT_TRUE(L("lClimate_CO2Forcing")->text().startsWith(QLatin1Char('+')));
    EXPECT_TRUE(L("lAtmosphere_CO2_ppm")->text().contains(QStringLiteral("[ppm] (")));
    // The side panel repeats the sheet's text, so the two must not be formatted differently.
    EXPECT_EQ(L("lTempChangeVal_G")->text(), L("lClimate_TempObserved")->text());
    EXPECT_TRUE(L("lClimate_TempObserved")->text().endsWith(QStringLiteral("°C")));

    // Giving up the coast replaces the sea level figures: the title becomes a bold notice, the
    // value is emptied and the button for the defences goes away.
    model->SetValI(p, y, "EvacuateCoast", 1);
    Show();
    EXPECT_EQ(L("lSeaLevelDT")->text(), QStringLiteral("Coast abandoned"));
    EXPECT_TRUE(L("lSeaLevelDT")->font().bold());
    EXPECT_EQ(L("lSeaLevelD")->text(), QString());
    EXPECT_TRUE(Hidden("bSeaDefences"));
}

// ---- Budget column ----

TEST_F(FiguresTest, BudgetLinesAreGreenUnlessMoneyIsSpent) {
    NewGame(1970);
    Show();
    // An untouched category shows a plain 0 in green; spending 100 turns it into "-100" in red.
    EXPECT_EQ(L("lFundsSpendCat2")->text(), QStringLiteral("0"));
    EXPECT_EQ(Ink(L("lFundsSpendCat2")), colour::kBudgetGreen);
    model->AddPointsSpent(2, 100);
    // An amount far beyond the funds, which drives the available money below zero and so brings
    // out the warning colour and the minus sign.
    model->AddPointsSpent(4, 1e7);
    Show();
    EXPECT_EQ(L("lFundsSpendCat2")->text(), QStringLiteral("-100"));
    EXPECT_EQ(Ink(L("lFundsSpendCat2")), colour::kBudgetRed);
    EXPECT_EQ(Ink(L("lAvailableFunds")), colour::kWarningRed);
    EXPECT_TRUE(L("lAvailableFunds")->text().startsWith(QLatin1Char('-')));
}

// ---- Space defences ----

TEST_F(FiguresTest, SpaceDefencesStatusAndItsNeutralValueWithoutARequirement) {
    NewGame(2020, 7);
    // The requirement comes from the scenario. The texts below contain this number, so the test
    // stops if the game was set up differently.
    ASSERT_EQ(model->SpaceDefencesRequired, 5000000);
    // The space defences have a function of their own, which the test calls directly instead of
    // going through Show.
    turn::ShowSpaceDefences(*screen, *model, p, y);
    const int n = model->SpaceDefencesTotal(0, y, true);
    EXPECT_EQ(L("lSpaceDefencesV")->text(), QStringLiteral("%1/5000000").arg(n));
    EXPECT_EQ(L("lSpaceDefencesS")->text(), QStringLiteral("Status: Not ready"));
    EXPECT_EQ(Ink(L("lSpaceDefencesS")), colour::kWarningRed);
    EXPECT_FALSE(Hidden("bSpaceDefencesA"));
    EXPECT_EQ(L("iNemesis")->property("pictureCode").toLongLong(), 0);

    // Nothing required: ready, and the picture of no progress rather than a division by zero.
    model->SpaceDefencesRequired = 0;
    turn::ShowSpaceDefences(*screen, *model, p, y);
    EXPECT_EQ(L("lSpaceDefencesS")->text(), QStringLiteral("Ready for action"));
    EXPECT_EQ(Ink(L("lSpaceDefencesS")), colour::kDarkGreen);
    // Once the status is ready there is nothing left to build, so the button is gone.
    EXPECT_TRUE(Hidden("bSpaceDefencesA"));
    EXPECT_EQ(L("iNemesis")->property("pictureCode").toLongLong(), 0);
}

// ---- Divisions by zero ----

TEST_F(FiguresTest, DivisionsByZeroShowTheNeutralValue) {
    NewGame(1970);
    model->PopulationGrowth(p, y) = 0;
    // The debt is not zero on purpose: 100 divided by a GDP of 0 would give infinity, so a missing
    // guard would be seen as "inf" in the label.
    model->Debt(p, y) = 100;
    model->GDP(p, y) = 0;
    Show();
    EXPECT_EQ(L("lDebt_G")->text(), QStringLiteral("-"));
    EXPECT_EQ(L("lForecastGDPCGrowth")->text(), QStringLiteral("-"));
    // The word boundaries keep ordinary words that merely contain these letters, such as
    // "information", from matching.
    const QRegularExpression notANumber(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption);
    for (QLabel* l : screen->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(notANumber)) << l->objectName().toStdString() << ": " << l->text().toStdString();
}

// ---- The pages in both languages ----

// In German the climate sheet writes the yearly rise of the concentration with the German year,
// and the outlook's title without a blank before its colon.
TEST_F(FiguresTest, TheSheetsWriteGermanUnitsAndPunctuation) {
    TTranslatorClass translator;
    ASSERT_TRUE(translator.LoadLanguage(QStringLiteral("Deutsch.txt"), QStringLiteral("ANSI_CHARSET")));
    translator.Activate();
    // SetUp built its screen before the language was active. It is built again here, then its
    // captions are translated, and Show adds the texts of the rules last.
    BuildScreen(actionNames);
    translator.TranslateForm(screen.get());
    NewGame(2020, 7, false);
    Show();
    // Matches a text such as "413[ppm] (+2.4/Jahr)". Point and comma are both accepted, since the
    // test is about the unit and not the separator.
    static const QRegularExpression perYear(QStringLiteral("^[0-9]+\\[ppm\\] \\(\\+?-?[0-9]+[.,][0-9]/Jahr\\)$"));
    EXPECT_TRUE(perYear.match(L("lAtmosphere_CO2_ppm")->text()).hasMatch()) << L("lAtmosphere_CO2_ppm")->text().toStdString();
    EXPECT_TRUE(L("lOutlookTitle")->text().startsWith(QStringLiteral("Einstellung: "))) << L("lOutlookTitle")->text().toStdString();
    EXPECT_TRUE(L("lClimate_TempObserved")->text().endsWith(QStringLiteral("°C")));
}

// Every text a rule or caption gives fits its control, in English and in German, for a region
// and for the world. With VERDANTH_FIGURE_SHOTS set to a folder, the sheets and panels are also
// written there as pictures to look at.
TEST_F(FiguresTest, EveryTextFitsItsControlInEnglishAndGerman) {
    const QString shots = qEnvironmentVariable("VERDANTH_FIGURE_SHOTS");
    for (const char* language : {"English", "Deutsch"}) {
        // Each language gets its own translator, which lives until both the region and the world
        // have been checked.
        TTranslatorClass translator;
        ASSERT_TRUE(translator.LoadLanguage(QString::fromLatin1(language) + QStringLiteral(".txt"),
                                            QStringLiteral("ANSI_CHARSET")));
        translator.Activate();
        for (bool world : {false, true}) {
            SCOPED_TRACE(std::string(language) + (world ? " world" : " region"));
            // A new screen for each combination, so that no text or position of the previous round
            // is measured.
            BuildScreen(actionNames);
            translator.TranslateForm(screen.get());
            NewGame(2020, 7, world);
            // Savings bring up the longer caption and the interest line, so these are measured as
            // well.
            model->Debt(p, y) = -1234;
            Show();
            turn::ShowSpaceDefences(*screen, *model, p, y);
            W("pSpaceDefences")->show();
            for (QLabel* l : screen->findChildren<QLabel*>()) {
                // Labels that wrap may use several lines, so the width of their text on one line
                // says nothing. isHidden looks at the label's own flag, so labels inside a hidden
                // parent are measured too.
                if (l->isHidden() || l->text().isEmpty() || l->wordWrap()) continue;
                const int needed = QFontMetrics(l->font()).horizontalAdvance(l->text());
                EXPECT_LE(needed, l->width()) << l->objectName().toStdString() << ": " << l->text().toStdString();
            }
            for (FigureButton* b : screen->findChildren<FigureButton*>()) {
                if (b->isHidden()) continue;
                // An icon costs its width plus a gap of 5, and 6 more pixels are kept for the
                // edges. A text of 40 with an icon of 16 needs 40 + 21 + 6 = 67.
                const int glyph = b->icon().isNull() ? 0 : b->iconSize().width() + 5;
                EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + glyph + 6, b->width())
                    << b->objectName().toStdString() << ": " << b->text().toStdString();
            }
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                // Grabbing renders a widget even though the screen is never shown. Language, mode
                // and page make up the name, as in "Deutsch-world-tsEnergy.png", so the rounds do
                // not overwrite each other.
                for (QWidget* page : {pages.society, pages.energy, pages.food, pages.pollution, pages.info,
                                      pages.economySheet, pages.energySheet, pages.foodSheet, pages.pollutionSheet})
                    page->grab().save(shots + QStringLiteral("/%1-%2-%3.png")
                                                  .arg(QString::fromLatin1(language), world ? QStringLiteral("world")
                                                                                             : QStringLiteral("region"),
                                                       page->objectName()));
            }
        }
    }
}

}  // namespace
