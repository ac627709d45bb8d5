// The trial computation of the build and trade dialogs.
#include "rules/DialogTrial.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "model/ZeroedBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace rules {

DialogTrial::DialogTrial(TfFunc& model, Start start)
    : model_(model), player_(model.GetCurrentPlayer()), year_(model.GetCurrentYear()) {
    if (start == SaveState) {
        model_.SnapshotState("Save", 1);
    } else {
        model_.SnapshotState("Load", 1);
        model_.Recalculate(player_, year_, false);
    }
}

DialogTrial::~DialogTrial() {
    // A search that failed half-way must not leave its amounts behind; a second failure while
    // restoring has nowhere to go from a destructor.
    if (restored_) return;
    try {
        Restore();
    } catch (...) {
    }
}

void DialogTrial::Recalculate() { model_.Recalculate(player_, year_, false); }

double DialogTrial::FreeFunds() const { return model_.FreeBudget(player_, year_); }

int32_t DialogTrial::ElectricityGap() const {
    return vd::Sub32(model_.ElectricitySupply(player_, year_), model_.ElectricityDemand(player_, year_));
}

int32_t DialogTrial::LiquidsGap() const { return vd::Sub32(LiquidsSupply(), LiquidsDemand()); }

int32_t DialogTrial::LiquidsSupply() const { return model_.LiquidsSupply(player_, year_); }

int32_t DialogTrial::LiquidsDemand() const { return model_.LiquidsDemand(player_, year_); }

void DialogTrial::Restore() {
    restored_ = true;
    model_.SnapshotState("Load", 1);
    model_.Recalculate(player_, year_, false);
}

int32_t SearchMaximum(DialogTrial& trial, const MaximumSearch& search) {
    auto budget = [&] { return search.budget ? search.budget() : trial.FreeFunds(); };
    // What `step` more units cost on top of `done`, the unit price being c.
    auto costOf = [&](int32_t done, int32_t step, double c) {
        return search.costOf ? search.costOf(done, step, c) : step * c;
    };
    double free = budget();
    double spent = 0;
    int32_t n = 0;
    int32_t covered = 0;
    double c = 0;
    for (int steps = 1;; ++steps) {
        c = search.unitCost();
        // A price of 0 would buy without end; the model's tables never give one.
        if (!(c > 0)) throw vd::ModelError("no price for the units of this dialog");
        const double affordable = vd::RoundHalfEven(vd::Div(free - spent, c));
        if (vd::RoundHalfEven(affordable / search.divisor) > double(search.limit - n)) return n;
        const int32_t step = std::max<int32_t>(1, vd::Round32(std::clamp(affordable / search.divisor, -1.0, 2e9)));
        if (step > search.limit - n) return n;
        search.add(n, step);
        spent = search.costOfTotal ? search.costOfTotal(n + step) : spent + costOf(n, step, c);
        n = vd::Add32(n, step);
        trial.Recalculate();
        free = budget();
        if (free - spent < 0) break;
        covered = n;
        if (search.maxSteps > 0 && steps >= search.maxSteps) return n;
    }
    if (!search.narrow) return n - 1;

    // The funds cover `covered` units and not n: halve the range between them.
    int32_t hi = n;
    while (hi - covered > 1) {
        const int32_t mid = covered + (hi - covered) / 2;
        const int32_t step = mid - n;
        search.add(n, step);
        spent = search.costOfTotal ? search.costOfTotal(mid) : spent + costOf(n, step, c);
        n = mid;
        trial.Recalculate();
        if (budget() - spent >= 0)
            covered = mid;
        else
            hi = mid;
    }
    return covered;
}

namespace {

// The buffers of the copies that ended, for the next copies; the list has room for every
// buffer there is, so a copy that ends can always give its buffer back.
struct Buffers {
    std::vector<vd::TfFuncState*> free;
    std::size_t count = 0;
};
Buffers& CopyBuffers() {
    static Buffers buffers;
    return buffers;
}

// A buffer for a copy, and whether it is fresh from the system (nothing but zeros, never written).
std::pair<vd::TfFuncState*, bool> TakeBuffer() {
    Buffers& b = CopyBuffers();
    if (!b.free.empty()) {
        vd::TfFuncState* buffer = b.free.back();
        b.free.pop_back();
        return {buffer, false};
    }
    b.free.reserve(b.count + 1);
    auto* buffer = static_cast<vd::TfFuncState*>(vd::AllocateZeroedBlock(sizeof(vd::TfFuncState)));
    ++b.count;
    return {buffer, true};
}

// Makes `to` hold the bytes of `from`, writing only the pages that differ.
void CopyDifferingPages(vd::TfFuncState& to, const vd::TfFuncState& from) {
    constexpr std::size_t kPage = 4096;
    auto* dst = reinterpret_cast<unsigned char*>(&to);
    const auto* src = reinterpret_cast<const unsigned char*>(&from);
    for (std::size_t at = 0; at < sizeof(vd::TfFuncState); at += kPage) {
        const std::size_t n = std::min(kPage, sizeof(vd::TfFuncState) - at);
        if (std::memcmp(dst + at, src + at, n) != 0) std::memcpy(dst + at, src + at, n);
    }
}

}  // namespace

WholeStateCopy::WholeStateCopy(const TfFunc& model) {
    const auto [buffer, fresh] = TakeBuffer();
    state_ = buffer;
    // Fresh memory holds zeros already: only the source's pages in use are written, and the
    // buffer's own pages are never read, each of which would be a fault of its own.
    if (fresh)
        vd::CopyNonZeroPages(state_, static_cast<const vd::TfFuncState*>(&model), sizeof(vd::TfFuncState));
    else
        Take(model);
}

WholeStateCopy::~WholeStateCopy() { CopyBuffers().free.push_back(state_); }

void WholeStateCopy::Take(const TfFunc& model) { CopyDifferingPages(*state_, model); }

void WholeStateCopy::Restore(TfFunc& model) const { CopyDifferingPages(model, *state_); }

void WholeStateCopy::ReleaseBuffers() {
    Buffers& b = CopyBuffers();
    for (vd::TfFuncState* buffer : b.free) vd::FreeZeroedBlock(buffer, sizeof(vd::TfFuncState));
    b.count -= b.free.size();
    b.free.clear();
}

}  // namespace rules
