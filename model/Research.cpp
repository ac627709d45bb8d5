// Research: levels from points, autonomous progress, bans and the availability of features.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "model/TfFunc.h"

using namespace vd;

namespace {

// Turns the points bought in a research area into a level, and levels into answers about which
// technologies are open. InvestInResearch divides money by ResearchCostFactor, books the result in
// TechnologySpendPts and rebuilds the level through LevelFromSpending; AutonomousResearch works
// out a gain or loss and sends it the same way, unpaid. Levels are stored per year, so a changed
// level is copied forward to the last year. For a technology, IsAvailable tries the research
// threshold, then capacity, then the year's list of visible names. The spending side reads
// CurrentPlayer and CurrentYear, which must be set first.
constexpr int kMaxLevel = 30;
// Besides liquid fuels, this year opens research in oil and gas and the autonomous loss of points
// there.
constexpr int kFirstLiquidsYear = 1910;

// Research points of an area held by a player: the points from before 1900 and every purchase.
double ResearchPoints(const TfFunc& f, int player, int area) {
    // The sum runs over all years, not just up to the current one, so a booking in any year
    // counts.
    double points = double(f.ResearchBasePoints(area));
    for (int t = kFirstYear; t <= kLastYear; ++t) points += f.TechnologySpendPts(player, t, area);
    return points;
}

bool InYearList(const TfFunc& f, int player, int year, const std::string& name) {
    // A player and year without a list count as an empty list, so At is reached only for an entry
    // that exists.
    if (!f.SLVisibleAction.Exists(player, year)) return false;
    const StringList& lines = f.SLVisibleAction.At(player, year);
    return std::find(lines.begin(), lines.end(), name) != lines.end();
}

bool LiquidsAvailable(const TfFunc& f, int player, int year) {
    // A "Liquids" entry in the year's list opens liquid fuels before 1910; from 1910 on the list
    // is not consulted.
    return year >= kFirstLiquidsYear || InYearList(f, player, year, "Liquids");
}

// The research threshold of a name, shared by IsAvailable and AvailableByResearch; known is
// false for a name that has none.
struct Threshold {
    // Stays true when the level falls short, which tells IsAvailable to go on and look at
    // capacity.
    bool known;
    bool reached;
};

Threshold ResearchThreshold(const TfFunc& f, int p, int y, const std::string& text) {
    // Compared as views: a name of another length is passed over without comparing its bytes.
    const std::string_view name = text;
    auto level = [&](int area) { return f.GetResearchLevel(p, y, area); };
    if (name == "Gas") return {true, level(kResearchOilGas) >= 6};
    if (name == "Hydro") return {true, level(kResearchRenewables) >= 3};
    if (name == "Nuclear") {
        // The bar rises with the nuclear level itself: at nuclear level 4 the sum over the areas
        // must be at least 34.
        return {true, level(kResearchAllAreas) >= level(kResearchNuclear) + 30};
    }
    if (name == "CTL" || name == "GTL") {
        // Both conditions must hold: in 1905 an oil and gas level of 7 is not enough unless the
        // year's list has "Liquids".
        return {true, LiquidsAvailable(f, p, y) && level(kResearchOilGas) >= 7};
    }
    if (name == "Biofuels") return {true, LiquidsAvailable(f, p, y) && level(kResearchOilGas) >= 5};
    if (name == "Algae") return {true, LiquidsAvailable(f, p, y) && level(kResearchBiotech) >= 14};
    if (name == "Hydrogen") {
        return {true, LiquidsAvailable(f, p, y) && level(kResearchRenewables) >= 11};
    }
    if (name == "CCSAvailable") return {true, level(kResearchOilGas) >= 13};
    if (name == "Hydroponics") return {true, level(kResearchBiotech) >= 14};
    return {false, false};
}

}  // namespace

int32_t TfFunc::GetResearchLevel(int player, int year, int area) const {
    if (year <= 1899) return 0;
    try {
        // Levels are read at the start of the five-year turn, so 1913 reads 1910.
        const int turnYear = year / 5 * 5;
        if (area == kResearchAllAreas) {
            int32_t sum = 0;
            for (int a = 0; a <= 4; ++a) sum = Add32(sum, TechnologyLevel(player, turnYear, a));
            return sum;
        }
        return TechnologyLevel(player, turnYear, area);
    } catch (const ModelError&) {
        // A lookup that raises ModelError counts as no research instead of stopping the caller.
        return 0;
    }
}

int32_t TfFunc::GetResearchBan(int player, int year, int area) const {
    return ResearchBan(player, year, area);
}

void TfFunc::SetResearchBan(int player, int year, int area, int32_t value) {
    ResearchBan(player, year, area) = value;
}

