// A small hand-built world in which a whole turn can be played: eight regions with people,
// an economy, fields, plants and a climate; shared by the turn tests and the benchmarks.
#pragma once

#include "model/TfFunc.h"

namespace turntest {

// Fills every region from 1900 to the given year, so that the formulas find a history.
inline void BuildWorld(TfFunc& f, int year = 2000) {
    // The start year lies before the default current year, so rules meant for the opening year
    // stay out of play unless a test sets StartYear itself.
    f.StartYear = 1990;
    f.EndYear = 2100;
    f.Scenario = 4;
    f.GameMode = 1;
    f.IsHost = 1;
    f.CurrentPlayer = 1;
    f.CurrentYear = year;
    f.LoansAllowed = 1;
    f.BankruptcyAllowed = 1;
    f.BudgetFactor = 1;
    f.FFReservesFactor = 1;
    f.OilReservesFactor = 1;
    f.PlayerNames(0) = "";
    for (int p = 1; p <= 8; ++p) {
        f.PlayerNames(p) = p == 1 ? "Ann" : "AI";
        // Players count from 1 but regions from 0: player 1 holds region 0 and player 8 region 7.
        f.PRegion(p) = p - 1;
        f.FertilityMultiplier(p) = 100;
        f.DateNuclearStart(p) = 1960;
        for (int t = 1; t <= 30; ++t)
            for (int r = 1; r <= 3; ++r) f.Reserves(p, t, r) = 5000;
    }
    for (int level = 8; level <= 30; ++level) f.NuclearAccidentRateTable(level) = 0.001;
    for (int a = 0; a <= 4; ++a) {
        f.ResearchBasePoints(a) = 100;
        // Costs grow with the square of the level: 25,000 at level 5 and 900,000 at level 30.
        for (int l = 1; l <= 30; ++l) f.ResearchCostTable(a, l) = 1000LL * l * l;
    }
    for (int y = 1799; y <= 2202; ++y) {
        // Flat at 280 up to 1900, then 0.8 more each year, which makes 360 in 2000. Unlike GDP and
        // population, the series keeps rising after the given year.
        f.CO2Conc(y) = 280 + (y > 1900 ? (y - 1900) * 0.8 : 0);
        f.CH4Conc(y) = 700;
        f.N2OConc(y) = 270;
        f.CFCConc(y) = 0;
        f.OthConc(y) = 0;
        for (int l = 1; l <= 5; ++l) {
            f.OceanC(y, l) = 1000 * l;
            f.Temp(y, l) = 0.1;
        }
    }
    for (int y = 1900; y <= 2202; ++y) {
        for (int g = 0; g <= 3; ++g) f.Price(y, g) = 10 + g;
    }
    // The current prices equal those of the price history, so a world not yet recalculated has no
    // price jump in it.
    for (int g = 0; g <= 3; ++g) f.CurrentPrice(g) = 10 + g;
    for (int p = 1; p <= 8; ++p) {
        // The factor runs from 1.1 for region 1 to 1.8 for region 8, so a mix-up of two regions
        // shows in their GDP and population.
        const double scale = 1 + 0.1 * p;
        for (int y = 1900; y <= 2202; ++y) {
            // Years after the given one repeat its value. The growth is 2% over a whole century,
            // not per year: region 1 has 2000 * 1.1 * 1.02 = 2244 in 2000.
            const int yy = y > year ? year : y;
            const double growth = 1 + 0.02 * (yy - 1900) / 100.0;
            f.GDP(p, y) = 2000 * scale * growth;
            // Indices 9 to 16 are a second set of figures, one for each region at p + 8. They
            // start equal to the region's own, here and in the tables below.
            f.GDP(p + 8, y) = f.GDP(p, y);
            f.GDPGrowth(p, y) = 1.01;
            // The middle level, which BeginTurn leaves alone even at a GDP per head of 1, so a
            // turn does not shift it unasked.
            f.GDPGrowthModifier(p, y) = 5;
            f.GovtPolicy(p, y) = 1;
            f.Outlook(p, y) = 50;
            f.Welfare(p, y) = 3;
            f.PopulationPolicy(p, y) = 1;
            f.LifeExpectancy(p, y) = 70;
            f.EnergyIntensity(p, y) = 1.0;
            f.EnergyLiqIntensity(p, y) = 0.4;
            f.EnergyIntensity(p + 8, y) = 1.0;
            f.EnergyLiqIntensity(p + 8, y) = 0.4;
            f.FoodIntensity(p, y) = 1.0;
            f.PollutionIntensity_Air(p, y) = 1.0;
            f.PollutionIntensity_Water(p, y) = 1.0;
            f.PollutionIntensity_Persistent(p, y) = 1.0;
            f.PollutionIntensity_Air(p + 8, y) = 1.0;
            f.PollutionIntensity_Water(p + 8, y) = 1.0;
            f.PollutionIntensity_Persistent(p + 8, y) = 1.0;
            for (int g = 0; g <= 2; ++g) {
                f.PollutionIntensity_OtherGHG(p, y, g) = 1.0;
                f.PollutionIntensity_OtherGHG(p + 8, y, g) = 1.0;
            }
            f.FieldsArea(p, y) = 1000;
            // Food and energy fields add up to the whole area, 900 + 100 = 1000; change them
            // together.
            f.FieldsFoodArea(p, y) = 900;
            f.FieldsEnergyArea(p, y) = 100;
            f.FoodCoeff(p, y) = 100;
            f.SoilQuality(p, y) = 100;
            f.AgriculturalPractices(p, y) = 100;
            f.AgriculturalPracticesReq(p, y) = -1;
            f.AgriculturalYieldsForTurn(p, y) = 100;
            f.RunFactoriesWhenEnergyAvailable(p, y) = 1;
            f.Stability(p, y) = 1;
            f.SeaDefences(p, y) = 1;
            // The event tables get constants, equal for all regions and years, so no difference
            // between two regions comes from them.
            for (int d = 1; d <= 4; ++d) f.Ev_Random_AgriculturalYields(p, y, d) = 5000;
            f.Ev_Random_Drought(p, y) = 9999;
            f.Ev_Random_FlashFloods(p, y) = 9999;
            f.Ev_Random_NuclearAccident(p, y) = 9999;
            f.Ev_Random_DeadlyVirus(p, y) = 9999;
            f.Ev_Random_War(p, y) = 9999;
            f.Ev_Random_WarNuclear(p, y) = 9999;
            f.Ev_Random_TerrNuclear(p, y) = 9999;
            f.Ev_Random_FinancialCrisisStarts(p, y) = 9999;
            f.LandUseCO2(p, y) = 10;
            f.ReferenceCO2Emissions(p, y) = 500;
            f.ReferenceEnergyUse(p, y) = 2000;
        }
        // Technology begins a year earlier than the other tables of the region, so that 1900 also
        // has a previous year to look back on.
        for (int y = 1899; y <= 2202; ++y)
            for (int a = 0; a <= 4; ++a) {
                f.TechnologyLevel(p, y, a) = a == 3 ? 9 : 5;
                f.TechnologyLevel(p + 8, y, a) = f.TechnologyLevel(p, y, a);
            }
        // Plants of every kind built steadily, so that every year has units in service.
        for (int y = 1800; y <= year; ++y) {
            // Building stops at the given year, so later years hold only what a test orders. Kinds
            // 1 to 3 get four units a year and the others one.
            for (int k = 1; k <= 10; ++k) f.ExtractionBuilt(p, y, k) = (k <= 3 ? 4 : 1);
            for (int k = 0; k <= 10; ++k) f.Extraction(p, y, k) = (k <= 3 ? 100 : 20);
            f.LiquidsConvCapacity_CTL(p, y) = 1;
            f.LiquidsConvCapacity_Biofuels(p, y) = 1;
            f.LiquidsConvCapacity_Hydrogen(p, y) = 0;
        }
        // The second set runs on to 2202 by repeating the given year's extraction, while the
        // region's own stops there. It reads what the loop above wrote, so it must come after it.
        for (int y = 1800; y <= 2202; ++y)
            for (int k = 0; k <= 10; ++k) f.Extraction(p + 8, y, k) = f.Extraction(p, y <= year ? y : year, k);
        // People: a cohort of 100 for each of the last 80 birth years.
        for (int y = 1700; y <= 2202; ++y) {
            // After the given year the population stands still: with 2000 given, 2100 still holds
            // the births of 1921 to 2000, so nobody ages or dies in the prepared future.
            const int yy = y > year ? year : y;
            double total = 0;
            // Eighty cohorts of 110 give region 1 a population of 8800. The tables begin with
            // birth year 1700, so the earliest years have fewer: one cohort in 1700 and the full
            // eighty from 1779.
            for (int b = yy - 79; b <= yy; ++b)
                if (b >= 1700) {
                    f.PopulationBornAlive(p, y, b) = 100 * scale;
                    total += 100 * scale;
                }
            f.PopulationBorn(p, y) = 100 * scale;
            // The total is summed from the cohorts just written, so both ways of counting people
            // agree; a test that changes a cohort has to change this too.
            f.PopulationInYear(p, y) = total;
            f.PopulationInYear(p + 8, y) = total;
        }
    }
    for (int p = 1; p <= 8; ++p)
        for (int y = 1900; y <= 2200; y += 5) {
            // These are created for every fifth year only, 1900 to 2200, and for the eight regions
            // themselves, not for the second set at p + 8.
            f.SLVisibleAction.Create(p, y);
            f.SLVisibleActionT.Create(p, y);
            f.SLVisibleActionP.Create(p, y);
        }
}

}  // namespace turntest
