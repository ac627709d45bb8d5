// The chart quantities: one row per name, read from the world model point by point.
#include "charts/GraphVariables.h"

#include "model/TfFunc.h"

#include <cstdint>

namespace charts {

namespace {

using K = GraphKind;
using H = GraphHint;

// Sums of two integer readings are formed in integers first, as the model's figures are.
double IntSum(int64_t a, int64_t b) { return double(a + b); }

// Carries a yearly growth factor over five years, the step between two chart points. The argument
// is a factor around 1, not a percentage: 1.02 gives about 1.104, so a quantity of 1000 becomes
// about 1104, whereas passing 2 for two percent would multiply it by 32.
double Fifth(double g) { return g * g * g * g * g; }

// Adds the water, air and persistent figures of one region and year under one measure. The rows
// below pass 2 for the financial cost and 3 for the social cost, and the same number must reach
// all three calls, or the sum would mix two kinds of figure. The rows "Pollution controls
// spending" and "Total pollution cost" both pass 2 and so show the same values.
double PollutionCost(TfFunc& f, int p, int y, int measure) {
    // The closing true is the same argument that the two persistent pollution rows pass. It has to
    // stay the same in all three places, so that each total chart equals the sum of its three
    // separate charts.
    return f.WaterPollution(p, y, measure) + f.AirPollution(p, y, measure) + f.PersistentPollution(p, y, measure, true);
}

// Shared by the total and the per capita row, so that both rest on the same definition of
// available food. Traded good 0 is the one that "Trade quantity: Food" shows; its amount is added
// with its sign, so a negative amount lowers what is available.
double FoodAvailable(TfFunc& f, int p, int y) {
    return f.GetTraded(p, y, 0) + f.FoodProduction(p, y, "F", true, true, true);
}

// The economy's contentment of a year reads the growth that the model stored when it computed
// that year (and recomputes at every full recalculation of the turn). A chart never computes
// the growth again: that would write the year's growth and cohorts, and the player who opened
// the chart would then hold another world than the others.
double EconomyContentment(TfFunc& f, int p, int y) { return f.ContentmentEconomy(p, y); }

// Row order is menu order, because TfGraph::VariableMenu adds the items in one pass. A filled menu
// field must name an entry of kMenus, or the lookup there throws. Names must be unique, since the
// search stops at the first match, and plain ASCII, since they pass through fromLatin1 and back
// before being looked up. A reader may throw vd::ModelError or return a non-finite number;
// TfGraph::ReadPoint turns either into a gap. Only Comparison rows may hold nullptr, as
// ShowVariable checks the kind before any reader is called.
const std::vector<GraphVariable> kVariables = {
    // Economy and society.
    {"GDP total", "miEconomy", "miGDPTotal", "GDP (total)", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetGDP(p, y, true); }, false},
    {"GDP per capita", "miEconomy", "miGPDC", "GDP (per capita)", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.GDPPerCapita(p, y); }, false},
    {"GDP growth", "miEconomy", "miGDPGrowth", "GDP Growth", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetGDPGrowth(p, y); }, false},
    {"Population", "miEconomy", "miPopulationTot", "Population", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPopulation(p, y); }, false},
    {"Outlook", "miEconomy", "miOutlook", "Outlook", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetOutlook(p, y)); }, false},
    {"Debt total", "miEconomy", "miDebtTotal", "Debt (total)", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetDebt(p, y); }, false},
    {"Debt to GDP", "miEconomy", "miDebtToGDP", "Debt (%GDP)", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetDebt(p, y) * 100 / f.GetGDP(p, y, true); }, false},
    {"Interest (total)", "miEconomy", "miInterestTotal", "Interest (total)", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.LoanInterest(p, y, f.GetDebt(p, y)); }, false},
    {"Interest (%)", "miEconomy", "miInterestPerc", "Interest (%)", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.LoanInterestRate(p, y, f.GetDebt(p, y)); }, false},
    {"Interest (%GDP)", "miEconomy", "miInterestToGDP", "Interest (%GDP)", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.LoanInterest(p, y, f.GetDebt(p, y)) * 100 / f.GetGDP(p, y, true); },
     false},
    // Spending.
    {"Welfare spending", "Spendings1", "miSpendingsWelfare", "Welfare", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.WelfareCost(p, y); }, false},
    {"Energy spending", "Spendings1", "miSpendingsEnergy", "Energy", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPointsSpent(p, y, 2); }, false},
    {"Efficiency spending", "Spendings1", "miSpendingsEff", "Efficiency", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPointsSpent(p, y, 3); }, false},
    {"Research spending", "Spendings1", "miSpendingsResearch", "Research", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPointsSpent(p, y, 4); }, false},
    {"Trade spending", "Spendings1", "miSpendingsTrade", "Trade", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPointsSpent(p, y, 5); }, false},
    {"Pollution controls spending", "Spendings1", "miSpendingsPollution", "Pollution control", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return PollutionCost(f, p, y, 2); }, false},
    {"Bank spending", "Spendings1", "miSpendingsBanks", "Banks", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetDebtThisYear(p, y)); }, false},
    {"Geoengineering spending", "Spendings1", "miSpendingsGeoengineering", "Geoengineering", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GeoengineeringCost(p, y); }, false},
    {"Crises spending", "Spendings1", "miSpendingsCrises", "Crises", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPointsSpent(p, y, 9); }, false},
    {"Space Defences", "Spendings1", "miSpaceDefences", "Space Defences", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.SpaceDefencesTotal(p, y, false)); }, false},
    {"Other spending", "Spendings1", "miSpendingsOther", "Other", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetPointsSpent(p, y, 8); }, false},
    {"Total spending", "Spendings1", "miSpendingsTotal", "Total", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.FreeBudget(p, y); }, false},
    // Energy.
    {"Energy demand", "miEnergy", "miTotalEnergyDemand", "Energy total demand", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return IntSum(f.ElectricityDemand(p, y), f.LiquidsDemand(p, y)); }, false},
    {"Energy available (total)", "miEnergy", "miTotalEnergyAvailable", "Energy available (total)", H::Total,
     K::Players, [](TfFunc& f, int p, int y) { return IntSum(f.ElectricitySupply(p, y), f.LiquidsSupply(p, y)); },
     false},
    {"Energy available (per capita)", "miEnergy", "miTotalEnergyAvailablePC", "Energy available (per capita)",
     H::Average, K::Players,
     [](TfFunc& f, int p, int y) {
         // IntSum returns a double, so this is a floating-point division: a supply of 3 and 4 over
         // a population of 2 gives 3.5. A population of zero gives infinity or NaN rather than a
         // crash, and the chart then leaves that point out.
         return IntSum(f.ElectricitySupply(p, y), f.LiquidsSupply(p, y)) / f.GetPopulation(p, y);
     },
     false},
    {"Energy efficiency", "miEnergy", "miEffEnergy", "Efficiency", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.EffectiveEnergyIntensity(p, y) * 1000; }, false},
    {"Electr. and Heat demand", "miEnergy", "miEHReq", "Electr. and Heat demand", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.ElectricityDemand(p, y)); }, true},
    {"Electr. and Heat available (total)", "miEnergy", "miEHTot", "Electr. and Heat available (total)", H::Total,
     K::Players, [](TfFunc& f, int p, int y) { return double(f.ElectricitySupply(p, y)); }, false},
    {"Electr. and Heat available (per capita)", "miEnergy", "miEHTotPC", "Electr. and Heat available (per capita)",
     H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ElectricitySupply(p, y) / f.GetPopulation(p, y); }, false},
    {"Liquid fuels demand", "miEnergy", "miLiquidsReq", "Liquids demand", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.LiquidsDemand(p, y)); }, true},
    {"Liquid fuels available (total)", "miEnergy", "miLiquidsTot", "Liquids available (total)", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.LiquidsSupply(p, y)); }, false},
    {"Liquid fuels available (per capita)", "miEnergy", "miLiquidsTotPC", "Liquids available (per capita)",
     H::Average, K::Players, [](TfFunc& f, int p, int y) { return f.LiquidsSupply(p, y) / f.GetPopulation(p, y); },
     false},
    {"Liquid fuels reduct.", "miEnergy", "miEffLiq", "Liquids reduction", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return f.EffectiveLiqIntensity(p, y); }, false},
    {"Coal extraction", "miEnergy", "miExtractionCoal", "Extraction: Coal", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetExtraction(p, y, 1)); }, true},
    {"Oil extraction", "miEnergy", "miExtractionOil", "Extraction: Oil", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetExtraction(p, y, 2)); }, false},
    {"Gas extraction", "miEnergy", "miExtractionGas", "Extraction: Gas", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetExtraction(p, y, 3)); }, false},
    {"Nuclear power", "miEnergy", "miNuclear", "Nuclear power", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetExtraction(p, y, 4)); }, false},
    // Food.
    {"Food demand", "miFood", "miFoodReq", "Demand (total)", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.FoodDemand(p, y); }, false},
    {"Food available (total)", "miFood", "miFoodTot", "Available (total)", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return FoodAvailable(f, p, y); }, false},
    {"Food available (per capita)", "miFood", "miFoodTotPC", "Available (per capita)", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return FoodAvailable(f, p, y) / f.GetPopulation(p, y); }, false},
    {"Food efficiency", "miFood", "miEffFood", "Food demand/cap.", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return f.EffectiveFoodIntensity(p, y) * 100; }, false},
    {"Soil quality", "miFood", "miSoilQuality", "Soil quality", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetSoilQuality(p, y)); }, false},
    {"Soil expl. intensity", "miFood", "miAgriculturalPractices", "Soil expl. intensity", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetAgriculturalPractices(p, y); }, false},
    {"Hydroponics", "miFood", "miHydroponics", "Hydroponics", H::None, K::Single,
     [](TfFunc& f, int p, int y) { return double(f.GetExtraction(p, y, 10)); }, false},
    // Pollution: financial cost.
    {"Air pollution cost", "miFinancialCost", "miAirCost", "Air cost", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.AirPollution(p, y, 2); }, false},
    {"Water pollution cost", "miFinancialCost", "miWaterCost", "Water cost", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.WaterPollution(p, y, 2); }, false},
    {"Persistent pollution cost", "miFinancialCost", "miPersistentCost", "Persistent cost", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.PersistentPollution(p, y, 2, true); }, false},
    {"Total pollution cost", "miFinancialCost", "miPollutionTotalCost", "Total", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return PollutionCost(f, p, y, 2); }, false},
    // Pollution: social cost.
    {"Air pollution social cost", "miSocialCost", "miAirSocialCost", "Air social cost", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.AirPollution(p, y, 3); }, false},
    {"Water pollution social cost", "miSocialCost", "miWaterCostSocial", "Water social cost", H::Average,
     K::Players, [](TfFunc& f, int p, int y) { return f.WaterPollution(p, y, 3); }, false},
    {"Persistent pollution social cost", "miSocialCost", "miPersistentSocialCost", "Persistent social cost",
     H::Average, K::Players, [](TfFunc& f, int p, int y) { return f.PersistentPollution(p, y, 3, true); }, false},
    {"Total pollution social cost", "miSocialCost", "miPollutionTotalSocialCost", "Total", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return PollutionCost(f, p, y, 3); }, false},
    // Pollution: greenhouse gases and the climate.
    {"CO2 emissions", "GHG1", "miCO2Emissions", "CO2 emissions", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetEmissions(p, y, "CO2", true) * 3.6666; }, false},
    {"CH4 emissions", "GHG1", "miCH4Emissions", "CH4 emissions", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetEmissions(p, y, "CH4", true); }, false},
    {"N2O emissions", "GHG1", "miN2OEmissions", "N2O emissions", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetEmissions(p, y, "N2O", true); }, false},
    {"Other GHGs' emissions", "GHG1", "miOtherGHGs", "Other GHGs' emissions", H::Total, K::Players,
     [](TfFunc& f, int p, int y) { return f.GetEmissions(p, y, "CFC", true) + f.GetEmissions(p, y, "Oth", true); },
     false},
    {"CO2 concentration", "GHG1", "miGHGCO2Conc", "CO2 concentr. [ppm]", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.GetConcentration(y, "CO2"); }, true},
    {"CH4 concentration", "GHG1", "miGHGCH4Conc", "CH4 concentr. [ppb]", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.GetConcentration(y, "CH4"); }, false},
    {"N2O concentration", "GHG1", "miGHGN2OConc", "N2O concentr. [ppb]", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.GetConcentration(y, "N2O"); }, false},
    {"GHG total radiative forcing", "GHG1", "miGHGRF", "GHG total radiative forcing", H::None, K::Single,
     [](TfFunc& f, int, int y) {
         // The gas names are the keys the model is asked by, and "CFC" and "Oth" together are what
         // the emissions and concentration rows call other GHGs. Aerosols and geoengineering are
         // not in this sum; they have rows of their own. If one of the five calls throws
         // vd::ModelError, the whole point is left out, not just that gas.
         return f.GasForcing(y, "CO2") + f.GasForcing(y, "CH4") + f.GasForcing(y, "N2O") + f.GasForcing(y, "CFC") +
                f.GasForcing(y, "Oth");
     },
     true},
    {"Aerosols forcing", "GHG1", "miAerosolsRF", "Aerosols forcing", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.AerosolForcing(y); }, false},
    {"Geoengineering forcing", "GHG1", "miGeoengineeringRF", "Geoengineering forcing", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.GeoengineeringForcing(y); }, false},
    {"Temperature change [C]", "GHG1", "miTemperature", "Temperature", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.GetTempChange(y); }, true},
    {"Sea level change", "GHG1", "miSeaLevel", "Sea level", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.SeaLevelRise(y); }, false},
    {"Ocean acidity", "GHG1", "miOceanAcidity", "Ocean acidity", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.OceanAcidityPercent(y); }, false},
    {"Extinct species", "miPollution", "miExtinctSpecies", "Extinct species", H::Total, K::Single,
     [](TfFunc& f, int p, int y) { return f.GetValD(p, y, "ExtinctSpecies"); }, false},
    // Contentment.
    {"Welfare contentment", "miContentment", "miContentmentWelfare", "Welfare", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ContentmentWelfare(p, y); }, false},
    {"Food contentment", "miContentment", "miContentmentFood", "Food", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ContentmentFood(p, y); }, false},
    {"Energy contentment", "miContentment", "miContentmentEnergy", "Energy", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ContentmentEnergy(p, y); }, false},
    {"Pollution contentment", "miContentment", "miContentmentPollution", "Pollution", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ContentmentPollution(p, y); }, false},
    {"Economy contentment", "miContentment", "miContentmentEconomy", "Economy", H::Average, K::Players,
     EconomyContentment, false},
    {"Crises contentment", "miContentment", "miContentmentCrises", "Crises", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ContentmentCrises(p, y); }, false},
    {"Other contentment", "miContentment", "miContentmentOther", "Other", H::Average, K::Players,
     [](TfFunc& f, int p, int y) {
         // ContentmentOther requires a string as its third argument, while the chart needs only
         // the number. A fresh local for each point keeps anything written to it from reaching the
         // next point or another chart.
         std::string unused;
         return f.ContentmentOther(p, y, unused);
     },
     false},
    {"Total contentment", "miContentment", "miContentmentTotal", "Total", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return f.ContentmentTotal(p, y); }, false},
    // Technology.
    {"Technology: Biotech/Agriculture", "Welfare1", "miTechFood", "Biotech./Agriculture", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetResearchLevel(p, y, 0)); }, false},
    {"Technology: Coal mining", "Welfare1", "miTechCoalMining", "Coal mining", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetResearchLevel(p, y, 1)); }, false},
    {"Technology: Drilling/Petrochem.", "Welfare1", "miTechDrillingPetrochem", "Drilling/Petrochem.", H::Average,
     K::Players, [](TfFunc& f, int p, int y) { return double(f.GetResearchLevel(p, y, 2)); }, false},
    {"Technology: Nuclear", "Welfare1", "miTechNuclear", "Nuclear", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetResearchLevel(p, y, 3)); }, false},
    {"Technology: Renewables", "Welfare1", "miTechRenewables", "Renewables", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetResearchLevel(p, y, 4)); }, false},
    {"Technology: Total", "Welfare1", "miTechTotal", "Total", H::Average, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetResearchLevel(p, y, 99) - 8); }, false},
    // Trade.
    {"Trade quantity: Food", "miTrade", "miTradeQtyFood", "Food", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetTraded(p, y, 0)); }, false},
    {"Trade quantity: Coal", "miTrade", "miTradeQtyCoal", "Coal", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetTraded(p, y, 1)); }, false},
    {"Trade quantity: Oil", "miTrade", "miTradeQtyOil", "Oil", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetTraded(p, y, 2)); }, false},
    {"Trade quantity: Gas", "miTrade", "miTradeQtyGas", "Gas", H::None, K::Players,
     [](TfFunc& f, int p, int y) { return double(f.GetTraded(p, y, 3)); }, false},
    // Offered by no menu.
    {"Other GHGs' concentration", "", "", "", H::None, K::Single,
     [](TfFunc& f, int, int y) { return f.GetConcentration(y, "CFC") + f.GetConcentration(y, "Oth"); }, false},
    {"GDP compared to historic changes [bn]", "", "", "", H::None, K::Comparison, nullptr, false},
    {"Population compared to historic changes [millions]", "", "", "", H::None, K::Comparison, nullptr, false},
    {"Energy demand compared to historic changes [mtoe/y]", "", "", "", H::None, K::Comparison, nullptr, false},
    {"CO2 emissions compared to historic changes [Mt CO2]", "", "", "", H::None, K::Comparison, nullptr, false},
};

