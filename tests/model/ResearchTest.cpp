// Tests of research: levels from points, investments, autonomous progress, bans and availability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PeopleTestSupport.h"

namespace {

using vd::kResearchBiotech;
using vd::kResearchCoal;
using vd::kResearchNuclear;
using vd::kResearchOilGas;
using vd::kResearchRenewables;

// Checks how research points turn into levels, how money and a region's own progress change those
// points, and which features the levels unlock. The shared fixture gives each level in every area
// the same cost, so a test can plant points in ResearchBasePoints or TechnologySpendPts and work
// out the level by hand. Tests of progress and investment plant points or levels, make the call,
// then read back the bookings of region 1 in 2000. Tests of availability set levels directly and
// skip the points. The derived Autonomous fixture reprices just the next level, as that price
// decides whether the region counts as rich or poor.
class Research : public peopletest::PeopleModel {
protected:
    // With 10 points for each of the 30 levels, a level is the whole tens of the points: 25 points
    // make level 2, and 300 or more make the last level, 30.
    void SetUp() override {
        PeopleModel::SetUp();
        for (int a = 0; a <= 4; ++a)
            for (int j = 1; j <= 30; ++j) f->ResearchCostTable(a, j) = 10;
    }
    // Adds the base to region 1's bookings of every year, which is the total that must not fall
    // below zero. A booking may be negative, so one year's figure alone does not show what the
    // region has.
    double Points(int area) {
        double sum = double(f->ResearchBasePoints(area));
        for (int t = 1900; t <= 2200; ++t) sum += f->TechnologySpendPts(1, t, area);
        return sum;
    }
};

// A year between turns is read at the turn before it, so 1903 gives the level stored for 1900.
// Area 99 asks for the sum of the areas, here 3 + 4 = 7. The 5 planted in 1899 must stay hidden,
// because that year lies before the first turn.
TEST_F(Research, LevelIsReadAtTheTurnYear) {
    f->TechnologyLevel(1, 1899, 0) = 5;
    f->TechnologyLevel(1, 1900, 0) = 3;
    f->TechnologyLevel(1, 1900, 4) = 4;
    EXPECT_EQ(f->GetResearchLevel(1, 1899, 0), 0);
    EXPECT_EQ(f->GetResearchLevel(1, 1903, 0), 3);
    EXPECT_EQ(f->GetResearchLevel(1, 1903, 99), 7);
    // Any error gives 0.
    EXPECT_EQ(f->GetResearchLevel(17, 1900, 0), 0);
    EXPECT_EQ(f->GetResearchLevel(1, 1900, 5), 0);
    EXPECT_EQ(f->GetResearchLevel(1, 2300, 0), 0);
}

TEST_F(Research, LevelsFromPoints) {
    const struct {
        int64_t base;
        int level;
        // One point more than the bare difference: from 25 points, level 3 at 30 is 5 away and 6
        // is reported. At level 30 there is no next level and the answer is 0.
        int toNext;
    } cases[] = {{0, 0, 11}, {9, 0, 2}, {10, 1, 11}, {25, 2, 6}, {299, 29, 2}, {300, 30, 0}, {5000, 30, 0}};
    for (const auto& c : cases) {
        f->ResearchBasePoints(kResearchCoal) = c.base;
        EXPECT_EQ(f->LevelFromSpending(kResearchCoal), c.level) << c.base;
        EXPECT_EQ(f->PointsToNextLevel(kResearchCoal), c.toNext) << c.base;
    }
    // A despot pays half as much again for research.
    f->ResearchBasePoints(kResearchCoal) = 25;
    // The factor of 1.5 applies to the 5 missing points before the extra one is counted: 5 x 1.5 =
    // 7.5 gives 8, where 6 x 1.5 would give 9.
    f->GovtPolicy(1, 2000) = 0;
    EXPECT_EQ(f->PointsToNextLevel(kResearchCoal), 8);
    EXPECT_THROW(f->PointsToNextLevel(5), vd::ModelError);
}

// A paid investment is booked twice, as points of the area and as money spent in the year. The new
// level is written from the current year through 2200, so later turns inherit it while 1995 keeps
// its old 0.
TEST_F(Research, InvestmentRaisesTheLevelFromNowOn) {
    EXPECT_EQ(f->InvestInResearch(kResearchCoal, 25, true), 2);
    EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, 2000, kResearchCoal), 25);
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 4), 25);
    EXPECT_EQ(f->TechnologyLevel(1, 1995, kResearchCoal), 0);
    EXPECT_EQ(f->TechnologyLevel(1, 2000, kResearchCoal), 2);
    EXPECT_EQ(f->TechnologyLevel(1, 2200, kResearchCoal), 2);
    // Without payment nothing is booked; the same level is reported unchanged.
    EXPECT_EQ(f->InvestInResearch(kResearchCoal, 2, false), 2);
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 4), 25);
    EXPECT_THROW(f->InvestInResearch(5, 10, false), vd::ModelError);
}

