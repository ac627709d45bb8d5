// The turn screen's commands: a command whose dialog this version lacks is disabled and says so;
// with its dialog, each orders in the model, books its money and refreshes as its row of the
// action table says. The dialogs here are stand-ins that answer as a player would.
#include "ScreenFixture.h"

#include "model/TfFunc.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"
#include "shell/TfWait.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A game on the screen whose dialogs are stand-ins, registered before the game starts as the
// program registers its dialogs at its start. Each stand-in answers as the test tells it.
class ActionsTest : public TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        auto& d = turn::RegisteredTurnDialogs();
        d.prepareDecision = [this](rules::DecisionKind kind, bool, int shownCost) {
            asked.push_back({kind, shownCost});
        };
        d.showDecision = [this] { return decision; };
        d.trade = [this](int, int) { return trade; };
        d.buildRenewables = [this](int) { return renewables; };
        d.buildBiomass = [this] { return biomass(); };
        d.researchMessage = [this](int area, int, bool) { messages.push_back(area); };
        StartGameOnScreen();
        p = Screen().Player();
        y = Screen().Year();
    }
    void DecisionAnswers(int result, int option, int cost = 0) { decision = {result, option, cost}; }
    void Trigger(const char* action) { Screen().Action(QString::fromLatin1(action))->trigger(); }

    int p = 1;
    int y = 1900;
    std::vector<std::pair<rules::DecisionKind, int>> asked;  // kind, cost
    turn::DecisionOutcome decision;
    turn::TradeOutcome trade;
    turn::RenewablesOutcome renewables;
    std::function<int()> biomass = [] { return 2; };
    std::vector<int> messages;
};

using MissingDialogsTest = TurnTest;

TEST_F(MissingDialogsTest, CommandsWithoutTheirDialogsAreDisabledAndSaySoUntilTheDialogsExist) {
    // As in a version whose program has made none of the screen's dialogs.
    turn::RegisteredTurnDialogs() = {};
    StartGameOnScreen();
    TfInputData& s = Screen();
    const int p = s.Player();
    const int y = s.Year();
    for (const char* name : {"aWelfareUp", "aBorrow", "aBuild1", "aBuild5", "aBuild7", "aLiquidsCTLBuild", "aBuy0",
                             "aSell3", "aResearch2", "aCCS", "aSpaceDefencesA", "aGeoengineeringUp"}) {
        QAction* a = s.Action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_TRUE(a->toolTip().contains("Not available")) << name;
    }
    EXPECT_TRUE(s.Action("aObjectives")->isEnabled());
    EXPECT_TRUE(s.JvSpeedButton1->isEnabled());
    // A disabled command does nothing even when something triggers it.
    const int welfare = fFunc->GetWelfare(p, y);
    s.Action("aWelfareUp")->trigger();
    EXPECT_EQ(fFunc->GetWelfare(p, y), welfare);

    // Once the decision dialog exists, the next redraw offers the decisions.
    auto& d = turn::RegisteredTurnDialogs();
    d.prepareDecision = [](rules::DecisionKind, bool, int) {};
    d.showDecision = [] { return turn::DecisionOutcome{}; };
    fFunc->SetValI(p, y, "Stability", 1);
    s.RefreshScreen(vd::RefreshMode::Redraw);
    EXPECT_TRUE(s.Action("aStability")->isEnabled());
    EXPECT_FALSE(s.Action("aStability")->toolTip().contains("Not available"));
    EXPECT_FALSE(s.Action("aBorrow")->isEnabled());
}

