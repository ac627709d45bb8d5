// The player state file: one region's state of one year, written and read line by line.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Every "key=" part is copied as a run of this many bytes: a copy of a fixed length takes a few
// moves where one of the key's own length is a call. The bytes past the key are overwritten by
// the value and the next lines; the key text and the file text have that much room beyond their end.
constexpr std::size_t kKeyCopy = 48;

// The limits of every field, looked up by key once rather than for every line of every file.
const std::vector<state::Limits>& FieldLimits() {
    static const std::vector<state::Limits> limits = [] {
        std::vector<state::Limits> l;
        for (const Field& f : kFields) l.push_back(state::IntLimits(f));
        return l;
    }();
    return limits;
}

// The limits of the values of an integer field that the model computes with.
const state::Limits& LimitsOf(const Field& f) { return FieldLimits()[std::size_t(&f - kFields)]; }

// The runs of lines of a file of the year that hold consecutive elements of one field, in file
// order: (field index, first element, lines).
template <typename Run>
void LayOutRuns(int year, std::vector<Run>& runs) {
    runs.clear();
    ForEachLine(year, [&](const Field& f, int k, int) {
        const auto field = uint16_t(&f - kFields);
        Run* run = runs.empty() ? nullptr : &runs.back();
        if (run && run->field == field && run->element + run->lines == k && f.scope != Scope::YearLine)
            ++run->lines;
        else
            runs.push_back({field, uint16_t(k), 1});
    });
}

char* WriteInt(char* out, int64_t v) {
    if (v == 0) {
        *out = '0';
        return out + 1;
    }
    return std::to_chars(out, out + kFileRealChars, v).ptr;
}

}  // namespace

void* const* TfFunc::BlocksOfRuns(int player, int year, const std::vector<StateRun>& runs) {
    RunBlocks& c = runBlocks_[std::size_t(player)];
    if (c.year != year || c.blocks.size() != runs.size()) {
        c.year = -1;
        c.blocks.resize(runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Field& f = kFields[runs[i].field];
            c.blocks[i] = f.scope == Scope::YearLine ? nullptr : f.at(*this, player, year);
        }
        c.year = year;
    }
    return c.blocks.data();
}

