// Tests of the five-year advance: carried values, economy and debt, caps, phase-out, species.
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
    for (const double practices : {120.0, 60.0}) {
        SCOPED_TRACE(practices);
        BuildWorld(*f);
        f->AgriculturalPractices(1, 2000) = practices;
        const double d = f->SoilDegradation(1, 2000);
        ASSERT_NE(d, 0);
        f->SoilQuality(1, 2000) = d > 0 ? 2.5 * d : 100;
        const double start = f->SoilQuality(1, 2000);
        f->AdvanceYears();
        for (int k = 1; k <= 5; ++k) {
            const double expected = std::max(0.0, start - k * d);
            EXPECT_NEAR(f->SoilQuality(1, 2000 + k), expected, 1e-9) << k;
        }
        if (d < 0) EXPECT_GT(f->SoilQuality(1, 2005), 100);
    }
}

TEST_F(FiveYearAdvance, BooksTheTurnsProductionAsUsedReserves) {
    int32_t expected[4] = {};
    for (int k = 1; k <= 3; ++k) expected[k] = 5 * f->GetExtraction(1, 2000, k);
    f->AdvanceYears();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(f->ReservesUsed(1, 2005, k), expected[k]) << k;
}

TEST_F(FiveYearAdvance, GrowsGDPByTheTurnsFactorWithAFloorOfHandProduction) {
    for (const double gdp : {2000.0, 1.0}) {  // an ordinary economy and one below the floor
        SCOPED_TRACE(gdp);
        BuildWorld(*f);
        f->BeginTurn();
        f->GDP(1, 2000) = gdp;
        f->AdvanceYears();
        const double g = f->GDPGrowth(1, 2000);
        for (int y = 2001; y <= 2005; ++y) {
            const double grown = f->GDP(1, y - 1) * g;
            const double floor = 0.3 * f->PopulationInYear(1, y - 1);
            EXPECT_EQ(f->GDP(1, y), floor > grown ? floor : grown) << y;
        }
    }
}

TEST_F(FiveYearAdvance, ChargesInterestYearByYear) {
    f->Debt(1, 2000) = 1500;
    f->AdvanceYears();
    double debt = 1500;
    for (int y = 2001; y <= 2004; ++y) {
        debt = debt + f->LoanInterest(1, y - 1, debt);
        EXPECT_DOUBLE_EQ(f->Debt(1, y), debt) << y;
    }
    EXPECT_GT(f->Debt(1, 2005), 1500);
}

TEST_F(FiveYearAdvance, SavingsAreCappedAtFiveTimesGDP) {
    f->Debt(1, 2000) = -100 * f->GDP(1, 2000);
    f->AdvanceYears();
    EXPECT_DOUBLE_EQ(f->Debt(1, 2005), -5 * f->GetGDP(1, 2005, true));
    EXPECT_EQ(f->DebtTakenThisYear(1, 2005), 0);
}

TEST_F(FiveYearAdvance, DebtOverTwiceGDPIsBookedForRepayment) {
    f->Debt(1, 2000) = 3 * f->GDP(1, 2000);
    f->AdvanceYears();
    const double g = f->GetGDP(1, 2005, true);
    const double debt = f->Debt(1, 2005);
    ASSERT_GT(debt, 2 * g);
    EXPECT_GE(debt, 3 * f->GDP(1, 2000));  // the debt itself stays
    EXPECT_EQ(f->DebtTakenThisYear(1, 2005), vd::Round32(2 * g - debt));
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
    f->ExtinctSpecies(1, 2000) = 3;
    f->AdvanceYears();
    const double target = f->ExtinctSpeciesTarget(1, 2005);
    const double expected = target > 3 ? (2 * 3 + target) / 3 : 3;
    EXPECT_DOUBLE_EQ(f->ExtinctSpecies(1, 2005), expected);
    for (int y = 2001; y <= 2004; ++y) EXPECT_EQ(f->ExtinctSpecies(1, y), 3) << y;
    EXPECT_GE(f->ExtinctSpecies(1, 2005), 3);
}

TEST_F(FiveYearAdvance, RunsTheClimateForEveryYearOfTheTurn) {
    for (int y = 2000; y <= 2006; ++y) f->TempChange(y) = -99;
    f->AdvanceYears();
    for (int y = 2000; y <= 2005; ++y) EXPECT_NE(f->TempChange(y), -99) << y;
    EXPECT_EQ(f->TempChange(2006), -99);  // the year after the new one is not reached
}

}  // namespace
