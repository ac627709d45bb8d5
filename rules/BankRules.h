// What the bank dialog computes without its window: how much may be borrowed, repaid, saved or
// withdrawn, and the booking of a confirmed amount. The dialog and the headless player both call
// these.
#pragma once

class TfFunc;

namespace rules {

// The bank's modes: 1 borrow, 2 repay, 3 save, 4 withdraw.
enum LoanMode { kBorrow = 1, kRepay = 2, kSave = 3, kWithdraw = 4 };

// A real amount taken to the nearest whole number (halves to even), held to the 64-bit range.
long long RoundWhole(double x);

// The limit of a mode for the current player and year, the debt and GDP given as whole numbers
// (the debt includes this turn's borrowing; negative: savings). Borrowing: at most twice the GDP
// owed and 30 % of it borrowed in one turn; repaying: the debt, at most the free funds; saving:
// the free funds; withdrawing: the savings, at most the shortfall of the funds while they are
// short. 0 or less: nothing can be done.
long long LoanLimit(TfFunc& model, int mode, long long debt, long long gdp);

// The amount a confirmed bank dialog books as new debt: borrowing and withdrawing add it,
// repaying and saving take it off.
int SignedLoanAmount(int mode, int amount);
// Books it for the current player and year.
void BookLoan(TfFunc& model, int mode, int amount);

}  // namespace rules
