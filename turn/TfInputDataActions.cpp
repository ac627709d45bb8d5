// The turn screen's commands: the action list, what each command opens and orders in the model,
// the build and trade dispatchers, undo and redo, and the end of the turn.
#include "turn/TfInputData.h"

#include "model/TfFunc.h"
#include "platform/HeldFolder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "rules/BuildRules.h"
#include "rules/TradeRules.h"
#include "setup/TfObjectives.h"
#include "shell/TfMessageDlgQXV.h"
#include "turn/EndOfTurn.h"
#include "shell/TfUtil.h"
#include "turn/TurnDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>


using plat::Tr;
using rules::DecisionKind;
using vd::RefreshMode;

namespace {

// The registry is asked for again at each use and never kept, so a dialog registered after the
// screen was built is found by the next command without making the actions anew.
const turn::TurnDialogs& Dialogs() { return turn::RegisteredTurnDialogs(); }

// A command that opens one entry of the registry is built while that entry is filled in.
template <auto entry>
bool Filled(const turn::TurnDialogs& d) {
    // The entry is a template argument, so each instantiation is a plain function that can be
    // stored in opens_ and compared with nullptr. The conversion to bool only asks whether the
    // entry holds something to call; it does not open the dialog.
    return bool(d.*entry);
}

// A decision is prepared, then shown: a command that asks one needs both entries.
bool DecisionFilled(const turn::TurnDialogs& d) { return d.prepareDecision && d.showDecision; }

// The entry of the build dialog that orders a kind, which OpenBuildDialog opens; nullptr for a
// kind that no build dialog orders.
TfInputData::EntriesFilled BuildDialogOf(int kind) {
    // OpenBuildDialog branches on these same ranges. Kinds 8 and 9 and anything outside 1 to 15
    // give nullptr, which CommandBuilt reads as "needs no dialog" but OpenBuildDialog treats as
    // nothing to do, so a new kind has to be added in both places.
    if (kind >= 1 && kind <= 4) return &Filled<&turn::TurnDialogs::build1>;
    if (kind == 5) return &Filled<&turn::TurnDialogs::buildBiomass>;
    if (kind == 6 || kind == 7) return &Filled<&turn::TurnDialogs::buildRenewables>;
    if (kind >= 10 && kind <= 15) return &Filled<&turn::TurnDialogs::buildE2L>;
    return nullptr;
}

// The hint a command carries while its dialog is missing from this version.
constexpr const char* kNotYet = "Not available in this version yet.";

// The controls that carry each command.
const QHash<QString, QStringList>& ControlsOfCommands() {
    // Keys are action names and values are object names that DisableMissingCommands looks up with
    // findChild; a name that matches no widget is skipped without notice. Commands that share a
    // control, as aBorrow and aWithdraw share bBorrow, depend on the same registry entry. With
    // different entries, the command visited last in the unordered hash would decide the control's
    // state.
    static const QHash<QString, QStringList> controls = {
        {"aBorrow", {"bBorrow"}},
        {"aWithdraw", {"bBorrow"}},
        {"aRepay", {"bRepay"}},
        {"aSave", {"bRepay"}},
        {"aDefault", {"bDefault"}},
        {"aWelfareUp", {"bWelfareUp"}},
        {"aWelfareDown", {"bWelfareDown"}},
        {"aOutlookGreen", {"bOutlookGreen"}},
        {"aOutlookConsumerism", {"bOutlookConsumerist"}},
        {"aStimulusPackage", {"bGDPGrowthModifier"}},
        {"aWarOnTerror", {"bWarOnTerror"}},
        {"aStability", {"bStability"}},
        {"aPopulationPolicy", {"bPopulationPolicy"}},
        {"aGovtPolicy", {"bGovtPolicy"}},
        {"aEnergyPolicyImproveEnEff", {"bEnergyEff"}},
        {"aEnergyPolicyImproveLiqEff", {"bReduceLiquids"}},
        {"aPromoteVegetarianism", {"bPromoteVegetarianism"}},
        {"aResearch0", {"bTech0Pts", "bTech0aPts"}},
        {"aResearch1", {"bTech1Pts"}},
        {"aResearch2", {"bTech2Pts"}},
        {"aResearch3", {"bTech3Pts"}},
        {"aResearch4", {"bTech4Pts"}},
        {"aBuild1", {"bBuild1"}},
        {"aBuild2", {"bBuild2"}},
        {"aBuild3", {"bBuild3"}},
        {"aBuild4", {"bBuild4"}},
        {"aBuild5", {"bBuild5", "bManageAgriculture"}},
        {"aBuild6", {"bBuild6"}},
        {"aBuild7", {"bBuild7"}},
        {"aBuildHydroponics", {"bHydroponics"}},
        {"aLiquidsCTLBuild", {"bLiquidsCTL"}},
        {"aLiquidsGTLBuild", {"bLiquidsGTL"}},
        {"aLiquidsBiofuelBuild", {"bLiquidsBiofuel"}},
        {"aLiquidsAlgaeBuild", {"bLiquidsAlgae"}},
        {"aLiquidsHydrogenBuild", {"bLiquidsHydrogen"}},
        {"aSpaceDefencesA", {"bSpaceDefencesA"}},
        {"aCCS", {"bReduceCO2"}},
        {"aBuy0", {"jab0EnergyTrade"}},
        {"aBuy1", {"jab1EnergyTrade"}},
        {"aBuy2", {"jab2EnergyTrade"}},
        {"aBuy3", {"jab3EnergyTrade"}},
        {"aPollutionAir", {"bPollutionAir"}},
        {"aPollutionWater", {"bPollutionWater"}},
        {"aPollutionPersistent", {"bPollutionPersistent"}},
        {"aPollutionPersistentMed", {"bPollutionPersistentMed"}},
        {"aReduceGHG_CH4", {"bReduceCH4"}},
        {"aReduceGHG_N2O", {"bReduceN2O"}},
        {"aReduceGHG_CFC", {"bReduceOtherGHG"}},
        {"aGeoengineeringUp", {"bGeoengineeringUp"}},
        {"aGeoengineeringDown", {"bGeoengineeringDown"}},
        {"aSeaDefences", {"bSeaDefences"}},
        {"aProtectionDrought", {"bProtectionDrought"}},
        {"aProtectionFlashFloods", {"bProtectionFlashFloods"}},
        {"aHabitatProtection", {"bHabitatProtection"}},
        {"aGTR", {"bGTR"}},
        {"aRunFactoriesWhenEnergyAvailable", {"bRunFactoriesWhenEnergyAvailable"}},
    };
    return controls;
}

// Keeps the window buttons hidden while a dialog of the screen is up.
class WindowButtonsHidden {
public:
    // Made as a local just before a dialog opens, so the buttons are hidden for the rest of the
    // enclosing block, which in most commands includes the refresh after the dialog.
    explicit WindowButtonsHidden(TfInputData& screen) : screen_(screen) { screen_.ShowWindowButtons(false); }
    // Runs on each way out of the block, early returns and exceptions included, so a cancelled or
    // failing dialog cannot leave the window without its buttons. It sets them visible rather than
    // restoring an earlier state.
    ~WindowButtonsHidden() { screen_.ShowWindowButtons(true); }
    // A copy would show the buttons at its own end while the first guard still covers an open
    // dialog.
    WindowButtonsHidden(const WindowButtonsHidden&) = delete;
    WindowButtonsHidden& operator=(const WindowButtonsHidden&) = delete;

private:
    // Held by reference, so the guard must not outlive the screen; as a local of the screen's own
    // methods it does not.
    TfInputData& screen_;
};

}  // namespace