// Every command is built exactly while the entries of the registry that it opens are filled in.
// Run once against stand-ins that note each entry they are reached through (and cancel), each
// command shows what it opens; then with each entry emptied in turn, a command that opened it is
// not built (the screen disables it), and one that did not stays built.
TEST_F(MissingDialogsTest, ACommandIsBuiltExactlyWhileTheEntriesItOpensAreFilledIn) {
    std::set<std::string> opened;
    auto& d = turn::RegisteredTurnDialogs();
    d = {};
    d.prepareDecision = [&](rules::DecisionKind, bool, int) { opened.insert("prepareDecision"); };
    d.showDecision = [&] {
        opened.insert("showDecision");
        return turn::DecisionOutcome{};
    };
    d.loans = [&](int, double, double) {
        opened.insert("loans");
        return turn::LoanOutcome{};
    };
    d.build1 = [&](int) {
        opened.insert("build1");
        return turn::BuildOutcome{};
    };
    d.buildBiomass = [&] {
        opened.insert("buildBiomass");
        return 2;
    };
    d.buildRenewables = [&](int) {
        opened.insert("buildRenewables");
        return turn::RenewablesOutcome{};
    };
    d.buildE2L = [&](int) {
        opened.insert("buildE2L");
        return turn::BuildOutcome{};
    };
    d.trade = [&](int, int) {
        opened.insert("trade");
        return turn::TradeOutcome{};
    };
    d.research = [&](int) {
        opened.insert("research");
        return 2;
    };
    d.spaceForces = [&] {
        opened.insert("spaceForces");
        return turn::BuildOutcome{};
    };
    d.ccs = [&] {
        opened.insert("ccs");
        return turn::BuildOutcome{};
    };
    const turn::TurnDialogs full = d;
    using Empty = void (*)(turn::TurnDialogs&);
    const std::vector<std::pair<std::string, Empty>> entries = {
        {"prepareDecision", [](turn::TurnDialogs& e) { e.prepareDecision = nullptr; }},
        {"showDecision", [](turn::TurnDialogs& e) { e.showDecision = nullptr; }},
        {"loans", [](turn::TurnDialogs& e) { e.loans = nullptr; }},
        {"build1", [](turn::TurnDialogs& e) { e.build1 = nullptr; }},
        {"buildBiomass", [](turn::TurnDialogs& e) { e.buildBiomass = nullptr; }},
        {"buildRenewables", [](turn::TurnDialogs& e) { e.buildRenewables = nullptr; }},
        {"buildE2L", [](turn::TurnDialogs& e) { e.buildE2L = nullptr; }},
        {"trade", [](turn::TurnDialogs& e) { e.trade = nullptr; }},
        {"research", [](turn::TurnDialogs& e) { e.research = nullptr; }},
        {"spaceForces", [](turn::TurnDialogs& e) { e.spaceForces = nullptr; }},
        {"ccs", [](turn::TurnDialogs& e) { e.ccs = nullptr; }},
    };
    StartGameOnScreen();
    TfInputData& s = Screen();
    // Nothing a command asks first stands in the way of its dialog: no welfare cut to the bone,
    // geoengineering to reduce.
    fFunc->SetValI(s.Player(), s.Year(), "Welfare", 3);
    fFunc->Geoengineering(s.Player(), s.Year()) = 1;

    std::map<QString, std::set<std::string>> opens;
    {
        // A message box in place of a dialog fails the test.
        ModalScript sentinel(true);
        for (QAction* a : s.findChildren<QAction*>()) {
            const QString name = a->objectName();
            // The end of the turn and the objectives open no dialog of the registry; undo and
            // redo open none at all.
            if (s.Action(name) != a || name == "aNextTurn" || name == "aObjectives" || name.startsWith("aPrev") ||
                name.startsWith("aNext"))
                continue;
            ASSERT_TRUE(s.CommandBuilt(name)) << name.toStdString();
            opened.clear();
            // Whatever the year offers: a command the rules of 1900 hold back runs all the same.
            a->setEnabled(true);
            a->trigger();
            EXPECT_FALSE(opened.empty()) << name.toStdString() << " opened no dialog";
            opens[name] = opened;
        }
    }
    ASSERT_GT(opens.size(), 60u);
    for (const auto& [entry, empty] : entries) {
        d = full;
        empty(d);
        for (const auto& [name, reached] : opens)
            EXPECT_EQ(s.CommandBuilt(name), reached.count(entry) == 0)
                << name.toStdString() << " with " << entry << " empty";
    }
    d = full;
}

TEST_F(ActionsTest, AOneStepDecisionBooksTheCostOfItsStepAfterOkAndStoresAnUndoStep) {
    DecisionAnswers(1, 0);
    const int cost = fFunc->EnergyIntensityStepCost();
    const double spent = fFunc->GetPointsSpent(p, y, 3);
    const int points = fFunc->RestoreNoMax;
    Trigger("aEnergyPolicyImproveEnEff");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(rules::DecisionKind::EnergyEfficiency, cost));
    EXPECT_DOUBLE_EQ(fFunc->GetPointsSpent(p, y, 3), spent + cost);
    EXPECT_EQ(fFunc->RestoreNoMax, points + 1);
    // The next step costs more, and the dialog is shown that price.
    Trigger("aEnergyPolicyImproveEnEff");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_GT(asked[1].second, cost);
}

