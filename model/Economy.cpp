// GDP, population and the yearly growth factor of a region's economy.
#include "TfFunc.h"

using namespace vd;

double TfFunc::GetGDP(int player, int year, bool withPolicy) const {
    vd::ThrowModelError("not built yet: TfFunc::GetGDP");
}

void TfFunc::SetGDP(int year, double value) {
    vd::ThrowModelError("not built yet: TfFunc::SetGDP");
}

double TfFunc::GetPopulation(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::GetPopulation");
}

double TfFunc::GDPPerCapita(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::GDPPerCapita");
}

double TfFunc::EffectiveEnergyIntensity(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::EffectiveEnergyIntensity");
}

double TfFunc::EffectiveLiqIntensity(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::EffectiveLiqIntensity");
}

double TfFunc::EffectiveFoodIntensity(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::EffectiveFoodIntensity");
}

double TfFunc::GetGDPGrowth(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetGDPGrowth");
}

double TfFunc::GetPopulationGrowth(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetPopulationGrowth");
}

double TfFunc::GDPGrowthModifierValue(int level) {
    vd::ThrowModelError("not built yet: TfFunc::GDPGrowthModifierValue");
}

void TfFunc::ComputeGDPGrowth(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeGDPGrowth");
}
