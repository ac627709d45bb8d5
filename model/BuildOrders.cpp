// Build orders of the turn and the capacity lost to destruction and obsolescence.
#include <algorithm>

#include "TfFunc.h"

using namespace vd;

namespace {

void AddTo(int32_t& target, int32_t units) { target = Add32(target, units); }

void Scale(int32_t& target, double factor) { target = Round32(factor * target); }

void Cut(int32_t& target, double factor) { target = Trunc32(factor * target); }

}  // namespace

// The build dialogs call this once the purchase is confirmed. A kind the model does not know
// books nothing and is not paid; a failing step keeps what the steps before it did.
void TfFunc::OrderUnits(int kind, int32_t units, double cost) {
    try {
        AddTo(ExtractionBuilt(CurrentPlayer, CurrentYear, kind), units);
        AddTo(Extraction(CurrentPlayer, CurrentYear, kind), units);
        AddPointsSpent(SpendEnergy, cost);
    } catch (const ModelError&) {
    }
}

// Capacity ordered this turn for the current player: the units go into the year's capacity and
// their price into the spending category.
void TfFunc::OrderCapacity(int32_t& capacity, int32_t units, double cost, int category) {
    AddTo(capacity, units);
    AddPointsSpent(category, cost);
}

void TfFunc::OrderCCS(int32_t units, double cost) {
    OrderCapacity(ExtractionCCSBuilt(CurrentPlayer, CurrentYear), units, cost, SpendEnvironment);
}

void TfFunc::OrderCTL(int32_t units, double cost) {
    OrderCapacity(LiquidsConvCapacity_CTL(CurrentPlayer, CurrentYear), units, cost, SpendEnergy);
}

void TfFunc::OrderGTL(int32_t units, double cost) {
    OrderCapacity(LiquidsConvCapacity_GTL(CurrentPlayer, CurrentYear), units, cost, SpendEnergy);
}

void TfFunc::OrderBiofuels(int32_t units, double cost) {
    OrderCapacity(LiquidsConvCapacity_Biofuels(CurrentPlayer, CurrentYear), units, cost, SpendEnergy);
}

void TfFunc::OrderHydrogen(int32_t units, double cost) {
    OrderCapacity(LiquidsConvCapacity_Hydrogen(CurrentPlayer, CurrentYear), units, cost, SpendEnergy);
}

// Nuclear units by the reactor technology and security level they were built with: the
// accident probabilities depend on both.
void TfFunc::AddUnitsByTechLevel(int player, int year, int32_t units, int reactorLevel,
                                 int securityLevel) {
    AddTo(NuclearSecurity(player, year, reactorLevel, securityLevel), units);
}

// War, disasters and a completed nuclear phase-out destroy part of the units built in the
// decades before; the last five years' units are still under construction and escape.
// The factor is the share every unit count keeps: code 99 reaches algae and hydroponics
// through the unit kinds already, so their conversion codes must not scale them again.
void TfFunc::DestroyCapacity(int player, int year, int code, double factor) {
    if (factor >= 0.995) return;
    const bool all = code == ckEverything;
    for (int t = year - 50; t <= year - 5; ++t) {
        for (int k = 1; k <= 10; ++k)
            if (all || k == code) Scale(ExtractionBuilt(player, t, k), factor);
        if (all || code == ckCTL) Scale(LiquidsConvCapacity_CTL(player, t), factor);
        if (all || code == ckGTL) Scale(LiquidsConvCapacity_GTL(player, t), factor);
        if (all || code == ckBiofuels) Scale(LiquidsConvCapacity_Biofuels(player, t), factor);
        if (all || code == ckHydrogen) Scale(LiquidsConvCapacity_Hydrogen(player, t), factor);
        if (code == ckAlgae) Scale(ExtractionBuilt(player, t, ukAlgae), factor);
        if (code == ckHydroponics) Scale(ExtractionBuilt(player, t, ukHydroponics), factor);
        if (all || code == ckCarbonCapture) Scale(ExtractionCCSBuilt(player, t), factor);
        if ((all || code == ukNuclear) && t >= kFirstYear) {
            for (int level = 8; level <= 30; ++level)
                for (int s = 1; s <= 5; ++s) Scale(NuclearSecurity(player, t, level, s), factor);
        }
    }
    CapacityLossNoted = 1;
}

// When a region's research falls back, the units it built at the higher level can no longer
// be run at full output: 5% lost per level beyond two, at most half, on every call.
void TfFunc::ObsoleteCapacity(int player, int year) {
    ObsoleteLevels now{};
    for (int area = 0; area <= 4; ++area) now[std::size_t(area)] = GetResearchLevel(player, CurrentYear, area);
    ObsoleteCapacity(player, year, now);
}

void TfFunc::CutObsoleteCapacityOfTurn() {
    const int p = CurrentPlayer;
    for (int area = 0; area <= 4; ++area)
        obsoleteCutLevels_[std::size_t(area)] = GetResearchLevel(p, CurrentYear, area);
    obsoleteCutYear_ = CurrentYear;
    ObsoleteCapacity(p, CurrentYear, obsoleteCutLevels_);
}

void TfFunc::ObsoleteCapacity(int player, int year, const ObsoleteLevels& now) {
    for (int i = kFirstYear; i <= year - 5; i += 5) {
        for (int area = 0; area <= 4; ++area) {
            const int gap = std::min(GetResearchLevel(player, i, area) - now[std::size_t(area)] - 2, 10);
            if (gap <= 0) continue;
            // The note tells the player at this machine of their own units; every program cuts
            // every human region's.
            if (player == CurrentPlayer) CapacityLossNoted = 1;
            const double x = 1 - 0.05 * gap;
            switch (area) {
            case 0:
                Cut(ExtractionBuilt(player, i, ukAlgae), x);
                Cut(ExtractionBuilt(player, i, ukHydroponics), x);
                break;
            case 1:
                Cut(ExtractionBuilt(player, i, ukCoal), x);
                break;
            case 2:
                Cut(ExtractionBuilt(player, i, ukOil), x);
                Cut(ExtractionBuilt(player, i, ukGas), x);
                Cut(LiquidsConvCapacity_CTL(player, i), x);
                Cut(LiquidsConvCapacity_GTL(player, i), x);
                Cut(LiquidsConvCapacity_Biofuels(player, i), x);
                Cut(ExtractionCCSBuilt(player, i), x);
                break;
            case 3:
                Cut(ExtractionBuilt(player, i, ukNuclear), x);
                break;
            default:
                Cut(ExtractionBuilt(player, i, ukHydro), x);
                Cut(ExtractionBuilt(player, i, ukWind), x);
                Cut(ExtractionBuilt(player, i, ukGeothermal), x);
                Cut(ExtractionBuilt(player, i, ukSolar), x);
                Cut(LiquidsConvCapacity_Hydrogen(player, i), x);
                break;
            }
        }
    }
}

void TfFunc::CutCapacityForEvents(int player, int year, const std::vector<CapacityCut>& cuts) {
    for (const CapacityCut& c : cuts) {
        DestroyCapacity(player, year, c.code, c.kept);
        // Only what was cut is kept for the others: a failing cut leaves the rest to nobody.
        if (player != CurrentPlayer) continue;
        if (eventCutsYear_ != year) {
            eventCuts_.clear();
            eventCutsYear_ = year;
        }
        eventCuts_.push_back(c);
    }
}
