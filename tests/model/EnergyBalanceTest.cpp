// Tests of the energy demand, the units in service and the energy balance.
#include <gtest/gtest.h>

#include <vector>

#include "EnergyTestSupport.h"

using energytest::EnergyModel;
using namespace vd;

namespace {

// With GDP 1000, energy intensity 3 and liquid intensity 1, the tests start from a liquids demand
// of 1000 x 1 = 1000 and an electricity demand of 1000 x (3 - 1) = 2000, since the liquid part is
// taken out of the total.
class EnergyDemand : public EnergyModel {
protected:
    void SetUp() override {
        EnergyModel::SetUp();
        Neutral(1, 2000);
        f->GDP(1, 2000) = 1000;
        f->EnergyIntensity(1, 2000) = 3.0;
        f->EnergyLiqIntensity(1, 2000) = 1.0;
    }
};

TEST_F(EnergyDemand, OutlookFactorScalesUseByThirtyPercentOverTheRange) {
    struct Case {
        double outlook;
        double factor;
    } cases[] = {{0, 0.85}, {50, 1.0}, {100, 1.15}, {50.5, 1.0}, {51.5, 1.006}};
    for (const Case& c : cases) {
        f->Outlook(1, 2000) = c.outlook;
        EXPECT_NEAR(f->OutlookFactor(1, 2000), c.factor, 1e-12) << c.outlook;
    }
}

// Before liquids the demand is a true zero, even with GDP and intensity set. Later the least value
// of 1 applies after rounding, so 1000 x 0.0004 = 0.4 still yields 1.
TEST_F(EnergyDemand, LiquidsDemandIsZeroBeforeLiquidsAndAtLeastOneAfter) {
    Neutral(1, 1905);
    f->GDP(1, 1905) = 1000;
    f->EnergyLiqIntensity(1, 1905) = 1.0;
    EXPECT_EQ(f->LiquidsDemand(1, 1905), 0);

    EXPECT_EQ(f->LiquidsDemand(1, 2000), 1000);
    f->EnergyLiqIntensity(1, 2000) = 0.0004;
    EXPECT_EQ(f->LiquidsDemand(1, 2000), 1);
    // Halves go to the even neighbour.
    f->EnergyLiqIntensity(1, 2000) = 0.0025;
    EXPECT_EQ(f->LiquidsDemand(1, 2000), 2);
    f->EnergyLiqIntensity(1, 2000) = 0.0035;
    EXPECT_EQ(f->LiquidsDemand(1, 2000), 4);
    // Despotism takes 15% off the GDP that drives demand.
    f->EnergyLiqIntensity(1, 2000) = 1.0;
    // Policy 0 is despotism; the discount is on GDP, so 1000 x 0.85 x intensity 1 gives 850.
    f->GovtPolicy(1, 2000) = 0;
    EXPECT_EQ(f->LiquidsDemand(1, 2000), 850);
}

// Capture costs electricity only once the CO2 concentration is above 280. The units alone change
// nothing, which is why the same 2000 is expected before and after they are built.
TEST_F(EnergyDemand, ElectricityDemandAddsCarbonCaptureAboveTheIndustrialBaseline) {
    f->CO2Conc(2000) = 280;
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 2000);

    // 100 capture units in service, limited by their sources: 1.08 x 50 coal + 0.9999 -> 54.
    f->ExtractionCCSBuilt(1, 1990) = 100;
    f->EnergyOther(1, 2000, esCoal) = 50;
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 2000);
    f->CO2Conc(2000) = 300;
    // The extra demand is added before rounding, so 2018.9 becomes 2019, and the field holds the
    // rounded total including capture.
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 2019);  // 2000 + 0.35 x 54 = 2018.9
    EXPECT_EQ(f->LastElectricityDemand, 2019);
}

