// Energy demand of a region and year, units in service and the split of supply between sources.
#include <algorithm>
#include <cstring>
#include <limits>

#include <string_view>
#include <vector>

#include "TfFunc.h"

using namespace vd;

namespace {

// A unit ordered in year t serves in t..t + 50; hydro dams outlive the game.
constexpr int kServiceYears = 50;
constexpr int kHydroServiceYears = 1000;
constexpr int kFirstServiceYear = 1850;
constexpr int kFirstOrderYear = 1800;

// Sum of one conversion capacity series over the orders still in service.
template <typename Series>
int32_t RecentCapacity(const Series& capacity, int player, int year) {
    return SumOverYears32(capacity, player, std::max(year - kServiceYears, kFirstYear), year);
}

}  // namespace

// 0 before liquid fuels exist; otherwise at least 1, so that any economy needs some fuel.
int32_t TfFunc::LiquidsDemand(int player, int year) {
    if (!IsAvailable(player, year, "Liquids")) return 0;
    const double demand = GetGDP(player, year, true) * EffectiveLiqIntensity(player, year);
    return std::max(Round32(demand), int32_t(1));
}

// Carbon capture draws electricity once the air holds more CO2 than before industry. The
// result is also kept in LastElectricityDemand: the wind and solar costs read it later,
// whichever region and year the demand was asked for.
int32_t TfFunc::ElectricityDemand(int player, int year) {
    double demand = GetGDP(player, year, true) *
                    (EffectiveEnergyIntensity(player, year) - EffectiveLiqIntensity(player, year));
    double capture = 0;
    if (GetConcentration(year, "CO2") > 280) capture = 0.35 * CCSCapacity(player, year, true);
    demand = demand + capture;
    const int32_t result = std::max(Round32(demand), int32_t(1));
    LastElectricityDemand = result;
    return result;
}

// A consumerist outlook raises the use of energy, a green one lowers it (by up to 15%).
double TfFunc::OutlookFactor(int player, int year) const {
    return double(GetOutlook(player, year) - 50) * 0.3 / 100 + 1;
}

