// Agriculture and food: fields, farming practices, crop yields, food demand and food intensity.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/GrowthSteps.h"
#include "model/TfFunc.h"

using namespace vd;

namespace {

constexpr int kLatinAmerica = 6;         // RegionIndex

// Each letter in the options string is a separate switch, so "T" and "U" can be passed together
// and in either order.
bool HasOption(const std::string& options, char option) {
    return options.find(option) != std::string::npos;
}

}  // namespace

// Multiplies area, crop yield, practices, research, pollution, soil, weather and habitat, so one
// poor factor scales down the whole harvest. Hydroponics is added last and none of them touches
// it. Kind "E" reads the energy fields at a third of their area; any other kind reads the food
// fields.
double TfFunc::FoodProduction(int player, int year, const std::string& kind, bool withPractices,
                              bool withEnergyEffect, bool withHydroponics) {
    const bool energyCrops = kind == "E";
    const double area =
        energyCrops ? FieldsEnergyArea(player, year) * 0.333333 : double(FieldsFoodArea(player, year));
    if (area <= 0.0001) return 0;
    try {
        double u = area * GetCropYield(player, year) / 100;
        if (EvacuateCoast(player) > 0) u = 0.9 * u;
        const double g = withPractices ? AgriculturalPractices(player, year) / 100 : 1;
        double h = YieldByResearch(player, year);
        // Only the yield above 0.5 depends on energy: with h = 2 and a shortage factor of 0.6, h
        // becomes 1.4, and even a factor of 0 leaves 0.5.
        if (withEnergyEffect) h = EnergyShortageFoodFactor(player, year) * (h - 0.5) + 0.5;
        const double soil = std::min(100, GetSoilQuality(player, year));
        // Soil loss hurts more the poorer the soil already is: quality 100 gives 1, 50 gives
        // 0.8125 and 0 still gives 0.0625.
        const double s = (106.25 - 100 * Pow(2, -soil / 25)) / 100;
        const double pollution = PollutionFoodFactor(player, year);
        const double weather = AgriculturalYieldsForTurn(player, year);
        const double habitat = HabitatProtectionFoodFactor(player, year);
        double result = u * g * h * pollution * s * weather / 100 * habitat;
        if (withHydroponics) result += GetExtraction(player, year, ukHydroponics);
        return Finite(result);
    } catch (const ModelError&) {
        // A ModelError anywhere in the calculation counts as no harvest, so callers get 0 and need
        // not catch it.
        return 0;
    }
}

double TfFunc::YieldByResearch(int player, int year) const {
    static constexpr double kFactor[21] = {1.0, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 2.0, 3.0, 4.0,
                                           4.2, 4.5, 5.5, 5.5, 6.0, 6.5, 8.0, 8.5, 9.0, 9.5};
    const int32_t l0 = GetResearchLevel(player, year, kResearchBiotech);
    if (l0 <= 1) return 1.0;
    if (l0 <= 20) return kFactor[l0];
    // Continues from the table's last value by 0.5 a level, so level 22 gives 10.5.
    return 9.5 + (l0 - 20) * 0.5;
}

double TfFunc::EnergyShortageFoodFactor(int player, int year) {
    const double es = ElectricitySupply(player, year);
    const double ed = ElectricityDemand(player, year);
    const double ls = LiquidsSupply(player, year);
    const double ld = LiquidsDemand(player, year);
    const double k = PlayingWorld ? 80 : 10;
    const bool despotism = GetGovtPolicy(player, year) == 0;
    // The weights are only needed for a kind that falls short, so their sum is never 0 there.
    double fe = 1;
    double fl = 1;
    // A kind with no demand can't fall short. With neither kind short, both factors stay 1 and the
    // harvest is untouched.
    if ((ed > 0 && es < ed) || (ld > 0 && ls < ld)) {
        const growth::EnergyDemandWeights w = growth::EnergyWeights(ed, ld);
        fe = growth::EnergyShortageFactor(w.electricity, es, ed, k, despotism ? 40 : 30, despotism ? 0.5 : 0.7);
        fl = growth::EnergyShortageFactor(w.liquids, ls, ld, k, despotism ? 60 : 30, despotism ? 0.5 : 0.7);
    }
    return fe * fl;
}

