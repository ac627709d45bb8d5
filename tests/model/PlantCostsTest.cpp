// Tests of the nuclear, renewable, conversion and carbon-capture unit costs and the stored cost table.
#include <gtest/gtest.h>

#include <cmath>

#include "EnergyTestSupport.h"
#include "HandWorked.h"

using energytest::EnergyModel;
using namespace vd;

namespace {

// Twice the units the sites absorb: 2^2.1, worked by hand.
constexpr double kSaturated = 4.2870938501451727;

// Fixture for the plant cost tests, which mostly work on slot 1 in the year 2000. Research areas
// go by number in SetLevel: 2 drives geothermal and carbon capture, 3 nuclear, 4 hydro, wind and
// solar. Cost functions take the units wanted, and twice what the sites or the grid absorb
// multiplies the price by kSaturated.
class EnergyPlantCosts : public EnergyModel {
protected:
    void SetUp() override {
        // The base set-up runs first, so the demand written below is the one the tests start from.
        EnergyModel::SetUp();
        f->LastElectricityDemand = 920;  // + 80 in regional play: shares of 1000
    }
};

// The rows fit a base of 10 up to level 8, one more per level up to 15 at level 13, times 1, 1.2,
// 1.5, 2 or 3 for security 1 to 5. Level 9 at security 2 is 11 x 1.2 = 13.2. Security outside 1 to
// 5 counts as factor 1. From level 20 security no longer matters: the base is 12, less a tenth per
// further level.
TEST_F(EnergyPlantCosts, NuclearCostByReactorResearchAndSecurity) {
    struct Case {
        int level;
        int security;
        double cost;
    } cases[] = {
        {0, 1, 10},   {8, 5, 30},   {9, 2, 13.2}, {10, 3, 18},  {11, 4, 26},
        {12, 1, 14},  {13, 1, 15},  {19, 5, 45},  {19, 7, 15},  {19, 0, 15},
        {20, 5, 12},  {20, 1, 12},  {22, 3, 12 * 0.81},
    };
    for (const Case& c : cases) {
        SetLevel(1, 2000, 3, c.level);
        EXPECT_NEAR(f->PlantCostByResearch(1, 2000, c.security), c.cost, 1e-12)
            << c.level << " at security " << c.security;
    }
}

// Security 1 to 5 divides the table value by 2, 5, 12, 40 and 160, so 0.004 at level 10 gives
// 0.002 down to 0.000025. The result is capped at 1: the 4 at level 8, halved, would still be 2.
// Levels outside the table raise no error: -1 gives 1 and 31 gives 0.
TEST_F(EnergyPlantCosts, AccidentRateFallsWithSecurityAndVanishesFromLevelTwenty) {
    f->NuclearAccidentRateTable(8) = 4;  // a table value that would exceed certainty
    f->NuclearAccidentRateTable(10) = 0.004;
    f->NuclearAccidentRateTable(19) = 0.001;
    f->NuclearAccidentRateTable(20) = 0.5;  // never read: reactors from level 20 are safe
    struct Case {
        int level;
        int security;
        double rate;
    } cases[] = {
        {-1, 1, 1},   {7, 5, 1},          {8, 1, 1},        {10, 1, 0.002}, {10, 2, 0.0008},
        {10, 3, 0.002 / 6}, {10, 4, 0.0001}, {10, 5, 0.000025}, {19, 1, 0.0005}, {20, 1, 0},
        {30, 5, 0},   {31, 1, 0},         {40, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(f->NuclearAccidentRate(c.level, c.security), c.rate, 1e-15)
            << c.level << " at security " << c.security;
}

TEST_F(EnergyPlantCosts, HydroSitesGrowWithResearchAndTheRegionsWaterSystems) {
    // Before saturation the price is 20 x 0.95^(level - 2) + 4, which is 24 at level 2.
    SetLevel(1, 2000, 4, 2);
    EXPECT_DOUBLE_EQ(f->RenewablesCost(1, 2000, 1), 24);  // Europe: 25 sites
    EXPECT_DOUBLE_EQ(f->RenewablesCost(1, 2000, 25), 24);
    EXPECT_DOUBLE_EQ(f->RenewablesCost(1, 2000, 50), 24 * kSaturated);
    // Dams built in earlier years use up sites too: 49 built and 1 wanted make 50 on 25 sites.
    f->ExtractionBuilt(1, 1990, ukHydro) = 49;
    EXPECT_DOUBLE_EQ(f->RenewablesCost(1, 2000, 1), 24 * kSaturated);

    // The whole world has the water systems of all eight regions: 0.5 x 323 sites.
    f->PlayingWorld = 1;
    // 322 built and 1 wanted are 323, exactly twice 161.5, so the site count must stay a fraction.
    // Rounding it would change the price.
    f->ExtractionBuilt(1, 1990, ukHydro) = 322;
    EXPECT_DOUBLE_EQ(f->RenewablesCost(1, 2000, 1), 24 * kSaturated);

    f->PlayingWorld = 0;
    SetLevel(1, 2000, 4, 12);
    f->ExtractionBuilt(1, 1990, ukHydro) = 99;  // 50 sites at level 12
    // (0.95^10 x 20 + 4) x 2^2.1, worked by hand.
    EXPECT_HAND(f->RenewablesCost(1, 2000, 1), 68.485204401852653);
}

// 9999 stands for no plant on offer, below level 8 and above level 30. The cost does not fall at
// every step: it goes from 16 at level 20 to 17 at level 21, then to 14.
TEST_F(EnergyPlantCosts, GeothermalTableByPetrochemistryResearch) {
    struct Case {
        int level;
        double cost;
    } cases[] = {{0, 9999}, {7, 9999}, {8, 32}, {13, 23}, {20, 16}, {21, 17}, {22, 14}, {30, 6}, {31, 9999}};
    for (const Case& c : cases) {
        SetLevel(1, 2000, 2, c.level);
        EXPECT_DOUBLE_EQ(f->PlantTableA(1, 2000, 1), c.cost) << c.level;
    }
}

TEST_F(EnergyPlantCosts, GeothermalSitesByRegionAndDeepDrilling) {
    struct Case {
        int region;
        int shallow;
        int deep;
    } cases[] = {{0, 25, 150}, {1, 25, 250}, {2, 40, 250}, {3, 40, 250},
                 {4, 5, 15},   {5, 5, 15},   {6, 25, 200}, {7, 10, 100}};
    for (const Case& c : cases) {
        f->PRegion(1) = c.region;
        // Deep drilling starts at level 14, so these two neighbouring levels show the jump in
        // sites while the base price moves only from 23 to 22.
        for (int level : {13, 14}) {
            SetLevel(1, 2000, 2, level);
            const int sites = level < 14 ? c.shallow : c.deep;
            const double base = level < 14 ? 23 : 22;
            EXPECT_DOUBLE_EQ(f->PlantTableA(1, 2000, sites), base) << c.region << " " << level;
            EXPECT_DOUBLE_EQ(f->PlantTableA(1, 2000, 2 * sites), base * kSaturated) << c.region;
        }
    }
    f->PlayingWorld = 1;
    SetLevel(1, 2000, 2, 13);
    // With the one unit wanted this makes 330, twice the 165 shallow sites. At level 14 the same
    // 330 fit within the deep sites, so the plain table price returns.
    f->ExtractionBuilt(1, 1990, ukGeothermal) = 329;
    EXPECT_DOUBLE_EQ(f->PlantTableA(1, 2000, 1), 23 * kSaturated);  // 165 sites
    SetLevel(1, 2000, 2, 14);
    EXPECT_DOUBLE_EQ(f->PlantTableA(1, 2000, 1), 22);  // 1210 sites
}

// Wind is on offer from level 0 to 30, and a level on either side gives 9999. The single unit
// asked for stays within the grid's share, so the bare table price shows.
TEST_F(EnergyPlantCosts, WindTableByRenewablesResearch) {
    struct Case {
        int level;
        double cost;
    } cases[] = {{0, 30}, {9, 21}, {10, 20}, {20, 14}, {30, 6}, {31, 9999}, {-1, 9999}};
    for (const Case& c : cases) {
        SetLevel(1, 2000, 4, c.level);
        EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 1), c.cost) << c.level;
    }
}

TEST_F(EnergyPlantCosts, WindAndSolarAbsorbAShareOfTheLastElectricityDemand) {
    struct Case {
        int level;
        double windShare;
        double solarShare;
    } cases[] = {{10, 0.025, 0.01}, {11, 0.025, 0.015}, {12, 0.05, 0.025}, {13, 0.05, 0.04},
                 {14, 0.05, 0.06},  {15, 0.1, 0.12},    {16, 0.12, 0.15},  {17, 0.12, 0.17},
                 {18, 0.15, 0.18},  {19, 0.15, 0.2},    {20, 0.15, 0.5},   {30, 0.15, 0.5}};
    for (const Case& c : cases) {
        SetLevel(1, 2000, 4, c.level);
        // The price of one unit serves as the base. The smallest share, 0.01 of 1000, absorbs 10
        // units, so one unit is unsaturated at each level and the test needs no price table of its
        // own.
        const double wind = f->PlantTableB(1, 2000, 1);
        const double solar = f->PlantTableC(1, 2000, 1);
        // Rounding, not truncating, keeps a product that lands just under a whole number from
        // losing a unit.
        const int windUnits = int(std::lround(c.windShare * 1000));
        const int solarUnits = int(std::lround(c.solarShare * 1000));
        EXPECT_NEAR(f->PlantTableB(1, 2000, windUnits), wind, 1e-9) << c.level;
        EXPECT_NEAR(f->PlantTableB(1, 2000, 2 * windUnits), wind * kSaturated, 1e-9) << c.level;
        EXPECT_NEAR(f->PlantTableC(1, 2000, solarUnits), solar, 1e-9) << c.level;
        EXPECT_NEAR(f->PlantTableC(1, 2000, 2 * solarUnits), solar * kSaturated, 1e-9) << c.level;
    }
}

TEST_F(EnergyPlantCosts, FactoriesPolicyHydroAndWorldPlayWidenTheGrid) {
    SetLevel(1, 2000, 4, 10);  // wind 20 with 25 units absorbed
    EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 50), 20 * kSaturated);
    f->RunFactoriesWhenEnergyAvailable(1, 2000) = 1;  // 0.125 x 1000
    EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 125), 20);
    EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 250), 20 * kSaturated);
    // The policy is switched off again so that the dams alone explain the next result: 25 units
    // from the demand and 51 / 2 = 25, rounded down, make 50, and 100 units are twice that.
    f->RunFactoriesWhenEnergyAvailable(1, 2000) = 0;
    f->ExtractionBuilt(1, 1990, ukHydro) = 51;  // half of the dams balance 25 more
    EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 100), 20 * kSaturated);
    f->ExtractionBuilt(1, 1990, ukHydro) = 0;
    f->PlayingWorld = 1;
    // World play adds 500 where regional play adds 80, so the total is 1000 again and 25 units are
    // absorbed.
    f->LastElectricityDemand = 500;  // + 500 in world play
    EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 50), 20 * kSaturated);
    // Wind without units and a grid of at least one unit: the table value.
    f->PlayingWorld = 0;
    f->LastElectricityDemand = 0;
    EXPECT_DOUBLE_EQ(f->PlantTableB(1, 2000, 1), 20);
}