// Registers a command under its name in both tables: actions_ for finding it, opens_ for the test
// of its dialog. With a null execute nothing is connected, and the caller must connect triggered
// itself and repeat what Run does: ask CommandsSuspended, then call inside RunGuarded. Commands
// that need an argument, such as a kind, an area or a gas, are made that way.
QAction* TfInputData::MakeAction(const QString& name, void (TfInputData::*execute)(), EntriesFilled opens) {
    // alInputData is the parent and so the owner of the action; MakeActions has to create it
    // before the first call.
    auto* action = new QAction(alInputData);
    action->setObjectName(name);
    actions_.insert(name, action);
    opens_.insert(name, opens);
    // The state of the screen is tested in Run when the command fires, not when it is connected,
    // so an action that is still enabled does nothing while commands are suspended.
    if (execute) connect(action, &QAction::triggered, this, [this, execute] { Run(execute); });
    return action;
}

// A command runs only while the screen is playing; an error in it is reported and the screen
// stays usable. None runs while the turn is being ended: the model may hold the new turn while
// the screen waits for the others' new-year files, and reads this region's own back after them.
// A turn handed in to the other players (its end-of-turn file written, and its close failed
// after that) stands as they may have read it: only the next-turn command, which closes it
// again, runs then.
bool TfInputData::CommandsSuspended() const {
    // endingTurn_ is held by aNextTurnExecute for its whole run. The handlers that MakeActions
    // connects directly, and jabClick, ask this function themselves because they do not pass
    // through Run.
    return waiting_ || endingTurn_ || !FGameStarted || model_.TurnHandedIn();
}

void TfInputData::Run(void (TfInputData::*execute)()) {
    // The next-turn command is told apart by its method pointer and skips only the TurnHandedIn
    // test. Were it held to the full test, a turn handed in whose closing then failed could not be
    // closed again from this screen.
    const bool nextTurn = execute == &TfInputData::aNextTurnExecute;
    if (nextTurn ? waiting_ || endingTurn_ || !FGameStarted : CommandsSuspended()) return;
    plat::RunGuarded([&] { (this->*execute)(); });
}

