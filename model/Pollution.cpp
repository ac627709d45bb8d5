// Water, air and persistent pollution, nuclear fallout, ecosystem losses and extinct species.
#include "TfFunc.h"

using namespace vd;

double TfFunc::WaterPollution(int player, int year, int measure) {
    vd::ThrowModelError("not built yet: TfFunc::WaterPollution");
}

double TfFunc::AirPollution(int player, int year, int measure) {
    vd::ThrowModelError("not built yet: TfFunc::AirPollution");
}

double TfFunc::PersistentPollution(int player, int year, int measure, bool withMedical) {
    vd::ThrowModelError("not built yet: TfFunc::PersistentPollution");
}

double TfFunc::ExtinctSpeciesEffect(int player, int year, int measure) {
    vd::ThrowModelError("not built yet: TfFunc::ExtinctSpeciesEffect");
}

double TfFunc::FossilBurning(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::FossilBurning");
}

void TfFunc::UpdatePersistentEmissions(int year) {
    vd::ThrowModelError("not built yet: TfFunc::UpdatePersistentEmissions");
}

void TfFunc::UpdateEcosystemServicesLoss(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::UpdateEcosystemServicesLoss");
}

double TfFunc::GlobalPersistentEmissions(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::GlobalPersistentEmissions");
}

double TfFunc::NuclearWarFallout(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::NuclearWarFallout");
}

double TfFunc::ExtinctSpeciesTarget(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ExtinctSpeciesTarget");
}
