// A slot's start state derived from its region data: reserve tiers, yearly series, units built
// before the start; and in world play the eight slots combined into the World.
#include <algorithm>
#include <cmath>

#include "model/TfFunc.h"
#include "setup/TfInitGame.h"

using namespace vd;

namespace {

// Welfare level that a region's wealth supports: log to base 1.3 of GDP per head, at least 0.
int32_t WelfareOf(double gdp, double population) {
    // The level is ln(GDP per head) / ln(1.3). A GDP of 10,000 for a population of 100 gives 100
    // per head, 4.605 / 0.262 = 17.55, so level 18. Below 1 per head the logarithm turns negative
    // and the result is held at 0.
    static const double kLnBase = Ln(1.3);
    const int32_t level = Round32(Div(Ln(Div(gdp, population)), kLnBase));
    return std::max<int32_t>(0, level);
}

}  // namespace

// Turns the four grades of each fuel, already multiplied by the game file's reserve factors in
// ReadRegionFile, into thirty tiers. Fuels 1 to 3 are coal, oil and gas, in the order of the rows
// of w.grade.
void TfInitGame::ReserveTiers(const Work& w, int p) {
    for (int r = 1; r <= 3; ++r) {
        const double* g = w.grade[r - 1];
        for (int t = 1; t <= 30; ++t) {
            // Each of the first three grades is spread over its four tiers in proportion to the
            // tier number; the last grade has no upper end.
            double amount;
            // The divisor is the sum of the grade's tier numbers, 1+2+3+4 = 10 here, then 26 and
            // 42. A first grade of 1000 becomes 100, 200, 300 and 400, which add up to the grade
            // again.
            if (t <= 4) amount = t * g[0] / 10;
            else if (t <= 8) amount = t * g[1] / 26;
            else if (t <= 12) amount = t * g[2] / 42;
            else amount = t * g[3] / 58;
            f_.Reserves(p, t, r) = Round64(amount);
        }
        // Replaces the amount just computed for tier 30 with a fixed one that depends on neither
        // the region's grades nor the reserve factors.
        f_.Reserves(p, 30, r) = 200000000;
    }
}

