// Tests of GDP, population and the yearly growth factor.
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyTestSupport.h"
#include "HandWorked.h"
#include "model/GrowthSteps.h"

using economytest::MakeModel;
using economytest::SetEconomy;
namespace growth = vd::growth;

namespace {

TEST(Economy, GDPWithTheDespotismDiscount) {
    auto f = MakeModel(2000);
    f->GDP(1, 2000) = 1000;
    f->GDP(9, 2000) = 400;  // a reference series carries no government
    EXPECT_EQ(f->GetGDP(1, 2000, true), 1000);
    f->GovtPolicy(1, 2000) = vd::GovtDespotism;
    EXPECT_EQ(f->GetGDP(1, 2000, true), 850);
    EXPECT_EQ(f->GetGDP(1, 2000, false), 1000);
    EXPECT_EQ(f->GetGDP(9, 2000, true), 400);
    EXPECT_THROW(f->GetGDP(17, 2000, true), vd::ModelError);
    f->SetGDP(2005, 1234);
    EXPECT_EQ(f->GDP(1, 2005), 1234);
}

TEST(Economy, PopulationOfTheCurrentRegionComesFromItsCohorts) {
    auto f = MakeModel(2000, 1950);
    for (int y : {1850, 1920, 1950, 2000}) {
        f->PopulationInYear(1, y) = 77;
        f->PopulationInYear(2, y) = 66;
        f->PopulationBornAlive(1, y, 1800) = 10;
        f->PopulationBornAlive(1, y, 1840) = 20;
        f->PopulationBornAlive(1, y, y) = 5;  // the last cohort born by the year
        f->PopulationBornAlive(1, y, 1799) = 1000;  // before the summed birth years
        f->PopulationBornAlive(2, y, 1900) = 20;
    }
    EXPECT_EQ(f->GetPopulation(2, 2000), 66);  // other regions: the stored value
    EXPECT_EQ(f->GetPopulation(1, 2000), 35);
    EXPECT_EQ(f->PopulationInYear(1, 2000), 35);
    EXPECT_EQ(f->GetPopulation(1, 1920), 77);  // the scenario's history before its start
    EXPECT_EQ(f->PopulationInYear(1, 1920), 77);
    // A passed year of the game keeps the count the programs share, however its cohorts sum.
    EXPECT_EQ(f->GetPopulation(1, 1950), 77);
    EXPECT_EQ(f->PopulationInYear(1, 1950), 77);
    EXPECT_EQ(f->GetPopulation(1, 1850), 35);  // before 1900 recomputed and stored
    EXPECT_EQ(f->PopulationInYear(1, 1850), 35);
    f->PopulationInYear(1, 2010) = 12;  // cohorts not filled yet
    EXPECT_EQ(f->GetPopulation(1, 2010), 12);
}

TEST(Economy, GDPPerCapitaOfAnEmptyRegionIsOne) {
    auto f = MakeModel(2000);
    f->GDP(2, 2000) = 500;
    EXPECT_EQ(f->GDPPerCapita(2, 2000), 1);
    f->PopulationInYear(2, 2000) = 250;
    EXPECT_EQ(f->GDPPerCapita(2, 2000), 2);
    f->GovtPolicy(2, 2000) = vd::GovtDespotism;
    EXPECT_EQ(f->GDPPerCapita(2, 2000), 1.7);
}

TEST(Economy, EffectiveIntensitiesFollowTheOutlook) {
    auto f = MakeModel(2000);
    f->EnergyIntensity(1, 2000) = 0.2;
    f->EnergyLiqIntensity(1, 2000) = 0.1;
    f->FoodIntensity(1, 2000) = 0.5;
    f->Outlook(1, 2000) = 100;
    const double factor = f->OutlookFactor(1, 2000);
    EXPECT_DOUBLE_EQ(factor, 1.15);
    EXPECT_EQ(f->EffectiveEnergyIntensity(1, 2000), 0.2 * factor);
    EXPECT_EQ(f->EffectiveLiqIntensity(1, 2000), 0.1 * factor);
    EXPECT_EQ(f->EffectiveFoodIntensity(1, 2000), 0.5 * factor);
}

TEST(Economy, GrowthModifierValues) {
    const double expected[11] = {-7.5, -6, -4.5, -3, -1.5, 0, 1, 1.8, 2.5, 3.1, 3.5};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(TfFunc::GDPGrowthModifierValue(level), expected[level]) << level;
    EXPECT_EQ(TfFunc::GDPGrowthModifierValue(-1), 0);
    EXPECT_EQ(TfFunc::GDPGrowthModifierValue(11), 0);
}

TEST(GrowthSteps, HabitatProtectionCostsByLevelAndByChange) {
    struct Case {
        int from, to;
        double cost;  // level term plus change term
    } cases[] = {
        {0, 0, 0},         {0, 1, -0.0055}, {0, 2, -0.026}, {1, 1, -0.0015}, {1, 2, -0.022},
        {1, 0, 0.004},     {2, 2, -0.006},  {2, 0, 0.02},   {2, 1, 0.0145},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(growth::HabitatLevelTerm(c.to) + growth::HabitatChangeTerm(c.from, c.to), c.cost,
                    1e-15)
            << c.from << "->" << c.to;
}

TEST(GrowthSteps, EnergyShortage) {
    EXPECT_EQ(growth::EnergyShortageFactor(1, 1000, 1000, 10, 30, 0.7), 1);  // supply meets demand
    EXPECT_EQ(growth::EnergyShortageFactor(1, 5, 0, 10, 30, 0.7), 1);        // no demand
    // a = e^(-100/30) = 0.035673993347252; a + (1 - a) (10/1010)^0.7.
    EXPECT_HAND(growth::EnergyShortageFactor(1, 0, 1000, 10, 30, 0.7), 0.073798033444227438);
    // Despotism: b = e^(-50/40) = 0.28650479686019; b + (1 - b) (500/1080)^0.6.
    EXPECT_HAND(growth::EnergyShortageFactor(0.5, 420, 1000, 80, 40, 0.6), 0.73599352667242997);
    // A small weight of the short form of energy leaves most of the growth.
    EXPECT_GT(growth::EnergyShortageFactor(0.05, 0, 1000, 10, 30, 0.7), 0.8);
}

TEST(GrowthSteps, FoodShortage) {
    EXPECT_EQ(growth::FoodShortageFactor(900, 1000, 10), 1);  // nine tenths are enough
    EXPECT_DOUBLE_EQ(growth::FoodShortageFactor(0, 1000, 10), 0.75 + 0.25 * std::pow(10.0 / 910, 0.6));
}

TEST(GrowthSteps, SoftFloorAndPoorRegions) {
    struct Case {
        double g;
        double floored;
    } floors[] = {
        {0.95, 0.95},
        {0.9, 0.9},
        {0.5, 0.75 + 0.28225146 * 0.015625},
        {0, 0.75},
        {-0.2, 0.75 + 0.28225146 * std::pow(0.2, 6)},
    };
    for (const auto& c : floors) EXPECT_DOUBLE_EQ(growth::SoftFloor(c.g), c.floored) << c.g;
    EXPECT_NEAR(growth::SoftFloor(0.9 - 1e-12), 0.9, 1e-7);  // continuous at 0.9

    EXPECT_EQ(growth::PoorRegion(0.8, 1), 0.8);
    EXPECT_EQ(growth::PoorRegion(0.95, 0.2), 0.95);
    EXPECT_DOUBLE_EQ(growth::PoorRegion(0.8, 0.5), 1);
    EXPECT_DOUBLE_EQ(growth::PoorRegion(0.8, 0.2), 1.04);  // below 0.5 a head: growth
    EXPECT_DOUBLE_EQ(growth::PoorRegion(0.8, 0.8), 0.96);
}

TEST(GrowthSteps, Demography) {
    struct Case {
        double pg;
        double exponent;
    } cases[] = {{1.02, 0.7}, {1.0, 0.85}, {0.99, 0.85}, {0.98, 1}, {0.96, 1}, {0.95, 1.2},
                 {0.92, 1.2}, {0.9, 1.5}, {0.5, 1.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(growth::Demography(0.8, c.pg), 0.8 * std::pow(c.pg, c.exponent)) << c.pg;
    EXPECT_EQ(growth::Demography(0.83, 1.0), 0.83);
    EXPECT_LT(growth::Demography(0.75, 0.8), 0.75);  // after the floor
}

// A region whose every later step of the growth computation is neutral: energy and food
// supplied, no trade money, empty cohorts (so the population holds its stored value) and GDP
// per head 1. Growth then differs between two such states only by the steps that differ.
std::unique_ptr<TfFunc> NeutralRegion(int year = 2000) {
    auto f = MakeModel(year, 1990);
    for (int p = 1; p <= 8; ++p) {
        SetEconomy(*f, p, 1900, 2200, 1000, 1000);
        for (int y = 1900; y <= 2200; ++y) {
            f->GDPGrowthModifier(p, y) = 5;
            f->Outlook(p, y) = 30;
            f->GovtPolicyNew(p, y) = vd::GovtFreedom;
            f->EnergyOther(p, y, 1) = 10;
            f->EnergyLiquids(p, y, 1) = 10;
            f->Traded(p, y, vd::GoodFood) = 1;
        }
    }
    return f;
}

double Growth(TfFunc& f, int year = 2000) {
    f.ComputeGDPGrowth(1, year);
    return f.GetGDPGrowth(1, year);
}

TEST(Economy, GrowthBaseIsWrittenBeforeALaterStepFails) {
    // In 1903 the change of habitat protection would be read five years back, before the
    // series begins: the computation ends there and keeps the base of step one.
    auto f = NeutralRegion(1903);
    f->PopulationGrowth(1, 1903) = 0.5;
    EXPECT_DOUBLE_EQ(Growth(*f, 1903), 1.007);
    EXPECT_EQ(f->PopulationGrowth(1, 1903), 0.5);
    f->GDPGrowthModifier(1, 1903) = 8;
    f->Outlook(1, 1903) = 55;
    f->GTR(1, 1903) = 1;
    EXPECT_DOUBLE_EQ(Growth(*f, 1903), 1 + (2.5 + 0.7 + 1 - 0.7) / 100);
}

TEST(Economy, GrowthOfTheStandingPoliciesAndTheirChanges) {
    auto neutralModel = NeutralRegion();
    const double neutral = Growth(*neutralModel);
    EXPECT_EQ(neutralModel->GetPopulationGrowth(1, 2000), 1);

    struct Case {
        const char* what;
        void (*set)(TfFunc&);
        double change;
    } cases[] = {
        {"heavy tax", [](TfFunc& f) { f.GDPGrowthModifier(1, 2000) = 1; }, -0.06},
        {"strongest stimulus", [](TfFunc& f) { f.GDPGrowthModifier(1, 2000) = 10; }, 0.035},
        {"consumerist outlook", [](TfFunc& f) { f.Outlook(1, 2000) = 80; }, 0.02},
        {"green tax reform", [](TfFunc& f) { f.GTR(1, 2000) = 1; }, -0.007},
        {"factory rule introduced",
         [](TfFunc& f) { f.RunFactoriesWhenEnergyAvailable(1, 2000) = 1; }, -0.005 - 0.02},
        {"factory rule kept",
         [](TfFunc& f) {
             f.RunFactoriesWhenEnergyAvailable(1, 1995) = 1;
             f.RunFactoriesWhenEnergyAvailable(1, 2000) = 1;
         },
         -0.005},
        {"factory rule lifted", [](TfFunc& f) { f.RunFactoriesWhenEnergyAvailable(1, 1995) = 1; }, 0.02},
        {"strict habitat protection introduced", [](TfFunc& f) { f.HabitatProtection(1, 2000) = 2; },
         -0.006 - 0.02},
        {"strict habitat protection kept",
         [](TfFunc& f) {
             f.HabitatProtection(1, 1995) = 2;
             f.HabitatProtection(1, 2000) = 2;
         },
         -0.006},
        {"two persistent-pollution steps",
         [](TfFunc& f) { f.PollutionPersistentIntensityChange_Turn(1, 2000) = 2; }, -0.008},
        {"war on terror at 5", [](TfFunc& f) { f.WarOnTerror(1, 2000) = 5; }, -0.008},
        {"war on terror at 2", [](TfFunc& f) { f.WarOnTerror(1, 2000) = 2; }, -0.0015},
        // The factors apply to the growth of the steps before them: 1.007 here.
        {"despotism chosen", [](TfFunc& f) { f.GovtPolicyNew(1, 2000) = vd::GovtDespotism; },
         1.007 * -0.01},
        {"own financial crisis", [](TfFunc& f) { f.FinancialCrisis(1, 2000) = 1; }, 1.007 * -0.02},
        {"three others in a financial crisis",
         [](TfFunc& f) {
             for (int q : {2, 5, 8}) f.FinancialCrisis(q, 2000) = 1;
         },
         1.007 * -0.06 / 12},
        {"wealth brake at 30 a head", [](TfFunc& f) { f.GDP(1, 2000) = 30000; }, 1.007 * -0.01},
    };
    for (const auto& c : cases) {
        auto f = NeutralRegion();
        c.set(*f);
        EXPECT_NEAR(Growth(*f) - neutral, c.change, 1e-12) << c.what;
    }
}

TEST(Economy, GrowthUnderAnElectricityShortage) {
    auto neutralModel = NeutralRegion();
    const double neutral = Growth(*neutralModel);
    auto f = NeutralRegion();
    f->EnergyIntensity(1, 2000) = 1;
    f->EnergyOther(1, 2000, 1) = 900;
    const double g = Growth(*f);
    // Demand: GDP 1000 x energy intensity 1 x the outlook factor at 30, 0.94: 940; no
    // liquid-fuel intensity, so the liquid-fuel demand is its least, 1, and is met.
    ASSERT_EQ(f->ElectricityDemand(1, 2000), 940);
    ASSERT_EQ(f->LiquidsDemand(1, 2000), 1);
    // wE = sqrt(940) / (sqrt(940) + 1) = 0.96841382381947627; a = e^(-100 wE / 30)
    // = 0.039634866560862582; fE = a + (1 - a) ((900 + 10) / (940 + 10))^0.7 = 0.97151238672983397;
    // growth 1.007 before the factor: 1.007 (fE - 1) = -0.02868702656305719.
    EXPECT_NEAR(g - neutral, -0.02868702656305719, 1e-13);
}

TEST(Economy, GrowthFollowsThePopulationAfterTheFloor) {
    auto neutralModel = NeutralRegion();
    const double neutral = Growth(*neutralModel);
    auto f = NeutralRegion();
    f->PopulationInYear(1, 2001) = 1100;
    EXPECT_DOUBLE_EQ(Growth(*f), neutral * std::pow(1.1, 0.7));
    EXPECT_DOUBLE_EQ(f->GetPopulationGrowth(1, 2000), 1.1);

    // A heavy contraction is floored first, then a shrinking population takes it further.
    auto low = NeutralRegion();
    low->GDPGrowthModifier(1, 2000) = 0;
    low->Outlook(1, 2000) = 0;
    low->FinancialCrisis(1, 2000) = 1;
    const double floored = Growth(*low);
    EXPECT_GE(floored, 0.75);
    EXPECT_LT(floored, 0.9);
    low->PopulationInYear(1, 2001) = 800;
    low->PopulationInYear(1, 2000) = 1000;
    EXPECT_DOUBLE_EQ(Growth(*low), floored * std::pow(0.8, 1.5));
}

TEST(Economy, PoorRegionsTurnAContractionIntoSlowerDecline) {
    auto rich = NeutralRegion();
    rich->GDPGrowthModifier(1, 2000) = 0;
    rich->Outlook(1, 2000) = 0;
    rich->FinancialCrisis(1, 2000) = 1;
    const double floored = Growth(*rich);
    ASSERT_LT(floored, 0.9);
    auto poor = NeutralRegion();
    poor->GDPGrowthModifier(1, 2000) = 0;
    poor->Outlook(1, 2000) = 0;
    poor->FinancialCrisis(1, 2000) = 1;
    poor->GDP(1, 2000) = 250;  // 0.25 a head
    EXPECT_DOUBLE_EQ(Growth(*poor), 1 - (0.25 - 0.5) * (1 - floored) / 1.5);
}

}  // namespace
