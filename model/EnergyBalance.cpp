// Energy demand of a region and year, units in service and the split of supply between sources.
#include "TfFunc.h"

using namespace vd;

int32_t TfFunc::LiquidsDemand(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::LiquidsDemand");
}

int32_t TfFunc::ElectricityDemand(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ElectricityDemand");
}

double TfFunc::OutlookFactor(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::OutlookFactor");
}

void TfFunc::ComputeEnergyBalance(int player, int year, bool withEnergyEffect) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeEnergyBalance");
}

int32_t TfFunc::LiquidsSupply(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::LiquidsSupply");
}

int32_t TfFunc::ElectricitySupply(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::ElectricitySupply");
}

int32_t TfFunc::GetEnergyLiquids(int player, int year, int slot) const {
    vd::ThrowModelError("not built yet: TfFunc::GetEnergyLiquids");
}

int32_t TfFunc::GetEnergyOther(int player, int year, int slot) const {
    vd::ThrowModelError("not built yet: TfFunc::GetEnergyOther");
}

int32_t TfFunc::GetEnergyHydrogen(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetEnergyHydrogen");
}

double TfFunc::EfficiencyByResearch(int player, int year, int buildKind) {
    vd::ThrowModelError("not built yet: TfFunc::EfficiencyByResearch");
}

int32_t TfFunc::GetExtraction(int player, int year, int kind) {
    vd::ThrowModelError("not built yet: TfFunc::GetExtraction");
}

int32_t TfFunc::GetExtractionBuilt(int player, int year, int kind) const {
    vd::ThrowModelError("not built yet: TfFunc::GetExtractionBuilt");
}

int32_t TfFunc::RecentCTLCapacity(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::RecentCTLCapacity");
}

int32_t TfFunc::RecentGTLCapacity(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::RecentGTLCapacity");
}

int32_t TfFunc::RecentBiofuelsCapacity(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::RecentBiofuelsCapacity");
}

int32_t TfFunc::RecentHydrogenCapacity(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::RecentHydrogenCapacity");
}
