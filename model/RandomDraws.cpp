// The random-draw file: the host's draws of every random event of a year, read by every player.
#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TfFunc.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

using namespace vd;

vd::DrawRandom::DrawRandom() {
    std::random_device rd;
    Seed((uint64_t(rd()) << 32) ^ rd());
}

void vd::DrawRandom::Seed(uint64_t seed) {
    std::seed_seq seq{uint32_t(seed), uint32_t(seed >> 32)};
    engine_.seed(seq);
}

int32_t vd::DrawRandom::Next() {
    constexpr uint64_t kRange = 10000;
    constexpr uint64_t kLimit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % kRange);
    for (;;) {
        const uint64_t r = engine_();
        if (r < kLimit) return int32_t(r % kRange);
    }
}

// Once per program run, however many games and models it holds.
vd::DrawRandom& vd::ProgramDrawRandom() {
    static DrawRandom source;
    return source;
}

namespace {

constexpr int kSlotLines = 15;
constexpr int kWorldLines = 2;

// The eleven single draws of a slot, after its four yield draws, in file order.
struct SlotDraw {
    const char* key;
    PY<int32_t> TfFuncState::*member;
};
constexpr std::array<SlotDraw, 11> kSlotDraws = {{
    {"Ev_Random_Drought", &TfFuncState::Ev_Random_Drought},
    {"Ev_Random_FlashFloods", &TfFuncState::Ev_Random_FlashFloods},
    {"Ev_Random_NuclearAccident", &TfFuncState::Ev_Random_NuclearAccident},
    {"Ev_Random_DeadlyVirus", &TfFuncState::Ev_Random_DeadlyVirus},
    {"Ev_Random_War", &TfFuncState::Ev_Random_War},
    {"Ev_Random_WarNuclear", &TfFuncState::Ev_Random_WarNuclear},
    {"Ev_Random_TerrNuclear", &TfFuncState::Ev_Random_TerrNuclear},
    {"Ev_Random_FinancialCrisisStarts", &TfFuncState::Ev_Random_FinancialCrisisStarts},
    {"Ev_Random_War_Severity", &TfFuncState::Ev_Random_War_Severity},
    {"Ev_Random_WarNuclear_Severity", &TfFuncState::Ev_Random_WarNuclear_Severity},
    {"Ev_Random_DeadlyVirus_Severity", &TfFuncState::Ev_Random_DeadlyVirus_Severity},
}};

// Member of line `line` (0-based) of a slot's part.
int32_t& SlotValue(TfFuncState& s, int p, int y, int line) {
    if (line < 4) return s.Ev_Random_AgriculturalYields(p, y, line + 1);
    return (s.*kSlotDraws[std::size_t(line - 4)].member)(p, y);
}

std::string SlotKey(int p, int line) {
    if (line < 4) return "Ev_Random_AgriculturalYields" + std::to_string(line + 1) + std::to_string(p);
    return kSlotDraws[std::size_t(line - 4)].key + std::to_string(p);
}

// A draw as the file holds it: an integer 0..9999 after the first "=".
std::optional<int32_t> DrawValue(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    int32_t v = 0;
    if (!ParseFileInt32(line.substr(eq + 1), v) || v < 0 || v > 9999) return std::nullopt;
    return v;
}

// The draws of a file's lines, each checked: none when the file has the wrong count of lines
// for the slots played (a world game reads slot 1 of a regional file as well) or a value that is
// no draw; then `stage` and `line` say where, as a refusal names it.
std::optional<std::vector<int32_t>> ParsedDraws(const std::vector<std::string_view>& lines, int slots, bool world,
                                                char& stage, int& line) {
    const int expected = kWorldLines + kSlotLines * slots;
    const int regional = kWorldLines + kSlotLines * 8;
    const int found = int(lines.size());
    if (found != expected && !(world && found == regional)) {
        stage = 'L';
        line = found < expected ? found : expected;
        return std::nullopt;
    }
    std::vector<int32_t> values(static_cast<std::size_t>(found));
    for (int i = 0; i < found; ++i) {
        auto v = DrawValue(lines[std::size_t(i)]);
        if (!v) {
            stage = 'V';
            line = i;
            return std::nullopt;
        }
        values[std::size_t(i)] = *v;
    }
    return values;
}

}  // namespace

void TfFunc::SetRandomDrawSeed(uint64_t seed) { ProgramDrawRandom().Seed(seed); }

std::string TfFunc::RandomDrawFileName(int year) const {
    return plat::JoinPath(GameDir, GameName, RandomDrawBaseName(year));
}

std::string TfFunc::RandomDrawBaseName(int year) { return std::to_string(year) + "-RndEv.ini"; }

