// The trial computation of the build and trade dialogs.
#include "rules/DialogTrial.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "model/ZeroedBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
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

// A copy's storage: the state's pages that hold more than zeros, packed one after another in a
// block from the system, and which pages they are. The pages of zeros, most of the state in any
// game, take no room, so the copy holds about as much memory as the state uses.
struct WholeStateCopy::Buffer {
    unsigned char* bytes = static_cast<unsigned char*>(vd::AllocateZeroedBlock(sizeof(vd::TfFuncState)));
    std::vector<uint32_t> pages;  // ascending
    // The block's first pages were written by an earlier copy (a fresh block holds only zeros).
    std::size_t written = 0;
    ~Buffer() { vd::FreeZeroedBlock(bytes, sizeof(vd::TfFuncState)); }
};

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kPages = (sizeof(vd::TfFuncState) + kPage - 1) / kPage;

// The length of the state's page i (the last one is short).
std::size_t PageLength(std::size_t i) { return std::min(kPage, sizeof(vd::TfFuncState) - i * kPage); }

bool AllZero(const unsigned char* p, std::size_t n) {
    static const unsigned char kZeros[kPage] = {};
    return std::memcmp(p, kZeros, n) == 0;
}

// The buffers of the copies that ended, for the next copies; the list has room for every
// buffer there is, so a copy that ends can always give its buffer back. It lives as long as the
// program, past the destruction of statics, and holds its buffers to the end.
struct Buffers {
    std::vector<WholeStateCopy::Buffer*> free;
    std::size_t count = 0;
};
Buffers& CopyBuffers() {
    static Buffers* const buffers = new Buffers;
    return *buffers;
}

WholeStateCopy::Buffer* TakeBuffer() {
    Buffers& b = CopyBuffers();
    if (!b.free.empty()) {
        WholeStateCopy::Buffer* buffer = b.free.back();
        b.free.pop_back();
        return buffer;
    }
    b.free.reserve(b.count + 1);
    auto buffer = std::make_unique<WholeStateCopy::Buffer>();
    buffer->pages.reserve(kPages);
    ++b.count;
    return buffer.release();
}

}  // namespace

WholeStateCopy::WholeStateCopy(const TfFunc& model) : buffer_(TakeBuffer()) { Take(model); }

WholeStateCopy::~WholeStateCopy() { CopyBuffers().free.push_back(buffer_); }

void WholeStateCopy::Take(const TfFunc& model) {
    const auto* src = reinterpret_cast<const unsigned char*>(static_cast<const vd::TfFuncState*>(&model));
    Buffer& b = *buffer_;
    b.pages.clear();
    for (std::size_t i = 0; i < kPages; ++i) {
        const std::size_t n = PageLength(i);
        if (AllZero(src + i * kPage, n)) continue;
        unsigned char* to = b.bytes + b.pages.size() * kPage;
        // Memory an earlier copy wrote is written where it differs; fresh memory is not read.
        if (b.pages.size() >= b.written || std::memcmp(to, src + i * kPage, n) != 0) std::memcpy(to, src + i * kPage, n);
        b.pages.push_back(uint32_t(i));
    }
    b.written = std::max(b.written, b.pages.size());
}

void WholeStateCopy::Restore(TfFunc& model) const {
    auto* dst = reinterpret_cast<unsigned char*>(static_cast<vd::TfFuncState*>(&model));
    const Buffer& b = *buffer_;
    std::size_t k = 0;
    for (std::size_t i = 0; i < kPages; ++i) {
        unsigned char* to = dst + i * kPage;
        const std::size_t n = PageLength(i);
        if (k < b.pages.size() && b.pages[k] == i) {
            const unsigned char* from = b.bytes + k++ * kPage;
            if (std::memcmp(to, from, n) != 0) std::memcpy(to, from, n);
        } else if (!AllZero(to, n)) {
            std::memset(to, 0, n);
        }
    }
}

void WholeStateCopy::ReleaseBuffers() {
    Buffers& b = CopyBuffers();
    for (Buffer* buffer : b.free) delete buffer;
    b.count -= b.free.size();
    b.free.clear();
}

}  // namespace rules
