// The climate step: carbon cycle, five-layer ocean, surface temperature, and what is derived from them.
#include "TfFunc.h"

using namespace vd;

void TfFunc::ClimateStep(int year) {
    vd::ThrowModelError("not built yet: TfFunc::ClimateStep");
}

double TfFunc::GetTempChange(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetTempChange");
}

double TfFunc::GetCO2UptO(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetCO2UptO");
}

double TfFunc::GetCO2UptL(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetCO2UptL");
}

double TfFunc::GetTempForcing(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetTempForcing");
}

double TfFunc::AerosolForcing(int year) {
    vd::ThrowModelError("not built yet: TfFunc::AerosolForcing");
}

double TfFunc::GeoengineeringForcing(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GeoengineeringForcing");
}

double TfFunc::SeaLevelRise(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::SeaLevelRise");
}

double TfFunc::OceanPHChange(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::OceanPHChange");
}

double TfFunc::OceanAcidityPercent(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::OceanAcidityPercent");
}

double TfFunc::ClimateImpact(int player, int year, int measure) {
    vd::ThrowModelError("not built yet: TfFunc::ClimateImpact");
}
