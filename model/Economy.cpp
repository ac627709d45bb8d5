// GDP, population and the yearly growth factor of a region's economy.
#include <algorithm>
#include <cmath>
#include <optional>

#include "GrowthSteps.h"
#include <cstring>
#include <vector>

#include "StateFields.h"
#include "TfFunc.h"

using namespace vd;

namespace {

std::size_t RowBytes(const state::Field& f) {
    const std::size_t size = f.type == state::ValType::F64 ? sizeof(double)
                             : f.type == state::ValType::I64 ? sizeof(int64_t)
                                                             : sizeof(int32_t);
    // A cohort row is taken whole, to its last birth year.
    const std::size_t count = f.scope == state::Scope::Cohort ? std::size_t(kSnapshotYear2 - 1700 + 1)
                                                              : std::size_t(f.Count());
    return count * size;
}

bool InRow(const state::Field& f) {
    return f.scope == state::Scope::PlayerYear || f.scope == state::Scope::Cohort || f.scope == state::Scope::Year;
}

// The growth of the last model year previews the population of the year after it, which is no
// year of the game: the row after the last year holds this program's snapshot of its own turn.
// The preview is computed instead in that row filled with the last year's state, which every
// program holds alike, and the snapshot is put back afterwards.
class LastYearPreview {
public:
    LastYearPreview(TfFuncState& s, int player) : s_(s), player_(player) {
        for (const state::Field& f : state::Fields()) {
            if (!InRow(f)) continue;
            const std::size_t n = RowBytes(f);
            const auto* row = static_cast<const unsigned char*>(f.at(s_, player_, kSnapshotYear1));
            saved_.insert(saved_.end(), row, row + n);
            std::memcpy(f.at(s_, player_, kSnapshotYear1), f.at(s_, player_, kLastYear), n);
        }
    }
    ~LastYearPreview() {
        std::size_t at = 0;
        for (const state::Field& f : state::Fields()) {
            if (!InRow(f)) continue;
            const std::size_t n = RowBytes(f);
            std::memcpy(f.at(s_, player_, kSnapshotYear1), saved_.data() + at, n);
            at += n;
        }
    }
    LastYearPreview(const LastYearPreview&) = delete;
    LastYearPreview& operator=(const LastYearPreview&) = delete;

private:
    TfFuncState& s_;
    int player_;
    std::vector<unsigned char> saved_;
};

}  // namespace

double TfFunc::GetGDP(int player, int year, bool withPolicy) const {
    const double gdp = GDP(player, year);
    // The reference slots 9..16 carry no government; their GDP is read as it stands.
    if (withPolicy && player >= RPlayer::lo && player <= RPlayer::hi &&
        GovtPolicy(player, year) == GovtDespotism)
        return gdp * 0.85;
    return gdp;
}

void TfFunc::SetGDP(int year, double value) { GDP(CurrentPlayer, year) = value; }

// The region played here counts its people from the cohort table and keeps the stored series
// up to date; the history before the scenario's start keeps what the game's setup stored.
double TfFunc::GetPopulation(int player, int year) {
    if (player != CurrentPlayer) return PopulationInYear(player, year);
    // A year of the game that has passed holds the count every program shares (read from the
    // turn files); only this program keeps the cohorts, so summing them again there would give
    // its own region a count of its own and the programs would drift apart.
    if (year >= StartYear && year < CurrentYear) return PopulationInYear(player, year);
    const double* cohorts = &PopulationBornAlive(player, year, 1800);
    (void)PopulationBornAlive(player, year, 2200);  // the row reaches 2200
    // The cohorts born after the year are empty and add nothing: the row is counted up to it.
    const std::size_t born = year < 1800 ? 0 : std::size_t(std::min(year, 2200) - 1800 + 1);
    PopulationSumMemo& m = populationSum_[year & 1];
    RecalculateMemo& recalc = recalcMemo_;
    const bool inRecalc = recalc.active && year == recalc.year;
    double sum = 0;
    if (m.valid && m.player == player && m.year == year &&
        ((inRecalc && recalc.populationChecked) ||
         std::memcmp(m.cohorts, cohorts, born * sizeof *cohorts) == 0)) {
        sum = m.sum;
        if (inRecalc) recalc.populationChecked = true;
    } else {
        // Empty cohorts add nothing to a sum begun at zero, whatever the sign of their zero, so
        // only the span between the first and the last cohort with people is added up.
        std::size_t first = 0;
        std::size_t end = born;
        while (end > 0 && cohorts[end - 1] == 0) --end;
        while (first < end && cohorts[first] == 0) ++first;
        for (std::size_t b = first; b < end; ++b) sum += cohorts[b];
        std::memcpy(m.cohorts, cohorts, born * sizeof *cohorts);
        m.player = player;
        m.year = year;
        m.sum = sum;
        m.valid = true;
        if (inRecalc) recalc.populationChecked = true;
    }
    if (sum <= 0.00001 || (year >= 1900 && year < StartYear)) return PopulationInYear(player, year);
    PopulationInYear(player, year) = sum;
    return sum;
}

void TfFunc::PopulationWritten(int year) const {
    RecalculateMemo& m = recalcMemo_;
    if (m.active && year == m.year) {
        m.populationChecked = false;
        for (Slot<double>& demand : m.foodDemand) demand.known = false;
    }
}

