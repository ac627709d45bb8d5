// The player state file: one region's state of one year, written and read line by line.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "StateFields.h"
#include "TfFunc.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

using namespace vd;
using namespace vd::state;

namespace {

template <ValType V> struct Elem;
template <> struct Elem<ValType::I32> { using type = int32_t; };
template <> struct Elem<ValType::I64> { using type = int64_t; };
template <> struct Elem<ValType::F64> { using type = double; };

// The element type of a member must be the one its lines carry.
template <ValType V, typename T>
void* Ptr(T& element) {
    static_assert(std::is_same_v<T, typename Elem<V>::type>, "field type differs from the member");
    return &element;
}

#define VD_AT(V, expr) [](TfFuncState& s, int p, int y) -> void* { (void)p; (void)y; return Ptr<ValType::V>(expr); }

// [player][year]
#define VD_PY(name, V) \
    {#name, ValType::V, Scope::PlayerYear, KeyNumbers::None, 0, 0, 0, 0, false, true, VD_AT(V, s.name(p, y)), nullptr}
// [player][year] that change only once a turn: in the file, not in the snapshot set
#define VD_PY_TURN(name, V) \
    {#name, ValType::V, Scope::PlayerYear, KeyNumbers::None, 0, 0, 0, 0, false, false, VD_AT(V, s.name(p, y)), nullptr}
// [player][year][lo..hi]
#define VD_PYN(name, V, LO, HI) \
    {#name, ValType::V, Scope::PlayerYear, KeyNumbers::Plain, LO, HI, 0, 0, false, true, VD_AT(V, s.name(p, y, LO)), nullptr}
#define VD_PYN_PAIRED(name, V, LO, HI) \
    {#name, ValType::V, Scope::PlayerYear, KeyNumbers::Plain, LO, HI, 0, 0, true, true, VD_AT(V, s.name(p, y, LO)), nullptr}

const Field kFields[] = {
    {"CurrentYear", ValType::I32, Scope::YearLine, KeyNumbers::None, 0, 0, 0, 0, false, false, nullptr, nullptr},
    VD_PY(AgriculturalPracticesReq, I32),
    VD_PY(AgriculturalPractices, F64),
    VD_PY(AgriculturalYieldsForTurn, I32),
    VD_PY(ContentmentModCrises, F64),
    VD_PY(ContentmentModEconomy, F64),
    VD_PY(ContentmentModEnergy, F64),
    VD_PY(ContentmentModFood, F64),
    VD_PY(ContentmentModOther, F64),
    VD_PY(ContentmentModPollution, F64),
    VD_PY(ContentmentModWelfare, F64),
    {"DateNuclearStart", ValType::I32, Scope::Player, KeyNumbers::None, 0, 0, 0, 0, false, false,
     VD_AT(I32, s.DateNuclearStart(p)), nullptr},
    VD_PY(Debt, F64),
    VD_PY(DebtTakenThisYear, I32),
    VD_PY(DefaultOnDebt, I32),
    VD_PY_TURN(EcosystemServicesLossBase, I32),
    VD_PY(EnergyIntensity, F64),
    VD_PY(EnergyIntensityChange_Turn, I32),
    VD_PY(EnergyLiqIntensity, F64),
    VD_PY(EnergyLiqIntensityChange_Turn, I32),
    VD_PYN_PAIRED(EnergyLiquids, I32, 1, 10),
    VD_PYN(EnergyOther, I32, 1, 10),
    VD_PY(EnergyAgriculture, I32),
    VD_PY(EnergyHydrogen, I32),
    VD_PY(Ev_Nuclear_Accident, I32),
    {"EvacuateCoast", ValType::I32, Scope::Player, KeyNumbers::None, 0, 0, 0, 0, false, true,
     VD_AT(I32, s.EvacuateCoast(p)),
     [](TfFuncState& s, int slot, int p) { return &s.EvacuateCoastSnapshot(slot, p); }},
    VD_PYN(Extraction, I32, 0, 10),
    VD_PYN(ExtractionBuilt, I32, 1, 10),
    VD_PY(ExtinctSpecies, F64),
    VD_PY(ExtractionCCSBuilt, I32),
    VD_PY(FieldsArea, I32),
    VD_PY(FieldsFoodArea, I32),
    VD_PY(FieldsEnergyArea, I32),
    VD_PY(FinancialCrisis, I32),
    VD_PY(FoodCoeff, F64),
    VD_PY(FoodIntensity, F64),
    VD_PY(FoodIntensityChange_Turn, I32),
    VD_PY(ForestsBurnedThisYear, I32),
    VD_PY(GDP, F64),
    VD_PY(GDPGrowth, F64),
    VD_PY(GDPGrowthModifier, I32),
    VD_PY(Geoengineering, I32),
    VD_PY(GHG_CO2_Em, F64),
    VD_PY(GovtPolicy, I32),
    VD_PY(GovtPolicyNew, I32),
    VD_PY(GTR, I32),
    VD_PY(HabitatProtection, I32),
    VD_PY(LifeExpectancy, I32),
    VD_PY(LiquidsConvCapacity_CTL, I32),
    VD_PY(LiquidsConvCapacity_GTL, I32),
    VD_PY(LiquidsConvCapacity_Biofuels, I32),
    VD_PY(LiquidsConvCapacity_Hydrogen, I32),
    VD_PY(MedicalPersistentPollutionProtection, I32),
    VD_PY(NuclearPolicy, I32),
    VD_PY(NuclearPolicyStandard, I32),
    VD_PY(NuclearPolicyLobbyOthers, I32),
    // Technology level 8..30 (outer), security level 1..5 (inner): NuclearSecurity108, 208, ...
    {"NuclearSecurity", ValType::I32, Scope::PlayerYear, KeyNumbers::Grid, 8, 30, 1, 5, false, true,
     VD_AT(I32, s.NuclearSecurity(p, y, 8, 1)), nullptr},
    VD_PY(NuclearWar, I32),
    VD_PY(Outlook, F64),
    VD_PY(OutlookChangeConsumerist_Turn, I32),
    VD_PY(OutlookChangeGreen_Turn, I32),
    {"OzoneTreatySigned", ValType::I32, Scope::Player, KeyNumbers::None, 0, 0, 0, 0, false, true,
     VD_AT(I32, s.OzoneTreatySigned(p)),
     [](TfFuncState& s, int slot, int p) { return &s.OzoneTreatySignedSnapshot(slot, p); }},
    VD_PYN(PointsSpentThisYear, F64, 1, 10),
    VD_PY(PollutionIntensity_Air, F64),
    VD_PY(PollutionIntensity_Persistent, F64),
    {"PollutionIntensity_OtherGHG", ValType::F64, Scope::PlayerYear, KeyNumbers::Plain, 0, 2, 0, 0, false, true,
     VD_AT(F64, s.PollutionIntensity_OtherGHG(p, y, 0)), nullptr},
    VD_PY(PollutionIntensity_Water, F64),
    VD_PY(PollutionWaterIntensityChange_Turn, I32),
    VD_PY(PollutionAirIntensityChange_Turn, I32),
    VD_PY(PollutionPersistentIntensityChange_Turn, I32),
    VD_PYN(PollutionOtherGHGIntensityChange_Turn, I32, 0, 2),
    VD_PY_TURN(PollutionPersistentBase, I32),
    VD_PY(PopulationBorn, F64),
    {"PopulationBornAlive", ValType::F64, Scope::Cohort, KeyNumbers::Plain, 0, 0, 0, 0, false, true,
     VD_AT(F64, s.PopulationBornAlive(p, y, 1700)), nullptr},
    VD_PY(PopulationInYear, F64),
    VD_PY(PopulationPolicy, I32),
    {"PRegion", ValType::I32, Scope::Player, KeyNumbers::None, 0, 0, 0, 0, false, false,
     VD_AT(I32, s.PRegion(p)), nullptr},
    // The world prices of the year: whichever file is read last sets them.
    {"Price", ValType::F64, Scope::Year, KeyNumbers::Plain, 0, 3, 0, 0, false, true,
     VD_AT(F64, s.Price(y, 0)), nullptr},
    VD_PYN(PriceBuild, F64, 0, 7),
    VD_PY(ProtectionDrought, F64),
    VD_PY(ProtectionFlashFloods, F64),
    VD_PYN(ResearchBan, I32, 0, 4),
    // Tier 1..30 (outer), resource 1..3 (inner): Reserves101, 201, 301, 102, ...
    {"Reserves", ValType::I64, Scope::Player, KeyNumbers::Grid, 1, 30, 1, 3, false, false,
     VD_AT(I64, s.Reserves(p, 1, 1)), nullptr},
    VD_PYN(ReservesUsed, I32, 1, 3),
    VD_PY(RunFactoriesWhenEnergyAvailable, I32),
    VD_PY(SeaDefences, F64),
    VD_PY(SoilQuality, F64),
    VD_PY(SpaceDefences, I32),
    VD_PY(Stability, I32),
    VD_PYN_PAIRED(TechnologyLevel, I32, 0, 4),
    VD_PYN(TechnologySpendPts, F64, 0, 4),
    VD_PYN(Traded, I32, 0, 3),
    VD_PY(WarOnTerror, I32),
    VD_PY(Welfare, I32),
    VD_PY(WelfareChangeThisTurn, I32),
    VD_PY(WelfareForcedRise, I32),
};

#undef VD_AT
#undef VD_PY
#undef VD_PY_TURN
#undef VD_PYN
#undef VD_PYN_PAIRED

// Calls fn(field, element index, key number) for every line of a file of the year, in file order.
// The key number is -1 for a key without number.
template <typename Fn>
void ForEachLine(int year, Fn&& fn) {
    const std::size_t n = std::size(kFields);
    for (std::size_t i = 0; i < n; ++i) {
        const Field& f = kFields[i];
        switch (f.numbering) {
        case KeyNumbers::None: fn(f, 0, -1); break;
        case KeyNumbers::Plain:
            if (f.scope == Scope::Cohort) {
                const int first = FirstCohortYear(year);
                for (int b = first; b <= year; ++b) fn(f, b - 1700, b);
            } else if (f.pairedWithNext) {
                const Field& g = kFields[i + 1];
                for (int k = 0; k < f.Count(); ++k) {
                    fn(f, k, f.lo + k);
                    fn(g, k, g.lo + k);
                }
                ++i;
            } else {
                for (int k = 0; k < f.Count(); ++k) fn(f, k, f.lo + k);
            }
            break;
        case KeyNumbers::Grid: {
            const int inner = f.hi2 - f.lo2 + 1;
            for (int o = f.lo; o <= f.hi; ++o)
                for (int in = f.lo2; in <= f.hi2; ++in)
                    fn(f, (o - f.lo) * inner + (in - f.lo2), 100 * in + o);
            break;
        }
        }
    }
}

void CheckPlayer(int player) {
    if (player < 1 || player > 8) ThrowIndexError(player, 1, 8, 1);
}

}  // namespace

namespace vd::state {

std::span<const Field> Fields() { return kFields; }

Limits IntLimits(const Field& f) {
    // Levels, flags, choices and years have the values the model knows; everything else is an
    // amount, held far above any region's figures but low enough that sums and small multiples
    // of it stay within 32 bits.
    struct Known {
        const char* key;
        Limits limits;
    };
    static constexpr Known kKnown[] = {
        {"AgriculturalPracticesReq", {-kIntAmountLimit, 4}},  // negative: leave the intensity alone
        {"AgriculturalYieldsForTurn", {0, 1000}},             // percent
        {"DateNuclearStart", {0, 9999}},                      // a year; 9999 never
        {"DefaultOnDebt", {0, 1}},
        {"FinancialCrisis", {0, 1}},
        {"GDPGrowthModifier", {0, 10}},
        {"GovtPolicy", {0, 1}},
        {"GTR", {0, 1}},
        {"HabitatProtection", {0, 2}},
        {"LifeExpectancy", {0, 200}},
        {"MedicalPersistentPollutionProtection", {0, 4}},
        {"OzoneTreatySigned", {0, 9999}},  // a year; 0 not signed
        {"PopulationPolicy", {0, 3}},
        {"PRegion", {0, 7}},
        {"ResearchBan", {0, 1}},
        {"Stability", {0, 100}},
        {"TechnologyLevel", {0, 30}},
        {"WarOnTerror", {0, 5}},
        {"Welfare", {0, 100}},
    };
    for (const Known& k : kKnown)
        if (std::string_view(f.key) == k.key) return k.limits;
    if (f.type == ValType::I64) return {-kInt64AmountLimit, kInt64AmountLimit};
    return {-kIntAmountLimit, kIntAmountLimit};
}

int LineCount(int year) {
    int lines = 0;
    ForEachLine(year, [&](const Field&, int, int) { ++lines; });
    return lines;
}

}  // namespace vd::state

int TfFunc::PlayerStateLineCount(int year) { return state::LineCount(year); }

namespace {

// The limits of every field, looked up by key once rather than for every line of every file. By
// key at every line, the check of a late state file takes some 78 microseconds more; by key once
// for each run of a field's lines, 12 more (a Google Benchmark of state::IntLimits here, CPU
// time). The continue of a game of three centuries checks 944 files: 70 ms, or 11 ms.
const state::Limits& LimitsOf(const Field& f) {
    static const std::vector<state::Limits> limits = [] {
        std::vector<state::Limits> l;
        for (const Field& field : kFields) l.push_back(state::IntLimits(field));
        return l;
    }();
    return limits[std::size_t(&f - kFields)];
}

}  // namespace

std::string TfFunc::StateText(int player, std::vector<int64_t>& values) {
    CheckPlayer(player);
    const int year = CurrentYear;
    // Written in place into room for every line at its longest: a key of at most 64 bytes, its
    // number, a value of kFileRealChars (no integer is longer) and the line end.
    std::string text(std::size_t(state::LineCount(year)) * (64 + 8 + kFileRealChars + 2), '\0');
    char* out = text.data();
    values.clear();
    values.reserve(std::size_t(state::LineCount(year)));
    ForEachLine(year, [&](const Field& f, int k, int keyNumber) {
        const void* const block = f.scope == Scope::YearLine ? nullptr : f.at(*this, player, year);
        const std::size_t key = std::strlen(f.key);
        std::memcpy(out, f.key, key);
        out += key;
        if (keyNumber >= 0) out = std::to_chars(out, out + 8, keyNumber).ptr;
        *out++ = '=';
        if (f.scope == Scope::YearLine) {
            out = std::to_chars(out, out + kFileRealChars, year).ptr;
            values.push_back(0);
        } else {
            switch (f.type) {
            case ValType::I32:
                values.push_back(static_cast<const int32_t*>(block)[k]);
                out = std::to_chars(out, out + kFileRealChars, values.back()).ptr;
                break;
            case ValType::I64:
                values.push_back(static_cast<const int64_t*>(block)[k]);
                out = std::to_chars(out, out + kFileRealChars, values.back()).ptr;
                break;
            case ValType::F64: {
                double read = 0;
                out = WriteFileReal(out, static_cast<const double*>(block)[k], read);
                values.push_back(std::bit_cast<int64_t>(read));
                break;
            }
            }
        }
        *out++ = '\r';
        *out++ = '\n';
    });
    text.resize(std::size_t(out - text.data()));
    return text;
}

void TfFunc::WritePlayerState(int player, const std::string& fileName, HandedIn handedIn) {
    const int year = CurrentYear;
    std::vector<int64_t> values;
    std::string text = StateText(player, values);
    if (!fileName.empty()) {
        if (handedIn != HandedIn::No) NoteHandedIn(TurnFileName(player, 0, handedIn == HandedIn::EndOfTurn), text);
        // A region that its last file of the same bytes holds as it stands (the save of a region
        // that did not move since its new-year file, a computer-run region's end of turn) gets a
        // second name of that file.
        WrittenState& last = stateWritten_[std::size_t(player)];
        if (!last.path.empty() && last.path != fileName && last.bytes == text)
            plat::WriteFileIfChanged(fileName, text, last.path);
        else
            plat::WriteFileIfChanged(fileName, text);
        last.path = fileName;
        last.bytes = text;
        last.values = std::move(values);
        last.year = year;
    }
    pendingLines_ = std::move(text);
}

// A file that exists is complete, since every writer renames a finished file into place; so a
// file whose line count is not that of its year is malformed, not half written. Every value is
// parsed before the first is stored, so a bad file leaves the model as it was.
bool TfFunc::ReadPlayerState(int player, int year, const std::string& fileName) {
    return ReadState(player, year, fileName, true);
}

bool TfFunc::ReadPlayerStateValues(int player, int year, const std::string& fileName) {
    return ReadState(player, year, fileName, false);
}

void TfFunc::PutFileLines(vd::StringList lines) {
    pendingLines_.reset();
    FileLines = std::move(lines);
}

void TfFunc::TakeStateLines() {
    if (!pendingLines_) return;
    FileLines = plat::SplitLines(*pendingLines_);
    pendingLines_.reset();
}

namespace {

// Checks the lines of a state file of the year and parses every value into staged, a real by its
// bits; what fail returns when a line count or a value is wrong.
template <typename Fail>
bool ParseState(int year, const std::vector<std::string_view>& lines, std::vector<int64_t>& staged,
               const Fail& fail) {
    const int expected = state::LineCount(year);
    const int found = int(lines.size());
    if (found != expected) return fail('L', found < expected ? found : expected);

    // Each line's value, held until the whole file has proved sound; a real by its bits.
    staged.assign(static_cast<std::size_t>(expected), 0);
    int index = 0;
    bool ok = true;
    // The limits of the field of the line before, looked up once for each of its runs of lines.
    const Field* limitsField = nullptr;
    state::Limits limits{};
    ForEachLine(year, [&](const Field& f, int, int) {
        if (!ok) return;
        // The year line is not read: the caller names the year the values belong to.
        if (f.scope == Scope::YearLine) {
            ++index;
            return;
        }
        const std::string_view text = lines[std::size_t(index)];
        const auto eq = text.find('=');
        if (eq == std::string_view::npos) {
            ok = false;
            return;
        }
        const std::string_view value = text.substr(eq + 1);
        int64_t& s = staged[std::size_t(index)];
        switch (f.type) {
        case ValType::I32: {
            int32_t v = 0;
            ok = ParseFileInt32(value, v);
            s = v;
            break;
        }
        case ValType::I64: ok = ParseFileInt64(value, s); break;
        case ValType::F64: {
            double d = 0;
            ok = ParseFileReal(value, d);
            // A value that parses may still be one the model cannot compute with.
            ok = ok && std::fabs(d) <= state::kRealLimit;
            s = std::bit_cast<int64_t>(d);
            break;
        }
        }
        if (ok && f.type != ValType::F64) {
            if (&f != limitsField) {
                limits = LimitsOf(f);
                limitsField = &f;
            }
            ok = s >= limits.lo && s <= limits.hi;
        }
        if (ok) ++index;
    });
    if (!ok) return fail('V', index);
    return true;
}

}  // namespace

void TfFunc::StoreStateValues(int player, int year, const std::vector<int64_t>& staged) {
    std::size_t index = 0;
    ForEachLine(year, [&](const Field& f, int k, int) {
        const int64_t value = staged[index++];
        // The year line is not taken: the caller's year counts, not the file's.
        if (f.scope == Scope::YearLine) return;
        void* const block = f.at(*this, player, year);
        switch (f.type) {
        case ValType::I32: static_cast<int32_t*>(block)[k] = int32_t(value); break;
        case ValType::I64: static_cast<int64_t*>(block)[k] = value; break;
        // A real is staged by its bits.
        case ValType::F64: std::memcpy(static_cast<double*>(block) + k, &value, sizeof value); break;
        }
    });
}

void TfFunc::TakeStateAsFiled(int player) {
    std::vector<int64_t> values;
    StateText(player, values);
    StoreStateValues(player, CurrentYear, values);
}

bool TfFunc::ReadState(int player, int year, const std::string& fileName, bool keepLines, const std::string* bytes) {
    if (fileName.empty()) return false;
    // Another player's program wrote the file: a link under its name could point anywhere. The
    // name is looked at again only when it could not be read, to tell a missing file from one
    // that cannot be read.
    std::optional<std::string> read;
    if (!bytes) {
        read = plat::ReadFileBytes(fileName, plat::Links::Refuse);
        if (!read) {
            int error = 0;
            const plat::Unreadable why = plat::WhyUnreadable(fileName, plat::Links::Refuse, &error);
            if (why == plat::Unreadable::Missing) return false;
            CheckPlayer(player);
            return ReportUnreadableFile(fileName, why, error);
        }
        bytes = &*read;
    }
    CheckPlayer(player);
    // Every member must be addressable at (player, year) before anything is taken.
    for (const Field& f : kFields)
        if (f.at) f.at(*this, player, year);
    // What this program wrote of the region it takes as it wrote it: its lines are not parsed again.
    const WrittenState& written = stateWritten_[std::size_t(player)];
    const bool own = bytes == &written.bytes && written.year == year;
    std::vector<std::string_view> lines;
    std::vector<int64_t> parsed;
    if (!own || keepLines) lines = plat::SplitLineViews(*bytes);
    if (!own && !ParseState(year, lines, parsed, [&](char stage, int line) { return ReportInvalidFile(fileName, stage, line); }))
        return false;
    StoreStateValues(player, year, own ? written.values : parsed);
    if (keepLines) {
        FileLines.assign(lines.begin(), lines.end());
        pendingLines_.reset();
        return true;
    }
    // A replay reads hundreds of files and needs the lines of none but the last: they are made
    // when asked for. Making them costs some 16 microseconds a late file here (a Google Benchmark
    // of plat::SplitLines on a state file of 2195, CPU time), and the continue of a game of three
    // centuries reads 944 files: some 15 ms of the player's wait.
    pendingLines_ = read ? std::move(*read) : *bytes;
    return true;
}