// The money booked stays at the full 30, but it buys just 30 / 1.5 = 20 points. The two bookings
// therefore differ under this policy and neither can be derived from the other without the factor.
TEST_F(Research, DespotismBuysFewerPoints) {
    f->GovtPolicy(1, 2000) = 0;
    f->InvestInResearch(kResearchCoal, 30, true);
    EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, 2000, kResearchCoal), 20);
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 4), 30);
}

TEST_F(Research, PointsNeverGoNegative) {
    f->ResearchBasePoints(kResearchBiotech) = 100;
    // The fraction makes the total 100.3, so a cut that took off whole points alone would miss
    // exact zero. Of the 500 asked for, no more than the region has is removed.
    f->TechnologySpendPts(1, 1990, kResearchBiotech) = 0.3;
    f->TechnologyLevel(1, 2000, kResearchBiotech) = 10;
    EXPECT_EQ(f->InvestInResearch(kResearchBiotech, -500, false), 0);
    EXPECT_EQ(Points(kResearchBiotech), 0);
    // The planted level 10 has to be replaced too: a loss rewrites the level through the last
    // year, just as a gain does.
    EXPECT_EQ(f->TechnologyLevel(1, 2200, kResearchBiotech), 0);
}

class Autonomous : public Research {
protected:
    // Without GDP the tax income is 0, so the wealth ratio u is 100 / (2 x the next level's cost).
    void NextCost(int area, int64_t cost) {
        // The cost table is indexed by the level to be reached, hence level + 1. The level is read
        // when this runs, so SetLevel has to come first, and at level 30 there is no next entry to
        // price.
        const int level = f->GetResearchLevel(1, 2000, area);
        f->ResearchCostTable(area, level + 1) = cost;
    }
};

TEST_F(Autonomous, LastLevelStaysAtThirty) {
    SetLevel(1, 2000, kResearchCoal, 30);
    EXPECT_EQ(f->AutonomousResearch(kResearchCoal), 30);
    EXPECT_EQ(f->TechnologyLevel(1, 2000, kResearchCoal), 30);
}

TEST_F(Autonomous, SmallPovertyChangesNothing) {
    f->ResearchBasePoints(kResearchCoal) = 1000;
    SetLevel(1, 2000, kResearchCoal, 5);
    NextCost(kResearchCoal, 100);  // u = 0.5: B = -(1/20)^1.5, above -0.05
    // The level stays at 5 although 1000 points would pay for all thirty (29 x 10 + 100 = 390).
    // When nothing is booked, the level is not worked out again from the points.
    EXPECT_EQ(f->AutonomousResearch(kResearchCoal), 5);
    EXPECT_EQ(Points(kResearchCoal), 1000);
}

