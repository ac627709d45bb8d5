// The trade dialog's limits and proposals and the trade dispatcher's booking, without windows.
#include "rules/TradeRules.h"

#include "model/TfFunc.h"
#include "rules/DialogTrial.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace rules {

namespace {

int RoundInt(double x) { return int(std::clamp(std::nearbyint(x), double(INT_MIN), double(INT_MAX))); }

// The supply balances that Max. Req. watches, each rounded to whole units.
struct Balances {
    int electricitySupply = 0;
    int electricityDemand = 0;
    int liquidsSupply = 0;
    int liquidsDemand = 0;
    int food = 0;
    int foodDemand = 0;
};

Balances Read(TfFunc& f, int p, int y) {
    Balances b;
    b.electricityDemand = f.ElectricityDemand(p, y);
    b.electricitySupply = f.ElectricitySupply(p, y);
    b.liquidsSupply = f.LiquidsSupply(p, y);
    b.liquidsDemand = f.LiquidsDemand(p, y);
    b.food = RoundInt(f.FoodProduction(p, y, "F", true, true, true)) + f.GetTraded(p, y, 0);
    b.foodDemand = RoundInt(f.FoodDemand(p, y));
    return b;
}

// Steps of a third of what the remaining money buys, each tried with the budget the trade itself
// leaves; the last step may overshoot by many units, so the search narrows down to the largest
// purchase the funds cover.
int32_t MaxPurchase(TfFunc& f, const TradeTerms& t) {
    if (!(t.price > 0)) return 0;
    DialogTrial trial(f);
    MaximumSearch search;
    search.divisor = 3;
    search.unitCost = [&t] { return t.price; };
    search.add = [&](int32_t done, int32_t step) { f.Traded(t.player, t.year, t.good) = t.tradedBefore + done + step; };
    search.costOfTotal = [&t](int32_t total) { return double(total) * t.price; };
    search.budget = [&] { return TradeBudget(f, t); };
    search.narrow = true;
    search.limit = INT_MAX - std::max(0, t.tradedBefore);
    search.maxSteps = 400;
    const int32_t n = SearchMaximum(trial, search);
    trial.Restore();
    return n;
}

int32_t MaxSale(TfFunc& f, const TradeTerms& t) {
    long long m;
    if (t.good == 0)
        m = static_cast<long long>(RoundInt(f.FoodProduction(t.player, t.year, "F", true, true, true))) +
            f.GetTraded(t.player, t.year, 0) - RoundInt(f.FoodNeed(t.player, t.year));
    else
        m = static_cast<long long>(f.GetExtraction(t.player, t.year, t.good)) + f.GetTraded(t.player, t.year, t.good);
    return int32_t(std::clamp<long long>(m, 0, INT_MAX));
}

// Steps after which no gap the search stops on came nearer to closing, before its steps grow.
constexpr int kIdleSteps = 32;

int32_t PurchaseProposal(TfFunc& f, const TradeTerms& t, int32_t maximum) {
    const int p = t.player;
    const int y = t.year;
    DialogTrial trial(f);
    const Balances b0 = Read(f, p, y);
    const long long gE0 = b0.electricitySupply - b0.electricityDemand;
    const long long gL0 = b0.liquidsSupply - b0.liquidsDemand;
    const long long gF0 = b0.food - b0.foodDemand;
    long long gE = gE0, gL = gL0, gF = gF0;
    // Oil is judged by the liquids alone while liquids are short.
    const bool oilForLiquids = t.good == 2 && gL0 < 0;
    // The shortages whose closing ends the search; each step is a third of the smallest of them.
    const bool watchE = gE0 < 0 && !oilForLiquids;
    const bool watchL = gL0 < 0;
    const bool watchF = t.good == 0 && gF0 < 0;
    long long bestE = gE0, bestL = gL0, bestF = gF0;
    int idle = 0;
    long long h = 0;
    long long lastStep = 0;
    while (true) {
        long long step;
        if (t.good == 0 && gF0 >= 0) {
            step = std::max<long long>(maximum - h, 1);
        } else {
            long long m = 1000000;
            if (watchE && std::llabs(gE) < m) m = std::llabs(gE);
            if (watchL && std::llabs(gL) < m) m = std::llabs(gL);
            if (watchF && std::llabs(gF) < m) m = std::llabs(gF);
            step = std::max<long long>(1, static_cast<long long>(std::nearbyint(double(m) / 3)));
            // A gap the good does not narrow (the liquids while food is bought) keeps the steps
            // small but ends nothing: while another gap closes the steps stay as they are, so
            // that its closing is overshot by less than one of them. Only a purchase that brings
            // no gap nearer to closing for a while (coal while only liquids are short) would
            // crawl to the maximum; its steps then double.
            if (idle >= kIdleSteps) step = std::max(step, 2 * lastStep);
        }
        step = std::min<long long>(step, static_cast<long long>(INT_MAX) - std::max(0, t.tradedBefore) - h);
        if (step <= 0) break;
        h += step;
        lastStep = step;
        f.Traded(p, y, t.good) = int(t.tradedBefore + h);
        f.Recalculate(p, y, false);
        const Balances b = Read(f, p, y);
        gE = b.electricitySupply - b.electricityDemand;
        gL = b.liquidsSupply - b0.liquidsDemand;
        gF = b.food - b0.foodDemand;
        if (h >= maximum) break;
        if (watchE && gE >= 0) break;
        if (watchL && gL >= 0) break;
        if (watchF && gF >= 0) break;
        bool nearer = false;
        auto note = [&nearer](bool watched, long long gap, long long& best) {
            if (!watched || gap <= best) return;
            best = gap;
            nearer = true;
        };
        note(watchE, gE, bestE);
        note(watchL, gL, bestL);
        note(watchF, gF, bestF);
        idle = nearer ? 0 : idle + 1;
    }
    return int32_t(std::min<long long>(h, INT_MAX));
}

int32_t SaleProposal(TfFunc& f, const TradeTerms& t, int32_t maximum) {
    const int p = t.player;
    const int y = t.year;
    if (maximum <= 1) return maximum;
    DialogTrial trial(f);
    const Balances b0 = Read(f, p, y);
    const long long gE0 = b0.electricitySupply - b0.electricityDemand;
    const long long gL0 = b0.liquidsSupply - b0.liquidsDemand;
    const long long gF0 = b0.food - b0.foodDemand;
    // What selling h units does: 0 nothing to stop for, 1 stop there, 2 stop and take the last
    // sale back. A balance that was not short becomes short, or a supply that was positive runs
    // out while its balance was short or even.
    auto outcome = [&](int h) {
        f.Traded(p, y, t.good) = int(std::clamp<long long>(static_cast<long long>(t.tradedBefore) - h, INT_MIN, INT_MAX));
        f.Recalculate(p, y, false);
        const Balances b = Read(f, p, y);
        const long long gE = b.electricitySupply - b.electricityDemand;
        const long long gL = b.liquidsSupply - b0.liquidsDemand;
        const long long gF = b.food - b0.foodDemand;
        if ((gE0 >= 0 && gE < 0) || (gL0 >= 0 && gL < 0) || (gF0 >= 0 && gF < 0)) return 2;
        if (gE0 <= 0 && b.electricitySupply <= 0 && b0.electricitySupply > 0) return b.electricitySupply < 0 ? 2 : 1;
        if (gL0 <= 0 && b.liquidsSupply <= 0 && b0.liquidsSupply > 0) return b.liquidsSupply < 0 ? 2 : 1;
        if (gF0 <= 0 && b.food <= 0 && b0.food > 0) return b.food < 0 ? 2 : 1;
        return 0;
    };
    // Each further unit sold only lowers the supplies, so the first sale that stops the search
    // is found by doubling, then halving; the maximum itself is never tested.
    const int last = maximum - 1;
    int clear = 0;
    int stop = 1;
    int kind = 0;
    while (true) {
        kind = outcome(stop);
        if (kind != 0) break;
        clear = stop;
        if (stop == last) return maximum;
        stop = int(std::min<long long>(2LL * stop, last));
    }
    while (stop - clear > 1) {
        const int mid = clear + (stop - clear) / 2;
        const int k = outcome(mid);
        if (k != 0) {
            stop = mid;
            kind = k;
        } else {
            clear = mid;
        }
    }
    return kind == 2 ? stop - 1 : stop;
}

}  // namespace

