// A single-player game played from start to end without windows and without decisions.
#include "SimGame.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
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

// The settings file's record of the last single-player game, put back after the game.
class LastGameGuard {
public:
    LastGameGuard()
        : file_(plat::settings::SettingsFile()),
          had_(plat::FileExists(file_)),
          value_(plat::ReadIni(file_, plat::settings::kGames, plat::settings::kLastGame)) {}
    ~LastGameGuard() {
        try {
            if (value_.empty()) {
                if (had_) plat::DeleteIniKey(file_, plat::settings::kGames, plat::settings::kLastGame);
            } else {
                plat::WriteIni(file_, plat::settings::kGames, plat::settings::kLastGame, value_);
            }
        } catch (const std::exception&) {
            // The game itself is played; a settings file that cannot be written loses nothing.
        }
    }

private:
    std::string file_;
    bool had_;
    std::string value_;
};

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
}

SimResult RunSimulation(TfFunc& f, const SimOptions& o) {
    CheckOptions(o);
    SimResult result;
    SimServices services(result);
    f.SetServices(&services);
    ServicesGuard restoreServices{f};

    const std::string dir = o.dir.empty() ? plat::ProgramPath("GamesDir") : o.dir;
    const std::string id = SimSessionId(o);
    {
        // A run starts from an empty game folder and no game file: the turn and climate files of
        // an earlier run would otherwise be read as this game's history.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) throw std::runtime_error(dir + ": " + ec.message());
        const std::filesystem::path folder = std::filesystem::path(dir) / id;
        if (std::filesystem::is_symlink(folder))
            throw std::runtime_error(folder.string() + " is a link, not a game folder");
        std::filesystem::remove_all(folder, ec);
        if (ec) throw std::runtime_error(folder.string() + ": " + ec.message());
        // The earlier run's game file says that its session has started; nobody could join it.
        std::filesystem::remove(GameFilePath(dir, id), ec);
        if (ec) throw std::runtime_error(GameFilePath(dir, id) + ": " + ec.message());
    }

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
    if (!o.regionDataDir.empty()) init.SetRegionDataDir(o.regionDataDir);
    init.InitGameFromFile(result.gameFile);

    LastGameGuard lastGame;
    f.BeginTurn();
    HeadlessScreen screen(f);
    screen.StartGame();

    TurnSequence::Screens screens;
    screens.refresh = [&](int mode) { screen.Refresh(mode); };
    // The events screen's lists of the turn; the responses to them are a person's choice.
    screens.events = [&] { PrepareTurnEvents(f, true); };
    while (f.CurrentYear < f.EndYear) {
        const int year = f.CurrentYear;
        if (TurnSequence::Run(f, NoWait, screens)) {
            result.endedByTest = true;
            break;
        }
        if (o.progress) *o.progress << year << " -> " << f.CurrentYear << '\n';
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
    const int worldSlots = f.PlayingWorld == 1 ? 1 : 8;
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
