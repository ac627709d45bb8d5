// Tests of the budget: tax income, the prices of measures by cost key, the spending books and the free budget.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyTestSupport.h"

using economytest::MakeModel;
using economytest::SetEconomy;

namespace {

// TaxIncome uses one form from 2 of GDP a head upwards and another for poorer regions, and the two
// must join without a jump. At GDP 2000 for 1000 people the upper form gives 2000 - 1000 = 1000,
// which times 5 x 0.55 is 2750. Both play modes run because the poorer form has other coefficients
// in world play.
TEST(Budget, TaxIncomeFormsMeetAtTwoAHead) {
    for (bool world : {false, true}) {
        auto f = MakeModel(2000);
        f->PlayingWorld = world;
        SetEconomy(*f, 2, 2000, 2000, 2000, 1000);
        EXPECT_DOUBLE_EQ(f->TaxIncome(2, 2000), 1000 * 5 * 0.55) << world;
        // A GDP lower by 1e-9 moves the tax by a few billionths at most, so the tolerance of 1e-6
        // absorbs that but still catches a step between the forms.
        f->GDP(2, 2000) = 2000 - 1e-9;  // just below: the form of the poorer regions
        EXPECT_NEAR(f->TaxIncome(2, 2000), 1000 * 5 * 0.55, 1e-6) << world;
    }
}

// Apart from crises, a rich region pays on GDP less population, 5000 - 1000 = 4000. Despotism
// counts only 85% of GDP, hence 4250. A crisis at home leaves 0.7 of the tax and each crisis
// elsewhere takes 2% more: with three others, 4000 x 0.7 x 0.94 x 2.75 = 7238.
TEST(Budget, TaxIncome) {
    struct Case {
        const char* what;
        double gdp, population;
        bool world, despotism, ownCrisis;
        int othersInCrisis;
        double budgetFactor;
        int scenario;
        // The rows write the budget factor and the scenario's 1.1 into this value themselves, as
        // in 4000 x 1.2; the check multiplies only the crisis factor in separately. A new row must
        // do the same.
        double beforeFactors;  // the tax of the turn before the budget factor, x 5 x 0.55
        double crisisFactor;
    } cases[] = {
        {"rich region", 5000, 1000, false, false, false, 0, 1, 1, 4000, 1},
        {"poor region", 1000, 1000, false, false, false, 0, 1, 1, 0.1 * 1000 + 1000.0 / 5, 1},
        {"poor world", 1000, 1000, true, false, false, 0, 1, 1, 0.3 * 1000 + 1000.0 / 10, 1},
        {"despotism", 5000, 1000, false, true, false, 0, 1, 1, 4250 - 1000, 1},
        {"own crisis and three others", 5000, 1000, false, false, true, 3, 1, 1, 4000, 0.7 * 0.94},
        {"seven others", 5000, 1000, false, false, false, 7, 1, 1, 4000, 0.86},
        {"generous budget", 5000, 1000, false, false, false, 0, 1.2, 1, 4000 * 1.2, 1},
        {"asteroid scenario", 5000, 1000, false, false, false, 0, 1, 7, 4000 * 1.1, 1},
    };
    for (const auto& c : cases) {
        // A new model for each row, so that a crisis or a policy set by one row can't lower the
        // tax of the next.
        auto f = MakeModel(2000);
        f->PlayingWorld = c.world;
        f->BudgetFactor = c.budgetFactor;
        f->Scenario = c.scenario;
        SetEconomy(*f, 2, 2000, 2000, c.gdp, c.population);
        if (c.despotism) f->GovtPolicy(2, 2000) = vd::GovtDespotism;
        if (c.ownCrisis) f->FinancialCrisis(2, 2000) = 1;
        // Region 2 is left out because it is the one taxed; its own crisis has a separate, heavier
        // factor. A row takes the first othersInCrisis entries, so 7 is the largest count allowed.
        const int others[7] = {1, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < c.othersInCrisis; ++i) f->FinancialCrisis(others[i], 2000) = 1;
        EXPECT_NEAR(f->TaxIncome(2, 2000), c.beforeFactors * c.crisisFactor * 5 * 0.55, 1e-9) << c.what;
    }
}

// Region 2 in 2000: 1000 people, GDP 4000 (4 a head), so the economy's scale E is 1000 x 4^0.9.
std::unique_ptr<TfFunc> CostRegion() {
    auto f = MakeModel(2000);
    SetEconomy(*f, 2, 2000, 2000, 4000, 1000);
    // 0.5 is the base height of the sea defences: there SeaDefencesMaintenance costs nothing, and
    // the sea defence tests overwrite it with their own height.
    f->SeaDefences(2, 2000) = 0.5;
    return f;
}

// Costs worked out by hand and rounded to whole money: GDP 4000 for 1000 people scales a
// measure's coefficient by 1000 x 4^0.9 = 3482.2022531844965.

TEST(Budget, ActionCostOfTheLevelPolicies) {
    // Level policies read their level from the model, so a row first sets it and then prices the
    // key. A level beyond the known ones costs 0, as Stability 3 and medical level 5 show, and so
    // does an unknown key. A negative cost is income for the region.
    struct Case {
        const char* key;
        // A plain function pointer: the row lambdas must capture nothing, which is why they name
        // region 2 and year 2000 outright.
        void (*set)(TfFunc&);
        double cost;
    } cases[] = {
        {"Stability", [](TfFunc&) {}, 0},
        {"Stability", [](TfFunc& f) { f.Stability(2, 2000) = 1; }, 139},  // 0.04: 139.29
        {"Stability", [](TfFunc& f) { f.Stability(2, 2000) = 2; }, 418},  // 0.12: 417.86
        {"Stability", [](TfFunc& f) { f.Stability(2, 2000) = 3; }, 0},
        {"WarOnTerror", [](TfFunc& f) { f.WarOnTerror(2, 2000) = 2; }, 317},  // 0.03 x 2^1.6: 316.68
        {"WarOnTerror", [](TfFunc&) {}, 0},
        {"MedicalPersistentPollutionProtection",
         [](TfFunc& f) { f.MedicalPersistentPollutionProtection(2, 2000) = 1; }, 500},
        {"MedicalPersistentPollutionProtection",
         [](TfFunc& f) { f.MedicalPersistentPollutionProtection(2, 2000) = 4; }, 5000},
        {"MedicalPersistentPollutionProtection",
         [](TfFunc& f) { f.MedicalPersistentPollutionProtection(2, 2000) = 5; }, 0},
        {"Geoengineering", [](TfFunc& f) { f.Geoengineering(2, 2000) = 3; }, 15000},
        {"Revolution", [](TfFunc&) {}, 0},
        {"Revolution",
         [](TfFunc& f) {
             // The price follows the economy under the government still in force. Despotism counts
             // 4 x 0.85 = 3.4 a head, so this revolution costs 903, while the key with the
             // question mark prices the same region at 4 a head and gives 1045.
             f.GovtPolicy(2, 2000) = vd::GovtDespotism;
             f.GovtPolicyNew(2, 2000) = vd::GovtFreedom;
         },
         903},  // despotism, 3.4 a head: 0.3 x 1000 x 3.4^0.9 = 902.51
        {"Revolution?", [](TfFunc&) {}, 1045},  // 0.3: 1044.66
        {"OutlookChangeGreen", [](TfFunc&) {}, 696},  // 0.2: 696.44
        {"GTRBusinessDonation", [](TfFunc&) {}, -348},  // -0.1: -348.22
        {"GetGDPStimMod0", [](TfFunc&) {}, -2000},  // the heaviest tax adds half of GDP
        {"GetGDPStimMod10", [](TfFunc&) {}, 2000},
        {"GetGDPStimMod5", [](TfFunc&) {}, 0},
        {"NoSuchMeasure", [](TfFunc&) {}, 0},
    };
    for (const auto& c : cases) {
        auto f = CostRegion();
        c.set(*f);
        EXPECT_EQ(f->ActionCost(2, 2000, c.key), c.cost) << c.key;
    }
}

// Maintenance is paid on the height above 0.5 after adding the key's two digits as tenths. The
// three rows costing 184 all reach an excess of 2: 1.5 + 1.0 - 0.5, 2.5 + 0 - 0.5 and 0.5 + 2.0 -
// 0.5. An upgrade is priced in steps of 0.5, each paying a part scaled by the economy plus 150
// times the height it reaches.
TEST(Budget, ActionCostOfSeaDefences) {
    struct Case {
        const char* key;
        double height;
        double cost;
    } cases[] = {
        // 0.02 x 2^1.4 x 3482.20: 183.79
        {"SeaDefencesMaintenance10", 1.5, 184},
        {"SeaDefencesMaintenance10", 90, 0},
        {"SeaDefencesMaintenance", 0.5, 0},
        {"SeaDefencesMaintenance00", 2.5, 184},
        {"SeaDefencesMaintenance20", 0.5, 184},
        {"SeaDefencesMaintenance", 0.0, 0},  // below the base height: nothing to maintain
        // 0.02 x 1.5^1.4 x 3482.20 = 122.86, plus 150 x 1.5: 347.86
        {"SeaDefencesUpgr05", 1, 348},
        // 3 x 122.86 + 150 x (1.5 + 2 + 2.5): 1268.58
        {"SeaDefencesUpgr15", 1, 1269},
    };
    for (const auto& c : cases) {
        auto f = CostRegion();
        f->SeaDefences(2, 2000) = c.height;
        EXPECT_EQ(f->ActionCost(2, 2000, c.key), c.cost) << c.key << " " << c.height;
    }
    auto f = CostRegion();
    // World play multiplies only the part that grows with the height, by 8; the part scaled by the
    // economy stays as it is. Two steps from height 1 reach 1.5 and 2.
    f->PlayingWorld = 1;
    f->SeaDefences(2, 2000) = 1;
    // 2 x 122.86 + 8 x 150 x (1.5 + 2): 4445.72
    EXPECT_EQ(f->ActionCost(2, 2000, "SeaDefencesUpgr10"), 4446);
}

// Each measure weighs a farming scale against an industrial one. Here they are 3 x 2 = 6 and 1.4 x
// 4000 = 5600, so the water measure costs 0.12 x (0.3 x 6 + 0.7 x 5600) = 470.6, rounded to 471.
TEST(Budget, ActionCostOfSteps) {
    auto f = CostRegion();
    f->FoodCoeff(2, 2000) = 2;
    f->EnergyIntensity(2, 2000) = 0.5;
    f->Outlook(2, 2000) = 50;
    f->ProtectionDrought(2, 2000) = 2;
    const double crops = 6;
    const double industry = ((0.5 - 0.3) * 2 + 1) * 4000;
    EXPECT_EQ(f->CropYieldx3(2, 2000), crops);
    EXPECT_DOUBLE_EQ(f->IndustryScale(2, 2000), industry);
    struct Case {
        const char* key;
        double cost;
    } cases[] = {
        {"EnergyIntensity", 0.15 * industry},
        {"PollutionOtherGHGIntensity2", 0.12 * industry},
        {"PollutionWaterIntensity", 0.12 * (0.3 * crops + 0.7 * industry)},
        {"PollutionAirIntensity", 0.12 * (0.1 * crops + 0.9 * industry)},
        {"PollutionOtherGHGIntensity0", 0.12 * (0.5 * crops + 0.5 * industry)},
        {"PollutionOtherGHGIntensity1", 0.16 * (0.85 * crops + 0.15 * industry)},
        {"ProtectionDrought", 1.2718},  // by hand: (0.03 x 2^1.9 + 0.1) x 6 = 1.2718
        {"ProtectionFlashFloods", 0.1 * crops},
    };
    for (const auto& c : cases) EXPECT_EQ(f->ActionCost(2, 2000, c.key), std::nearbyint(c.cost)) << c.key;

    // Industry is measured by the larger of GDP and population.
    f->GDP(2, 2000) = 500;
    // GDP 500 is below the population of 1000, so the population takes its place and the intensity
    // factor of 1.4 still applies.
    EXPECT_DOUBLE_EQ(f->IndustryScale(2, 2000), 1.4 * 1000);
}

// Geoengineering costs 5000 a level, so a million levels come to 5,000,000,000, more than a 32-bit
// integer holds. The price must raise an error and not wrap round to a wrong or negative amount.
TEST(Budget, ActionCostOutsideThe32BitRangeRaisesTheRangeError) {
    auto f = CostRegion();
    f->Geoengineering(2, 2000) = 1000000;
    EXPECT_THROW(f->ActionCost(2, 2000, "Geoengineering"), vd::ModelError);
}

// The slot and the year are checked before the key is looked at: the unknown key costs 0 for
// region 2 in 2000 but throws here.
TEST(Budget, ActionCostOfASlotOrYearOutsideTheRegionsRaisesTheRangeError) {
    // Also for keys that read nothing of the region, and for the reference slots 9..16.
    struct Case {
        int player, year;
        const char* key;
    } cases[] = {
        {9, 2000, "NoSuchMeasure"}, {0, 2000, "NoSuchMeasure"},  {2, 2203, "NoSuchMeasure"},
        {10, 2000, "GetGDPStimMod0"}, {2, 1899, "GetGDPStimMod5"}, {16, 2000, "SeaDefencesUpgr10"},
    };
    auto f = CostRegion();
    for (const auto& c : cases)
        EXPECT_THROW(f->ActionCost(c.player, c.year, c.key), vd::ModelError)
            << c.player << " " << c.year << " " << c.key;
}

// The coefficient depends on the key alone, so no model is needed. Stability gives 0 because its
// share depends on the level in force. The tax keys follow (n - 5) / 10 for n from 0 to 10, so 3
// gives -0.2 and 11 gives 0.
TEST(Budget, ActionCostCoefficients) {
    struct Case {
        const char* key;
        double k;
    } cases[] = {
        {"WarOnTerror", 0.03},          {"OutlookChangeConsumerist", 0.1},
        {"PollutionOtherGHGIntensity1", 0.16}, {"Revolution?", 0.3},
        {"FlashFloods", 0.02},          {"FinancialCrisis_Other7", 0.14},
        {"FinancialCrisis_Other0", 0},  {"GetGDPStimMod3", -0.2},
        {"GetGDPStimMod11", 0},         {"Stability", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TfFunc::ActionCostCoefficient(c.key), c.k) << c.key;
}

// AddPointsSpent takes no player or year: it adds to the book of the current player in the current
// year, here player 1 in 2000, and keeps fractions. Books run from 1 to 10, so 0 and 11 throw.
TEST(Budget, SpendingBooksOfTheCurrentPlayer) {
    auto f = MakeModel(2000);
    f->AddPointsSpent(vd::SpendResearch, 120.5);
    f->AddPointsSpent(vd::SpendResearch, 10);
    EXPECT_EQ(f->GetPointsSpent(1, 2000, vd::SpendResearch), 130.5);
    f->PointsSpentThisYear(3, 2000, vd::SpendEnergy) = 77;  // another player's turn file
    EXPECT_EQ(f->GetPointsSpent(3, 2000, vd::SpendEnergy), 77);
    EXPECT_THROW(f->AddPointsSpent(11, 1), vd::ModelError);
    EXPECT_THROW(f->GetPointsSpent(1, 2000, 0), vd::ModelError);
}

// The current region in 2000 with nothing in force and no damage: its free budget is its tax.
std::unique_ptr<TfFunc> QuietRegion() {
    auto f = MakeModel(2000);
    SetEconomy(*f, 1, 1900, 2200, 4000, 1000);
    for (int y = 1900; y <= 2200; ++y) {
        // 5 is the neutral tax setting, priced at 0. Leaving it at 0 would mean the heaviest tax
        // and add half of GDP to every free budget below.
        f->GDPGrowthModifier(1, y) = 5;
        f->SeaDefences(1, y) = 0.5;
        f->SoilQuality(1, y) = 100;
    }
    return f;
}

TEST(Budget, FreeBudgetOfAQuietRegionIsItsTax) {
    auto f = QuietRegion();
    // Checked first, since damage of any of these kinds would be taken from the free budget and
    // the comparison with the tax would no longer hold.
    ASSERT_EQ(f->WaterPollution(1, 2000, 2) + f->AirPollution(1, 2000, 2) +
                  f->PersistentPollution(1, 2000, 2, true) + f->ClimateImpact(1, 2000, 2) +
                  f->ExtinctSpeciesEffect(1, 2000, 2),
              0);
    const double tax = f->TaxIncome(1, 2000);
    EXPECT_EQ(f->FreeBudget(1, 2000), std::nearbyint(tax));
    EXPECT_EQ(tax, 3000 * 5 * 0.55);
}

TEST(Budget, FreeBudgetTakesEveryTerm) {
    auto f = QuietRegion();
    const double tax = 3000 * 5 * 0.55;  // as above
    f->AddDebtThisYear(700);
    f->Welfare(1, 2000) = 2;
    f->GDPGrowthModifier(1, 2000) = 0;  // heaviest tax: adds half of GDP
    f->Geoengineering(1, 2000) = 1;
    f->Stability(1, 2000) = 1;
    f->AddPointsSpent(vd::SpendEnergy, 100.25);
    f->AddPointsSpent(vd::SpendUnused1, 50.25);
    const double welfare = f->WelfareCost(1, 2000);
    // By hand: 2.5 x 1000 x 1.3^2 x (1 - e^(-2/40)) = 4225 x 0.0487706 = 206.06.
    EXPECT_EQ(welfare, 206);
    // Level 1: 0.04 x 1000 people x (4 a head)^0.9 = 139.29.
    const double stability = 139;
    EXPECT_EQ(f->ActionCost(1, 2000, "Stability"), stability);
    // The sum is 700 + 8250 - 206 + 2000 - 5000 - 139 - 150.5 = 5454.5. The books enter with their
    // fractions and the total is rounded once, with a half going to the even neighbour: 5454.
    EXPECT_EQ(f->FreeBudget(1, 2000),
              std::nearbyint(700 + tax - welfare + 2000 - 5000 - stability - 150.5));
    // Every one of the ten books counts.
    f->PointsSpentThisYear(1, 2000, vd::SpendUnused10) = 0.5;
    EXPECT_EQ(f->FreeBudget(1, 2000),
              std::nearbyint(700 + tax - welfare + 2000 - 5000 - stability - 151));
}

TEST(Budget, FreeBudgetPaysEveryStandingCostAndDamage) {
    // One cost at a time on the quiet region: the free budget is its tax less that cost, with
    // the prices rounded one by one and the damage taken as it stands.
    struct Case {
        const char* what;
        void (*set)(TfFunc&);
        // Computed from the changed model, so this test checks that FreeBudget subtracts the cost,
        // not how large the cost is.
        double (*cost)(TfFunc&);
    } cases[] = {
        {"space defences of the year", [](TfFunc& f) { f.SpaceDefences(1, 2000) = 40; },
         [](TfFunc&) { return 40.0; }},
        {"war on terror", [](TfFunc& f) { f.WarOnTerror(1, 2000) = 3; },
         [](TfFunc& f) { return double(f.ActionCost(1, 2000, "WarOnTerror")); }},
        {"medical protection", [](TfFunc& f) { f.MedicalPersistentPollutionProtection(1, 2000) = 2; },
         [](TfFunc& f) { return double(f.ActionCost(1, 2000, "MedicalPersistentPollutionProtection")); }},
        {"sea defences above the base", [](TfFunc& f) { f.SeaDefences(1, 2000) = 2.5; },
         [](TfFunc& f) { return double(f.ActionCost(1, 2000, "SeaDefencesMaintenance")); }},
        {"revolution under way",
         [](TfFunc& f) {
             f.GovtPolicy(1, 2000) = vd::GovtDespotism;
             f.GovtPolicyNew(1, 2000) = vd::GovtFreedom;
         },
         [](TfFunc& f) { return double(f.ActionCost(1, 2000, "Revolution")); }},
        {"water pollution",
         [](TfFunc& f) {
             f.EnergyIntensity(1, 2000) = 0.5;
             f.PollutionIntensity_Water(1, 2000) = 0.5;
         },
         [](TfFunc& f) { return f.WaterPollution(1, 2000, 2); }},
        {"warming", [](TfFunc& f) { f.TempChange(2000) = 1.5; },
         [](TfFunc& f) { return f.ClimateImpact(1, 2000, 2); }},
        {"extinct species", [](TfFunc& f) { f.ExtinctSpecies(1, 2000) = 10; },
         [](TfFunc& f) { return f.ExtinctSpeciesEffect(1, 2000, 2); }},
    };
    for (const auto& c : cases) {
        auto f = QuietRegion();
        c.set(*f);
        const double cost = c.cost(*f);
        // A cost of 1 or less could vanish in the rounding, and the row would then pass even if
        // FreeBudget ignored the cost.
        ASSERT_GT(cost, 1) << c.what;
        // The tax is read again after the change because a row may alter it too: under despotism
        // it falls from 8250 to (3400 - 1000) x 2.75 = 6600.
        EXPECT_EQ(f->FreeBudget(1, 2000), std::nearbyint(f->TaxIncome(1, 2000) - cost)) << c.what;
    }
}

}  // namespace