bool TfFunc::AlwaysTrue(int /*player*/) const { return true; }

double TfFunc::ResearchCostFactor(int player, int year) {
    double f = GetGovtPolicy(player, year) == 0 ? 1.5 : 1;
    const double persistent = PersistentPollution(player, year, 1, true);
    const double air = AirPollution(player, year, 1);
    const double water = WaterPollution(player, year, 1);
    // Persistent pollution carries three fifths of the weight, air and water one fifth each.
    const double x = (3 * persistent + air + water) / 5;
    // The surcharge uses the logarithm to base 5: x = 625 gives 4, so the factor is multiplied by
    // (4 - 2.3) * 0.1 + 1 = 1.17. It sets in with a jump, being already about 1.10 just above 200.
    if (x > 200) f = f * ((Div(Ln(x), PortableLog(5.0)) - 2.3) * 0.1 + 1);
    return f;
}

// Compares the points with the running total of the level costs. With costs of 10, 20 and 30 the
// totals are 10, 30 and 60, so 35 points give level 2; points equal to a total reach that level.
int32_t TfFunc::LevelFromSpending(int area) const {
    const double points = ResearchPoints(*this, CurrentPlayer, area);
    int32_t level = 0;
    int64_t k = 0;
    for (int j = 1; j <= kMaxLevel; ++j) {
        k = Add64(k, ResearchCostTable(area, j));
        if (points >= double(k)) level = j;
    }
    return level;
}

int32_t TfFunc::PointsToNextLevel(int area) {
    const double points = ResearchPoints(*this, CurrentPlayer, area);
    int64_t k = 0;
    for (int j = 1; j <= kMaxLevel; ++j) {
        k = Add64(k, ResearchCostTable(area, j));
        if (double(k) > points) {
            // The gap in points is turned into money by the cost factor, and the 1 added before
            // truncation keeps the sum from falling short. A gap of 25 at factor 1.5 gives 38.5,
            // so 38, which buys 25.3 points. Past the last level the answer is 0.
            return Trunc32(ResearchCostFactor(CurrentPlayer, CurrentYear) * (double(k) - points) + 1);
        }
    }
    return 0;
}

// Negative money is a sale of points. The level returned is the one after the booking; pay decides
// only whether the money is also booked as spent, not whether the points change.
int32_t TfFunc::InvestInResearch(int area, int32_t money, bool pay) {
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    const double factor = ResearchCostFactor(p, y);
    // A reference into the table, so that ResearchPoints below already sees each change made
    // through it.
    double& bought = TechnologySpendPts(p, y, area);
    bought += Div(money, factor);
    // Research points never go negative: a sale takes them to 0 at most.
    for (int pass = 0; pass < 2; ++pass) {
        // Summed afresh on each pass, because rounding in the first correction can leave the total
        // slightly below 0.
        const double points = ResearchPoints(*this, p, area);
        if (points >= 0) break;
        bought -= points;
    }

    // Must be read before the next line overwrites this year's level, or no change would be
    // noticed.
    const int32_t old = GetResearchLevel(p, y, area);
    TechnologyLevel(p, y, area) = LevelFromSpending(area);
    if (pay) AddPointsSpent(SpendResearch, money);
    if (GetResearchLevel(p, y, area) == old) return old;
    const int32_t level = std::max(TechnologyLevel(p, y, area), 0);
    // Later years hold their own copy of the level and would otherwise keep the old one.
    for (int t = y; t <= kLastYear; ++t) TechnologyLevel(p, t, area) = level;
    return level;
}