double TfFunc::GDPPerCapita(int player, int year) {
    const double gdp = GetGDP(player, year, true);
    const double population = GetPopulation(player, year);
    if (population == 0) return 1;
    try {
        return Div(gdp, population);
    } catch (const ModelError&) {
        return 1;
    }
}

double TfFunc::EffectiveEnergyIntensity(int player, int year) {
    return EnergyIntensity(player, year) * OutlookFactor(player, year);
}

double TfFunc::EffectiveLiqIntensity(int player, int year) {
    return EnergyLiqIntensity(player, year) * OutlookFactor(player, year);
}

double TfFunc::EffectiveFoodIntensity(int player, int year) {
    return FoodIntensity(player, year) * OutlookFactor(player, year);
}

double TfFunc::GetGDPGrowth(int player, int year) const { return GDPGrowth(player, year); }

double TfFunc::GetPopulationGrowth(int player, int year) const {
    return PopulationGrowth(player, year);
}

double TfFunc::GDPGrowthModifierValue(int level) { return growth::ModifierValue(level); }

// The growth factor is stored after every step, so that an error part way leaves the value of
// the steps done so far (the chart and the turn screen then show that).
void TfFunc::ComputeGDPGrowth(int player, int year) {
    const int p = player;
    const int y = year;
    try {
        double& g = GDPGrowth(p, y);

        // Tax and stimulus, outlook and the standing policies.
        g = 1 + (GDPGrowthModifierValue(GDPGrowthModifier(p, y)) + 0.7 + 0.04 * (Outlook(p, y) - 30) -
                 0.7 * GTR(p, y) - 0.5 * RunFactoriesWhenEnergyAvailable(p, y)) /
                    100;

        // Habitat protection: a standing cost by level, and a one-time cost of a change.
        const int h = HabitatProtection(p, y);
        const int h0 = y <= 1900 ? 0 : HabitatProtection(p, y - 5);
        g += growth::HabitatLevelTerm(h);
        g += growth::HabitatChangeTerm(h0, h);

        const int r = RunFactoriesWhenEnergyAvailable(p, y);
        const int r0 = y <= 1900 ? 0 : RunFactoriesWhenEnergyAvailable(p, y - 5);
        if (r0 == 0 && r == 1) g -= 0.02;
        else if (r0 == 1 && r == 0) g += 0.02;

        g -= 2.0 * PollutionPersistentIntensityChange_Turn(p, y) / 100 / 5;

        // Rich economies grow more slowly.
        const double perCapita = GDPPerCapita(p, y);
        if (perCapita > 10) g *= 1 - Ln(perCapita / 10) / PortableLog(3.0) / 100;

        if (GovtPolicyNew(p, y) == GovtDespotism) g *= 0.99;

        switch (WarOnTerror(p, y)) {
        case 1: g -= 0.0005; break;
        case 2: g -= 0.0015; break;
        case 3: g -= 0.003; break;
        case 4: g -= 0.005; break;
        case 5: g -= 0.008; break;
        default: break;
        }

        if (IsAvailable(p, y, "FinancialCrisis")) g *= 0.98;

        int others = 0;
        for (int q = 1; q <= 8; ++q)
            if (q != p && IsAvailable(q, y, "FinancialCrisis")) ++others;
        g *= 1 - growth::FinancialCrisisOther(others) / 12;

        // Energy balance: each form of energy weighs by the square root of its demand.
        const int32_t ed = ElectricityDemand(p, y);
        const int32_t ld = LiquidsDemand(p, y);
        const int32_t es = ElectricitySupply(p, y);
        const int32_t ls = LiquidsSupply(p, y);
        const double cushion = PlayingWorld ? 80 : 10;
        const bool despotism = GovtPolicy(p, y) == GovtDespotism;
        const double divisor = despotism ? 40 : 30;
        const double exponent = despotism ? 0.6 : 0.7;
        const growth::EnergyDemandWeights w = growth::EnergyWeights(ed, ld);
        const double fE = growth::EnergyShortageFactor(w.electricity, es, ed, cushion, divisor, exponent);
        const double fL = growth::EnergyShortageFactor(w.liquids, ls, ld, cushion, divisor, exponent);

        // Food balance.
        const double foodSupply =
            GetTraded(p, y, GoodFood) + FoodProduction(p, y, "F", true, true, true);
        const double foodDemand = FoodDemand(p, y);
        const double foodNeed = FoodNeed(p, y);
        const double fF = growth::FoodShortageFactor(foodSupply, foodDemand, cushion);

        g = g * fE * fL * fF;

        // Population preview of the next year.
        const double p0 = GetPopulation(p, y);
        std::optional<LastYearPreview> lastYear;
        if (y == kLastYear) lastYear.emplace(*this, p);
        const double prosperity = GDPPerCapita(p, y) / 3 + (2.0 / 3) * Pow(1.3, Welfare(p, y));
        PreviewPopulation(p, y + 1, prosperity, foodSupply, foodNeed);
        PopulationGrowth(p, y) = Div(GetPopulation(p, y + 1), p0);

        g += 0.1 * (WorkingShare(p, y + 1) - 0.32);

        g += TradeBalanceEffect(p, y, 0);

        g = growth::SoftFloor(g);
        if (g < 0.9) g = growth::PoorRegion(g, GDPPerCapita(p, y));
        // After the floor, so a shrinking population can take growth below 0.75.
        g = growth::Demography(g, PopulationGrowth(p, y));
    } catch (const ModelError&) {
        // The growth keeps the value of the steps that were completed.
    }
}