bool BarterHolds(TfFunc& f) { return f.LastDefaultYear(f.GetCurrentPlayer()) >= f.GetCurrentYear() - 20; }

double NetExports(TfFunc& f) { return -f.GetPointsSpent(f.GetCurrentPlayer(), f.GetCurrentYear(), 5); }

bool BuyingRefused(TfFunc& f) { return BarterHolds(f) && NetExports(f) <= 0; }

TradeTerms TradeTermsNow(TfFunc& f, int direction, int good) {
    TradeTerms t;
    t.player = f.GetCurrentPlayer();
    t.year = f.GetCurrentYear();
    t.direction = direction == 2 ? 2 : 1;
    t.good = std::clamp(good, 0, 3);
    t.tradedBefore = f.GetTraded(t.player, t.year, t.good);
    t.price = f.GetCurrentPrice(t.year, t.good);
    return t;
}

double TradeBudget(TfFunc& f, const TradeTerms&) {
    const double budget = f.FreeBudget(f.GetCurrentPlayer(), f.GetCurrentYear());
    return BarterHolds(f) ? std::min(budget, NetExports(f)) : budget;
}

int32_t MaxTradable(TfFunc& f, const TradeTerms& t) { return t.direction == 1 ? MaxPurchase(f, t) : MaxSale(f, t); }

bool PurchaseAffordable(TfFunc& f, const TradeTerms& t, int32_t q) {
    if (q <= 0) return true;
    DialogTrial trial(f);
    f.Traded(t.player, t.year, t.good) =
        int(std::clamp<long long>(static_cast<long long>(t.tradedBefore) + q, INT_MIN, INT_MAX));
    f.Recalculate(t.player, t.year, false);
    return TradeBudget(f, t) - double(q) * t.price >= 0;
}

int32_t TradeProposal(TfFunc& f, const TradeTerms& t, int32_t maximum) {
    return t.direction == 1 ? PurchaseProposal(f, t, maximum) : SaleProposal(f, t, maximum);
}

void BookTrade(TfFunc& f, int direction, int good, int32_t quantity, double value) {
    const int sign = direction == 2 ? -1 : 1;
    f.AddTraded(good, sign * quantity, sign * value);
}

}  // namespace rules
