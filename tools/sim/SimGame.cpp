// A single-player game played from start to end without windows and without decisions.
#include "SimGame.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"
#include "platform/Version.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/SessionDirectory.h"
#include "setup/TfInitGame.h"
#include "setup/TurnEvents.h"

namespace vd::sim {

namespace {

// Collects what the model says through its message box; the answer is always OK.
class SimServices : public ModelServices {
public:
    explicit SimServices(SimResult& result) : result_(result) {}
    int MessageBox(const std::string& text, int kind, int) override {
        result_.messages.push_back(text);
        if (kind == 1) ++result_.errorMessages;
        return 1;
    }

private:
    SimResult& result_;
};

// Puts the model's services back however the game ends.
struct ServicesGuard {
    TfFunc& f;
    ~ServicesGuard() { f.SetServices(nullptr); }
};

// The turn screen's side of the model without its windows: the snapshot it keeps of the turn
// and the recalculation whenever the state has moved away from that snapshot.
class HeadlessScreen {
public:
    explicit HeadlessScreen(TfFunc& f) : f_(f) {}

    void StartGame() {
        f_.SnapshotState("Save", 1);
        // A welfare that no turn has makes the first refresh draw everything.
        f_.SetValI(f_.CurrentPlayer, kSnapshotYear1, "Welfare", -1);
        f_.UpdatePlantUnitCosts(true);
        f_.ComputeEnergyBalance(f_.CurrentPlayer, f_.CurrentYear, true);
        f_.UpdateAgriculturalPractices();
        Refresh(2);
    }

    // Mode 0 recalculates only; modes 1 and 2 also take the snapshot that the screen draws.
    // The undo steps of mode 2 belong to a person at the screen and are left out.
    void Refresh(int mode) {
        if (!f_.StateDiffersFromSnapshot(1)) return;
        f_.Recalculate(f_.CurrentPlayer, f_.CurrentYear, true);
        f_.Recalculate(f_.CurrentPlayer, f_.CurrentYear, true);
        if (mode >= 1) f_.SnapshotState("Save", 1);
    }

private:
    TfFunc& f_;
};

// A game played by one program has every file at once; anything missing means a file was not
// written, which no waiting would mend.
void NoWait(TfFunc& f, bool fin, const std::string& letters) {
    std::string missing;
    f.TurnFilesStatus(fin, missing);
    if (missing.find_first_of(letters) != std::string::npos)
        throw std::runtime_error("turn files of " + std::to_string(f.CurrentYear) + " missing: " + missing);
}

// Points the program folder, the documents folder and the per-user key store at the game's
// player folder while the game is played, so that what the game keeps for its player stays
// beside the game; the program folder as it was and the defaults of the others come back after.
class PlayerFolderGuard {
public:
    explicit PlayerFolderGuard(const std::string& folder) : programDir_(plat::ProgramDir()) {
        plat::SetProgramDir(folder);
        TfFunc::SetDocumentsDir(plat::JoinPath(folder, "Documents"));
        plat::SetUserKeyStoreFile(plat::JoinPath(folder, "UserKeys.ini"));
    }
    ~PlayerFolderGuard() {
        plat::SetUserKeyStoreFile("");
        TfFunc::SetDocumentsDir("");
        plat::SetProgramDir(programDir_);
    }
    PlayerFolderGuard(const PlayerFolderGuard&) = delete;
    PlayerFolderGuard& operator=(const PlayerFolderGuard&) = delete;

private:
    std::string programDir_;
};

// Removes a folder of an earlier run with everything in it; a link in its place is refused.
void RemoveEarlierFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_symlink(folder))
        throw std::runtime_error(folder.string() + " is a link, not a folder of this game");
    std::filesystem::remove_all(folder, ec);
    if (ec) throw std::runtime_error(folder.string() + ": " + ec.message());
}

// The year's figures as a longer game has them: the rest of the turn runs as in every other
// turn but the save (the turn summary's bookkeeping, the screen's recalculations, the events
// screen's lists, research and obsolete capacity), and then the year's emissions and climate
// are computed again with the computer-run regions moved, as the next five-year advance does
// first.
void CompleteLastYear(TfFunc& f, HeadlessScreen& screen) {
    TurnSequence::AfterSummary(f);
    screen.Refresh(1);
    PrepareTurnEvents(f, true);
    TurnSequence::ResearchAndCapacity(f);
    screen.Refresh(2);
    f.ClimateStep(f.CurrentYear);
}