// Liquids are served in a fixed order: algae, oil, biofuels, gas to liquids, coal to liquids,
// hydrogen. Each conversion takes its input (output / efficiency) from the electricity-and-heat
// slot of its feedstock; what no conversion takes stays there. Shortfalls are left to the
// callers, which compare supply with demand.
void TfFunc::ComputeEnergyBalance(int player, int year, bool withEnergyEffect) {
    const int32_t demand = LiquidsDemand(player, year);
    EnergyAgriculture(player, year) =
        Round32(FoodProduction(player, year, "E", true, withEnergyEffect, false));

    auto EL = [&](int slot) -> int32_t& { return EnergyLiquids(player, year, slot); };
    auto EO = [&](int slot) -> int32_t& { return EnergyOther(player, year, slot); };

    for (int slot = esLiquidCTL; slot <= esLiquidAlgae; ++slot) EL(slot) = 0;
    EnergyHydrogen(player, year) = 0;

    EO(esCoal) = Add32(GetExtraction(player, year, ukCoal), GetTraded(player, year, 1));
    EO(esOil) = Add32(GetExtraction(player, year, ukOil), GetTraded(player, year, 2));
    EO(esGas) = Add32(GetExtraction(player, year, ukGas), GetTraded(player, year, 3));
    EO(esNuclear) = GetExtraction(player, year, ukNuclear);
    EO(esBiomass) = Add32(GetEnergyAgriculture(player, year), BiomassPlantations(player, year));
    EO(esHydro) = GetExtraction(player, year, ukHydro);

    // Weather moves the hydro output; a whole world evens out more than one region does.
    const int32_t hydro = EO(esHydro);
    const int32_t swing = Div32(hydro, PlayingWorld ? 4 : 2);
    if (EventHappens(player, year, "Drought")) EO(esHydro) = Sub32(hydro, swing);
    if (EventHappens(player, year, "FlashFloods")) EO(esHydro) = Add32(hydro, swing);

    EO(esWind) = GetExtraction(player, year, ukWind);
    EO(esGeothermal) = GetExtraction(player, year, ukGeothermal);
    EO(esSolar) = GetExtraction(player, year, ukSolar);

    // Algae output is not capped by the demand.
    int32_t served = 0;
    if (demand >= 1) {
        EL(esLiquidAlgae) = GetExtraction(player, year, ukAlgae);
        served = EL(esLiquidAlgae);
    }

    if (served < demand) {
        const int32_t oil = Add32(GetExtraction(player, year, ukOil), GetTraded(player, year, 2));
        const int32_t used = std::min(Sub32(demand, served), oil);
        EL(esLiquidOil) = used;
        EO(esOil) = Sub32(oil, used);
        served = Add32(served, used);
    }

    if (served < demand) {
        const double e = EfficiencyByResearch(player, year, ckBiofuels);
        const int32_t feedstock =
            Add32(GetEnergyAgriculture(player, year), BiomassPlantations(player, year));
        const double q = std::min(std::min(feedstock * e, double(RecentBiofuelsCapacity(player, year))),
                                  double(Sub32(demand, served)));
        EL(esLiquidBiofuels) = Add32(EL(esLiquidBiofuels), Trunc32(q));
        EO(esBiomass) = Sub32(EO(esBiomass), Trunc32(Div(q, e)));
        served = Add32(served, Trunc32(q));
    }

    if (served < demand && RecentGTLCapacity(player, year) > 0) {
        const double e = EfficiencyByResearch(player, year, ckGTL);
        const double q = std::min(std::min(EO(esGas) * e, double(RecentGTLCapacity(player, year))),
                                  double(Sub32(demand, served)));
        EL(esLiquidGTL) = Trunc32(q);
        EO(esGas) = Sub32(EO(esGas), Trunc32(Div(q, e)));
        served = Add32(served, Trunc32(q));
    }

    if (served < demand && RecentCTLCapacity(player, year) > 0) {
        const double e = EfficiencyByResearch(player, year, ckCTL);
        const double q = std::min(std::min(EO(esCoal) * e, double(RecentCTLCapacity(player, year))),
                                  double(Sub32(demand, served)));
        EL(esLiquidCTL) = Trunc32(q);
        EO(esCoal) = Sub32(EO(esCoal), Trunc32(Div(q, e)));
        served = Add32(served, Trunc32(q));
    }

    if (served < demand) {
        const double e = EfficiencyByResearch(player, year, ckHydrogen);
        const double q =
            std::min(std::min(ElectricitySupply(player, year) * e,
                              double(RecentHydrogenCapacity(player, year))),
                     double(Sub32(demand, served)));
        EL(esLiquidHydrogen) = Add32(EL(esLiquidHydrogen), Trunc32(q));
        EnergyHydrogen(player, year) = Trunc32(Div(q, e));
    }
}

int32_t TfFunc::LiquidsSupply(int player, int year) const {
    int32_t sum = 0;
    for (int slot = esLiquidCTL; slot <= esLiquidAlgae; ++slot)
        sum = Add32(sum, EnergyLiquids(player, year, slot));
    return sum;
}

// The electricity spent on making hydrogen is no longer available as electricity.
int32_t TfFunc::ElectricitySupply(int player, int year) const {
    int32_t sum = 0;
    for (int slot = esCoal; slot <= esSolar; ++slot) sum = Add32(sum, EnergyOther(player, year, slot));
    return Sub32(sum, EnergyHydrogen(player, year));
}

int32_t TfFunc::GetEnergyLiquids(int player, int year, int slot) const {
    return EnergyLiquids(player, year, slot);
}

int32_t TfFunc::GetEnergyOther(int player, int year, int slot) const {
    return EnergyOther(player, year, slot);
}

int32_t TfFunc::GetEnergyHydrogen(int player, int year) const { return EnergyHydrogen(player, year); }