// Needs GDP, population, outlook and w.series complete for all model years. It must run before
// ReadProtectionDates, whose drought, flood and habitat values it would otherwise clear, and
// before BuiltUnitHistory, which reads the extraction set here. Run it once per slot, because it
// adds to the world sums.
void TfInitGame::DerivedSeries(Work& w, int p) {
    for (int y = 1800; y <= kLastYear; ++y) {
        for (int k = 0; k <= 9; ++k) f_.Extraction(p, y, k) = 0;
        f_.ExtractionCCSBuilt(p, y) = 0;
        f_.LiquidsConvCapacity_Biofuels(p, y) = 0;
        f_.LiquidsConvCapacity_Hydrogen(p, y) = 0;
        f_.LiquidsConvCapacity_CTL(p, y) = 0;
        f_.LiquidsConvCapacity_GTL(p, y) = 0;
    }

    const int start = f_.StartYear;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        double use = 0;
        // Counts on the seven use series, UseC to UseB, being neighbours in Work; a series put
        // between them would be added to the energy use.
        for (int s = Work::UseC; s <= Work::UseB; ++s) use += w.series(s, y);
        // The start year's outlook holds for every year of the region's history and future.
        f_.Outlook(p, y) = f_.Outlook(p, start);
        // ReadHeader zeroed both sums; each slot adds its unrounded share, and WorldTotals divides
        // them by the world's GDP.
        w.worldUse(y) += use;
        w.worldOil(y) += w.series(Work::UseO, y);
        f_.EnergyIntensity(p, y) = Div(use, f_.GDP(p, y));
        f_.EnergyLiqIntensity(p, y) = Div(w.series(Work::UseO, y), f_.GDP(p, y));
    }

    for (int y = kFirstYear; y <= kLastYear; ++y) {
        // Only coal, oil and gas have extraction series of their own. For biomass, nuclear, hydro
        // and wind the year's use is taken as the extraction.
        f_.Extraction(p, y, ukBiomassPlantations) = Round32(w.series(Work::UseB, y));
        f_.Extraction(p, y, ukCoal) = Round32(w.series(Work::ExtrC, y));
        f_.Extraction(p, y, ukOil) = Round32(w.series(Work::ExtrO, y));
        f_.Extraction(p, y, ukGas) = Round32(w.series(Work::ExtrG, y));
        f_.Extraction(p, y, ukNuclear) = Round32(w.series(Work::UseN, y));
        f_.Extraction(p, y, ukAlgae) = 0;
        f_.Extraction(p, y, ukHydro) = Round32(w.series(Work::UseH, y));
        // The whole EnUseR series goes to wind; geothermal and solar start at 0.
        f_.Extraction(p, y, ukWind) = Round32(w.series(Work::UseR, y));
        f_.Extraction(p, y, ukGeothermal) = 0;
        f_.Extraction(p, y, ukSolar) = 0;
        // Each year's extraction before the game counts as used up in that year.
        for (int r = 1; r <= 3; ++r) f_.ReservesUsed(p, y, r) = y <= start ? f_.Extraction(p, y, r) : 0;
    }

    for (int y = kFirstYear; y <= kLastYear; ++y) {
        f_.Traded(p, y, GoodFood) = 0;
        // The net import closes the gap between a fuel's use and its extraction.
        f_.Traded(p, y, GoodCoal) = Round32(w.series(Work::UseC, y) - f_.Extraction(p, y, GoodCoal));
        // A surplus comes out negative: a use of 300 against an extraction of 420 gives -120, a
        // net export. The good's number also indexes Extraction, so the numbers of the three fuels
        // must agree in both lists.
        f_.Traded(p, y, GoodOil) = Round32(w.series(Work::UseO, y) - f_.Extraction(p, y, GoodOil));
        f_.Traded(p, y, GoodGas) = Round32(w.series(Work::UseG, y) - f_.Extraction(p, y, GoodGas));
    }

    // Gives every model year, future ones included, a neutral starting value. Technology levels
    // are left alone because ReadTechnologyDates has already set them.
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        f_.AgriculturalPractices(p, y) = 120.0;
        f_.SetAgriculturalPracticesReq(p, y, -1);
        f_.AgriculturalYieldsForTurn(p, y) = 100;
        f_.ContentmentModCrises(p, y) = 0.0;
        f_.ContentmentModEconomy(p, y) = 0.0;
        f_.ContentmentModEnergy(p, y) = 0.0;
        f_.ContentmentModFood(p, y) = 0.0;
        f_.ContentmentModOther(p, y) = 0.0;
        f_.ContentmentModPollution(p, y) = 0.0;
        f_.ContentmentModWelfare(p, y) = 0.0;
        f_.DebtTakenThisYear(p, y) = 0;
        f_.DefaultOnDebt(p, y) = 0;
        f_.EnergyAgriculture(p, y) = 0;
        f_.EnergyHydrogen(p, y) = 0;
        for (int s = 1; s <= 9; ++s) {
            f_.EnergyLiquids(p, y, s) = 0;
            f_.EnergyOther(p, y, s) = 0;
            f_.PointsSpentThisYear(p, y, s) = 0.0;
        }
        f_.EnergyIntensityChange_Turn(p, y) = 0;
        f_.EnergyLiqIntensityChange_Turn(p, y) = 0;
        f_.Ev_Nuclear_Accident(p, y) = 0;
        // Above every draw 0..9999, so nothing happens until a random-draw file is read.
        for (int i = 1; i <= 4; ++i) f_.Ev_Random_AgriculturalYields(p, y, i) = 10000;
        f_.Ev_Random_Drought(p, y) = 10000;
        f_.Ev_Random_FlashFloods(p, y) = 10000;
        f_.Ev_Random_NuclearAccident(p, y) = 10000;
        f_.Ev_Random_DeadlyVirus(p, y) = 10000;
        f_.Ev_Random_War(p, y) = 10000;
        f_.Ev_Random_WarNuclear(p, y) = 10000;
        f_.Ev_Random_TerrNuclear(p, y) = 10000;
        f_.Ev_Random_FinancialCrisisStarts(p, y) = 10000;
        f_.ExtinctSpecies(p, y) = 1.0;
        f_.ExtractionCCSBuilt(p, y) = 0;
        f_.FieldsArea(p, y) = 100;
        f_.FieldsFoodArea(p, y) = 100;
        f_.FieldsEnergyArea(p, y) = 0;
        f_.FinancialCrisis(p, y) = 0;
        f_.FoodIntensityChange_Turn(p, y) = 0;
        f_.ForestsBurnedThisYear(p, y) = 0;
        f_.GDPGrowth(p, y) = 0.0;
        f_.GDPGrowthModifier(p, y) = 5;
        f_.Geoengineering(p, y) = 0;
        f_.GovtPolicy(p, y) = GovtFreedom;
        f_.GovtPolicyNew(p, y) = GovtFreedom;
        f_.GTR(p, y) = 0;
        f_.HabitatProtection(p, y) = 0;
        f_.NuclearPolicy(p, y) = 0;
        f_.NuclearPolicyLobbyOthers(p, y) = 0;
        f_.NuclearPolicyStandard(p, y) = 1;
        for (int level = 8; level <= 30; ++level)
            for (int s = 1; s <= 5; ++s) f_.NuclearSecurity(p, y, level, s) = 0;
        f_.NuclearWar(p, y) = 0;
        f_.OutlookChangeConsumerist_Turn(p, y) = 0;
        f_.OutlookChangeGreen_Turn(p, y) = 0;
        f_.PollutionPersistentBase(p, y) = 0;
        f_.EcosystemServicesLossBase(p, y) = 0;
        f_.PollutionAirIntensityChange_Turn(p, y) = 0;
        f_.PollutionPersistentIntensityChange_Turn(p, y) = 0;
        f_.PollutionWaterIntensityChange_Turn(p, y) = 0;
        for (int g = 0; g <= 2; ++g) f_.PollutionOtherGHGIntensityChange_Turn(p, y, g) = 0;
        f_.PopulationGrowth(p, y) = 0.0;
        f_.PopulationPolicy(p, y) = 1;
        // Only a base value: ReadProtectionDates runs afterwards and raises it from each date in
        // the region file on.
        f_.ProtectionDrought(p, y) = 0.0;
        f_.ProtectionFlashFloods(p, y) = 0.0;
        for (int a = 0; a <= 4; ++a) {
            f_.ResearchBan(p, y, a) = 0;
            f_.TechnologySpendPts(p, y, a) = 0.0;
        }
        f_.RunFactoriesWhenEnergyAvailable(p, y) = 0;
        f_.SeaDefences(p, y) = 0.5;
        f_.SpaceDefences(p, y) = 0;
        f_.Stability(p, y) = 0;
        f_.WarOnTerror(p, y) = 0;
        f_.Welfare(p, y) = WelfareOf(f_.GDP(p, y), f_.PopulationInYear(p, y));
        f_.WelfareChangeThisTurn(p, y) = 0;
        f_.WelfareForcedRise(p, y) = 0;
        // Turns begin in years divisible by five, so only those years get action lists here.
        if (y % 5 == 0) {
            f_.SLVisibleAction.Create(p, y);
            f_.SLVisibleActionT.Create(p, y);
            f_.SLVisibleActionP.Create(p, y);
        }
    }
    // Lies after 2200, the latest end year ReadHeader accepts, so no year of a game reaches it.
    f_.DateNuclearStart(p) = 9999;
    f_.EvacuateCoast(p) = 0;
}

