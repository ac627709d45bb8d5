// Score of a game, the end-of-game test and the space defences.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/TfFunc.h"

using namespace vd;

namespace {

// Scenario numbers that change the scoring below; a game of another scenario is scored by the
// common rules alone.
constexpr int kScenarioOilCrisis = 2;
constexpr int kScenarioEnergyCrisis = 3;
constexpr int kScenarioApocalypse = 6;
constexpr int kScenarioNemesis = 7;

// English names of the score categories; empty for the indices without a name.
const char* CategoryName(int index) {
    // ScoreCategory passes these strings to Tr, so they serve as the text to translate and not
    // only as labels.
    switch (index) {
        case kScoreWelfare: return "Welfare";
        case kScoreFood: return "Food";
        case kScoreEnergy: return "Energy";
        case kScorePollution: return "Pollution";
        case kScoreEconomy: return "Economy";
        case kScoreCrises: return "Crises";
        case kScoreDefault: return "Default";
        case kScoreRevolt: return "Revolt";
        case kScoreFuelShortages: return "Fuel shortages";
        case kScoreEnergyShortages: return "Energy shortages";
        case kScoreFinancialCrises: return "Financial crises";
        case kScoreWars: return "Wars";
        case kScorePlagues: return "Plagues";
        case kScoreNuclearTerrorism: return "Nuclear terrorism";
        case kScoreDebtSavings: return "Debt/Savings";
        case kScoreCoastAbandoned: return "Coast abandoned";
        case kScoreSoilQuality: return "Soil quality";
        case kScoreExtinctSpecies: return "Extinct species";
        case kScoreTemperatureGrowth: return "Temperature growth";
        case kScoreEarlyCompletion: return "Early scenario completion";
        case kScoreOther: return "Other";
        default: return "";
    }
}

// Nearest integer (halves to even) of a ratio, held within -limit..limit.
double RoundedRatio(double ratio, double limit) { return std::clamp(std::nearbyint(ratio), -limit, limit); }

// The score only reads the game. The electricity demands it computes overwrite the last demand,
// from which the next recalculation prices wind and solar plants, and the population of this
// program's own region is stored as the total of its cohorts whenever it is asked; both are put
// back, so that showing the scores, or not, changes nothing that the turn files carry.
class ScoreReading {
public:
    // Takes its copies before any scoring call runs, and keeps the player number so that the
    // destructor writes back to the same region.
    explicit ScoreReading(TfFunc& f) : f_(f), player_(f.CurrentPlayer), demand_(f.LastElectricityDemand) {
        if (player_ < 1 || player_ > 8) return;  // no region of its own: nothing is stored
        for (int y = RYear1700::lo; y <= RYear1700::hi; ++y)
            population_[std::size_t(y - RYear1700::lo)] = f.PopulationInYear(player_, y);
    }
    // Runs on each way out of ComputeScore once the object exists. The range test repeats the
    // constructor's, because without a region population_ was never filled.
    ~ScoreReading() {
        f_.LastElectricityDemand = demand_;
        if (player_ < 1 || player_ > 8) return;
        for (int y = RYear1700::lo; y <= RYear1700::hi; ++y)
            f_.PopulationInYear(player_, y) = population_[std::size_t(y - RYear1700::lo)];
    }
    // A copy would write the old values back a second time, at the end of its own life.
    ScoreReading(const ScoreReading&) = delete;
    ScoreReading& operator=(const ScoreReading&) = delete;

private:
    TfFunc& f_;
    int player_;
    int32_t demand_;
    // Index 0 holds the year RYear1700::lo.
    std::array<double, RYear1700::hi - RYear1700::lo + 1> population_;
};

}  // namespace

