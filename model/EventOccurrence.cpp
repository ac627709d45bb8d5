// Whether an event happens to a region in a year, and what asking about it changes.
#include <array>
#include <charconv>
#include <string_view>

#include "EventTypes.h"
#include "TfFunc.h"

using namespace vd;

namespace vd {

namespace {

// Decides whether a named event strikes a region in a year and, when asked to record, writes the
// consequences. A name becomes an EventId through this table, whose order must match the enum
// because the index is cast to it. AskEvent then compares a probability with a stored draw, tests
// a threshold, or rolls the local generator. One-time and stepwise events also consult
// SLDisplayedInfo, where steps are kept as digits behind the event name. EventHappens and
// EventHappensUnrecorded differ just in whether those consequences are written.
constexpr std::string_view kIds[TfFunc::kEventCount] = {
    "Drought", "FlashFloods", "GreatDepression", "OilVis", "NuclearVis", "BirthOfSuburbia",
    "GreenRevolution", "Highways", "OPECEmbargo", "FinancialCrisisStarts",
    "FinancialCrisisStarts_Other", "WelfareRiseDemand", "Consumerism", "DemandGTR",
    "RunFactoriesWhenEnergyAvailable", "Debt250", "20Years", "War", "NuclearProliferation",
    "WarNuclear", "WarNuclear_Other", "NuclearAccident", "NuclearAccident_Other", "TerrNuclear",
    "TerrNuclear_Other", "DeadlyVirus", "DeadlyVirus_Other", "AirPollution", "WaterPollution",
    "PersistentPollution", "PersistentPollutionVisible", "PersistentPollutionIQWarning",
    "OzoneHole", "TemperatureRise", "SeaLevelRise", "AbruptSeaLevelRise",
    "MethaneClathratesEruption", "GreenhouseWarning", "MethanePermafrostObserved",
    "ArcticSummerIceGone", "AmazonSavanna", "MethaneReleaseFromArcticOcean", "OceanAcidity",
    "MassExtinction"};

}  // namespace

// The match is exact and case-sensitive, and an unknown name gives None, which AskEvent answers
// with false.
EventId EventIdOf(std::string_view name) {
    for (int i = 0; i < TfFunc::kEventCount; ++i)
        if (kIds[i] == name) return EventId(i);
    return EventId::None;
}

std::string_view EventIdName(EventId id) {
    const int i = int(id);
    return i >= 0 && i < TfFunc::kEventCount ? kIds[i] : std::string_view();
}

// The strings are built once, on the first call, so the returned reference stays valid and
// DrawTest can pass it to EventProbability without building a string each time.
const std::string& EventIdText(EventId id) {
    static const std::array<std::string, TfFunc::kEventCount + 1> texts = [] {
        std::array<std::string, TfFunc::kEventCount + 1> t;
        for (int i = 0; i < TfFunc::kEventCount; ++i) t[std::size_t(i)] = std::string(kIds[i]);
        return t;  // the last one, empty, stands for no event
    }();
    const int i = int(id);
    return texts[i >= 0 && i < TfFunc::kEventCount ? std::size_t(i) : std::size_t(TfFunc::kEventCount)];
}

EventRandom::EventRandom() {
    std::random_device rd;
    // Seeded afresh for each generator, so answers that roll it are not reproducible between runs,
    // unlike those that compare with stored draws.
    gen_.seed((uint64_t(rd()) << 32) ^ uint64_t(rd()));
}

// Returns 0 to n - 1; n must be positive, since it is used as a divisor.
int EventRandom::Below(int n) {
    // Rejection keeps every value equally likely.
    const uint64_t bound = uint64_t(n);
    // The largest multiple of n that fits. For n = 100 the top 16 values of the 64-bit range are
    // redrawn, because they would otherwise favour the remainders 0 to 15.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x;
    do x = gen_();
    while (x >= limit);
    return int(x % bound);
}

}  // namespace vd

