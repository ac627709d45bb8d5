// The world model TfFunc: the complete state of the eight regions and every operation on it.
//
// One object holds the model; its code is split into one source file per area. Operations
// take the player slot first and the year second; a text result comes back through an
// output argument. Conventions of the declarations below:
//   player and year: int; int32 results: int32_t; int64: int64_t; flags: bool;
//   texts in: const std::string&; texts out: std::string&.
// Every array access is checked (vd::Arr); arithmetic that may fail uses the checked helpers
// of Numeric.h, so a computation ends with vd::ModelError rather than storing inf or NaN.
#pragma once

#include <cstdint>
#include <string>

#include "EnergyTypes.h"
#include "ModelServices.h"
#include "Numeric.h"
#include "StringLists.h"
#include "TfFuncState.h"

class TfFunc : public vd::TfFuncState {
public:
    TfFunc();
    TfFunc(const TfFunc&) = delete;
    TfFunc& operator=(const TfFunc&) = delete;

    // ---- Text members and string lists (outside the plain numeric block) ----
    vd::Arr<std::string, vd::RPlayer0> PlayerNames;  // "AI" marks a computer-run region
    std::string GameDir;                             // ends with a path separator
    std::string GameName;
    std::string VersionText;
    std::string CrisesHint;
    vd::StringList FileLines;                        // line buffer of the player state file
    vd::StringList EventNames;                       // the 44 event identifiers, fixed order
    vd::SortedStringList SLDisplayedInfo;            // one-time events and levels already reported
    vd::TurnYearLists SLVisibleAction;               // events shown, per [player][turn year]
    vd::TurnYearLists SLVisibleActionT;              // the responses chosen, line by line

    // The services the model calls outside itself (translation, message box, security level).
    void SetServices(vd::ModelServices* services);
    vd::ModelServices& Services() const { return *services_; }
    std::string Tr(const std::string& text) const { return services_->Translate(text); }

    static constexpr int kEventCount = 44;

    // ======== Names, scenario texts and the keyed store ========

    // ======== Player state file ========

    // ======== Turn files, saving and catching up ========

    // ======== Random-draw file ========

    // ======== Snapshots and restore points ========

    // ======== Turn bookkeeping ========

    // ======== Five-year advance ========

    // ======== Events: occurrence, probabilities, impacts, nuclear phase-out, protection ========

    // ======== Loans, debt and default ========

    // ======== World market and trade ========

    // ======== GDP, population and GDP growth ========

    // ======== Budget, taxes and action costs ========

    // ======== Policy steps, welfare, geoengineering and government ========

    // ======== Computer-run regions ========

    // ======== Energy demand and balance ========
    // Units of a kind in service: 51 years counted inclusively (hydro from 1850 on).
    // UnitKind: 0 biomass plantations, 1 coal, 2 oil, 3 gas, 4 nuclear, 5 algae, 6 hydro,
    // 7 wind, 8 geothermal, 9 solar, 10 hydroponics.
    // EnergySourceSlot of EnergyOther: 1 coal, 2 oil, 3 gas, 4 nuclear, 5 biomass, 6 hydro,
    // 7 wind, 8 geothermal, 9 solar; of EnergyLiquids: 1 CTL, 2 oil, 3 GTL, 4 hydrogen,
    // 5 biofuels, 6 algae.
    int32_t LiquidsDemand(int player, int year);
    // Also stores its result in LastElectricityDemand, which the wind and solar costs read.
    int32_t ElectricityDemand(int player, int year);
    double OutlookFactor(int player, int year);
    // Splits the supply of the player and year into EnergyOther, EnergyLiquids,
    // EnergyHydrogen and EnergyAgriculture.
    void ComputeEnergyBalance(int player, int year, bool withEnergyEffect);
    int32_t LiquidsSupply(int player, int year) const;
    int32_t ElectricitySupply(int player, int year) const;
    int32_t GetEnergyLiquids(int player, int year, int slot) const;
    int32_t GetEnergyOther(int player, int year, int slot) const;
    int32_t GetEnergyHydrogen(int player, int year) const;
    // Share of the input that comes out as liquid fuel; build kinds 10 CTL, 11 GTL,
    // 12 biofuels, 14 hydrogen; 1.0 for any other kind.
    double EfficiencyByResearch(int player, int year, int buildKind);
    int32_t GetExtraction(int player, int year, int kind);
    int32_t GetExtractionBuilt(int player, int year, int kind) const;
    // Conversion capacity ordered in max(year - 50, 1900)..year.
    int32_t RecentCTLCapacity(int player, int year) const;
    int32_t RecentGTLCapacity(int player, int year) const;
    int32_t RecentBiofuelsCapacity(int player, int year) const;
    int32_t RecentHydrogenCapacity(int player, int year) const;