// Works back from the start year's extraction to the years its units were built. DerivedSeries
// must have set that extraction, and ReadTechnologyDates the levels that the reactors are entered
// with.
void TfInitGame::BuiltUnitHistory(int p) {
    const int start = f_.StartYear;
    // Starts well before the first model year because a game from 1900 has units built from 1850
    // on.
    for (int y = 1800; y <= kLastYear; ++y)
        for (int k = 1; k <= 9; ++k) f_.ExtractionBuilt(p, y, k) = 0;

    // The units of the start year's extraction were built over the fifty years before it, in
    // equal shares every five years; all but hydro keep a tenth in reserve.
    for (int k = 1; k <= 9; ++k) {
        if (k == ukNuclear) continue;
        // The small addition keeps a product that should be whole from being truncated to one
        // less. It is far too small to lift a true fraction, which falls short by at least a tenth
        // or an eleventh, to the next unit.
        double x = f_.Extraction(p, start, k) / 10.0 + 0.00001;
        if (k != ukHydro) x = x * 10 / 11;
        int32_t s = 0;
        int c = 1;
        for (int y = start - 50; y <= start - 5; ++y) {
            if (y % 5 != 0) continue;
            // v is the total built up to this turn, and the turn gets the difference from the last
            // total, so fractions carry over. Hydro extraction of 25 gives x = 2.5, totals 2, 5,
            // 7, 10 and so on, hence 2, 3, 2, 3 units, and 25 after ten turns.
            const int32_t v = Trunc32(x * c);
            f_.ExtractionBuilt(p, y, k) = Sub32(v, s);
            s = v;
            ++c;
        }
    }

    // Reactors: a quarter in each of the three turns 20 to 10 years before the start (none
    // before 1900), the rest in the turn before the start.
    const int32_t e = f_.Extraction(p, start, ukNuclear);
    const int32_t quarter = Div32(e, 4);
    auto build = [&](int y, int32_t units) {
        f_.ExtractionBuilt(p, y, ukNuclear) = units;
        // Nuclear research starts at 8, so a region still at that level has its reactors entered
        // at 9.
        const int level = std::max<int32_t>(9, f_.GetResearchLevel(p, y, kResearchNuclear));
        f_.AddUnitsByTechLevel(p, y, units, level, 3);
    };
    for (int y = std::max(kFirstYear, start - 20); y <= start - 10; ++y)
        if (y % 5 == 0) build(y, quarter);
    // Taking the rest instead of a fourth quarter keeps the units lost in the division. A start in
    // 2015 puts quarters in 1995, 2000 and 2005 and the rest in 2010.
    if (start - 5 >= kFirstYear) build(start - 5, Sub32(e, Mul32(3, quarter)));
}

