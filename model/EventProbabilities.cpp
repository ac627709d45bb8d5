// Probabilities per turn of the random events of a region.
#include <algorithm>
#include <cmath>

#include "EventTypes.h"
#include <string_view>

#include "TfFunc.h"

using namespace vd;

namespace {

constexpr int kAsteroidScenario = 7;
constexpr const char* kProliferation = "NuclearProliferation";

double Log100(double z) { return Log10(z) / 2.0; }

// The contentment driven factor of the unrest events: 1 while content, growing by 4 for each
// distance between the unrest and the revolt threshold that contentment falls below unrest.
struct Unrest {
    double C, U, V;
    // How far below the unrest threshold, in units of the gap down to the revolt threshold.
    double Depth() const {
        double gap = U - V;
        // The revolt threshold lies ten points below the unrest threshold; a state without that
        // gap keeps the ten points rather than dividing by nothing.
        if (!(gap > 0)) gap = 10.0;
        return (U - C) / gap;
    }
    double Factor() const { return C < U ? 1.0 + 4.0 * Depth() : 1.0; }
};

Unrest UnrestOf(TfFunc& f, int player, int year, int flag) {
    int ys = flag ? year : year - 5;
    return Unrest{f.ContentmentTotal(player, ys), f.UnrestThreshold(player, ys),
                  f.RevoltThreshold(player, ys)};
}

EventId BaseOf(EventId other) {
    switch (other) {
    case EventId::FinancialCrisisStarts_Other: return EventId::FinancialCrisisStarts;
    case EventId::WarNuclear_Other: return EventId::WarNuclear;
    case EventId::NuclearAccident_Other: return EventId::NuclearAccident;
    case EventId::TerrNuclear_Other: return EventId::TerrNuclear;
    case EventId::DeadlyVirus_Other: return EventId::DeadlyVirus;
    default: return EventId::None;
    }
}

double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

}  // namespace

bool TfFunc::NuclearProliferationKnown(int player, int year, bool inItsTurn) {
    if (PlayedAlone()) {
        // The player learns of it from its page among the events of a turn: the war asked before
        // that page does not know of it yet, the nuclear war asked after it does. The turn is the
        // one whose list of events shown holds the page, so that a later asking (the events
        // screen's figures, the score of a past turn) and a game built from the saved lists
        // judge each turn as the events screen of that turn did. Remembered without a page, it
        // was known when the game began.
        for (int t = kFirstYear; t <= kLastYear; t += 5) {
            if (!SLVisibleAction.Exists(player, t)) continue;
            const StringList& shown = SLVisibleAction.At(player, t);
            if (std::find(shown.begin(), shown.end(), kProliferation) != shown.end())
                return inItsTurn ? t <= year : t < year;
        }
        return SLDisplayedInfo.Contains(kProliferation);
    }
    // With several players each program remembers only the events of its own region, so every
    // program judges every region from the shared world: the turns asked, as the region's own
    // program asks them on its events screen, from the first turn up to the one before the year.
    // The levels and units of a turn played are those of its end-of-turn file, which every
    // program holds alike.
    for (int t = (StartYear + 4) / 5 * 5; t <= year - 5; t += 5)
        if (GetResearchLevel(player, t, kResearchNuclear) >= 10 && GetExtraction(player, t, ukGas) >= 10) return true;
    return false;
}