// GDP 1 makes the demand equal to the intensity less the liquid share of 1, which puts it exactly
// on a half: 2.5 goes down to 2 and 3.5 up to 4. Zero GDP still gives 1, and that floored value is
// also what the field keeps.
TEST_F(EnergyDemand, ElectricityDemandRoundsHalfEvenAndNeverFallsBelowOne) {
    f->GDP(1, 2000) = 1;
    f->EnergyIntensity(1, 2000) = 3.5;  // 2.5
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 2);
    f->EnergyIntensity(1, 2000) = 4.5;  // 3.5
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 4);
    f->GDP(1, 2000) = 0;
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 1);
    EXPECT_EQ(f->LastElectricityDemand, 1);
}

// LastElectricityDemand is a single field shared by all regions and years. Code that needs the
// figure for one region must read it before demand is asked for another: here 10 x (5 - 1) = 40
// replaces the 2000 of region 1.
TEST_F(EnergyDemand, EveryCallOverwritesTheLastDemandWhateverRegion) {
    Neutral(2, 1950);
    f->GDP(2, 1950) = 10;
    f->EnergyIntensity(2, 1950) = 5;
    f->EnergyLiqIntensity(2, 1950) = 1;
    EXPECT_EQ(f->ElectricityDemand(1, 2000), 2000);
    EXPECT_EQ(f->ElectricityDemand(2, 1950), 40);
    EXPECT_EQ(f->LastElectricityDemand, 40);
}

using EnergyUnitsInService = EnergyModel;

// Units count from the year they are built through the fiftieth year after it. Those of 1950 still
// serve in 2000 and are gone in 2001, leaving the 3 of 1960, which last through 2010.
TEST_F(EnergyUnitsInService, HumanUnitsServeFiftyOneYears) {
    f->ExtractionBuilt(1, 1950, ukCoal) = 7;
    f->ExtractionBuilt(1, 1960, ukCoal) = 3;
    struct Case {
        int year;
        int32_t units;
    } cases[] = {{1949, 0}, {1950, 7}, {1959, 7}, {1960, 10}, {2000, 10}, {2001, 3}, {2010, 3}, {2011, 0}};
    for (const Case& c : cases) EXPECT_EQ(f->GetExtraction(1, c.year, ukCoal), c.units) << c.year;
}

// Hydro sums from 1850 without a closing window, so the order of 1900 still counts in 2200 but the
// 100 of 1849 do not. For coal in 1899 the window would reach back to exactly 1849, so only the
// 1850 limit makes the answer 0.
TEST_F(EnergyUnitsInService, HydroUnitsNeverRetireButCountOnlyFrom1850) {
    f->ExtractionBuilt(1, 1900, ukHydro) = 4;
    f->ExtractionBuilt(1, 1849, ukHydro) = 100;
    f->ExtractionBuilt(1, 1849, ukCoal) = 100;
    EXPECT_EQ(f->GetExtraction(1, 2200, ukHydro), 4);
    EXPECT_EQ(f->GetExtraction(1, 1899, ukCoal), 0);
}

// The built and stored figures differ on purpose, so the result shows which source was read: 5
// comes from summing orders, 40 from the stored units. Setting InitBusy switches even a human
// region to the stored figure.
TEST_F(EnergyUnitsInService, ComputerRegionsKindZeroAndTheHistoryBeingBuiltReadTheStoredUnits) {
    f->ExtractionBuilt(1, 2000, ukGas) = 5;
    f->ExtractionBuilt(2, 2000, ukGas) = 5;
    f->Extraction(1, 2000, ukGas) = 40;
    f->Extraction(2, 2000, ukGas) = 40;
    f->Extraction(1, 2000, ukBiomassPlantations) = 9;
    f->PlayerNames(2) = "AI";

    EXPECT_EQ(f->GetExtraction(1, 2000, ukGas), 5);
    EXPECT_EQ(f->GetExtraction(2, 2000, ukGas), 40);
    EXPECT_EQ(f->GetExtraction(1, 2000, ukBiomassPlantations), 9);
    f->InitBusy = 1;
    EXPECT_EQ(f->GetExtraction(1, 2000, ukGas), 40);
}

