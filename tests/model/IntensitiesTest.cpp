// Tests of the emission factors, the energy and liquid-fuel intensities and the transport factor.
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyTestSupport.h"
#include "HandWorked.h"

using economytest::MakeModel;
using economytest::SetEconomy;

namespace {

// Expected values are worked out by hand from the formulas, not by the code's own:
//   target of a factor with floor m, at GDP per head g and research levels summing to L:
//     A = 0.65 e^(-(5g + L)/20) + m + 0.05 e^(-(5g + L)/250)
//   target of the energy intensity:
//     E = 0.25 e^(-(5g + L)/60) + 0.02 + 0.04 e^(-(5g + L)/1000)
// Region() below has g = 1 and L = 10, so 5g + L = 15:
//   A(m) = 0.65 e^-0.75 + m + 0.05 e^-0.06 = 0.354126485960872 + m
//   E    = 0.25 e^-0.25 + 0.02 + 0.04 e^-0.015 = 0.25410467335197372
// Region 1 in 2000 with one unit of GDP a head, research levels summing to 10 and outlook 50.
std::unique_ptr<TfFunc> Region(int year = 2000) {
    auto f = MakeModel(year, 1990);
    SetEconomy(*f, 1, 1900, 2200, 1000, 1000);
    for (int y = 1899; y <= 2200; ++y) f->TechnologyLevel(1, y, 4) = 10;
    for (int y = 1900; y <= 2200; ++y) {
        f->Outlook(1, y) = 50;
        f->PollutionIntensity_Water(1, y) = 0.8;
        f->PollutionIntensity_Air(1, y) = 0.8;
        f->PollutionIntensity_OtherGHG(1, y, 1) = 0.8;
        f->EnergyIntensity(1, y) = 0.5;
    }
    return f;
}

TEST(Intensities, EmissionFactorStepAndDrift) {
    // Water, m = 0.05: A = 0.404126485960872; R = A + (V - A) u t, where u = 0.86 with "U" and
    // t = 1 - (20 - outlook)/1000 with "T" (x 0.975 under the green tax reform).
    struct Case {
        const char* what;
        double v;
        double outlook;
        int gtr;
        const char* options;
        double expected;
    } cases[] = {
        {"no option keeps the factor", 0.8, 50, 0, "", 0.8},
        // A + 0.395873514039128 x 0.86
        {"improvement step", 0.8, 50, 0, "U", 0.74457770803452208},
        // t = 1.03: A + 0.395873514039128 x 1.03
        {"drift of a consumerist region rises", 0.8, 50, 0, "T", 0.81187620542117384},
        // t = 1.03 x 0.975 = 1.00425
        {"drift under the green tax reform", 0.8, 50, 1, "T", 0.80168246243466629},
        // u t = 0.86 x 0.99 = 0.8514
        {"both", 0.8, 10, 0, "TU", 0.74117319581378558},
        // A + (0.06 - A) x 0.99 = A - 0.340126485960872 x 0.99
        {"below its target it moves up", 0.06, 10, 0, "T", 0.06344126485960872},
    };
    for (const auto& c : cases) {
        auto f = Region();
        f->PollutionIntensity_Water(1, 2000) = c.v;
        f->Outlook(1, 2000) = c.outlook;
        f->GTR(1, 2000) = c.gtr;
        EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "W", false, c.options, false), c.expected) << c.what;
        EXPECT_EQ(f->PollutionIntensity_Water(1, 2000), c.v);  // stores nothing
    }
}

TEST(Intensities, EmissionFactorKindsFloorsAndOutlook) {
    auto f = Region();
    // Nitrous oxide, m = 0.07: A = 0.424126485960872; A + (0.8 - A) x 0.86.
    EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "G1", false, "U", false), 0.74737770803452208);
    // An unknown kind is the air factor, m = 0.03: A = 0.384126485960872; A + (0.8 - A) x 0.86.
    EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "unknown", false, "U", false), 0.74177770803452208);
    // By the outlook of 50: x (50/100 + 0.5) = x 1.
    EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "A", true, "U", false), 0.74177770803452208);
    // Outlook 100: x 1.5.
    f->Outlook(1, 2000) = 100;
    EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "A", true, "", false), 1.2);

    // A rich, researched region's factor cannot fall below 0.01.
    SetEconomy(*f, 1, 2000, 2000, 100000, 1000);
    f->PollutionIntensity_Air(1, 2000) = 0.001;
    EXPECT_EQ(f->ComputeEmissionFactor(1, 2000, "A", false, "U", false), 0.01);
}