// A parent must stand above its children: VariableMenu builds the submenus in one pass and finds
// each parent with map::at, which throws for a name not yet added. So "miPollution" has to come
// before "miFinancialCost", "miSocialCost" and "GHG1". The first field is also the key that the
// menu field of the rows in kVariables refers to, so renaming one means renaming it in both
// tables.
const std::vector<GraphMenu> kMenus = {
    {"miEconomy", "Economy/Society", ""},
    {"Spendings1", "Spendings", ""},
    {"miEnergy", "Energy", ""},
    {"miFood", "Food", ""},
    {"miPollution", "Pollution", ""},
    {"miFinancialCost", "Financial cost", "miPollution"},
    {"miSocialCost", "Social cost", "miPollution"},
    {"GHG1", "GHG", "miPollution"},
    {"miContentment", "Contentment", ""},
    {"Welfare1", "Technology", ""},
    {"miTrade", "Trade", ""},
};

// These four names repeat the last rows of kVariables and must match them character for character,
// the unit in brackets included. The row's name is what TfGraph hands to the Comparison functions
// below. If the two spellings differed, the chart would still be found in the table, but no branch
// would match and each function would return 0 for every year, with no error to point to the
// cause.
constexpr std::string_view kGDP = "GDP compared to historic changes [bn]";
constexpr std::string_view kPopulation = "Population compared to historic changes [millions]";
constexpr std::string_view kEnergy = "Energy demand compared to historic changes [mtoe/y]";
constexpr std::string_view kCO2 = "CO2 emissions compared to historic changes [Mt CO2]";

