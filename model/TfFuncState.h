// The world model's numeric state: one plain, trivially copyable block of checked arrays.
// Nothing in it has an initializer of its own: the model is made in memory that is zero
// already (TfFunc's allocation), so that creating it writes none of its 20 MB.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Numeric.h"

namespace vd {

// Index ranges of the model's arrays.
using RPlayer = R<1, 8>;          // player slot
using RPlayer0 = R<0, 8>;         // player slot with 0 for the world
using RPlayerRef = R<1, 16>;      // player slot; 9..16 hold the reference series of 1..8
using RYear = R<1900, 2202>;      // model years; 2201 and 2202 are the snapshot slots
using RYear1700 = R<1700, 2202>;
using RYear1799 = R<1799, 2202>;
using RYear1800 = R<1800, 2202>;
using RYear1899 = R<1899, 2202>;
using RYear1000 = R<1000, 2202>;
using RLayer = R<1, 5>;           // ocean layer
using RGood = R<0, 3>;            // TradedGood
using RSource = R<1, 10>;         // EnergySourceSlot
using RCategory = R<1, 10>;       // SpendingCategory
using RArea = R<0, 4>;            // ResearchArea

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;
constexpr int kSnapshotYear1 = 2201;
constexpr int kSnapshotYear2 = 2202;
constexpr int kReferenceOffset = 8;  // slot p's reference series lies at p + 8

// A per-region yearly series [player 1..8][year 1900..2202].
template <typename T>
using PY = Arr<T, RPlayer, RYear>;
// The same with the reference slots 9..16.
template <typename T>
using PYRef = Arr<T, RPlayerRef, RYear>;

using byte = uint8_t;

struct TfFuncState {
    // ---- Scalars and session settings ----
    // The block leaves no room between its members, where a member named in no list of the
    // state's hash would go unseen (StateHash.cpp): the members of 4 bytes and the flags come in
    // runs that end where an 8-byte member begins, and the flags' run is filled by a room.
    int32_t CurrentYear;
    int32_t CurrentPlayer;
    int32_t GameMode;
    Arr<int32_t, RPlayer0> PRegion;
    int32_t StartYear;
    int32_t EndYear;
    int32_t Scenario;
    Arr<int32_t, RPlayer> FertilityMultiplier;
    int32_t RestoreNo;
    int32_t RestoreNoMax;
    int32_t SpaceDefencesRequired;
    int32_t LastElectricityDemand;
    int32_t CapacityLossNoted;
    byte PlayingWorld;
    byte IsHost;
    byte LoansAllowed;
    byte BankruptcyAllowed;
    byte IsTerrorism;
    byte IsTrackPollutionPersistent;
    byte InitBusy;
    // Holds nothing and stays zero: it fills the flags' run to 8 bytes. A new flag takes its place.
    byte FlagsRoom;
    double BudgetFactor;
    double FFReservesFactor;
    double OilReservesFactor;
    Arr<double, RGood> CurrentPrice;
    Arr<double, RPlayer> DebtAtStart;
    Arr<double, RPlayer> LiquidsShareAtStart;
    // The one-time events of each region's transport that have come (bits: 1 the birth of
    // suburbia, 2 the green revolution, 4 highways), as the region's own program met them.
    Arr<int32_t, RPlayer> TransportEvents;
    Arr<double, R<0, 30>> NuclearAccidentRateTable;
    Arr<int64_t, RArea, R<1, 30>> ResearchCostTable;
    Arr<int64_t, RArea> ResearchBasePoints;
    Arr<double, R<1, 30>> ScoreCategories;
    // Snapshot copies of the two per-player values without year: [slot 1..2][player].
    Arr<int32_t, R<1, 2>, RPlayer> EvacuateCoastSnapshot;
    Arr<int32_t, R<1, 2>, RPlayer> OzoneTreatySignedSnapshot;

    // ---- Economy, finance and trade ----
    PYRef<double> GDP;
    PY<double> GDPGrowth;
    PY<int32_t> GDPGrowthModifier;
    PY<double> PopulationGrowth;
    PY<double> Debt;
    PY<int32_t> DebtTakenThisYear;
    PY<int32_t> DefaultOnDebt;
    PY<int32_t> FinancialCrisis;
    Arr<double, RPlayer, RYear, RCategory> PointsSpentThisYear;
    Arr<int32_t, RPlayer, RYear, RGood> Traded;
    Arr<double, RYear, RGood> Price;

