// Tests of reserve tiers, extraction used and committed, fossil unit costs and reserves within reach.
#include <gtest/gtest.h>

#include <cmath>

#include "EnergyTestSupport.h"

using energytest::EnergyModel;
using namespace vd;

namespace {

// Checks how far a region has dug into its fossil reserves, what the next unit costs and how much
// is still within reach. Reserves lie in 30 tiers that are worked in order, and the amount used so
// far fixes the tier, which then drives the cost. The fixture fills every tier of resources 1 and
// 2 with 100, so amounts used convert to tiers by eye. Resource 3 is left for tests that need
// empty or huge tiers.
class EnergyReserves : public EnergyModel {
protected:
    // An outlook of 50 is the neutral middle that neither raises nor lowers costs, so the cost
    // table can be checked without that factor.
    void SetUp() override {
        EnergyModel::SetUp();
        f->Outlook(1, 2000) = 50;
        for (int i = 1; i <= 30; ++i) {
            f->Reserves(1, i, 1) = 100;
            f->Reserves(1, i, 2) = 100;
        }
    }
};

// The count starts at 1 for an untouched reserve. With 150 used, tier 1 is finished and tier 2 is
// half worked: 1 + 1 + 0.5 = 2.5. An empty tier is passed at once, so resource 3 starts at 2, and
// use beyond the last tier keeps counting past 31.
TEST_F(EnergyReserves, TierCountsWholeTiersPlusTheShareOfTheTierReached) {
    f->Reserves(1, 1, 3) = 0;
    f->Reserves(1, 2, 3) = 100;
    struct Case {
        int resource;
        int64_t used;
        double tier;
    } cases[] = {
        {2, 0, 1.0},    {2, 50, 1.5},    {2, 150, 2.5},  {2, 200, 3.0},
        {2, 3000, 31.0}, {2, 3050, 31.5}, {3, 0, 2.0},    {3, 50, 2.5},
        {3, 100, 30.0},  // every tier after the second is empty: the last tier reached, whole
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(f->ReserveTier(1, c.resource, c.used), c.tier) << c.resource << " " << c.used;
    EXPECT_THROW(f->ReserveTier(1, 4, 0), ModelError);
}

// A level is first shifted to an effective level, which picks an index; the cost is base x index /
// 100 + 1. Past effective level 20 the index of 1.7 loses a tenth per level. Each tier multiplies
// the part before the + 1 by 1.38, fractions of a tier included.
TEST_F(EnergyReserves, FossilCostFollowsTheEffectiveResearchLevelAndTheTier) {
    struct Case {
        int resource;
        int level;
        double tier;
        double cost;
    } cases[] = {
        {1, 0, 1, 5.5},    // 3 x 150 / 100 + 1
        {1, 12, 1, 1.24},  // coal level 12 stays 12: index 8
        {1, 13, 1, 1.18},  // coal level 13 counts as 14: index 6
        {2, 8, 1, 2.0},    // oil 8 stays 8: index 20
        {2, 9, 1, 1.7},    // 9 + 1
        {2, 10, 1, 1.4},   // 10 + 2 + 1
        {2, 11, 1, 1.2},   // 11 + 2 + 2 + 1
        {2, 16, 1, 5 * 1.7 * 0.9 * 0.9 * 0.9 / 100 + 1},  // 16 + 2 + 2 + 2 + 1 = 23
        {3, 2, 1, 6.4},    // gas 2 - 2 = 0: index 150 x 3.6
        {3, 9, 1, 1.9},    // 9 - 2 = 7
        {3, 10, 1, 1.504}, // 10 + 2 - 2 = 10
        {1, 0, 2, 1.38 * 4.5 + 1},
        {1, 0, 29.5, std::pow(1.38, 28.5) * 4.5 + 1},
        {1, 0, 30, std::pow(1.38, 29) * 45 + 1},  // tenfold from tier 30
        {1, 25, 1, 3 * 1.7 * std::pow(0.9, 6) / 100 + 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(f->ExtractionCostTable(c.resource, c.level, c.tier), c.cost, 1e-9 * c.cost)
            << c.resource << " level " << c.level << " tier " << c.tier;
    EXPECT_THROW(f->ExtractionCostTable(0, 5, 1), ModelError);
}

TEST_F(EnergyReserves, FossilCostTakesTheOutlookOfTheCurrentPlayerWhateverRegion) {
    f->Outlook(1, 2000) = 100;  // consumerist: cheaper
    EXPECT_DOUBLE_EQ(f->ExtractionCostTable(1, 0, 1), 0.6 * 5.5);
    EXPECT_DOUBLE_EQ(f->ExtractionCostTable(2, 8, 1), 0.8 * 2.0);
    EXPECT_DOUBLE_EQ(f->ExtractionCostTable(3, 2, 1), 0.85 * 6.4);
    f->Outlook(1, 2000) = 0;  // green: dearer
    EXPECT_DOUBLE_EQ(f->ExtractionCostTable(1, 0, 1), 1.4 * 5.5);
    f->Outlook(2, 2000) = 100;
    // Player 1 is still at 0, which would give 1.4, so the 0.6 can come only from player 2's
    // outlook.
    f->CurrentPlayer = 2;
    EXPECT_DOUBLE_EQ(f->ExtractionCostTable(1, 0, 1), 0.6 * 5.5);
}

TEST_F(EnergyReserves, CumulativeExtractionOfHumanAndComputerRegions) {
    f->ReservesUsed(1, 1900, 1) = 7;
    f->ReservesUsed(1, 1995, 1) = 100;
    f->ReservesUsed(1, 2000, 1) = 50;
    // Only years before the one asked for count: 7 + 100 = 107, and the 50 of 2000 joins in 2001.
    EXPECT_EQ(f->CumulativeExtraction(1, 2000, 1), 107);
    EXPECT_EQ(f->CumulativeExtraction(1, 2001, 1), 157);
    EXPECT_EQ(f->CumulativeExtraction(1, 1900, 1), 0);

    // A computer-run region books nothing: 30 years of this year's output plus five years
    // for every turn year so far.
    f->PlayerNames(2) = "AI";
    f->Extraction(2, 1900, 1) = 2;
    f->Extraction(2, 1903, 1) = 1000;
    f->Extraction(2, 1950, 1) = 4;
    f->Extraction(2, 2000, 1) = 10;
    f->ReservesUsed(2, 1950, 1) = 999;
    // The sum is 300 + 80 = 380. It includes the current year, skips the 1000 of 1903 because that
    // is no turn year, and ignores the 999 booked as used.
    EXPECT_EQ(f->CumulativeExtraction(2, 2000, 1), 30 * 10 + 5 * (2 + 4 + 10));
}

TEST_F(EnergyReserves, CommittedExtractionWeighsUnitsByTheYearsTheyHaveLeft) {
    f->ExtractionBuilt(1, 2000, ukCoal) = 2;   // 50 years left
    f->ExtractionBuilt(1, 1975, ukCoal) = 4;   // 25
    f->ExtractionBuilt(1, 1950, ukCoal) = 8;   // none
    f->ExtractionBuilt(1, 1949, ukCoal) = 16;  // retired
    EXPECT_EQ(f->ExtractionCapacity(1, 2000, ukCoal, 0), 200);
    // A last argument of 1 adds 50, as much as one new unit with all its years ahead. For a
    // computer-run region that is all that remains, as its standing units are not counted.
    EXPECT_EQ(f->ExtractionCapacity(1, 2000, ukCoal, 1), 250);
    f->PlayerNames(1) = "AI";
    EXPECT_EQ(f->ExtractionCapacity(1, 2000, ukCoal, 1), 50);
    EXPECT_EQ(f->ExtractionCapacity(1, 2000, ukCoal, 0), 0);
}

// The tiers up to level + n are summed, or up to the tier being worked if that is further, and the
// amount used is taken off. With 250 used, level 2 and n 5 this is 700 - 250 = 450. Overuse gives
// a negative result and is not held at 0.
TEST_F(EnergyReserves, ReservesWithinReachSumTheTiersInReachOrAlreadyWorked) {
    struct Case {
        int32_t used;
        double level;
        int n;
        int32_t reach;
    } cases[] = {
        {250, 2, 5, 450},     // tiers 1..7
        {250, 2.5, 5, 450},   // 7.5 reaches tier 7 only
        {250, 3, 5, 550},     // tiers 1..8
        {1000, 0, 5, 0},      // tiers 1..10, worked through
        {1050, 0, 5, 50},     // tier 11 is being worked
        {3100, 0, 5, -100},   // beyond the last tier
    };
    for (const Case& c : cases) {
        f->ReservesUsed(1, 1990, 1) = c.used;
        EXPECT_EQ(f->ReservesWithinReach(1, 1, c.level, c.n), c.reach) << c.used << " " << c.level;
    }
}

// Other resources give 0 here, while ReserveTier raises an error for resource 4.
TEST_F(EnergyReserves, OnlyCoalOilAndGasHaveReservesWithinReach) {
    for (int resource : {-1, 0, 4, 5}) EXPECT_EQ(f->ReservesWithinReach(1, resource, 10, 5), 0) << resource;
}

TEST_F(EnergyReserves, ReservesBeyondThe32BitRangeRaiseTheRangeError) {
    for (int i = 1; i <= 30; ++i) f->Reserves(1, i, 3) = 1000000000;
    // Two tiers still fit below the limit of 2147483647; the third makes 3000000000, which must
    // raise an error and not wrap round.
    EXPECT_EQ(f->ReservesWithinReach(1, 3, 0, 2), 2000000000);
    EXPECT_THROW(f->ReservesWithinReach(1, 3, 0, 3), ModelError);
}

}  // namespace
