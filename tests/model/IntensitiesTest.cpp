// Tests of the emission factors, the energy and liquid-fuel intensities and the transport factor.
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyTestSupport.h"

using economytest::MakeModel;
using economytest::SetEconomy;

namespace {

// Targets of a factor with floor m and of the energy intensity, at GDP per head g and the sum of
// the research levels l.
double FactorTarget(double g, double l, double m) {
    return 0.65 * std::exp(-(5 * g + l) / 20) + m + 0.05 * std::exp(-(5 * g + l) / 250);
}
double EnergyTarget(double g, double l) {
    return 0.25 * std::exp(-(5 * g + l) / 60) + 0.02 + 0.04 * std::exp(-(5 * g + l) / 1000);
}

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
    const double a = FactorTarget(1, 10, 0.05);
    struct Case {
        const char* what;
        double v;
        double outlook;
        int gtr;
        const char* options;
        double expected;
    } cases[] = {
        {"no option keeps the factor", 0.8, 50, 0, "", 0.8},
        {"improvement step", 0.8, 50, 0, "U", a + (0.8 - a) * 0.86},
        {"drift of a consumerist region rises", 0.8, 50, 0, "T", a + (0.8 - a) * 1.03},
        {"drift under the green tax reform", 0.8, 50, 1, "T", a + (0.8 - a) * 1.03 * 0.975},
        {"both", 0.8, 10, 0, "TU", a + (0.8 - a) * 0.86 * 0.99},
        {"below its target it moves up", 0.06, 10, 0, "T", a + (0.06 - a) * 0.99},
    };
    for (const auto& c : cases) {
        auto f = Region();
        f->PollutionIntensity_Water(1, 2000) = c.v;
        f->Outlook(1, 2000) = c.outlook;
        f->GTR(1, 2000) = c.gtr;
        EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "W", false, c.options, false), c.expected, 1e-15)
            << c.what;
        EXPECT_EQ(f->PollutionIntensity_Water(1, 2000), c.v);  // stores nothing
    }
}

TEST(Intensities, EmissionFactorKindsFloorsAndOutlook) {
    auto f = Region();
    const double a = FactorTarget(1, 10, 0.07);
    EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "G1", false, "U", false), a + (0.8 - a) * 0.86, 1e-15);
    const double air = FactorTarget(1, 10, 0.03);
    EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "unknown", false, "U", false),
                air + (0.8 - air) * 0.86, 1e-15);
    EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "A", true, "U", false),
                (air + (0.8 - air) * 0.86) * 1.0, 1e-15);
    f->Outlook(1, 2000) = 100;
    EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "A", true, "", false), 0.8 * 1.5, 1e-15);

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
    const double a = FactorTarget(1, 10, 0.05);
    const double stepped = a + (0.8 - a) * 0.86;
    struct Case {
        const char* what;
        double gdpAhead;
        double expected;
    } cases[] = {
        {"richer", 3000, stepped - 0.6 * (a - FactorTarget(3, 10, 0.05))},
        {"poorer", 500, stepped + (FactorTarget(0.5, 10, 0.05) - a)},
        {"far poorer counts as 0.3 a head", 100, stepped + (FactorTarget(0.3, 10, 0.05) - a)},
    };
    for (const auto& c : cases) {
        auto f = Region();
        f->GDP(1, 2005) = c.gdpAhead;
        EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "W", false, "U", true), c.expected, 1e-15) << c.what;
    }
    // Without lookahead a region poorer than 0.3 a head is still pulled toward the target of 0.3.
    auto f = Region();
    f->GDP(1, 2000) = 100;
    const double low = FactorTarget(0.1, 10, 0.05);
    EXPECT_NEAR(f->ComputeEmissionFactor(1, 2000, "W", false, "U", false),
                low + (0.8 - low) * 0.86 - 0.6 * (low - FactorTarget(0.3, 10, 0.05)), 1e-15);
    // The year ahead must exist.
    auto late = Region(2200);
    EXPECT_THROW(late->ComputeEmissionFactor(1, 2200, "W", false, "T", true), vd::ModelError);
}

TEST(Intensities, EnergyIntensity) {
    const double a = EnergyTarget(1, 10);
    auto f = Region();
    EXPECT_NEAR(f->ComputeEnergyIntensity(1, 2000, 0, false, "U", false), a + (0.5 - a) * 0.95, 1e-15);
    EXPECT_NEAR(f->ComputeEnergyIntensity(1, 2000, 0, true, "U", false),
                (a + (0.5 - a) * 0.95) * f->OutlookFactor(1, 2000), 1e-15);
    f->GDP(1, 2005) = 2000;
    EXPECT_NEAR(f->ComputeEnergyIntensity(1, 2000, 0, false, "U", true),
                a + (0.5 - a) * 0.95 - 0.6 * (a - EnergyTarget(2, 10)), 1e-15);
    // Below its target the intensity jumps to the target.
    f->EnergyIntensity(1, 2000) = 0.01;
    EXPECT_NEAR(f->ComputeEnergyIntensity(1, 2000, 0, false, "U", false), a, 1e-15);
}