double TfFunc::PollutionFoodFactor(int player, int year) {
    const double air = AirPollution(player, year, 1);
    const double water = WaterPollution(player, year, 1);
    const double persistent = PersistentPollution(player, year, 1, false);
    const double climate = ClimateImpact(player, year, 1);
    const double species = ExtinctSpeciesEffect(player, year, 1);
    // The five effects are summed before the curve is applied, so they share one loss: a sum of 50
    // costs 1 point of 100.
    const double x = air / 2 + water / 1.5 + persistent / 3 + climate + species / 2;
    double v = 100 - Pow(x / 50, 0.7);
    const double ph = OceanPHChange(year);
    // The term starts at exactly 1 when the change is -0.1, so there is no jump, and it never
    // takes more than a fifth of the yield.
    if (ph < -0.1) v = v * (0.8 + 0.2 * Exp(4 * (ph + 0.1)));
    return std::max(v, 10.0) / 100;
}

double TfFunc::HabitatProtectionFoodFactor(int player, int year) const {
    switch (HabitatProtection(player, year)) {
        case 2: return 0.9;
        case 1: return 0.98;
        default: return 1;
    }
}

// Soil points lost per year, which CarryYear subtracts in each of the turn's five years. Practices
// of 200 cost 2 a year, 100 cost nothing, and 50 give -0.5, which rebuilds soil. The lower branch
// needs at least 50, since a negative base has no real power of 1.5.
double TfFunc::SoilDegradation(int player, int year) const {
    const double v = AgriculturalPractices(player, year);
    if (v >= 100) return (v - 100) / 50;
    return Pow(v - 50, 1.5) / 707 - 0.5;
}

// Sets the practices so that the fields meet a target percentage of the food still needed after
// trade and hydroponics. A negative request leaves the practices as they are.
void TfFunc::UpdateAgriculturalPractices() {
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    const int32_t q = GetAgriculturalPracticesReq(p, y);
    if (q < 0) return;
    try {
        const double demand = FoodDemand(p, y);
        const double need = FoodNeed(p, y);
        double target = 100;
        switch (q) {
            // Aims halfway between need and demand: need 80 and demand 100 give 90.
            case 0: target = Div((need + demand) * 100 / 2, demand); break;
            case 1: target = 90; break;
            case 3: target = 110; break;
            case 4: target = 140; break;
            default: break;
        }
        const double left = FoodDemand(p, y) - GetTraded(p, y, GoodFood) - GetExtraction(p, y, ukHydroponics);
        // Production is taken without practices, as if they were 100, because it is proportional
        // to them. With target 110, 50 left to grow and production 40, the result is 137.5.
        // Hydroponics is left out here because it was already subtracted above.
        const double production = FoodProduction(p, y, "F", false, true, false);
        double v;
        if (production > 0.001) {
            v = Finite(target * left / production);
        } else {
            // With nearly no production the ratio is meaningless, so the clamp below ends at 50 if
            // nothing is left to grow, else at 200.
            v = left < 0.001 ? 0 : 200;
        }
        SetAgriculturalPractices(std::clamp(v, 50.0, 200.0));
    } catch (const ModelError&) {
        // The practices stay as they were.
    }
}

void TfFunc::SetFieldsEnergyArea(int32_t area) {
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    FieldsEnergyArea(p, y) = area;
    // Both areas must be written before FoodProduction runs, as it reads the energy area back from
    // the model.
    FieldsFoodArea(p, y) = Sub32(FieldsArea(p, y), area);
    EnergyAgriculture(p, y) = Round32(FoodProduction(p, y, "E", true, true, false));
}

int32_t TfFunc::BiomassPlantations(int player, int year) {
    const double plantations = GetExtraction(player, year, ukBiomassPlantations);
    int32_t b = Round32(plantations * HabitatProtectionFoodFactor(player, year));
    // Once the rainforest has turned to savannah, Latin America's plantations yield a third. The
    // savannah is the event this program showed: a region's balance is this program's own only
    // for the region played here, and every other region's gives way to its own files.
    if (PRegion(player) == kLatinAmerica && SLDisplayedInfo.Contains("AmazonSavanna")) b = b / 3;
    return b;
}

