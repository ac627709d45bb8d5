// The build dialogs' prices, searches and orders, without their windows.
#include "rules/BuildRules.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "rules/DialogTrial.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace rules {

using vd::Add32;
using vd::ModelError;
using vd::Round32;
using vd::Sub32;

namespace {

// Prices the units of a build dialog, searches for how many the free funds allow, proposes a
// number that would cover a shortage, and turns a confirmed choice into orders and a research
// investment. The maximum and proposal searches work on the live model: they add units,
// recalculate and read funds or gaps back, so each opens a DialogTrial first and restores it
// before returning its count. The build kind number picks the price, the model field, the
// availability name and the research area, so a new kind needs an entry in each switch that it
// passes through.
constexpr int kPlantLife = 50;  // what one fossil plant extracts over its life
constexpr int kFirstReactorLevel = 8;

// The region's electricity and liquid-fuel gaps (supply minus demand, negative: short) when a
// proposal began and after its latest step.
struct Gaps {
    // The two values ending in 0 stay fixed during a search: they decide which shortages count,
    // even after a gap has closed.
    int32_t electricity0 = 0;
    int32_t liquids0 = 0;
    int32_t electricity = 0;
    int32_t liquids = 0;
    // The smallest of `cap` and the latest gaps of the kinds the region was short of.
    double SmallestShortage(double cap) const {
        double m = cap;
        // With cap 100, an electricity gap now at -40 and liquids not short at the start, the
        // result is 40.
        if (electricity0 < 0 && std::abs(double(electricity)) < m) m = std::abs(double(electricity));
        if (liquids0 < 0 && std::abs(double(liquids)) < m) m = std::abs(double(liquids));
        return m;
    }
};

// Units of `unitKind` tried out in steps of the size `step` gives, until the amount reaches the
// maximum or a shortage the region had is covered. Returns the units tried; the model is as it
// was. With `liquidsFirst` an electricity shortage counts only while liquids are not short; with
// `liquidsAtFirstDemand` the liquids gap is measured against the demand before the first step.
int32_t ProposeForShortages(TfFunc& f, int unitKind, int32_t maximum, const std::function<int32_t(const Gaps&)>& step,
                            bool liquidsFirst, bool liquidsAtFirstDemand) {
    int32_t h = 0;
    DialogTrial trial(f);
    const int p = trial.Player();
    const int y = trial.Year();
    Gaps g;
    g.electricity0 = g.electricity = trial.ElectricityGap();
    g.liquids0 = g.liquids = trial.LiquidsGap();
    // Taken before the first step, so that a demand which moves with the added units cannot shift
    // the target when liquidsAtFirstDemand is set.
    const int32_t demand = trial.LiquidsDemand();
    for (;;) {
        const int32_t n = step(g);
        f.ExtractionBuilt(p, y, unitKind) = Add32(f.ExtractionBuilt(p, y, unitKind), n);
        h = Add32(h, n);
        trial.Recalculate();
        g.electricity = trial.ElectricityGap();
        g.liquids = liquidsAtFirstDemand ? Sub32(trial.LiquidsSupply(), demand) : trial.LiquidsGap();
        // The tests come after the step, so at least one step is tried even for a maximum of 0,
        // and h can pass the maximum by part of a step.
        if (h >= maximum) break;
        // With liquidsFirst and both kinds short at the start, covering electricity does not end
        // the search; only the liquids test below or the maximum does.
        if (g.electricity0 < 0 && g.electricity >= 0 && !(liquidsFirst && g.liquids0 < 0)) break;
        if (g.liquids0 < 0 && g.liquids >= 0) break;
    }
    trial.Restore();
    return h;
}

}  // namespace

// -1 marks a kind without a research area. BuildResearchLevel turns it into level 0, while
// FossilPlantCost passes the area on unchecked and so must be given a kind that has one.
int BuildResearchArea(int kind) {
    switch (kind) {
        case 1: return 1;
        case 2: case 3: case 10: case 11: case 12: return 2;
        case 4: return 3;
        case 6: case 7: case 14: return 4;
        case 13: case 15: return 0;
        default: return -1;
    }
}

namespace {

// The name under which a kind becomes available, empty for the kinds always in play.
const char* AvailabilityName(int kind) {
    switch (kind) {
        case 2: return "Liquids";
        case 3: return "Gas";
        case 4: return "Nuclear";
        case 6: return "Hydro";
        case 10: return "CTL";
        case 11: return "GTL";
        case 12: return "Biofuels";
        case 13: return "Algae";
        case 14: return "Hydrogen";
        case 15: return "Hydroponics";
        default: return "";
    }
}

}  // namespace