TEST(Intensities, EnergyIntensityDriftFollowsTheElectricitySupply) {
    const double a = EnergyTarget(1, 10);
    struct Case {
        const char* what;
        double supplyPerDemand;  // 0: no supply
        int gtr, factories;
        double t;
    } cases[] = {
        {"ample supply", 2, 0, 0, 1.05},
        {"half the demand", 0.5, 0, 0, 0},  // from the supply: about 0.975
        {"no supply counts as none short", 0, 0, 0, 1},
        {"green tax reform and the factory rule", 1, 1, 1, 0.975 * 0.98},
    };
    for (const auto& c : cases) {
        auto f = Region();
        f->Outlook(1, 2000) = 40;
        f->GTR(1, 2000) = c.gtr;
        f->RunFactoriesWhenEnergyAvailable(1, 2000) = c.factories;
        const int32_t demand = f->ElectricityDemand(1, 2000);
        ASSERT_GT(demand, 100);
        const int32_t supply = int32_t(demand * c.supplyPerDemand);
        f->EnergyOther(1, 2000, 1) = supply;
        const double t = c.t ? c.t : (double(supply) / demand + 19) / 20;
        const double u = 1 - 3 * (70 - 40) / 10000.0;
        EXPECT_NEAR(f->ComputeEnergyIntensity(1, 2000, 0, false, "T", false), a + (0.5 - a) * u * t,
                    1e-15)
            << c.what;
        EXPECT_EQ(f->LastElectricityDemand, demand);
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
    // Start year 2000: the turn of 2000 is the only one weighed, with weight 0.999.
    const double w = 0.999;
    struct Case {
        const char* what;
        const char* options;
        int outlook;
        int gtr;
        int steps;
        double supplyPerDemand;
    } cases[] = {
        {"no option: outlook and steps", "", 70, 0, 0, 1},
        {"consumerist outlook", "", 100, 0, 0, 1},
        {"improvement step", "U", 70, 0, 2, 1},
        {"green tax reform", "", 70, 1, 0, 1},
        {"drift with a shortage", "T", 70, 0, 0, 0.5},
        {"drift with a surplus", "T", 70, 0, 0, 4},
    };
    for (const auto& c : cases) {
        auto f = LiquidsRegion(2000, 2000);
        f->Outlook(1, 2000) = c.outlook;
        f->GTR(1, 2000) = c.gtr;
        f->EnergyLiqIntensityChange_Turn(1, 2000) = c.steps;
        const int32_t demand = f->LiquidsDemand(1, 2000);
        f->EnergyLiquids(1, 2000, 2) = int32_t(demand * c.supplyPerDemand);
        const double transport = f->TransportFactor(1, 2000);
        double s = transport;
        if (std::string(c.options).find('T') != std::string::npos) {
            const double ratio = double(f->LiquidsSupply(1, 2000)) / demand;
            s *= 1 - w * std::max(1 - (ratio + 19) / 20, -0.05);
        }
        s *= 1 - w * (c.gtr ? 0.01 : 0);
        s *= 1 - w * (3 * (70 - c.outlook) / 10000.0);
        const int n = std::string(c.options).find('U') != std::string::npos ? 1 : 0;
        s *= 1 - w * (1 - std::pow(0.97, c.steps + n));
        s = std::min(s, 0.5);
        EXPECT_NEAR(f->ComputeEnergyIntensity(1, 2000, 1, false, c.options, false), s * 0.5, 1e-15)
            << c.what;
    }
}

TEST(Intensities, LiquidShareNeverExceedsHalf) {
    auto f = LiquidsRegion(2000, 1950);
    for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways"}) f->SLDisplayedInfo.Add(e);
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
        if (c.event) f->SLDisplayedInfo.Add(c.event);
        f->TechnologyLevel(1, c.year, 2) = c.oilResearch;
        SetEconomy(*f, 1, c.year, c.year, 9000, 1000);  // 9 a head
        EXPECT_NEAR(f->TransportFactor(1, c.year), c.d * (1 - std::exp(-1.0)), 1e-15) << c.what;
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
    const double g1 = f->ComputeEmissionFactor(1, 2000, "G1", false, "U", false);
    f->UpdateGreenhouseFactor(1);
    EXPECT_EQ(f->PollutionIntensity_OtherGHG(1, 2000, 1), g1);
    EXPECT_EQ(f->PollutionOtherGHGIntensityChange_Turn(1, 2000, 1), 1);

    f->PollutionIntensity_Persistent(1, 2000) = 0.6;  // below its threshold: unchanged, counted
    f->UpdatePersistentPollutionFactor();
    EXPECT_EQ(f->PollutionIntensity_Persistent(1, 2000), 0.6);
    EXPECT_EQ(f->PollutionPersistentIntensityChange_Turn(1, 2000), 1);

    EXPECT_THROW(f->UpdateGreenhouseFactor(3), vd::ModelError);
    EXPECT_EQ(f->PollutionOtherGHGIntensityChange_Turn(1, 2000, 2), 0);
}

}  // namespace
