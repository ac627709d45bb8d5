// Agriculture and food: fields, farming practices, crop yields, food demand and food intensity.
#include "model/TfFunc.h"

using namespace vd;

double TfFunc::FoodProduction(int player, int year, const std::string& kind, bool withPractices, bool withEnergyEffect, bool withHydroponics) {
    vd::ThrowModelError("not built yet: TfFunc::FoodProduction");
}

double TfFunc::FoodDemand(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::FoodDemand");
}

double TfFunc::SoilDegradation(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::SoilDegradation");
}

void TfFunc::UpdateAgriculturalPractices() {
    vd::ThrowModelError("not built yet: TfFunc::UpdateAgriculturalPractices");
}

void TfFunc::SetFieldsEnergyArea(int32_t area) {
    vd::ThrowModelError("not built yet: TfFunc::SetFieldsEnergyArea");
}

void TfFunc::SetAgriculturalYieldsForTurn(int player, int year, int32_t base) {
    vd::ThrowModelError("not built yet: TfFunc::SetAgriculturalYieldsForTurn");
}

int32_t TfFunc::BiomassPlantations(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::BiomassPlantations");
}

double TfFunc::HabitatProtectionFoodFactor(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::HabitatProtectionFoodFactor");
}

double TfFunc::EnergyShortageFoodFactor(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::EnergyShortageFoodFactor");
}

double TfFunc::PollutionFoodFactor(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::PollutionFoodFactor");
}

double TfFunc::YieldByResearch(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::YieldByResearch");
}

double TfFunc::ComputeFoodIntensity(int player, int year, bool byOutlook, const std::string& options) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeFoodIntensity");
}

int32_t TfFunc::GetFieldsFoodArea(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetFieldsFoodArea");
}

int32_t TfFunc::GetFieldsEnergyArea(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetFieldsEnergyArea");
}

int32_t TfFunc::GetAgriculturalPracticesReq(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetAgriculturalPracticesReq");
}

int32_t TfFunc::GetAgriculturalYieldsForTurn(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetAgriculturalYieldsForTurn");
}

int32_t TfFunc::GetEnergyAgriculture(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetEnergyAgriculture");
}

double TfFunc::GetAgriculturalPractices(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetAgriculturalPractices");
}

double TfFunc::GetCropYield(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetCropYield");
}

int32_t TfFunc::GetSoilQuality(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetSoilQuality");
}

void TfFunc::SetAgriculturalPractices(double value) {
    vd::ThrowModelError("not built yet: TfFunc::SetAgriculturalPractices");
}

void TfFunc::SetAgriculturalPracticesReq(int player, int year, int32_t value) {
    vd::ThrowModelError("not built yet: TfFunc::SetAgriculturalPracticesReq");
}