TEST_F(Autonomous, PovertyLosesPartOfTheResearchBase) {
    // The cost of 500 set below gives u = 100 / 1000 = 0.1, and (1 / 0.1 - 1) / 20 = 0.45. That
    // makes b about -0.302 and the loss 376 of the 1000 base points.
    const double b = -std::pow(0.45, 1.5);  // u = 0.1
    const double loss = std::nearbyint(-1000 * (1 - 1 / (1 - 2 * b)));
    const struct {
        int area;
        int year;
        // An area that cannot be researched yet has nothing taken from it: oil and gas before
        // 1910, and nuclear while the other areas' levels are too low. These match the refusals in
        // the CanResearchArea test.
        bool loses;
    } cases[] = {{kResearchCoal, 2000, true},  {kResearchOilGas, 1905, false}, {kResearchOilGas, 1910, true},
                 {kResearchNuclear, 2000, false}, {kResearchBiotech, 2000, true}};
    for (const auto& c : cases) {
        // Each case gets a model of its own, so bookings of an earlier case cannot add to this
        // one. SetUp has to follow the swap because it fills the cost table through f.
        auto fresh = std::make_unique<TfFunc>();
        std::swap(f, fresh);
        SetUp();
        f->CurrentYear = c.year;
        f->ResearchBasePoints(c.area) = 1000;
        f->ResearchCostTable(c.area, 1) = 500;
        f->AutonomousResearch(c.area);
        EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, c.year, c.area), c.loses ? loss : 0)
            << c.area << " " << c.year;
    }
}

// A poor region at a costly level: the progress it cannot pay for (c x m, some -2e13 here) lies
// far outside a turn's money and is never asked for; the loss of its base is booked.
TEST_F(Autonomous, PovertyAtACostlyLevelLosesItsBaseWithoutOverflow) {
    f->ResearchBasePoints(kResearchRenewables) = 1000;
    NextCost(kResearchRenewables, 10000000);
    // Here (1 / u - 1) / 20 is about 10000, so b is near minus a million and the share kept is
    // almost nothing. The loss of 999.9995 rounds to the whole 1000, which leaves exactly 0
    // points.
    const double u = 100.0 / 20000000;
    const double b = -std::pow((1 / u - 1) / 20, 1.5);
    EXPECT_EQ(f->AutonomousResearch(kResearchRenewables), 0);
    EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, 2000, kResearchRenewables), std::nearbyint(-1000 * (1 - 1 / (1 - 2 * b))));
    EXPECT_EQ(Points(kResearchRenewables), 0);
}

TEST_F(Autonomous, CatchUpWithRegionsAhead) {
    f->StartYear = 1990;
    NextCost(kResearchRenewables, 50);  // u = 1: no wealth term
    SetLevel(3, 2000, kResearchRenewables, 3);
    // Region 3 leads by three levels, which gives a rate of about 0.108. The rate is applied to
    // twice the next level's cost, 2 x 50 = 100, and 10.79 rounds to 11 points.
    const double r = 0.05 * std::pow(3, 0.7);
    ASSERT_NEAR(r, 0.108, 0.001);
    f->AutonomousResearch(kResearchRenewables);
    EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, 2000, kResearchRenewables), std::nearbyint(r * 100));
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 4), 0);  // progress of its own is not paid
}

// Both cases run on one model, and the final zero covers them together, since a catch-up in either
// call would leave points behind. The cost of 50 keeps the wealth term at zero, so no loss can
// hide a gain.
TEST_F(Autonomous, NoCatchUpInWorldPlayOrInTheFirstTurn) {
    NextCost(kResearchRenewables, 50);
    SetLevel(3, 2000, kResearchRenewables, 3);
    f->StartYear = 2000;
    f->AutonomousResearch(kResearchRenewables);
    f->StartYear = 1990;
    f->PlayingWorld = 1;
    f->AutonomousResearch(kResearchRenewables);
    EXPECT_EQ(f->TechnologySpendPts(1, 2000, kResearchRenewables), 0);
}

TEST_F(Autonomous, WealthGrowsResearchUnlessBanned) {
    NextCost(kResearchBiotech, 5);  // u = 10: B = 0.2
    f->AutonomousResearch(kResearchBiotech);
    EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, 2000, kResearchBiotech), 2);  // 0.2 x 10
    // The first call's 2 points stay booked and the second adds none: a ban stops new progress
    // without taking back what was gained.
    f->ResearchBan(1, 2000, kResearchBiotech) = 1;
    f->AutonomousResearch(kResearchBiotech);
    EXPECT_DOUBLE_EQ(f->TechnologySpendPts(1, 2000, kResearchBiotech), 2);
}