// The energy intensity of the next turn.
double NextIntensity(TfFunc& f, int p, int c) { return f.ComputeEnergyIntensity(p, c, 0, true, "T", false); }

}  // namespace

// Hands out the table itself, not a copy, so references and pointers to its rows hold as long as
// the program runs. The table is filled during static initialization, so a static object in
// another source file must not read it from its own constructor: it might still be empty.
const std::vector<GraphVariable>& GraphVariables() { return kVariables; }

// Searches the table from the top and compares the characters, so case, spaces and units all
// count. The result points into the table and must not be deleted. An empty name matches no row,
// which is the case when ShowVariable is asked to refresh before a chart has been chosen.
const GraphVariable* FindGraphVariable(std::string_view name) {
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would dangle as soon as the function ends.
    for (const GraphVariable& v : kVariables)
        if (name == v.name) return &v;
    // An unknown name is an ordinary result, not an error. ShowVariable and chbSumClick both test
    // for nullptr and then leave the drawing as it is.
    return nullptr;
}

// Callers may rely on each parent coming before its children, so the list can be turned into a
// menu tree in a single pass.
const std::vector<GraphMenu>& GraphMenus() { return kMenus; }

// TfGraph::GatherComparison calls this for every fifth year up to 2015 at the latest and keeps the
// results in row 1 of the series. Each branch must give the same unit as its counterpart in
// ComparisonGame, because both lines are drawn on one scale.
double ComparisonReference(TfFunc& f, std::string_view name, int p, int y) {
    // GDP and population of the reference history are read with the ordinary model calls, under
    // the region number shifted by vd::kReferenceOffset. Without the shift the call would ask for
    // region p itself. The energy and CO2 calls below take the unshifted region.
    if (name == kGDP) return f.GDP(p + vd::kReferenceOffset, y);
    if (name == kPopulation) return f.PopulationInYear(p + vd::kReferenceOffset, y);
    if (name == kEnergy) return f.ReferenceEnergyUse(p, y);
    // The same factor stands in ComparisonGame, ComparisonForecast and the "CO2 emissions" row. It
    // must change in all of them or none: a model figure of 100 is charted as 366.66 in each.
    if (name == kCO2) return f.ReferenceCO2Emissions(p, y) * 3.6666;
    // Zero is a finite number, so TfGraph keeps it as a real point on the zero line instead of
    // leaving a gap as it does for NaN.
    return 0;
}