// The order matters: the owner object comes first, then the actions, then the button bindings,
// which look the actions up by name. MakeTradeMenus also takes its actions from here, so it has to
// run later.
void TfInputData::MakeActions() {
    alInputData = new QObject(this);
    alInputData->setObjectName(QStringLiteral("alInputData"));
    const EntriesFilled loans = &Filled<&turn::TurnDialogs::loans>;
    const EntriesFilled decision = &DecisionFilled;
    MakeAction(QStringLiteral("aBorrow"), &TfInputData::aBorrowExecute, loans);
    MakeAction(QStringLiteral("aWithdraw"), &TfInputData::aWithdrawExecute, loans);
    MakeAction(QStringLiteral("aRepay"), &TfInputData::aRepayExecute, loans);
    MakeAction(QStringLiteral("aSave"), &TfInputData::aSaveExecute, loans);
    MakeAction(QStringLiteral("aDefault"), &TfInputData::aDefaultExecute, decision);
    MakeAction(QStringLiteral("aWelfareUp"), &TfInputData::aWelfareUpExecute, decision);
    MakeAction(QStringLiteral("aWelfareDown"), &TfInputData::aWelfareDownExecute, decision);
    MakeAction(QStringLiteral("aOutlookGreen"), &TfInputData::aOutlookGreenExecute, decision);
    MakeAction(QStringLiteral("aOutlookConsumerism"), &TfInputData::aOutlookConsumerismExecute, decision);
    MakeAction(QStringLiteral("aStimulusPackage"), &TfInputData::aStimulusPackageExecute, decision);
    MakeAction(QStringLiteral("aWarOnTerror"), &TfInputData::aWarOnTerrorExecute, decision);
    MakeAction(QStringLiteral("aStability"), &TfInputData::aStabilityExecute, decision);
    MakeAction(QStringLiteral("aPopulationPolicy"), &TfInputData::aPopulationPolicyExecute, decision);
    MakeAction(QStringLiteral("aGovtPolicy"), &TfInputData::aGovtPolicyExecute, decision);
    MakeAction(QStringLiteral("aEnergyPolicyImproveEnEff"), &TfInputData::aEnergyPolicyImproveEnEffExecute, decision);
    MakeAction(QStringLiteral("aEnergyPolicyImproveLiqEff"), &TfInputData::aEnergyPolicyImproveLiqEffExecute, decision);
    MakeAction(QStringLiteral("aPromoteVegetarianism"), &TfInputData::aPromoteVegetarianismExecute, decision);
    for (int area = 0; area <= 4; ++area) {
        // Both names of an area, for example aResearch2 and aResearch2Max, lead to the same
        // OpenResearch(2).
        for (const QString& name : {QStringLiteral("aResearch%1").arg(area), QStringLiteral("aResearch%1Max").arg(area)}) {
            QAction* a = MakeAction(name, nullptr, &Filled<&turn::TurnDialogs::research>);
            // The area is captured by value; a reference to the loop variable would dangle by the
            // time the action fires.
            connect(a, &QAction::triggered, this, [this, area] {
                if (CommandsSuspended()) return;
                plat::RunGuarded([&] { OpenResearch(area); });
            });
        }
    }
    // One kind number both picks the registry entry that decides whether the command is available
    // and is handed to OpenBuildDialog when it fires, so the two cannot disagree.
    auto build = [this](const QString& name, int kind) {
        QAction* a = MakeAction(name, nullptr, BuildDialogOf(kind));
        connect(a, &QAction::triggered, this, [this, kind] {
            if (CommandsSuspended()) return;
            plat::RunGuarded([&] { OpenBuildDialog(kind); });
        });
    };
    // For these seven the digit in the name is the kind. The commands below carry kinds 10 to 15,
    // which do not follow from their names, so the numbers here must agree with the ranges in
    // BuildDialogOf.
    for (int kind = 1; kind <= 7; ++kind) build(QStringLiteral("aBuild%1").arg(kind), kind);
    build(QStringLiteral("aBuildHydroponics"), 15);
    build(QStringLiteral("aLiquidsCTLBuild"), 10);
    build(QStringLiteral("aLiquidsGTLBuild"), 11);
    build(QStringLiteral("aLiquidsBiofuelBuild"), 12);
    build(QStringLiteral("aLiquidsAlgaeBuild"), 13);
    build(QStringLiteral("aLiquidsHydrogenBuild"), 14);
    MakeAction(QStringLiteral("aSpaceDefencesA"), &TfInputData::aSpaceDefencesAExecute,
               &Filled<&turn::TurnDialogs::spaceForces>);
    MakeAction(QStringLiteral("aCCS"), &TfInputData::aCCSExecute, &Filled<&turn::TurnDialogs::ccs>);
    for (int good = 0; good <= 3; ++good) {
        for (int direction = 1; direction <= 2; ++direction) {
            // Direction 1 makes aBuy and 2 makes aSell, followed by the good: direction 2 with
            // good 3 gives aSell3. That is eight actions in all, and OpenTradeDialog relies on 1
            // meaning a purchase when it looks for a refusal.
            QAction* a = MakeAction(QStringLiteral("%1%2").arg(direction == 1 ? "aBuy" : "aSell").arg(good), nullptr,
                                    &Filled<&turn::TurnDialogs::trade>);
            // The text is needed because these actions appear as entries of the menus built in
            // MakeTradeMenus.
            a->setText(direction == 1 ? QStringLiteral("Buy") : QStringLiteral("Sell"));
            connect(a, &QAction::triggered, this, [this, direction, good] {
                if (CommandsSuspended()) return;
                plat::RunGuarded([&] { OpenTradeDialog(direction, good); });
            });
        }
    }
    MakeAction(QStringLiteral("aPollutionAir"), &TfInputData::aPollutionAirExecute, decision);
    MakeAction(QStringLiteral("aPollutionWater"), &TfInputData::aPollutionWaterExecute, decision);
    MakeAction(QStringLiteral("aPollutionPersistent"), &TfInputData::aPollutionPersistentExecute, decision);
    MakeAction(QStringLiteral("aPollutionPersistentMed"), &TfInputData::aPollutionPersistentMedExecute, decision);
    for (int gas = 0; gas <= 2; ++gas) {
        // The position in this list is the gas number that ReduceGas hands to the model, so the
        // order of the names must not change on its own.
        static constexpr const char* kNames[] = {"aReduceGHG_CH4", "aReduceGHG_N2O", "aReduceGHG_CFC"};
        QAction* a = MakeAction(QString::fromLatin1(kNames[gas]), nullptr, decision);
        connect(a, &QAction::triggered, this, [this, gas] {
            if (CommandsSuspended()) return;
            plat::RunGuarded([&] { ReduceGas(gas); });
        });
    }
    MakeAction(QStringLiteral("aGeoengineeringUp"), &TfInputData::aGeoengineeringUpExecute, decision);
    MakeAction(QStringLiteral("aGeoengineeringDown"), &TfInputData::aGeoengineeringDownExecute, decision);
    MakeAction(QStringLiteral("aSeaDefences"), &TfInputData::aSeaDefencesExecute, decision);
    MakeAction(QStringLiteral("aProtectionDrought"), &TfInputData::aProtectionDroughtExecute, decision);
    MakeAction(QStringLiteral("aProtectionFlashFloods"), &TfInputData::aProtectionFlashFloodsExecute, decision);
    MakeAction(QStringLiteral("aHabitatProtection"), &TfInputData::aHabitatProtectionExecute, decision);
    MakeAction(QStringLiteral("aGTR"), &TfInputData::aGTRExecute, decision);
    MakeAction(QStringLiteral("aRunFactoriesWhenEnergyAvailable"), &TfInputData::aRunFactoriesWhenEnergyAvailableExecute,
               decision);
    // The objectives are the setup's window (CommandBuilt asks for it); the end of the turn opens
    // no dialog of the registry.
    MakeAction(QStringLiteral("aObjectives"), &TfInputData::aObjectivesExecute, nullptr)
        ->setText(QStringLiteral("Objectives"));
    // With nullptr for its dialog CommandBuilt always answers true, so this command is not
    // disabled for a missing dialog; the end of the turn switches it on and off through
    // enableNextTurn instead.
    MakeAction(QStringLiteral("aNextTurn"), &TfInputData::aNextTurnExecute, nullptr);
    // The undo and redo buttons show pictures only.
    MakeAction(QStringLiteral("aPrevMax"), &TfInputData::aPrevMaxExecute, nullptr);
    MakeAction(QStringLiteral("aPrev"), &TfInputData::aPrevExecute, nullptr);
    MakeAction(QStringLiteral("aNext"), &TfInputData::aNextExecute, nullptr);
    MakeAction(QStringLiteral("aNextMax"), &TfInputData::aNextMaxExecute, nullptr);

    // The screen's own buttons follow their commands' enabled state.
    auto bind = [this](QAbstractButton* button, const char* action) {
        QAction* a = Action(QString::fromLatin1(action));
        connect(button, &QAbstractButton::clicked, a, &QAction::trigger);
        // QAction sends changed for a change to any of its properties, so the enabled state is
        // simply copied each time. The button is the context object, so the connection ends with
        // it. The hint is not passed on, which is why DisableMissingCommands marks these buttons
        // separately.
        connect(a, &QAction::changed, button, [button, a] { button->setEnabled(a->isEnabled()); });
        // The signal reports only later changes, so the state at the moment of binding has to be
        // copied once by hand.
        button->setEnabled(a->isEnabled());
    };
    bind(JvSpeedButton1, "aObjectives");
    bind(bNextTurn, "aNextTurn");
    bind(bPrevMax, "aPrevMax");
    bind(bPrev, "aPrev");
    bind(bNext, "aNext");
    bind(bNextMax, "aNextMax");
    // Undo and redo start out disabled. This comes after the bindings, so the four buttons are
    // switched off through the changed signal as well.
    for (const char* name : {"aPrevMax", "aPrev", "aNext", "aNextMax"}) Action(QString::fromLatin1(name))->setEnabled(false);
    // Minimizing has no action behind it, so neither CommandsSuspended nor DisableMissingCommands
    // touches it and it also works while the screen is waiting.
    connect(bMinimize, &QToolButton::clicked, this, plat::Guarded([this] { bMinimizeClick(); }));
}

