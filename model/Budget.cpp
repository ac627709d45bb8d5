// Tax income, the prices of measures by cost key, the free budget and the turn's spending books.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "GrowthSteps.h"
#include "TfFunc.h"

using namespace vd;

namespace {

struct Coefficient {
    std::string_view key;
    double value;
};

constexpr Coefficient kCoefficients[] = {
    {"WarOnTerror", 0.03},
    {"OutlookChangeGreen", 0.2},
    {"OutlookChangeConsumerist", 0.1},
    {"EnergyIntensity", 0.15},
    {"EnergyLiqIntensity", 0.12},
    {"FoodIntensity", 0.1},
    {"PollutionWaterIntensity", 0.12},
    {"PollutionAirIntensity", 0.12},
    {"PollutionPersistentIntensity", 0.12},
    {"PollutionOtherGHGIntensity0", 0.12},
    {"PollutionOtherGHGIntensity2", 0.12},
    {"PollutionOtherGHGIntensity1", 0.16},
    {"Revolution?", 0.3},
    {"Revolution", 0.3},
    {"FlashFloods", 0.02},
    {"GTRBusinessDonation", -0.1},
    {"FinancialCrisis_Other1", 0.02},
    {"FinancialCrisis_Other2", 0.04},
    {"FinancialCrisis_Other3", 0.06},
    {"FinancialCrisis_Other4", 0.08},
    {"FinancialCrisis_Other5", 0.1},
    {"FinancialCrisis_Other6", 0.12},
    {"FinancialCrisis_Other7", 0.14},
    {"GetGDPStimMod0", -0.5},
    {"GetGDPStimMod1", -0.4},
    {"GetGDPStimMod2", -0.3},
    {"GetGDPStimMod3", -0.2},
    {"GetGDPStimMod4", -0.1},
    {"GetGDPStimMod5", 0},
    {"GetGDPStimMod6", 0.1},
    {"GetGDPStimMod7", 0.2},
    {"GetGDPStimMod8", 0.3},
    {"GetGDPStimMod9", 0.4},
    {"GetGDPStimMod10", 0.5},
};

double Coefficient(std::string_view key) {
    for (const auto& c : kCoefficients)
        if (c.key == key) return c.value;
    return 0;
}

// The cost key of each tax and stimulus level, spelled out so the budget builds no text.
const char* const kGDPStimModKeys[11] = {
    "GetGDPStimMod0", "GetGDPStimMod1", "GetGDPStimMod2", "GetGDPStimMod3",
    "GetGDPStimMod4", "GetGDPStimMod5", "GetGDPStimMod6", "GetGDPStimMod7",
    "GetGDPStimMod8", "GetGDPStimMod9", "GetGDPStimMod10"};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// What one cost key prices; the quantities of the economy are computed only when a key needs
// them, since the dialogs ask for prices many times over.
class CostOfKey {
public:
    CostOfKey(TfFunc& f, int player, int year) : f_(f), p_(player), y_(year) {}

    double Of(std::string_view key) {
        const double k = Coefficient(key);
        if (key == "Stability") {
            switch (f_.Stability(p_, y_)) {
            case 1: return 0.04 * E();
            case 2: return 0.12 * E();
            default: return 0;
            }
        }
        if (key == "WarOnTerror") return k * Pow(f_.WarOnTerror(p_, y_), 1.6) * E();
        if (key == "MedicalPersistentPollutionProtection") {
            switch (f_.MedicalPersistentPollutionProtection(p_, y_)) {
            case 1: return 0.5 * P();
            case 2: return P();
            case 3: return 2 * P();
            case 4: return 5 * P();
            default: return 0;
            }
        }
        if (key == "OutlookChangeGreen" || key == "OutlookChangeConsumerist" ||
            key == "FoodIntensity" || key == "Revolution?" || key == "FlashFloods" ||
            key == "GTRBusinessDonation")
            return k * E();
        if (key == "EnergyIntensity" || key == "EnergyLiqIntensity" ||
            key == "PollutionPersistentIntensity" || key == "PollutionOtherGHGIntensity2")
            return k * I();
        if (key == "Geoengineering") return 5000.0 * f_.GetGeoengineering(p_, y_);
        if (key == "PollutionWaterIntensity") return k * (0.3 * C() + 0.7 * I());
        if (key == "PollutionAirIntensity") return k * (0.1 * C() + 0.9 * I());
        if (key == "PollutionOtherGHGIntensity0") return k * (0.5 * C() + 0.5 * I());
        if (key == "PollutionOtherGHGIntensity1") return k * (0.85 * C() + 0.15 * I());
        if (key == "Revolution") {
            if (f_.GovtPolicy(p_, y_) == GovtDespotism && f_.GovtPolicyNew(p_, y_) != GovtDespotism)
                return k * E();
            return 0;
        }
        if (key == "ProtectionDrought")
            return ProtectionCost(f_.GetProtectionDrought(p_, y_, false));
        if (key == "ProtectionFlashFloods")
            return ProtectionCost(f_.GetProtectionFlashFloods(p_, y_, false));
        if (Contains(key, "GetGDPStimMod")) return k * f_.GetGDP(p_, y_, true);
        if (Contains(key, "SeaDefencesMaintenance")) {
            const double h = f_.SeaDefences(p_, y_);
            if (h >= 90) return 0;
            double d = 0;
            if (key == "SeaDefencesMaintenance05") d = 0.5;
            else if (key == "SeaDefencesMaintenance10") d = 1;
            else if (key == "SeaDefencesMaintenance15") d = 1.5;
            else if (key == "SeaDefencesMaintenance20") d = 2;
            // A height below the built-in base of 0.5 m (a state file may carry one) costs
            // nothing to maintain rather than making the power undefined.
            return 0.02 * Pow(std::max(0.0, h - 0.5 + d), 1.4) * E();
        }
        if (Contains(key, "SeaDefencesUpgr")) {
            const double h = f_.SeaDefences(p_, y_);
            int n = 1;
            if (key == "SeaDefencesUpgr10") n = 2;
            else if (key == "SeaDefencesUpgr15") n = 3;
            else if (key == "SeaDefencesUpgr20") n = 4;
            const double world = f_.PlayingWorld ? 8 : 1;
            // As for the upkeep, a height below the ground (a state file may carry one) prices
            // the walls from the ground up rather than making the power undefined.
            const double base = std::max(0.0, h + 0.5);
            double sum = 0;
            for (int i = 1; i <= n; ++i)
                sum += 0.02 * Pow(base, 1.4) * E() + 150 * world * (h + 0.5 * i);
            return sum;
        }
        return 0;
    }

private:
    double P() {
        if (!population_) population_ = f_.GetPopulation(p_, y_);
        return *population_;
    }
    // The economy's scale: population weighted by wealth, at least one unit a head.
    double E() {
        if (!scale_) scale_ = P() * Pow(std::max(f_.GDPPerCapita(p_, y_), 1.0), 0.9);
        return *scale_;
    }
    double C() {
        if (!crops_) crops_ = f_.CropYieldx3(p_, y_);
        return *crops_;
    }
    double I() {
        if (!industry_) industry_ = f_.IndustryScale(p_, y_);
        return *industry_;
    }
    double ProtectionCost(double level) { return (0.03 * Pow(level, 1.9) + 0.1) * C(); }