void TfFunc::WritePlayerState(int player, const std::string& fileName, plat::NameIs name) {
    CheckPlayer(player);
    const int year = CurrentYear;
    linesPending_ = false;
    // Every file of a year has the same keys: the lines are laid out once for the year.
    if (stateLinesYear_ != year) {
        stateKeys_.clear();
        stateLineKeys_.clear();
        ForEachLine(year, [&](const Field& f, int, int keyNumber) {
            const std::size_t start = stateKeys_.size();
            stateKeys_ += f.key;
            if (keyNumber >= 0) stateKeys_ += std::to_string(keyNumber);
            stateKeys_ += '=';
            stateLineKeys_.push_back({uint32_t(start), uint32_t(stateKeys_.size() - start)});
        });
        LayOutRuns(year, stateRuns_);
        stateKeys_.append(kKeyCopy, '\0');
        stateLinesYear_ = year;
    }

    StateRead& written = stateReads_[std::size_t(player)];
    // Whatever is written, the bytes held are no longer known as a version of the file.
    written.version = {};
    // A file is built of the region's values alone: where each value writes as the region's
    // last file of the year has it, that file is the one to write again. This is the most common
    // case: a save of a region that did not move since its file of the turn was read, an end of
    // turn right after a save. Each value is compared where it lies with the one the file was
    // built of and the one it reads back to (a value written as read back is written as the same
    // text); a real that is neither is written out, and counts when its text is the file's
    // (a recalculation often moves a real by less than the file's last decimal).
    auto holdsFileValues = [&] {
        if (!written.built || written.year != year || written.bits.size() != stateLineKeys_.size() ||
            written.values.size() != stateLineKeys_.size())
            return false;
        const int64_t* built = written.bits.data();
        const int64_t* read = written.values.data();
        void* const* blocks = BlocksOfRuns(player, year, stateRuns_);
        for (const StateRun& run : stateRuns_) {
            const Field& f = kFields[run.field];
            const void* const block = *blocks++;
            if (f.scope != Scope::YearLine) {
                if (f.type == ValType::I32) {
                    const int32_t* v = static_cast<const int32_t*>(block) + run.element;
                    for (int i = 0; i < run.lines; ++i)
                        if (read[i] != v[i]) return false;
                } else if (f.type == ValType::I64) {
                    const int64_t* v = static_cast<const int64_t*>(block) + run.element;
                    for (int i = 0; i < run.lines; ++i)
                        if (read[i] != v[i]) return false;
                } else {
                    const double* v = static_cast<const double*>(block) + run.element;
                    for (int i = 0; i < run.lines; ++i) {
                        const int64_t b = std::bit_cast<int64_t>(v[i]);
                        if (b == read[i] || b == built[i]) continue;
                        char now[kFileRealChars], file[kFileRealChars];
                        const char* nowEnd = WriteFileReal(now, v[i]);
                        const char* fileEnd = WriteFileReal(file, std::bit_cast<double>(read[i]));
                        if (nowEnd - now != fileEnd - file || std::memcmp(now, file, std::size_t(nowEnd - now)) != 0)
                            return false;
                    }
                }
            }
            built += run.lines;
            read += run.lines;
        }
        return true;
    };
    if (holdsFileValues()) {
        const std::string& text = StateReadBytes(player);
        pendingLines_ = text;
        linesPending_ = true;
        if (fileName.empty()) return;
        // Written, the bytes are the writer's last ones; a write that fails leaves the writer's
        // and these as they were.
        stateWrites_[std::size_t(player)].Write(fileName, text, name);
        written.writers = true;
        return;
    }

    // The text is written in place into room for every line at its longest: its key, a value of
    // kFileRealChars (no integer is longer) and the line end.
    const std::size_t room = stateKeys_.size() + stateLineKeys_.size() * (kFileRealChars + 2) + kKeyCopy;
    if (stateText_.size() < room) stateText_.resize(room);
    char* const begin = stateText_.data();
    char* out = begin;
    const char* const keys = stateKeys_.data();
    const StateKey* key = stateLineKeys_.data();
    // What a reader of the file takes from each line, as ReadState stages it (the year line gives
    // 0; a real by the bits its text reads back to), worked out from the digits as they are
    // written: the file read back is taken from these without parsing it again.
    written.year = -1;
    written.writers = false;
    written.built = false;
    written.values.resize(stateLineKeys_.size());
    int64_t* value = written.values.data();
    // The bits of the values the file is built of, as StateRead::bits keeps them.
    stateBits_.resize(stateLineKeys_.size());
    int64_t* bits = stateBits_.data();
    const std::vector<state::Limits>& fieldLimits = FieldLimits();
    bool sound = true;
    // Writes the lines of a run, each value by write(out, element).
    auto writeLines = [&](int lines, auto&& write) {
        for (int i = 0; i < lines; ++i, ++key) {
            if (key->length <= kKeyCopy) [[likely]]
                std::memcpy(out, keys + key->start, kKeyCopy);
            else
                std::memcpy(out, keys + key->start, key->length);
            out = write(out + key->length, i);
            out[0] = '\r';
            out[1] = '\n';
            out += 2;
        }
    };
    // A field's values lie together: its block is looked up once for each run of its lines.
    void* const* blocks = BlocksOfRuns(player, year, stateRuns_);
    for (const StateRun& run : stateRuns_) {
        const Field& f = kFields[run.field];
        void* const block = *blocks++;
        if (f.scope == Scope::YearLine) {
            writeLines(run.lines, [&](char* o, int) {
                *value++ = 0;
                *bits++ = 0;
                return WriteInt(o, year);
            });
            continue;
        }
        switch (f.type) {
        case ValType::I32: {
            const int32_t* v = static_cast<const int32_t*>(block) + run.element;
            const state::Limits limits = fieldLimits[run.field];
            writeLines(run.lines, [&, v](char* o, int i) {
                sound = sound && v[i] >= limits.lo && v[i] <= limits.hi;
                *value++ = v[i];
                *bits++ = v[i];
                return WriteInt(o, v[i]);
            });
            break;
        }
        case ValType::I64: {
            const int64_t* v = static_cast<const int64_t*>(block) + run.element;
            const state::Limits limits = fieldLimits[run.field];
            writeLines(run.lines, [&, v](char* o, int i) {
                sound = sound && v[i] >= limits.lo && v[i] <= limits.hi;
                *value++ = v[i];
                *bits++ = v[i];
                return WriteInt(o, v[i]);
            });
            break;
        }
        case ValType::F64: {
            const double* v = static_cast<const double*>(block) + run.element;
            writeLines(run.lines, [&, v](char* o, int i) {
                double read = 0;
                *bits++ = std::bit_cast<int64_t>(v[i]);
                o = WriteFileReal(o, v[i], read);
                sound = sound && std::fabs(read) <= state::kRealLimit;
                *value++ = std::bit_cast<int64_t>(read);
                return o;
            });
            break;
        }
        }
    }
    const std::string_view text(begin, std::size_t(out - begin));
    pendingLines_ = text;
    linesPending_ = true;
    // A file that the reader would refuse is read as the reader reads it, and built anew.
    auto keep = [&] {
        written.year = year;
        written.built = true;
        written.bits.swap(stateBits_);
    };
    if (fileName.empty()) {
        if (sound) {
            written.bytes.assign(text);
            keep();
        }
        return;
    }
    // A file that already holds this state (a save of an unchanged region, a restore point
    // written again) is left as it is.
    stateWrites_[std::size_t(player)].Write(fileName, text, name);
    // The bytes stay the writer's: no copy of them is kept here.
    if (sound) {
        keep();
        written.writers = true;
    }
}

