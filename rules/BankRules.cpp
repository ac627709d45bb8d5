// The bank dialog's limits and booking, without its window.
#include "rules/BankRules.h"

#include "model/TfFunc.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rules {

// Works out how much a bank mode allows from the current player's debt, GDP and free funds, and
// turns a confirmed amount into a signed change of this year's debt.
long long RoundWhole(double x) {
    const double r = std::nearbyint(x);
    return r >= double(LLONG_MAX) ? LLONG_MAX : r <= double(LLONG_MIN) ? LLONG_MIN : static_cast<long long>(r);
}

long long LoanLimit(TfFunc& f, int mode, long long d, long long g) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    switch (mode) {
        case kBorrow: {
            // A region owes at most twice its GDP and borrows at most 30 % of it in one turn.
            const long long borrowed = f.GetDebtThisYear(p, y);
            // With g 1000, d 1900 and 100 borrowed this year, the limit is min(100, 300 - 100) =
            // 100. Savings make d negative, so min(borrowed, d) then raises the 30 % part by their
            // size.
            const double limit = std::min(double(2 * g - d), 0.3 * double(g) - double(std::min(borrowed, d)));
            return static_cast<long long>(std::trunc(std::clamp(limit, double(LLONG_MIN / 4), double(LLONG_MAX / 4))));
        }
        case kRepay: return std::min(d, RoundWhole(f.FreeBudget(p, y)));
        case kSave: return RoundWhole(f.FreeBudget(p, y));
        case kWithdraw: {
            const long long free = RoundWhole(f.FreeBudget(p, y));
            // Savings of 500 (d = -500) and free funds of -200 give 200, just enough to cover the
            // shortfall.
            if (free < 0) return RoundWhole(double(std::min(-d, -free)) + 0.0001);
            return RoundWhole(0.0001 - double(d));
        }
        default: return 0;
    }
}

int SignedLoanAmount(int mode, int amount) { return (mode == kRepay || mode == kSave) ? -amount : amount; }

void BookLoan(TfFunc& f, int mode, int amount) { f.AddDebtThisYear(SignedLoanAmount(mode, amount)); }

}  // namespace rules