// The series of a region's units in service over many years is GetExtraction year by year: for
// a human region of every kind (hydro's window too), a computer-run one, and orders large enough
// that a window's sum leaves 32 bits, which raises the same error.
TEST_F(EnergyUnitsInService, TheSeriesOverTheYearsIsEachYearsUnits) {
    f->PlayerNames(2) = "AI";
    for (int kind = 1; kind <= 10; ++kind)
        for (int t = 1850; t <= 2200; t += 1 + kind % 4) {
            // Orders range from -5 to 17, so negative ones take part in the sums too, and the step
            // between order years varies from 1 to 4 with the kind.
            f->ExtractionBuilt(1, t, kind) = (t * 7 + kind) % 23 - 5;
            f->Extraction(2, t, kind) = t % 11;
        }
    for (const int player : {1, 2})
        for (int kind = 1; kind <= 10; ++kind) {
            // The caller provides the buffer, with one entry for each year and both ends included:
            // 296 entries here, the first being 1900.
            std::vector<int32_t> series(2195 - 1900 + 1);
            f->GetExtractionSeries(player, 1900, 2195, kind, series.data());
            for (int y = 1900; y <= 2195; ++y)
                ASSERT_EQ(series[std::size_t(y - 1900)], f->GetExtraction(player, y, kind)) << player << " " << kind << " " << y;
        }
    // The window of 1900 covers 1850 to 1900, 51 orders of 100 million or 5.1 billion, well past
    // the 2147483647 that 32 bits can hold.
    for (int t = 1850; t <= 2000; ++t) f->ExtractionBuilt(1, t, ukCoal) = 100'000'000;
    std::vector<int32_t> series(101);
    EXPECT_THROW(f->GetExtractionSeries(1, 1900, 2000, ukCoal, series.data()), vd::ModelError);
    EXPECT_THROW(f->GetExtraction(1, 1900, ukCoal), vd::ModelError);
}

// GetExtraction answers 0 for a region, kind or year outside its arrays instead of raising an
// error, both for human and computer-run regions.
TEST_F(EnergyUnitsInService, IndicesOutsideTheArraysGiveWhatWasSummedSoFar) {
    f->PlayerNames(2) = "AI";
    f->ExtractionBuilt(1, 2190, ukWind) = 6;
    EXPECT_EQ(f->GetExtraction(2, 2000, 11), 0);
    EXPECT_EQ(f->GetExtraction(1, 2000, 11), 0);
    EXPECT_EQ(f->GetExtraction(1, 2000, -1), 0);
    EXPECT_EQ(f->GetExtraction(0, 2000, ukWind), 0);
    EXPECT_EQ(f->GetExtraction(9, 2000, ukWind), 0);
    EXPECT_EQ(f->GetExtraction(2, 2300, ukWind), 0);
    // Past the last year the window is cut at 2202.
    EXPECT_EQ(f->GetExtraction(1, 2230, ukWind), 6);
    // Reading a single order directly is strict, unlike the summing call: the same bad kind raises
    // the error.
    EXPECT_THROW(f->GetExtractionBuilt(1, 2000, 11), ModelError);
}