namespace {

// Two digits for a whole number below 10, its own digits otherwise.
std::string TwoDigits(int32_t v) {
    std::string s = std::to_string(v);
    return v >= 0 && v < 10 ? "0" + s : s;
}

// The whole part in two digits, then "0" below the half and "5" from the half on.
std::string HalfSteps(double x) {
    const int32_t whole = Trunc32(x);
    // The fixed width lets LastLevelDigits read the level back: 1.7 becomes "015", which is read
    // as 15 and divided by 10 to give 1.5.
    return TwoDigits(whole) + (x - whole < 0.5 ? "0" : "5");
}

// The level remembered by the last entry that names the event: the number in the given count
// of digits after the name. An entry whose digits are unreadable (a damaged saved list) counts
// as no level rather than stopping every later question about the event.
int32_t LastLevelDigits(const SortedStringList& list, std::string_view name, std::size_t digits) {
    const StringList& items = list.Items();
    // Searching from the back relies on the list's order: with zero-padded digits the highest
    // level of an event sorts last.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const std::size_t at = it->find(name);
        if (at == std::string::npos) continue;
        const std::string_view text =
            std::string_view(*it).substr(at + name.size()).substr(0, digits);
        int32_t v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be digits, so an entry such as "1x5" is not taken as level 1; an
        // entry ending at the name fails here too.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return 0;
        return v;
    }
    return 0;
}

using DrawSeries = PY<int32_t> TfFuncState::*;

// DrawTest dereferences the result without a check, so an event must have its case here before it
// is passed there.
DrawSeries DrawOf(EventId id) {
    switch (id) {
    case EventId::Drought: return &TfFuncState::Ev_Random_Drought;
    case EventId::FlashFloods: return &TfFuncState::Ev_Random_FlashFloods;
    case EventId::FinancialCrisisStarts: return &TfFuncState::Ev_Random_FinancialCrisisStarts;
    case EventId::War: return &TfFuncState::Ev_Random_War;
    case EventId::WarNuclear: return &TfFuncState::Ev_Random_WarNuclear;
    case EventId::NuclearAccident: return &TfFuncState::Ev_Random_NuclearAccident;
    case EventId::TerrNuclear: return &TfFuncState::Ev_Random_TerrNuclear;
    case EventId::DeadlyVirus: return &TfFuncState::Ev_Random_DeadlyVirus;
    default: return nullptr;
    }
}

// The probability of the turn against the region's draw of the random-draw file: every
// player's program reaches the same answer.
bool DrawTest(TfFunc& f, int player, int year, EventId id) {
    const double prob = f.EventProbability(player, year, EventIdText(id), 0);
    // The comparison is strict: a probability of 0.25 fires for draws up to 2499, and a
    // probability of 0 does not fire even on a draw of 0.
    return prob * 10000 > (f.*DrawOf(id))(player, year);
}

// The bit of a transport event in TransportEvents, or 0 for any other name.
int32_t TransportBit(std::string_view name) {
    if (name == "BirthOfSuburbia") return 1;
    if (name == "GreenRevolution") return 2;
    if (name == "Highways") return 4;
    return 0;
}

}  // namespace

bool TfFunc::TransportEventSeen(int player, std::string_view name) const {
    const int32_t bit = TransportBit(name);
    return bit != 0 && (TransportEvents(player) & bit) != 0;
}

void TfFunc::NoteTransportEvent(int player, std::string_view name) {
    TransportEvents(player) |= TransportBit(name);
}

// Writes the consequences as well as answering, so use it where the event really takes place and
// the unrecorded form for mere enquiries.
bool TfFunc::EventHappens(int p, int year, const std::string& name) { return AskEvent(p, year, name, true); }

// Leaves the game's records alone, but events that roll eventRandom_ still advance it, so two
// askings can differ.
bool TfFunc::EventHappensUnrecorded(int p, int year, const std::string& name) {
    return AskEvent(p, year, name, false);
}