const std::string& TfFunc::StateReadBytes(int player) const {
    const StateRead& read = stateReads_[std::size_t(player)];
    return read.writers ? stateWrites_[std::size_t(player)].LastBytes() : read.bytes;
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
    linesPending_ = false;
    FileLines = std::move(lines);
}

void TfFunc::TakeStateLines() {
    if (!linesPending_) return;
    linesPending_ = false;
    plat::SplitLineViews(pendingLines_, readLines_);
    FileLines.resize(readLines_.size());
    for (std::size_t i = 0; i < readLines_.size(); ++i) FileLines[i].assign(readLines_[i]);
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

// The line that starts at p: where it ends (its CR or LF, or end) into eol, and its first "="
// before that into eq (eol when there is none).
inline void FindLine(const char* const p, const char* const end, const char*& eq, const char*& eol) {
    const char* q = p;
    eq = nullptr;
#if defined(__SSE2__)
    // Sixteen bytes are looked at at once where the processor can: a line takes two or three steps.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i equals = _mm_set1_epi8('=');
    for (; end - q >= 16; q += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (!eq) {
            // Only a "=" before the line's end counts.
            auto marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, equals)));
            if (ends) marks &= (ends & (0u - ends)) - 1;
            if (marks) eq = q + std::countr_zero(marks);
        }
        if (ends) {
            eol = q + std::countr_zero(ends);
            if (!eq) eq = eol;
            return;
        }
    }
#endif
    for (; q != end && *q != '\r' && *q != '\n'; ++q)
        if (!eq && *q == '=') eq = q;
    eol = q;
    if (!eq) eq = eol;
}

// Past the end of the line that ends at eol of a text that ends at end.
inline const char* PastLineEnd(const char* eol, const char* const end) {
    const char* p = eol == end ? end : eol + 1;
    if (eol != end && *eol == '\r' && p != end && *p == '\n') ++p;
    return p;
}

// From the line starts p and q on, the lines that the two texts have the same, each up to and
// with the byte that ends it, before the first byte at which they differ or either ends; at most
// `most` of them. Their number, with p and q moved past them. A line ends at a CR, at an LF that
// does not follow a CR, and at the end of the text; one that runs to the end of either text is
// not counted.
inline std::size_t SkipSameLines(const char*& p, const char* const end, const char*& q, const char* const qend,
                                 std::size_t most) {
    const char* a = p;
    const char* b = q;
    std::size_t lines = 0;
    const char* lastEnd = nullptr;
    bool afterCr = false;
    bool done = false;
#if defined(__SSE2__)
    // Sixteen bytes at once: where they differ, and which of them end a line.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - a >= 16 && qend - b >= 16; a += 16, b += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const auto differs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, w))) ^ 0xFFFFu;
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        unsigned ends = crs | (lfs & ~((crs << 1) | unsigned(afterCr)));
        if (differs) ends &= (differs & (0u - differs)) - 1;
        // A line is some 25 bytes: a few ends at most, counted one by one.
        for (; ends != 0 && lines < most; ends &= ends - 1) {
            lastEnd = a + std::countr_zero(ends);
            ++lines;
        }
        if (differs || lines == most) {
            done = true;
            break;
        }
        afterCr = (crs >> 15) != 0;
    }
#endif
    if (!done) {
        for (; a != end && b != qend && lines < most && *a == *b; ++a, ++b) {
            if (*a == '\r' || (*a == '\n' && !afterCr)) {
                lastEnd = a;
                ++lines;
            }
            afterCr = *a == '\r';
        }
    }
    if (lastEnd) {
        const std::ptrdiff_t at = lastEnd - p;
        p = PastLineEnd(lastEnd, end);
        q = PastLineEnd(q + at, qend);
    }
    return lines;
}

// A file read before of the same layout of fields, as it was parsed: its text and a value for
// each of its lines.
struct EarlierFile {
    std::string_view text;
    const int64_t* values;
};