    TfFunc& f_;
    int p_, y_;
    std::optional<double> population_, scale_, crops_, industry_;
};

}  // namespace

double TfFunc::ActionCostCoefficient(const std::string& key) { return Coefficient(key); }

int32_t TfFunc::ActionCost(int player, int year, const std::string& key) {
    // The quantities are read only as a key needs them, so the region's slot and year are
    // checked here: a price of no region is refused whatever the key.
    (void)PY<double>::Offset(player, year);
    return Round32(CostOfKey(*this, player, year).Of(key));
}

// Tax income grows faster than GDP in poor regions (with GDP per head below 2) and equals GDP
// less one unit a head above that; both forms meet at 2 a head.
double TfFunc::TaxIncome(int player, int year) {
    const double g = GetGDP(player, year, true);
    const double p = GetPopulation(player, year);
    double t;
    if (2 * p > g) {
        if (PlayingWorld) t = 0.3 * g + Div(g * g, p) / 10;
        else t = 0.1 * g + Div(g * g, p) / 5;
    } else {
        t = g - p;
    }
    if (FinancialCrisis(player, year) == 1) t *= 0.7;
    int others = 0;
    for (int q = 1; q <= 8; ++q)
        if (q != player && IsAvailable(q, year, "FinancialCrisis")) ++others;
    t *= 1 - growth::FinancialCrisisOther(others);
    t = t * BudgetFactor * 5 * 0.55;
    if (Scenario == 7) t *= 1.1;
    return t;
}

double TfFunc::CropYieldx3(int player, int year) { return 3 * GetCropYield(player, year); }

double TfFunc::IndustryScale(int player, int year) {
    return ((EffectiveEnergyIntensity(player, year) - 0.3) * 2 + 1) *
           std::max(GetGDP(player, year, true), GetPopulation(player, year));
}

// The money left for the turn: borrowing and taxes, less welfare, space defences, the standing
// policies, the damage of pollution, climate and lost species, and the turn's spending.
// The terms are summed in extended precision and only the total is rounded, so that every
// player's program reaches the same whole number.
double TfFunc::FreeBudget(int player, int year) {
    const int p = player;
    const int y = year;
    long double sum = GetDebtThisYear(p, y);
    sum += TaxIncome(p, y);
    sum -= WelfareCost(p, y);
    sum -= SpaceDefencesTotal(p, y, false);
    const int32_t level = GDPGrowthModifier(p, y);
    {
        CostOfKey costs(*this, p, y);
        const std::string_view stimKey =
            level >= 0 && level <= 10 ? std::string_view(kGDPStimModKeys[level]) : "GetGDPStimMod";
        sum -= Round32(costs.Of(stimKey));
        sum -= Round32(costs.Of("WarOnTerror"));
        sum -= Round32(costs.Of("Stability"));
        sum -= Round32(costs.Of("MedicalPersistentPollutionProtection"));
        sum -= Round32(costs.Of("Geoengineering"));
        sum -= Round32(costs.Of("SeaDefencesMaintenance"));
        sum -= Round32(costs.Of("Revolution"));
    }
    long double damage = WaterPollution(p, y, 2);
    damage += AirPollution(p, y, 2);
    damage += PersistentPollution(p, y, 2, true);
    damage += ClimateImpact(p, y, 2);
    damage += ExtinctSpeciesEffect(p, y, 2);
    sum -= damage;
    for (int c = RCategory::lo; c <= RCategory::hi; ++c) sum -= PointsSpentThisYear(p, y, c);
    const long double rounded = std::nearbyintl(sum);
    if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L))
        ThrowModelError("free budget outside the 64-bit range");
    return double(rounded);
}

void TfFunc::AddPointsSpent(int category, double amount) {
    PointsSpentThisYear(CurrentPlayer, CurrentYear, category) += amount;
}

double TfFunc::GetPointsSpent(int player, int year, int category) const {
    return PointsSpentThisYear(player, year, category);
}
