// What the build dialogs compute without their windows: the price of the units, the largest
// number the free funds pay for, the number a shortage needs (Max. Req.), and what the build
// dispatcher orders in the model once a dialog is confirmed. The dialogs and the headless player
// both call these; each search tries its amounts out in the model and leaves it as it found it.
#pragma once

#include <array>
#include <cstdint>

class TfFunc;

namespace rules {

// The research area that prices a build kind and to which the units built count as research
// (learning by doing): 1 coal; 2 oil, gas, CTL, GTL and biofuels; 3 nuclear; 4 hydro, wind,
// geothermal, solar and hydrogen; 0 algae and hydroponics. -1 for the fields (kind 5) and any
// other kind.
int BuildResearchArea(int kind);

// ---- The turn screen's build and trade commands ----

// Whether the build command of a kind is in play for the player and year (shown on the turn
// screen): oil with liquid fuels, gas, nuclear, hydro and the conversion kinds once available.
bool BuildKindInPlay(TfFunc& model, int player, int year, int kind);
// Whether research allows the command to be used (enabled): gas, nuclear, hydro and the
// conversion kinds by their research thresholds; coal, oil, fields and wind always.
bool BuildKindResearched(TfFunc& model, int player, int year, int kind);
// Whether the trade command of a good (0 food, 1 coal, 2 oil, 3 gas) is in play: never when the
// whole world is played; oil with liquid fuels, gas once available.
bool TradeInPlay(TfFunc& model, int player, int year, int good);

// ---- Coal, oil and gas plants and nuclear reactors (build kinds 1..4) ----

// What the plants of a fossil kind will have extracted: the resource extracted so far and what
// the plants in operation will still extract.
int64_t FossilResourceInUse(TfFunc& model, int player, int year, int kind);
// The cost of the i-th plant beyond those counted, `used` being FossilResourceInUse: each plant
// extracts 50 over its life, and is priced at the reserve tier that its extraction reaches.
double FossilPlantCost(TfFunc& model, int player, int year, int kind, int64_t used, int32_t i);
// The total cost of n plants of the current player's current year: fossil plants one by one at
// their tiers, reactors all at the price of the security level.
double PlantsCost(TfFunc& model, int kind, int32_t n, int securityLevel);
// The largest number of plants of the kind that the free funds pay for, found by trial in the
// model (steps of about a hundredth of what the remaining money buys).
int32_t PlantMaximum(TfFunc& model, int kind, int securityLevel);
// Max. Req.: the plants that close the electricity or liquid-fuel shortage of the current
// player's year, tried in steps of a twentieth of the smallest shortage left (at most the
// maximum), up to the maximum. Oil plants are judged by the liquids gap alone while liquids are
// short. Not clamped to the maximum.
int32_t PlantProposal(TfFunc& model, int kind, int32_t maximum);
// The chance that one of the player's reactors has a disaster in a turn: every reactor recorded
// in the turns of the last 50 years up to `year` at its technology level (8..19; from 20 on a
// reactor is safe) and security level, and the `units` of an order at `level` and
// `securityLevel` counted with those of `year`. The order is counted, not written into the model.
double NuclearDisasterChance(TfFunc& model, int player, int year, int level, int securityLevel, int32_t units);

// ---- Hydro, and the mix of wind, geothermal and solar (build kinds 6 and 7) ----

// A batch of units: the count and summed cost of each unit kind 6 hydro, 7 wind, 8 geothermal,
// 9 solar (index kind - 6), their total, and the kind of the last unit priced.
struct RenewablesBatch {
    std::array<int32_t, 4> counts{};
    std::array<double, 4> costs{};
    double total = 0;
    int lastKind = 0;
    int32_t Count(int unitKind) const { return unitKind >= 6 && unitKind <= 9 ? counts[std::size_t(unitKind - 6)] : 0; }
    double Cost(int unitKind) const { return unitKind >= 6 && unitKind <= 9 ? costs[std::size_t(unitKind - 6)] : 0; }
    int32_t Units() const { return counts[0] + counts[1] + counts[2] + counts[3]; }
};

// The next unit of the dialog's kind after the units of `counts`: for kind 6 the next hydro unit;
// for kind 7 the cheapest of the next wind, geothermal and solar unit, a later one winning only
// when strictly cheaper. `unitKind` receives the winner.
double NextRenewableUnitCost(TfFunc& model, int player, int year, int kind, const std::array<int32_t, 4>& counts,
                             int& unitKind);
// A batch of n units priced unit by unit, each of the kind that is cheapest next.
RenewablesBatch PriceRenewables(TfFunc& model, int kind, int32_t n);
// The largest number of units the free funds pay for, found by adding one unit at a time (each
// of the kind cheapest next) up to the electricity shortage rounded up to thousands plus 2000.
int32_t RenewablesMaximum(TfFunc& model, int kind);
// Max. Req. of either kind, tried with wind units: one more than the units that close the
// electricity or liquid-fuel shortage, or than the maximum. Not clamped to the maximum.
int32_t RenewablesProposal(TfFunc& model, int32_t maximum);

// ---- Liquid fuels, algae and hydroponics (build kinds 10..15) ----

// The unit cost of the kind's capacity.
double ConversionUnitCost(TfFunc& model, int player, int year, int kind);
// The model's field that the kind's capacity is ordered into for the player and year.
int32_t& ConversionField(TfFunc& model, int player, int year, int kind);
// Where a liquids search starts: from the state as it is, or from the state that snapshot slot 1
// holds (the dialog keeps its previewed amount in the model and saved slot 1 before it).
enum class TrialStart { Current, SavedState };
// The largest capacity the free funds pay for (steps of a third of what the money buys).
int32_t ConversionMaximum(TfFunc& model, int kind, TrialStart start);
// Max. Req.: hydroponics propose the food shortage while the farming intensity is set by hand,
// else `sliderMaximum`; the liquids kinds the capacity that closes the liquids shortage (or, when
// liquids are not short, the electricity shortage), up to the maximum. Not clamped.
int32_t ConversionProposal(TfFunc& model, int kind, int32_t maximum, int32_t sliderMaximum, TrialStart start);

// ---- The build dispatcher ----

// The research level of the kind's area for the current player and year (0 without an area).
int32_t BuildResearchLevel(TfFunc& model, int kind);

// A research level moved by learning by doing.
struct ResearchChange {
    int area = -1;
    int32_t before = 0;
    int32_t after = 0;
    bool Changed() const { return area >= 0 && after != before; }
};

// What a confirmed build dialog orders for the current player and year, and the research credit
// of its units: kinds 1..4 order the plants (reactors are also recorded under the technology
// level `levelBefore` and the security level), 6 hydro, 7 the batch's wind, geothermal and solar
// units in this order, 10..14 the conversion capacity (13: algae units), 15 hydroponic units. The
// number of units ordered counts as research money of the kind's area, unpaid. `levelBefore` is
// the area's level that the dialog was opened with (kinds 1..4) or that stood when it closed;
// reactors ordered while nuclear research stands below the first reactor level 8 are recorded
// under level 8.
ResearchChange OrderBuild(TfFunc& model, int kind, int32_t units, double cost, int securityLevel,
                          int32_t levelBefore);
ResearchChange OrderRenewables(TfFunc& model, int kind, const RenewablesBatch& batch, int32_t levelBefore);

// The nuclear ban on building reactors: none, a ban that cannot be lifted before `liftYear`, or
// one that may be lifted now.
struct NuclearBan {
    enum State { None, Held, Liftable } state = None;
    int liftYear = 0;
};
NuclearBan NuclearBuildBan(TfFunc& model);
// Lifts the ban: the phase-out is cancelled and lobbying against nuclear power ends.
void LiftNuclearBan(TfFunc& model);

}  // namespace rules
