// The kinds of policy decision that the decision dialog shows, numbered as the game numbers them.
#pragma once

#include <array>

namespace rules {

// The numbers are the kinds' own: they are what the catalogue, the logs and the tests name.
enum class DecisionKind : int {
    // Economy and society
    OutlookGreen = 1,         // change the outlook one step towards green
    OutlookConsumerism = 2,   // change the outlook one step towards consumerism
    EnergyEfficiency = 4,     // improve energy efficiency by one step
    LiquidFuels = 5,          // replace liquid fuels with other energy, one step
    FoodWaste = 6,            // reduce food waste by one step
    FoodPolicy = 7,           // the farming intensity required (opened from the fields dialog)
    PopulationPolicy = 10,    // pro-natalist .. one-child policy
    GovernmentUnderAutocracy = 11,  // freedom or order, asked under autocracy (a revolution costs)
    GovernmentUnderFreedom = 12,    // freedom or order, asked under freedom (also the revolt warning)
    Stimulus = 15,            // stimulate the economy: the level of the stimulus package
    WelfareUp = 20,           // raise the quality of life
    WelfareDown = 21,         // cut the quality of life
    // Pollution
    PollutionAir = 30,         // tighten air pollution controls by one step
    PollutionWater = 31,       // tighten water and soil pollution controls by one step
    PollutionPersistent = 32,  // tighten persistent pollution controls by one step
    MedicalProtection = 35,    // the level of medical protection against persistent pollutants
    // Finance, stability and research
    Default = 40,              // default on a debt above twice the GDP
    Stability = 45,            // the level of spending on stability
    BanBiotechnology = 50,     // impose a ban on biotechnology research
    LiftBiotechnologyBan = 51,
    BanNuclear = 52,           // impose a ban on nuclear research
    LiftNuclearBan = 53,
    // Greenhouse gases other than CO2, one step of emission intensity each
    ReduceMethane = 60,
    ReduceNitrousOxide = 61,
    ReduceIndustrialGases = 62,
    // Climate and protection
    GeoengineeringUp = 70,       // start or ramp up geoengineering by one level
    GeoengineeringDown = 71,     // lower or stop geoengineering by one level
    SeaDefences = 73,            // raise the coastal sea defences
    DroughtPreparation = 80,     // one more level of protection against droughts
    FlashFloodPreparation = 82,  // one more level of protection against flash floods
    HabitatProtection = 85,      // no protection, small reserves, or half of the oceans set aside
    // Long-lived policies
    TaxSystem = 90,          // conventional taxes or the green tax reform
    FactoriesOnSurplus = 91, // heavy industry runs all the time or only on an energy surplus
    SecurityForces = 95,     // the level of security forces against terrorists
};

// Every kind, in the order of their numbers.
inline constexpr std::array<DecisionKind, 34> kDecisionKinds = {
    DecisionKind::OutlookGreen,          DecisionKind::OutlookConsumerism,
    DecisionKind::EnergyEfficiency,      DecisionKind::LiquidFuels,
    DecisionKind::FoodWaste,             DecisionKind::FoodPolicy,
    DecisionKind::PopulationPolicy,      DecisionKind::GovernmentUnderAutocracy,
    DecisionKind::GovernmentUnderFreedom, DecisionKind::Stimulus,
    DecisionKind::WelfareUp,             DecisionKind::WelfareDown,
    DecisionKind::PollutionAir,          DecisionKind::PollutionWater,
    DecisionKind::PollutionPersistent,   DecisionKind::MedicalProtection,
    DecisionKind::Default,               DecisionKind::Stability,
    DecisionKind::BanBiotechnology,      DecisionKind::LiftBiotechnologyBan,
    DecisionKind::BanNuclear,            DecisionKind::LiftNuclearBan,
    DecisionKind::ReduceMethane,         DecisionKind::ReduceNitrousOxide,
    DecisionKind::ReduceIndustrialGases, DecisionKind::GeoengineeringUp,
    DecisionKind::GeoengineeringDown,    DecisionKind::SeaDefences,
    DecisionKind::DroughtPreparation,    DecisionKind::FlashFloodPreparation,
    DecisionKind::HabitatProtection,     DecisionKind::TaxSystem,
    DecisionKind::FactoriesOnSurplus,    DecisionKind::SecurityForces,
};

// The kind's number.
constexpr int Number(DecisionKind kind) { return static_cast<int>(kind); }

// The greenhouse-gas step of gas 0 (methane), 1 (nitrous oxide) or 2 (industrial gases).
constexpr DecisionKind ReduceGreenhouseGas(int gas) {
    return static_cast<DecisionKind>(Number(DecisionKind::ReduceMethane) + gas);
}
// Its gas: 0, 1 or 2.
constexpr int GreenhouseGas(DecisionKind kind) { return Number(kind) - Number(DecisionKind::ReduceMethane); }

}  // namespace rules