bool BuildKindInPlay(TfFunc& f, int p, int y, int kind) {
    const std::string name = AvailabilityName(kind);
    // The empty name is tested first, so IsAvailable is never asked about it; a kind that
    // AvailabilityName does not list counts as in play.
    return name.empty() || f.IsAvailable(p, y, name);
}

bool BuildKindResearched(TfFunc& f, int p, int y, int kind) {
    // Oil plants need no more research than the liquid fuels they serve.
    const std::string name = kind == 2 ? "" : AvailabilityName(kind);
    return name.empty() || f.AvailableByResearch(p, y, name);
}

bool TradeInPlay(TfFunc& f, int p, int y, int good) {
    // Any nonzero PlayingWorld rules out trade in every good, before availability is looked at.
    if (f.PlayingWorld != 0) return false;
    if (good == 2) return f.IsAvailable(p, y, "Liquids");
    if (good == 3) return f.IsAvailable(p, y, "Gas");
    return true;
}

int64_t FossilResourceInUse(TfFunc& f, int p, int y, int kind) {
    return f.CumulativeExtraction(p, y, kind) + f.ExtractionCapacity(p, y, kind, 0);
}

double FossilPlantCost(TfFunc& f, int p, int y, int kind, int64_t used, int32_t i) {
    // i counts the new plants from 1 and each moves the point in the reserves on by 50: with used
    // at 1000, the third plant is priced at the tier of 1150. The widening to 64 bits keeps large
    // counts from overflowing the product.
    const double tier = f.ReserveTier(p, kind, used + int64_t(kPlantLife) * i);
    return f.ExtractionCostTable(kind, f.GetResearchLevel(p, y, BuildResearchArea(kind)), tier);
}

double PlantsCost(TfFunc& f, int kind, int32_t n, int securityLevel) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    // Kind 4 has one price for all its units; the fossil kinds are summed plant by plant below,
    // because a later plant can fall into another tier.
    if (kind == 4) return n * f.PlantCostByResearch(p, y, securityLevel);
    const int64_t used = FossilResourceInUse(f, p, y, kind);
    double total = 0;
    for (int32_t i = 1; i <= n; ++i) total += FossilPlantCost(f, p, y, kind, used, i);
    return total;
}

int32_t PlantMaximum(TfFunc& f, int kind, int securityLevel) {
    if (kind < 1 || kind > 4) throw ModelError("no plants of build kind " + std::to_string(kind));
    DialogTrial trial(f);
    const int p = trial.Player();
    const int y = trial.Year();
    MaximumSearch search;
    search.divisor = 100;
    search.add = [&](int32_t, int32_t step) { f.ExtractionBuilt(p, y, kind) = Add32(f.ExtractionBuilt(p, y, kind), step); };
    // Read once, before the search adds any plants, so the position in the reserves for plant j is
    // used + 50 * j throughout the search.
    const int64_t used = kind == 4 ? 0 : FossilResourceInUse(f, p, y, kind);
    // The price of the next plant is that of the last plant counted (the first one before the
    // first step); each plant of a step is priced at its own tier.
    int32_t counted = 1;
    if (kind == 4) {
        search.unitCost = [&] { return f.PlantCostByResearch(p, y, securityLevel); };
    } else {
        // counted is captured by reference: each run of costOf below moves it on, and the next
        // call here prices that plant.
        search.unitCost = [&] { return FossilPlantCost(f, p, y, kind, used, counted); };
        search.costOf = [&](int32_t done, int32_t step, double) {
            double sum = 0;
            // For done = 10 and step = 5 this adds the prices of plants 11 to 15, and counted then
            // becomes 15.
            for (int32_t j = done + 1; j <= done + step; ++j) sum += FossilPlantCost(f, p, y, kind, used, j);
            counted = done + step;
            return sum;
        };
    }
    const int32_t n = SearchMaximum(trial, search);
    trial.Restore();
    return n;
}

int32_t PlantProposal(TfFunc& f, int kind, int32_t maximum) {
    return ProposeForShortages(
        f, kind, maximum,
        [maximum](const Gaps& g) { return std::max<int32_t>(1, Round32(g.SmallestShortage(maximum) / 20)); },
        kind == 2, false);
}