// Slot 1 is both one of the eight inputs and the place of the result. Each sum must therefore be
// complete before it is stored, all slots must have been read, and a second run would count the
// world as a region.
void TfInitGame::WorldTotals(const Work& w) {
    const int start = f_.StartYear;
    auto sumOf = [](auto get) {
        double sum = 0;
        for (int q = 1; q <= 8; ++q) sum += get(q);
        return sum;
    };
    auto sum32 = [](auto get) {
        int32_t sum = 0;
        for (int q = 1; q <= 8; ++q) sum = Add32(sum, get(q));
        return sum;
    };

    {
        int32_t fertility = sum32([&](int q) { return f_.FertilityMultiplier(q); });
        f_.FertilityMultiplier(1) = Round32(fertility / 8.0);
    }
    for (int y = 1700; y <= kLastYear; ++y)
        f_.PopulationInYear(1, y) = sumOf([&](int q) { return f_.PopulationInYear(q, y); });
    // Reaches back to 1800 to take in the units that BuiltUnitHistory places before the first
    // model year.
    for (int y = 1800; y <= kLastYear; ++y) {
        for (int k = 0; k <= 9; ++k)
            f_.Extraction(1, y, k) = sum32([&](int q) { return f_.Extraction(q, y, k); });
        for (int k = 1; k <= 9; ++k)
            f_.ExtractionBuilt(1, y, k) = sum32([&](int q) { return f_.ExtractionBuilt(q, y, k); });
    }

    for (int y = kFirstYear; y <= kLastYear; ++y) {
        // From here on slot 1's GDP is the world's, which the energy intensities and the weighted
        // means below rely on.
        f_.GDP(1, y) = sumOf([&](int q) { return f_.GDP(q, y); });
        const double outlook = sumOf([&](int q) { return f_.Outlook(q, y); }) / 8;
        // Rounds the mean to a multiple of ten, halves to the even side: 47.5 becomes 50, but 45
        // becomes 40.
        f_.Outlook(1, y) = 10 * RoundHalfEven(outlook / 10);
        f_.Debt(1, y) = sumOf([&](int q) { return f_.Debt(q, y); });
        f_.SoilQuality(1, y) = sumOf([&](int q) { return f_.SoilQuality(q, y); }) / 8;
        f_.FoodCoeff(1, y) = sumOf([&](int q) { return f_.FoodCoeff(q, y); });
        f_.LandUseCO2(1, y) = sumOf([&](int q) { return f_.LandUseCO2(q, y); });
        // The world's medical protection rounds up from a sum that starts at 2.
        {
            // Regional levels adding up to 3 give 5 / 8 and so level 1, where 3 / 8 would round to
            // 0.
            int32_t medic = 2;
            for (int q = 1; q <= 8; ++q) medic = Add32(medic, f_.MedicalPersistentPollutionProtection(q, y));
            f_.MedicalPersistentPollutionProtection(1, y) = Round32(medic / 8.0);
        }
        f_.EnergyIntensity(1, y) = Div(w.worldUse(y), f_.GDP(1, y));
        f_.EnergyLiqIntensity(1, y) = Div(w.worldOil(y), f_.GDP(1, y));

        for (int a = 0; a <= 4; ++a) {
            const int32_t levels = sum32([&](int q) { return f_.TechnologyLevel(q, y, a); });
            f_.TechnologyLevel(1, y, a) = Round32(levels / 8.0);
        }
        // A world without much research elsewhere has at least the first reactors.
        if (f_.GetResearchLevel(1, y, kResearchAllAreas) - f_.GetResearchLevel(1, y, kResearchNuclear) < 30)
            f_.TechnologyLevel(1, y, kResearchNuclear) = 8;

        for (int r = 1; r <= 3; ++r)
            f_.ReservesUsed(1, y, r) = sum32([&](int q) { return f_.ReservesUsed(q, y, r); });
        // Clears the first region's own net imports, since the World has no partner to trade with.
        for (int g = 0; g <= 3; ++g) f_.Traded(1, y, g) = 0;

        // Intensities weighted by GDP; slot 1 weighs with the world total it already holds.
        const double W = sumOf([&](int q) { return f_.GDP(q, y); });
        auto weighted = [&](auto get) { return Div(sumOf([&](int q) { return f_.GDP(q, y) * get(q); }), W); };
        const double food = weighted([&](int q) { return f_.FoodIntensity(q, y); });
        const double air = weighted([&](int q) { return f_.PollutionIntensity_Air(q, y); });
        const double water = weighted([&](int q) { return f_.PollutionIntensity_Water(q, y); });
        const double persistent = weighted([&](int q) { return f_.PollutionIntensity_Persistent(q, y); });
        // Reading gas 0 is enough, as ReadRegionFile gives all three the same value.
        const double otherGHG = weighted([&](int q) { return f_.PollutionIntensity_OtherGHG(q, y, 0); });
        f_.FoodIntensity(1, y) = food;
        f_.PollutionIntensity_Air(1, y) = air;
        f_.PollutionIntensity_Water(1, y) = water;
        f_.PollutionIntensity_Persistent(1, y) = persistent;
        for (int g = 0; g <= 2; ++g) f_.PollutionIntensity_OtherGHG(1, y, g) = otherGHG;
        // The water and persistent intensities keep the weighted mean.
        if (y > kFirstYear) {
            f_.PollutionIntensity_Air(1, y) = f_.PollutionIntensity_Air(1, y) * 1.48;
            // Taken before the loop, which overwrites gas 0; otherwise the factor would reach the
            // other gases twice.
            const double gas = f_.PollutionIntensity_OtherGHG(1, y, 0) * 1.05;
            for (int g = 0; g <= 2; ++g) f_.PollutionIntensity_OtherGHG(1, y, g) = gas;
        }

        // Computed from the world's totals, not averaged over the regions, so it must follow the
        // GDP and population sums.
        f_.Welfare(1, y) = WelfareOf(f_.GDP(1, y), f_.PopulationInYear(1, y));
        f_.Ev_Nuclear_Accident(1, y) = sum32([&](int q) { return f_.Ev_Nuclear_Accident(q, y); });
    }

    for (int t = 1; t <= 30; ++t)
        for (int r = 1; r <= 3; ++r) {
            // Needs 64 bits: with the largest grade and a factor of 10, tier 29 holds 500 million
            // per region, 4,000 million for eight.
            int64_t sum = 0;
            for (int q = 1; q <= 8; ++q) sum = Add64(sum, f_.Reserves(q, t, r));
            f_.Reserves(1, t, r) = sum;
        }
    // Replaces, for the start year only, the -1 that DerivedSeries set.
    f_.SetAgriculturalPracticesReq(1, start, 2);
}