// Powers of ten let the digits tell which years were counted. In 1950 the window opens in 1900 and
// gives 111 without the 1000 of 1899; in 1999 it opens in 1949 and gives 110; in 2000 it opens in
// 1950 and gives 100.
TEST_F(EnergyUnitsInService, RecentConversionCapacityCountsFromMaxOfFiftyYearsAgoAnd1900) {
    f->LiquidsConvCapacity_GTL(1, 1899) = 1000;
    f->LiquidsConvCapacity_GTL(1, 1900) = 1;
    f->LiquidsConvCapacity_GTL(1, 1949) = 10;
    f->LiquidsConvCapacity_GTL(1, 1950) = 100;
    EXPECT_EQ(f->RecentGTLCapacity(1, 1950), 111);
    EXPECT_EQ(f->RecentGTLCapacity(1, 1999), 110);
    EXPECT_EQ(f->RecentGTLCapacity(1, 2000), 100);
    // Different capacities for the three remaining conversions would expose a getter that reads
    // the wrong series.
    f->LiquidsConvCapacity_CTL(1, 1990) = 2;
    f->LiquidsConvCapacity_Biofuels(1, 1990) = 3;
    f->LiquidsConvCapacity_Hydrogen(1, 1990) = 4;
    EXPECT_EQ(f->RecentCTLCapacity(1, 2000), 2);
    EXPECT_EQ(f->RecentBiofuelsCapacity(1, 2000), 3);
    EXPECT_EQ(f->RecentHydrogenCapacity(1, 2000), 4);
}

using EnergyEfficiency = EnergyModel;

// Kinds without a research table, such as algae or the unknown kind 7, yield 1.0.
TEST_F(EnergyEfficiency, ConversionEfficiencyRisesInStepsWithResearch) {
    struct Case {
        int kind;
        int level;  // petrochemistry for 10..12, renewables for 14
        double efficiency;
    } cases[] = {
        {ckCTL, 6, 0.3},       {ckCTL, 7, 0.35},      {ckCTL, 12, 0.45},     {ckCTL, 16, 0.55},
        {ckCTL, 30, 0.6},      {ckGTL, 8, 0.5},       {ckGTL, 9, 0.55},      {ckGTL, 15, 0.65},
        {ckGTL, 20, 0.75},     {ckBiofuels, 5, 0.2},  {ckBiofuels, 6, 0.25}, {ckBiofuels, 13, 0.4},
        {ckBiofuels, 19, 0.5}, {ckBiofuels, 20, 0.55}, {ckHydrogen, 0, 0.03}, {ckHydrogen, 11, 0.25},
        {ckHydrogen, 21, 0.45}, {ckAlgae, 30, 1.0},   {7, 30, 1.0},
    };
    for (const Case& c : cases) {
        // The field that should not matter is held at 0, so an efficiency taken from the wrong
        // research would come out at its lowest step and fail the higher cases.
        SetLevel(1, 2000, 2, c.kind == ckHydrogen ? 0 : c.level);
        SetLevel(1, 2000, 4, c.kind == ckHydrogen ? c.level : 0);
        EXPECT_NEAR(f->EfficiencyByResearch(1, 2000, c.kind), c.efficiency, 1e-12)
            << c.kind << " at " << c.level;
    }
}

// A region whose liquids are served by every source in turn.
class EnergyBalance : public EnergyModel {
protected:
    void SetUp() override {
        EnergyModel::SetUp();
        Neutral(1, 2000);
        CalmWeather(1, 2000);
        f->GDP(1, 2000) = 1000;
        f->EnergyIntensity(1, 2000) = 3.0;
        f->EnergyLiqIntensity(1, 2000) = 1.0;  // liquids demand 1000
        SetLevel(1, 2000, 2, 10);
        SetLevel(1, 2000, 4, 15);
        // The index is the unit kind, with entry 0 unused. Entry 5 holds the algae units, although
        // slot 5 of the other energies is biomass, which comes from the stored plantation units
        // below.
        const int32_t units[11] = {0, 800, 300, 500, 50, 100, 40, 10, 5, 7, 0};
        for (int k = 1; k <= 10; ++k) f->ExtractionBuilt(1, 1980, k) = units[k];
        f->Traded(1, 2000, 2) = 100;                         // oil bought
        f->Extraction(1, 2000, ukBiomassPlantations) = 400;  // biomass without energy crops
        f->LiquidsConvCapacity_Biofuels(1, 1990) = 100;
        f->LiquidsConvCapacity_GTL(1, 1990) = 120;
        f->LiquidsConvCapacity_CTL(1, 1990) = 150;
        f->LiquidsConvCapacity_Hydrogen(1, 1990) = 500;
    }

