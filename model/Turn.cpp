// Turn bookkeeping: opening a turn, recomputing it and closing its money.
#include <algorithm>
#include <string>

#include "TfFunc.h"

using namespace vd;

namespace {

const std::string kModifierKey = "GDPGrowthModifier";
const std::string kFood = "F";
const std::string kClimate = "Climate";

// A poorer region cannot hold an extreme tax or stimulus level: each rule lifts a taxing
// level or lowers a stimulating one when GDP per head is at most its bound. The rules run
// once each, in this order, each on the level the one before left.
struct Relaxation {
    int32_t from;
    double maxPerCapita;
    int32_t to;
};
constexpr Relaxation kRelaxations[] = {
    {0, 20, 1}, {1, 10, 2}, {2, 5, 3}, {3, 2, 4},
    {10, 20, 9}, {9, 10, 8}, {8, 5, 7}, {7, 2, 6},
};

}  // namespace

void TfFunc::BeginTurn() {
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    GovtPolicyNew(p, y) = GovtPolicy(p, y);
    for (int c = 1; c <= 10; ++c) PointsSpentThisYear(p, y, c) = 0;
    // Every region, also when one player governs the whole world: the prices read them all.
    for (int i = 1; i <= 8; ++i) ComputeEnergyBalance(i, y, true);
    UpdatePlantUnitCosts(true);
    ComputeWorldPrices();
    for (int g = GoodCoal; g <= GoodGas; ++g) Traded(p, y, g) = 0;
    if (y == StartYear) {
        // The game file's GDP is the discounted one: undo the despotism discount once, so the
        // discounted GDP of the start year equals it. A region without GDP stays as it is.
        const double withPolicy = GetGDP(p, y, true);
        if (withPolicy != 0) GDP(p, y) = GDP(p, y) * Div(GetGDP(p, y, false), withPolicy);
    }
    const double g = GDPPerCapita(p, y);
    int32_t m = GetValI(p, y, kModifierKey);
    for (const Relaxation& r : kRelaxations)
        if (m == r.from && g <= r.maxPerCapita) m = r.to;
    SetValI(p, y, kModifierKey, m);
    // Every later turn opens from the regions as its start files hold them, seven decimals to a
    // real, and the summary, Continue and monitoring show a turn as its end-of-turn files hold it.
    // The first turn has no start file: each region is taken as its file would hold it, or the
    // first turn would count from more decimals than any file keeps and now and then show another
    // figure (612.5 million people shown as 613, which the files hold as 612.4999991).
    if (y == StartYear)
        for (int i = 1; i <= 8; ++i) TakeStateAsFiled(i);
    RestoreNo = 0;
    RestoreNoMax = 0;
    turnFromSave_ = false;
    turnEnded_ = false;
}

bool TfFunc::recalculateMemos_ = true;

void TfFunc::SetRecalculateMemos(bool on) { recalculateMemos_ = on; }

// Opens the memo of one Recalculate and closes it however it ends.
class TfFunc::RecalculateScope {
public:
    RecalculateScope(const TfFunc& f, int year) : memo_(f.recalcMemo_) {
        memo_ = RecalculateMemo();
        memo_.active = recalculateMemos_;
        memo_.year = year;
    }
    ~RecalculateScope() { memo_.active = false; }
    RecalculateScope(const RecalculateScope&) = delete;
    RecalculateScope& operator=(const RecalculateScope&) = delete;

private:
    RecalculateMemo& memo_;
};

void TfFunc::Recalculate(int player, int year, bool full) {
    const RecalculateScope scope(*this, year);
    if (full) {
        UpdatePlantUnitCosts(false);
        ClampCurrentPrices();
    }
    // One balance and one update of the practices: every player's program computes the
    // turn's figures this way, so a settling loop would make them differ from the others'.
    ComputeEnergyBalance(player, year, false);
    UpdateAgriculturalPractices();
    if (!full) return;

    // Food exports are held back to what the harvest allows; a buying region is untouched.
    const int32_t traded = GetTraded(player, year, GoodFood);
    const int32_t supply =
        Round32(traded + FoodProduction(player, year, kFood, true, true, true));
    const int32_t need = Round32(FoodNeed(player, year));
    if (supply < need && traded < 0) {
        const int32_t s = std::min(Sub32(need, supply), Sub32(0, traded));
        AddTraded(GoodFood, s, GetCurrentPrice(year, GoodFood) * s);
    }
    if (IsAvailable(player, year, kClimate)) {
        // From the first model year the climate step computes the year's emissions itself, from
        // the same state: computing them here as well would give the same values twice.
        if (year < kFirstYear || !recalculateMemos_) ComputeEmissions(year);
        ClimateStep(year);
    }
    ComputeGDPGrowth(player, year);
}

void TfFunc::EndTurnFinance(int player, int year) {
    const double b = FreeBudget(player, year);
    if (b > 0) AddDebtThisYear(-b);
    Debt(player, year) = Debt(player, year) + DebtTakenThisYear(player, year);
    // A remainder of less than one unit of debt is forgiven; savings are kept to the last bit.
    if (Debt(player, year) > 0 && Debt(player, year) < 1) Debt(player, year) = 0;
}