// Multiplies the chances that each recorded reactor has no accident in each counted turn, then
// takes the result from 1. Three units at a rate of 0.001 in a single entry give 1 - 0.995^3,
// about 1.5 %.
double NuclearDisasterChance(TfFunc& f, int p, int y, int level, int securityLevel, int32_t units) {
    double q = 1;
    // Only years divisible by 5 count: for y = 2000 these are the 11 years from 1950 to 2000, both
    // ends included.
    for (int t = std::max(1900, y - 50); t <= y; ++t) {
        if (t % 5 != 0) continue;
        for (int lv = kFirstReactorLevel; lv <= 19; ++lv)
            for (int s = 1; s <= 5; ++s) {
                int32_t n = f.NuclearSecurity(p, t, lv, s);
                // The proposed units come on top of what the model records for this year, level
                // and security, so the dialog can show the chance without ordering anything.
                if (t == y && lv == level && s == securityLevel) n = Add32(n, units);
                if (n <= 0) continue;
                // The floor at 0 matters for rates above 0.2, where the factor would turn negative
                // and an even power would make it look like a chance of survival.
                q *= vd::Pow(std::max(0.0, 1 - 5 * f.NuclearAccidentRate(lv, s)), double(n));
            }
    }
    return 1 - q;
}

// Gives the price of one more unit and writes the kind it belongs to into unitKind. counts holds
// units chosen but not yet in the model, at index kind - 6. Prices of 5, 5 and 4 for wind,
// geothermal and solar choose kind 9; three equal prices keep kind 7.
double NextRenewableUnitCost(TfFunc& f, int p, int y, int kind, const std::array<int32_t, 4>& counts, int& unitKind) {
    if (kind == 6) {
        unitKind = 6;
        return f.RenewablesCost(p, y, counts[0] + 1);
    }
    // Wind first; geothermal and solar only when strictly cheaper than everything before them.
    unitKind = 7;
    double cost = f.PlantTableB(p, y, counts[1] + 1);
    const double geothermal = f.PlantTableA(p, y, counts[2] + 1);
    if (geothermal < cost) {
        cost = geothermal;
        unitKind = 8;
    }
    const double solar = f.PlantTableC(p, y, counts[3] + 1);
    if (solar < cost) {
        cost = solar;
        unitKind = 9;
    }
    return cost;
}

RenewablesBatch PriceRenewables(TfFunc& f, int kind, int32_t n) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    RenewablesBatch batch;
    for (int32_t i = 0; i < n; ++i) {
        // The model is not changed here, so batch.counts alone makes later units dearer or
        // cheaper. The call also sets lastKind, which the lines below use as their index, so it
        // has to come first.
        const double c = NextRenewableUnitCost(f, p, y, kind, batch.counts, batch.lastKind);
        batch.total += c;
        batch.counts[std::size_t(batch.lastKind - 6)] += 1;
        batch.costs[std::size_t(batch.lastKind - 6)] += c;
    }
    return batch;
}

int32_t RenewablesMaximum(TfFunc& f, int kind) {
    if (kind != 6 && kind != 7) throw ModelError("no renewables of build kind " + std::to_string(kind));
    DialogTrial trial(f);
    const int p = trial.Player();
    const int y = trial.Year();
    // The electricity shortage rounded up to whole thousands and 2000 more, at least 2000.
    const int32_t shortage = Sub32(f.ElectricityDemand(p, y), f.ElectricitySupply(p, y));
    // A shortage of 1500 gives 4499 / 1000 * 1000 = 4000; a surplus ends at the floor of 2000.
    const int32_t bound = std::max(Add32(shortage, 2999) / 1000 * 1000, 2000);
    // The batch stays empty: the cost functions see the units added to the model.
    const std::array<int32_t, 4> none{};
    int32_t i = 1;
    double spent = 0;
    for (;;) {
        int unitKind = 0;
        spent += NextRenewableUnitCost(f, p, y, kind, none, unitKind);
        // i is the number of the unit just priced, so the final decrement leaves the count that
        // fitted, 0 if even the first was too dear. Funds are read again after each recalculation
        // and must exceed the sum spent, not merely equal it.
        if (trial.FreeFunds() > spent && i <= bound) {
            f.ExtractionBuilt(p, y, unitKind) = Add32(f.ExtractionBuilt(p, y, unitKind), 1);
            trial.Recalculate();
            ++i;
        } else {
            --i;
            break;
        }
    }
    trial.Restore();
    return i;
}