// SLDisplayedInfo is written for the current player alone, while flags and counts of the shared
// world are written for whichever region is asked about.
bool TfFunc::AskEvent(int p, int year, const std::string& name, bool record) {
    const EventId id = EventIdOf(name);
    if (id == EventId::None) return false;
    const bool current = p == CurrentPlayer;

    // A one-time event fires while it is not remembered; only the current player's answer is.
    auto notShown = [&] { return !SLDisplayedInfo.Contains(name); };
    auto remember = [&](const std::string& entry) {
        if (current && record) SLDisplayedInfo.Add(entry);
    };
    auto oneTime = [&](auto condition) {
        // The list is checked first, so a condition with side effects, as in NuclearVis, does not
        // run again once the event is remembered.
        if (!notShown() || !condition()) return false;
        remember(name);
        return true;
    };
    // A one-time event of the region's transport comes once to each region, whichever program
    // asks: each region's own, whatever this program's player has been shown.
    auto transport = [&](auto condition) {
        // The region's own bit decides, not SLDisplayedInfo, which holds what this program's
        // player has seen.
        if (TransportEventSeen(p, name) || !condition()) return false;
        if (record) NoteTransportEvent(p, name);
        remember(name);
        return true;
    };
    // True when the base event fires for at least one other region.
    auto otherRegions = [&](EventId base) {
        if (PlayingWorld) return false;
        bool any = false;
        // There is no early exit after the first hit, because every region struck by a nuclear
        // accident must get its count.
        for (int i = 1; i <= 8; ++i) {
            if (i == p || !DrawTest(*this, i, year, base)) continue;
            any = true;
            if (record && base == EventId::NuclearAccident && year == CurrentYear)
                Ev_Nuclear_Accident(i, year) = Add32(Ev_Nuclear_Accident(i, year), 1);
        }
        return any;
    };
    // The sea-level entry for S, added when S is above the defences or half a metre above the
    // last level remembered.
    auto seaLevelPassed = [&](double S) {
        // After the entry "SeaLevelRise015" the last level is 1.5, so S must pass 2.0. A level
        // above the defences passes regardless of what was remembered.
        const double last = LastLevelDigits(SLDisplayedInfo, "SeaLevelRise", 3) / 10.0;
        return S > last + 0.5 || S > GetValD(p, year, "SeaDefences");
    };

    switch (id) {
    case EventId::Drought:
    case EventId::FlashFloods:
        if (!DrawTest(*this, p, year, id)) return false;
        if (record) ProtectionsVis = 1;
        return true;

    case EventId::GreatDepression:
    case EventId::OPECEmbargo:
        return false;

    case EventId::OilVis:
        return oneTime([&] { return year == 1910; });

    case EventId::NuclearVis:
        return oneTime([&] {
            // Fires in the planned start year, or earlier when nuclear research trails the level
            // at index 99 by 30 or more.
            const bool fires =
                DateNuclearStart(p) == year ||
                (GetResearchLevel(p, year, 99) - GetResearchLevel(p, year, kResearchNuclear) >= 30 &&
                 DateNuclearStart(p) > year);
            if (fires && current && record) {
                // Moving the start to this year keeps the date in step with the early discovery.
                // The level is raised to 8 just where it is lower, so research already done is not
                // undone.
                DateNuclearStart(p) = year;
                // From this year on, as a level that research reaches holds, and as the other
                // players' programs take it from the region's turn file.
                if (GetResearchLevel(p, year, kResearchNuclear) < 8)
                    for (int t = year; t <= kLastYear; ++t) TechnologyLevel(p, t, kResearchNuclear) = 8;
            }
            return fires;
        });

    case EventId::BirthOfSuburbia:
        return transport([&] { return GDPPerCapita(p, year) > 4 && GetResearchLevel(p, year, 2) >= 6; });
    case EventId::GreenRevolution:
        return transport([&] { return GetResearchLevel(p, year, 0) > 8; });
    case EventId::Highways:
        return transport([&] { return GDPPerCapita(p, year) > 6; });

    case EventId::FinancialCrisisStarts:
        if (!DrawTest(*this, p, year, id)) return false;
        // Limited to the current year so that asking about a past turn does not rewrite its
        // history.
        if (record && year == CurrentYear) FinancialCrisis(p, year) = 1;
        return true;

    case EventId::FinancialCrisisStarts_Other:
        return otherRegions(EventId::FinancialCrisisStarts);

    case EventId::WelfareRiseDemand:
        return GetWelfare(p, year) < WealthExpectation(p, year);

    case EventId::Consumerism: {
        const int O = GetOutlook(p, year);
        if (O >= 100) return false;
        if (PlayingWorld) return eventRandom_.Below(100) < 16;
        double sum = 0;
        for (int i = 1; i <= 8; ++i)
            if (i != p) sum += GetOutlook(i, year);
        const double m = sum / 7;
        // The further the outlook lies below the average of the other seven, the likelier the
        // event: O = 40 and m = 60 give 36, so 36 of the 100 rolls fire.
        return m > O && m + 16 - O > eventRandom_.Below(100);
    }

    case EventId::DemandGTR:
        // The roll comes last, so the generator advances only when the other conditions hold; the
        // chance is then 20 percent a time.
        return GetValI(p, year, "GTR") == 0 && year >= 1960 && GetOutlook(p, year) <= 25 &&
               eventRandom_.Below(100) < 20;

    case EventId::RunFactoriesWhenEnergyAvailable:
        return RunFactoriesWhenEnergyAvailable(p, year) != 1 && year >= 1980 &&
               GetOutlook(p, year) <= 15 && eventRandom_.Below(100) < 20;

    case EventId::Debt250:
        return GetDebt(p, year) > 1.5 * GetGDP(p, year, true);

    case EventId::TwentyYears:
        // Using >= rather than equality lets the event still come if the exact year is not asked
        // about.
        return oneTime([&] { return year >= GetEndYear() - 20; });

    case EventId::War:
    case EventId::WarNuclear:
    case EventId::TerrNuclear:
    case EventId::DeadlyVirus:
        return DrawTest(*this, p, year, id);

    case EventId::NuclearProliferation:
        // Being remembered matters beyond the message: for a lone player,
        // NuclearProliferationKnown looks for this name, which halves the chance of war and makes
        // nuclear war possible.
        return oneTime([&] {
            return GetResearchLevel(p, year, kResearchNuclear) >= 10 && GetExtraction(p, year, ukGas) >= 10;
        });

    case EventId::WarNuclear_Other: return otherRegions(EventId::WarNuclear);
    case EventId::NuclearAccident_Other: return otherRegions(EventId::NuclearAccident);
    case EventId::TerrNuclear_Other: return otherRegions(EventId::TerrNuclear);
    case EventId::DeadlyVirus_Other: return otherRegions(EventId::DeadlyVirus);

    case EventId::NuclearAccident:
        if (!DrawTest(*this, p, year, id)) return false;
        // Every recorded asking in the current year adds one accident; NuclearAccidentsTotal sums
        // these counts.
        if (record && year == CurrentYear) Ev_Nuclear_Accident(p, year) = Add32(Ev_Nuclear_Accident(p, year), 1);
        return true;

    case EventId::AirPollution: return AirPollution(p, year, 3) >= 2;
    case EventId::WaterPollution: return WaterPollution(p, year, 3) >= 2;
    case EventId::PersistentPollution: return PersistentPollution(p, year, 3, false) >= 3;
    case EventId::PersistentPollutionVisible:
        return oneTime([&] { return PersistentPollution(p, year, 1, false) > 100; });
    case EventId::PersistentPollutionIQWarning:
        return oneTime([&] { return PersistentPollution(p, year, 1, false) > 400; });

    case EventId::OzoneHole:
        // Not once only: it comes back every turn until the treaty is signed.
        if (OzoneTreatySigned(p) != 0) return false;
        // Certain in 1990, then a 10 percent chance at each asking; before 1990 the roll is not
        // made.
        if (year != 1990 && !(year > 1990 && eventRandom_.Below(100) < 10)) return false;
        remember(name);
        return true;

    case EventId::TemperatureRise: {
        const double T = GetTempChange(year);
        const double last = LastLevelDigits(SLDisplayedInfo, name, 3) / 10.0;
        // The first report needs more than 1.0 degree. A rise of 1.7 is stored as "015", so the
        // next comes above 2.0.
        if (!(T > 1.0 && T > last + 0.5)) return false;
        remember(name + HalfSteps(T));
        return true;
    }

    case EventId::SeaLevelRise: {
        // An abrupt rise takes the place of the ordinary one, so the two are not reported
        // together. The record flag is passed on, so this question can also mark the abrupt rise.
        if (AskEvent(p, year, "AbruptSeaLevelRise", record)) return false;
        if (GetValI(p, year, "EvacuateCoast") != 0) return false;
        const double S = SeaLevelRise(year);
        if (!seaLevelPassed(S)) return false;
        remember(name + HalfSteps(S));
        return true;
    }

    case EventId::AbruptSeaLevelRise: {
        if (GetValI(p, year, "EvacuateCoast") != 0) return false;
        // The draw belongs to the year, not to a region, so regions differ here only through
        // EvacuateCoast above.
        if (!(EventProbability(p, year, name, 0) * 10000 > Ev_Random_AbruptSeaLevelRise(year)))
            return false;
        if (current) {
            const double S = SeaLevelRise(year);
            // Stored under the ordinary event's name, so that SeaLevelRise does not later announce
            // a level the abrupt rise has already covered.
            if (S > 0.5 && seaLevelPassed(S)) remember("SeaLevelRise" + HalfSteps(S));
        }
        if (record) SeaLevelAbruptRise(year) = 1;
        return true;
    }

    case EventId::MethaneClathratesEruption:
        return EventProbability(p, year, name, 0) * 10000 > Ev_Random_MethaneClathratesEruption(year);

    case EventId::GreenhouseWarning:
        // The year alone is enough from 1965 on; a warming above 0.5 brings the warning earlier.
        return oneTime([&] { return year >= 1965 || GetTempChange(year) > 0.5; });
    case EventId::MethanePermafrostObserved:
        return oneTime([&] { return GetTempChange(year) > 0.9; });
    case EventId::ArcticSummerIceGone:
        return oneTime([&] { return GetTempChange(year) > 1.5; });
    case EventId::AmazonSavanna:
        return oneTime([&] { return GetTempChange(year) > 2.5; });
    case EventId::MethaneReleaseFromArcticOcean:
        return oneTime([&] { return GetTempChange(year) > 1.2; });

    case EventId::OceanAcidity: {
        const double A = OceanAcidityPercent(year);
        // Levels are stored in tens of percent: 27 is kept as "02" and read as 20, so the next
        // report needs more than 30.
        const double last = LastLevelDigits(SLDisplayedInfo, name, 2) * 10.0;
        if (!(A > 10 && A > last + 10)) return false;
        remember(name + TwoDigits(Trunc32(A / 10)));
        return true;
    }

    case EventId::MassExtinction: {
        const double E = ExtinctSpecies(p, year);
        const double last = LastLevelDigits(SLDisplayedInfo, name, 2);
        // The stored level drops its fraction, which shortens the next step: 4.6 is kept as "04",
        // so the event returns from 8.5 on, not 9.1.
        if (!(E >= 4.5 && E >= last + 4.5)) return false;
        remember(name + TwoDigits(Trunc32(E)));
        return true;
    }

    case EventId::None: break;
    }
    return false;
}
