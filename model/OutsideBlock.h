// What of a game the world model holds outside its numeric block: the names, the lists of the
// events, the climate with which the open turn began and the cuts of the turn's events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Numeric.h"
#include "StringLists.h"
#include "TfFuncState.h"

namespace vd {

// One of TfFunc's two blocks of a game, beside the numeric one (TfFuncState). It is taken whole:
// the copy that undoes a failed close copies it whole and puts it back whole, and the reset
// before another game makes it anew, so a member added here is in both. A member of a game that
// is not a plain number belongs here, not in TfFunc itself (see ResetState.cpp).
class OutsideBlock {
public:
    // The research levels of the five areas against which obsolete units are cut.
    using ObsoleteLevels = std::array<int32_t, 5>;
    // One destruction of earlier years' units: DestroyCapacity's code and share kept.
    struct CapacityCut {
        int32_t code = 0;
        double kept = 1;
    };

    Arr<std::string, RPlayer0> PlayerNames;  // "AI" marks a computer-run region
    std::string GameDir;                     // ends with a path separator
    std::string GameName;
    std::string CrisesHint;
    SortedStringList SLDisplayedInfo;        // one-time events and levels already reported
    TurnYearLists SLVisibleAction;           // events shown, per [player][turn year]
    TurnYearLists SLVisibleActionT;          // the responses chosen, line by line
    TurnYearLists SLVisibleActionP;          // each shown event's chance as the turn opened

protected:
    // The climate of the open turn's year as the turn opened, and the CFC and other-gas emissions
    // of slots 1..8 in that year in slot order: the end of the turn puts them back.
    std::array<double, 40> turnClimate_{};
    std::array<double, 16> turnGases_{};
    int turnClimateYear_ = 0;
    // The cuts made by this program's own region's event responses, and their year.
    int eventCutsYear_ = 0;
    std::vector<CapacityCut> eventCuts_;
    // The levels against which this program's own region's obsolete units were cut when its turn
    // opened (a game played alone), and the turn's year: kept for its cuts file.
    ObsoleteLevels obsoleteCutLevels_{};
    int obsoleteCutYear_ = 0;
    // The current turn's state was taken from the save (TurnTakenFromSave). Not last: the block
    // ends with a member of 8 bytes (see ResetState.cpp).
    bool turnFromSave_ = false;
    // ... from its end-of-turn files: it was ended, and stands as they hold it (TakeEndedTurn).
    bool turnEnded_ = false;
    // The climate that a catch-up holds for its year (HoldClimateFile); year 0 holds none.
    int heldClimateYear_ = 0;
    std::array<double, 40> heldClimate_{};
};

}  // namespace vd