int32_t RenewablesProposal(TfFunc& f, int32_t maximum) {
    // The step shrinks with the smallest shortage seen and never grows again.
    double m = 1000000;
    const int32_t h = ProposeForShortages(
        f, 7, maximum,
        [&m](const Gaps& g) {
            // m lives outside the lambda and is passed back in as the cap, which is what keeps the
            // step from growing. With no shortage at the start it stays at 1000000, so the first
            // step is 100000 units and normally reaches the maximum at once.
            m = g.SmallestShortage(m);
            return std::max<int32_t>(1, Round32(m / 10));
        },
        false, true);
    // One unit more than the search tried, so the result can lie above the maximum given.
    return Add32(h, 1);
}

double ConversionUnitCost(TfFunc& f, int p, int y, int kind) {
    switch (kind) {
        case 10: return f.CostByResearch2a(p, y);
        case 11: return f.CostByResearch0b(p, y);
        case 12: return f.CostByResearch2b(p, y);
        case 13: return f.CostByResearch0(p, y);
        case 14: return f.CostByResearch4(p, y);
        case 15: return f.CostByResearch0x3(p, y);
        default: throw ModelError("no conversion of build kind " + std::to_string(kind));
    }
}

// Returns a reference into the model, so writing through it changes the capacity itself. Kinds 13
// and 15 use slots 5 and 10 of ExtractionBuilt, the same numbers under which OrderBuild orders
// them.
int32_t& ConversionField(TfFunc& f, int p, int y, int kind) {
    switch (kind) {
        case 10: return f.LiquidsConvCapacity_CTL(p, y);
        case 11: return f.LiquidsConvCapacity_GTL(p, y);
        case 12: return f.LiquidsConvCapacity_Biofuels(p, y);
        case 13: return f.ExtractionBuilt(p, y, 5);
        case 14: return f.LiquidsConvCapacity_Hydrogen(p, y);
        case 15: return f.ExtractionBuilt(p, y, 10);
        default: throw ModelError("no conversion of build kind " + std::to_string(kind));
    }
}

namespace {

DialogTrial::Start Start(TrialStart start) {
    return start == TrialStart::SavedState ? DialogTrial::FromSavedState : DialogTrial::SaveState;
}

}  // namespace

int32_t ConversionMaximum(TfFunc& f, int kind, TrialStart start) {
    DialogTrial trial(f, Start(start));
    const int p = trial.Player();
    const int y = trial.Year();
    MaximumSearch search;
    search.divisor = 3;
    // Read once before any unit is added: every unit of the search has this same price, so no
    // costOf is set as it is for fossil plants.
    const double a = ConversionUnitCost(f, p, y, kind);
    search.unitCost = [a] { return a; };
    search.add = [&](int32_t, int32_t step) {
        int32_t& field = ConversionField(f, p, y, kind);
        field = Add32(field, step);
    };
    const int32_t n = SearchMaximum(trial, search);
    trial.Restore();
    return n;
}

int32_t ConversionProposal(TfFunc& f, int kind, int32_t maximum, int32_t sliderMaximum, TrialStart start) {
    // The proposal is measured without any amount previewed in the model.
    int32_t h = 0;
    DialogTrial trial(f, Start(start));
    const int p = trial.Player();
    const int y = trial.Year();
    if (kind == 15) {
        // Kind 15 needs no stepping: a negative requirement proposes the food shortage itself, or
        // 0 when production suffices, and otherwise the slider's full range is proposed.
        if (f.GetAgriculturalPracticesReq(p, y) < 0) {
            const int32_t demand = Round32(f.FoodDemand(p, y));
            const int32_t production = Round32(f.FoodProduction(p, y, "F", true, true, true));
            h = std::max(demand - production, 0);
        } else {
            h = sliderMaximum;
        }
    } else {
        const int32_t e0 = trial.ElectricityGap();
        const int32_t l0 = trial.LiquidsGap();
        const int32_t d = trial.LiquidsDemand();
        double m = 1000000;
        int32_t step = 0;
        if (l0 < 0) {
            // The first step covers the whole liquids gap one for one; the loop then measures how
            // much of it really closed.
            step = -l0;
        } else {
            if (e0 < 0) m = std::min(m, std::abs(double(e0)));
            // Electricity 100 short gives a first step of 20. With nothing short m stays at
            // 1000000, and only the maximum can end the loop.
            step = std::max<int32_t>(1, Round32(m / 5));
        }
        for (;;) {
            int32_t& field = ConversionField(f, p, y, kind);
            field = Add32(field, step);
            h = Add32(h, step);
            trial.Recalculate();
            const int32_t e = trial.ElectricityGap();
            // Measured against the demand before the first step, so only added supply closes the
            // gap.
            const int32_t l = Sub32(trial.LiquidsSupply(), d);
            if (e0 < 0) m = std::min(m, std::abs(double(e)));
            if (l0 < 0) m = std::min(m, std::abs(double(l)));
            step = std::max<int32_t>(1, Round32(m / 3));
            if (h >= maximum) break;
            if (l0 >= 0) {
                if (e0 < 0 && e >= 0) break;
            } else if (l >= 0 || h > -l0) {
                break;
            }
        }
    }
    trial.Restore();
    return h;
}