// Parses the value of the line [p, eol) of the field, its first "=" at eq, into s, as ParseState
// does; false where it does not parse or lies beyond the field's limits.
inline bool ParseLineValue(const Field& f, const state::Limits& limits, const char* eq, const char* eol, int64_t& s) {
    // The year line is not read: the caller names the year the values belong to.
    if (f.scope == Scope::YearLine) {
        s = 0;
        return true;
    }
    if (eq == eol) return false;
    const std::string_view value(eq + 1, std::size_t(eol - eq - 1));
    switch (f.type) {
    case ValType::I32: {
        int32_t v = 0;
        if (!ParseFileInt32(value, v) || v < limits.lo || v > limits.hi) return false;
        s = v;
        return true;
    }
    case ValType::I64: return ParseFileInt64(value, s) && s >= limits.lo && s <= limits.hi;
    case ValType::F64: {
        double d = 0;
        if (!ParseFileReal(value, d) || !(std::fabs(d) <= state::kRealLimit)) return false;
        s = std::bit_cast<int64_t>(d);
        return true;
    }
    }
    return false;
}

// ParseState's work for a sound file, in one pass along its text with the year's runs of lines:
// the lines are split as plat::SplitLineViews splits them (CR, LF and CR LF each end one) and
// every value is parsed and checked as ParseState does. False at the first thing that is not as
// a sound file has it (a line too many or too few, a value that does not parse or lies beyond
// its field's limits): ParseState then goes through the file again and tells where it fails.
template <typename Run>
bool ParseSoundState(std::string_view text, const std::vector<Run>& runs, std::vector<int64_t>& staged) {
    std::size_t count = 0;
    for (const Run& run : runs) count += std::size_t(run.lines);
    staged.resize(count);
    const char* p = text.data();
    const char* const end = p + text.size();
    int64_t* s = staged.data();
    const std::vector<state::Limits>& fieldLimits = FieldLimits();
    for (const Run& run : runs) {
        const Field& f = kFields[run.field];
        const state::Limits limits = fieldLimits[run.field];
        for (int i = 0; i < run.lines; ++i, ++s) {
            if (p == end) return false;
            const char* eq;
            const char* eol;
            FindLine(p, end, eq, eol);
            p = PastLineEnd(eol, end);
            if (!ParseLineValue(f, limits, eq, eol, *s)) return false;
        }
    }
    return p == end;
}

// ParseSoundState with an earlier file whose lines are of the same fields one by one (a region's
// next file changes few of them): a line of the same text as the earlier one's at its place
// takes that value without being parsed again, since a text parses to the same value in the
// same field.
template <typename Run>
bool ParseSoundState(std::string_view text, const std::vector<Run>& runs, std::vector<int64_t>& staged,
                     const EarlierFile& earlier) {
    std::size_t count = 0;
    for (const Run& run : runs) count += std::size_t(run.lines);
    staged.resize(count);
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* q = earlier.text.data();
    const char* const qend = q + earlier.text.size();
    int64_t* const s = staged.data();
    const std::vector<state::Limits>& fieldLimits = FieldLimits();
    auto run = runs.begin();
    std::size_t runEnd = run == runs.end() ? 0 : std::size_t(run->lines);
    for (std::size_t line = 0; line < count;) {
        if (q) {
            const std::size_t same = SkipSameLines(p, end, q, qend, count - line);
            std::copy_n(earlier.values + line, same, s + line);
            line += same;
            if (line == count) break;
        }
        while (line >= runEnd) {
            ++run;
            runEnd += std::size_t(run->lines);
        }
        // A line that differs: parsed, and the earlier file goes on at its next line if it has one.
        if (p == end) return false;
        const char* eq;
        const char* eol;
        FindLine(p, end, eq, eol);
        p = PastLineEnd(eol, end);
        if (q) {
            const char* qeq;
            const char* qeol;
            FindLine(q, qend, qeq, qeol);
            q = qeol == qend ? nullptr : PastLineEnd(qeol, qend);
        }
        if (!ParseLineValue(kFields[run->field], fieldLimits[run->field], eq, eol, s[line])) return false;
        ++line;
    }
    return p == end;
}

}  // namespace

