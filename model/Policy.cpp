// Policy steps and their rising prices, welfare, geoengineering, government and policy locks.
#include <algorithm>
#include <cmath>

#include "TfFunc.h"

using namespace vd;

namespace {

// Price of the next step of a turn: the n steps already taken make a campaign cost 1 + n times
// its base, an efficiency or pollution programme 1 + 0.4 n times.
int32_t StepPrice(TfFunc& f, const char* key, double growth) {
    // The price is rounded once, after the growth factor is applied, so a base of 25 at a growth
    // of 1.4 costs 35.
    return Round32(f.ActionCost(f.CurrentPlayer, f.CurrentYear, key) * growth);
}

// With no step taken yet the factor is 1, so the first campaign of a turn costs the plain base;
// after two steps the third costs three times the base.
double CampaignGrowth(int32_t steps) { return 1 + steps; }
// After five steps the factor is 1 + 0.4 * 5 = 3, a level that campaigns reach after two.
double ProgrammeGrowth(int32_t steps) { return 1 + 0.4 * steps; }

// Welfare of a level costs more than in proportion to the level, and nothing at level 0.
double WelfareLevelCost(double population, int level) {
    // The last factor is 0 at level 0, which makes that level free. Dividing by 40.0 matters: an
    // integer division would give 0 for every level below 40. For a population of 100, level 1
    // costs about 8.02 and level 2 about 20.61.
    return 2.5 * population * Pow(1.3, level) * (1 - Exp(-level / 40.0));
}

// The counter is taken by reference, so the element that an accessor returns is changed in the
// model itself.
void Count(int32_t& counter) { counter = Add32(counter, 1); }

}  // namespace

// ---- Outlook campaigns and efficiency and pollution programmes ----

int32_t TfFunc::OutlookGreenStepCost() {
    // The price depends on the steps already counted, so it has to be read before
    // OutlookGreenStep; read afterwards, it is the price of the following step.
    return StepPrice(*this, "OutlookChangeGreen",
                     CampaignGrowth(OutlookChangeGreen_Turn(CurrentPlayer, CurrentYear)));
}

// Green campaigns move the outlook towards 0 and consumerist ones towards 100. The step is counted
// even where the bound cuts the move short: an outlook of 7 drops to 0, and the next campaign
// still costs more.
void TfFunc::OutlookGreenStep() {
    Count(OutlookChangeGreen_Turn(CurrentPlayer, CurrentYear));
    double& outlook = Outlook(CurrentPlayer, CurrentYear);
    outlook = std::max(outlook - 10, 0.0);
}

int32_t TfFunc::OutlookConsumeristStepCost() {
    // This counter is separate from the green one, so campaigns in one direction do not make the
    // other direction dearer.
    return StepPrice(*this, "OutlookChangeConsumerist",
                     CampaignGrowth(OutlookChangeConsumerist_Turn(CurrentPlayer, CurrentYear)));
}

void TfFunc::OutlookConsumeristStep() {
    Count(OutlookChangeConsumerist_Turn(CurrentPlayer, CurrentYear));
    double& outlook = Outlook(CurrentPlayer, CurrentYear);
    outlook = std::min(outlook + 10, 100.0);
}

int32_t TfFunc::EnergyIntensityStepCost() {
    return StepPrice(*this, "EnergyIntensity",
                     ProgrammeGrowth(EnergyIntensityChange_Turn(CurrentPlayer, CurrentYear)));
}

void TfFunc::ImproveEnergyIntensity() {
    const int p = CurrentPlayer, y = CurrentYear;
    // The year's stored intensity is replaced by the computed one. The third argument is 0 here
    // and 1 for the liquids intensity; the two programmes also keep separate step counters.
    EnergyIntensity(p, y) = ComputeEnergyIntensity(p, y, 0, false, "U", false);
    Count(EnergyIntensityChange_Turn(p, y));
}

int32_t TfFunc::EnergyLiqIntensityStepCost() {
    return StepPrice(*this, "EnergyLiqIntensity",
                     ProgrammeGrowth(EnergyLiqIntensityChange_Turn(CurrentPlayer, CurrentYear)));
}

void TfFunc::ImproveEnergyLiqIntensity() {
    const int p = CurrentPlayer, y = CurrentYear;
    EnergyLiqIntensity(p, y) = ComputeEnergyIntensity(p, y, 1, false, "U", false);
    Count(EnergyLiqIntensityChange_Turn(p, y));
}