TEST(Intensities, UnavailableFactorsStayApartFromTheOutlook) {
    // Greenhouse gases before 1965 without warming, persistent pollution below its threshold.
    auto f = Region(1960);
    f->PollutionIntensity_OtherGHG(1, 1960, 0) = 0.004;
    f->PollutionIntensity_Persistent(1, 1960) = 0.7;
    f->Outlook(1, 1960) = 30;
    for (const char* options : {"U", "T", "UT"}) {
        EXPECT_EQ(f->ComputeEmissionFactor(1, 1960, "G0", false, options, true), 0.004) << options;
        EXPECT_EQ(f->ComputeEmissionFactor(1, 1960, "P", false, options, true), 0.7) << options;
    }
    EXPECT_DOUBLE_EQ(f->ComputeEmissionFactor(1, 1960, "P", true, "U", false), 0.7 * 0.8);
    auto g = Region(1965);
    g->PollutionIntensity_OtherGHG(1, 1965, 0) = 0.8;
    EXPECT_LT(g->ComputeEmissionFactor(1, 1965, "G0", false, "U", false), 0.8);
}

TEST(Intensities, LookaheadFollowsSixTenthsOfAFallAndAWholeRise) {
    // Water after an improvement step: R = A + (0.8 - A) x 0.86 = 0.74457770803452208, with
    // A = A(g = 1) = 0.404126485960872; then the target B at the GDP per head five years on:
    //   B(3)   = 0.65 e^-1.25 + 0.05 + 0.05 e^-0.1  = 0.28146998886092154: R - 0.6 (A - B)
    //   B(0.5) = 0.65 e^-0.625 + 0.05 + 0.05 e^-0.05 = 0.44548139976237936: R + (B - A)
    //   B(0.3) = 0.65 e^-0.575 + 0.05 + 0.05 e^-0.046 = 0.46351026283405693: R + (B - A)
    struct Case {
        const char* what;
        double gdpAhead;
        double expected;
    } cases[] = {
        {"richer", 3000, 0.67098380977455181},
        {"poorer", 500, 0.78593262183602944},
        {"far poorer counts as 0.3 a head", 100, 0.80396148490770702},
    };
    for (const auto& c : cases) {
        auto f = Region();
        f->GDP(1, 2005) = c.gdpAhead;
        EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "W", false, "U", true), c.expected) << c.what;
    }
    // Without lookahead a region poorer than 0.3 a head is still pulled toward the target of 0.3:
    // A(0.1) = 0.65 e^-0.55 + 0.05 + 0.05 e^-0.044 = 0.48245447586705403;
    // A + (0.8 - A) x 0.86 - 0.6 (A - B(0.3)).
    auto f = Region();
    f->GDP(1, 2000) = 100;
    EXPECT_HAND(f->ComputeEmissionFactor(1, 2000, "W", false, "U", false), 0.74417709880158931);
    // The year ahead must exist.
    auto late = Region(2200);
    EXPECT_THROW(late->ComputeEmissionFactor(1, 2200, "W", false, "T", true), vd::ModelError);
}

TEST(Intensities, EnergyIntensity) {
    // E(1) = 0.25410467335197372; after a step E + (0.5 - E) x 0.95.
    auto f = Region();
    EXPECT_HAND(f->ComputeEnergyIntensity(1, 2000, 0, false, "U", false), 0.48770523366759869);
    // The outlook factor at 50 is 1.
    EXPECT_HAND(f->ComputeEnergyIntensity(1, 2000, 0, true, "U", false), 0.48770523366759869);
    // Twice as rich five years on: E(2) = 0.25 e^-1/3 + 0.02 + 0.04 e^-0.02 = 0.23834077457571752,
    // and the step falls by 0.6 (E(1) - E(2)).
    f->GDP(1, 2005) = 2000;
    EXPECT_HAND(f->ComputeEnergyIntensity(1, 2000, 0, false, "U", true), 0.47824689440184497);
    // Below its target the intensity jumps to the target.
    f->EnergyIntensity(1, 2000) = 0.01;
    EXPECT_HAND(f->ComputeEnergyIntensity(1, 2000, 0, false, "U", false), 0.25410467335197372);
}

