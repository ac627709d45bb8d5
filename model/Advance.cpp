// The five-year advance of the region played on this machine.
#include <string>

#include "TfFunc.h"

using namespace vd;

namespace {

const std::string kFood = "F";
const std::string kTurn = "T";
const std::string kAir = "A";
const std::string kPersistent = "P";
const std::string kWater = "W";
const std::string kGas[3] = {"G0", "G1", "G2"};

// A protection wears off by 0.02 a year and never goes below nothing.
double WornProtection(double previous) {
    const double v = previous - 0.02;
    return v < 0 ? 0 : v;
}

// Carries the standing policies and quantities of year y - 1 into year y, in a fixed order.
void CarryYear(TfFunc& f, int p, int y, double soilDegradation) {
    const int q = y - 1;
    const double soil = f.SoilQuality(p, q) - soilDegradation;
    f.SoilQuality(p, y) = soil < 0 ? 0 : soil;
    f.ProtectionDrought(p, y) = WornProtection(f.ProtectionDrought(p, q));
    f.ProtectionFlashFloods(p, y) = WornProtection(f.ProtectionFlashFloods(p, q));
    f.AgriculturalPractices(p, y) = f.AgriculturalPractices(p, q);
    f.AgriculturalPracticesReq(p, y) = f.AgriculturalPracticesReq(p, q);
    f.ExtinctSpecies(p, y) = f.ExtinctSpecies(p, q);
    // Biomass plantations (kind 0) are recomputed, not carried.
    for (int k = 1; k <= 10; ++k) f.Extraction(p, y, k) = f.Extraction(p, q, k);
    f.FieldsArea(p, y) = f.FieldsArea(p, q);
    f.FieldsFoodArea(p, y) = f.FieldsFoodArea(p, q);
    f.FieldsEnergyArea(p, y) = f.FieldsEnergyArea(p, q);
    f.FinancialCrisis(p, y) = f.FinancialCrisis(p, q);
    f.GDPGrowthModifier(p, y) = f.GDPGrowthModifier(p, q);
    f.Geoengineering(p, y) = f.Geoengineering(p, q);
    f.GovtPolicy(p, y) = f.GovtPolicy(p, q);
    f.GTR(p, y) = f.GTR(p, q);
    f.HabitatProtection(p, y) = f.HabitatProtection(p, q);
    f.MedicalPersistentPollutionProtection(p, y) = f.MedicalPersistentPollutionProtection(p, q);
    f.NuclearPolicyLobbyOthers(p, y) = f.NuclearPolicyLobbyOthers(p, q);
    f.NuclearPolicyStandard(p, y) = f.NuclearPolicyStandard(p, q);
    f.Outlook(p, y) = f.Outlook(p, q);
    f.PollutionIntensity_Water(p, y) = f.PollutionIntensity_Water(p, q);
    f.PollutionIntensity_Air(p, y) = f.PollutionIntensity_Air(p, q);
    f.PollutionIntensity_Persistent(p, y) = f.PollutionIntensity_Persistent(p, q);
    for (int g = 0; g <= 2; ++g)
        f.PollutionIntensity_OtherGHG(p, y, g) = f.PollutionIntensity_OtherGHG(p, q, g);
    f.PopulationPolicy(p, y) = f.PopulationPolicy(p, q);
    for (int a = 0; a <= 4; ++a) f.ResearchBan(p, y, a) = f.ResearchBan(p, q, a);
    f.RunFactoriesWhenEnergyAvailable(p, y) = f.RunFactoriesWhenEnergyAvailable(p, q);
    f.SeaDefences(p, y) = f.SeaDefences(p, q);
    f.Stability(p, y) = f.Stability(p, q);
    for (int a = 0; a <= 4; ++a) f.TechnologyLevel(p, y, a) = f.TechnologyLevel(p, q, a);
    // The fuel trade stands; the food trade was a decision of the turn alone.
    for (int g = GoodCoal; g <= GoodGas; ++g) f.Traded(p, y, g) = f.Traded(p, q, g);
    f.WarOnTerror(p, y) = f.WarOnTerror(p, q);
    f.Welfare(p, y) = f.Welfare(p, q);
}

}  // namespace