void AppendNumber(std::string& out, double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

std::string SimSessionId(const SimOptions& o) {
    std::string id = "Sim-S" + std::to_string(o.scenario) + "-" + std::to_string(o.startYear) + "-" +
                     std::to_string(o.endYear);
    return id + (o.world ? "-World" : "-R" + std::to_string(o.region));
}

void CheckOptions(const SimOptions& o) {
    if (!FindScenario(o.scenario))
        throw std::invalid_argument("scenario " + std::to_string(o.scenario) +
                                    " is not one of 1, 2, 3, 5, 6, 7");
    auto year = [](const char* what, int y) {
        if (y < kFirstYear || y > kLastYear || y % 5 != 0)
            throw std::invalid_argument(std::string(what) + " year " + std::to_string(y) +
                                        " is not a turn year from 1900 to 2200");
    };
    year("start", o.startYear);
    year("end", o.endYear);
    if (o.startYear >= o.endYear)
        throw std::invalid_argument("the start year must lie before the end year");
    if (o.region < 0 || o.region > 7)
        throw std::invalid_argument("region " + std::to_string(o.region) + " is not 0 to 7");
    if (o.dir.empty()) throw std::invalid_argument("no folder is given for the game");
}

std::string SimPlayerFolder(const SimOptions& o) { return plat::JoinPath(o.dir, SimSessionId(o) + "-player"); }

void CheckPaths(const SimOptions& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(o.dir).lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();  // "games/" names the folder games
    if (fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) throw std::invalid_argument(o.dir + " is not a folder");
    } else {
        // Only the last folder of the path is made: a mistyped path makes nothing.
        const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
        if (!fs::is_directory(parent, ec))
            throw std::invalid_argument(o.dir + " cannot be made: " + parent.string() + " is not a folder");
    }
    if (o.csv.empty()) return;
    // The table is written to a temporary name beside it and renamed: its folder must take a
    // new file, and the name must not be a folder.
    const fs::path csv(o.csv);
    const fs::path folder = csv.has_parent_path() ? csv.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        throw std::invalid_argument("the table " + o.csv + " cannot be written: " + folder.string() +
                                    " is not a folder");
    if (fs::is_directory(csv, ec) || csv.filename().empty())
        throw std::invalid_argument("the table " + o.csv + " cannot be written: it names a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::invalid_argument("the table " + o.csv + " cannot be written: " + folder.string() +
                                    " does not take new files");
}