    // Values are listed from slot 1 and read in CurrentYear, so a test of another year must set
    // that first.
    void ExpectOther(std::initializer_list<int32_t> values) {
        int slot = 1;
        for (int32_t v : values) {
            EXPECT_EQ(f->GetEnergyOther(1, f->CurrentYear, slot), v) << "slot " << slot;
            ++slot;
        }
    }
    // The slots run CTL, oil, GTL, hydrogen, biofuels, algae, which is not the order in which the
    // balance draws on them.
    void ExpectLiquids(std::initializer_list<int32_t> values) {
        int slot = 1;
        for (int32_t v : values) {
            EXPECT_EQ(f->GetEnergyLiquids(1, f->CurrentYear, slot), v) << "slot " << slot;
            ++slot;
        }
    }
};

TEST_F(EnergyBalance, LiquidsAreServedByAlgaeOilBiofuelsGtlCtlAndHydrogenInTurn) {
    f->ComputeEnergyBalance(1, 2000, true);
    // Algae 100, oil 400, biofuels 100 (capacity) from 285 biomass, GTL 120 (capacity) from 218
    // gas, CTL 150 (capacity) from 375 coal, hydrogen the last 130 from 393 electricity.
    ExpectLiquids({150, 400, 120, 130, 100, 100});
    // What conversion leaves goes to electricity: coal 800 - 375 = 425, gas 500 - 218 = 282,
    // biomass 400 - 285 = 115, and no oil. These slots add up to 934, from which the electricity
    // used for hydrogen is then taken.
    ExpectOther({425, 0, 282, 50, 115, 40, 10, 5, 7});
    EXPECT_EQ(f->GetEnergyHydrogen(1, 2000), 393);
    EXPECT_EQ(f->GetEnergyAgriculture(1, 2000), 0);
    EXPECT_EQ(f->LiquidsSupply(1, 2000), 1000);
    EXPECT_EQ(f->ElectricitySupply(1, 2000), 934 - 393);
}

// After algae and oil 500 of the demand is still open, and capacity is ample, so only the biomass
// can be the limit: 400 x 0.35 = 140.
TEST_F(EnergyBalance, ConversionIsLimitedByItsFeedstock) {
    f->LiquidsConvCapacity_Biofuels(1, 1990) = 10000;
    f->LiquidsConvCapacity_GTL(1, 1990) = 0;
    f->LiquidsConvCapacity_CTL(1, 1990) = 0;
    f->LiquidsConvCapacity_Hydrogen(1, 1990) = 0;
    f->ComputeEnergyBalance(1, 2000, true);
    // All 400 biomass make 140 biofuels; no gas is converted without GTL capacity.
    EXPECT_EQ(f->GetEnergyLiquids(1, 2000, esLiquidBiofuels), 140);
    EXPECT_EQ(f->GetEnergyOther(1, 2000, esBiomass), 0);
    EXPECT_EQ(f->GetEnergyLiquids(1, 2000, esLiquidGTL), 0);
    EXPECT_EQ(f->GetEnergyOther(1, 2000, esGas), 500);
    EXPECT_EQ(f->GetEnergyHydrogen(1, 2000), 0);
}

TEST_F(EnergyBalance, BeforeLiquidsNothingIsConvertedAndAllOilMakesElectricity) {
    // The slot helpers read CurrentYear, so it has to move along with the year being computed.
    f->CurrentYear = 1905;
    Neutral(1, 1905);
    CalmWeather(1, 1905);
    f->GDP(1, 1905) = 1000;
    f->EnergyLiqIntensity(1, 1905) = 1.0;
    for (int k = 1; k <= 10; ++k) f->ExtractionBuilt(1, 1900, k) = 20;
    f->Traded(1, 1905, 2) = 5;
    f->LiquidsConvCapacity_CTL(1, 1900) = 50;
    f->ComputeEnergyBalance(1, 1905, true);
    ExpectLiquids({0, 0, 0, 0, 0, 0});
    // Oil is the 20 extracted plus the 5 bought. Coal stays at 20 despite the CTL capacity, and
    // the algae units appear in neither list.
    ExpectOther({20, 25, 20, 20, 0, 20, 20, 20, 20});
    EXPECT_EQ(f->GetEnergyHydrogen(1, 1905), 0);
}