int32_t TfFunc::AutonomousResearch(int area) {
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    const int32_t level = GetResearchLevel(p, y, area);
    // The last level has no next one to move towards.
    if (level >= kMaxLevel) return level;
    // Twice the cost of the next level is the yardstick for both the region's income and the money
    // invested.
    const double m = 2 * double(ResearchCostTable(area, level + 1));

    int32_t behind = 0;
    if (!PlayingWorld && y > StartYear) {
        for (int i = 1; i <= 8; ++i) {
            if (i == p) continue;
            const int32_t other = GetResearchLevel(i, y, area);
            // Only leads are added up; players at or below this level do not offset them.
            if (other > level) behind = Add32(behind, other - level);
        }
    }
    const double catchUp = 0.05 * Pow(behind, 0.7);

    const double u = Div(TaxIncome(p, y) + 100, m);
    double wealth;
    if (u >= 1) {
        // Income of ten times m gives 0.2, which without any catch-up invests 0.2 * m, or 0.4 of
        // the next level's cost.
        wealth = 0.2 * Log10(u);
    } else {
        // The penalty grows faster than the shortfall: u = 1/5 gives about -0.09, u = 1/21 gives
        // -1.
        wealth = -Pow((Div(1, u) - 1) / 20, 1.5);
    }
    const double c = catchUp + wealth;

    int32_t money = 0;
    if (c < -0.05) {
        // The region cannot carry its research base and loses part of it. (The money the
        // progress would have bought, c x m, is not asked for then: at a high level of a poor
        // region it lies far beyond any sum of a turn, and only the loss is booked.)
        const double points = ResearchPoints(*this, p, area);
        // Catch-up helps decide whether a loss occurs, but its size depends on wealth alone:
        // wealth = -0.5 gives up half the points, before the cost factor is applied. From -0.05 up
        // to 0, c changes nothing.
        money = Round32(-points * (1 - Div(1, 1 - 2 * wealth)));
    } else if (c > 0) {
        money = Round32(c * m);
    }

    bool invest = false;
    if (money >= 1) {
        invest = CanResearchArea(p, y, area);
    } else if (money < 0) {
        // A ban does not stop a loss, unlike a gain, which goes through CanResearchArea.
        invest = !(area == kResearchOilGas && y < kFirstLiquidsYear) &&
                 !(area == kResearchNuclear && !IsAvailable(p, y, "Nuclear"));
    }
    if (invest) return InvestInResearch(area, money, false);
    return level;
}

// Only a ban value of 1 blocks, and only biotech and nuclear consult it; oil and gas depend on the
// year alone.
bool TfFunc::CanResearchArea(int player, int year, int area) {
    switch (area) {
        case kResearchBiotech: return ResearchBan(player, year, kResearchBiotech) != 1;
        case kResearchOilGas: return year >= kFirstLiquidsYear;
        case kResearchNuclear:
            return ResearchBan(player, year, kResearchNuclear) != 1 && IsAvailable(player, year, "Nuclear");
        default: return true;
    }
}

// Looks at research only, without the capacity that IsAvailable accepts; a name without a
// threshold gives false.
bool TfFunc::AvailableByResearch(int player, int year, const std::string& name) const {
    return ResearchThreshold(*this, player, year, name).reached;
}

bool TfFunc::IsAvailable(int player, int year, const std::string& text) {
    const std::string_view name = text;
    const int cp = CurrentPlayer;
    const int cy = CurrentYear;
    // Units are always those of the region played here, whatever player and year are asked.
    auto units = [&](int kind) { return GetExtraction(cp, cy, kind) > 0; };
    bool available = false;
    if (name == "PollutionWater" || name == "PollutionAir" || name == "EnvironmentServicesLoss") {
        available = true;
    } else if (name == "Pollution") {
        // Asks through IsAvailable again, so a list entry for one of the parts opens "Pollution"
        // too.
        available = IsAvailable(player, year, "PollutionWater") || IsAvailable(player, year, "PollutionAir") ||
                    IsAvailable(player, year, "PollutionPersistent") ||
                    IsAvailable(player, year, "EnvironmentServicesLoss") || IsAvailable(player, year, "Climate");
    } else if (name == "PollutionPersistent") {
        available = PersistentPollution(player, year, 2, false) >= 3;
    } else if (name == "Climate") {
        available = year >= 1965 || GetTempChange(year) > 0.5 || GetTempChange(year) < -0.5;
    } else if (name == "FinancialCrisis") {
        available = FinancialCrisis(player, year) == 1;
    } else if (name == "Liquids") {
        available = year >= kFirstLiquidsYear;
    } else if (name == "Solar") {
        available = GetResearchLevel(player, year, kResearchRenewables) >= 10;
    } else {
        const Threshold t = ResearchThreshold(*this, player, year, text);
        available = t.reached;
        // Capacity is examined only after the threshold is missed: with oil and gas at level 4,
        // "Gas" is still available if units(3) finds extraction.
        if (t.known && !available) {
            if (name == "CCSAvailable") {
                available = CCSCapacity(player, year, false) > 0;
            } else if (name == "Gas") {
                available = units(3);
            } else if (name == "Hydro") {
                available = units(6);
            } else if (name == "Nuclear") {
                available = units(4);
            } else if (name == "CTL") {
                available = RecentCTLCapacity(player, year) > 0;
            } else if (name == "GTL") {
                available = RecentGTLCapacity(player, year) > 0;
            } else if (name == "Biofuels") {
                available = RecentBiofuelsCapacity(player, year) > 0;
            } else if (name == "Algae") {
                available = units(5);
            } else if (name == "Hydrogen") {
                available = RecentHydrogenCapacity(player, year) > 0;
            } else if (name == "Hydroponics") {
                available = units(10);
            }
        }
    }
    // The list can only add availability, never withdraw it, and it is the sole way in for a name
    // that no branch above knows.
    return available || InYearList(*this, player, year, text);
}