SimResult RunSimulation(TfFunc& f, const SimOptions& o) {
    CheckOptions(o);
    SimResult result;
    SimServices services(result);
    f.SetServices(&services);
    ServicesGuard restoreServices{f};

    CheckPaths(o);
    const std::string& dir = o.dir;
    const std::string id = SimSessionId(o);
    const std::string player = SimPlayerFolder(o);
    {
        // A run starts from an empty game folder, no game file and an empty player folder: the
        // turn and climate files of an earlier run would otherwise be read as this game's
        // history, and its settings would say what this game did.
        std::error_code ec;
        std::filesystem::create_directory(dir, ec);
        if (ec) throw std::runtime_error(dir + ": " + ec.message());
        RemoveEarlierFolder(std::filesystem::path(dir) / id);
        RemoveEarlierFolder(player);
        // The earlier run's game file says that its session has started; nobody could join it.
        std::filesystem::remove(GameFilePath(dir, id), ec);
        if (ec) throw std::runtime_error(GameFilePath(dir, id) + ": " + ec.message());
        // The player's settings start as the program's: the model reads some of its keys.
        std::filesystem::create_directories(plat::JoinPath(player, "Add"), ec);
        if (ec) throw std::runtime_error(player + ": " + ec.message());
        const std::string settings = plat::settings::SettingsFile();
        if (plat::FileExists(settings))
            std::filesystem::copy_file(settings, plat::JoinPath(player, plat::settings::kFileName), ec);
        if (ec) throw std::runtime_error(settings + ": " + ec.message());
    }
    const std::string regionData = o.regionDataDir.empty() ? plat::ProgramPath("DataDefs") : o.regionDataDir;
    PlayerFolderGuard playerFolder(player);

    if (o.seed) {
        TfFunc::SetRandomDrawSeed(*o.seed);
        f.SetEventRandomSeed(*o.seed);
    }

    const std::string version = plat::ProgramVersionText();
    f.VersionText = version;
    // Prepared as the settings dialog prepares a single player's session: the definition, then
    // the player registered as number 1 before the name is known.
    const SessionDirectory session(dir);
    if (session.WriteDefinition(id, version, 1) != SessionDirectory::PrepareStatus::Prepared)
        throw std::runtime_error(dir + ": the session cannot be prepared here");
    if (const JoinResult joined = session.Join("", version, false);
        joined.status != JoinStatus::Registered || joined.number != 1)
        throw std::runtime_error(dir + ": the player cannot be registered");
    const ScenarioEntry& scenario = *FindScenario(o.scenario);
    result.gameFile = GameFilePath(dir, id);
    WriteGameFile(result.gameFile,
                  SinglePlayerGame(scenario, o.startYear, o.endYear, o.region, o.world, "Sim", id, version));

    f.SetIsHost(true);
    f.SetCurrentPlayer(1);
    TfInitGame init(f);
    init.SetRegionDataDir(regionData);
    init.InitGameFromFile(result.gameFile);

    f.BeginTurn();
    HeadlessScreen screen(f);
    screen.StartGame();

    TurnSequence::Screens screens;
    screens.refresh = [&](int mode) { screen.Refresh(mode); };
    // The events screen's lists of the turn; the responses to them are a person's choice.
    screens.events = [&] { PrepareTurnEvents(f, true); };
    while (f.CurrentYear < f.EndYear) {
        const int year = f.CurrentYear;
        const bool ended = TurnSequence::Run(f, NoWait, screens);
        if (o.progress) *o.progress << year << " -> " << f.CurrentYear << '\n';
        if (ended) {
            result.endedByTest = true;
            CompleteLastYear(f, screen);
            break;
        }
    }
    result.lastYear = f.CurrentYear;
    if (!o.csv.empty()) WriteCsv(f, o.csv, result.lastYear);
    return result;
}

std::string CsvTable(TfFunc& f, int lastYear) {
    static constexpr const char* kColumns[7] = {"population", "gdp", "energy", "co2_emissions",
                                                "co2_ppm", "temperature", "sea_level"};
    std::string out = "year";
    for (const char* c : kColumns) out += std::string(",") + c;
    for (int p = 1; p <= 8; ++p)
        for (const char* c : kColumns) out += std::string(",") + c + "_" + std::to_string(p);
    out += "\r\n";

    // In world play slot 1 is the World; the other slots keep their regions' starting data.
    const int worldSlots = f.PlayingSlots();
    for (int y = kFirstYear; y <= lastYear; ++y) {
        double population[9] = {};
        double gdp[9] = {};
        double energy[9] = {};
        double co2[9] = {};
        // Before the start every series is yearly. In the game the model sets a turn's energy
        // intensities, and a computer-run region's whole state, once a turn, for the turn year;
        // the years in between take that turn year's figures, as the model's own emissions do.
        const int turnYear = y > f.StartYear ? y / 5 * 5 : y;
        for (int p = 1; p <= 8; ++p) {
            const int held = f.PlayerNames(p) == "AI" ? turnYear : y;
            population[p] = f.GetPopulation(p, held);
            gdp[p] = f.GetGDP(p, held, false);
            energy[p] = double(f.ElectricityDemand(p, turnYear)) + f.LiquidsDemand(p, turnYear);
            co2[p] = f.GetEmissions(p, y, "CO2", true);
            if (p <= worldSlots) {
                population[0] += population[p];
                gdp[0] += gdp[p];
                energy[0] += energy[p];
            }
        }
        co2[0] = f.GetEmissions(0, y, "CO2", true);
        const double ppm = f.GetConcentration(y, "CO2");
        const double temperature = f.GetTempChange(y);
        const double sea = f.SeaLevelRise(y);

        out += std::to_string(y);
        for (int p = 0; p <= 8; ++p) {
            for (double v : {population[p], gdp[p], energy[p], co2[p], ppm, temperature, sea}) {
                out += ',';
                AppendNumber(out, v);
            }
        }
        out += "\r\n";
    }
    return out;
}

void WriteCsv(TfFunc& f, const std::string& path, int lastYear) {
    plat::WriteFileAtomic(path, CsvTable(f, lastYear));
}

}  // namespace vd::sim
