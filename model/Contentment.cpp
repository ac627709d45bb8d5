// Contentment of a region in its seven categories, the unrest and revolt thresholds, and the outlook classes.
#include "TfFunc.h"

using namespace vd;

double TfFunc::ContentmentWelfare(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentWelfare");
}

double TfFunc::ContentmentFood(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentFood");
}

double TfFunc::ContentmentEnergy(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentEnergy");
}

double TfFunc::ContentmentPollution(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentPollution");
}

double TfFunc::ContentmentEconomy(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentEconomy");
}

double TfFunc::ContentmentCrises(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentCrises");
}

double TfFunc::ContentmentOther(int player, int year, std::string& text) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentOther");
}

double TfFunc::ContentmentTotal(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentTotal");
}

double TfFunc::WealthExpectation(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::WealthExpectation");
}

double TfFunc::UnrestThreshold(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::UnrestThreshold");
}

double TfFunc::RevoltThreshold(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::RevoltThreshold");
}

void TfFunc::AddContentmentModifier(int player, int year, const std::string& category, double x) {
    vd::ThrowModelError("not built yet: TfFunc::AddContentmentModifier");
}

int TfFunc::OutlookClassOf(double outlook) {
    vd::ThrowModelError("not built yet: TfFunc::OutlookClassOf");
}

void TfFunc::OutlookClassName(double outlook, std::string& name) const {
    vd::ThrowModelError("not built yet: TfFunc::OutlookClassName");
}

void TfFunc::ContentmentChangeText(double x, std::string& text) const {
    vd::ThrowModelError("not built yet: TfFunc::ContentmentChangeText");
}

int32_t TfFunc::LastDefaultYear(int player) const {
    vd::ThrowModelError("not built yet: TfFunc::LastDefaultYear");
}

int32_t TfFunc::DecreaseByWealth(int32_t a) {
    vd::ThrowModelError("not built yet: TfFunc::DecreaseByWealth");
}

int32_t TfFunc::IncreaseByWealth(int32_t a) {
    vd::ThrowModelError("not built yet: TfFunc::IncreaseByWealth");
}
