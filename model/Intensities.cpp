// Emission factors, energy and liquid-fuel intensities and the transport factor.
#include "TfFunc.h"

using namespace vd;

double TfFunc::ComputeEmissionFactor(int player, int year, const std::string& kind, bool byOutlook, const std::string& options, bool lookahead) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeEmissionFactor");
}

double TfFunc::ComputeEnergyIntensity(int player, int year, int liquids, bool byOutlook, const std::string& options, bool lookahead) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeEnergyIntensity");
}

double TfFunc::TransportFactor(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::TransportFactor");
}

double TfFunc::AirEmissionFactor(int player, int year, bool byOutlook) const {
    vd::ThrowModelError("not built yet: TfFunc::AirEmissionFactor");
}

double TfFunc::WaterEmissionFactor(int player, int year, bool byOutlook) const {
    vd::ThrowModelError("not built yet: TfFunc::WaterEmissionFactor");
}

double TfFunc::PersistentEmissionFactor(int player, int year, bool byOutlook) const {
    vd::ThrowModelError("not built yet: TfFunc::PersistentEmissionFactor");
}

double TfFunc::GreenhouseEmissionFactor(int player, int year, int gas, bool byOutlook) const {
    vd::ThrowModelError("not built yet: TfFunc::GreenhouseEmissionFactor");
}

void TfFunc::UpdatePersistentPollutionFactor() {
    vd::ThrowModelError("not built yet: TfFunc::UpdatePersistentPollutionFactor");
}

void TfFunc::UpdateGreenhouseFactor(int gas) {
    vd::ThrowModelError("not built yet: TfFunc::UpdateGreenhouseFactor");
}
