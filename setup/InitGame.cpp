// Building a game: the game file's settings and each slot's series from its region data file.
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "platform/Translation.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "setup/GameFile.h"
#include "setup/SafeNames.h"
#include "setup/TfInitGame.h"

using namespace vd;

TfInitGame* fInitGame = nullptr;

namespace {

constexpr int kDecadeFirst = 1900;
constexpr int kDecadeLast = 2200;
constexpr int kTurnYears = 5;

std::string KeyName(std::string_view section, std::string_view key) {
    return "[" + std::string(section) + "] " + std::string(key);
}

// What is wrong, in the player's language: the text's translation with its values put in.
std::string Said(const TfFunc& f, const std::string& text, const std::vector<std::string>& values = {}) {
    return plat::FillIn(f.Tr(text), values);
}

// The keys of one file, read through the settings service (for a region data file, through
// its read cache). Every value is a whole number in decimal unless the caller reads text.
class KeyReader {
public:
    KeyReader(const TfFunc& f, std::string file, plat::Links links = plat::Links::Follow)
        : f_(f), file_(std::move(file)), links_(links) {}
    // The file as read once into `doc` (an empty document for a file that could not be read),
    // which answers as a read of the file would; while the read cache is open, the cache does.
    KeyReader(const TfFunc& f, std::string file, const plat::IniDocument& doc)
        : f_(f), file_(std::move(file)), doc_(&doc) {}

    std::string Text(std::string_view section, std::string_view key) const {
        if (doc_ && !plat::IniCacheOpen()) return doc_->Read(section, key).value_or(std::string());
        return plat::ReadIni(file_, section, key, links_);
    }

    // A key the build cannot do without: missing or not a whole number is refused.
    int32_t Int(std::string_view section, std::string_view key) const {
        const std::string text = Text(section, key);
        if (text.empty()) throw SetupError(file_, KeyName(section, key), Said(f_, "missing"));
        return IntOf(text, section, key);
    }

    // A key that may be empty; a value that is there must still be a whole number.
    std::optional<int32_t> OptionalInt(std::string_view section, std::string_view key) const {
        const std::string text = Text(section, key);
        if (text.empty()) return std::nullopt;
        return IntOf(text, section, key);
    }

    int32_t IntInRange(std::string_view section, std::string_view key, int lo, int hi) const {
        const int32_t v = Int(section, key);
        if (v < lo || v > hi)
            throw SetupError(file_, KeyName(section, key),
                             Said(f_, "%1 is outside %2 to %3", {std::to_string(v), std::to_string(lo), std::to_string(hi)}));
        return v;
    }

    const std::string& File() const { return file_; }

private:
    int32_t IntOf(const std::string& text, std::string_view section, std::string_view key) const {
        int32_t v = 0;
        if (!ParseFileInt32(text, v))
            throw SetupError(file_, KeyName(section, key), Said(f_, "\"%1\" is not a whole number", {text}));
        return v;
    }

