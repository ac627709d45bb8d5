// Loans, debt, interest and default on debt.
#include <algorithm>

#include "TfFunc.h"

using namespace vd;

// Only the turn under way carries bookings that are not yet part of Debt. A turn taken as it was
// ended (TakeEndedTurn) has them in Debt already: its end booked them.
double TfFunc::GetDebt(int player, int year) const {
    double debt = Debt(player, year);
    if (player == CurrentPlayer && year == CurrentYear && !turnEnded_) debt += DebtTakenThisYear(player, year);
    return debt;
}

int32_t TfFunc::GetDebtThisYear(int player, int year) const {
    if (player == CurrentPlayer && year == CurrentYear) return DebtTakenThisYear(player, year);
    return 0;
}

void TfFunc::AddDebtThisYear(double amount) {
    int32_t& booked = DebtTakenThisYear(CurrentPlayer, CurrentYear);
    booked = Add32(booked, Round32(amount));
}

// The rate rises with the debt's weight against GDP up to 20 %; a default adds 9 points that
// fade over about 50 years, and every default on the turn grid before the year one point for
// good, so that a defaulter never borrows as cheaply again.
double TfFunc::LoanInterestRate(int player, int year, double amount) {
    if (amount <= 0) return 1;
    const double r = std::min(Div(4 * amount, GetGDP(player, year, true)) + 1, 20.0);
    const int d = LastDefaultYear(player);
    if (d <= 0) return r;
    int n = 0;
    for (int i = StartYear; i <= year - 1; ++i)
        if (i % 5 == 0 && DefaultOnDebt(player, i) == 1) ++n;
    return r + 10 * Exp(-(year - d) / 50.0) - 1 + n;
}

double TfFunc::LoanInterest(int player, int year, double amount) {
    const double interest = amount * LoanInterestRate(player, year, amount) / 100;
    if (interest > 0 && interest < 1) return 1;
    return interest;
}

int32_t TfFunc::GetDefaultOnDebt(int player, int year) const { return DefaultOnDebt(player, year); }

void TfFunc::DeclareDefaultOnDebt() {
    DefaultOnDebt(CurrentPlayer, CurrentYear) = 1;
    DebtTakenThisYear(CurrentPlayer, CurrentYear) = 0;
    Debt(CurrentPlayer, CurrentYear) = 0;
}

bool TfFunc::DebtOverLimit() const {
    return CurrentYear >= 1915 &&
           GetDebt(CurrentPlayer, CurrentYear) > 2 * GetGDP(CurrentPlayer, CurrentYear, true) &&
           BankruptcyAllowed != 0;
}

// A turn's borrowing is held to 30 % of GDP, less what the turn already took (counted only up
// to the whole debt), and the total debt to three times GDP. Savings can always be withdrawn.
int32_t TfFunc::MaxLoan(int player, int year) {
    const double debt = GetDebt(player, year);
    const double gdp = GetGDP(player, year, true);
    const bool open =
        !(DebtOverLimit() || LastDefaultYear(player) > year - 30 || LoansAllowed == 0);
    if (debt < 0) {
        if (open) return Trunc32(0.3 * gdp + 0.0001 - debt);
        return Trunc32(0.0001 - debt);
    }
    if (!open) return 0;
    const double taken = std::min(debt, double(DebtTakenThisYear(player, year)));
    return Trunc32(std::min(3 * gdp - debt, 0.3 * gdp - taken) + 0.0001);
}