// Petrochemistry research (area 2) improves the conversions of coal, gas and biomass;
// renewables research (area 4) that of electricity to hydrogen.
double TfFunc::EfficiencyByResearch(int player, int year, int buildKind) const {
    switch (buildKind) {
    case ckCTL: {
        const int32_t l = GetResearchLevel(player, year, 2);
        if (l >= 20) return 0.6;
        if (l >= 16) return 0.55;
        if (l >= 13) return 0.5;
        if (l >= 11) return 0.45;
        if (l >= 9) return 0.4;
        if (l >= 7) return 0.35;
        return 0.3;
    }
    case ckGTL: {
        const int32_t l = GetResearchLevel(player, year, 2);
        if (l >= 20) return 0.75;
        if (l >= 16) return 0.7;
        if (l >= 13) return 0.65;
        if (l >= 11) return 0.6;
        if (l >= 9) return 0.55;
        return 0.5;
    }
    case ckBiofuels: {
        const int32_t l = GetResearchLevel(player, year, 2);
        if (l >= 20) return 0.55;
        if (l >= 17) return 0.5;
        if (l >= 14) return 0.45;
        if (l >= 12) return 0.4;
        if (l >= 10) return 0.35;
        if (l >= 8) return 0.3;
        if (l >= 6) return 0.25;
        return 0.2;
    }
    case ckHydrogen:
        return double(GetResearchLevel(player, year, 4) - 11) * 0.02 + 0.25;
    default:
        return 1.0;
    }
}

// Computer-run regions, kind 0 and the history being built keep their units in Extraction;
// a human region's units are the orders still in service. An index outside its range ends
// the count with what was summed so far.
int32_t TfFunc::GetExtraction(int player, int year, int kind) const {
    if (player < 1 || player > 8) return 0;
    if (kind < 0 || kind > 10) return SumExtraction(player, year, kind);
    return Remembered(year, recalcMemo_.extraction[player][kind],
                      [&] { return SumExtraction(player, year, kind); });
}

void TfFunc::GetExtractionSeries(int player, int first, int last, int kind, int32_t* out) const {
    if (last < first) return;
    auto oneByOne = [&] {
        for (int y = first; y <= last; ++y) out[y - first] = GetExtraction(player, y, kind);
    };
    // A computer-run region's units (and every region's while the history is built) are its
    // Extraction itself: outside a recalculation, which remembers what it asked, they are read
    // as GetExtraction reads them, without asking after the region for each of the centuries of
    // years that a depletion adds up.
    if (player >= 1 && player <= 8 && kind >= 1 && kind <= 10 && !recalcMemo_.active &&
        (InitBusy || IsComputerRun(player))) {
        for (int y = first; y <= last; ++y)
            out[y - first] = y < kFirstOrderYear || y > kSnapshotYear2 ? 0 : Extraction(player, y, kind);
        return;
    }
    if (player < 1 || player > 8 || kind <= 0 || kind > 10 || InitBusy || IsComputerRun(player) ||
        first < kFirstServiceYear || last > kSnapshotYear2)
        return oneByOne();
    // The orders of every window, added up once from the first year of service on. A window's
    // sum is the difference of two running sums where no partial sum of it can leave 32 bits
    // (every order within the 32-bit range over the window's longest length), which is what
    // adding it year by year gives then; otherwise each year is added up as GetExtraction does,
    // with its overflow error.
    const int window = kind == ukHydro ? kHydroServiceYears : kServiceYears;
    const int longest = std::min(window, last - kFirstServiceYear) + 1;
    std::vector<int64_t> running(std::size_t(last - kFirstServiceYear + 2), 0);
    int64_t largest = 0;
    for (int t = kFirstServiceYear; t <= last; ++t) {
        const int64_t v = ExtractionBuilt(player, t, kind);
        largest = std::max(largest, v < 0 ? -v : v);
        running[std::size_t(t - kFirstServiceYear + 1)] = running[std::size_t(t - kFirstServiceYear)] + v;
    }
    if (largest * longest > std::numeric_limits<int32_t>::max()) return oneByOne();
    for (int y = first; y <= last; ++y) {
        const int from = std::max(y - window, kFirstServiceYear);
        out[y - first] = int32_t(running[std::size_t(y - kFirstServiceYear + 1)] - running[std::size_t(from - kFirstServiceYear)]);
    }
}

int32_t TfFunc::SumExtraction(int player, int year, int kind) const {
    if (kind <= 0 || InitBusy || IsComputerRun(player)) {
        if (kind < 0 || kind > 10 || year < kFirstOrderYear || year > kSnapshotYear2) return 0;
        return Extraction(player, year, kind);
    }
    if (kind > 10) return 0;
    if (const PastOrdersMemo* past = PastOrders(player, year); past && past->inServiceFits[kind])
        return Add32(int32_t(past->inService[kind]), ExtractionBuilt(player, year, kind));
    const int window = kind == ukHydro ? kHydroServiceYears : kServiceYears;
    return SumOverYears32(ExtractionBuilt, player, std::max(year - window, kFirstServiceYear),
                          std::min(year, kSnapshotYear2), kind);
}