// Gives the values for row 2 of the series, from the first year of the game on. The expressions
// are those of the rows "GDP total", "Population", "Energy demand" and "CO2 emissions" in
// kVariables, so the comparison shows the same figures as the ordinary charts; a change to one
// belongs in the other.
double ComparisonGame(TfFunc& f, std::string_view name, int p, int y) {
    if (name == kGDP) return f.GetGDP(p, y, true);
    if (name == kPopulation) return f.GetPopulation(p, y);
    // Demand, not supply, is compared, as the chart's name says. The two integer figures are added
    // before the conversion to double, just as in the "Energy demand" row.
    if (name == kEnergy) return IntSum(f.ElectricityDemand(p, y), f.LiquidsDemand(p, y));
    if (name == kCO2) return f.GetEmissions(p, y, "CO2", true) * 3.6666;
    return 0;
}

// Projects year c five years ahead from that year's own growth and levels. GatherComparison stores
// the result in row 2 at year c + 5, after its loop over the game's years, so that the forecast
// replaces whatever ComparisonGame gave there. The order of those two steps matters.
double ComparisonForecast(TfFunc& f, std::string_view name, int p, int c) {
    // The growth of year c is taken to hold for all five years: a factor of 1.03 gives g of about
    // 1.159. It is read before the name is tested, so a vd::ModelError here leaves out the
    // forecast of any of the four charts, population included.
    const double g = Fifth(f.GetGDPGrowth(p, c));
    if (name == kGDP) return g * f.GetGDP(p, c, true);
    // Population grows by its own factor, not by that of the economy, so g plays no part: 500 with
    // a factor of 1.01 becomes about 525.5.
    if (name == kPopulation) return Fifth(f.GetPopulationGrowth(p, c)) * f.GetPopulation(p, c);
    // Energy is the GDP expected in five years times the energy needed per unit of GDP in the next
    // turn. With a GDP of 1000, g of 1.159 and a next intensity of 0.2, the forecast is about
    // 231.8.
    if (name == kEnergy) return f.GetGDP(p, c, true) * g * NextIntensity(f, p, c);
    // Scales the emissions of year c by the expected change in energy use, that is by GDP growth
    // and by the next intensity over the present one; emissions per unit of energy are taken as
    // unchanged. With emissions of 100, g of 1.1 and an intensity falling from 0.20 to 0.18, this
    // gives 366.66 * 1.1 * 0.9, about 363. A present intensity of zero gives a non-finite number,
    // which the caller leaves out.
    if (name == kCO2)
        return f.GetEmissions(p, c, "CO2", true) * 3.6666 * g * NextIntensity(f, p, c) / f.EffectiveEnergyIntensity(p, c);
    // As in the two functions above, an unmatched name gives a zero that is drawn as a value, not
    // a gap.
    return 0;
}

// The result serves as a translation key, so rewording a text here also needs a new entry in the
// translations. It must never be nullptr: ShowVariable looks at the first character to decide
// whether there is a tooltip to set, and an empty text means none.
const char* HintText(GraphHint hint) {
    switch (hint) {
    case GraphHint::Total: return "Show Total";
    case GraphHint::Average: return "Show World average";
    // Covers GraphHint::None and also any value added to the enum later, which would show no hint
    // until it gets a case of its own.
    default: return "";
    }
}

}  // namespace charts
