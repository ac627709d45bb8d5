// Creation of the world model and its fixed lists.
#include "TfFunc.h"

TfFunc* fFunc = nullptr;

namespace {
const char* const kEventNames[TfFunc::kEventCount] = {
    "Drought", "FlashFloods", "GreatDepression", "OilVis", "NuclearVis", "BirthOfSuburbia",
    "GreenRevolution", "Highways", "OPECEmbargo", "FinancialCrisisStarts",
    "FinancialCrisisStarts_Other", "WelfareRiseDemand", "Consumerism", "DemandGTR",
    "RunFactoriesWhenEnergyAvailable", "Debt250", "20Years", "War", "NuclearProliferation",
    "WarNuclear", "WarNuclear_Other", "NuclearAccident", "NuclearAccident_Other", "TerrNuclear",
    "TerrNuclear_Other", "DeadlyVirus", "DeadlyVirus_Other", "AirPollution", "WaterPollution",
    "PersistentPollution", "PersistentPollutionVisible", "PersistentPollutionIQWarning",
    "OzoneHole", "TemperatureRise", "SeaLevelRise", "AbruptSeaLevelRise",
    "MethaneClathratesEruption", "GreenhouseWarning", "MethanePermafrostObserved",
    "ArcticSummerIceGone", "AmazonSavanna", "MethaneReleaseFromArcticOcean", "OceanAcidity",
    "MassExtinction"};
}  // namespace

// All arrays start at zero, all texts empty and all flags 0 until a game is built.
TfFunc::TfFunc() : vd::TfFuncState(), services_(&vd::DefaultModelServices()) {
    EventNames.assign(std::begin(kEventNames), std::end(kEventNames));
}

void TfFunc::SetServices(vd::ModelServices* services) {
    services_ = services ? services : &vd::DefaultModelServices();
}