int32_t TfFunc::FoodIntensityStepCost() {
    return StepPrice(*this, "FoodIntensity",
                     ProgrammeGrowth(FoodIntensityChange_Turn(CurrentPlayer, CurrentYear)));
}

void TfFunc::ImproveFoodIntensity() {
    const int p = CurrentPlayer, y = CurrentYear;
    FoodIntensity(p, y) = ComputeFoodIntensity(p, y, false, "U");
    Count(FoodIntensityChange_Turn(p, y));
}

int32_t TfFunc::PollutionWaterStepCost() {
    return StepPrice(*this, "PollutionWaterIntensity",
                     ProgrammeGrowth(PollutionWaterIntensityChange_Turn(CurrentPlayer, CurrentYear)));
}

void TfFunc::ImproveWaterPollutionIntensity() {
    const int p = CurrentPlayer, y = CurrentYear;
    PollutionIntensity_Water(p, y) = ComputeEmissionFactor(p, y, "W", false, "U", false);
    Count(PollutionWaterIntensityChange_Turn(p, y));
}

int32_t TfFunc::PollutionAirStepCost() {
    return StepPrice(*this, "PollutionAirIntensity",
                     ProgrammeGrowth(PollutionAirIntensityChange_Turn(CurrentPlayer, CurrentYear)));
}

void TfFunc::ImproveAirPollutionIntensity() {
    const int p = CurrentPlayer, y = CurrentYear;
    PollutionIntensity_Air(p, y) = ComputeEmissionFactor(p, y, "A", false, "U", false);
    Count(PollutionAirIntensityChange_Turn(p, y));
}

int32_t TfFunc::PollutionPersistentStepCost() {
    return StepPrice(
        *this, "PollutionPersistentIntensity",
        ProgrammeGrowth(PollutionPersistentIntensityChange_Turn(CurrentPlayer, CurrentYear)));
}

int32_t TfFunc::PollutionOtherGHGStepCost(int gas) {
    static const char* const kKeys[3] = {"PollutionOtherGHGIntensity0",
                                         "PollutionOtherGHGIntensity1",
                                         "PollutionOtherGHGIntensity2"};
    // gas must be 0, 1 or 2, since it selects both the counter and the price key. Each gas has its
    // own counter, so its price rises independently of the other two.
    const int32_t steps = PollutionOtherGHGIntensityChange_Turn(CurrentPlayer, CurrentYear, gas);
    return StepPrice(*this, kKeys[gas], ProgrammeGrowth(steps));
}

// ---- Outlook and welfare ----

int32_t TfFunc::GetOutlook(int player, int year) const { return Round32(Outlook(player, year)); }

int32_t TfFunc::GetWelfare(int player, int year) const { return Welfare(player, year); }

double TfFunc::WelfareCost(int player, int year) {
    return RoundHalfEven(WelfareLevelCost(GetPopulation(player, year), Welfare(player, year)));
}

// A step of welfare costs what it changes in the budget, which takes each level's cost to the
// unit: the nearest unit of the exact difference may be one off, and the funds that a step was
// given would then fall a unit short.
int32_t TfFunc::WelfareRaiseCost() {
    const int p = CurrentPlayer, y = CurrentYear;
    const double population = GetPopulation(p, y);
    const int w = Welfare(p, y);
    // Each level is rounded before subtracting. With costs of 10.4 and 20.6 the budget moves from
    // 10 to 21, so the step costs 11, while the rounded exact difference would be 10.
    return Round32(RoundHalfEven(WelfareLevelCost(population, w + 1)) - RoundHalfEven(WelfareLevelCost(population, w)));
}

int32_t TfFunc::WelfareLowerSaving() {
    const int p = CurrentPlayer, y = CurrentYear;
    const double population = GetPopulation(p, y);
    const int w = Welfare(p, y);
    // The result is negative, as in GeoengineeringUnitRefund. For a population of 100, going from
    // level 2 to level 1 gives 8 - 21 = -13, exactly undoing the raise.
    return Round32(RoundHalfEven(WelfareLevelCost(population, w - 1)) - RoundHalfEven(WelfareLevelCost(population, w)));
}

