// The captions of the events as the lists of shown events name them, which events have a
// probability to show, and how a probability is written.
#pragma once

#include <string>
#include <string_view>

namespace outcome {

// Holds a fixed table of events and answers, by event name, which caption to show and whether a
// probability goes with it. EventCaption and EventHasProbability each walk the table from the top
// and take the first exact match, so neither depends on the other or on any changing state.
// ChancePercent stands apart from the table: it turns a chance into the percentage to display.
struct EventRow {
    std::string_view name;
    const char* caption;  // empty: composed each year (the world lines)
    bool probability;
};

// Names are compared whole and with case, so each _Other variant needs a row of its own and does
// not fall back on the row without the suffix. A name should appear once, since a second row with
// it would never be reached. Row order has no other effect on the lookups.
inline constexpr EventRow kEventRows[] = {
    {"Drought", "Severe drought", true},
    {"FlashFloods", "Flash floods", true},
    {"GreatDepression", "Great Depression. Your economy suffers.", false},
    {"OilVis", "Demand for Oil rises", false},
    {"NuclearVis", "Nuclear power plants available", false},
    {"BirthOfSuburbia", "Birth of suburbia. Oil use growth anticipated.", false},
    {"GreenRevolution", "Green revolution. Oil use growth anticipated.", false},
    {"Highways", "Highway network expands. Oil use growth anticipated.", false},
    {"OPECEmbargo", "OPEC oil embargo", false},
    {"FinancialCrisisStarts", "Negative GDP growth. Financial crisis!", true},
    {"FinancialCrisisStarts_Other", "Financial crisis in another region!", true},
    {"WelfareRiseDemand", "People demand raise of welfare spendings", false},
    {"Consumerism", "Consumerism takes roots in society. GDP growth hailed as a measure of progress.", false},
    {"DemandGTR", "People demand Green Tax Reform", false},
    {"RunFactoriesWhenEnergyAvailable", "Reform heavy industry energy use. Factories will run only when energy surplus is available.", false},
    {"Debt250", "Debt exceeds 150% GDP", false},
    {"20Years", "Your rule will end in 20 years", false},
    {"War", "War breaks out!", true},
    {"NuclearProliferation", "Proliferation of nuclear weapons", false},
    {"WarNuclear", "Nuclear war!", true},
    {"WarNuclear_Other", "Nuclear war in another region", true},
    {"NuclearAccident", "Nuclear disaster!", true},
    {"NuclearAccident_Other", "Nuclear disaster in another region", true},
    {"TerrNuclear", "Terrorists build and detonate a nuclear bomb. Large city destroyed.", true},
    {"TerrNuclear_Other", "Terrorists build and detonate a nuclear bomb. In another region, fortunately.", true},
    {"DeadlyVirus", "Deadly virus released!", true},
    {"DeadlyVirus_Other", "Deadly virus released in another region", true},
    {"AirPollution", "Air emission pollution protests", false},
    {"WaterPollution", "Water pollution protests", false},
    {"PersistentPollution", "Persistent pollution protests", false},
    {"PersistentPollutionVisible", "Publication of the 'Silent Spring' turns attention to harmful biologically active chemicals", false},
    {"PersistentPollutionIQWarning", "Biologically active pollutants destroy neural system, reducing IQ. Research cost rises.", false},
    {"OzoneHole", "Ozone hole discovered. People demand action.", false},
    {"TemperatureRise", "", false},
    {"SeaLevelRise", "", false},
    {"AbruptSeaLevelRise", "Large part of Western Antarctic Ice Shelf collapses! Sea level abruptly rises by 1 m.", true},
    {"MethaneClathratesEruption", "Methane clathrates eruption, immediate release of 20 GtC of methane", true},
    {"GreenhouseWarning", "Scientists warn greenhouse gases emissions will warm the planet.", false},
    {"MethanePermafrostObserved", "Methane release from permafrost observed", false},
    {"ArcticSummerIceGone", "The last of Arctic summer ice", false},
    {"AmazonSavanna", "Amazon rainforest turns into savannah", false},
    {"MethaneReleaseFromArcticOcean", "Methane release from Arctic Ocean observed. Suspected melting of methane clathrates.", false},
    {"OceanAcidity", "", false},
    {"MassExtinction", "", false},
};

// The pointer is to a string literal and stays valid for the whole run, so the caller must not
// free it.
inline const char* EventCaption(std::string_view name) {
    for (const EventRow& r : kEventRows)
        if (r.name == name) return r.caption;
    // An unknown name gives an empty string, not null. Composed captions are marked the same way
    // in the table, so a caller cannot tell a misspelt name from a composed line by the result
    // alone.
    return "";
}
inline bool EventHasProbability(std::string_view name) {
    for (const EventRow& r : kEventRows)
        if (r.name == name) return r.probability;
    // An unknown name counts as having no probability, so a new event that should show one must
    // get a row first.
    return false;
}

// A chance as the lists write it, in percent with one decimal: a chance short of certainty is
// never written as certain (0.9996 reads 99.9, not 100.0), nor a chance above nothing as none.
inline double ChancePercent(double chance) {
    // The value is not rounded here: 0.12345 gives 12.345, and the one decimal is left to whoever
    // formats it.
    const double percent = chance * 100;
    // Without this cap, 0.9996 would be 99.96 and round to 100.0. A chance of exactly 1 skips it
    // and gives 100.
    if (chance < 1 && percent > 99.9) return 99.9;
    // The same at the low end: 0.0004 would be 0.04 and print as 0.0, so it is raised to 0.1,
    // while a chance of exactly 0 stays 0.
    if (chance > 0 && percent < 0.1) return 0.1;
    return percent;
}

}  // namespace outcome
