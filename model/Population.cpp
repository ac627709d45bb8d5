// Population cohorts: ageing, births, hunger deaths, age bands and the age pyramid.
#include "model/TfFunc.h"

using namespace vd;

void TfFunc::PopulationStep(int player, int year, double x) {
    vd::ThrowModelError("not built yet: TfFunc::PopulationStep");
}

void TfFunc::FitMortality(int player, int year, double supply, double need) {
    vd::ThrowModelError("not built yet: TfFunc::FitMortality");
}

double TfFunc::MeanCohortMortality(int player, int year, double c2, double c1, double c0) const {
    vd::ThrowModelError("not built yet: TfFunc::MeanCohortMortality");
}

double TfFunc::BirthRate(int player, int year, double x) {
    vd::ThrowModelError("not built yet: TfFunc::BirthRate");
}

int32_t TfFunc::ComputeLifeExpectancy(int player, int year, double x) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeLifeExpectancy");
}

int32_t TfFunc::AgeLimit(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::AgeLimit");
}

double TfFunc::PopulationInAgeBand(int player, int year, double x, int band) const {
    vd::ThrowModelError("not built yet: TfFunc::PopulationInAgeBand");
}

double TfFunc::WorkingShare(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::WorkingShare");
}

double TfFunc::FoodNeed(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::FoodNeed");
}

void TfFunc::DrawPopulationPyramid(int player, int year, double x, vd::PopulationCanvas& canvas) {
    vd::ThrowModelError("not built yet: TfFunc::DrawPopulationPyramid");
}