// The menus hold the same action objects that MakeActions made, so a missing trade dialog greys
// their entries and a suspended screen ignores them with no extra code here.
void TfInputData::MakeTradeMenus() {
    for (int good = 0; good <= 3; ++good) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pmBuySell%1").arg(good));
        menu->addAction(Action(QStringLiteral("aBuy%1").arg(good)));
        menu->addAction(Action(QStringLiteral("aSell%1").arg(good)));
        // The index is the good, 0 to 3, the same number that ends the names of the menu, its two
        // actions and the price button.
        pmBuySell[std::size_t(good)] = menu;
    }
}

// The price buttons that the figures place drop their menus down.
void TfInputData::jabClick(int good) {
    // The menu is not even opened while commands are suspended. Its actions test again when
    // chosen, because the state can change while the menu is open.
    if (CommandsSuspended()) return;
    // The button is looked up by name at each click; where none exists for this good, the click
    // does nothing.
    auto* button = findChild<QWidget*>(QStringLiteral("jab%1EnergyTrade").arg(good));
    if (button && fUtil) fUtil->PopupDropDown(button);
}

// Two names are special: pG_Info is a panel and not an action, and aObjectives depends on the
// setup's window rather than on the registry. The rest are judged by the test stored in opens_.
bool TfInputData::CommandBuilt(const QString& name) const {
    if (name == QLatin1String("pG_Info")) return bool(Dialogs().refreshInfoTabs);
    if (name == QLatin1String("aObjectives")) return fObjectives != nullptr;
    // A name that was never registered gives an empty test, just like a command that opens no
    // dialog, and so counts as built.
    const EntriesFilled opens = opens_.value(name);
    return !opens || opens(Dialogs());
}

// May be called repeatedly, for instance after more dialogs have been registered: the hint is
// checked before the note is added, and a property on each object remembers that it was marked
// here.
void TfInputData::DisableMissingCommands() {
    const QString note = Tr(kNotYet);
    const char* kMarked = "missingDialog";
    // A command whose dialog is missing is disabled with a note in its hint; once the dialog
    // exists, the command and its controls are given back as they were.
    auto mark = [&](QObject* o, bool missing) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* a = qobject_cast<QAction*>(o);
        // The object must be a widget or an action, since for anything else both casts give null
        // and the hint could not be read. The calls below pass only these two.
        const QString hint = w ? w->toolTip() : a->toolTip();
        // The mark separates objects disabled here from those disabled for another reason. The
        // undo and redo actions, for example, are never missing a dialog and carry no mark, so
        // this function leaves them disabled.
        const bool marked = o->property(kMarked).toBool();
        if (missing) {
            if (w) w->setEnabled(false);
            if (a) a->setEnabled(false);
            // A hint "Borrow" becomes "Borrow", the separator, then the note. A second pass finds
            // the note at the end and adds nothing; an empty hint becomes the note alone.
            if (!hint.endsWith(note)) {
                const QString noted = hint.isEmpty() ? note : hint + QStringLiteral("\n\r") + note;
                if (w) w->setToolTip(noted);
                if (a) a->setToolTip(noted);
            }
            o->setProperty(kMarked, true);
        } else if (marked) {
            if (w) w->setEnabled(true);
            if (a) a->setEnabled(true);
            QString plain = hint;
            // Undoes the addition in reverse: first the note, then the two characters of the
            // separator, so "Borrow" comes back as it was and a hint that was only the note
            // becomes empty.
            if (plain.endsWith(note)) plain.chop(note.size());
            if (plain.endsWith(QStringLiteral("\n\r"))) plain.chop(2);
            if (w) w->setToolTip(plain);
            if (a) a->setToolTip(plain);
            o->setProperty(kMarked, false);
        }
    };
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const bool missing = !CommandBuilt(it.key());
        mark(it.value(), missing);
        for (const QString& control : ControlsOfCommands().value(it.key()))
            if (auto* w = findChild<QWidget*>(control)) mark(w, missing);
        // These two buttons are not in the table of controls. Their bindings already copy the
        // enabled state, but the hint has to be set on the button itself.
        if (it.key() == QLatin1String("aObjectives")) mark(JvSpeedButton1, missing);
        if (it.key() == QLatin1String("aNextTurn")) mark(bNextTurn, missing);
    }
    const bool infoMissing = !CommandBuilt(QStringLiteral("pG_Info"));
    // The panel is not disabled; a missing dialog shows only in its cursor and hint. When the
    // dialog is there the hint is cleared outright, so any other hint given to this panel would be
    // lost here.
    pG_Info->setCursor(infoMissing ? Qt::ArrowCursor : Qt::PointingHandCursor);
    pG_Info->setToolTip(infoMissing ? note : QString());
}

// ---- Decisions ----

void TfInputData::Decide(DecisionKind kind, int cost, const std::function<void(int option, int cost)>& onOk) {
    const turn::TurnDialogs& d = Dialogs();
    if (!DecisionFilled(d)) return;
    // The dialog has to be given its kind and cost before it is shown, so the two registry calls
    // must stay in this order.
    d.prepareDecision(kind, true, cost);
    const turn::DecisionOutcome outcome = d.showDecision();
    // The callback runs before Decide returns, and only for OK. That is what lets callers pass
    // lambdas that capture their own locals, such as the value before the dialog, by reference.
    if (outcome.result == plat::mrOk) onOk(outcome.option, outcome.cost);
}