const TfFunc::PastOrdersMemo* TfFunc::PastOrders(int player, int year) const {
    RecalculateMemo& recalc = recalcMemo_;
    // From 1900 on every window of service starts within the orders the memo copies.
    if (!recalc.active || year != recalc.year || year < kFirstYear || year > RYear1800::hi ||
        player < RPlayer::lo || player > RPlayer::hi)
        return nullptr;
    PastOrdersMemo& m = pastOrders_[player];
    if (recalc.pastOrdersChecked[player]) return &m;
    recalc.pastOrdersChecked[player] = true;
    constexpr int kinds = 10;
    static_assert(decltype(ExtractionBuilt)::Stride<2>() == kinds);
    const int32_t* orders = &ExtractionBuilt(player, kFirstServiceYear, 1);
    const std::size_t count = std::size_t(year - kFirstServiceYear) * kinds;
    if (m.year == year && m.orders.size() == count &&
        std::memcmp(m.orders.data(), orders, count * sizeof(int32_t)) == 0)
        return &m;

    m.year = year;
    m.orders.assign(orders, orders + count);
    auto at = [&](int t, int kind) { return int64_t(orders[std::size_t(t - kFirstServiceYear) * kinds + std::size_t(kind - 1)]); };
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    for (int kind = 1; kind <= kinds; ++kind) {
        // As SumExtraction adds them: every partial sum within 32 bits.
        const int window = kind == ukHydro ? kHydroServiceYears : kServiceYears;
        int64_t sum = 0;
        bool fits = true;
        for (int t = std::max(year - window, kFirstServiceYear); t < year && fits; ++t) {
            sum += at(t, kind);
            fits = sum >= lo && sum <= hi;
        }
        m.inService[kind] = sum;
        m.inServiceFits[kind] = fits;

        // As ExtractionCapacity adds them after its base: every product within 32 bits, and the
        // partial sums' range kept to check them against the base.
        int64_t weighted = 0;
        int64_t low = hi;
        int64_t high = lo;
        fits = true;
        for (int t = year - kServiceYears; t < year && fits; ++t) {
            const int64_t product = at(t, kind) * (t - year + kServiceYears);
            fits = product >= lo && product <= hi;
            weighted += product;
            low = std::min(low, weighted);
            high = std::max(high, weighted);
        }
        m.weighted[kind] = weighted;
        m.weightedLow[kind] = low;
        m.weightedHigh[kind] = high;
        m.weightedFits[kind] = fits;
    }
    return &m;
}

int32_t TfFunc::GetExtractionBuilt(int player, int year, int kind) const {
    return ExtractionBuilt(player, year, kind);
}

int32_t TfFunc::RecentCTLCapacity(int player, int year) const {
    if (player < 1 || player > 8) return RecentCapacity(LiquidsConvCapacity_CTL, player, year);
    return Remembered(year, recalcMemo_.ctl[player],
                      [&] { return RecentCapacity(LiquidsConvCapacity_CTL, player, year); });
}

int32_t TfFunc::RecentGTLCapacity(int player, int year) const {
    if (player < 1 || player > 8) return RecentCapacity(LiquidsConvCapacity_GTL, player, year);
    return Remembered(year, recalcMemo_.gtl[player],
                      [&] { return RecentCapacity(LiquidsConvCapacity_GTL, player, year); });
}

int32_t TfFunc::RecentBiofuelsCapacity(int player, int year) const {
    if (player < 1 || player > 8) return RecentCapacity(LiquidsConvCapacity_Biofuels, player, year);
    return Remembered(year, recalcMemo_.biofuels[player],
                      [&] { return RecentCapacity(LiquidsConvCapacity_Biofuels, player, year); });
}

int32_t TfFunc::RecentHydrogenCapacity(int player, int year) const {
    // Asked for every region whenever fossil burning is.
    if (player < 1 || player > 8) return RecentCapacity(LiquidsConvCapacity_Hydrogen, player, year);
    return Remembered(year, recalcMemo_.hydrogen[player],
                      [&] { return RecentCapacity(LiquidsConvCapacity_Hydrogen, player, year); });
}
