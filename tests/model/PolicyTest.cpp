// Tests of the policy steps and their rising prices, welfare, geoengineering, government and locks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EconomyTestSupport.h"

using economytest::MakeModel;
using economytest::SetEconomy;

namespace {

// The current region in 2000: 1000 people and GDP 1000, so the economy's scale is 1000.
std::unique_ptr<TfFunc> PolicyRegion() {
    auto f = MakeModel(2000);
    SetEconomy(*f, 1, 1900, 2200, 1000, 1000);
    // Each year from 1900 to 2200 gets the same figures, so a test that changes one value or asks
    // about a later year works against an otherwise flat history.
    for (int y = 1900; y <= 2200; ++y) {
        f->Outlook(1, y) = 50;
        f->EnergyIntensity(1, y) = 0.5;
        f->PollutionIntensity_Water(1, y) = 0.8;
        f->PollutionIntensity_Air(1, y) = 0.8;
        f->FoodIntensity(1, y) = 1;
    }
    return f;
}

// The price is the first price times one more than the steps already taken this turn: 200, 400,
// 600. Steps are counted per direction, so two green campaigns leave the first consumerist one at
// its own starting price.
TEST(Policy, OutlookCampaignsMoveTenPointsAndCostMoreEachTime) {
    auto f = PolicyRegion();
    f->Outlook(1, 2000) = 15;
    const int32_t first = f->OutlookGreenStepCost();
    EXPECT_EQ(first, 200);  // 0.2 x the economy's scale
    f->OutlookGreenStep();
    EXPECT_EQ(f->Outlook(1, 2000), 5);
    EXPECT_EQ(f->OutlookGreenStepCost(), 2 * first);
    // From 5 a full step would give -5, so the value stops at 0. The step that was cut short still
    // counts and still raises the next price.
    f->OutlookGreenStep();
    EXPECT_EQ(f->Outlook(1, 2000), 0);  // not below green
    EXPECT_EQ(f->OutlookChangeGreen_Turn(1, 2000), 2);
    EXPECT_EQ(f->OutlookGreenStepCost(), 3 * first);

    f->Outlook(1, 2000) = 95;
    EXPECT_EQ(f->OutlookConsumeristStepCost(), 100);
    f->OutlookConsumeristStep();
    EXPECT_EQ(f->Outlook(1, 2000), 100);
    EXPECT_EQ(f->OutlookChangeConsumerist_Turn(1, 2000), 1);
    EXPECT_EQ(f->OutlookConsumeristStepCost(), 200);
    EXPECT_EQ(f->GetOutlook(1, 2000), 100);
    f->Outlook(1, 2000) = 42.5;  // halves to the even neighbour
    EXPECT_EQ(f->GetOutlook(1, 2000), 42);
}

// The surcharge is linear in the steps of the turn, base x (1 + 0.4 x n): 1.4 after one step and
// 2.2 after three, where compounding would give 1.4 cubed, about 2.74.
TEST(Policy, ProgrammesCostFortyPercentMoreForEachStepOfTheTurn) {
    struct Case {
        const char* what;
        int32_t (TfFunc::*cost)();
        void (*setSteps)(TfFunc&, int32_t);
        const char* key;
    } cases[] = {
        {"energy", &TfFunc::EnergyIntensityStepCost,
         [](TfFunc& f, int32_t n) { f.EnergyIntensityChange_Turn(1, 2000) = n; }, "EnergyIntensity"},
        {"liquids", &TfFunc::EnergyLiqIntensityStepCost,
         [](TfFunc& f, int32_t n) { f.EnergyLiqIntensityChange_Turn(1, 2000) = n; },
         "EnergyLiqIntensity"},
        {"food", &TfFunc::FoodIntensityStepCost,
         [](TfFunc& f, int32_t n) { f.FoodIntensityChange_Turn(1, 2000) = n; }, "FoodIntensity"},
        {"water", &TfFunc::PollutionWaterStepCost,
         [](TfFunc& f, int32_t n) { f.PollutionWaterIntensityChange_Turn(1, 2000) = n; },
         "PollutionWaterIntensity"},
        {"air", &TfFunc::PollutionAirStepCost,
         [](TfFunc& f, int32_t n) { f.PollutionAirIntensityChange_Turn(1, 2000) = n; },
         "PollutionAirIntensity"},
        {"persistent", &TfFunc::PollutionPersistentStepCost,
         [](TfFunc& f, int32_t n) { f.PollutionPersistentIntensityChange_Turn(1, 2000) = n; },
         "PollutionPersistentIntensity"},
    };
    for (const auto& c : cases) {
        auto f = PolicyRegion();
        const double base = f->ActionCost(1, 2000, c.key);
        // On a tiny base the surcharge could vanish in the rounding: 1 x 1.4 rounds back to 1.
        // Above 10 the first surcharge is more than 4 units.
        ASSERT_GT(base, 10) << c.what;
        EXPECT_EQ((f.get()->*c.cost)(), base) << c.what;
        c.setSteps(*f, 1);
        EXPECT_EQ((f.get()->*c.cost)(), std::nearbyint(base * 1.4)) << c.what;
        c.setSteps(*f, 3);
        EXPECT_EQ((f.get()->*c.cost)(), std::nearbyint(base * 2.2)) << c.what;
    }
    auto f = PolicyRegion();
    f->PollutionOtherGHGIntensityChange_Turn(1, 2000, 1) = 2;
    // ActionCost is asked after the count was set to 2 and still serves as the price without
    // surcharge, so the factor 1 + 0.4 x 2 belongs to the step cost alone.
    EXPECT_EQ(f->PollutionOtherGHGStepCost(1),
              std::nearbyint(f->ActionCost(1, 2000, "PollutionOtherGHGIntensity1") * 1.8));
    EXPECT_THROW(f->PollutionOtherGHGStepCost(3), vd::ModelError);
}

TEST(Policy, ImprovementStepsStoreTheStepOfTheIntensityAndCountIt) {
    auto f = PolicyRegion();
    // The expected values are taken before the first Improve call, because those calls overwrite
    // the intensities. As all four are taken up front, the exact comparisons below also show that
    // none of the four steps changes the outcome of another.
    const double energy = f->ComputeEnergyIntensity(1, 2000, 0, false, "U", false);
    const double water = f->ComputeEmissionFactor(1, 2000, "W", false, "U", false);
    const double air = f->ComputeEmissionFactor(1, 2000, "A", false, "U", false);
    const double food = f->ComputeFoodIntensity(1, 2000, false, "U");
    EXPECT_LT(energy, 0.5);
    EXPECT_LT(water, 0.8);
    f->ImproveEnergyIntensity();
    f->ImproveWaterPollutionIntensity();
    f->ImproveAirPollutionIntensity();
    f->ImproveFoodIntensity();
    EXPECT_EQ(f->EnergyIntensity(1, 2000), energy);
    EXPECT_EQ(f->PollutionIntensity_Water(1, 2000), water);
    EXPECT_EQ(f->PollutionIntensity_Air(1, 2000), air);
    EXPECT_EQ(f->FoodIntensity(1, 2000), food);
    EXPECT_EQ(f->EnergyIntensityChange_Turn(1, 2000), 1);
    EXPECT_EQ(f->PollutionWaterIntensityChange_Turn(1, 2000), 1);
    EXPECT_EQ(f->PollutionAirIntensityChange_Turn(1, 2000), 1);
    EXPECT_EQ(f->FoodIntensityChange_Turn(1, 2000), 1);

    // The liquid-fuel step counts the step it takes in its own share before storing it.
    f->EnergyLiqIntensity(1, 2000) = 0.1;
    const double liquids = f->ComputeEnergyIntensity(1, 2000, 1, false, "U", false);
    f->ImproveEnergyLiqIntensity();
    EXPECT_EQ(f->EnergyLiqIntensity(1, 2000), liquids);
    EXPECT_EQ(f->EnergyLiqIntensityChange_Turn(1, 2000), 1);
}

TEST(Policy, Welfare) {
    auto f = PolicyRegion();
    // The expected price before rounding: 80.24, 206.06 and 396.87 for levels 1 to 3, and 0 at
    // level 0 because 1 - exp(0) is 0.
    auto cost = [](int level) { return 2.5 * 1000 * std::pow(1.3, level) * (1 - std::exp(-level / 40.0)); };
    EXPECT_EQ(f->WelfareCost(1, 2000), 0);
    EXPECT_EQ(f->WelfareRaiseCost(), std::nearbyint(cost(1)));
    f->LowerWelfare();  // nothing to lower
    EXPECT_EQ(f->GetWelfare(1, 2000), 0);
    EXPECT_EQ(f->WelfareChangeThisTurn(1, 2000), 0);

    f->RaiseWelfare();
    f->RaiseWelfare();
    EXPECT_EQ(f->GetWelfare(1, 2000), 2);
    EXPECT_EQ(f->WelfareChangeThisTurn(1, 2000), 2);
    EXPECT_EQ(f->WelfareCost(1, 2000), std::nearbyint(cost(2)));
    // Differences of the whole costs the budget books.
    EXPECT_EQ(f->WelfareRaiseCost(), std::nearbyint(cost(3)) - std::nearbyint(cost(2)));
    // A saving is negative: 80 - 206 = -126. The raise above is 397 - 206 = 191.
    EXPECT_EQ(f->WelfareLowerSaving(), std::nearbyint(cost(1)) - std::nearbyint(cost(2)));
    f->LowerWelfare();
    EXPECT_EQ(f->GetWelfare(1, 2000), 1);
    // The change is the net of the turn, two raises less one cut, not a count of the three moves.
    EXPECT_EQ(f->WelfareChangeThisTurn(1, 2000), 1);
    EXPECT_EQ(f->WelfareLowerSaving(), -std::nearbyint(cost(1)));  // the whole cost of level 1
    EXPECT_EQ(f->WelfareLowerSaving(), -f->WelfareCost(1, 2000));
}

// A step of welfare costs exactly what it changes in the budget, up and down, also where the
// nearest unit of the exact difference of the two levels' costs is one off.
TEST(Policy, AWelfareStepCostsWhatTheBudgetBooks) {
    auto f = PolicyRegion();
    // Counts the levels where rounding the exact difference gives another price than subtracting
    // the rounded costs. At 1000 people levels 3 and 4 cost 396.87 and 679.48, booked as 397 and
    // 679: the step is 282, while the exact difference of 282.62 would round to 283.
    int roundedApart = 0;
    for (const double population : {1000.0, 777.7, 5123.4, 91.3}) {
        // The whole population sits in the 1980 birth year and the other birth years are zeroed,
        // so the total is exactly the number the price formula uses.
        for (int b = 1800; b <= 2000; ++b) f->PopulationBornAlive(1, 2000, b) = b == 1980 ? population : 0;
        ASSERT_DOUBLE_EQ(f->GetPopulation(1, 2000), population);
        f->Welfare(1, 2000) = 0;
        for (int level = 0; level < 40; ++level) {
            SCOPED_TRACE(testing::Message() << "population " << population << ", level " << level);
            const double before = f->FreeBudget(1, 2000);
            const double exact = 2.5 * population * (std::pow(1.3, level + 1) * (1 - std::exp(-(level + 1) / 40.0)) -
                                                     std::pow(1.3, level) * (1 - std::exp(-level / 40.0)));
            const int32_t raise = f->WelfareRaiseCost();
            if (raise != std::nearbyint(exact)) ++roundedApart;
            f->RaiseWelfare();
            EXPECT_EQ(f->FreeBudget(1, 2000), before - raise);
            const int32_t lower = f->WelfareLowerSaving();
            EXPECT_EQ(lower, -raise);
            f->LowerWelfare();
            EXPECT_EQ(f->FreeBudget(1, 2000), before);
            // The cut above returned to this level; this raise takes the model to the level the
            // next round prices.
            f->RaiseWelfare();
        }
    }
    EXPECT_GT(roundedApart, 0) << "no level whose step the exact difference would price a unit off";
}

TEST(Policy, Geoengineering) {
    auto f = PolicyRegion();
    EXPECT_EQ(f->MaxGeoengineering(), 2);
    f->PlayingWorld = 1;
    EXPECT_EQ(f->MaxGeoengineering(), 15);
    EXPECT_EQ(f->GeoengineeringUnitCost(), 5000);
    EXPECT_EQ(f->GeoengineeringUnitRefund(), -5000);
    // Nothing is in place yet, so the cut must stop at 0 and not go negative. The calls after it
    // give 1, 2 and 1, and the one remaining unit costs one unit price.
    f->DecreaseGeoengineering();
    EXPECT_EQ(f->GetGeoengineering(1, 2000), 0);
    f->IncreaseGeoengineering();
    f->IncreaseGeoengineering();
    f->DecreaseGeoengineering();
    EXPECT_EQ(f->GetGeoengineering(1, 2000), 1);
    EXPECT_EQ(f->GeoengineeringCost(1, 2000), 5000);
    EXPECT_EQ(f->ActionCost(1, 2000, "Geoengineering"), 5000);
}

TEST(Policy, PopulationPolicyAndGovernment) {
    auto f = PolicyRegion();
    f->SetPopulationPolicy(vd::PopPolicyOneChild);
    EXPECT_EQ(f->GetPopulationPolicy(1, 2000), 3);
    f->SetGovtPolicy(2, 2005, vd::GovtDespotism);
    f->SetGovtPolicyNew(2, 2005, vd::GovtFreedom);
    EXPECT_EQ(f->GetGovtPolicy(2, 2005), vd::GovtDespotism);
    EXPECT_EQ(f->GetGovtPolicyNew(2, 2005), vd::GovtFreedom);
    // For the government the answer is a flag and not a year: 1 while the new policy differs from
    // the one in force, 0 once they agree again.
    EXPECT_EQ(f->PolicyLockedUntil(2, 2005, "GovtPolicy"), 1);
    f->SetGovtPolicyNew(2, 2005, vd::GovtDespotism);
    EXPECT_EQ(f->PolicyLockedUntil(2, 2005, "GovtPolicy"), 0);
}

// Sets a policy of region 1 from a year on.
void SetFrom(TfFunc& f, const char* name, int from, int value) {
    // Filling through to 2200 makes a value last until the next change, so changes must be applied
    // oldest first: 1 from 2010, then 0 from 2020, leaves 1 only in 2010 to 2019.
    for (int y = from; y <= 2200; ++y) {
        if (std::string(name) == "Ban0") f.ResearchBan(1, y, 0) = value;
        else if (std::string(name) == "Ban3") f.ResearchBan(1, y, 3) = value;
        else f.SetValI(1, y, name, value);
    }
}

// The lock ends a fixed span after the latest change, 40 years for the research bans and 25 for
// the other locked policies here. The end year itself is still locked: a ban of 2010 answers 2050
// when asked in 2050 and 0 in 2055. Lifting a ban is a change too, so Ban3 is locked from 2020 to
// 2060.
TEST(Policy, LocksAfterAChange) {
    struct Change {
        int year;  // first year of the new value
        int value;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        int asked;
        int32_t lockedUntil;
    } cases[] = {
        {"Ban0", {{2010, 1}}, 2050, 2050},
        {"Ban0", {{2010, 1}}, 2055, 0},
        {"Ban3", {{2010, 1}, {2020, 0}}, 2030, 2060},
        {"GTR", {{2010, 1}}, 2035, 2035},
        {"GTR", {{2010, 1}}, 2040, 0},
        {"HabitatProtection", {{2015, 1}}, 2040, 2040},
        {"HabitatProtection", {{2015, 1}}, 2045, 0},
        {"HabitatProtection", {{2015, 1}, {2020, 2}}, 2040, 2045},  // the latest change wins
        {"RunFactoriesWhenEnergyAvailable", {{1905, 1}}, 1905, 1930},
        {"RunFactoriesWhenEnergyAvailable", {{1900, 1}}, 1920, 0},  // 1900 itself is no change
        {"Stability", {{2010, 1}}, 2015, 0},  // not a locked policy
    };
    for (const auto& c : cases) {
        auto f = PolicyRegion();
        for (const auto& change : c.changes) SetFrom(*f, c.name, change.year, change.value);
        EXPECT_EQ(f->PolicyLockedUntil(1, c.asked, c.name), c.lockedUntil) << c.name << " " << c.asked;
    }
}

}  // namespace