void TfInputData::aDefaultExecute() {
    Decide(DecisionKind::Default, 0, [this](int, int) {
        model_.DeclareDefaultOnDebt();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aWelfareUpExecute() {
    Decide(DecisionKind::WelfareUp, model_.WelfareRaiseCost(), [this](int, int) {
        model_.RaiseWelfare();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aWelfareDownExecute() {
    // Refused before any dialog opens: at a level of 0 or below there is nothing left to lower.
    if (model_.GetWelfare(FPlayer, FYear) <= 0) {
        fUtil->MessageBox(QStringLiteral("Already cut to the bone"), 0, 4, 0);
        return;
    }
    Decide(DecisionKind::WelfareDown, model_.WelfareLowerSaving(), [this](int, int) {
        model_.LowerWelfare();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aOutlookGreenExecute() {
    Decide(DecisionKind::OutlookGreen, model_.OutlookGreenStepCost(), [this](int, int) {
        // The cost is asked of the model again and booked before the step is taken. Done the other
        // way round, a step that changes the price would be charged at the price of the next one.
        // The other commands that pair AddPointsSpent with a step keep the same order.
        model_.AddPointsSpent(8, model_.OutlookGreenStepCost());
        model_.OutlookGreenStep();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aOutlookConsumerismExecute() {
    Decide(DecisionKind::OutlookConsumerism, model_.OutlookConsumeristStepCost(), [this](int, int) {
        model_.AddPointsSpent(8, model_.OutlookConsumeristStepCost());
        model_.OutlookConsumeristStep();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aStimulusPackageExecute() {
    // Read before the dialog opens, as the value that the result is compared with afterwards.
    const int before = model_.GetValI(FPlayer, FYear, "GDPGrowthModifier");
    Decide(DecisionKind::Stimulus, 0, [&](int option, int) {
        // What is stored is the model's IncreaseByWealth for the option, not the option number, so
        // the comparison below reads the stored value back rather than looking at the option.
        model_.SetValI(FPlayer, FYear, "GDPGrowthModifier", model_.IncreaseByWealth(option));
        if (model_.GetValI(FPlayer, FYear, "GDPGrowthModifier") != before) RefreshScreen(RefreshMode::Commit);
    });
}

// A policy kept under a key of the model, set to the option chosen: the screen is refreshed
// only when the choice changed it.
void TfInputData::KeyedDecision(const char* key, DecisionKind kind) {
    const int before = model_.GetValI(FPlayer, FYear, key);
    Decide(kind, 0, [&](int option, int) {
        // The option number itself becomes the stored value, so the numbering of the dialog's
        // options is part of what the model keeps under this key.
        model_.SetValI(FPlayer, FYear, key, option);
        if (model_.GetValI(FPlayer, FYear, key) != before) RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aWarOnTerrorExecute() { KeyedDecision("WarOnTerror", DecisionKind::SecurityForces); }
void TfInputData::aStabilityExecute() { KeyedDecision("Stability", DecisionKind::Stability); }

void TfInputData::aPopulationPolicyExecute() {
    // Unlike the policies kept by KeyedDecision, this one has its own setter and commits after
    // each OK, even when the same option was chosen again.
    Decide(DecisionKind::PopulationPolicy, 0, [this](int option, int) {
        model_.SetPopulationPolicy(option);
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aGovtPolicyExecute() {
    // The dialog itself sets the government for the next turn.
    const bool freedom = model_.GetGovtPolicy(FPlayer, FYear) != 0;
    // The policy now in force picks the question: a value other than 0 asks the one under freedom
    // at no cost, and 0 asks the one under autocracy at the model's price for "Revolution?".
    Decide(freedom ? DecisionKind::GovernmentUnderFreedom : DecisionKind::GovernmentUnderAutocracy,
           freedom ? 0 : model_.ActionCost(FPlayer, FYear, "Revolution?"),
           [this](int, int) { RefreshScreen(RefreshMode::Commit); });
}

void TfInputData::aEnergyPolicyImproveEnEffExecute() {
    Decide(DecisionKind::EnergyEfficiency, model_.EnergyIntensityStepCost(), [this](int, int) {
        model_.AddPointsSpent(3, model_.EnergyIntensityStepCost());
        model_.ImproveEnergyIntensity();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aEnergyPolicyImproveLiqEffExecute() {
    Decide(DecisionKind::LiquidFuels, model_.EnergyLiqIntensityStepCost(), [this](int, int) {
        model_.AddPointsSpent(3, model_.EnergyLiqIntensityStepCost());
        model_.ImproveEnergyLiqIntensity();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aPromoteVegetarianismExecute() {
    Decide(DecisionKind::FoodWaste, model_.FoodIntensityStepCost(), [this](int, int) {
        model_.AddPointsSpent(3, model_.FoodIntensityStepCost());
        model_.ImproveFoodIntensity();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aPollutionAirExecute() {
    Decide(DecisionKind::PollutionAir, model_.PollutionAirStepCost(), [this](int, int) {
        model_.AddPointsSpent(6, model_.PollutionAirStepCost());
        model_.ImproveAirPollutionIntensity();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aPollutionWaterExecute() {
    Decide(DecisionKind::PollutionWater, model_.PollutionWaterStepCost(), [this](int, int) {
        model_.AddPointsSpent(6, model_.PollutionWaterStepCost());
        model_.ImproveWaterPollutionIntensity();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aPollutionPersistentExecute() {
    const turn::TurnDialogs& d = Dialogs();
    if (!DecisionFilled(d)) return;
    // Does by hand what Decide does, because the screen must be redrawn between preparing the
    // dialog and showing it, and again when it is cancelled.
    d.prepareDecision(DecisionKind::PollutionPersistent, true, model_.PollutionPersistentStepCost());
    // The dialog's preview shows on the screen while it is up.
    RefreshScreen(RefreshMode::Redraw);
    // Anything but OK needs this second redraw, or the preview would stay on the screen. Nothing
    // has been booked at this point, so there is no commit.
    if (d.showDecision().result != plat::mrOk) {
        RefreshScreen(RefreshMode::Redraw);
        return;
    }
    model_.AddPointsSpent(6, model_.PollutionPersistentStepCost());
    model_.UpdatePersistentPollutionFactor();
    RefreshScreen(RefreshMode::Commit);
}

void TfInputData::aPollutionPersistentMedExecute() {
    // The dialog sets the level itself.
    const int before = model_.GetValI(FPlayer, FYear, "MedicalPersistentPollutionProtection");
    // The callback stores nothing: it only compares the level with the one read before the dialog
    // opened, and commits if they differ.
    Decide(DecisionKind::MedicalProtection, 0, [&](int, int) {
        if (model_.GetValI(FPlayer, FYear, "MedicalPersistentPollutionProtection") != before)
            RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::ReduceGas(int gas) {
    // The same gas number selects the question, the price and the factor that is improved, so all
    // of them must use one numbering.
    Decide(rules::ReduceGreenhouseGas(gas), model_.PollutionOtherGHGStepCost(gas), [this, gas](int, int) {
        model_.AddPointsSpent(3, model_.PollutionOtherGHGStepCost(gas));
        model_.UpdateGreenhouseFactor(gas);
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aGeoengineeringUpExecute() {
    // The maximum is asked of the model each time and tested before the dialog, so the increase
    // below is never offered at or above it.
    if (model_.GetGeoengineering(FPlayer, FYear) >= model_.MaxGeoengineering()) {
        fUtil->MessageBox(QStringLiteral("Geoengineering at maximum"), 0, 4, 0);
        return;
    }
    Decide(DecisionKind::GeoengineeringUp, model_.GeoengineeringUnitCost(), [this](int, int) {
        model_.IncreaseGeoengineering();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aGeoengineeringDownExecute() {
    if (model_.GetGeoengineering(FPlayer, FYear) < 1) {
        fUtil->MessageBox(QStringLiteral("Nothing to reduce"), 0, 4, 0);
        return;
    }
    // The amount passed in the place of a cost is what the model gives back for one unit. The
    // level was at least 1 when it was tested above.
    Decide(DecisionKind::GeoengineeringDown, model_.GeoengineeringUnitRefund(), [this](int, int) {
        model_.DecreaseGeoengineering();
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aSeaDefencesExecute() {
    // Serves twice: as the base that the new height is added to, and as the value that decides
    // whether a refresh is needed.
    const double before = model_.GetValD(FPlayer, FYear, "SeaDefences");
    Decide(DecisionKind::SeaDefences, 0, [&](int option, int cost) {
        // The price depends on the option, so Decide is given 0 and the cost that the dialog
        // returns is booked, unlike the single-step commands, which ask the model again.
        model_.AddPointsSpent(9, cost);
        // Each option number is worth half a unit on top of the present value: from 1.0, option 3
        // gives 2.5, while option 0 leaves 1.0 and so causes no refresh.
        model_.SetValD(FPlayer, FYear, "SeaDefences", before + option * 0.5);
        if (model_.GetValD(FPlayer, FYear, "SeaDefences") != before) RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aProtectionDroughtExecute() {
    const int cost = model_.ActionCost(FPlayer, FYear, "ProtectionDrought");
    Decide(DecisionKind::DroughtPreparation, cost, [this](int, int) {
        // Booked while the old level still stands, so the raise on the next line cannot alter the
        // price charged.
        model_.AddPointsSpent(9, model_.ActionCost(FPlayer, FYear, "ProtectionDrought"));
        // One OK raises the level by exactly 1, from 2 to 3 for instance; more preparation takes
        // another run of the command.
        model_.SetValD(FPlayer, FYear, "ProtectionDrought", model_.GetProtectionDrought(FPlayer, FYear, false) + 1);
        RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aProtectionFlashFloodsExecute() {
    const int cost = model_.ActionCost(FPlayer, FYear, "ProtectionFlashFloods");
    Decide(DecisionKind::FlashFloodPreparation, cost, [this](int, int) {
        // Follows the drought command step for step under its own key: charge first, then store
        // the present level plus 1.
        model_.AddPointsSpent(9, model_.ActionCost(FPlayer, FYear, "ProtectionFlashFloods"));
        model_.SetValD(FPlayer, FYear, "ProtectionFlashFloods",
                       model_.GetProtectionFlashFloods(FPlayer, FYear, false) + 1);
        RefreshScreen(RefreshMode::Commit);
    });
}

// The dialogs of these three set their policy themselves.
void TfInputData::aHabitatProtectionExecute() {
    // Has to be read before the dialog, which writes this key itself; afterwards the old value is
    // gone.
    const int before = model_.GetValI(FPlayer, FYear, "HabitatProtection");
    Decide(DecisionKind::HabitatProtection, 0, [&](int, int) {
        if (model_.GetValI(FPlayer, FYear, "HabitatProtection") != before) RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aGTRExecute() {
    const int before = model_.GetValI(FPlayer, FYear, "GTR");
    Decide(DecisionKind::TaxSystem, 0, [&](int, int) {
        if (model_.GetValI(FPlayer, FYear, "GTR") != before) RefreshScreen(RefreshMode::Commit);
    });
}

void TfInputData::aRunFactoriesWhenEnergyAvailableExecute() {
    const int before = model_.GetValI(FPlayer, FYear, "RunFactoriesWhenEnergyAvailable");
    Decide(DecisionKind::FactoriesOnSurplus, 0, [&](int, int) {
        if (model_.GetValI(FPlayer, FYear, "RunFactoriesWhenEnergyAvailable") != before)
            RefreshScreen(RefreshMode::Commit);
    });
}

// ---- Bank ----

void TfInputData::Loan(int mode, bool wholeNumbers) {
    const auto& loans = Dialogs().loans;
    if (!loans) return;
    double debt = model_.GetDebt(FPlayer, FYear);
    double gdp = model_.GetGDP(FPlayer, FYear, true);
    if (wholeNumbers) {
        // Rounds only the figures handed to the dialog; the debt in the model keeps its fraction.
        // In the default rounding mode halves go to the even number, so 2.5 becomes 2 and 3.5
        // becomes 4.
        debt = std::nearbyint(debt);
        gdp = std::nearbyint(gdp);
    }
    WindowButtonsHidden hidden(*this);
    const turn::LoanOutcome outcome = loans(mode, debt, gdp);
    if (outcome.result != plat::mrOk) return;
    // The dialog returns the amount with its sign, so borrowing, withdrawing, repaying and saving
    // all go through this one addition.
    model_.AddDebtThisYear(outcome.signedAmount);
    RefreshScreen(RefreshMode::Commit);
}

// The mode tells the dialog which of the four operations to offer: 1 borrow, 2 repay, 3 save, 4
// withdraw. Only repaying and saving are given whole numbers.
void TfInputData::aBorrowExecute() { Loan(1, false); }
void TfInputData::aWithdrawExecute() { Loan(4, false); }
void TfInputData::aRepayExecute() { Loan(2, true); }
void TfInputData::aSaveExecute() { Loan(3, true); }

// ---- Research, building and trade ----

void TfInputData::OpenResearch(int area) {
    const auto& research = Dialogs().research;
    if (!research) return;
    WindowButtonsHidden hidden(*this);
    // The dialog returns nothing that tells OK from cancel, so the commit below follows whenever
    // it closes.
    research(area);
    RefreshScreen(RefreshMode::Commit);
}

void TfInputData::aResearch1MaxExecute() {
    if (Dialogs().research) OpenResearch(1);
}

void TfInputData::ShowResearchMessage(int area, int level, bool up) {
    // The game goes on without the message where its window is still missing.
    const auto& message = Dialogs().researchMessage;
    if (!message) return;
    // Also reached from OpenBuildDialog after an order, and from the end of the turn through
    // showResearchMessage.
    WindowButtonsHidden hidden(*this);
    message(area, level, up);
}

void TfInputData::OpenBuildDialog(int kind) {
    const turn::TurnDialogs& d = Dialogs();
    // The entry that decides whether the kind's command is built.
    const EntriesFilled opens = BuildDialogOf(kind);
    // Tests the same entry that enables the command, so the branches below can call their dialog
    // without testing it again.
    if (!opens || !opens(d)) return;
    // A research level moved by the units ordered is announced.
    auto announce = [this](const rules::ResearchChange& c) {
        // Silent when the level stayed the same. A move from 3 to 4 is announced as level 4,
        // rising; from 4 to 3 as level 3, falling.
        if (c.Changed()) ShowResearchMessage(c.area, c.after, c.after > c.before);
    };

    if (kind >= 1 && kind <= 4) {
        // Taken before the ban is dealt with and the dialog opens, so the change announced later
        // is measured from the level at the start of the command.
        const int32_t before = rules::BuildResearchLevel(model_, kind);
        if (kind == 4) {
            // Three ways on: with no ban the dialog opens at once, a ban still held names the year
            // and stops, and any other state asks whether to lift it.
            const rules::NuclearBan ban = rules::NuclearBuildBan(model_);
            if (ban.state != rules::NuclearBan::None) {
                QString text = Tr("Nuclear power plant construction is banned.") + QStringLiteral("\n\r");
                if (ban.state == rules::NuclearBan::Held) {
                    text += Tr("You will be able to lift the ban in ") + QString::number(ban.liftYear) + QStringLiteral(".");
                    // The caption has to be set before the box opens. Without the message window
                    // object the box is still shown, only without this caption.
                    if (fMessageDlgQXV) fMessageDlgQXV->SetOKCaption(QStringLiteral("OK"));
                    fUtil->MessageBox(text, 0, 4, 0);
                    return;
                }
                text += Tr("You may lift the ban") + QStringLiteral("\n\r");
                if (model_.GetValI(FPlayer, FYear, "NuclearPolicyLobbyOthers") > 0)
                    text += Tr("Lobbying other regions against nuclear power will be cancelled.");
                if (fMessageDlgQXV)
                    fMessageDlgQXV->SetYesNoCaptions(QStringLiteral("Lift ban"), QStringLiteral("Let's maintain it"));
                // Anything but yes, closing the box included, leaves the ban in force and opens no
                // build dialog.
                if (fUtil->MessageBox(text, 0, 3, 0) != plat::mrYes) return;
                // Takes effect before the build dialog opens, so cancelling that dialog does not
                // bring the ban back.
                rules::LiftNuclearBan(model_);
            }
        }
        // Made only after the questions about the ban, so the buttons are hidden for the build
        // dialog and not for those message boxes.
        WindowButtonsHidden hidden(*this);
        const turn::BuildOutcome o = d.build1(kind);
        if (o.result != plat::mrOk) return;
        // The order is placed first and its result then announced, so the message shows the level
        // that the new units have led to.
        announce(rules::OrderBuild(model_, kind, o.units, o.cost, o.securityLevel, before));
        RefreshScreen(RefreshMode::Commit);
        return;
    }

    if (kind == 5) {
        // The fields dialog changes the model while it is open; anything but OK puts the
        // energy share of the fields back.
        const int area0 = model_.GetFieldsEnergyArea(FPlayer, FYear);
        int result = 0;
        {
            // The inner block ends the guard before the refresh, so the window buttons are back
            // when the screen is drawn again.
            WindowButtonsHidden hidden(*this);
            result = d.buildBiomass();
            if (result != plat::mrOk) model_.SetFieldsEnergyArea(area0);
        }
        // Runs after a cancel as well, unlike in the other branches, because the model was changed
        // while the dialog was open and the screen may still show those figures.
        RefreshScreen(RefreshMode::Commit);
        return;
    }

    if (kind == 6 || kind == 7) {
        WindowButtonsHidden hidden(*this);
        const turn::RenewablesOutcome o = d.buildRenewables(kind);
        if (o.result != plat::mrOk) return;
        rules::RenewablesBatch batch;
        // Units and costs are copied by index, so entry i of the dialog's outcome and entry i of
        // the batch must mean the same item.
        for (std::size_t i = 0; i < 4; ++i) {
            batch.counts[i] = o.units[i];
            batch.costs[i] = o.costs[i];
        }
        // The level is read as an argument, hence before the order runs, and gives the starting
        // point for the announcement.
        announce(rules::OrderRenewables(model_, kind, batch, rules::BuildResearchLevel(model_, kind)));
        RefreshScreen(RefreshMode::Commit);
        return;
    }

    if (kind >= 10 && kind <= 15) {
        WindowButtonsHidden hidden(*this);
        const turn::BuildOutcome o = d.buildE2L(kind);
        if (o.result != plat::mrOk) return;
        // The security level is fixed at 1 for these kinds; only kinds 1 to 4 take it from the
        // dialog.
        announce(rules::OrderBuild(model_, kind, o.units, o.cost, 1, rules::BuildResearchLevel(model_, kind)));
        RefreshScreen(RefreshMode::Commit);
    }
}

void TfInputData::OpenTradeDialog(int direction, int good) {
    const auto& trade = Dialogs().trade;
    if (!trade) return;
    // After a default a region may only barter for 20 years: it buys no more than it sells.
    if (direction == 1 && rules::BuyingRefused(model_)) {
        fUtil->MessageBox(QStringLiteral("After bankruptcy for 20 years you are allowed only to barter. You cannot buy "
                                         "more than you export."),
                          0, 4, 0);
        return;
    }
    WindowButtonsHidden hidden(*this);
    const turn::TradeOutcome o = trade(direction, good);
    if (o.result != plat::mrOk) return;
    // Buying and selling share this call; the direction, not the sign of the quantity, is passed
    // on to tell them apart.
    rules::BookTrade(model_, direction, good, o.quantity, o.value);
    RefreshScreen(RefreshMode::Commit);
}

void TfInputData::aSpaceDefencesAExecute() {
    const auto& space = Dialogs().spaceForces;
    if (!space) return;
    WindowButtonsHidden hidden(*this);
    const turn::BuildOutcome o = space();
    if (o.result != plat::mrOk) return;
    // Only the units go to the model here, whereas the carbon storage order below hands over the
    // dialog's cost too.
    model_.AddSpaceDefences(o.units);
    RefreshScreen(RefreshMode::Commit);
}

void TfInputData::aCCSExecute() {
    const auto& ccs = Dialogs().ccs;
    if (!ccs) return;
    WindowButtonsHidden hidden(*this);
    const turn::BuildOutcome o = ccs();
    if (o.result != plat::mrOk) return;
    model_.OrderCCS(o.units, o.cost);
    RefreshScreen(RefreshMode::Commit);
}

void TfInputData::aObjectivesExecute() {
    if (!fObjectives) return;
    WindowButtonsHidden hidden(*this);
    // Blocks until the window is closed, which keeps the guard alive for as long as it is up. No
    // refresh follows, and any result is ignored.
    fObjectives->exec();
}

// ---- Undo and redo ----

void TfInputData::Restore(int step) {
    model_.GotoRestorePoint(step);
    // A redraw and not a commit: moving between restore points is no new order of the player.
    RefreshScreen(RefreshMode::Redraw);
}

// Negative steps go back and positive ones forward. The Max commands ask for 100 steps in one call
// rather than repeating single ones.
void TfInputData::aPrevMaxExecute() { Restore(-100); }
void TfInputData::aPrevExecute() { Restore(-1); }
void TfInputData::aNextExecute() { Restore(1); }
void TfInputData::aNextMaxExecute() { Restore(100); }

// ---- The end of the turn ----

void TfInputData::FillTurnAccess(turn::TurnScreenAccess& access) {
    // Gives the end-of-turn code its way into the screen. The callbacks capture the screen and not
    // the access object, so they are valid for as long as the screen lives. Several of them read
    // the year from the model first, because the screen's own FYear still holds the old one.
    access.window = this;
    access.refresh = [this](vd::RefreshMode mode) {
        // The end of the turn moves the model to the new year before it refreshes.
        FYear = model_.GetCurrentYear();
        RefreshScreen(mode);
    };
    access.showWindowButtons = [this](bool visible) { ShowWindowButtons(visible); };
    access.showWaitingForPlayers = [this](bool waiting) { ShowWaitingForPlayers(waiting); };
    // Works on the action, and the binding made in MakeActions carries the state over to
    // bNextTurn.
    access.enableNextTurn = [this](bool enabled) { Action(QStringLiteral("aNextTurn"))->setEnabled(enabled); };
    access.reminderTimer = [this](bool on) {
        if (on)
            Timer1->start();
        else
            Timer1->stop();
    };
    access.showResearchMessage = [this](int area, int level, bool rising) { ShowResearchMessage(area, level, rising); };
    access.showCurrentTurn = [this] {
        FYear = model_.GetCurrentYear();
        // A new maximum can move a slider's value and send its signals. They are blocked until the
        // end of this callback, ShowNextTurn included, so no slider handler runs in between.
        const QSignalBlocker a(slYear);
        const QSignalBlocker b(slYear2);
        slYear->setMaximum(FYear);
        // The second slider's range never ends before 2010: in 2005 it still reaches to 2010, and
        // in 2031 to 2031.
        slYear2->setMaximum(std::max(FYear, 2010));
        ShowNextTurn();
    };
    access.newTurnShown = [this] {
        FYear = model_.GetCurrentYear();
        // The maximum is raised before the position is set, since a slider keeps its value within
        // its range and the new year would otherwise lie beyond the end. Signals are not blocked
        // here, so the sliders' handlers may run.
        slYear->setMaximum(FYear);
        slYear->SetPosition(FYear);
        slYear2->setMaximum(std::max(FYear, 2010));
        slYear2->SetPosition(FYear);
        ShowScores();
    };
}

void TfInputData::OpenCaughtUpTurn() {
    if (!openingPending_) return;
    // Cleared before the turn is opened, so this runs once for each time it was set, even if the
    // call below fails or leads back here.
    openingPending_ = false;
    turn::TurnScreenAccess access;
    FillTurnAccess(access);
    turn::OpenCaughtUpTurn(model_, FPlayer, access);
    FYear = model_.GetCurrentYear();
}

void TfInputData::aNextTurnExecute() {
    turn::TurnScreenAccess access;
    FillTurnAccess(access);
    turn::TurnEnd end = turn::TurnEnd::Stayed;
    // Keeps the other commands suspended while the turn is closed, including those fired by events
    // handled during a wait, and releases them on each way out, exceptions included.
    const plat::FlagGuard ending(endingTurn_);
    try {
        end = turn::EndTurn(model_, FPlayer, access);
    } catch (const plat::FolderReplaced& e) {
        // A replaced folder is dealt with here and ends the command without reading the year or
        // closing the screen. Other errors pass through to the RunGuarded call in Run, which
        // reports them.
        StopForReplacedFolder(e.Folder());
        return;
    }
    // Read again whatever the outcome, because the model may have moved to the new year or stayed
    // in the old one.
    FYear = model_.GetCurrentYear();
    // Only the end of the game closes the screen; after any other outcome it stays open for play.
    if (end == turn::TurnEnd::GameOver) done(plat::mrOk);
}
