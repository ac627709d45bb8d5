// Build orders of the turn and the capacity lost to destruction and obsolescence.
#include "TfFunc.h"

using namespace vd;

void TfFunc::OrderUnits(int kind, int32_t units, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::OrderUnits");
}

void TfFunc::OrderCCS(int32_t units, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::OrderCCS");
}

void TfFunc::OrderCTL(int32_t units, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::OrderCTL");
}

void TfFunc::OrderGTL(int32_t units, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::OrderGTL");
}

void TfFunc::OrderBiofuels(int32_t units, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::OrderBiofuels");
}

void TfFunc::OrderHydrogen(int32_t units, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::OrderHydrogen");
}

void TfFunc::AddUnitsByTechLevel(int player, int year, int32_t units, int reactorLevel, int securityLevel) {
    vd::ThrowModelError("not built yet: TfFunc::AddUnitsByTechLevel");
}

void TfFunc::DestroyCapacity(int player, int year, int code, double factor) {
    vd::ThrowModelError("not built yet: TfFunc::DestroyCapacity");
}

void TfFunc::ObsoleteCapacity(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ObsoleteCapacity");
}