void TfFunc::WriteRandomDraws() {
    const int y = CurrentYear;
    const int slots = PlayingSlots();
    DrawRandom& src = ProgramDrawRandom();
    // Check the year before the first draw, so a bad year leaves the generator where it was.
    (void)Ev_Random_AbruptSeaLevelRise(y);
    (void)Ev_Random_Drought(1, y);

    std::vector<std::string> lines;
    lines.reserve(std::size_t(kWorldLines + kSlotLines * slots));
    Ev_Random_AbruptSeaLevelRise(y) = src.Next();
    Ev_Random_MethaneClathratesEruption(y) = src.Next();
    lines.push_back("Ev_Random_AbruptSeaLevelRise=" + std::to_string(Ev_Random_AbruptSeaLevelRise(y)));
    lines.push_back("Ev_Random_MethaneClathratesEruption=" +
                    std::to_string(Ev_Random_MethaneClathratesEruption(y)));
    for (int p = 1; p <= slots; ++p) {
        for (int line = 0; line < kSlotLines; ++line) {
            int32_t& v = SlotValue(*this, p, y, line);
            v = src.Next();
            lines.push_back(SlotKey(p, line) + "=" + std::to_string(v));
        }
    }
    const std::string text = plat::JoinLines(lines, "\r\n");
    const std::string path = RandomDrawFileName(y);
    // The year's draws that a close of this turn already filed are the game's: the turn was
    // closed, and its files and its events came of them. A host started again after it handed
    // them in keeps them, since the others may hold them already; so does a single player's game
    // whose turn goes on as it was ended, its save lost, and is closed again, so that the closed
    // turn's files and events come out as they were. The generator has drawn all the same, as a
    // close tried again in the same run draws them anew from where the first try began, so that
    // no later year draws what this one did. A single player's folder holds no file but its own;
    // one that is no whole draw file is drawn anew.
    const std::optional<std::string> there = plat::ReadFileBytes(path, plat::Links::Refuse);
    if (GameMode > 1) {
        const std::string kind = RandomDrawFileName(0);
        if (there && *there != text && NotedHandedIn(kind, *there) && ReadRandomDraws(y)) return;
        NoteHandedIn(kind, text);
    } else if (there && *there != text) {
        char stage = 0;
        int at = 0;
        if (ParsedDraws(plat::SplitLineViews(*there), slots, PlayingWorld, stage, at) && ReadRandomDraws(y)) return;
    }
    plat::WriteFileAtomic(path, text);
}

// The draws of every turn that the game closed before the one in play, taken from the generator
// without a value kept, as those closes took them: a host's program started again, its generator
// seeded as at the game's start (the headless driver's seed), goes on drawing the chances that
// the game would have drawn had it not stopped. The turn in play is not counted even where its
// close filed the new year's draws before the program stopped: closing it again draws them once
// more (and keeps the file), as the close without the stop drew them once.
void TfFunc::SkipDrawsOfClosedTurns() {
    const int perYear = kWorldLines + kSlotLines * PlayingSlots();
    DrawRandom& src = ProgramDrawRandom();
    for (int y = StartYear + 5; y <= CurrentYear; y += 5)
        for (int i = 0; i < perYear; ++i) (void)src.Next();
}

// The file is checked whole before a value is stored: a file of the wrong length or with a
// value that is no draw 0..9999 leaves the model as it was and is reported.
bool TfFunc::ReadRandomDraws(int year) {
    const std::string fileName = RandomDrawFileName(year);
    (void)Ev_Random_AbruptSeaLevelRise(year);
    (void)Ev_Random_Drought(1, year);
    // A link under the name is no file of the host's: it is refused like a damaged file. The
    // name is looked at again only when it could not be read, to tell a missing file from one.
    const std::optional<std::string> read = plat::ReadFileBytes(fileName, plat::Links::Refuse);
    int error = 0;
    const plat::Unreadable why = read ? plat::Unreadable::No : plat::WhyUnreadable(fileName, plat::Links::Refuse, &error);
    if (why == plat::Unreadable::Missing)
        throw plat::FileError(Tr("Cannot read the file") + "\r\r" + fileName + "\r\r" + Tr("It is missing."));
    auto fail = [&](char stage, int line) { return ReportInvalidFile(fileName, stage, line); };
    if (!read) return ReportUnreadableFile(fileName, why, error);
    const std::vector<std::string_view> lines = plat::SplitLineViews(*read);

    const int slots = PlayingSlots();
    char stage = 0;
    int at = 0;
    const std::optional<std::vector<int32_t>> draws = ParsedDraws(lines, slots, PlayingWorld, stage, at);
    if (!draws) return fail(stage, at);
    const std::vector<int32_t>& values = *draws;

    Ev_Random_AbruptSeaLevelRise(year) = values[0];
    Ev_Random_MethaneClathratesEruption(year) = values[1];
    for (int p = 1; p <= slots; ++p)
        for (int line = 0; line < kSlotLines; ++line)
            SlotValue(*this, p, year, line) = values[std::size_t(kWorldLines + (p - 1) * kSlotLines + line)];
    return true;
}