// The price is a level value divided by the region's factor, as RegionFactor gives it: 250 at
// level 10 is 250 / 3 in region 0 and 250 / 7 in region 4. Solar is on offer from level 10 to 30.
TEST_F(EnergyPlantCosts, SolarIsCheaperInSunnyRegions) {
    struct Case {
        int level;
        int region;
        double cost;
    } cases[] = {{9, 0, 9999}, {10, 0, 250.0 / 3}, {10, 4, 250.0 / 7}, {20, 5, 20}, {30, 5, 10}, {31, 5, 9999}};
    for (const Case& c : cases) {
        SetLevel(1, 2000, 4, c.level);
        f->PRegion(1) = c.region;
        EXPECT_NEAR(f->PlantTableC(1, 2000, 1), c.cost, 1e-9) << c.level << " " << c.region;
    }
}

TEST_F(EnergyPlantCosts, RegionFactorByRegionOrForTheWorld) {
    const double factors[8] = {3, 4, 3, 4, 7, 2, 6, 7};
    for (int r = 0; r < 8; ++r) {
        f->PRegion(1) = r;
        EXPECT_DOUBLE_EQ(f->RegionFactor(1, 0), factors[r]) << r;
    }
    f->PlayingWorld = 1;
    // In world play the second argument picks the factor, 4 for 1 and 7 for 0.
    EXPECT_DOUBLE_EQ(f->RegionFactor(1, 1), 4);
    EXPECT_DOUBLE_EQ(f->RegionFactor(1, 0), 7);
}

