// Enumerations of population, research and score: research areas and score categories.
#pragma once

namespace vd {

// Research areas; 99 asks for the sum of the five levels.
enum ResearchArea : int {
    kResearchBiotech = 0,      // "Biotech/Agriculture"
    kResearchCoal = 1,         // "Coal"
    kResearchOilGas = 2,       // "Oil/Gas/Petrochem."
    kResearchNuclear = 3,      // "Nuclear"
    kResearchRenewables = 4,   // "Renewables"
    kResearchAllAreas = 99,
};

// Indices of TfFunc::ScoreCategories; 7 and 22..29 have no name and stay 0.
enum ScoreCategoryIndex : int {
    kScoreWelfare = 1,
    kScoreFood = 2,
    kScoreEnergy = 3,
    kScorePollution = 4,
    kScoreEconomy = 5,
    kScoreCrises = 6,
    kScoreDefault = 8,
    kScoreRevolt = 9,
    kScoreFuelShortages = 10,
    kScoreEnergyShortages = 11,
    kScoreFinancialCrises = 12,
    kScoreWars = 13,
    kScorePlagues = 14,
    kScoreNuclearTerrorism = 15,
    kScoreDebtSavings = 16,
    kScoreCoastAbandoned = 17,
    kScoreSoilQuality = 18,
    kScoreExtinctSpecies = 19,
    kScoreTemperatureGrowth = 20,
    kScoreEarlyCompletion = 21,
    kScoreOther = 30,
};

}  // namespace vd