TEST_F(ActionsTest, CancelledOrUnchangedChoicesLeaveModelAndUndoStepsAlone) {
    const int points = fFunc->RestoreNoMax;
    const int welfare = fFunc->GetWelfare(p, y);
    DecisionAnswers(2, 0);
    Trigger("aWelfareUp");
    EXPECT_EQ(fFunc->GetWelfare(p, y), welfare);
    // The same stability as before: no refresh, no undo step.
    DecisionAnswers(1, fFunc->GetValI(p, y, "Stability"));
    Trigger("aStability");
    EXPECT_EQ(fFunc->RestoreNoMax, points);
    // Sea defences with option 3 raise the level by 1.5 and book the dialog's cost.
    DecisionAnswers(1, 3, 700);
    const double sea = fFunc->GetValD(p, y, "SeaDefences");
    const double crises = fFunc->GetPointsSpent(p, y, 9);
    Trigger("aSeaDefences");
    EXPECT_DOUBLE_EQ(fFunc->GetValD(p, y, "SeaDefences"), sea + 1.5);
    EXPECT_DOUBLE_EQ(fFunc->GetPointsSpent(p, y, 9), crises + 700);
    EXPECT_EQ(fFunc->RestoreNoMax, points + 1);
}

TEST_F(ActionsTest, GuardsWarnAndOpenNoDialog) {
    DecisionAnswers(1, 0);
    fFunc->SetValI(p, y, "Welfare", 0);
    fFunc->Geoengineering(p, y) = 0;
    QString text;
    ModalScript script;
    script.Message("bOK", &text);
    Trigger("aWelfareDown");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(text, "Already cut to the bone");
    ModalScript second;
    second.Message("bOK", &text);
    Trigger("aGeoengineeringDown");
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(text, "Nothing to reduce");
    EXPECT_TRUE(asked.empty());
}

TEST_F(ActionsTest, TradeBooksSalesNegativeAndHoldsBuyersToBarterAfterADefault) {
    trade = {1, 10, 50};
    const int traded = fFunc->GetTraded(p, y, 3);
    const double spent = fFunc->GetPointsSpent(p, y, 5);
    Trigger("aSell3");
    EXPECT_EQ(fFunc->GetTraded(p, y, 3), traded - 10);
    EXPECT_DOUBLE_EQ(fFunc->GetPointsSpent(p, y, 5), spent - 50);

    // A default this year: buying is refused while the year's trade spending is not negative.
    fFunc->SetValI(p, y, "DefaultOnDebt", 1);
    fFunc->AddPointsSpent(5, 100);
    QString text;
    ModalScript script;
    script.Message("bOK", &text);
    Trigger("aBuy1");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(text.startsWith("After bankruptcy")) << text.toStdString();
}

TEST_F(ActionsTest, RenewablesOrderEachKindAndCreditTheirSumToResearch) {
    renewables.result = 1;
    renewables.units = {0, 2, 0, 1};
    renewables.costs = {0, 20, 0, 15};
    const int wind = fFunc->GetExtractionBuilt(p, y, 7);
    const int solar = fFunc->GetExtractionBuilt(p, y, 9);
    const double energy = fFunc->GetPointsSpent(p, y, 2);
    Trigger("aBuild7");
    EXPECT_EQ(fFunc->GetExtractionBuilt(p, y, 7), wind + 2);
    EXPECT_EQ(fFunc->GetExtractionBuilt(p, y, 9), solar + 1);
    EXPECT_DOUBLE_EQ(fFunc->GetPointsSpent(p, y, 2), energy + 35);
    for (int area : messages) EXPECT_EQ(area, 4);
}