TEST(Intensities, EnergyIntensityDriftFollowsTheElectricitySupply) {
    // Outlook 40: u = 1 - 3 (70 - 40)/10000 = 0.991; R = E + (0.5 - E) u t, E = 0.25410467335197372.
    // The demand is 1000 x 0.5 x the outlook factor 0.97, with no liquid fuels and no carbon
    // capture: 485.
    struct Case {
        const char* what;
        int32_t supply;
        int gtr, factories;
        double expected;
    } cases[] = {
        // t = min((1940/485 + 19)/20, 1.05) = 1.05
        {"ample supply", 1940, 0, 0, 0.50997105549557747},
        // t = (242/485 + 19)/20 = 0.97494845360824742
        {"half the demand", 242, 0, 0, 0.49168232440077692},
        // t = 1
        {"no supply counts as none short", 0, 0, 0, 0.49778694206016776},
        // t = 1 x 0.975 x 0.98
        {"green tax reform and the factory rule", 485, 1, 1, 0.48694308110265313},
    };
    for (const auto& c : cases) {
        auto f = Region();
        f->Outlook(1, 2000) = 40;
        f->GTR(1, 2000) = c.gtr;
        f->RunFactoriesWhenEnergyAvailable(1, 2000) = c.factories;
        ASSERT_EQ(f->ElectricityDemand(1, 2000), 485);
        f->EnergyOther(1, 2000, 1) = c.supply;
        EXPECT_HAND(f->ComputeEnergyIntensity(1, 2000, 0, false, "T", false), c.expected) << c.what;
        EXPECT_EQ(f->LastElectricityDemand, 485);
    }
}

// Transport takes a rich region's liquid share up to its cap of 0.5 after 1945.
std::unique_ptr<TfFunc> LiquidsRegion(int year, int startYear) {
    auto f = Region(year);
    f->StartYear = startYear;
    f->LiquidsShareAtStart(1) = 1;
    for (int y = 1900; y <= 2200; ++y) f->EnergyLiqIntensity(1, y) = 0.2;
    return f;
}

TEST(Intensities, LiquidFuelIntensityOfTheTurnItself) {
    // Start year 2000: the turn of 2000 is the only one weighed, with W = 0.666 + 0.333 = 0.999.
    // The share starts at the transport factor, 0.35 (1 - e^(-1/9)) = 0.036806239114970579 (one
    // unit a head, after 1945, no events), and is multiplied by (1 - W x) for each x; the
    // intensity is the share times the energy intensity, 0.5.
    struct Case {
        const char* what;
        const char* options;
        int outlook;
        int gtr;
        int steps;
        int32_t supply;  // of a demand of 1000 x 0.2 x the outlook factor: 212 at 70, 230 at 100
        double expected;
    } cases[] = {
        // every x is 0: 0.036806239114970579 x 0.5
        {"no option: outlook and steps", "", 70, 0, 0, 212, 0.018403119557485289},
        // x = 3 (70 - 100)/10000 = -0.009
        {"consumerist outlook", "", 100, 0, 0, 212, 0.01856858200542664},
        // x = 1 - 0.97^(2 + 1)
        {"improvement step", "U", 70, 0, 2, 212, 0.016797637425110368},
        // x = 0.01
        {"green tax reform", "", 70, 1, 0, 212, 0.018219272393106011},
        // x = 1 - (106/212 + 19)/20 = 0.025
        {"drift with a shortage", "T", 70, 0, 0, 106, 0.017943501646537094},
        // x = 1 - (848/212 + 19)/20 = -0.15, held at -0.05
        {"drift with a surplus", "T", 70, 0, 0, 848, 0.01932235537938168},
    };
    for (const auto& c : cases) {
        auto f = LiquidsRegion(2000, 2000);
        f->Outlook(1, 2000) = c.outlook;
        f->GTR(1, 2000) = c.gtr;
        f->EnergyLiqIntensityChange_Turn(1, 2000) = c.steps;
        ASSERT_EQ(f->LiquidsDemand(1, 2000), c.outlook == 70 ? 212 : 230) << c.what;
        f->EnergyLiquids(1, 2000, 2) = c.supply;
        EXPECT_HAND(f->ComputeEnergyIntensity(1, 2000, 1, false, c.options, false), c.expected) << c.what;
    }
}

TEST(Intensities, LiquidShareNeverExceedsHalf) {
    auto f = LiquidsRegion(2000, 1950);
    for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways"}) f->NoteTransportEvent(1, e);
    SetEconomy(*f, 1, 1900, 2200, 100000, 1000);
    for (int y = 1950; y <= 2000; ++y) {
        f->Outlook(1, y) = 100;  // every turn raises the share
        f->EnergyLiquids(1, y, 2) = 100000000;
    }
    EXPECT_EQ(f->TransportFactor(1, 2000), 0.5);
    EXPECT_DOUBLE_EQ(f->ComputeEnergyIntensity(1, 2000, 1, false, "T", false), 0.5 * 0.5);
}