TEST_F(EnergyPlantCosts, ConversionPlantCostsFallWithResearch) {
    struct Case {
        int area;
        int level;
        // A pointer to member lets one table run several cost functions that share a signature.
        double (TfFunc::*cost)(int, int) const;
        double expected;
    } cases[] = {
        {2, 7, &TfFunc::CostByResearch2a, 20},
        {2, 8, &TfFunc::CostByResearch2a, 0.92 * 18 + 2},
        {0, 7, &TfFunc::CostByResearch0b, 19},
        {2, 5, &TfFunc::CostByResearch2b, 24},
        {2, 3, &TfFunc::CostByResearch2b, 23 / (0.92 * 0.92) + 1},
        {4, 11, &TfFunc::CostByResearch4, 20},
        {0, 13, &TfFunc::CostByResearch0, 100},
        {0, 14, &TfFunc::CostByResearch0, 100},
        {0, 16, &TfFunc::CostByResearch0, 80},
        {0, 18, &TfFunc::CostByResearch0, 60},
        {0, 20, &TfFunc::CostByResearch0, 60 * 0.81},
        {0, 16, &TfFunc::CostByResearch0x3, 240},
    };
    for (const Case& c : cases) {
        SetLevel(1, 2000, c.area, c.level);
        EXPECT_NEAR((f.get()->*c.cost)(1, 2000), c.expected, 1e-12) << c.area << " " << c.level;
        // Areas repeat and alternate between rows, so the level is put back to keep one row's
        // research out of the next.
        SetLevel(1, 2000, c.area, 0);
    }
}