TEST_F(ActionsTest, CancellingTheFieldsDialogPutsTheEnergyAreaBackAndStillRefreshes) {
    const int area = fFunc->GetFieldsEnergyArea(p, y);
    biomass = [&] {
        fFunc->SetFieldsEnergyArea(area + 3);
        return 2;
    };
    const int drawn = Screen().Redraws();
    Trigger("aBuild5");
    EXPECT_EQ(fFunc->GetFieldsEnergyArea(p, y), area);
    EXPECT_GE(Screen().Redraws(), drawn);
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
}

TEST_F(ActionsTest, CommandsDoNothingWhileTheScreenWaitsForOtherPlayers) {
    DecisionAnswers(1, 0);
    Screen().ShowWaitingForPlayers(true);
    EXPECT_EQ(Screen().lNextTurnC->text(), "Waiting for");
    Trigger("aWelfareUp");
    EXPECT_TRUE(asked.empty());
    Screen().ShowWaitingForPlayers(false);
    EXPECT_TRUE(Screen().lNextTurnC->text().isEmpty());
    Trigger("aWelfareUp");
    EXPECT_EQ(asked.size(), 1u);
}

// While the screen waits for the others' new-year files the model already holds the new turn, and
// the player's own new-year file is read back after the wait: no command runs meanwhile. Left in
// that wait, the screen holds the turn it was ended from and keeps a working button.
TEST_F(TurnTest, CommandsDoNothingWhileTheScreenWaitsForTheOthersNewTurn) {
    auto& d = turn::RegisteredTurnDialogs();
    int asked = 0;
    d.prepareDecision = [&](rules::DecisionKind, bool, int) { ++asked; };
    d.showDecision = [] { return turn::DecisionOutcome{}; };
    StartGameOnScreen(GameChoice{.humans = 2});
    TfInputData& s = Screen();
    // The other player's turn ended: only its new turn is awaited.
    fFunc->WritePlayerState(2, fFunc->TurnFileName(2, 1900, true));
    int yearInWait = 0;
    bool suspended = false;
    QTimer leave;
    leave.setInterval(5);
    QObject::connect(&leave, &QTimer::timeout, [&] {
        if (!fWait || !fWait->isVisible()) return;
        yearInWait = fFunc->CurrentYear;
        suspended = s.CommandsSuspended();
        s.Action("aWelfareUp")->trigger();
        s.done(2);
    });
    leave.start();
    ModalScript script;
    script.Message("bYes");  // the unrest of the game's start accepted
    QTest::mouseClick(s.bNextTurn, Qt::LeftButton);
    leave.stop();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(yearInWait, 1905);
    EXPECT_TRUE(suspended);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(fFunc->CurrentYear, 1900);
    EXPECT_TRUE(s.bNextTurn->isEnabled());
}

// In a game of several people, once this program's end-of-turn file is written (a close that
// failed after it), the turn stands as the others may have read it: no command changes it, but
// the next-turn button closes it again. Left while it waits, the screen keeps a working button.
TEST_F(TurnTest, ATurnHandedInToTheOthersTakesNoCommandButTheNextTurn) {
    auto& d = turn::RegisteredTurnDialogs();
    int asked = 0;
    d.prepareDecision = [&](rules::DecisionKind, bool, int) { ++asked; };
    d.showDecision = [] { return turn::DecisionOutcome{}; };
    StartGameOnScreen(GameChoice{.humans = 2});
    TfInputData& s = Screen();
    EXPECT_FALSE(s.CommandsSuspended());
    s.Action("aWelfareUp")->trigger();
    EXPECT_EQ(asked, 1);
    fFunc->SaveTurnFile(true);
    EXPECT_TRUE(s.CommandsSuspended());
    s.Action("aWelfareUp")->trigger();
    EXPECT_EQ(asked, 1);

    QString shown;
    QTimer leave;
    leave.setInterval(5);
    QObject::connect(&leave, &QTimer::timeout, [&] {
        if (!s.WaitingForPlayers()) return;
        shown = s.lNextTurnC->text();
        s.done(2);
    });
    leave.start();
    s.Action("aNextTurn")->trigger();
    leave.stop();
    EXPECT_EQ(shown, "Waiting for");
    EXPECT_EQ(fFunc->CurrentYear, 1900);
    EXPECT_TRUE(s.Action("aNextTurn")->isEnabled());
    EXPECT_TRUE(s.bNextTurn->isEnabled());
}

}  // namespace
