// Unit costs of nuclear, renewable, conversion and carbon-capture plants, and the stored cost table.
#include <algorithm>

#include "TfFunc.h"

using namespace vd;

namespace {

// Building beyond what geography and demand absorb raises the cost steeply.
double Saturated(double cost, double units, double capacity) {
    if (units > capacity) return cost * Pow(Div(units, capacity), 2.1);
    return cost;
}

// Electricity that wind and solar can feed in without storage: a share of the demand computed
// last, plus what half the hydro dams can balance.
double IntermittentCapacity(const TfFunc& f, int player, int year, double share) {
    if (f.RunFactoriesWhenEnergyAvailable(player, year) == 1) share = share + 0.1;
    const double demand = Add32(f.LastElectricityDemand, f.PlayingWorld ? 500 : 80);
    return share * demand + Div32(f.GetExtraction(player, year, ukHydro), 2);
}

int32_t RegionOf(const TfFunc& f, int player) {
    const int32_t region = f.PRegion(player);
    if (region < 0 || region > 7) ThrowIndexError(region, 0, 7, 1);
    return region;
}

}  // namespace

// The nuclear cost follows the security level on the nuclear build dialog at this moment.
void TfFunc::UpdatePlantUnitCosts(bool allPlayers) {
    const int year = CurrentYear;
    int first = CurrentPlayer;
    int last = CurrentPlayer;
    if (allPlayers) {
        first = 1;
        last = PlayingSlots();
    }
    for (int i = first; i <= last; ++i) {
        for (int r = 1; r <= 3; ++r) {
            const int area = r == 1 ? 1 : 2;
            const int64_t used =
                Add64(CumulativeExtraction(i, year, r), ExtractionCapacity(i, year, r, 1));
            PriceBuild(i, year, r) =
                ExtractionCostTable(r, GetResearchLevel(i, year, area), ReserveTier(i, r, used));
        }
        PriceBuild(i, year, 4) = PlantCostByResearch(i, year, Services().NuclearSecurityLevel());
        PriceBuild(i, year, 6) = RenewablesCost(i, year, 1);
        double cheapest = PlantTableB(i, year, 1);
        const double geothermal = PlantTableA(i, year, 1);
        if (geothermal < cheapest) cheapest = geothermal;
        const double solar = PlantTableC(i, year, 1);
        if (solar < cheapest) cheapest = solar;
        PriceBuild(i, year, 7) = cheapest;
    }
}

double TfFunc::GetPlantUnitCost(int player, int year, int slot) const {
    return PriceBuild(player, year, slot);
}

// Security raises the cost of early reactors; from level 20 on reactors are inherently safe
// and the security level no longer matters.
double TfFunc::PlantCostByResearch(int player, int year, int securityLevel) const {
    const int32_t level = GetResearchLevel(player, year, 3);
    if (level >= 20) return 12 * Pow(0.9, level - 20);
    double base = 15;
    if (level <= 8)
        base = 10;
    else if (level <= 12)
        base = level + 2;
    double factor = 1;
    switch (securityLevel) {
    case 2: factor = 1.2; break;
    case 3: factor = 1.5; break;
    case 4: factor = 2; break;
    case 5: factor = 3; break;
    default: break;
    }
    return base * factor;
}

// Yearly accident probability of one reactor. Below level 8 an accident is certain; from
// level 20 on reactors cannot have one (the table behind holds nothing there, and no level
// beyond the table may raise an error). The result is a probability, so it stays in 0..1.
double TfFunc::NuclearAccidentRate(int reactorLevel, int securityLevel) const {
    if (reactorLevel < 8) return 1;
    if (reactorLevel >= 20) return 0;
    double rate = NuclearAccidentRateTable(reactorLevel) / 2;
    switch (securityLevel) {
    case 2: rate = rate / 2.5; break;
    case 3: rate = rate / 6; break;
    case 4: rate = rate / 20; break;
    case 5: rate = rate / 80; break;
    default: break;
    }
    return std::clamp(rate, 0.0, 1.0);
}

// Hydro: the sites a region's rivers offer grow with research and with the size of its water
// systems; beyond them every dam costs more.
double TfFunc::RenewablesCost(int player, int year, int extraUnits) const {
    const int32_t level = GetResearchLevel(player, year, 4);
    double weight = 0;
    if (PlayingWorld) {
        for (int i = 1; i <= 8; ++i) weight = weight + RegionWeight(PRegion(i));
    } else {
        weight = RegionWeight(PRegion(player));
    }
    const double cost = Pow(0.95, level - 2) * 20 + 4;
    const double sites = ((level - 2) * 0.05 + 0.5) * weight;
    const double f = Div(double(Add32(extraUnits, GetExtraction(player, year, ukHydro))), sites);
    if (f > 1) return cost * Pow(f, 2.1);
    return cost;
}

// Geothermal: cheaper with petrochemistry research (drilling); deep drilling from level 14 on
// opens far more sites.
double TfFunc::PlantTableA(int player, int year, int extraUnits) const {
    static constexpr double kCost[23] = {32, 30, 28, 26, 24, 23, 22, 21, 20, 19, 18, 17,
                                         16, 17, 14, 13, 12, 11, 10, 9,  8,  7,  6};
    static constexpr double kSites[8][2] = {{25, 150}, {25, 250}, {40, 250}, {40, 250},
                                            {5, 15},   {5, 15},   {25, 200}, {10, 100}};
    const int32_t level = GetResearchLevel(player, year, 2);
    const double cost = level >= 8 && level <= 30 ? kCost[level - 8] : 9999;
    const int deep = level >= 14 ? 1 : 0;
    double sites;
    if (PlayingWorld)
        sites = deep ? 1210 : 165;
    else
        sites = kSites[RegionOf(*this, player)][deep];
    const int32_t units = Add32(extraUnits, GetExtraction(player, year, ukGeothermal));
    return Saturated(cost, units, sites);
}