// Rebuilds ScoreCategories from zero: sums over the past turns first, then the entries set once
// from the current standing, then the total and its text. Table and text are cleared before the AI
// test, so an AI region returns 0 and leaves nothing of an earlier call behind.
int32_t TfFunc::ComputeScore(int player, std::string& text) {
    text.clear();
    ScoreCategories.Fill(0);
    if (PlayerNames(player) == "AI") return 0;
    // Has to be a named object standing before the first scoring call; an unnamed one would put
    // the values back at once.
    const ScoreReading reading(*this);
    auto sc = [this](int i) -> double& { return ScoreCategories(i); };

    // Rounds the start year up to a multiple of five: 2021 gives 2025, while 2020 stays 2020.
    const int firstTurn = (StartYear + 4) / 5 * 5;
    // The current turn is left out: from 2020 with CurrentYear 2035, the turns 2020, 2025 and 2030
    // count.
    for (int c = firstTurn; c <= CurrentYear - 1; c += 5) {
        sc(kScoreWelfare) += ContentmentWelfare(player, c);
        sc(kScoreFood) += ContentmentFood(player, c);
        sc(kScoreEnergy) += ContentmentEnergy(player, c);
        sc(kScorePollution) += ContentmentPollution(player, c);
        sc(kScoreEconomy) += ContentmentEconomy(player, c);
        sc(kScoreCrises) += ContentmentCrises(player, c);
        std::string unused;
        sc(kScoreOther) += ContentmentOther(player, c, unused);

        // In the villain's game a default is part of the plan.
        if (GetDefaultOnDebt(player, c) == 1) sc(kScoreDefault) += Scenario == kScenarioApocalypse ? 25 : -50;
        const double contentment = ContentmentTotal(player, c);
        // A contentment equal to the threshold costs nothing.
        if (contentment < RevoltThreshold(player, c)) sc(kScoreRevolt) -= 50;
        if (Scenario == kScenarioOilCrisis && IsAvailable(player, c, "Liquids")) {
            const int32_t supply = LiquidsSupply(player, c);
            if (supply < LiquidsDemand(player, c)) sc(kScoreFuelShortages) -= 25;
        }
        if (Scenario == kScenarioEnergyCrisis) {
            const int32_t supply = LiquidsSupply(player, c);
            if (supply < LiquidsDemand(player, c)) sc(kScoreFuelShortages) -= 25;
            // Summed in 64 bits, where nine 32-bit amounts cannot overflow.
            int64_t electricity = 0;
            for (int slot = 1; slot <= 9; ++slot) electricity += GetEnergyOther(player, c, slot);
            if (electricity < ElectricityDemand(player, c)) sc(kScoreEnergyShortages) -= 25;
        }
        if (IsAvailable(player, c, "FinancialCrisis")) sc(kScoreFinancialCrises) -= 10;
        if (EventHappens(player, c, "War")) sc(kScoreWars) -= 25;
        // Tested apart from "War", so a turn with both events costs 75.
        if (EventHappens(player, c, "WarNuclear")) sc(kScoreWars) -= 50;
        if (EventHappens(player, c, "DeadlyVirus")) sc(kScorePlagues) -= 20;
        if (EventHappens(player, c, "TerrNuclear")) sc(kScoreNuclearTerrorism) -= 10;
        if (Scenario == kScenarioApocalypse) sc(kScoreTemperatureGrowth) -= GetTempChange(c);
    }

    if (EvacuateCoast(player) >= 1) sc(kScoreCoastAbandoned) = -50;

    // In the first turn no five years have passed, and the entries below stay 0.
    if (CurrentYear - 5 >= StartYear) {
        const int last = CurrentYear - 5;
        sc(kScoreSoilQuality) = (GetSoilQuality(player, last) - GetSoilQuality(player, StartYear)) / 1.5;

        // The limit 1.99 keeps 2 - r0, the divisor below, above zero.
        const double r0 = RoundedRatio(Div(DebtAtStart(player), GDP(player + kReferenceOffset, StartYear)), 1.99);
        const double r = RoundedRatio(Div(GetDebt(player, last), GetGDP(player, last, true)), 5);
        if (r > r0) {
            // A debt ratio risen from 0 to 1 gives -2.5; from 0 to 2 or more it gives the floor of
            // -5.
            sc(kScoreDebtSavings) = std::max(-5 * (r - r0) / (2 - r0), -5.0);
        } else {
            // An unchanged ratio gives 0, and a falling one nears 5 without reaching it: from 0 to
            // -2 gives about 3.2.
            sc(kScoreDebtSavings) = 5 * (1 - Exp((r - r0) / (2 - r0)));
        }

        if (Scenario == kScenarioApocalypse && GetTempChange(CurrentYear) >= 7) {
            // Replaces the sum that the turns built up; with 40 years left the entry is -80.
            sc(kScoreTemperatureGrowth) = -2.0 * (EndYear - CurrentYear);
        }
        if (Scenario == kScenarioNemesis) {
            // Player 0 adds up all eight regions, so the entry does not depend on who built the
            // defences. Reaching the goal 20 years early gives 160.
            if (SpaceDefencesTotal(0, CurrentYear, true) >= SpaceDefencesRequired) {
                sc(kScoreEarlyCompletion) = 8.0 * (EndYear - CurrentYear);
            } else if (CurrentYear == EndYear) {
                sc(kScoreEarlyCompletion) = -10000;
            }
        }
        sc(kScoreExtinctSpecies) = (ExtinctSpecies(player, last) - ExtinctSpecies(player, StartYear)) * (-3);
    }

    double total = 0;
    // Entries too small for a line of text still count in the total.
    for (int i = 1; i <= 30; ++i) {
        const double value = sc(i);
        total += value;
        if (std::fabs(value) > 0.001) {
            // Fresh for each entry, since ScoreCategory leaves the string alone when an index has
            // no name.
            std::string name;
            ScoreCategory(i, name);
            if (!text.empty()) text += "\r\n";
            text += name;
            text += ": ";
            text += FormatDisplayReal(value, 1);
        }
    }
    // Rounded once, after the sum, so the lines with their one decimal need not add up to exactly
    // this number.
    return Round32(total);
}

