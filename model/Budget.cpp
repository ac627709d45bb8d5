// Tax income, the prices of measures by cost key, the free budget and the turn's spending books.
#include "TfFunc.h"

using namespace vd;

double TfFunc::FreeBudget(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::FreeBudget");
}

double TfFunc::TaxIncome(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::TaxIncome");
}

int32_t TfFunc::ActionCost(int player, int year, const std::string& key) {
    vd::ThrowModelError("not built yet: TfFunc::ActionCost");
}

double TfFunc::ActionCostCoefficient(const std::string& key) {
    vd::ThrowModelError("not built yet: TfFunc::ActionCostCoefficient");
}

double TfFunc::CropYieldx3(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CropYieldx3");
}

double TfFunc::IndustryScale(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::IndustryScale");
}

void TfFunc::AddPointsSpent(int category, double amount) {
    vd::ThrowModelError("not built yet: TfFunc::AddPointsSpent");
}

double TfFunc::GetPointsSpent(int player, int year, int category) const {
    vd::ThrowModelError("not built yet: TfFunc::GetPointsSpent");
}