// Wind: the grid takes a share of the electricity demand that grows with renewables research.
double TfFunc::PlantTableB(int player, int year, int extraUnits) const {
    static constexpr double kCost[31] = {30, 28, 27, 26, 25, 24, 23, 22, 21, 21, 20,
                                         20, 19, 18, 18, 17, 17, 16, 16, 15, 14, 13,
                                         12, 11, 10, 9,  8,  8,  7,  7,  6};
    const int32_t level = GetResearchLevel(player, year, 4);
    const double cost = level >= 0 && level <= 30 ? kCost[level] : 9999;
    double share = 0.025;
    if (level >= 18)
        share = 0.15;
    else if (level >= 16)
        share = 0.12;
    else if (level >= 15)
        share = 0.1;
    else if (level >= 12)
        share = 0.05;
    const double capacity = IntermittentCapacity(*this, player, year, share);
    const int32_t units = Add32(extraUnits, GetExtraction(player, year, ukWind));
    return Saturated(cost, units, capacity);
}

// Solar: expensive until research makes it cheap; sunny regions pay less.
double TfFunc::PlantTableC(int player, int year, int extraUnits) const {
    static constexpr double kCost[21] = {50, 45, 41, 30, 22, 20, 18, 17, 16, 15, 8,
                                         7,  7,  7,  6,  6,  6,  5,  5,  4,  4};
    static constexpr double kShare[10] = {0.015, 0.025, 0.04, 0.06, 0.12,
                                          0.15,  0.17,  0.18, 0.2,  0.5};
    const int32_t level = GetResearchLevel(player, year, 4);
    double cost = 9999;
    if (level >= 10 && level <= 30) cost = Div(kCost[level - 10] * 5, RegionFactor(player, 0));
    double share = 0.01;
    if (level >= 11) share = kShare[std::min(level, 20) - 11];
    const double capacity = IntermittentCapacity(*this, player, year, share);
    const int32_t units = Add32(extraUnits, GetExtraction(player, year, ukSolar));
    return Saturated(cost, units, capacity);
}

// Sunshine of a region: the divisor of the solar cost.
double TfFunc::RegionFactor(int player, int kind) const {
    static constexpr double kFactor[8] = {3, 4, 3, 4, 7, 2, 6, 7};
    if (PlayingWorld) return kind == 1 ? 4 : 7;
    return kFactor[RegionOf(*this, player)];
}

// Coal to liquids.
double TfFunc::CostByResearch2a(int player, int year) const {
    return Pow(0.92, GetResearchLevel(player, year, 2) - 7) * 18 + 2;
}

// Gas to liquids.
double TfFunc::CostByResearch0b(int player, int year) const {
    return Pow(0.92, GetResearchLevel(player, year, 0) - 7) * 18 + 1;
}

// Biofuels.
double TfFunc::CostByResearch2b(int player, int year) const {
    return Pow(0.92, GetResearchLevel(player, year, 2) - 5) * 23 + 1;
}

// Algae: a fixed price until biotechnology reaches level 14, then falling.
double TfFunc::CostByResearch0(int player, int year) const {
    const int32_t level = GetResearchLevel(player, year, 0);
    if (level < 14) return 100;
    if (level <= 18) return 240 - 10 * level;
    return 60 * Pow(0.9, level - 18);
}

// Hydrogen.
double TfFunc::CostByResearch4(int player, int year) const {
    return Pow(0.92, GetResearchLevel(player, year, 4) - 11) * 18 + 2;
}

// Hydroponics.
double TfFunc::CostByResearch0x3(int player, int year) const { return 3 * CostByResearch0(player, year); }

// Carbon capture: the first levels at which it is available carry a premium.
double TfFunc::CCSUnitCost(int player, int year) const {
    const int32_t level = GetResearchLevel(player, year, 2);
    double cost = 25 * Pow(0.97, level - 13);
    switch (level) {
    case 13: cost = cost * 1.8; break;
    case 14: cost = cost * 1.5; break;
    case 15: cost = cost * 1.2; break;
    case 16: cost = cost * 1.1; break;
    default: break;
    }
    return cost;
}

// Capture units in service; limited by the sources, it cannot capture more than the carbon
// that the region's fuels and biomass release.
int32_t TfFunc::CCSCapacity(int player, int year, bool limitBySources) {
    auto sum = [&] { return SumOverYears32(ExtractionCCSBuilt, player, std::max(year - 50, kFirstYear), year); };
    const int32_t built = player >= 1 && player <= 8 ? Remembered(year, recalcMemo_.ccsBuilt[player], sum) : sum();
    if (!limitBySources) return built;
    const double sources = BiomassPlantations(player, year) + CCSSourceCoal(player, year) +
                           GetEnergyAgriculture(player, year) + 0.9999;
    return std::min(built, Trunc32(sources));
}

// Fossil electricity weighted by the carbon its fuel releases.
double TfFunc::CCSSourceCoal(int player, int year) const {
    return 1.08 * GetEnergyOther(player, year, esCoal) + 0.84 * GetEnergyOther(player, year, esOil) +
           0.64 * GetEnergyOther(player, year, esGas);
}