void TfFunc::SetAgriculturalYieldsForTurn(int player, int year, int32_t base) {
    double draws = 0;
    for (int d = 1; d <= 4; ++d) draws += Ev_Random_AgriculturalYields(player, year, d);
    // Draws summing to 20000 give base + 100 in both modes, but PlayingWorld doubles the swing
    // around that point. The result is a percentage, which FoodProduction divides by 100.
    const double v = PlayingWorld ? base + 90 + draws * 5 / 10000 : base + 95 + draws * 2.5 / 10000;
    AgriculturalYieldsForTurn(player, year) = std::max(Round32(v), 10);
}

double TfFunc::FoodDemand(int player, int year) {
    auto demand = [&] {
        const double population = GetPopulation(player, year);
        const double perCapita = GDPPerCapita(player, year);
        const double intensity = EffectiveFoodIntensity(player, year);
        // Demand grows with the logarithm of income; 0.7214 is about 1 / ln 4, so a per-capita GDP
        // of 1 gives population times intensity.
        const double f = population * Ln(perCapita + 3) * 0.7214 * intensity;
        const double need = FoodNeed(player, year);
        // Keeps demand strictly above need, whatever the income.
        if (need >= f) return need + 1;
        return f;
    };
    // The memo has a slot per player, so numbers outside 1 to 8 are calculated directly.
    if (player < 1 || player > 8) return demand();
    return Remembered(year, recalcMemo_.foodDemand[player], demand);
}

// Moves the intensity towards a floor that research lowers, from 0.75 at level 0 towards 0.25.
// Only the gap to the floor is scaled, so progress slows as it closes.
double TfFunc::ComputeFoodIntensity(int player, int year, bool byOutlook, const std::string& options) {
    const int32_t l0 = GetResearchLevel(player, year, kResearchBiotech);
    const double floor = 0.5 * Exp(-l0 / 15.0) + 0.25;
    const double excess = FoodIntensity(player, year) - floor;
    double d = HasOption(options, 'U') ? 0.95 : 1;
    double c = 1;
    if (HasOption(options, 'T')) {
        d = d * (1 - (70 - Outlook(player, year)) * 3 / 10000);
        const double supply = GetTraded(player, year, GoodFood) + FoodProduction(player, year, "F", true, true, true);
        // Supply at half of demand gives 0.975 and shrinks the gap; plenty widens it, up to 1.05
        // at twice the demand.
        if (supply > 2) c = std::min((Div(supply, FoodDemand(player, year)) + 19) / 20, 1.05);
    }
    double result = floor + excess * d * c;
    if (byOutlook) result = result * OutlookFactor(player, year);
    return result;
}

int32_t TfFunc::GetFieldsFoodArea(int player, int year) const { return FieldsFoodArea(player, year); }

int32_t TfFunc::GetFieldsEnergyArea(int player, int year) const { return FieldsEnergyArea(player, year); }

int32_t TfFunc::GetAgriculturalPracticesReq(int player, int year) const {
    return AgriculturalPracticesReq(player, year);
}

int32_t TfFunc::GetAgriculturalYieldsForTurn(int player, int year) const {
    return AgriculturalYieldsForTurn(player, year);
}

int32_t TfFunc::GetEnergyAgriculture(int player, int year) const { return EnergyAgriculture(player, year); }

double TfFunc::GetAgriculturalPractices(int player, int year) const {
    return AgriculturalPractices(player, year);
}

double TfFunc::GetCropYield(int player, int year) const { return FoodCoeff(player, year); }

// FoodProduction sees whole points only, while CarryYear works on the stored value, so fractions
// of a point still add up over the years.
int32_t TfFunc::GetSoilQuality(int player, int year) const { return Round32(SoilQuality(player, year)); }

// Writes only the current player and year and applies no limits; UpdateAgriculturalPractices
// clamps to 50 to 200 before calling it.
void TfFunc::SetAgriculturalPractices(double value) {
    AgriculturalPractices(CurrentPlayer, CurrentYear) = value;
}

// Stores the request only; the practices themselves change when UpdateAgriculturalPractices next
// runs.
void TfFunc::SetAgriculturalPracticesReq(int player, int year, int32_t value) {
    AgriculturalPracticesReq(player, year) = value;
}
