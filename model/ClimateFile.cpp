// The climate file: one year of the climate state that the host hands to every other program.
#include "TfFunc.h"

using namespace vd;

void TfFunc::SaveClimateState(int year) {
    vd::ThrowModelError("not built yet: TfFunc::SaveClimateState");
}

bool TfFunc::LoadClimateState(int year) {
    vd::ThrowModelError("not built yet: TfFunc::LoadClimateState");
}

std::string TfFunc::ClimateFileName(int year) const {
    vd::ThrowModelError("not built yet: TfFunc::ClimateFileName");
}