int32_t BuildResearchLevel(TfFunc& f, int kind) {
    const int area = BuildResearchArea(kind);
    return area < 0 ? 0 : f.GetResearchLevel(f.GetCurrentPlayer(), f.GetCurrentYear(), area);
}

// Places the order first and then invests the same number of units in the kind's research area.
// levelBefore comes from the caller and is handed back beside the new level. An unknown kind
// throws before anything is ordered or invested.
ResearchChange OrderBuild(TfFunc& f, int kind, int32_t units, double cost, int securityLevel, int32_t levelBefore) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    switch (kind) {
        case 1: case 2: case 3: f.OrderUnits(kind, units, cost); break;
        case 4:
            // Reactors are recorded by their technology; nuclear research that has fallen back
            // below the first reactors builds reactors of that first level.
            f.OrderUnits(4, units, cost);
            // The clamp records level 5 as 8 and level 35 as 30, and leaves 12 as it is.
            f.AddUnitsByTechLevel(p, y, units, std::clamp(levelBefore, kFirstReactorLevel, 30), securityLevel);
            break;
        case 6: f.OrderUnits(6, units, cost); break;
        case 10: f.OrderCTL(units, cost); break;
        case 11: f.OrderGTL(units, cost); break;
        case 12: f.OrderBiofuels(units, cost); break;
        case 13: f.OrderUnits(5, units, cost); break;
        case 14: f.OrderHydrogen(units, cost); break;
        case 15: f.OrderUnits(10, units, cost); break;
        default: throw ModelError("no order of build kind " + std::to_string(kind));
    }
    ResearchChange change;
    change.area = BuildResearchArea(kind);
    change.before = levelBefore;
    change.after = f.InvestInResearch(change.area, units, false);
    return change;
}

ResearchChange OrderRenewables(TfFunc& f, int kind, const RenewablesBatch& batch, int32_t levelBefore) {
    // The security level of 1 has no effect here, since OrderBuild reads it for kind 4 alone.
    if (kind == 6) return OrderBuild(f, 6, batch.Count(6), batch.Cost(6), 1, levelBefore);
    if (kind != 7) throw ModelError("no renewables of build kind " + std::to_string(kind));
    int32_t units = 0;
    for (int k = 7; k <= 9; ++k) {
        f.OrderUnits(k, batch.Count(k), batch.Cost(k));
        // Summed so that research gets one investment for the whole batch: 5, 2 and 1 units make
        // three orders but a single investment of 8.
        units += batch.Count(k);
    }
    ResearchChange change;
    change.area = BuildResearchArea(7);
    change.before = levelBefore;
    change.after = f.InvestInResearch(change.area, units, false);
    return change;
}

NuclearBan NuclearBuildBan(TfFunc& f) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    NuclearBan ban;
    if (f.NuclearPhaseOutState(p, y) < 1) return ban;
    const int last = f.LastNuclearPhaseOutYear(p);
    ban.liftYear = last + 50;
    // With a last phase-out year of 1990 the ban is held through 2039 and can be lifted from 2040
    // on.
    ban.state = y < last + 50 ? NuclearBan::Held : NuclearBan::Liftable;
    return ban;
}

// Writes both settings whatever state the ban is in, so a caller that wants the 50 years kept has
// to ask NuclearBuildBan first.
void LiftNuclearBan(TfFunc& f) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    // 5 cancels the phase-out.
    f.SetValI(p, y, "NuclearPolicy", 5);
    f.SetValI(p, y, "NuclearPolicyLobbyOthers", 0);
}

}  // namespace rules