    // ---- Energy, resources and plants ----
    Arr<int32_t, RPlayer, RYear, RSource> EnergyLiquids;
    Arr<int32_t, RPlayer, RYear, RSource> EnergyOther;
    PY<int32_t> EnergyAgriculture;
    PY<int32_t> EnergyHydrogen;
    PYRef<double> EnergyIntensity;
    PYRef<double> EnergyLiqIntensity;
    PY<int32_t> EnergyIntensityChange_Turn;
    PY<int32_t> EnergyLiqIntensityChange_Turn;
    Arr<int32_t, RPlayerRef, RYear1800, R<0, 10>> Extraction;
    Arr<int32_t, RPlayer, RYear1800, R<1, 10>> ExtractionBuilt;
    Arr<int32_t, RPlayer, RYear1800> ExtractionCCSBuilt;
    Arr<int32_t, RPlayer, RYear1800> LiquidsConvCapacity_CTL;
    Arr<int32_t, RPlayer, RYear1800> LiquidsConvCapacity_Biofuels;
    Arr<int32_t, RPlayer, RYear1800> LiquidsConvCapacity_Hydrogen;
    Arr<int32_t, RPlayer, RYear1000> LiquidsConvCapacity_GTL;
    Arr<int32_t, RPlayer, RYear, R<8, 30>, R<1, 5>> NuclearSecurity;
    Arr<int32_t, RPlayer> DateNuclearStart;
    Arr<double, RPlayer, RYear, R<0, 7>> PriceBuild;
    Arr<int64_t, RPlayer, R<1, 30>, R<1, 3>> Reserves;
    Arr<int32_t, RPlayer, RYear, R<1, 3>> ReservesUsed;
    PY<int32_t> RunFactoriesWhenEnergyAvailable;

    // ---- Agriculture and food ----
    PY<int32_t> AgriculturalPracticesReq;
    PY<double> AgriculturalPractices;
    PY<int32_t> AgriculturalYieldsForTurn;
    PY<int32_t> FieldsArea;
    PY<int32_t> FieldsFoodArea;
    PY<int32_t> FieldsEnergyArea;
    PY<double> FoodCoeff;
    PY<double> FoodIntensity;
    PY<int32_t> FoodIntensityChange_Turn;
    PY<double> SoilQuality;

    // ---- Population ----
    Arr<double, RPlayer, RYear1700> PopulationBorn;
    // [player][year][birth year]: the cohorts of one year lie next to each other. The cohorts of
    // a year not yet born by it are always positive zeros: the population step leaves them so,
    // the hunger step clears them, and the files and snapshots carry only the born. The steps and
    // sums rely on it to end each row with its year.
    Arr<double, RPlayer, RYear1700, RYear1700> PopulationBornAlive;
    Arr<double, RPlayerRef, RYear1700> PopulationInYear;
    PY<int32_t> LifeExpectancy;
    PY<int32_t> PopulationPolicy;

    // ---- Policies, protections and events ----
    PY<int32_t> GovtPolicy;
    PY<int32_t> GovtPolicyNew;
    PY<int32_t> Welfare;
    PY<int32_t> WelfareForcedRise;
    PY<int32_t> WelfareChangeThisTurn;
    PY<int32_t> Geoengineering;
    PY<int32_t> GTR;
    PY<int32_t> HabitatProtection;
    PY<int32_t> MedicalPersistentPollutionProtection;
    PY<int32_t> NuclearPolicy;
    PY<int32_t> NuclearPolicyStandard;
    PY<int32_t> NuclearPolicyLobbyOthers;
    PY<int32_t> WarOnTerror;
    PY<int32_t> Stability;
    Arr<int32_t, RPlayer, RYear, RArea> ResearchBan;
    Arr<int32_t, RPlayer> OzoneTreatySigned;
    Arr<int32_t, RPlayer> EvacuateCoast;
    PY<double> SeaDefences;
    PY<double> ProtectionDrought;
    PY<double> ProtectionFlashFloods;
    // Here rather than among the scalars, so that the runs of 4-byte members end at 8 bytes.
    int32_t ProtectionsVis;
    PY<int32_t> Ev_Nuclear_Accident;
    PY<int32_t> NuclearWar;
    PY<int32_t> ForestsBurnedThisYear;
    Arr<int32_t, RYear> SeaLevelAbruptRise;
    // Random draws 0..9999 of the year (the random-draw file).
    Arr<int32_t, RPlayer, RYear, R<1, 4>> Ev_Random_AgriculturalYields;
    PY<int32_t> Ev_Random_Drought;
    PY<int32_t> Ev_Random_FlashFloods;
    PY<int32_t> Ev_Random_NuclearAccident;
    PY<int32_t> Ev_Random_DeadlyVirus;
    PY<int32_t> Ev_Random_War;
    PY<int32_t> Ev_Random_WarNuclear;
    PY<int32_t> Ev_Random_TerrNuclear;
    PY<int32_t> Ev_Random_FinancialCrisisStarts;
    PY<int32_t> Ev_Random_War_Severity;
    PY<int32_t> Ev_Random_WarNuclear_Severity;
    PY<int32_t> Ev_Random_DeadlyVirus_Severity;
    Arr<int32_t, RYear> Ev_Random_AbruptSeaLevelRise;
    Arr<int32_t, RYear> Ev_Random_MethaneClathratesEruption;

