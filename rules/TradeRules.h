// What the trade dialog and the trade dispatcher compute without their windows: the barter rule
// after a default, the largest quantity the funds or the stocks allow, the quantity that closes a
// shortage (Max. Req.), and the booking of a confirmed trade. The dialog and the headless player
// both call these; each search tries its amounts out in the model and leaves it as it found it.
#pragma once

#include <cstdint>

class TfFunc;

namespace rules {

// For 20 years after a default on debt a region may buy only as much as it exports in the turn.
bool BarterHolds(TfFunc& model);
// Buying is refused outright under the barter rule while the turn has no net exports.
bool BuyingRefused(TfFunc& model);
// The value of the current player's net exports of the turn.
double NetExports(TfFunc& model);

// One opening of the trade dialog: the current player and year, buying (1) or selling (2) a
// good (0 food, 1 coal, 2 oil, 3 gas) at the price of the turn, with what was traded of it before.
struct TradeTerms {
    int player = 1;
    int year = 1900;
    int direction = 1;
    int good = 0;
    int32_t tradedBefore = 0;
    double price = 0;
};
TradeTerms TradeTermsNow(TfFunc& model, int direction, int good);

// What the buyer may spend: the free funds, under the barter rule at most the net exports.
double TradeBudget(TfFunc& model, const TradeTerms& terms);
// The largest quantity: buying, the largest purchase the budget covers with the trade itself
// in the model; selling coal, oil or gas, production plus this turn's trade; selling food, the
// food left over the population's need.
int32_t MaxTradable(TfFunc& model, const TradeTerms& terms);
// Whether a purchase of q units is covered by the budget it leaves.
bool PurchaseAffordable(TfFunc& model, const TradeTerms& terms, int32_t q);
// Max. Req.: buying, the quantity that closes a shortage the region had (electricity, liquids,
// food for food; oil by the liquids alone while they are short), or the maximum when nothing is
// short; selling, the largest quantity that makes no balance short and leaves a short balance's
// supply above nothing. Not clamped to the maximum.
int32_t TradeProposal(TfFunc& model, const TradeTerms& terms, int32_t maximum);

// Books a confirmed trade of q units worth v for the current player: a sale adds -q and books -v.
void BookTrade(TfFunc& model, int direction, int good, int32_t quantity, double value);

}  // namespace rules