// A ban holds back biotech and nuclear but not coal or renewables. Nuclear also needs 30 levels in
// the other areas together, so 29 fails. All of them are put on coal, which shows that the sum
// counts and not its spread.
TEST_F(Research, CanResearchArea) {
    const struct {
        int area;
        int year;
        int ban;
        int levelOthers;  // the four other areas' levels together
        bool can;
    } cases[] = {{kResearchBiotech, 2000, 0, 0, true}, {kResearchBiotech, 2000, 1, 0, false},
                 {kResearchCoal, 1900, 1, 0, true},     {kResearchOilGas, 1905, 0, 0, false},
                 {kResearchOilGas, 1910, 0, 0, true},   {kResearchNuclear, 2000, 0, 29, false},
                 {kResearchNuclear, 2000, 0, 30, true}, {kResearchNuclear, 2000, 1, 30, false},
                 {kResearchRenewables, 2000, 1, 0, true}};
    for (const auto& c : cases) {
        f->ResearchBan(1, c.year, c.area) = c.ban;
        SetLevel(1, c.year, kResearchCoal, c.levelOthers);
        EXPECT_EQ(f->CanResearchArea(1, c.year, c.area), c.can) << c.area << " " << c.year;
        f->ResearchBan(1, c.year, c.area) = 0;
        SetLevel(1, c.year, kResearchCoal, 0);
    }
}

TEST_F(Research, AvailabilityByThresholds) {
    const struct {
        const char* name;
        int area;
        int below;  // highest level that is not enough
        int year;
    } cases[] = {{"Gas", kResearchOilGas, 5, 2000},           {"Hydro", kResearchRenewables, 2, 2000},
                 {"Solar", kResearchRenewables, 9, 2000},     {"CTL", kResearchOilGas, 6, 2000},
                 {"GTL", kResearchOilGas, 6, 2000},           {"Biofuels", kResearchOilGas, 4, 2000},
                 {"Algae", kResearchBiotech, 13, 2000},       {"Hydrogen", kResearchRenewables, 10, 2000},
                 {"CCSAvailable", kResearchOilGas, 12, 2000}, {"Hydroponics", kResearchBiotech, 13, 2000}};
    for (const auto& c : cases) {
        SetLevel(1, c.year, c.area, c.below);
        EXPECT_FALSE(f->IsAvailable(1, c.year, c.name)) << c.name;
        SetLevel(1, c.year, c.area, c.below + 1);
        EXPECT_TRUE(f->IsAvailable(1, c.year, c.name)) << c.name;
        // Solar is the exception: its level makes it available, yet AvailableByResearch does not
        // report it.
        EXPECT_EQ(f->AvailableByResearch(1, c.year, c.name), std::string(c.name) != "Solar") << c.name;
        SetLevel(1, c.year, c.area, 0);
    }
    // Conversion needs liquid fuels, which come in 1910.
    SetLevel(1, 1905, kResearchOilGas, 7);
    EXPECT_FALSE(f->IsAvailable(1, 1905, "CTL"));
    EXPECT_FALSE(f->AvailableByResearch(1, 1905, "CTL"));
}

TEST_F(Research, AvailabilityWithoutResearch) {
    const struct {
        const char* name;
        int year;
        bool available;
    } cases[] = {{"Pollution", 1900, true},  {"PollutionWater", 1900, true}, {"PollutionAir", 1900, true},
                 {"EnvironmentServicesLoss", 1900, true}, {"PollutionPersistent", 2000, false},
                 {"Climate", 1964, false},   {"Climate", 1965, true},        {"Liquids", 1905, false},
                 {"Liquids", 1910, true},    {"FinancialCrisis", 2000, false}, {"Nuclear", 2000, false},
                 {"OilVis", 2000, false},    {"", 2000, false}};
    for (const auto& c : cases) EXPECT_EQ(f->IsAvailable(1, c.year, c.name), c.available) << c.name << c.year;
    // A fall in temperature opens the climate feature before 1965 as well, so the size of the
    // change counts and not just warming.
    f->TempChange(1950) = -0.6;
    EXPECT_TRUE(f->IsAvailable(1, 1950, "Climate"));
    f->FinancialCrisis(1, 2000) = 1;
    EXPECT_TRUE(f->IsAvailable(1, 2000, "FinancialCrisis"));
    EXPECT_FALSE(f->AvailableByResearch(1, 2000, "Liquids"));
}