// The base is 25 x 0.97^(level - 13). Levels 13 to 16 multiply it by 1.8, 1.5, 1.2 and 1.1, so
// level 13 costs 45. Level 10 and level 17 carry no premium.
TEST_F(EnergyPlantCosts, CarbonCaptureCostCarriesAPremiumOnItsFirstLevels) {
    struct Case {
        int level;
        double cost;
    } cases[] = {{10, 25 / (0.97 * 0.97 * 0.97)}, {13, 45}, {14, 25 * 0.97 * 1.5},
                 {15, 25 * 0.97 * 0.97 * 1.2}, {16, 25 * 0.97 * 0.97 * 0.97 * 1.1},
                 {17, 25 * 0.97 * 0.97 * 0.97 * 0.97}};
    for (const Case& c : cases) {
        SetLevel(1, 2000, 2, c.level);
        EXPECT_NEAR(f->CCSUnitCost(1, 2000), c.cost, 1e-12) << c.level;
    }
}

TEST_F(EnergyPlantCosts, CaptureCapacityIsLimitedByTheCarbonOfItsSources) {
    // For 2000 the plants of 1949 no longer count but those of 1950 do, which leaves 20 + 5 = 25.
    f->ExtractionCCSBuilt(1, 1949) = 1000;
    f->ExtractionCCSBuilt(1, 1950) = 20;
    f->ExtractionCCSBuilt(1, 2000) = 5;
    EXPECT_EQ(f->CCSCapacity(1, 2000, false), 25);
    EXPECT_EQ(f->CCSCapacity(1, 2000, true), 0);  // nothing to capture

    // Coal counts 1.08 per unit. Adding 0.9999 before truncation rounds 10.8 up to 11, which is
    // below the 25 built and so sets the limit.
    f->EnergyOther(1, 2000, esCoal) = 10;  // 10.8 + 0.9999
    EXPECT_EQ(f->CCSCapacity(1, 2000, true), 11);
    f->EnergyOther(1, 2000, esOil) = 100;
    f->EnergyOther(1, 2000, esGas) = 100;
    // CCSSourceCoal adds up all three fuels, with oil at 0.84 and gas at 0.64 per unit. The sum of
    // 158.8 exceeds the plants built, so the 25 limit again.
    EXPECT_DOUBLE_EQ(f->CCSSourceCoal(1, 2000), 10.8 + 84 + 64);
    EXPECT_EQ(f->CCSCapacity(1, 2000, true), 25);
}