    const TfFunc& f_;
    std::string file_;
    plat::Links links_ = plat::Links::Refuse;
    const plat::IniDocument* doc_ = nullptr;
};

// Fossil-fuel and oil resource choices of the game file as factors of the region data's amounts.
double ReserveFactor(int32_t choice) {
    switch (choice) {
    case 0: return 0.2;
    case 1: return 0.5;
    case 3: return 2;
    case 4: return 5;
    case 5: return 10;
    default: return 1.0;
    }
}

double BudgetFactorOf(const std::string& text) {
    if (text == "0") return 0.8;
    if (text == "1") return 0.9;
    if (text == "3") return 1.1;
    if (text == "4") return 1.2;
    return 1.0;
}

// Closes the region data file's read cache however the slot's reading ends.
struct CacheGuard {
    explicit CacheGuard(const std::string& file) { plat::OpenIniCache(file); }
    ~CacheGuard() { plat::CloseIniCache(); }
    CacheGuard(const CacheGuard&) = delete;
    CacheGuard& operator=(const CacheGuard&) = delete;
};

constexpr const char* kAreaLetters[5] = {"F", "C", "O", "N", "R"};

// The values of a region data file that a game computes with. The region data's own lie far
// inside (GDP up to 232,750, population up to 3,650 millions, energy use up to 5,200, reserves
// of a grade up to 120,000). A game of one region from 1900, and of the world from 1900 and
// from 2015, plays to 2200 with every value of one section (in every file, for the world) at
// either end of its range. Beyond them the model's sums outgrow what its files carry or what its
// formulas take: a GDP of 2,147,483,647 makes a year's new debt too large for the region's own
// turn file, so that the first turn stops, and biomass at ten times its bound, or air pollution
// at twice its, ends a game of the world in the root of a negative number. Population and GDP
// are above 0: every intensity divides by the year's GDP, and the GDP per head by the population.
struct DecadeRange {
    const char* section;
    int32_t lo, hi;
};
constexpr DecadeRange kDecadeRanges[] = {
    {"Population", 1, 1'000'000},       // millions
    {"GDP", 1, 10'000'000},
    {"Outlook", 0, 100},                // green to consumerist
    {"Debt", -1000, 1000},              // percent of the year's GDP
    {"Soil Quality", 0, 1000},
    {"FieldsBase", 1, 100'000},
    {"FoodEff", 0, 10'000},             // hundredths
    {"Pollution Air", 0, 500},          // hundredths
    {"Pollution Water", 0, 1000},
    {"Pollution Persistent", 0, 1000},
    {"Pollution OtherGHG", 0, 1000},
    {"Medic", 0, 4},                    // the protection levels there are
    {"EnUseC", 0, 100'000},
    {"EnUseO", 0, 100'000},
    {"EnUseG", 0, 100'000},
    {"EnUseN", 0, 100'000},
    {"EnUseH", 0, 100'000},
    {"EnUseR", 0, 100'000},
    {"EnUseB", 0, 10'000},
    {"ExtrC", 0, 10'000},
    {"ExtrO", 0, 10'000},
    {"ExtrG", 0, 10'000},
    {"Deforest", -1000, 100'000},
};
constexpr int32_t kMaxReserveGrade = 100'000'000;
constexpr int32_t kMaxFertilityMultiplier = 1000;

const DecadeRange& DecadeRangeOf(std::string_view section) {
    for (const DecadeRange& r : kDecadeRanges)
        if (section == r.section) return r;
    throw std::logic_error("no range for [" + std::string(section) + "]");
}

// What is wrong with a game file that cannot be read, in the player's words; the system's own
// reason stays as the system gives it.
std::string UnreadableGameFile(const TfFunc& f, const std::string& file) {
    int error = 0;
    switch (plat::WhyUnreadable(file, plat::Links::Refuse, &error)) {
    case plat::Unreadable::Missing: return Said(f, "the game file is missing");
    case plat::Unreadable::Link:
        return Said(f, "the game file is a link, which is never followed in a shared directory; the game file itself is needed");
    case plat::Unreadable::NotAFile: return Said(f, "the game file is not a file");
    case plat::Unreadable::TooLarge:
        return Said(f, "the game file is larger than %1 MB, which no game file comes near", {std::to_string(plat::kReadLimit >> 20)});
    default:
        return Said(f, "the game file cannot be read") + (error ? " (" + std::string(std::strerror(error)) + ")" : std::string());
    }
}

}  // namespace

TfInitGame::TfInitGame(TfFunc& model) : f_(model) {}

std::string TfInitGame::RegionDataFile(int region) const {
    const std::string dir = regionDataDir_.empty() ? plat::ProgramPath("DataDefs") : regionDataDir_;
    return plat::JoinPath(dir, "R" + std::to_string(region) + ".txt");
}

void TfInitGame::InitGameFromFile(const std::string& gameFile) {
    // The program's cursor and the model's busy mark end with the build, also a failed one.
    struct Busy {
        TfFunc& f;
        const std::function<void(bool)>& cursor;
        Busy(TfFunc& model, const std::function<void(bool)>& c) : f(model), cursor(c) {
            if (cursor) cursor(true);
        }
        ~Busy() {
            f.InitBusy = 0;
            if (cursor) cursor(false);
        }
    } busy(f_, busyCursor_);

    // What the caller set before the build, and what describes the program, survives the reset.
    const int32_t currentPlayer = f_.CurrentPlayer;
    const byte isHost = f_.IsHost;
    f_.ResetState();
    f_.CurrentPlayer = currentPlayer;
    f_.IsHost = isHost;
    if (currentPlayer < 1 || currentPlayer > 8) ThrowIndexError(currentPlayer, 1, 8, 1);

    auto w = std::make_unique<Work>();
    w->gameFile = gameFile;
    // The game file lies in the shared session directory.
    auto game = plat::IniDocument::Load(gameFile, plat::Links::Refuse);
    if (!game) throw SetupError(gameFile, UnreadableGameFile(f_, gameFile));
    w->game = std::move(*game);
    ReadHeader(*w);
    for (int p = 1; p <= 8; ++p) ReadSlot(*w, p);
    if (f_.PlayingWorld == 1) WorldTotals(*w);
    WorldStart(*w);
    // Every program builds the same start climate; the end of the first turn goes back to it.
    f_.KeepTurnClimate();
}

void TfInitGame::ReadHeader(Work& w) {
    const KeyReader game(f_, w.gameFile, w.game);
    // Every key is checked before the model or the disk is touched by it.
    const std::string sessionId = game.Text("General", "SessionID");
    if (sessionId.empty()) throw SetupError(w.gameFile, KeyName("General", "SessionID"), Said(f_, "missing"));
    if (!IsSafeName(sessionId))
        throw SetupError(w.gameFile, KeyName("General", "SessionID"),
                         Said(f_,
                              "\"%1\" is not a valid game name (letters, digits, \"-\", \"_\" and \".\", not "
                              "starting with \".\", at most 64 characters)",
                              {sessionId}));
    const int32_t scenario = game.IntInRange("Game", "Scenario", 1, 7);
    const int32_t ffChoice = game.Int("Game", "FF Reserves");
    const int32_t oilChoice = game.Int("Game", "Oil Reserves");
    // A turn is five years from 1900 on, and the game ends when a turn reaches its end year: a
    // year between two turns would never be reached (or start a turn whose years the model never
    // computed), and a game has at least one turn.
    const auto turnYear = [&](const char* key) {
        const int32_t year = game.IntInRange("Game", key, kDecadeFirst, kDecadeLast);
        if ((year - kDecadeFirst) % kTurnYears != 0)
            throw SetupError(w.gameFile, KeyName("Game", key),
                             Said(f_, "%1 is no year in which a turn begins (1900, 1905, 1910, ...)", {std::to_string(year)}));
        return year;
    };
    const int32_t startYear = turnYear("Year Start");
    const int32_t endYear = turnYear("Year End");
    if (startYear >= endYear)
        throw SetupError(w.gameFile, KeyName("Game", "Year Start"),
                         Said(f_, "%1 is not before the end year %2", {std::to_string(startYear), std::to_string(endYear)}));
    const int32_t playersNo = game.IntInRange("Game", "Players No.", 1, 8);

    // The turn files of the game live in a folder named after the game beside the game file.
    const std::filesystem::path path(w.gameFile);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    f_.GameDir = folder + "/";
    f_.GameName = sessionId;
    {
        std::error_code ec;
        const std::string gameFolder = plat::JoinPath(folder, sessionId);
        // Every file of the game is written there: a link would send them wherever it points.
        if (std::filesystem::is_symlink(gameFolder, ec))
            throw plat::FileError(gameFolder + ": " + Said(f_, "the game's folder is a link"));
        std::filesystem::create_directories(gameFolder, ec);
        if (ec) throw plat::FileError(gameFolder + ": " + ec.message());
        // From here on every file of the game is opened in the folder that was checked, whatever
        // its name comes to hold.
        f_.HoldGameFolder();
    }

    f_.PlayingWorld = game.Text("Game", "WorldPlay") == "1" ? 1 : 0;
    f_.Scenario = scenario;
    f_.LoansAllowed = 1;
    f_.BankruptcyAllowed = 1;
    f_.IsTerrorism = game.Text("Game", "IsTerrorism") != "0" ? 1 : 0;
    f_.IsTrackPollutionPersistent = game.Text("Game", "IsTrackPollutionPersistent") != "0" ? 1 : 0;

    f_.CapacityLossNoted = 0;
    f_.SLDisplayedInfo.Clear();
    f_.LetterWriters().ResetHistory();
    f_.InitBusy = 1;

    f_.BudgetFactor = BudgetFactorOf(game.Text("Game", "Budget"));
    f_.FFReservesFactor = ReserveFactor(ffChoice);
    f_.OilReservesFactor = ReserveFactor(oilChoice);

    f_.StartYear = startYear;
    f_.EndYear = endYear;
    f_.CurrentYear = startYear;
    f_.GameMode = playersNo;

    w.cp = f_.GetCurrentPlayer();

    for (int y = kFirstYear; y <= kLastYear; ++y) {
        w.worldUse(y) = 0;
        w.worldOil(y) = 0;
        f_.SeaLevelAbruptRise(y) = 0;
    }
    for (int p = 1; p <= 8; ++p) {
        f_.OzoneTreatySigned(p) = startYear >= 1991 ? 1990 : 0;
        // Nuclear research starts at level 8, the first reactors; every other area at 0.
        for (int y = kFirstYear; y <= kLastYear; ++y)
            for (int a = 0; a <= 4; ++a) f_.TechnologyLevel(p, y, a) = a == kResearchNuclear ? 8 : 0;
    }
    f_.ProtectionsVis = 0;
    f_.SpaceDefencesRequired = kSpaceDefencesRequired;
    f_.PlayerNames(0).clear();
}

void TfInitGame::ReadSlot(Work& w, int p) {
    // The game file's keys of the slot are read before the region file becomes the read cache,
    // which answers every read while it is open.
    const KeyReader game(f_, w.gameFile, w.game);
    const std::string slot = "R" + std::to_string(p);
    // Every slot has a person's name or "AI"; a slot without either would be nobody's.
    f_.PlayerNames(p) = game.Text("Regions", slot + "Player");
    if (f_.PlayerNames(p).empty())
        throw SetupError(w.gameFile, KeyName("Regions", slot + "Player"), Said(f_, "missing"));
    const int32_t region = game.IntInRange("Regions", slot, 0, 7);
    f_.PRegion(p) = region;

    const std::string file = RegionDataFile(region);
    if (!plat::FileExists(file))
        throw SetupError(file, KeyName("Regions", slot), Said(f_, "the region data file is missing"));
    CacheGuard cache(file);
    ReadRegionFile(w, p, file);
}

void TfInitGame::ReadRegionFile(Work& w, int p, const std::string& file) {
    const KeyReader r(f_, file);

    static constexpr const char* kResourceKeys[3][4] = {{"ResCE", "ResCM", "ResCH", "ResCU"},
                                                        {"ResOE", "ResOM", "ResOH", "ResOU"},
                                                        {"ResGE", "ResGM", "ResGH", "ResGU"}};
    for (int res = 0; res < 3; ++res) {
        const double factor = res == 1 ? f_.OilReservesFactor : f_.FFReservesFactor;
        for (int g = 0; g < 4; ++g)
            w.grade[res][g] = r.IntInRange("Resources", kResourceKeys[res][g], 0, kMaxReserveGrade) * factor;
    }
    f_.FertilityMultiplier(p) = r.IntInRange("Population", "FertilityMultiplier", 0, kMaxFertilityMultiplier);

    static constexpr const char* kSeriesSections[Work::kSeries] = {
        "EnUseC", "EnUseO", "EnUseG", "EnUseN", "EnUseH", "EnUseR", "EnUseB", "ExtrC", "ExtrO", "ExtrG"};
    for (int Y = kDecadeFirst; Y <= kDecadeLast; Y += 10) {
        const std::string key = std::to_string(Y);
        auto value = [&](const char* section) {
            const DecadeRange& range = DecadeRangeOf(section);
            return r.IntInRange(section, key, range.lo, range.hi);
        };
        f_.PopulationInYear(p, Y) = value("Population");
        f_.GDP(p, Y) = value("GDP") * 1.0;
        f_.Outlook(p, Y) = value("Outlook");
        f_.Debt(p, Y) = value("Debt") * f_.GDP(p, Y) / 100;
        f_.SoilQuality(p, Y) = value("Soil Quality");
        f_.FoodCoeff(p, Y) = value("FieldsBase");
        f_.FieldsFoodArea(p, Y) = 100;
        f_.FieldsEnergyArea(p, Y) = 0;
        f_.FieldsArea(p, Y) = 100;
        f_.AgriculturalPractices(p, Y) = 120.0;
        f_.FoodIntensity(p, Y) = value("FoodEff") / 100.0;
        f_.PollutionIntensity_Air(p, Y) = value("Pollution Air") / 100.0;
        f_.PollutionIntensity_Water(p, Y) = value("Pollution Water") / 100.0;
        f_.PollutionIntensity_Persistent(p, Y) = value("Pollution Persistent") / 100.0;
        const double otherGHG = value("Pollution OtherGHG") / 100.0;
        for (int g = 0; g <= 2; ++g) f_.PollutionIntensity_OtherGHG(p, Y, g) = otherGHG;
        f_.MedicalPersistentPollutionProtection(p, Y) = value("Medic");
        for (int s = 0; s < Work::kSeries; ++s) w.series(s, Y) = value(kSeriesSections[s]);
        f_.LandUseCO2(p, Y) = value("Deforest");
    }

    for (int y = kDecadeFirst; y < kDecadeLast; ++y) {
        if (y % 10 == 0) continue;
        const int i = y / 10 * 10;
        const int j = i + 10;
        auto line = [&](auto& arr, auto... inner) {
            arr(p, y, inner...) = DecadeLine(arr(p, i, inner...), arr(p, j, inner...), y, i);
        };
        line(f_.PopulationInYear);
        line(f_.GDP);
        line(f_.Debt);
        line(f_.Outlook);
        line(f_.FoodCoeff);
        line(f_.SoilQuality);
        line(f_.FoodIntensity);
        line(f_.PollutionIntensity_Air);
        line(f_.PollutionIntensity_Water);
        line(f_.PollutionIntensity_Persistent);
        for (int g = 0; g <= 2; ++g) line(f_.PollutionIntensity_OtherGHG, g);
        for (int s = 0; s < Work::kSeries; ++s) w.series(s, y) = DecadeLine(w.series(s, i), w.series(s, j), y, i);
        line(f_.LandUseCO2);
        // Medical protection is a level that holds for its decade.
        f_.MedicalPersistentPollutionProtection(p, y) = f_.MedicalPersistentPollutionProtection(p, i);
    }

    ReadTechnologyDates(p, file);
    ReserveTiers(w, p);
    DerivedSeries(w, p);
    ReadProtectionDates(p, file);
    BuiltUnitHistory(p);
}

void TfInitGame::ReadTechnologyDates(int p, const std::string& file) {
    const KeyReader r(f_, file);
    for (int a = 0; a <= 4; ++a) {
        for (int n = 1; n <= 30; ++n) {
            const std::string key = std::string("Tech") + kAreaLetters[a] + "_" + std::to_string(n) + "_Date";
            const std::optional<int32_t> d = r.OptionalInt("Technology", key);
            if (!d || *d > kLastYear) continue;
            // The levels are kept from the year before the first model year on.
            if (*d < RYear1899::lo)
                throw SetupError(file, KeyName("Technology", key),
                                 Said(f_, "%1 is before %2", {std::to_string(*d), std::to_string(RYear1899::lo)}));
            // A later level overwrites an earlier one from its own date on.
            for (int y = *d; y <= kLastYear; ++y) f_.TechnologyLevel(p, y, a) = n;
        }
    }
}

void TfInitGame::ReadProtectionDates(int p, const std::string& file) {
    const KeyReader r(f_, file);
    auto date = [&](const std::string& key) -> std::optional<int32_t> {
        const std::optional<int32_t> d = r.OptionalInt("Prot", key);
        if (!d || *d > kLastYear) return std::nullopt;
        if (*d < kFirstYear)
            throw SetupError(file, KeyName("Prot", key),
                             Said(f_, "%1 is before %2", {std::to_string(*d), std::to_string(kFirstYear)}));
        return d;
    };
    for (int n = 1; n <= 20; ++n) {
        const std::optional<int32_t> d = date("Prot" + std::to_string(n) + "Date");
        if (!d) continue;
        for (int y = *d; y <= kLastYear; ++y) {
            f_.ProtectionDrought(p, y) = n;
            f_.ProtectionFlashFloods(p, y) = n;
        }
    }
    if (const std::optional<int32_t> d = date("ProtHabitatsDate"))
        for (int y = *d; y <= kLastYear; ++y) f_.HabitatProtection(p, y) = 1;
}
