// Damage of wars and viruses, the nuclear phase-out, accident counts and disaster protection.
#include <cmath>

#include "EventTypes.h"
#include "TfFunc.h"

using namespace vd;

namespace {

// Reduces an event to one severity and turns that into losses of GDP, population, infrastructure
// or contentment, replays a region's nuclear decisions into a phase-out state, and derives drought
// and flood protection from hydropower. EventImpact picks the severity and its scales first and
// applies the requested target's formula after, so both virus events share one containment rule.
// Answers are recomputed from the yearly series at each call.
constexpr int kMartialLaw = 1;  // index of the response "Introduce Martial Law"

// How hard a virus is to contain in a region; despotism weighs differently at home and abroad.
double VirusContainment(TfFunc& f, int p, int y, double despotismFactor) {
    // The result divides the severity, so larger means less damage: a biotech ban under despotism
    // at home gives 3 * 2 * 1.5 = 9, a third of the severity left at 3.
    double m = 3;
    if (f.GetResearchBan(p, y, kResearchBiotech) == 1) m *= 2;
    if (f.GetGovtPolicy(p, y) == GovtDespotism) m *= despotismFactor;
    m *= Pow(1.5, f.GetValI(p, y, "WarOnTerror"));
    if (f.GetResearchLevel(p, y, kResearchBiotech) >= 17) m /= 2;
    return m;
}

struct Damage {
    double gdp, pop, infra;         // e-folding severities of the three factors
    double hitBase, hitPerSeverity; // contentment change
};

}  // namespace

// GDP, Pop and Infrastructure yield the share that remains, Contentment an amount to add. An event
// without a case yields 0 for every target, which is not a neutral share.
double TfFunc::EventImpact(int p, int y, const std::string& event, const std::string& target,
                           int option) {
    const EventId id = EventIdOf(event);
    double c = 0;
    Damage d{};
    switch (id) {
    case EventId::War:
        c = Ev_Random_War_Severity(p, y);
        d = {20000, 35000, 50000, -2, 6};
        break;
    case EventId::WarNuclear: {
        const int N = GetResearchLevel(p, y, kResearchNuclear);
        double X = GetExtraction(p, y, ukGas);
        if (PlayingWorld) X /= 5;
        // The 20 keeps the logarithm positive at zero extraction. With X = 80 and N = 10 this is 2
        // * 2 / 10 / 2 = 0.2 of the drawn severity.
        c = Log10(X + 20) * Ev_Random_WarNuclear_Severity(p, y) * (N - 8) / 10 / 2;
        if (N >= 17) c *= 2;
        d = {4000, 7000, 10000, -4, 13};
        break;
    }
    case EventId::DeadlyVirus:
        c = Div(Ev_Random_DeadlyVirus_Severity(p, y), VirusContainment(*this, p, y, 1.5));
        if (option == kMartialLaw) c /= 2.5;
        d = {3500, 5000, 50000, -4, 10};
        break;
    case EventId::DeadlyVirus_Other:
        for (int i = 1; i <= 8; ++i) {
            if (i == p) continue;
            // The same strict test as DrawTest, made directly so that asking for the damage
            // records nothing.
            if (!(EventProbability(i, y, "DeadlyVirus", 0) * 10000 > Ev_Random_DeadlyVirus(i, y)))
                continue;
            c += Div(Ev_Random_DeadlyVirus_Severity(i, y), VirusContainment(*this, i, y, 2));
        }
        c /= 5;
        d = {3500, 5000, 50000, -4, 10};
        break;
    default:
        return 0;
    }

    // The constants are floors of 10, 5 and 2 percent however large c grows. At c = 0 GDP is
    // untouched, while the other two already stand at 0.99.
    if (target == "GDP") return 0.9 * Exp(-c / d.gdp) + 0.1;
    if (target == "Pop") return 0.94 * Exp(-c / d.pop) + 0.05;
    if (target == "Infrastructure") return 0.97 * Exp(-c / d.infra) + 0.02;
    if (target == "Contentment") return d.hitBase - d.hitPerSeverity * c / 10000;
    // A nuclear war reports its magnitude for any other target ("Severity").
    return id == EventId::WarNuclear ? c : 0;
}

int32_t TfFunc::NuclearPhaseOutState(int p, int y) {
    // A snapshot slot stands for the turn under way, whose own decision is not yet taken.
    if (y >= kSnapshotYear1) y = CurrentYear - 1;
    int32_t s = 0;
    // Later decisions override earlier ones, and other policy values keep the state. Policy 3
    // taken in 1980 gives 1 through 1999, 2 in 2000 and 3 afterwards.
    for (int t = StartYear; t <= y; ++t) {
        switch (NuclearPolicy(p, t)) {
        case 2: s = 1; break;
        case 3: s = y < t + 20 ? 1 : (y == t + 20 ? 2 : 3); break;
        case 4: s = t == y ? 2 : 3; break;
        case 5: s = 0; break;
        default: break;
        }
    }
    return s;
}

int32_t TfFunc::LastNuclearPhaseOutYear(int p) {
    int32_t last = 0;
    for (int t = StartYear; t <= CurrentYear; ++t) {
        const int32_t v = NuclearPolicy(p, t);
        // Policy 5 resets the state above but does not clear this year; 0 means no such decision
        // was found.
        if (v == 2 || v == 3 || v == 4) last = t;
    }
    return last;
}

int32_t TfFunc::NuclearAccidentsTotal(int player, int year) {
    auto sumOf = [&](int p) {
        int32_t n = 0;
        for (int t = 1900; t <= year; ++t) n = Add32(n, Ev_Nuclear_Accident(p, t));
        return n;
    };
    if (player > 0) return sumOf(player);
    int32_t total = 0;
    const int last = PlayingSlots();
    for (int p = 1; p <= last; ++p) total = Add32(total, sumOf(p));
    return total;
}

int32_t TfFunc::RegionWeight(int region) {
    static constexpr int32_t kWeights[8] = {50, 50, 100, 15, 3, 15, 65, 25};
    return region >= 0 && region < 8 ? kWeights[region] : 1;
}

double TfFunc::HydroProtection(int p, int y, const std::string& name) {
    const bool drought = name == "Drought";
    if (!drought && name != "FlashFloods") return 0;
    double w;
    if (PlayingWorld) {
        w = 50;
        for (int i = 1; i <= 8; ++i) w += RegionWeight(PRegion(i));
    } else {
        w = 1 + RegionWeight(PRegion(p));
    }
    // With a region weight of 100, w is 101, so 202 hydro units add 2 against drought and 4
    // against floods.
    const double H = GetExtraction(p, y, ukHydro);
    return drought ? H / w : 2 * H / w;
}

double TfFunc::GetProtectionDrought(int p, int y, bool withHydro) {
    double v = ProtectionDrought(p, y);
    if (withHydro) v += HydroProtection(p, y, "Drought");
    return v;
}

double TfFunc::GetProtectionFlashFloods(int p, int y, bool withHydro) {
    double v = ProtectionFlashFloods(p, y);
    if (withHydro) v += HydroProtection(p, y, "FlashFloods");
    return v;
}
