// Tests of the greenhouse-gas emissions, the concentration recurrences and the radiative forcing.
#include <gtest/gtest.h>

#include <cmath>

#include "EnvironmentTestSupport.h"

using envtest::EnvModel;
using namespace vd;

namespace {

using GasEmissions = EnvModel;

TEST_F(GasEmissions, EveryRequestBefore1900GivesTheHistoricalWorldCO2) {
    f->GHG_CO2_Em(1, 1850) = 123.5;
    f->GHG_CH4_Em(0, 1850) = 999;
    struct Case {
        int player;
        const char* gas;
    } cases[] = {{0, "CH4"}, {5, "N2O"}, {99, "CO2"}, {0, "nothing"}};
    for (const Case& c : cases) EXPECT_EQ(f->GetEmissions(c.player, 1850, c.gas, true), 123.5) << c.gas;
}

TEST_F(GasEmissions, PlayerSelectsTheSlotsThatAreSummed) {
    // Slot c emits 2^c, so every sum names its slots.
    for (int c = 0; c <= 8; ++c) f->GHG_CH4_Em(c, 2000) = std::ldexp(1.0, c);
    struct Case {
        bool world;
        int player;
        double sum;
    } cases[] = {
        {false, 0, 511},  // slots 0..8: the world with its natural methane
        {false, 99, 510}, // slots 1..8: the regions alone
        {false, 3, 8},
        {true, 0, 3},     // slots 0 and 1
        {true, 99, 2},    // slot 1
    };
    for (const Case& c : cases) {
        f->PlayingWorld = c.world;
        EXPECT_EQ(f->GetEmissions(c.player, 2000, "CH4", false), c.sum) << c.world << " " << c.player;
    }
    f->PlayingWorld = 0;
    EXPECT_EQ(f->GetEmissions(0, 2000, "SF6", true), 0);
    EXPECT_THROW(f->GetEmissions(9, 2000, "CH4", true), ModelError);
}

TEST_F(GasEmissions, CarbonDioxideAddsLandUseAndBurnedForestLessCaptureAboveTheBaseline) {
    f->GHG_CO2_Em(0, 2002) = 1e6;  // the world total of the climate step is never counted again
    f->GHG_CO2_Em(2, 2002) = 100;
    f->LandUseCO2(2, 2002) = 10;
    f->ForestsBurnedThisYear(2, 2000) = 14;  // a fifth, in whole units: 2
    // 100 capture units in service, limited by their sources: 1.08 x 50 coal + 0.9999 -> 54.
    f->ExtractionCCSBuilt(2, 1990) = 100;
    f->EnergyOther(2, 2000, 1) = 50;

    EXPECT_DOUBLE_EQ(f->GetEmissions(2, 2002, "CO2", true), 112);  // 277 ppm: no capture
    f->CO2Conc(2000) = 280;
    EXPECT_DOUBLE_EQ(f->GetEmissions(2, 2002, "CO2", true), 112);
    f->CO2Conc(2000) = 280.5;
    EXPECT_DOUBLE_EQ(f->GetEmissions(2, 2002, "CO2", true), 112 - 0.8 * 54);
    EXPECT_DOUBLE_EQ(f->GetEmissions(2, 2002, "CO2", false), 112);
    EXPECT_DOUBLE_EQ(f->GetEmissions(0, 2002, "CO2", false), 112);
}

class ComputeEmissions : public EnvModel {
protected:
    void SetUp() override {
        EnvModel::SetUp();
        f->PlayingWorld = 1;
        f->StartYear = 2005;  // history: the region is taken to grow what it eats
        f->ExtractionBuilt(1, 1990, 1) = 10;
        f->ExtractionBuilt(1, 1990, 2) = 20;
        f->ExtractionBuilt(1, 1990, 3) = 30;
        f->Traded(1, 2000, 1) = 5;
        f->Traded(1, 2000, 3) = -10;
        f->GDP(1, 2000) = 1000;
        f->EnergyIntensity(1, 2000) = 2;
        f->PopulationInYear(1, 2000) = 1000;
        f->FoodIntensity(1, 2000) = 1;
        f->PollutionIntensity_OtherGHG(1, 2000, 0) = 2;
        f->PollutionIntensity_OtherGHG(1, 2000, 1) = 1;
        f->PollutionIntensity_OtherGHG(1, 2000, 2) = 1;
        f->OzoneTreatySigned(1) = 1990;
        f->TempChange(2001) = 0.5;
        for (int c = 0; c <= 1; ++c) {
            f->GHG_N2O_Em(c, 2002) = 1;
            f->GHG_CFC_Em(c, 2002) = 7;
            f->GHG_Oth_Em(c, 2002) = 8;
        }
        for (int a = 0; a <= 4; ++a) SetLevel(1, 2000, a, a == 0 ? 4 : 5);  // sum 24
    }
};

TEST_F(ComputeEmissions, FuelsFoodAndIndustryOfTheTurnYearMakeTheYearsEmissions) {
    const double food = f->FoodDemand(1, 2000);
    f->ComputeEmissions(2002);

    // Integer sums of extraction and trade, weighted by carbon content.
    EXPECT_DOUBLE_EQ(f->GHG_CO2_Em(1, 2002), 1.08 * 15 + 0.84 * 20 + 0.64 * 20);
    EXPECT_DOUBLE_EQ(f->GHG_CH4_Em(1, 2002), 2 * (0.5 * food + 0.5 * 2000) * 0.019);
    EXPECT_DOUBLE_EQ(f->GHG_N2O_Em(1, 2002), (0.85 * food + 0.15 * 2000) * 0.00018);
    // At a research sum of 24 the industrial gases keep what the year had.
    EXPECT_EQ(f->GHG_CFC_Em(1, 2002), 7);
    EXPECT_EQ(f->GHG_Oth_Em(1, 2002), 8);
    // The world row: natural methane only (a 0.5 degree anomaly thaws 5.6), the rest cleared.
    EXPECT_DOUBLE_EQ(f->GHG_CH4_Em(0, 2002), 5.6);
    EXPECT_EQ(f->GHG_CO2_Em(0, 2002), 0);
    EXPECT_EQ(f->GHG_N2O_Em(0, 2002), 0);
    EXPECT_EQ(f->GHG_CFC_Em(0, 2002), 0);
    EXPECT_EQ(f->GHG_Oth_Em(0, 2002), 0);
}

TEST_F(ComputeEmissions, OzoneTreatyPhasesOutCFCsFiveYearsAfterSigning) {
    SetLevel(1, 2000, 0, 5);  // research sum 25
    struct Case {
        int signedIn;
        double factor;
    } cases[] = {
        {1990, 0.9 * std::pow(0.97, 7) + 0.1},
        {1997, 1},   // 1997 + 5 is not before 2002: no reduction yet
        {0, 0.1},    // never signed: almost everything goes
    };
    for (const Case& c : cases) {
        f->OzoneTreatySigned(1) = c.signedIn;
        f->ComputeEmissions(2002);
        EXPECT_NEAR(f->GHG_CFC_Em(1, 2002), 2000 * 3.3e-6 * c.factor, 1e-15) << c.signedIn;
        EXPECT_DOUBLE_EQ(f->GHG_Oth_Em(1, 2002), 2000 * 1.1e-6);
    }
}

class ComputerRunConvergence : public EnvModel {
protected:
    void SetUp() override {
        EnvModel::SetUp();
        f->PlayerNames(2) = "AI";
        f->StartYear = 2000;
        f->GDP(1, 2015) = 100;
        f->GHG_CO2_Em(1, 2015) = 200;       // the players emit 2 per unit of GDP
        f->ReferenceCO2Emissions(2, 2015) = 300;
        f->GDP(2, 2015) = 100;              // the computer's own path: 3 per unit
        f->GDP(2, 2020) = 50;
        f->Extraction(2, 2015, 1) = 10;     // its fuel use: 10.8
        f->Extraction(2, 2020, 1) = 10;
    }
};

TEST_F(ComputerRunConvergence, AfterTwentyFifteenTheComputerFollowsThePlayersIntensity) {
    f->ComputeEmissions(2020);
    const double w = std::exp(-5.0 / 35);
    EXPECT_DOUBLE_EQ(f->GHG_CO2_Em(2, 2020), (2 + w * (3 - 2)) * 50);

    f->ComputeEmissions(2015);
    EXPECT_DOUBLE_EQ(f->GHG_CO2_Em(2, 2015), 10.8);
    f->StartYear = 2025;
    f->ComputeEmissions(2020);
    EXPECT_DOUBLE_EQ(f->GHG_CO2_Em(2, 2020), 10.8);
}

TEST_F(ComputerRunConvergence, WithoutAnyPlayerTheComputerKeepsItsFuelEmissions) {
    for (int p = 1; p <= 8; ++p) f->PlayerNames(p) = "AI";
    f->ComputeEmissions(2020);
    EXPECT_DOUBLE_EQ(f->GHG_CO2_Em(2, 2020), 10.8);
}

TEST_F(GasEmissions, NaturalMethaneFollowsLastYearsAnomalyAndTheClathrateDraw) {
    struct Case {
        double anomaly;
        double methane;
    } thaw[] = {{-1, -11.2}, {0, 0}, {0.5, 5.6}, {1, 11.2}, {2, 22.4 + 50}};
    for (const Case& c : thaw) {
        f->TempChange(1999) = c.anomaly;
        EXPECT_NEAR(f->NaturalMethane(2000, 0), c.methane, 1e-12) << c.anomaly;
    }
    // Layer 2 at 2 degrees: a chance of (2 - 1)^2 / 2.5^2 = 0.16 per turn.
    f->Temp(2000, 2) = 2;
    f->Temp(2001, 2) = 2;
    struct Draw {
        int year;
        int draw;
        double methane;
    } draws[] = {{2000, 1599, 20000}, {2000, 1600, 0}, {2001, 0, 0}};
    for (const Draw& d : draws) {
        f->Ev_Random_MethaneClathratesEruption(d.year) = d.draw;
        EXPECT_EQ(f->NaturalMethane(d.year, 1), d.methane) << d.year << " " << d.draw;
    }
    EXPECT_EQ(f->NaturalMethane(2000, 2), 0);
}

TEST_F(GasEmissions, ConcentrationsDecayTowardsTheirBaselinesAndAddTheWorldsEmissions) {
    f->CH4Conc(1999) = 1700;
    f->N2OConc(1999) = 300;
    f->CFCConc(1999) = 1;
    f->OthConc(1999) = 2;
    f->GHG_CH4_Em(0, 2000) = 10;
    f->GHG_CH4_Em(3, 2000) = 5;
    f->GHG_N2O_Em(4, 2000) = 2;
    f->GHG_CFC_Em(1, 2000) = 0.5;
    f->GHG_Oth_Em(8, 2000) = 0.25;
    f->UpdateConcentrations(2000);
    EXPECT_DOUBLE_EQ(f->CH4Conc(2000), 700 + 0.889 * 1000 + 15);
    EXPECT_DOUBLE_EQ(f->N2OConc(2000), 270 + 0.9874 * 30 + 2);
    EXPECT_DOUBLE_EQ(f->CFCConc(2000), 0.9842 + 0.5);
    EXPECT_DOUBLE_EQ(f->OthConc(2000), 0.9999 * 2 + 0.25);
    EXPECT_DOUBLE_EQ(f->CH4_CO2(2000), 1000 * 0.111 * 2.13);
    EXPECT_DOUBLE_EQ(f->GetValD(1, 2000, "CH4_CO2"), f->CH4_CO2(2000));

    // One player for the world: slot 3 is no longer part of it.
    f->PlayingWorld = 1;
    f->UpdateConcentrations(2000);
    EXPECT_DOUBLE_EQ(f->CH4Conc(2000), 700 + 0.889 * 1000 + 10);
    EXPECT_THROW(f->UpdateConcentrations(1799), ModelError);
}

TEST_F(GasEmissions, ForcingIsZeroAtTheBaselinesAndMatchesThePublishedValues) {
    f->CH4Conc(2000) = 700;
    f->N2OConc(2000) = 270;
    for (const char* gas : {"CO2", "CH4", "N2O", "CFC", "Oth", "SF6"})
        EXPECT_NEAR(f->GasForcing(2000, gas), 0, 1e-15) << gas;

    f->CO2Conc(2000) = 554;
    f->CH4Conc(2000) = 1745;  // the late 1990s: about 0.49 and 0.15 W/m2
    f->N2OConc(2000) = 314;
    f->CFCConc(2000) = 2;
    f->OthConc(2000) = 3;
    EXPECT_DOUBLE_EQ(f->GasForcing(2000, "CO2"), 5.3 * std::log(2.0));
    EXPECT_NEAR(f->GasForcing(2000, "CH4"), 0.48, 0.01);
    EXPECT_NEAR(f->GasForcing(2000, "N2O"), 0.15, 0.01);
    EXPECT_DOUBLE_EQ(f->GasForcing(2000, "CFC"), 0.58);
    EXPECT_DOUBLE_EQ(f->GasForcing(2000, "Oth"), 0.9);
    EXPECT_EQ(f->GasForcing(2000, "co2"), 0);

    EXPECT_EQ(f->GetConcentration(2000, "CH4"), 1745);
    EXPECT_EQ(f->GetConcentration(2000, "anything"), 554);
}

}  // namespace
