// Policy steps and their rising prices, welfare, geoengineering, government and policy locks.
#include "TfFunc.h"

using namespace vd;

int32_t TfFunc::OutlookGreenStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::OutlookGreenStepCost");
}

void TfFunc::OutlookGreenStep() {
    vd::ThrowModelError("not built yet: TfFunc::OutlookGreenStep");
}

int32_t TfFunc::OutlookConsumeristStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::OutlookConsumeristStepCost");
}

void TfFunc::OutlookConsumeristStep() {
    vd::ThrowModelError("not built yet: TfFunc::OutlookConsumeristStep");
}

int32_t TfFunc::EnergyIntensityStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::EnergyIntensityStepCost");
}

void TfFunc::ImproveEnergyIntensity() {
    vd::ThrowModelError("not built yet: TfFunc::ImproveEnergyIntensity");
}

int32_t TfFunc::EnergyLiqIntensityStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::EnergyLiqIntensityStepCost");
}

void TfFunc::ImproveEnergyLiqIntensity() {
    vd::ThrowModelError("not built yet: TfFunc::ImproveEnergyLiqIntensity");
}

int32_t TfFunc::FoodIntensityStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::FoodIntensityStepCost");
}

void TfFunc::ImproveFoodIntensity() {
    vd::ThrowModelError("not built yet: TfFunc::ImproveFoodIntensity");
}

int32_t TfFunc::PollutionWaterStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::PollutionWaterStepCost");
}

void TfFunc::ImproveWaterPollutionIntensity() {
    vd::ThrowModelError("not built yet: TfFunc::ImproveWaterPollutionIntensity");
}

int32_t TfFunc::PollutionAirStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::PollutionAirStepCost");
}

void TfFunc::ImproveAirPollutionIntensity() {
    vd::ThrowModelError("not built yet: TfFunc::ImproveAirPollutionIntensity");
}

int32_t TfFunc::PollutionPersistentStepCost() {
    vd::ThrowModelError("not built yet: TfFunc::PollutionPersistentStepCost");
}

int32_t TfFunc::PollutionOtherGHGStepCost(int gas) {
    vd::ThrowModelError("not built yet: TfFunc::PollutionOtherGHGStepCost");
}

int32_t TfFunc::GetOutlook(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetOutlook");
}

int32_t TfFunc::GetWelfare(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetWelfare");
}

double TfFunc::WelfareCost(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::WelfareCost");
}

int32_t TfFunc::WelfareRaiseCost() {
    vd::ThrowModelError("not built yet: TfFunc::WelfareRaiseCost");
}

int32_t TfFunc::WelfareLowerSaving() {
    vd::ThrowModelError("not built yet: TfFunc::WelfareLowerSaving");
}

void TfFunc::RaiseWelfare() {
    vd::ThrowModelError("not built yet: TfFunc::RaiseWelfare");
}

void TfFunc::LowerWelfare() {
    vd::ThrowModelError("not built yet: TfFunc::LowerWelfare");
}

int32_t TfFunc::GetGeoengineering(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetGeoengineering");
}

int32_t TfFunc::MaxGeoengineering() const {
    vd::ThrowModelError("not built yet: TfFunc::MaxGeoengineering");
}

double TfFunc::GeoengineeringCost(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GeoengineeringCost");
}

int32_t TfFunc::GeoengineeringUnitCost() const {
    vd::ThrowModelError("not built yet: TfFunc::GeoengineeringUnitCost");
}

int32_t TfFunc::GeoengineeringUnitRefund() const {
    vd::ThrowModelError("not built yet: TfFunc::GeoengineeringUnitRefund");
}

void TfFunc::IncreaseGeoengineering() {
    vd::ThrowModelError("not built yet: TfFunc::IncreaseGeoengineering");
}

void TfFunc::DecreaseGeoengineering() {
    vd::ThrowModelError("not built yet: TfFunc::DecreaseGeoengineering");
}

int32_t TfFunc::GetPopulationPolicy(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetPopulationPolicy");
}

void TfFunc::SetPopulationPolicy(int32_t value) {
    vd::ThrowModelError("not built yet: TfFunc::SetPopulationPolicy");
}

int32_t TfFunc::GetGovtPolicy(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetGovtPolicy");
}

int32_t TfFunc::GetGovtPolicyNew(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::GetGovtPolicyNew");
}

void TfFunc::SetGovtPolicy(int player, int year, int32_t value) {
    vd::ThrowModelError("not built yet: TfFunc::SetGovtPolicy");
}

void TfFunc::SetGovtPolicyNew(int player, int year, int32_t value) {
    vd::ThrowModelError("not built yet: TfFunc::SetGovtPolicyNew");
}

int32_t TfFunc::PolicyLockedUntil(int player, int year, const std::string& name) {
    vd::ThrowModelError("not built yet: TfFunc::PolicyLockedUntil");
}
