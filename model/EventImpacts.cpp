// Damage of wars and viruses, the nuclear phase-out, accident counts and disaster protection.
#include "TfFunc.h"

double TfFunc::EventImpact(int, int, const std::string&, const std::string&, int) {
    vd::ThrowModelError("not built yet: TfFunc::EventImpact");
}
int32_t TfFunc::NuclearPhaseOutState(int, int) {
    vd::ThrowModelError("not built yet: TfFunc::NuclearPhaseOutState");
}
int32_t TfFunc::LastNuclearPhaseOutYear(int) {
    vd::ThrowModelError("not built yet: TfFunc::LastNuclearPhaseOutYear");
}
int32_t TfFunc::NuclearAccidentsTotal(int, int) {
    vd::ThrowModelError("not built yet: TfFunc::NuclearAccidentsTotal");
}
int32_t TfFunc::RegionWeight(int) { vd::ThrowModelError("not built yet: TfFunc::RegionWeight"); }
double TfFunc::HydroProtection(int, int, const std::string&) {
    vd::ThrowModelError("not built yet: TfFunc::HydroProtection");
}
double TfFunc::GetProtectionDrought(int, int, bool) {
    vd::ThrowModelError("not built yet: TfFunc::GetProtectionDrought");
}
double TfFunc::GetProtectionFlashFloods(int, int, bool) {
    vd::ThrowModelError("not built yet: TfFunc::GetProtectionFlashFloods");
}
