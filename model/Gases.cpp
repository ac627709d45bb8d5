// Emissions of the five greenhouse gases, their concentrations and their radiative forcing.
#include "TfFunc.h"

using namespace vd;

double TfFunc::GetEmissions(int player, int year, const std::string& gas, bool withCCS) {
    vd::ThrowModelError("not built yet: TfFunc::GetEmissions");
}

void TfFunc::ComputeEmissions(int year) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeEmissions");
}

double TfFunc::NaturalMethane(int year, int kind) {
    vd::ThrowModelError("not built yet: TfFunc::NaturalMethane");
}

double TfFunc::GetConcentration(int year, const std::string& gas) const {
    vd::ThrowModelError("not built yet: TfFunc::GetConcentration");
}

void TfFunc::UpdateConcentrations(int year) {
    vd::ThrowModelError("not built yet: TfFunc::UpdateConcentrations");
}

double TfFunc::GasForcing(int year, const std::string& gas) const {
    vd::ThrowModelError("not built yet: TfFunc::GasForcing");
}

double TfFunc::MethaneN2OOverlap(double m, double n) {
    vd::ThrowModelError("not built yet: TfFunc::MethaneN2OOverlap");
}