bool TfFunc::ReadState(int player, int year, const std::string& fileName, bool keepLines, const std::string* bytes) {
    if (fileName.empty()) return false;
    // Another player's program wrote the file: a link under its name could point anywhere. The
    // name is looked at again only when it could not be read, to tell a missing file from one
    // that cannot be read.
    // Bytes handed in are read where they lie, uncopied. A file that is the very version whose
    // bytes the region's last read of the year holds is not read again (a region's end-of-turn
    // file is often its new-year file under a second name).
    StateRead& last = stateReads_[std::size_t(player)];
    const std::string& lastBytes = StateReadBytes(player);
    plat::FileVersion version;
    bool known = false;
    bool read = bytes != nullptr;
    if (!bytes) {
        static const plat::FileVersion none;
        const plat::ReadOutcome outcome = plat::ReadFileIfChanged(fileName, plat::Links::Refuse, readText_, version,
                                                                  last.year == year ? last.version : none);
        read = outcome != plat::ReadOutcome::Failed;
        known = outcome == plat::ReadOutcome::Known;
    }
    const std::string& text = bytes ? *bytes : known ? lastBytes : readText_;
    int error = 0;
    const plat::Unreadable why = read ? plat::Unreadable::No : plat::WhyUnreadable(fileName, plat::Links::Refuse, &error);
    if (why == plat::Unreadable::Missing) return false;
    CheckPlayer(player);
    // Every member must be addressable at (player, year) before anything is taken.
    if (RunBlocks& c = runBlocks_[std::size_t(player)]; c.addressable != year) {
        for (const Field& f : kFields)
            if (f.at) f.at(*this, player, year);
        c.addressable = year;
    }

    auto fail = [&](char stage, int line) { return ReportInvalidFile(fileName, stage, line); };
    if (!read) return ReportUnreadableFile(fileName, why, error);
    std::vector<std::string_view>& lines = readLines_;
    // The writer's own bytes handed back are known to be the same without a look.
    const bool parsed = last.year == year && (&lastBytes == &text || lastBytes == text);
    // A field's values lie together: each run of its lines is parsed and stored in one go.
    if (readRunsYear_ != year) {
        // The writer's runs, where it laid out the year already.
        if (stateLinesYear_ == year)
            readRuns_ = stateRuns_;
        else
            LayOutRuns(year, readRuns_);
        readRunsYear_ = year;
    }
    if (keepLines) plat::SplitLineViews(text, lines);
    if (!parsed) {
        // The region's last file, where its lines are of the same fields as this one's: the
        // lines this one has unchanged are taken from it.
        const bool compared = last.year == year;
        const EarlierFile earlier{lastBytes, last.values.data()};
        last.year = -1;  // until the file has proved sound
        last.writers = false;
        last.built = false;
        last.version = {};
        // A sound file is parsed in one pass; any other is gone through line by line, which
        // tells the line where it fails.
        bool sound = false;
        if (compared) {
            sound = ParseSoundState(text, readRuns_, parsedValues_, earlier);
            if (sound) last.values.swap(parsedValues_);
        } else {
            sound = ParseSoundState(text, readRuns_, last.values);
        }
        if (!sound) {
            if (!keepLines) plat::SplitLineViews(text, lines);
            if (!ParseState(year, lines, last.values, fail)) return false;
        }
        last.year = year;
        // Bytes read from the disk are taken over, with the lines that point into them (a file
        // that parsed is far longer than a string holds in itself); the buffer of the bytes
        // before takes the next read.
        if (&text == &readText_)
            last.bytes.swap(readText_);
        else
            last.bytes.assign(text);
    }
    // The bytes held are those of the version read from the disk.
    if (!bytes) last.version = version;
    const int64_t* staged = last.values.data();
    void* const* blocks = BlocksOfRuns(player, year, readRuns_);
    for (const StateRun& run : readRuns_) {
        const Field& f = kFields[run.field];
        void* const block = *blocks++;
        // The year line is not taken: the caller's year counts, not the file's.
        if (f.scope != Scope::YearLine) {
            switch (f.type) {
            case ValType::I32: {
                int32_t* to = static_cast<int32_t*>(block) + run.element;
                for (int i = 0; i < run.lines; ++i) to[i] = int32_t(staged[i]);
                break;
            }
            // A real is staged by its bits.
            case ValType::I64:
            case ValType::F64:
                std::memcpy(static_cast<int64_t*>(block) + run.element, staged, std::size_t(run.lines) * sizeof *staged);
                break;
            }
        }
        staged += run.lines;
    }
    // Copying some 600 lines of every file would cost a replay more than their parsing: only
    // the bytes are kept, and the lines made of them when asked for. The file's bytes are the
    // region's last state read, which stay until the region's next state is read or written,
    // and either of those makes lines of its own pending.
    if (!keepLines) {
        pendingLines_ = StateReadBytes(player);
        linesPending_ = true;
        return true;
    }
    linesPending_ = false;
    // The line buffer keeps its strings' storage from one file to the next.
    FileLines.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) FileLines[i].assign(lines[i]);
    return true;
}
