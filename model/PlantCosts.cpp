// Reserves, committed extraction and the unit costs of every kind of plant.
#include "TfFunc.h"

using namespace vd;

void TfFunc::UpdatePlantUnitCosts(bool allPlayers) {
    vd::ThrowModelError("not built yet: TfFunc::UpdatePlantUnitCosts");
}

double TfFunc::GetPlantUnitCost(int player, int year, int slot) const {
    vd::ThrowModelError("not built yet: TfFunc::GetPlantUnitCost");
}

int64_t TfFunc::CumulativeExtraction(int player, int year, int resource) {
    vd::ThrowModelError("not built yet: TfFunc::CumulativeExtraction");
}

int32_t TfFunc::ExtractionCapacity(int player, int year, int kind, int base) {
    vd::ThrowModelError("not built yet: TfFunc::ExtractionCapacity");
}

double TfFunc::ReserveTier(int player, int resource, int64_t used) const {
    vd::ThrowModelError("not built yet: TfFunc::ReserveTier");
}

double TfFunc::ExtractionCostTable(int resource, int level, double tier) const {
    vd::ThrowModelError("not built yet: TfFunc::ExtractionCostTable");
}

double TfFunc::PlantCostByResearch(int player, int year, int securityLevel) {
    vd::ThrowModelError("not built yet: TfFunc::PlantCostByResearch");
}

double TfFunc::NuclearAccidentRate(int reactorLevel, int securityLevel) const {
    vd::ThrowModelError("not built yet: TfFunc::NuclearAccidentRate");
}

double TfFunc::RenewablesCost(int player, int year, int extraUnits) {
    vd::ThrowModelError("not built yet: TfFunc::RenewablesCost");
}

double TfFunc::PlantTableA(int player, int year, int extraUnits) {
    vd::ThrowModelError("not built yet: TfFunc::PlantTableA");
}

double TfFunc::PlantTableB(int player, int year, int extraUnits) {
    vd::ThrowModelError("not built yet: TfFunc::PlantTableB");
}

double TfFunc::PlantTableC(int player, int year, int extraUnits) {
    vd::ThrowModelError("not built yet: TfFunc::PlantTableC");
}

double TfFunc::RegionFactor(int player, int kind) const {
    vd::ThrowModelError("not built yet: TfFunc::RegionFactor");
}

double TfFunc::CostByResearch2a(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CostByResearch2a");
}

double TfFunc::CostByResearch0b(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CostByResearch0b");
}

double TfFunc::CostByResearch2b(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CostByResearch2b");
}

double TfFunc::CostByResearch0(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CostByResearch0");
}

double TfFunc::CostByResearch4(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CostByResearch4");
}

double TfFunc::CostByResearch0x3(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CostByResearch0x3");
}

double TfFunc::CCSUnitCost(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::CCSUnitCost");
}

int32_t TfFunc::CCSCapacity(int player, int year, bool limitBySources) {
    vd::ThrowModelError("not built yet: TfFunc::CCSCapacity");
}

double TfFunc::CCSSourceCoal(int player, int year) const {
    vd::ThrowModelError("not built yet: TfFunc::CCSSourceCoal");
}

int32_t TfFunc::ReservesWithinReach(int player, int resource, double level, int n) {
    vd::ThrowModelError("not built yet: TfFunc::ReservesWithinReach");
}