    // ======== Reserves, extraction and plant costs ========
    // Resources: 1 coal, 2 oil, 3 gas. PriceBuild slots: 1 coal, 2 oil, 3 gas, 4 nuclear,
    // 6 hydro, 7 the cheapest of wind, geothermal and solar.
    void UpdatePlantUnitCosts(bool allPlayers);
    double GetPlantUnitCost(int player, int year, int slot) const;
    int64_t CumulativeExtraction(int player, int year, int resource);
    int32_t ExtractionCapacity(int player, int year, int kind, int base);
    double ReserveTier(int player, int resource, int64_t used) const;
    double ExtractionCostTable(int resource, int level, double tier) const;
    double PlantCostByResearch(int player, int year, int securityLevel);
    double NuclearAccidentRate(int reactorLevel, int securityLevel) const;
    double RenewablesCost(int player, int year, int extraUnits);
    double PlantTableA(int player, int year, int extraUnits);
    double PlantTableB(int player, int year, int extraUnits);
    double PlantTableC(int player, int year, int extraUnits);
    double RegionFactor(int player, int kind) const;
    double CostByResearch2a(int player, int year);
    double CostByResearch0b(int player, int year);
    double CostByResearch2b(int player, int year);
    double CostByResearch0(int player, int year);
    double CostByResearch4(int player, int year);
    double CostByResearch0x3(int player, int year);
    double CCSUnitCost(int player, int year);
    int32_t CCSCapacity(int player, int year, bool limitBySources);
    double CCSSourceCoal(int player, int year) const;
    int32_t ReservesWithinReach(int player, int resource, double level, int n);

    // ======== Build orders and capacity loss ========
    // Orders book in the current player's current year and are paid through the spending
    // books: production units and conversion under Energy, carbon capture under Environment.
    void OrderUnits(int kind, int32_t units, double cost);
    void OrderCCS(int32_t units, double cost);
    void OrderCTL(int32_t units, double cost);
    void OrderGTL(int32_t units, double cost);
    void OrderBiofuels(int32_t units, double cost);
    void OrderHydrogen(int32_t units, double cost);
    void AddUnitsByTechLevel(int player, int year, int32_t units, int reactorLevel,
                             int securityLevel);
    // Keeps the share factor of the units ordered in year - 50..year - 5; code is a UnitKind,
    // a conversion kind 10..15, 20 carbon capture, or 99 everything.
    void DestroyCapacity(int player, int year, int code, double factor);
    void ObsoleteCapacity(int player, int year);

    // ======== Population cohorts ========

    // ======== Agriculture and food ========

    // ======== Research ========

    // ======== Score, game end and space defences ========

    // ======== Greenhouse gases and concentrations ========

    // ======== Climate model and climate file ========

    // ======== Emission factors and intensities ========

    // ======== Pollution, ecosystems and species ========

    // ======== Contentment and outlook ========

    // ======== Game housekeeping and reload counters ========

private:
    vd::ModelServices* services_;
};

// The one model of the running program; created at start-up.
extern TfFunc* fFunc;
