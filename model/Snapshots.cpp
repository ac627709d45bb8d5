// Snapshots of the current player's year in the spare year slots, and the turn's restore points.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "StateFields.h"
#include "TfFunc.h"
#include "platform/Errors.h"
#include "platform/Paths.h"

using namespace vd;
using namespace vd::state;

namespace {

std::size_t ElementSize(ValType t) {
    switch (t) {
    case ValType::I32: return sizeof(int32_t);
    case ValType::I64: return sizeof(int64_t);
    case ValType::F64: return sizeof(double);
    }
    return 0;
}

int CheckedSlot(int slot) {
    if (slot < 1 || slot > 2) ThrowIndexError(slot, 1, 2, 1);
    return slot;
}

// Copies the snapshot set of the player from year `from` to year `to`; the cohort row is copied
// for the birth years 1700 .. cohortLast. Every block is contiguous, so each is one memcpy.
void CopyYear(TfFuncState& s, int p, int from, int to, int cohortLast, int slot, bool intoSlot) {
    for (const Field& f : Fields()) {
        if (!f.inSnapshot) continue;
        if (f.scope == Scope::Player) {
            int32_t& live = *static_cast<int32_t*>(f.at(s, p, from));
            int32_t& copy = *f.snapshotCopy(s, slot, p);
            if (intoSlot) copy = live;
            else live = copy;
            continue;
        }
        const std::size_t count =
            f.scope == Scope::Cohort ? std::size_t(cohortLast - 1700 + 1) : std::size_t(f.Count());
        void* src = f.at(s, p, from);
        void* dst = f.at(s, p, to);
        std::memcpy(dst, src, count * ElementSize(f.type));
    }
}

template <typename T>
bool BlocksDiffer(const void* a, const void* b, std::size_t count) {
    const T* x = static_cast<const T*>(a);
    const T* y = static_cast<const T*>(b);
    for (std::size_t i = 0; i < count; ++i)
        if (!(x[i] == y[i])) return true;
    return false;
}

}  // namespace

void TfFunc::SnapshotState(const std::string& name, int slot) {
    CheckedSlot(slot);
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    const int s = 2200 + slot;
    if (name == "Load") {
        CopyYear(*this, p, s, y, y, slot, false);
        return;
    }
    // Slot 2 marks the state of the last restore point; slot 1 must then hold it as well.
    if (slot == 2) SnapshotState(name, 1);
    CopyYear(*this, p, y, s, s, slot, true);
}

bool TfFunc::StateDiffersFromSnapshot(int slot) const {
    CheckedSlot(slot);
    const int p = CurrentPlayer;
    const int y = CurrentYear;
    const int s = 2200 + slot;
    // The accessors address the state without changing it.
    auto& st = const_cast<TfFunc&>(*this);
    for (const Field& f : Fields()) {
        if (!f.inSnapshot) continue;
        if (f.scope == Scope::Player) {
            if (*static_cast<const int32_t*>(f.at(st, p, y)) != *f.snapshotCopy(st, slot, p)) return true;
            continue;
        }
        const std::size_t count =
            f.scope == Scope::Cohort ? std::size_t(y - 1700 + 1) : std::size_t(f.Count());
        const void* a = f.at(st, p, y);
        const void* b = f.at(st, p, s);
        bool differ = false;
        switch (f.type) {
        case ValType::I32: differ = std::memcmp(a, b, count * sizeof(int32_t)) != 0; break;
        case ValType::I64: differ = std::memcmp(a, b, count * sizeof(int64_t)) != 0; break;
        // Doubles compare by value: 0.0 and -0.0 are the same amount.
        case ValType::F64: differ = BlocksDiffer<double>(a, b, count); break;
        }
        if (differ) return true;
    }
    return false;
}

std::string TfFunc::RestorePointFileName(int n) const {
    return plat::JoinPath(GameDir, "RST", std::to_string(CurrentPlayer) + "-" + std::to_string(n) + ".rst");
}

void TfFunc::SaveRestorePoint() {
    const bool changed = StateDiffersFromSnapshot(2);
    if (!changed && RestoreNo != RestoreNoMax - 1) return;
    SnapshotState("Save", 2);
    const int next = Add32(RestoreNo, 1);
    // A game directory chosen outside the program's games folder has no RST folder yet.
    const std::string dir = plat::JoinPath(GameDir, "RST");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw plat::FileError("Cannot create folder " + dir + ": " + ec.message());
    WritePlayerState(CurrentPlayer, RestorePointFileName(next));
    // Only a point that exists may be counted, or undo and redo would reach for a missing file.
    RestoreNo = next;
    RestoreNoMax = RestoreNo;
}

// The point moves only when its file was read, so RestoreNo always names the state the model holds.
void TfFunc::GotoRestorePoint(int step) {
    if (RestoreNoMax < 1) return;
    int target = RestoreNo;
    switch (step) {
    case -100: target = 1; break;
    case -1: target = RestoreNo - 1; break;
    case 1: target = RestoreNo + 1; break;
    case 100: target = RestoreNoMax; break;
    default: break;
    }
    // Points exist only from 1 to the last one written in this turn.
    target = std::clamp(target, 1, RestoreNoMax);
    if (ReadPlayerState(CurrentPlayer, CurrentYear, RestorePointFileName(target))) RestoreNo = target;
}