TEST_F(EnergyPlantCosts, StoredCostsOfTheCurrentPlayerOrOfEveryRegion) {
    for (int p = 1; p <= 8; ++p) {
        f->Outlook(p, 2000) = 50;
        // The -1 marks a slot as unwritten, so the checks below can tell which slots and regions
        // an update has touched.
        for (int slot = 0; slot <= 7; ++slot) f->PriceBuild(p, 2000, slot) = -1;
        for (int i = 1; i <= 30; ++i)
            for (int r = 1; r <= 3; ++r) f->Reserves(p, i, r) = 100;
    }
    SetLevel(1, 2000, 3, 10);
    SetLevel(1, 2000, 2, 30);  // geothermal 6, cheaper than wind (30) and solar (9999)
    services.level = 3;

    f->UpdatePlantUnitCosts(false);
    // Committed extraction of the base unit: 50 of a first tier of 100.
    // sqrt(1.38) x 4.5 + 1, worked by hand.
    EXPECT_HAND(f->GetPlantUnitCost(1, 2000, 1), 6.2863030560118288);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(1, 2000, 4), 18);  // security level of the dialog
    EXPECT_HAND(f->GetPlantUnitCost(1, 2000, 6), 26.160664819944598);  // 20 / 0.95^2 + 4
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(1, 2000, 7), 6);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(1, 2000, 0), -1);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(1, 2000, 5), -1);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(2, 2000, 1), -1);

    // With true the other regions are filled as well, each from its own research. At level 0 and
    // security 3 nuclear costs 10 x 1.5 = 15.
    f->UpdatePlantUnitCosts(true);
    for (int p = 2; p <= 8; ++p) {
        EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(p, 2000, 4), 15) << p;  // level 0 at security 3
        EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(p, 2000, 7), 30) << p;  // wind at level 0
    }

    // The mark is set again because the last update filled this slot. In world play even an update
    // with true leaves region 2 alone.
    f->PriceBuild(2, 2000, 4) = -1;
    f->PlayingWorld = 1;
    f->UpdatePlantUnitCosts(true);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(2, 2000, 4), -1);
    EXPECT_THROW(f->GetPlantUnitCost(1, 2000, 8), ModelError);
}

TEST_F(EnergyPlantCosts, SolarTakesSlotSevenWhenItIsTheCheapest) {
    for (int i = 1; i <= 30; ++i)
        for (int r = 1; r <= 3; ++r) f->Reserves(1, i, r) = 100;
    f->Outlook(1, 2000) = 50;
    SetLevel(1, 2000, 4, 30);  // wind 6, solar 4 x 5 / 3
    f->PRegion(1) = 5;         // Russia: solar 4 x 5 / 2 = 10
    f->UpdatePlantUnitCosts(false);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(1, 2000, 7), 6);
    f->PRegion(1) = 4;  // Middle East: 4 x 5 / 7
    // GetPlantUnitCost returns the stored cost, so a change of region shows only after another
    // update. Here solar at 20 / 7 undercuts wind at 6, while in region 5 its 10 did not.
    f->UpdatePlantUnitCosts(false);
    EXPECT_DOUBLE_EQ(f->GetPlantUnitCost(1, 2000, 7), 20.0 / 7);
}

}  // namespace
