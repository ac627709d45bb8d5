// Loans, debt, interest and default on debt.
#include "TfFunc.h"

using namespace vd;

double TfFunc::GetDebt(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetDebt");
}

int32_t TfFunc::GetDebtThisYear(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetDebtThisYear");
}

void TfFunc::AddDebtThisYear(double amount) {
    vd::ThrowModelError("not built yet: TfFunc::AddDebtThisYear");
}

double TfFunc::LoanInterestRate(int player, int year, double amount) {
    vd::ThrowModelError("not built yet: TfFunc::LoanInterestRate");
}

double TfFunc::LoanInterest(int player, int year, double amount) {
    vd::ThrowModelError("not built yet: TfFunc::LoanInterest");
}

int32_t TfFunc::GetDefaultOnDebt(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetDefaultOnDebt");
}

void TfFunc::DeclareDefaultOnDebt() {
    vd::ThrowModelError("not built yet: TfFunc::DeclareDefaultOnDebt");
}

bool TfFunc::DebtOverLimit() const {
    vd::ThrowModelError("not built yet: TfFunc::DebtOverLimit");
}

int32_t TfFunc::MaxLoan(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::MaxLoan");
}