TEST_F(Research, NuclearFromTheOtherAreasOrItsUnits) {
    SetLevel(1, 2000, kResearchNuclear, 25);  // nuclear research itself does not count
    SetLevel(1, 2000, kResearchCoal, 10);
    SetLevel(1, 2000, kResearchOilGas, 10);
    SetLevel(1, 2000, kResearchRenewables, 9);
    EXPECT_FALSE(f->IsAvailable(1, 2000, "Nuclear"));
    // This brings the other areas from 10 + 10 + 9 = 29 to the 30 that nuclear needs.
    SetLevel(1, 2000, kResearchBiotech, 1);
    EXPECT_TRUE(f->IsAvailable(1, 2000, "Nuclear"));
    EXPECT_TRUE(f->AvailableByResearch(1, 2000, "Nuclear"));
}

TEST_F(Research, UnitsOfThePlayerHereMakeAFeatureAvailable) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"Gas", 3}, {"Hydro", 6}, {"Nuclear", 4}, {"Algae", 5}, {"Hydroponics", 10}};
    for (const auto& c : cases) {
        f->ExtractionBuilt(1, 1990, c.kind) = 1;
        // Asked for another region and year, the units of the region played here still count.
        EXPECT_TRUE(f->IsAvailable(2, 1950, c.name)) << c.name;
        EXPECT_FALSE(f->AvailableByResearch(1, 2000, c.name)) << c.name;
        f->ExtractionBuilt(1, 1990, c.kind) = 0;
        EXPECT_FALSE(f->IsAvailable(2, 1950, c.name)) << c.name;
    }
    // Conversion plants are looked up in the region asked about, unlike the units above, and each
    // fuel has a capacity of its own, so CTL plants do not open GTL.
    f->LiquidsConvCapacity_CTL(2, 1990) = 1;
    EXPECT_TRUE(f->IsAvailable(2, 2000, "CTL"));
    EXPECT_FALSE(f->IsAvailable(2, 2000, "GTL"));
    f->LiquidsConvCapacity_Hydrogen(2, 1990) = 1;
    EXPECT_TRUE(f->IsAvailable(2, 2000, "Hydrogen"));
    f->LiquidsConvCapacity_Biofuels(2, 1990) = 1;
    EXPECT_TRUE(f->IsAvailable(2, 2000, "Biofuels"));
}

// An event opens its name for that year alone, and the name must match in case. The list for a
// region and year has to be created before anything is pushed to it.
TEST_F(Research, EventOfTheYearMakesItsNameAvailable) {
    f->SLVisibleAction.Create(1, 2000);
    f->SLVisibleAction.At(1, 2000).push_back("OilVis");
    f->SLVisibleAction.At(1, 2000).push_back("Solar");
    EXPECT_TRUE(f->IsAvailable(1, 2000, "OilVis"));
    EXPECT_TRUE(f->IsAvailable(1, 2000, "Solar"));
    EXPECT_FALSE(f->IsAvailable(1, 2000, "oilvis"));
    EXPECT_FALSE(f->IsAvailable(1, 2005, "OilVis"));
    EXPECT_FALSE(f->AvailableByResearch(1, 2000, "Solar"));
}

TEST_F(Research, BansAndCostFactor) {
    f->SetResearchBan(1, 2000, kResearchNuclear, 1);
    EXPECT_EQ(f->GetResearchBan(1, 2000, kResearchNuclear), 1);
    // Setting a ban in an unknown area raises an error, whereas reading a level there quietly
    // gives 0.
    EXPECT_THROW(f->SetResearchBan(1, 2000, 5, 1), vd::ModelError);
    EXPECT_EQ(f->ResearchCostFactor(1, 2000), 1.0);
    f->GovtPolicy(1, 2000) = 0;
    EXPECT_EQ(f->ResearchCostFactor(1, 2000), 1.5);
    EXPECT_TRUE(f->AlwaysTrue(1));
}

}  // namespace
