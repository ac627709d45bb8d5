// The dialogs that the turn screen's commands open, as the screen reaches them. Each dialog fills
// in its entry when the program creates it; a command whose dialog has no entry yet stays
// disabled on the screen and says so in its hint.
#pragma once

#include "rules/DecisionKind.h"

#include <array>
#include <functional>

class QWidget;

namespace turn {

// The decision dialog after its modal showing: its modal result, the option chosen and the cost
// it shows at that moment.
struct DecisionOutcome {
    int result = 0;
    int option = 0;
    int cost = 0;
};

// The bank dialog: its modal result and the signed amount (borrowing positive).
struct LoanOutcome {
    int result = 0;
    double signedAmount = 0;
};

// A build dialog that orders one kind: the number to build and its total cost; the nuclear
// dialog also gives its security level.
struct BuildOutcome {
    int result = 0;
    int units = 0;
    double cost = 0;
    int securityLevel = 1;
};

// The renewables dialog: a count and a cost for each unit kind 6 (hydro), 7 (wind),
// 8 (geothermal) and 9 (solar), indexed by kind - 6.
struct RenewablesOutcome {
    int result = 0;
    std::array<int, 4> units{};
    std::array<double, 4> costs{};
};

// The trade dialog: the quantity and its value, both positive.
struct TradeOutcome {
    int result = 0;
    int quantity = 0;
    double value = 0;
};

struct TurnDialogs {
    // TfDecision.PrepareDecision(kind, reset, cost); then its modal showing, which hides and
    // shows the screen's window buttons itself.
    std::function<void(rules::DecisionKind kind, bool reset, int cost)> prepareDecision;
    std::function<DecisionOutcome()> showDecision;
    // TfLoansDialog.Prepare(mode 1 borrow, 2 repay, 3 save, 4 withdraw, debt, GDP), then shown.
    std::function<LoanOutcome(int mode, double debt, double gdp)> loans;
    // TfBuild1.Prepare(kind 1..4), then shown.
    std::function<BuildOutcome(int kind)> build1;
    // TfBuildBiomass.Prepare, then shown; the dialog changes the model while it is open.
    std::function<int()> buildBiomass;
    // TfBuildRenewables.Prepare(kind 6 or 7), then shown.
    std::function<RenewablesOutcome(int kind)> buildRenewables;
    // TfBuildE2L.Prepare(kind 10..15), then shown.
    std::function<BuildOutcome(int kind)> buildE2L;
    // TfTradeDialog.Prepare(direction 1 buy, 2 sell, good 0..3), then shown.
    std::function<TradeOutcome(int direction, int good)> trade;
    // TfResearch.PrepareResearch(area), then shown; the dialog invests itself.
    std::function<int(int area)> research;
    // TfMessageResearch.PrepareMessage(area, level, rising), then shown.
    std::function<void(int area, int level, bool rising)> researchMessage;
    // TfBuildSpaceForces.Refresh, then shown: the modal result and the number to build.
    std::function<BuildOutcome()> spaceForces;
    // TfBuildCCS.Prepare, then shown: the number to build and their total cost.
    std::function<BuildOutcome()> ccs;

    // TfDecomissionStats.BuildGrid: the build statistics made anew for the game the model holds,
    // when the turn screen starts a game.
    std::function<void()> buildStatistics;

    // The events screen: whether it is visible (it then owns snapshot slot 1).
    std::function<bool()> eventsVisible;
    // The contentment chart (TfrContentmentGraph.Draw) in the screen's frame for player and year.
    std::function<void(QWidget* frame, int player, int year)> drawContentment;
    // The Info tabs: their redraw, and the storing of the chart choices when the screen closes.
    std::function<void()> refreshInfoTabs;
    std::function<void()> storeInfoChoices;
    // The energy-mix pie of the Info panel (TfInputData.DrawEnergyMix), drawn with the figures.
    std::function<void()> drawEnergyMix;
};

// The program's one registry; empty entries are dialogs this version does not have yet.
TurnDialogs& RegisteredTurnDialogs();

}  // namespace turn