// Demand is 1000, yet the full 1500 of algae is recorded. Nothing is left to serve, so oil, gas,
// coal and biomass all stay whole for electricity.
TEST_F(EnergyBalance, AlgaeBeyondTheDemandServeItAllAndAreNotCapped) {
    f->ExtractionBuilt(1, 1980, ukAlgae) = 1500;
    f->ComputeEnergyBalance(1, 2000, true);
    ExpectLiquids({0, 0, 0, 0, 0, 1500});
    ExpectOther({800, 400, 500, 50, 400, 40, 10, 5, 7});
}

TEST_F(EnergyBalance, TheBalanceOverwritesWhatAnEarlierOneLeft) {
    f->EnergyLiquids(1, 2000, esLiquidHydrogen) = 77;
    f->EnergyLiquids(1, 2000, 7) = 33;
    f->EnergyOther(1, 2000, 10) = 44;
    f->EnergyHydrogen(1, 2000) = 55;
    // Without this the balance would write its own hydrogen share, and the zeros below would not
    // show that the old 77 and 55 were cleared.
    f->LiquidsConvCapacity_Hydrogen(1, 1990) = 0;
    f->ComputeEnergyBalance(1, 2000, false);
    EXPECT_EQ(f->GetEnergyLiquids(1, 2000, esLiquidHydrogen), 0);
    EXPECT_EQ(f->GetEnergyHydrogen(1, 2000), 0);
    // Slots the balance does not fill keep their values.
    EXPECT_EQ(f->GetEnergyLiquids(1, 2000, 7), 33);
    EXPECT_EQ(f->GetEnergyOther(1, 2000, 10), 44);
}

// With 7 units the change is cut to a whole number: a quarter is 1.75 and counts as 1, giving 6 or
// 8; half is 3.5 and counts as 3, giving 4 or 10. When both events strike, the floods decide.
TEST_F(EnergyBalance, WeatherMovesHydroByAQuarterInTheWorldAndByHalfInARegion) {
    struct Case {
        bool world;
        bool drought;
        bool floods;
        int32_t hydro;
    } cases[] = {
        {false, false, false, 7}, {false, true, false, 4}, {false, false, true, 10},
        {false, true, true, 10},  {true, true, false, 6},  {true, false, true, 8},
        {true, true, true, 8},
    };
    f->ExtractionBuilt(1, 1980, ukHydro) = 7;
    for (const Case& c : cases) {
        f->PlayingWorld = c.world;
        // A draw of 0 makes the event happen and 9999 keeps it away. Both are set for each case
        // because the same model is reused.
        f->Ev_Random_Drought(1, 2000) = c.drought ? 0 : 9999;
        f->Ev_Random_FlashFloods(1, 2000) = c.floods ? 0 : 9999;
        f->ComputeEnergyBalance(1, 2000, true);
        EXPECT_EQ(f->GetEnergyOther(1, 2000, esHydro), c.hydro)
            << "world " << c.world << " drought " << c.drought << " floods " << c.floods;
    }
}

// The balance and its getters raise an error for a bad region, slot or year, where GetExtraction
// would return the sum so far.
TEST_F(EnergyBalance, IndicesOutsideTheArraysRaiseTheRangeError) {
    EXPECT_THROW(f->ComputeEnergyBalance(0, 2000, true), ModelError);
    EXPECT_THROW(f->GetEnergyOther(1, 2000, 11), ModelError);
    EXPECT_THROW(f->GetEnergyLiquids(1, 1899, 1), ModelError);
    EXPECT_THROW(f->GetEnergyHydrogen(9, 2000), ModelError);
}

}  // namespace
