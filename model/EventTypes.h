// Identifiers of the 44 events as numbers, in the fixed order of the model's event list.
#pragma once

#include <string>
#include <string_view>

namespace vd {

enum class EventId : int {
    None = -1,
    Drought = 0, FlashFloods, GreatDepression, OilVis, NuclearVis, BirthOfSuburbia,
    GreenRevolution, Highways, OPECEmbargo, FinancialCrisisStarts, FinancialCrisisStarts_Other,
    WelfareRiseDemand, Consumerism, DemandGTR, RunFactoriesWhenEnergyAvailable, Debt250,
    TwentyYears, War, NuclearProliferation, WarNuclear, WarNuclear_Other, NuclearAccident,
    NuclearAccident_Other, TerrNuclear, TerrNuclear_Other, DeadlyVirus, DeadlyVirus_Other,
    AirPollution, WaterPollution, PersistentPollution, PersistentPollutionVisible,
    PersistentPollutionIQWarning, OzoneHole, TemperatureRise, SeaLevelRise, AbruptSeaLevelRise,
    MethaneClathratesEruption, GreenhouseWarning, MethanePermafrostObserved, ArcticSummerIceGone,
    AmazonSavanna, MethaneReleaseFromArcticOcean, OceanAcidity, MassExtinction,
};

// The event of an identifier text (exact letter case), None for any other text.
EventId EventIdOf(std::string_view name);
// The identifier text of an event.
std::string_view EventIdName(EventId id);
// The same as a string kept for the program's run, so that passing it on allocates nothing.
const std::string& EventIdText(EventId id);

}  // namespace vd