void TfFunc::RaiseWelfare() {
    // The level and the turn's net change move together, so a raise followed by a lowering leaves
    // both where they were. ParseState accepts a welfare level only from 0 to 100.
    Count(Welfare(CurrentPlayer, CurrentYear));
    Count(WelfareChangeThisTurn(CurrentPlayer, CurrentYear));
}

void TfFunc::LowerWelfare() {
    int32_t& welfare = Welfare(CurrentPlayer, CurrentYear);
    // At level 0 nothing happens, and the net change must stay untouched too, or it would record a
    // step that was never made.
    if (welfare <= 0) return;
    welfare = Sub32(welfare, 1);
    int32_t& change = WelfareChangeThisTurn(CurrentPlayer, CurrentYear);
    change = Sub32(change, 1);
}

// ---- Geoengineering ----

int32_t TfFunc::GetGeoengineering(int player, int year) const { return Geoengineering(player, year); }

int32_t TfFunc::MaxGeoengineering() const { return PlayingWorld ? 15 : 2; }

double TfFunc::GeoengineeringCost(int player, int year) const {
    // This rate must match GeoengineeringUnitCost and GeoengineeringUnitRefund, or a step's price
    // would differ from what it changes in the yearly cost.
    return 5000.0 * Geoengineering(player, year);
}

int32_t TfFunc::GeoengineeringUnitCost() const { return 5000; }

int32_t TfFunc::GeoengineeringUnitRefund() const { return -5000; }

void TfFunc::IncreaseGeoengineering() { Count(Geoengineering(CurrentPlayer, CurrentYear)); }

void TfFunc::DecreaseGeoengineering() {
    int32_t& units = Geoengineering(CurrentPlayer, CurrentYear);
    if (units > 0) units = Sub32(units, 1);
}

// ---- Population policy and government ----

int32_t TfFunc::GetPopulationPolicy(int player, int year) const {
    return PopulationPolicy(player, year);
}

void TfFunc::SetPopulationPolicy(int32_t value) {
    PopulationPolicy(CurrentPlayer, CurrentYear) = value;
}

int32_t TfFunc::GetGovtPolicy(int player, int year) const { return GovtPolicy(player, year); }

int32_t TfFunc::GetGovtPolicyNew(int player, int year) const { return GovtPolicyNew(player, year); }

void TfFunc::SetGovtPolicy(int player, int year, int32_t value) { GovtPolicy(player, year) = value; }

void TfFunc::SetGovtPolicyNew(int player, int year, int32_t value) {
    // While this value differs from GovtPolicy, PolicyLockedUntil reports the government policy as
    // locked.
    GovtPolicyNew(player, year) = value;
}

// ---- Locks ----

// A research ban stays for 40 years after it was changed, a tax reform, the factory rule and
// habitat protection for 25; the latest change within that span sets the end of the lock.
int32_t TfFunc::PolicyLockedUntil(int player, int year, const std::string& name) {
    // 0 means no lock and is also the answer for an unknown name.
    int32_t result = 0;
    if (name == "GovtPolicy") {
        // The 1 is only a flag for a pending change, not a year as in the other branches.
        if (GovtPolicyNew(player, year) != GovtPolicy(player, year)) result = 1;
    } else if (name == "Ban0" || name == "Ban3") {
        const int area = name == "Ban0" ? 0 : 3;
        // Only years divisible by 5 are compared, each with the one five years before; starting at
        // 1905 keeps that earlier year from falling below 1900. In 2040, a ban changed between
        // 2005 and 2010 gives 2050.
        for (int i = std::max(1905, year - 40); i <= year; ++i)
            if (i % 5 == 0 && GetResearchBan(player, i - 5, area) != GetResearchBan(player, i, area))
                result = i + 40;
    } else if (name == "GTR" || name == "RunFactoriesWhenEnergyAvailable" ||
               name == "HabitatProtection") {
        // The loop runs upwards, so a later change overwrites an earlier one: in 2030, changes
        // found at 2015 and 2020 give 2045. A change found exactly 25 years back gives the current
        // year itself.
        for (int i = std::max(1905, year - 25); i <= year; ++i)
            if (i % 5 == 0 && GetValI(player, i - 5, name) != GetValI(player, i, name))
                result = i + 25;
    }
    return result;
}
