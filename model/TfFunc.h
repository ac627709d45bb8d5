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

    // ======== Reserves, extraction and plant costs ========

    // ======== Build orders and capacity loss ========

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