// Returns what the last ComputeScore left in the table, whichever player that was for.
double TfFunc::ScoreCategory(int index, std::string& name) const {
    const double value = ScoreCategories(index);
    const char* english = CategoryName(index);
    if (*english != '\0') name = Tr(english);
    return value;
}

// Player 0 means regions 1 to 8. Weighted, it counts the units of every year from kFirstYear to
// the given one; unweighted, only those entered for that year itself.
int32_t TfFunc::SpaceDefencesTotal(int player, int year, bool weighted) const {
    const int firstPlayer = player == 0 ? 1 : player;
    const int lastPlayer = player == 0 ? 8 : player;
    const int firstYear = weighted ? kFirstYear : year;
    int32_t total = 0;
    for (int q = firstPlayer; q <= lastPlayer; ++q) {
        for (int i = firstYear; i <= year; ++i) {
            // Every five years a unit has stood adds a tenth to its strength.
            const double w = 1 + 0.1 * (year - i) / 5;
            // Each year's units are rounded before they are added: 100 units built ten years
            // earlier count as 120.
            total = Add32(total, Round32(SpaceDefences(q, i) * w));
        }
    }
    return total;
}

// Adds to the units already entered for this region and year, through a reference into the table.
void TfFunc::AddSpaceDefences(int32_t units) {
    int32_t& built = SpaceDefences(CurrentPlayer, CurrentYear);
    built = Add32(built, units);
}

// The limit of 7 and the defence goal are also tested in ComputeScore, so a change to either
// belongs in both places. The warming limit ends a game of any scenario.
bool TfFunc::IsGameEnd(int year) {
    if (year == EndYear) return true;
    if (GetTempChange(year) >= 7.0) return true;
    return Scenario == kScenarioNemesis && SpaceDefencesTotal(0, year, true) >= SpaceDefencesRequired;
}
