// The one table of a region's yearly state: the lines of the player state file and the snapshot set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "TfFuncState.h"

namespace vd::state {

enum class ValType : uint8_t { I32, I64, F64 };

enum class Scope : uint8_t {
    YearLine,    // the first line of the file: the year it was written at; no member
    PlayerYear,  // [player][year] with the inner indices of the member
    Player,      // [player] only, no year (copied to the member's own snapshot copies)
    Year,        // [year] only, no player (the world prices)
    Cohort,      // the cohort row of the year: birth years max(year - 250, 1700) .. year in the file
};

// How the inner index shows in the key.
enum class KeyNumbers : uint8_t {
    None,  // the key alone
    Plain, // key + n for n = lo .. hi
    Grid,  // key + (100 x inner + outer), outer lo..hi (slow), inner lo2..hi2 (fast)
};

struct Field {
    const char* key;
    ValType type;
    Scope scope;
    KeyNumbers numbering;
    int lo, hi;    // Plain: the key numbers; Grid: the outer range
    int lo2, hi2;  // Grid: the inner range
    // The file alternates this field's lines with the next field's, element by element.
    bool pairedWithNext;
    // Part of the snapshot set (the state file less the values that change once a turn or never).
    bool inSnapshot;
    // First element of the member's block at (player, year); every index is checked. The block's
    // elements lie next to each other in file order.
    void* (*at)(TfFuncState&, int player, int year);
    // The snapshot copy of a Player member for slot 1 or 2; null for the others.
    int32_t* (*snapshotCopy)(TfFuncState&, int slot, int player);

    // Elements of the block (the cohort row has its own count).
    int Count() const {
        switch (numbering) {
        case KeyNumbers::None: return 1;
        case KeyNumbers::Plain: return hi - lo + 1;
        case KeyNumbers::Grid: return (hi - lo + 1) * (hi2 - lo2 + 1);
        }
        return 1;
    }
};

// The fields in the order of the file.
std::span<const Field> Fields();

// The values of a field that a state file of another player may hold: integers within the
// field's limits, reals finite and within kRealLimit either way. Anything else is refused.
struct Limits {
    int64_t lo, hi;
};
inline constexpr int64_t kIntAmountLimit = 100'000'000;
inline constexpr int64_t kInt64AmountLimit = 1'000'000'000'000'000;
inline constexpr double kRealLimit = 1e12;
Limits IntLimits(const Field& field);

// First birth year of the cohort lines of a file written at the year.
constexpr int FirstCohortYear(int year) { return year - 250 > 1700 ? year - 250 : 1700; }

// Lines of a state file written at the year.
int LineCount(int year);

}  // namespace vd::state
