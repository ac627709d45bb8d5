// Tests of loans: the debt as readers see it, interest, default, the limit and the largest loan.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyTestSupport.h"

using economytest::MakeModel;
using economytest::SetEconomy;

namespace {

// Checks how a region's stored debt and the borrowing booked during the turn combine, and what
// follows from their sum. Bookings collect apart from the debt and are added on reading for the
// current player and year. That total decides whether the region is over its limit, which in turn
// closes new loans. Declaring a default wipes both amounts and leaves a mark that raises later
// interest and blocks borrowing for a time. Tests that depend on the size of the economy use a GDP
// of 1000, so ratios can be read off the debts.
TEST(Loans, DebtCarriesTheTurnsBookingsOnlyForTheCurrentPlayerAndYear) {
    auto f = MakeModel(2000);
    f->Debt(1, 2000) = 100;
    f->Debt(2, 2000) = 100;
    f->AddDebtThisYear(50.5);  // halves go to the even neighbour
    f->AddDebtThisYear(1.5);
    // 50.5 rounds to 50 and 1.5 to 2, giving 52; rounding halves up would give 53.
    EXPECT_EQ(f->DebtTakenThisYear(1, 2000), 52);
    EXPECT_EQ(f->GetDebt(1, 2000), 152);
    EXPECT_EQ(f->GetDebtThisYear(1, 2000), 52);
    f->DebtTakenThisYear(2, 2000) = 70;  // a booking of another region is not a reader's concern
    EXPECT_EQ(f->GetDebt(2, 2000), 100);
    EXPECT_EQ(f->GetDebtThisYear(2, 2000), 0);
    // The right player but a past year, so the booking stays out of the reader's figure.
    f->DebtTakenThisYear(1, 1995) = 9;
    EXPECT_EQ(f->GetDebtThisYear(1, 1995), 0);
}

TEST(Loans, BookingOutsideThe32BitRangeRaisesTheRangeError) {
    auto f = MakeModel(2000);
    f->DebtTakenThisYear(1, 2000) = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_THROW(f->AddDebtThisYear(5), vd::ModelError);
    // The failed booking must leave the old amount in place, so the sum is checked before it is
    // stored.
    EXPECT_EQ(f->DebtTakenThisYear(1, 2000), std::numeric_limits<int32_t>::max() - 1);
}

TEST(Loans, InterestRateRisesWithDebtUpToTheCapAndAfterADefault) {
    auto f = MakeModel(2050);
    SetEconomy(*f, 1, 1900, 2200, 1000, 500);
    EXPECT_EQ(f->LoanInterestRate(1, 2000, 0), 1);
    EXPECT_EQ(f->LoanInterestRate(1, 2000, -300), 1);
    // The rate is 1 + 4 x debt / GDP, here 1 + 4 x 500 / 1000 = 3; savings and zero debt stay at
    // the base of 1.
    EXPECT_DOUBLE_EQ(f->LoanInterestRate(1, 2000, 500), 3);
    EXPECT_EQ(f->LoanInterestRate(1, 2000, 5000), 20);  // 21 capped

    // Despotism discounts GDP: the same debt weighs more.
    f->GovtPolicy(1, 2000) = vd::GovtDespotism;
    // GDP counts as 850 here, so the debt is one whole GDP: 1 + 4 = 5.
    EXPECT_DOUBLE_EQ(f->LoanInterestRate(1, 2000, 850), 5);
    f->GovtPolicy(1, 2000) = vd::GovtFreedom;

    f->DefaultOnDebt(1, 2000) = 1;
    f->CurrentYear = 2000;
    // In the default's own year the surcharge is 10 x e^0 - 1 = 9, as the lasting point per
    // default is not yet counted.
    EXPECT_DOUBLE_EQ(f->LoanInterestRate(1, 2000, 500), 3 + 9);
    f->CurrentYear = 2050;
    // Fifty years on, the surcharge is 10 x e^(-50/50) - 1 + 1: the fading term has a scale of 50
    // years, and the default now counts its point.
    EXPECT_DOUBLE_EQ(f->LoanInterestRate(1, 2050, 500), 3 + 10 / std::exp(1.0));
    // A second, later default: the fading term follows it, the first counts one point for good.
    f->DefaultOnDebt(1, 2040) = 1;
    EXPECT_DOUBLE_EQ(f->LoanInterestRate(1, 2050, 500), 3 + 10 * std::exp(-0.2) - 1 + 2);
}

TEST(Loans, InterestHasAMinimumOfOneOnAnyDebt) {
    auto f = MakeModel(2000);
    SetEconomy(*f, 1, 1900, 2200, 1000, 500);
    struct Case {
        double amount;
        double interest;
    } cases[] = {
        {60, 1},      // 60 x 1.24 % = 0.744
        {0.5, 1},     // rate 1.002 %
        {-500, -5},   // savings earn 1 %
        {0, 0},
        {500, 15},    // 3 %
    };
    // Interest is amount x rate / 100, raised to 1 for a small positive debt; the minimum leaves
    // zero debt and the savings case alone.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(f->LoanInterest(1, 2000, c.amount), c.interest) << c.amount;
}

TEST(Loans, DefaultClearsOnlyTheCurrentYear) {
    auto f = MakeModel(2000);
    f->Debt(1, 1995) = 400;
    f->Debt(1, 2000) = 500;
    f->DebtTakenThisYear(1, 2000) = 30;
    // Acts on the current player and year: it sets the default mark and clears both the debt and
    // the turn's booking, so neither can bring the debt back.
    f->DeclareDefaultOnDebt();
    EXPECT_EQ(f->GetDefaultOnDebt(1, 2000), 1);
    EXPECT_EQ(f->Debt(1, 2000), 0);
    EXPECT_EQ(f->DebtTakenThisYear(1, 2000), 0);
    EXPECT_EQ(f->Debt(1, 1995), 400);
    EXPECT_EQ(f->GetDefaultOnDebt(1, 1995), 0);
}

TEST(Loans, DebtOverLimitNeedsTwiceGDPFrom1915AndBankruptcyAllowed) {
    struct Case {
        int year;
        double debt;
        int booked;
        bool bankruptcy;
        bool over;
    } cases[] = {
        {1910, 5000, 0, true, false},  // never before 1915
        {1915, 2001, 0, true, true},
        {1915, 2000, 0, true, false},  // exactly twice is not over
        {1915, 1990, 20, true, true},  // the turn's borrowing counts
        {2000, 9000, 0, false, false},
    };
    for (const auto& c : cases) {
        auto f = MakeModel(c.year);
        SetEconomy(*f, 1, 1900, 2200, 1000, 500);
        f->Debt(1, c.year) = c.debt;
        f->DebtTakenThisYear(1, c.year) = c.booked;
        f->BankruptcyAllowed = c.bankruptcy;
        // The limit is 2 x 1000 = 2000 and the comparison is strict; 1990 + 20 = 2010 exceeds it
        // only because the booking is included.
        EXPECT_EQ(f->DebtOverLimit(), c.over) << c.year << " " << c.debt;
    }
}

TEST(Loans, MaxLoan) {
    struct Case {
        const char* what;
        int lastDefault;  // 0: none
        double debt;      // of player 2, so no booking of the turn enters the debt
        int taken;
        bool loansAllowed;
        int32_t expected;
    } cases[] = {
        {"turn share less what was taken, up to the debt", 0, 100, 250, true, 200},
        {"turn share less what was taken", 0, 1000, 100, true, 200},
        {"total debt held to three times GDP", 0, 2900, 0, true, 100},
        {"savings and 30 % on top", 0, -500, 0, true, 800},
        {"25 years after a default, in debt", 1975, 100, 0, true, 0},
        {"25 years after a default, savings only", 1975, -500.5, 0, true, 500},
        {"30 years after a default, open", 1970, 100, 0, true, 300},
        {"loans not allowed", 0, 100, 0, false, 0},
        {"share already exceeded: cut toward zero", 0, 1000, 400, true, -99},
    };
    for (const auto& c : cases) {
        auto f = MakeModel(2000);
        SetEconomy(*f, 2, 1900, 2200, 1000, 500);
        if (c.lastDefault) f->DefaultOnDebt(2, c.lastDefault) = 1;
        f->Debt(2, 2000) = c.debt;
        f->DebtTakenThisYear(2, 2000) = c.taken;
        f->LoansAllowed = c.loansAllowed;
        // The turn's share is 30 % of GDP, 300. With debt 100 and 250 taken, only 100 of the
        // taking counts, leaving 200; with debt 2900, the ceiling of 3000 leaves 100. An overdrawn
        // share gives a negative result, not zero.
        EXPECT_EQ(f->MaxLoan(2, 2000), c.expected) << c.what;
    }
}

TEST(Loans, MaxLoanClosedWhileTheCurrentRegionIsOverItsLimit) {
    auto f = MakeModel(2000);
    SetEconomy(*f, 1, 1900, 2200, 1000, 500);
    f->Debt(1, 2000) = 2500;
    // The share of 300 and the 500 left below three times GDP would both allow a loan; being over
    // twice GDP closes it.
    EXPECT_EQ(f->MaxLoan(1, 2000), 0);
    f->Debt(1, 2000) = -2500;  // savings stay withdrawable
    // The savings of 2500 plus the turn's share of 300.
    EXPECT_EQ(f->MaxLoan(1, 2000), 2800);
}

}  // namespace