void TfFunc::AdvanceYears() {
    const int p = CurrentPlayer;
    const int Y = CurrentYear;
    const int N = Y + 5;

    const double d = SoilDegradation(p, Y);
    for (int y = Y + 1; y <= N; ++y) CarryYear(*this, p, y, d);

    // The turn's five years of production are booked as used reserves in the new year.
    for (int k = 1; k <= 3; ++k) ReservesUsed(p, N, k) = Mul32(5, GetExtraction(p, Y, k));

    ComputeGDPGrowth(p, Y);

    // Food and prosperity stay as the turn left them for all five years.
    const double supply = GetTraded(p, Y, GoodFood) + FoodProduction(p, Y, kFood, true, true, true);
    const double need = FoodNeed(p, Y);
    const double x = GDPPerCapita(p, Y) / 3 + (2.0 / 3.0) * Pow(1.3, Welfare(p, Y));

    ClimateStep(Y);
    const double debtAtTurn = Debt(p, Y);

    for (int y = Y + 1; y <= N; ++y) {
        const double population = GetPopulation(p, y - 1);
        GDP(p, y) = GDP(p, y - 1) * GDPGrowth(p, Y);
        // An economy never falls below what its people produce by hand.
        if (0.3 * population > GDP(p, y)) GDP(p, y) = 0.3 * population;
        PopulationStep(p, y, x);
        FitMortality(p, y, supply, need);
        ClimateStep(y);
    }
    for (int y = Y + 1; y <= N; ++y)
        Debt(p, y) = Debt(p, y - 1) + LoanInterest(p, y - 1, Debt(p, y - 1));

    Outlook(p, N) = Outlook(p, Y);

    EnergyIntensity(p, N) = ComputeEnergyIntensity(p, Y, 0, false, kTurn, true);
    // The liquids intensity is taken at the new year without look-ahead, unlike the others.
    EnergyLiqIntensity(p, N) = ComputeEnergyIntensity(p, N, 1, false, kTurn, false);
    FoodIntensity(p, N) = ComputeFoodIntensity(p, Y, false, kTurn);
    PollutionIntensity_Air(p, N) = ComputeEmissionFactor(p, Y, kAir, false, kTurn, true);
    PollutionIntensity_Persistent(p, N) = ComputeEmissionFactor(p, Y, kPersistent, false, kTurn, true);
    PollutionIntensity_Water(p, N) = ComputeEmissionFactor(p, Y, kWater, false, kTurn, true);
    for (int g = 0; g <= 2; ++g)
        PollutionIntensity_OtherGHG(p, N, g) = ComputeEmissionFactor(p, Y, kGas[g], false, kTurn, true);

    CurrentYear = N;
    FinancialCrisis(p, N) = 0;

    // A region over its debt limit does not end the turn owing less than at its start.
    if (DebtOverLimit() && Debt(p, N) <= debtAtTurn) Debt(p, N) = debtAtTurn;

    const double g = GetGDP(p, N, true);
    // Savings are at most five times GDP; the excess is lost.
    if (Debt(p, N) < -5 * g) Debt(p, N) = -5 * g;
    // Debt over twice GDP must be repaid in the new turn: booked, not written off.
    if (Debt(p, N) > 2 * g) AddDebtThisYear(2 * g - Debt(p, N));

    if (NuclearPhaseOutState(p, N) == 2) DestroyCapacity(p, N, 4, 0.0);

    // Extinction only rises, by a third of the gap a turn.
    const double s = ExtinctSpeciesTarget(p, N);
    if (s > ExtinctSpecies(p, N)) ExtinctSpecies(p, N) = (2 * ExtinctSpecies(p, N) + s) / 3;
}

void TfFunc::AdvanceHumanRegions() {
    const int p = CurrentPlayer;
    const int Y = CurrentYear;
    if (PlayingWorld == 1 || GameMode == 1) {
        AdvanceYears();
        return;
    }
    // Each human region is stepped from its end-of-turn file exactly as its own program steps
    // it; the climate of the last step has every region's years.
    struct Restore {
        TfFunc& f;
        int player;
        ~Restore() { f.CurrentPlayer = player; }
    } restore{*this, p};
    for (int i = 1; i <= 8; ++i) {
        if (PlayerNames(i) == "AI") continue;
        CurrentPlayer = i;
        CurrentYear = Y;
        AdvanceYears();
    }
}