double TfFunc::EventProbability(int p, int year, const std::string& name, int flag) {
    const EventId id = EventIdOf(name);
    const bool early = !flag && year <= StartYear;  // the unrest events need a played turn
    double prob = 0.0;

    switch (id) {
    case EventId::Drought:
    case EventId::FlashFloods: {
        const double T = GetTempChange(year);
        const double k = PlayingWorld ? 0.4 : 3.0;
        const double geo = k * GetGeoengineering(p, year);
        if (id == EventId::Drought) {
            const double P = std::max(0.5, GetProtectionDrought(p, year, true) - geo);
            const double a = std::fabs(T);
            const double d = a + 2.0 + P / 3.0;
            prob = std::min(1.0, 0.1 / (1.0 + P) + 1.5 * a * a / (d * d));
        } else {
            const double P = std::max(0.5, GetProtectionFlashFloods(p, year, true) - geo);
            const double tp = T >= 0 ? T : 0.0;
            const double d = tp + 3.0 + P;
            prob = std::min(1.0, 0.1 / (3.5 + P) + 3.0 * tp * tp / (d * d));
        }
        break;
    }

    case EventId::FinancialCrisisStarts: {
        if (IsComputerRun(p)) break;
        if (year >= StartYear + 10) {
            const double g0 = CurrentYear - 10 < 1900 ? 0.9 * GetGDP(p, 1900, true)
                                                      : GetGDP(p, year - 10, true);
            // Without GDP ten years before there is no fall to measure: the ratio counts as
            // unchanged rather than dividing by zero.
            const double R = g0 != 0.0 ? Div(GetGDP(p, year, true), g0) : 1.0;
            if (GetGovtPolicy(p, year) == GovtFreedom)
                prob = R < 0.9 ? 1.0 : (R < 1.0 ? 1.0 - 10.0 * (R - 0.9) : 0.0);
            else
                prob = R < 0.75 ? 1.0 : (R < 0.9 ? 1.0 - (20.0 / 3.0) * (R - 0.75) : 0.0);
        }
        if (LastDefaultYear(p) >= year - 5) prob = 1.0;
        break;
    }

    case EventId::DeadlyVirus: {
        if (early || IsComputerRun(p) || !IsTerrorism) break;
        const double pop = GetPopulation(p, year);
        if (pop < 10) break;
        const int L = GetResearchLevel(p, year, kResearchBiotech);
        const int t = EventHappens(p, year, "War") ? 11 : 14;
        if (L < t) break;
        double s = Div(25000.0, pop);
        if (GetResearchBan(p, year, kResearchBiotech) == 1) s *= 5;
        if (GetGovtPolicy(p, year) == GovtDespotism) s *= 3;
        s *= Pow(2.0, GetValI(p, year, "WarOnTerror"));
        if (GetScenario() == kAsteroidScenario) s *= 5;
        s = Div(s, UnrestOf(*this, p, year, flag).Factor());
        if (L >= 17) s /= 2;
        prob = 1.0 - Exp(-Div(L - t + 1, s));
        break;
    }

    case EventId::War: {
        if (early || IsComputerRun(p) || GetPopulation(p, year) < 10) break;
        const Unrest un = UnrestOf(*this, p, year, flag);
        if (un.C < un.U) prob = 0.5 * un.Depth();
        if (NuclearProliferationKnown(p, year, false)) prob /= 2;
        prob = std::min(prob, 0.7);
        break;
    }

    case EventId::WarNuclear: {
        if (IsComputerRun(p) || !EventHappens(p, year, "War") || !NuclearProliferationKnown(p, year, true))
            break;
        const int N = GetResearchLevel(p, year, kResearchNuclear);
        double X = GetExtraction(p, year, ukGas);
        if (PlayingWorld) X /= 5;
        if (GetResearchBan(p, year, kResearchBiotech) == 1) X /= 5;
        prob = 1.0 - Exp(-(N - 9) * Log100(10 * X + 20) / 10);
        break;
    }

    case EventId::NuclearAccident: {
        if (early) break;
        double q = 1.0;
        if (IsComputerRun(p)) {
            const int L = GetResearchLevel(p, year - 5, kResearchNuclear);
            // A unit cannot have more than a certain accident in a turn.
            const double a = std::min(1.0, 5 * NuclearAccidentRate(L, 2));
            q = Pow(1.0 - a, GetExtraction(p, year - 5, ukNuclear));
        } else {
            double u = 0.0;  // the unrest factor, taken only once units are found
            const int first = std::max(1900, year - 50);
            for (int L = 8; L <= 19; ++L)
                for (int S = 1; S <= 5; ++S)
                    for (int t = first; t <= year; ++t) {
                        if (t % 5 != 0) continue;
                        const int n = NuclearSecurity(p, t, L, S);
                        if (n <= 0) continue;
                        if (u == 0.0) u = UnrestOf(*this, p, year, flag).Factor();
                        const double a = std::min(1.0, 5 * NuclearAccidentRate(L, S) * u);
                        // A single unit, by far the most common entry, needs no power.
                        q *= n == 1 ? 1.0 - a : Pow(1.0 - a, n);
                    }
            if (StartYear + 5 <= year && 0.6 * GetGDP(p, year - 5, true) > GetGDP(p, year, true))
                q = 0.0;
        }
        prob = 1.0 - q;
        break;
    }

    case EventId::TerrNuclear: {
        if (early || !IsTerrorism) break;
        const int N = GetResearchLevel(p, year, kResearchNuclear);
        double X = GetExtraction(p, year, ukNuclear);
        if (PlayingWorld) X /= 5;
        if (N < 12) break;
        double s;
        if (IsComputerRun(p)) {
            s = 20;
        } else {
            s = Pow(2.0, GetValI(p, year, "WarOnTerror")) + 4;
            if (GetResearchBan(p, year, kResearchNuclear) == 1) s *= 5;
            if (GetGovtPolicy(p, year) == GovtDespotism) s *= 3;
            if (N >= 14) s /= 2;
            if (N >= 17) s /= 2;
            if (GetScenario() == kAsteroidScenario) s *= 5;
            s = Div(s, UnrestOf(*this, p, year, flag).Factor());
        }
        prob = 1.0 - Exp(-Div((N - 11) * Log100(5 * X + 10), 4 * s));
        break;
    }

    case EventId::DeadlyVirus_Other:
        if (GetPopulation(p, year) < 1) break;
        [[fallthrough]];
    case EventId::FinancialCrisisStarts_Other:
    case EventId::WarNuclear_Other:
    case EventId::NuclearAccident_Other:
    case EventId::TerrNuclear_Other: {
        if (PlayingWorld) break;
        const std::string& base = EventIdText(BaseOf(id));
        double none = 1.0;
        for (int i = 1; i <= 8; ++i)
            if (i != p) none *= 1.0 - EventProbability(i, year, base, flag);
        prob = 1.0 - none;
        break;
    }

    case EventId::AbruptSeaLevelRise:
    case EventId::MethaneClathratesEruption: {
        const double Tl = Temp(year, id == EventId::AbruptSeaLevelRise ? 1 : 2);
        if (Tl > 1) prob = (Tl - 1) * (Tl - 1) / ((Tl + 0.5) * (Tl + 0.5));
        break;
    }

    default: break;
    }
    // A chance outside 0..1 (a nuclear war below level 9, say) would distort the forecasts
    // and the statistics that add chances up; it fires exactly as 0 or 1 would.
    return Clamp01(Finite(prob));
}