TEST(Intensities, LiquidFuelIntensityBefore1910StandsAtLeastAtTheFloor) {
    auto f = LiquidsRegion(1905, 1900);
    EXPECT_EQ(f->ComputeEnergyIntensity(1, 1905, 1, false, "TU", false), 0.2);
    f->EnergyLiqIntensity(1, 1905) = 0;
    EXPECT_EQ(f->ComputeEnergyIntensity(1, 1905, 1, false, "TU", false), 0.001);
}

TEST(Intensities, TransportFactor) {
    struct Case {
        const char* what;
        int year;
        const char* event;
        int oilResearch;
        double d;
    } cases[] = {
        {"before 1910", 1905, nullptr, 0, 0},
        {"1920", 1920, nullptr, 0, 0.15},
        {"1945", 1945, nullptr, 0, 0.4},
        {"after 1945", 1950, nullptr, 0, 0.35},
        {"suburbs", 1950, "BirthOfSuburbia", 0, 0.35 * 1.2},
        {"green revolution", 1950, "GreenRevolution", 0, 0.35 * 1.1},
        {"highways", 1950, "Highways", 0, 0.35 * 1.2},
        {"advanced petrochemistry", 1950, nullptr, 18, 0.35 - 0.05},
        {"advanced petrochemistry, little transport", 1920, nullptr, 18, 0.15 * 0.7},
    };
    for (const auto& c : cases) {
        auto f = Region(c.year);
        if (c.event) f->NoteTransportEvent(1, c.event);
        f->TechnologyLevel(1, c.year, 2) = c.oilResearch;
        SetEconomy(*f, 1, c.year, c.year, 9000, 1000);  // 9 a head
        // Nine a head: d (1 - e^(-9/9)) = 0.63212055882855768 d.
        EXPECT_HAND(f->TransportFactor(1, c.year), c.d * 0.63212055882855768) << c.what;
        // Another region's events, and those this program has shown its player, are not the
        // region's own.
        for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways"}) {
            f->NoteTransportEvent(2, e);
            f->SLDisplayedInfo.Add(e);
        }
        EXPECT_HAND(f->TransportFactor(1, c.year), c.d * 0.63212055882855768) << c.what << ", others' events";
    }
}

TEST(Intensities, FactorGettersScaleWithTheOutlook) {
    auto f = Region();
    f->Outlook(1, 2000) = 20;
    f->PollutionIntensity_Persistent(1, 2000) = 0.4;
    f->PollutionIntensity_OtherGHG(1, 2000, 2) = 0.3;
    EXPECT_EQ(f->AirEmissionFactor(1, 2000, false), 0.8);
    EXPECT_DOUBLE_EQ(f->AirEmissionFactor(1, 2000, true), 0.8 * 0.7);
    EXPECT_DOUBLE_EQ(f->WaterEmissionFactor(1, 2000, true), 0.8 * 0.7);
    EXPECT_DOUBLE_EQ(f->PersistentEmissionFactor(1, 2000, true), 0.4 * 0.7);
    EXPECT_DOUBLE_EQ(f->GreenhouseEmissionFactor(1, 2000, 2, true), 0.3 * 0.7);
    EXPECT_THROW(f->GreenhouseEmissionFactor(1, 2000, 3, false), vd::ModelError);
}

TEST(Intensities, ImprovementStepsOfThePersistentAndGreenhouseFactors) {
    auto f = Region();
    f->UpdateGreenhouseFactor(1);
    // As the nitrous-oxide step above: A(0.07) + (0.8 - A(0.07)) x 0.86.
    EXPECT_HAND(f->PollutionIntensity_OtherGHG(1, 2000, 1), 0.74737770803452208);
    EXPECT_EQ(f->PollutionOtherGHGIntensityChange_Turn(1, 2000, 1), 1);

    f->PollutionIntensity_Persistent(1, 2000) = 0.6;  // below its threshold: unchanged, counted
    f->UpdatePersistentPollutionFactor();
    EXPECT_EQ(f->PollutionIntensity_Persistent(1, 2000), 0.6);
    EXPECT_EQ(f->PollutionPersistentIntensityChange_Turn(1, 2000), 1);

    EXPECT_THROW(f->UpdateGreenhouseFactor(3), vd::ModelError);
    EXPECT_EQ(f->PollutionOtherGHGIntensityChange_Turn(1, 2000, 2), 0);
}

}  // namespace
