// Tests of the five-year advance: carried values, economy and debt, caps, phase-out, species.
#include "HandWorked.h"
#include "TurnTestSupport.h"

using turntest::BuildWorld;

namespace {

class FiveYearAdvance : public ::testing::Test {
protected:
    void SetUp() override {
        BuildWorld(*f);
        f->BeginTurn();
    }
    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

TEST_F(FiveYearAdvance, MovesTheYearAndCarriesStandingPolicies) {
    f->Welfare(1, 2000) = 7;
    f->GovtPolicy(1, 2000) = 0;
    f->GovtPolicyNew(1, 2000) = 1;
    f->TechnologyLevel(1, 2000, 2) = 12;
    f->ResearchBan(1, 2000, 4) = 1;
    f->SeaDefences(1, 2000) = 2.5;
    f->NuclearPolicy(1, 2000) = 5;
    f->Traded(1, 2000, 0) = -40;
    f->Traded(1, 2000, 2) = 30;
    f->FinancialCrisis(1, 2000) = 1;
    f->ProtectionDrought(1, 2000) = 0.05;
    f->ProtectionFlashFloods(1, 2000) = 0.05;
    f->Extraction(1, 2000, 0) = 77;
    f->Extraction(1, 2000, 6) = 55;
    f->Welfare(2, 2000) = 9;  // another region is not stepped here
    f->Welfare(2, 2001) = 0;
    f->AdvanceYears();

    EXPECT_EQ(f->CurrentYear, 2005);
    const double protection[] = {0.03, 0.01, 0, 0, 0};
    for (int y = 2001; y <= 2005; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(f->Welfare(1, y), 7);
        EXPECT_EQ(f->GovtPolicy(1, y), 0);
        EXPECT_EQ(f->TechnologyLevel(1, y, 2), 12);
        EXPECT_EQ(f->ResearchBan(1, y, 4), 1);
        EXPECT_EQ(f->SeaDefences(1, y), 2.5);
        EXPECT_EQ(f->NuclearPolicy(1, y), 0);  // a decision of its year only
        EXPECT_EQ(f->Traded(1, y, 0), 0);      // food trade was the turn's alone
        EXPECT_EQ(f->Traded(1, y, 2), 30);
        EXPECT_EQ(f->FinancialCrisis(1, y), y < 2005 ? 1 : 0);
        EXPECT_NEAR(f->ProtectionDrought(1, y), protection[y - 2001], 1e-12);
        EXPECT_NEAR(f->ProtectionFlashFloods(1, y), protection[y - 2001], 1e-12);
        EXPECT_GE(f->ProtectionDrought(1, y), 0);
        EXPECT_EQ(f->Extraction(1, y, 6), 55);
    }
    EXPECT_EQ(f->Extraction(1, 2001, 0), 0);  // plantations are not carried
    EXPECT_EQ(f->Welfare(2, 2001), 0);
}

TEST_F(FiveYearAdvance, SoilFollowsTheTurnsDegradationWithoutCapButNotBelowZero) {
    // Intensive farming wears the soil (and it stops at zero); gentle farming improves it
    // by the same amount every year, without a cap.
    struct Case {
        double practices;
        double soil;
        double expected[5];  // 2001 .. 2005
    } cases[] = {
        // (120 - 100)/50 = 0.4 a year
        {120, 1, {0.6, 0.2, 0, 0, 0}},
        // (60 - 50)^1.5/707 - 0.5 = -0.45527188599478954 a year
        {60, 100, {100.45527188599479, 100.91054377198958, 101.36581565798437, 101.82108754397916,
                   102.27635942997395}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.practices);
        BuildWorld(*f);
        f->AgriculturalPractices(1, 2000) = c.practices;
        f->SoilQuality(1, 2000) = c.soil;
        f->AdvanceYears();
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(f->SoilQuality(1, 2001 + k), c.expected[k], 1e-9) << 2001 + k;
    }
}

TEST_F(FiveYearAdvance, BooksTheTurnsProductionAsUsedReserves) {
    int32_t expected[4] = {};
    for (int k = 1; k <= 3; ++k) expected[k] = 5 * f->GetExtraction(1, 2000, k);
    f->AdvanceYears();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(f->ReservesUsed(1, 2005, k), expected[k]) << k;
}

TEST_F(FiveYearAdvance, GrowsGDPByTheTurnsFactorWithAFloorOfHandProduction) {
    // A turn of 1903 keeps both inputs short: the growth computation stops after its first step
    // (it would read the habitat protection of 1898, before the series begins), so the factor
    // is its base 1 + (2.5 + 0.7 + 0.04 (50 - 30) - 0.5)/100 = 1.035 at tax level 8, outlook 50
    // and the factory rule; and before the scenario's start the population is the stored 8800,
    // whose hand production is 0.3 x 8800 = 2640.
    struct Case {
        const char* what;
        double gdp;
        double expected[5];  // 1904 .. 1908
    } cases[] = {
        // 4000 x 1.035^k
        {"an ordinary economy", 4000, {4140, 4284.9, 4434.8715, 4590.0920025, 4750.7452225875}},
        // the floor replaces the first year and is the base of the next: 2640 x 1.035^(k - 1)
        {"one below the floor", 1, {2640, 2732.4, 2828.034, 2927.01519, 3029.46072165}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f = std::make_unique<TfFunc>();
        BuildWorld(*f, 1903);
        f->GDPGrowthModifier(1, 1903) = 8;
        f->GDP(1, 1903) = c.gdp;
        f->AdvanceYears();
        EXPECT_HAND(f->GDPGrowth(1, 1903), 1.035);
        for (int k = 0; k < 5; ++k) EXPECT_HAND(f->GDP(1, 1904 + k), c.expected[k]) << 1904 + k;
    }
}

TEST_F(FiveYearAdvance, ChargesInterestYearByYear) {
    struct Case {
        const char* what;
        double debt;
        int years;  // checked from 2001 on
        double expected[5];
    } cases[] = {
        // Savings earn 1 % a year whatever the economy: -1500 x 1.01^k.
        {"savings", -1500, 5, {-1515, -1530.15, -1545.4515, -1560.906015, -1576.51507515}},
        // A debt of over 4.75 times GDP pays the highest rate, 20 %: 100000 x 1.2^k. The debt
        // over twice GDP stays in the debt (its repayment is booked for the new turn).
        {"the highest rate", 100000, 5, {120000, 144000, 172800, 207360, 248832}},
        // The rate of the first year on the turn's GDP of 2000 x 1.1 x 1.02 = 2244:
        // 4 x 1500/2244 + 1 = 3.6737967914438503 %; the later years follow the grown GDP.
        {"a debt charged by its size", 1500, 1, {1555.1069518716578}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildWorld(*f);
        f->BeginTurn();
        ASSERT_EQ(f->GDP(1, 2000), 2244);
        f->Debt(1, 2000) = c.debt;
        f->AdvanceYears();
        for (int k = 0; k < c.years; ++k) EXPECT_HAND(f->Debt(1, 2001 + k), c.expected[k]) << 2001 + k;
    }
}

TEST_F(FiveYearAdvance, SavingsAreCappedAtFiveTimesGDP) {
    f->Debt(1, 2000) = -100 * f->GDP(1, 2000);
    f->AdvanceYears();
    EXPECT_DOUBLE_EQ(f->Debt(1, 2005), -5 * f->GetGDP(1, 2005, true));
    EXPECT_EQ(f->DebtTakenThisYear(1, 2005), 0);
}

TEST_F(FiveYearAdvance, DebtOverTwiceGDPIsBookedForRepayment) {
    // The debts of 2000 grow with their interest to these multiples of the GDP of 2005.
    struct Case {
        double debtToGDP2000;
        double lowest, highest;  // the multiple at the end of the advance
        bool booked;
    } cases[] = {
        {0.7, 1.9, 2.0, false},  // just under twice GDP: nothing to repay
        {0.8, 2.0, 2.5, true},   // above twice GDP, the first step of the cap
        {3, 5, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debtToGDP2000);
        f = std::make_unique<TfFunc>();
        BuildWorld(*f);
        f->BeginTurn();
        f->Debt(1, 2000) = c.debtToGDP2000 * f->GDP(1, 2000);
        f->AdvanceYears();
        const double g = f->GetGDP(1, 2005, true);
        const double debt = f->Debt(1, 2005);
        ASSERT_GT(debt, c.lowest * g);
        ASSERT_LT(debt, c.highest * g);
        EXPECT_GE(debt, c.debtToGDP2000 * f->GDP(1, 2000));  // the debt itself stays
        EXPECT_EQ(f->DebtTakenThisYear(1, 2005), c.booked ? vd::Round32(2 * g - debt) : 0);
    }
}

TEST_F(FiveYearAdvance, APhaseOutInTwentyYearsRemovesTheReactorsWhenItTakesEffect) {
    struct Case {
        int decided;
        int32_t policy;
        bool removed;
    };
    for (const Case c : {Case{1985, 3, true}, Case{1990, 3, false}, Case{2000, 4, false}}) {
        SCOPED_TRACE(c.decided);
        BuildWorld(*f);
        f->StartYear = 1980;
        f->BeginTurn();
        f->NuclearPolicy(1, c.decided) = c.policy;
        f->AdvanceYears();
        EXPECT_EQ(f->NuclearPhaseOutState(1, 2005) == 2, c.removed);
        for (int y = 1955; y <= 2000; ++y) EXPECT_EQ(f->ExtractionBuilt(1, y, 4), c.removed ? 0 : 1) << y;
        EXPECT_EQ(f->ExtractionBuilt(1, 1954, 4), 1);
        EXPECT_EQ(f->ExtractionBuilt(1, 1980, 1), 4);  // other kinds stay
    }
}

TEST_F(FiveYearAdvance, ExtinctionOnlyRisesByAThirdOfTheGap) {
    struct Case {
        const char* what;
        double extinct;
        int32_t nuclearWar;  // in the new year
        double expected;
    } cases[] = {
        // The war's fallout in its own year, 2 x 10^8 of water pollution, alone makes the damage
        // term E at least 1.2 (2 x 10^8 / 5000)^0.9 = 16654 and the exponent G at least 0.07 E,
        // over 1100: the target 100 - 100 e^(-G) is 100, and the level (2 x 3 + 100) / 3.
        {"a third of the way to its target", 3, 100000000, 106.0 / 3},
        // In peace this world's target is far below 50 (G is about 0.08): extinction never falls.
        {"above its target it stays", 50, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildWorld(*f);
        f->BeginTurn();
        f->ExtinctSpecies(1, 2000) = c.extinct;
        f->NuclearWar(1, 2005) = c.nuclearWar;
        f->AdvanceYears();
        EXPECT_DOUBLE_EQ(f->ExtinctSpecies(1, 2005), c.expected);
        for (int y = 2001; y <= 2004; ++y) EXPECT_EQ(f->ExtinctSpecies(1, y), c.extinct) << y;
    }
}

TEST_F(FiveYearAdvance, RunsTheClimateForEveryYearOfTheTurn) {
    for (int y = 2000; y <= 2006; ++y) f->TempChange(y) = -99;
    f->AdvanceYears();
    for (int y = 2000; y <= 2005; ++y) EXPECT_NE(f->TempChange(y), -99) << y;
    EXPECT_EQ(f->TempChange(2006), -99);  // the year after the new one is not reached
}

}  // namespace
