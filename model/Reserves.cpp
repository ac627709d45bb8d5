// Fossil reserves by cost tier, the extraction used and committed, and the unit cost of fossil plants.
#include <algorithm>
#include <cstring>
#include <limits>

#include <string_view>

#include "TfFunc.h"

using namespace vd;

namespace {

constexpr int kTiers = 30;


// Cost index of fossil capacity by effective research level: halves early, then flattens.
double FossilCostIndex(int a) {
    static constexpr double kIndex[21] = {150, 100, 80, 65, 50, 40, 32, 25, 20, 17, 14,
                                          11,  8,   8,  6,  5,  4,  3,  2.5, 2, 1.7};
    if (a <= 0) return 150;
    if (a <= 20) return kIndex[a];
    return 1.7 * Pow(0.9, a - 20);
}

void CheckResource(int resource) {
    if (resource < 1 || resource > 3) ThrowIndexError(resource, 1, 3, 1);
}

}  // namespace

// A human region counts what it booked before the year; a computer-run region, which books
// nothing, is estimated from its capacity: 30 years of this year's output plus five years
// for every turn year so far.
int64_t TfFunc::CumulativeExtraction(int player, int year, int resource) const {
    if (player >= 1 && player <= 8 && resource >= 1 && resource <= 3)
        return Remembered(year, recalcMemo_.cumulative[player][resource],
                          [&] { return SumExtracted(player, year, resource); });
    return SumExtracted(player, year, resource);
}

int64_t TfFunc::SumExtracted(int player, int year, int resource) const {
    int64_t sum = 0;
    if (!IsComputerRun(player)) {
        // At most 303 values of 32 bits: the 64-bit sum cannot overflow, whatever the order.
        const int last = year - 1;
        if (last < kFirstYear) return 0;
        RecalculateMemo& recalc = recalcMemo_;
        if (recalc.active && year == recalc.year && year <= RYear::hi + 1 && player >= RPlayer::lo &&
            player <= RPlayer::hi && resource >= 1 && resource <= 3) {
            // Once a Recalculate: the bookings of the past are the same as last time, or summed again.
            PastExtractedMemo& m = pastExtracted_[player];
            if (!recalc.pastExtractedChecked[player]) {
                recalc.pastExtractedChecked[player] = true;
                constexpr std::size_t resources = decltype(ReservesUsed)::Stride<2>();
                static_assert(resources == 3);
                const int32_t* used = &ReservesUsed(player, kFirstYear, 1);
                const std::size_t count = std::size_t(year - kFirstYear) * resources;
                if (m.year != year || m.used.size() != count ||
                    std::memcmp(m.used.data(), used, count * sizeof(int32_t)) != 0) {
                    m.year = year;
                    m.used.assign(used, used + count);
                    int64_t sums[resources] = {};
                    for (std::size_t i = 0; i < count; i += resources)
                        for (std::size_t r = 0; r < resources; ++r) sums[r] += used[i + r];
                    for (std::size_t r = 0; r < resources; ++r) m.sum[r + 1] = sums[r];
                }
            }
            return m.sum[resource];
        }
        const int32_t* p = &ReservesUsed(player, kFirstYear, resource);
        (void)ReservesUsed(player, std::min(last, RYear::hi + 1), resource);
        constexpr std::size_t stride = decltype(ReservesUsed)::Stride<2>();
        for (int t = kFirstYear; t <= last; ++t, p += stride) sum += *p;
        return sum;
    }
    sum = Mul64(30, Extraction(player, year, resource));
    for (int t = kFirstYear; t <= year; t += 5) sum = Add64(sum, Mul64(5, Extraction(player, t, resource)));
    return sum;
}

// Every unit extracts 50 over its life; a human region's units in service count with the
// years of service they have left.
int32_t TfFunc::ExtractionCapacity(int player, int year, int kind, int base) const {
    int32_t sum = Mul32(50, base);
    if (IsComputerRun(player)) return sum;
    if (kind >= 1 && kind <= 10) {
        const PastOrdersMemo* past = PastOrders(player, year);
        if (past && past->weightedFits[kind] &&
            sum + past->weightedLow[kind] >= std::numeric_limits<int32_t>::min() &&
            sum + past->weightedHigh[kind] <= std::numeric_limits<int32_t>::max())
            return Add32(int32_t(sum + past->weighted[kind]), Mul32(ExtractionBuilt(player, year, kind), 50));
    }
    const int first = std::max(year - 50, 1800);
    if (first > year) return sum;
    const int32_t* p = &ExtractionBuilt(player, first, kind);
    (void)ExtractionBuilt(player, std::min(year, RYear1800::hi + 1), kind);
    constexpr std::size_t stride = decltype(ExtractionBuilt)::Stride<2>();
    for (int t = first; t <= year; ++t, p += stride) sum = Add32(sum, Mul32(*p, t - year + 50));
    return sum;
}

// 1.0 is an untouched first tier, 2.5 half way through tier 2; past the last tier the value
// goes on rising above 31.
double TfFunc::ReserveTier(int player, int resource, int64_t used) const {
    int tier = 1;
    int64_t before = 0;
    int64_t sum = 0;
    for (int i = 1; i <= kTiers && used >= sum; ++i) {
        tier = i;
        before = sum;
        sum = Add64(sum, Reserves(player, i, resource));
    }
    const int64_t size = Reserves(player, tier, resource);
    if (size == 0) return tier;
    return tier + double(used - before) / double(size);
}

// Research lowers the cost of fossil capacity, depletion raises it by 38% per tier and tenfold
// from tier 30. The current player's outlook applies whichever region is priced: a green
// public makes fossil plants dearer, a consumerist one cheaper.
double TfFunc::ExtractionCostTable(int resource, int level, double tier) const {
    CheckResource(resource);
    int a = level;
    if (resource == 1) {
        if (level > 12) a = level + 1;
    } else {
        if (a >= 16) a += 2;
        if (a >= 11) a += 2;
        if (a >= 10) a += 2;
        if (resource == 2) {
            if (a >= 9) a += 1;
        } else {
            a -= 2;
        }
    }
    static constexpr double kBase[4] = {0, 3, 5, 3.6};
    static constexpr double kOutlookWeight[4] = {0, 0.8, 0.4, 0.3};
    double v = Pow(1.38, tier - 1) * kBase[resource] * FossilCostIndex(a) / 100;
    if (tier >= 30) v = 10 * v;
    const double g = 1 - (Outlook(CurrentPlayer, CurrentYear) - 50) * kOutlookWeight[resource] / 100;
    return g * (v + 1);
}

// Reserves of the tiers within reach of the research level (n + level tiers, and at least
// those already worked), less what has been extracted. Only coal, oil and gas have reserves.
int32_t TfFunc::ReservesWithinReach(int player, int resource, double level, int n) const {
    if (resource < 1 || resource > 3) return 0;
    const int64_t used = CumulativeExtraction(player, CurrentYear, resource);
    int64_t sum = 0;
    for (int i = 1; i <= kTiers && (i <= n + level || sum < used); ++i)
        sum = Add64(sum, Reserves(player, i, resource));
    return Narrow32(sum - used);
}