    // ---- Research ----
    Arr<int32_t, RPlayerRef, RYear1899, RArea> TechnologyLevel;
    Arr<double, RPlayer, RYear, RArea> TechnologySpendPts;

    // ---- Greenhouse gases and climate ----
    Arr<double, RPlayer0, RYear1799> GHG_CO2_Em;
    Arr<double, RPlayer0, RYear1799> GHG_CH4_Em;
    Arr<double, RPlayer0, RYear1799> GHG_N2O_Em;
    Arr<double, RPlayer0, RYear1799> GHG_CFC_Em;
    Arr<double, RPlayer0, RYear1799> GHG_Oth_Em;
    PY<double> LandUseCO2;
    PY<double> ReferenceCO2Emissions;
    PY<double> ReferenceEnergyUse;
    Arr<double, RYear1799> CO2Conc;
    Arr<double, RYear1799> CH4Conc;
    Arr<double, RYear1799> N2OConc;
    Arr<double, RYear1799> CFCConc;
    Arr<double, RYear1799> OthConc;
    Arr<double, RYear1799> CH4_CO2;
    Arr<double, RYear1799> CO2UptO;
    Arr<double, RYear1799> CO2UptL;
    Arr<double, RYear1799> CO2UptCT;
    Arr<double, RYear1799, RLayer> OceanC;
    Arr<double, RYear1799, RLayer> dCU;
    Arr<double, RYear1799, RLayer> dCD;
    Arr<double, RYear1799, RLayer> QTot;
    Arr<double, RYear1799, RLayer> QUp;
    Arr<double, RYear1799, RLayer> QDown;
    Arr<double, RYear1799, RLayer> Temp;
    Arr<double, RYear1799> TempChange;
    Arr<double, RYear1799> TempForcing;
    Arr<double, RYear1799> TotalForcing;

    // ---- Pollution, ecosystems and species ----
    PYRef<double> PollutionIntensity_Air;
    PYRef<double> PollutionIntensity_Water;
    PYRef<double> PollutionIntensity_Persistent;
    Arr<double, RPlayerRef, RYear, R<0, 2>> PollutionIntensity_OtherGHG;
    PY<int32_t> PollutionAirIntensityChange_Turn;
    PY<int32_t> PollutionWaterIntensityChange_Turn;
    PY<int32_t> PollutionPersistentIntensityChange_Turn;
    Arr<int32_t, RPlayer, RYear, R<0, 2>> PollutionOtherGHGIntensityChange_Turn;
    PY<int32_t> PollutionPersistentBase;
    PY<int32_t> EcosystemServicesLossBase;
    PY<double> ExtinctSpecies;

    // ---- Contentment, outlook and score ----
    PY<double> ContentmentModCrises;
    PY<double> ContentmentModEconomy;
    PY<double> ContentmentModEnergy;
    PY<double> ContentmentModFood;
    PY<double> ContentmentModOther;
    PY<double> ContentmentModPollution;
    PY<double> ContentmentModWelfare;
    PY<double> Outlook;
    PY<int32_t> OutlookChangeGreen_Turn;
    PY<int32_t> OutlookChangeConsumerist_Turn;
    PY<int32_t> SpaceDefences;
};

static_assert(std::is_trivially_copyable_v<TfFuncState>,
              "the numeric state must stay one plain block");
static_assert(std::is_trivially_default_constructible_v<TfFuncState>,
              "creating the model must not write its numeric state");

}  // namespace vd
