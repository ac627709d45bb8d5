// A single-player game played from start to end without windows and without decisions.
#include "SimGame.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CheckContinue.h"
#include "HistoryPlayer.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "rules/events/EventResponses.h"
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

extern char** environ;

namespace vd::sim {

std::string TerminalText(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c != '\r' && c != '\n') {
            text += c;
            continue;
        }
        text += '\n';
        // A pair of the two, in either order, is one break.
        if (i + 1 < message.size() && (message[i + 1] == '\r' || message[i + 1] == '\n') && message[i + 1] != c) ++i;
    }
    return text;
}

namespace {

// Collects what the model says through its message box; the answer is always OK.
class SimServices : public ModelServices {
public:
    explicit SimServices(SimResult& result) : result_(result) {}
    int MessageBox(const std::string& text, int kind, int) override {
        result_.messages.push_back(TerminalText(text));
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
        Refresh(vd::RefreshMode::Commit);
    }

    // A turn that the close of the turn before opened, in a program started again that took that
    // close from the game's files: the screen draws it from its first refresh on, which
    // recalculates it, as after every close.
    void TakeOpenedTurn() {
        f_.SnapshotState("Save", 1);
        f_.SetValI(f_.CurrentPlayer, kSnapshotYear1, "Welfare", -1);
    }

    // Mode 0 recalculates only; modes 1 and 2 also take the snapshot that the screen draws.
    // The undo steps of mode 2 belong to a person at the screen and are left out.
    void Refresh(vd::RefreshMode mode) {
        if (!f_.StateDiffersFromSnapshot(1)) return;
        f_.Recalculate(f_.CurrentPlayer, f_.CurrentYear, true);
        f_.Recalculate(f_.CurrentPlayer, f_.CurrentYear, true);
        if (mode != vd::RefreshMode::Recalculate) f_.SnapshotState("Save", 1);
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

bool AnswersEvents(const SimOptions& o) { return o.respondEvents || !o.responses.empty() || !o.player.empty(); }

// The pages of the turn's events whose response the options choose: the named response where
// the page offers it; every other page keeps its first response.
events::Choices ChosenResponses(TfFunc& f, const SimOptions& o, int p, int y) {
    events::Choices choices;
    if (o.responses.empty()) return choices;
    const auto any = o.responses.find("*");
    for (const std::string& e : f.SLVisibleAction.At(p, y)) {
        const events::EventInfo* info = events::FindEvent(e);
        if (!info) continue;
        events::PageChoice c = events::StartChoice(f, *info, p, y);
        for (const auto it : {o.responses.find(e), any}) {
            if (it == o.responses.end()) continue;
            const auto at = std::find(c.options.begin(), c.options.end(), it->second);
            if (at == c.options.end()) continue;
            c.selected = int(at - c.options.begin());
            choices[e] = c;
            break;
        }
    }
    return choices;
}

// The events screen's side of the turn: the turn's events listed and, when asked, answered and
// applied as the screen applies them when it closes.
void TurnEvents(TfFunc& f, const SimOptions& o) {
    if (TakeHandedInTurnEvents(f)) return;
    PrepareTurnEvents(f, true);
    const int p = f.CurrentPlayer;
    const int y = f.CurrentYear;
    if (AnswersEvents(o)) events::ApplyResponses(f, p, y, ChosenResponses(f, o, p, y), true);
}

// The current turn's events of the player's region with the responses given, as the events
// screen lists them: "  events: War: Notification; SeaLevelRise: Do nothing"; empty without any.
std::string EventsAnswered(TfFunc& f) {
    const vd::StringList& shown = f.SLVisibleAction.At(f.CurrentPlayer, f.CurrentYear);
    const vd::StringList& answers = f.SLVisibleActionT.At(f.CurrentPlayer, f.CurrentYear);
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i)
        text += (i == 0 ? "  events: " : "; ") + shown[i] + ": " + (i < answers.size() ? answers[i] : "");
    return text;
}

// The year's figures as a longer game has them: the rest of the turn runs as in every other
// turn (the turn summary's bookkeeping, the screen's recalculations, the events screen's lists,
// research and the save), and then the next turn's end up to the first steps of its five-year
// advance, which compute the year again from every region's end-of-turn file.
void CompleteLastYear(TfFunc& f, HeadlessScreen& screen, const SimOptions& o) {
    TurnSequence::AfterSummary(f);
    screen.Refresh(vd::RefreshMode::Redraw);
    TurnEvents(f, o);
    TurnSequence::ResearchAndCapacity(f);
    screen.Refresh(vd::RefreshMode::Commit);
    TurnSequence::Save(f);
    // The next turn's end up to its advance: every region as its end-of-turn file holds it. A
    // file refused there stops the game with its message, as it stops the close of every turn.
    const TfFunc::RefusalsRaise refusals(f);
    f.EndTurnFinance(f.CurrentPlayer, f.CurrentYear);
    f.SaveTurnFile(true);
    f.ReadAllPlayers(true);
    TurnSequence::RecomputeClosedYear(f, f.CurrentYear);
    // The advance computes the year's growth and climate once more before its five years, and
    // the year's climate is then taken as the host's climate file of the closed turn holds it.
    f.ComputeGDPGrowth(f.CurrentPlayer, f.CurrentYear);
    f.ClimateStep(f.CurrentYear);
    f.SaveClimateState(f.CurrentYear);
    f.LoadClimateState(f.CurrentYear);
}

// The player of the game's current slot, when one is asked for: its region's history (all eight
// regions in world play) from the folder the game's region data came from.
std::unique_ptr<HistoryPlayer> MakePlayer(TfFunc& f, const SimOptions& o, const std::string& regionData,
                                          HeadlessScreen& screen) {
    if (o.player.empty()) return nullptr;
    std::vector<int> regions;
    if (f.PlayingWorld != 0)
        regions = {0, 1, 2, 3, 4, 5, 6, 7};
    else
        regions = {f.PRegion(f.CurrentPlayer)};
    return std::make_unique<HistoryPlayer>(f, RegionHistory::Read(regionData, regions),
                                           [&screen](RefreshMode mode) { screen.Refresh(mode); });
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
    if (o.leaveYear != 0 && (o.leaveYear <= o.startYear || o.leaveYear >= o.endYear || o.leaveYear % 5 != 0))
        throw std::invalid_argument("the year to leave the game must be a turn year after the start and before the end");
    if (o.region < 0 || o.region > 7)
        throw std::invalid_argument("region " + std::to_string(o.region) + " is not 0 to 7");
    if (o.dir.empty()) throw std::invalid_argument("no folder is given for the game");
    for (const auto& [event, response] : o.responses)
        if (event != "*" && !events::FindEvent(event))
            throw std::invalid_argument("--respond: " + event + " is no event");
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
    StartGameFile(plat::settings::SettingsFile(), result.gameFile,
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
    screens.refresh = [&](vd::RefreshMode mode) { screen.Refresh(mode); };
    // The events screen's lists of the turn; the responses to them are a person's choice,
    // unless the driver is asked to answer them.
    screens.events = [&] { TurnEvents(f, o); };
    const std::unique_ptr<HistoryPlayer> historyPlayer = MakePlayer(f, o, regionData, screen);
    while (f.CurrentYear < f.EndYear && (o.leaveYear == 0 || f.CurrentYear < o.leaveYear)) {
        const int year = f.CurrentYear;
        PlayedTurn played;
        if (historyPlayer) {
            played = historyPlayer->PlayTurn();
            historyPlayer->BeforeTurnEnds();
        }
        const bool ended = TurnSequence::Run(f, NoWait, screens);
        auto report = [&] {
            if (!o.progress) return;
            *o.progress << year << " -> " << f.CurrentYear;
            if (historyPlayer)
                *o.progress << "  short of electricity " << played.electricityShort << ", liquids "
                            << played.liquidsShort << ", food " << played.foodShort << "; free funds "
                            << std::llround(played.freeFunds);
            if (AnswersEvents(o)) *o.progress << EventsAnswered(f);
            *o.progress << '\n';
        };
        // The last turn's events are drawn and answered with the rest of its year, after the
        // end-of-game test: its line waits for them.
        if (!ended) report();
        if (o.checkContinue) {
            const std::string differs = ended ? FinalScoresDiffer(f, result.gameFile, regionData)
                                              : ContinuedWorldDiffers(f, result.gameFile, regionData);
            if (!differs.empty()) throw std::runtime_error(differs);
        }
        if (ended) {
            result.endedByTest = true;
            CompleteLastYear(f, screen, o);
            report();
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

// ---- A game of several people, one program each ----

namespace {

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The hashes of the shared world under a label: the start or the year of the new turn.
void PrintHashes(TfFunc& f, const std::string& label, std::ostream& out) {
    const std::vector<FieldHash> fields = SharedStateHashes(f);
    out << "state " << label << ' ' << Hex(CombinedHash(fields)) << '\n';
    for (const FieldHash& h : fields) out << "field " << label << ' ' << h.name << ' ' << Hex(h.hash) << '\n';
    out.flush();
}

// Another program writes the files waited for; polled every 10 ms for at most ten minutes, so
// that a program that died never leaves the others waiting for ever.
void PollWait(TfFunc& f, bool fin, const std::string& letters) {
    std::string missing;
    for (int i = 0; i < 60000; ++i) {
        f.TurnFilesStatus(fin, missing);
        if (missing.find_first_of(letters) == std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("waited in vain for the turn files of " + std::to_string(f.CurrentYear) +
                             ": " + missing);
}

std::string PlayerName(int slot) { return "Player" + std::to_string(slot); }

std::string LogName(const std::string& dir, const std::string& id, int slot, const char* kind) {
    return plat::JoinPath(dir, id + "-player" + std::to_string(slot) + kind);
}

// Where a person's program keeps its settings, documents and keys: beside the game, one each.
std::string SlotPlayerFolder(const std::string& dir, const std::string& id, int slot) {
    return plat::JoinPath(dir, id + "-player" + std::to_string(slot));
}

// The final scores of every slot as the final-score window computes them: it catches up with the
// game first, which in a program that played to the end reads no file.
void PrintFinalScores(TfFunc& f, std::ostream& out) {
    std::string read;
    f.SetFileReading([&](const std::string& path) {
        if (read.empty()) read = path;
    });
    f.CatchUpYears();
    f.SetFileReading({});
    if (!read.empty()) throw std::runtime_error("the final score of the played game read " + read);
    out << "scores";
    std::string text;
    for (int p = 1; p <= 8; ++p) out << ' ' << f.ComputeScore(p, text);
    out << '\n';
    out.flush();
}

// One program's output: its hashes by label in order, the field hashes of each label, and the
// final scores of every slot once the game has ended.
struct SlotLog {
    std::vector<std::pair<std::string, std::string>> states;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> fields;
    std::string scores;
};

SlotLog ReadSlotLog(const std::string& path) {
    SlotLog log;
    const auto lines = plat::ReadTextLines(path);
    if (!lines) return log;
    for (const std::string& line : *lines) {
        std::istringstream in(line);
        std::string kind, label, a, b;
        in >> kind >> label >> a >> b;
        if (kind == "state") log.states.emplace_back(label, a);
        else if (kind == "field") log.fields[label].emplace_back(a, b);
        else if (kind == "scores") log.scores = line.substr(kind.size());
    }
    return log;
}

// What monitoring makes of a game: a model of its own built from the game file and the folder
// alone, as the monitoring window builds it (slot 1, the turn after the last complete one), its
// world and every slot's score.
struct Monitored {
    std::string hash;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string scores;
    std::vector<std::string> messages;
};

Monitored MonitorGame(const std::string& gameFile, const std::string& regionData, const std::string& folder) {
    Monitored m;
    SimResult result;
    SimServices services(result);
    auto model = std::make_unique<TfFunc>();
    TfFunc& f = *model;
    f.SetServices(&services);
    ServicesGuard restoreServices{f};
    PlayerFolderGuard playerFolder(folder);
    f.VersionText = plat::ProgramVersionText();
    f.SetCurrentPlayer(1);
    TfInitGame init(f);
    init.SetRegionDataDir(regionData);
    init.InitGameFromFile(gameFile);
    f.SetCurrentYear(f.GetEndYear());
    const int32_t last = f.CatchUpYears();
    f.SetCurrentYear(f.OpenTurnYear() > f.GetStartYear() ? last + 5 : f.GetStartYear());
    const std::vector<FieldHash> fields = SharedStateHashes(f);
    m.hash = Hex(CombinedHash(fields));
    for (const FieldHash& h : fields) m.fields.emplace_back(h.name, Hex(h.hash));
    std::string text;
    for (int p = 1; p <= 8; ++p) m.scores += ' ' + std::to_string(f.ComputeScore(p, text));
    m.messages = result.messages;
    return m;
}

}  // namespace

std::string PlayersSessionId(const SimOptions& o, const PlayersOptions& p) {
    return SimSessionId(o) + "-P" + std::to_string(p.players);
}

void CheckPlayersOptions(const SimOptions& o, const PlayersOptions& p) {
    CheckOptions(o);
    if (p.players < 2 || p.players > 8)
        throw std::invalid_argument("players " + std::to_string(p.players) + " is not 2 to 8");
    if (o.world) throw std::invalid_argument("a game of several people is not played as the world");
    if (o.checkContinue) throw std::invalid_argument("--check-continue checks a game of one player");
    if (o.leaveYear != 0) throw std::invalid_argument("--leave leaves a game of one player");
    if (!o.csv.empty()) throw std::invalid_argument("--csv writes the table of a game of one player");
    if (o.progress) throw std::invalid_argument("--progress prints the turns of a game of one player");
    if (p.lateJoinMs < 0 || p.slowHostMs < 0) throw std::invalid_argument("a delay is not negative");
    if (p.restartSlot == 0) {
        if (p.restartPlain) throw std::invalid_argument("--restart-plain needs --restart");
        return;
    }
    if (p.restartSlot < 1 || p.restartSlot > p.players)
        throw std::invalid_argument("--restart: slot " + std::to_string(p.restartSlot) + " is not one of the " +
                                    std::to_string(p.players) + " players'");
    // Stopped at a step of the close of a turn, or killed after a turn has opened.
    const bool timed = p.restartAfterMs >= 0;
    if (!timed && (p.restartStep < 1 || p.restartStep > CloseSteps(p.restartSlot)))
        throw std::invalid_argument("--restart: the close of player " + std::to_string(p.restartSlot) + "'s program has " +
                                    std::to_string(CloseSteps(p.restartSlot)) + " steps, not " +
                                    std::to_string(p.restartStep));
    // The close of the game's last turn shows no summary.
    const bool summary = !timed && p.restartStep == CloseSteps(p.restartSlot);
    const int first = timed ? o.startYear + 5 : o.startYear;
    const int last = timed ? o.endYear : o.endYear - (summary ? 10 : 5);
    if (p.restartYear < first || p.restartYear > last || (p.restartYear - o.startYear) % 5 != 0)
        throw std::invalid_argument("--restart: " + std::to_string(p.restartYear) + " is no year of the game " +
                                    (timed ? "whose turn opens" : summary ? "whose close shows a summary" : "whose turn ends"));
}

int CloseSteps(int slot) { return slot == 1 ? 6 : 3; }

int PlaySlot(TfFunc& f, const SimOptions& o, const PlayersOptions& pl, int slot, const std::string& gameFile,
             std::ostream& out) {
    SimResult result;
    SimServices services(result);
    f.SetServices(&services);
    ServicesGuard restoreServices{f};
    const std::string regionData = o.regionDataDir.empty() ? plat::ProgramPath("DataDefs") : o.regionDataDir;
    PlayerFolderGuard playerFolder(SlotPlayerFolder(o.dir, PlayersSessionId(o, pl), slot));

    if (o.seed) {
        if (slot == 1) TfFunc::SetRandomDrawSeed(*o.seed);
        // The programs of a game do not share this generator; each has a seed of its own.
        f.SetEventRandomSeed(*o.seed + uint64_t(slot));
    }
    f.VersionText = plat::ProgramVersionText();
    f.SetIsHost(slot == 1);
    f.SetCurrentPlayer(slot);
    TfInitGame init(f);
    init.SetRegionDataDir(regionData);
    init.InitGameFromFile(gameFile);
    f.RemoveOwnLeftovers();
    PrintHashes(f, "start", out);

    HeadlessScreen screen(f);
    TurnSequence::Screens screens;
    screens.refresh = [&](vd::RefreshMode mode) { screen.Refresh(mode); };
    screens.events = [&] { TurnEvents(f, o); };
    // Stopped as a program is killed at a step of its close of a turn (CloseSteps): `stopping`
    // while it closes that turn, `step` the steps done.
    bool stopping = false;
    int step = 0;
    const auto stepDone = [&] {
        if (!stopping || ++step != pl.stopAtStep) return;
        out.flush();
        ::raise(SIGKILL);
    };
    // The turn summary comes once every program holds the new turn: the shared world is compared there.
    const auto summary = [&] { PrintHashes(f, std::to_string(f.CurrentYear), out); };
    screens.summary = [&] {
        summary();
        stepDone();
    };
    screens.written = [&] {
        if (pl.slowHostMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pl.slowHostMs));
        // The host's end-of-turn files are the first step, done as it begins to wait for the others'.
        if (step > 0) stepDone();
    };
    // A program started again takes the turns that the game closed meanwhile from its files, with
    // the hashes of each, and goes on with the turn that they opened.
    const TurnSequence::Start begun = TurnSequence::BeginGame(f, summary);
    const bool ended = begun == TurnSequence::Start::Over;
    // A host started again, seeded as at the start, draws the game's chances on from where its
    // first run left them, as the same game played without the stop draws them.
    if (o.seed && slot == 1) f.SkipDrawsOfClosedTurns();
    if (begun == TurnSequence::Start::FirstTurn) {
        screen.StartGame();
    } else if (begun == TurnSequence::Start::CaughtUp) {
        screen.TakeOpenedTurn();
        TurnSequence::OpenTurn(f, screens);
    }
    const auto wait = [&](TfFunc& m, bool fin, const std::string& letters) {
        // The host's new-year file, which it waits past, was a step as it appeared.
        if (fin || slot != 1) stepDone();
        PollWait(m, fin, letters);
    };
    const std::unique_ptr<HistoryPlayer> historyPlayer = MakePlayer(f, o, regionData, screen);
    while (!ended && f.CurrentYear < f.EndYear) {
        if (historyPlayer) {
            historyPlayer->PlayTurn();
            historyPlayer->BeforeTurnEnds();
        }
        stopping = f.CurrentYear == pl.stopAtYear;
        if (TurnSequence::Run(f, wait, screens)) {
            PrintHashes(f, std::to_string(f.CurrentYear), out);
            break;
        }
    }
    out << "end " << f.CurrentYear << '\n';
    if (f.CurrentYear >= f.EndYear || f.IsGameEnd(f.CurrentYear)) PrintFinalScores(f, out);
    out.flush();
    for (const std::string& m : result.messages) std::fprintf(stderr, "verdanth-sim: player %d: model: %s\n", slot, m.c_str());
    return result.errorMessages == 0 ? 0 : 1;
}

int RunPlayers(const SimOptions& o, const PlayersOptions& pl, const std::string& program, std::ostream& out,
               std::ostream& err) {
    CheckPlayersOptions(o, pl);
    CheckPaths(o);
    const std::string& dir = o.dir;
    const std::string id = PlayersSessionId(o, pl);
    {
        // A run starts from an empty game folder, no game file and empty player folders.
        std::error_code ec;
        std::filesystem::create_directory(dir, ec);
        if (ec) throw std::runtime_error(dir + ": " + ec.message());
        RemoveEarlierFolder(std::filesystem::path(dir) / id);
        std::filesystem::remove(GameFilePath(dir, id), ec);
        if (ec) throw std::runtime_error(GameFilePath(dir, id) + ": " + ec.message());
        const std::string settings = plat::settings::SettingsFile();
        // Slot 0's folder is monitoring's, which builds the game from its files at the end.
        for (int k = 0; k <= pl.players; ++k) {
            const std::string player = SlotPlayerFolder(dir, id, k);
            RemoveEarlierFolder(player);
            std::filesystem::create_directories(plat::JoinPath(player, "Add"), ec);
            if (ec) throw std::runtime_error(player + ": " + ec.message());
            if (plat::FileExists(settings))
                std::filesystem::copy_file(settings, plat::JoinPath(player, plat::settings::kFileName), ec);
            if (ec) throw std::runtime_error(settings + ": " + ec.message());
        }
    }

    // The session as the host prepares it: the definition, then every person registered in turn.
    const std::string version = plat::ProgramVersionText();
    const SessionDirectory session(dir);
    if (session.WriteDefinition(id, version, pl.players) != SessionDirectory::PrepareStatus::Prepared)
        throw std::runtime_error(dir + ": the session cannot be prepared here");
    for (int k = 1; k <= pl.players; ++k) {
        const JoinResult joined = session.Join(PlayerName(k), version, true);
        if (joined.status != JoinStatus::Registered || joined.number != k)
            throw std::runtime_error(dir + ": player " + std::to_string(k) + " cannot be registered");
    }
    GameFileSettings game =
        SinglePlayerGame(*FindScenario(o.scenario), o.startYear, o.endYear, 0, false, PlayerName(1), id, version);
    game.playersNo = pl.players;
    for (int k = 1; k <= kSessionPlayers; ++k) {
        game.regions[std::size_t(k)] = k - 1;
        game.players[std::size_t(k)] = k <= pl.players ? PlayerName(k) : kComputerPlayer;
    }
    const std::string gameFile = GameFilePath(dir, id);
    StartGameFile(plat::JoinPath(SlotPlayerFolder(dir, id, 1), plat::settings::kFileName), gameFile, game);

    // One program per person; each writes its hashes to a log of its own.
    std::vector<pid_t> pids(std::size_t(pl.players) + 1, 0);
    const int again = pl.restartSlot;
    const bool timed = again != 0 && pl.restartAfterMs >= 0;
    bool restarted = false;
    auto start = [&](int k) {
        std::vector<std::string> args = {program, "--player-slot", std::to_string(k), "--game", gameFile,
                                         "--players", std::to_string(pl.players),
                                         "--scenario", std::to_string(o.scenario), "--start",
                                         std::to_string(o.startYear), "--end", std::to_string(o.endYear),
                                         "--dir", dir};
        if (o.seed) args.insert(args.end(), {"--seed", std::to_string(*o.seed)});
        if (pl.slowHostMs > 0) args.insert(args.end(), {"--slow-host", std::to_string(pl.slowHostMs)});
        if (o.respondEvents) args.push_back("--respond-events");
        for (const auto& [event, response] : o.responses) args.insert(args.end(), {"--respond", event + "=" + response});
        const bool second = k == again && restarted;
        if (!o.player.empty() && !(second && pl.restartPlain)) args.insert(args.end(), {"--player", o.player});
        if (k == again && !second && !timed)
            args.insert(args.end(), {"--stop-at", std::to_string(pl.restartYear) + "/" + std::to_string(pl.restartStep)});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string logPath = LogName(dir, id, k, ".log");
        const std::string errPath = LogName(dir, id, k, ".err");
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error(program + ": cannot be started");
        pids[std::size_t(k)] = pid;
    };
    for (int k = 1; k < pl.players; ++k) start(k);
    if (pl.lateJoinMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pl.lateJoinMs));
    start(pl.players);

    // A timed restart: the program is killed a while after its log shows the hashes of the year.
    // The log is read on from where the last look ended.
    const std::string shown = "state " + std::to_string(pl.restartYear) + " ";
    struct Log {
        int fd = -1;
        ~Log() {
            if (fd >= 0) ::close(fd);
        }
    } log;
    std::string seen;
    std::optional<std::chrono::steady_clock::time_point> killAt;
    bool killed = false;
    auto watchToKill = [&] {
        if (!killAt) {
            if (log.fd < 0) log.fd = ::open(LogName(dir, id, again, ".log").c_str(), O_RDONLY | O_CLOEXEC);
            const std::size_t from = seen.size() > shown.size() ? seen.size() - shown.size() : 0;
            char buffer[1 << 16];
            ssize_t n = 0;
            while (log.fd >= 0 && (n = ::read(log.fd, buffer, sizeof buffer)) > 0) seen.append(buffer, std::size_t(n));
            if (seen.find(shown, from) != std::string::npos)
                killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(pl.restartAfterMs);
        }
        if (killAt && std::chrono::steady_clock::now() >= *killAt) {
            kill(pids[std::size_t(again)], SIGKILL);
            killed = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };

    // A program that fails leaves the others waiting for its files: they are stopped then.
    int failed = 0;
    std::vector<int> statuses(std::size_t(pl.players) + 1, 0);
    std::vector<bool> stoppedHere(std::size_t(pl.players) + 1, false);
    for (int running = pl.players; running > 0; --running) {
        int status = 0;
        const bool watching = timed && !killed && failed == 0;
        const pid_t done = waitpid(-1, &status, watching ? WNOHANG : 0);
        if (done == 0 && watching) {
            watchToKill();
            ++running;
            continue;
        }
        if (done <= 0) break;
        int k = 1;
        while (k <= pl.players && pids[std::size_t(k)] != done) ++k;
        if (k > pl.players) {
            ++running;
            continue;
        }
        pids[std::size_t(k)] = 0;
        // The program to be started again, stopped as asked: its first run's logs are kept beside.
        if (k == again && !restarted && failed == 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            for (const char* kind : {".log", ".err"}) {
                std::error_code ec;
                std::filesystem::rename(LogName(dir, id, k, kind), LogName(dir, id, k, (std::string("-first") + kind).c_str()), ec);
            }
            restarted = true;
            start(k);
            ++running;
            continue;
        }
        statuses[std::size_t(k)] = status;
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failed == 0) {
            failed = k;
            for (int j = 1; j <= pl.players; ++j)
                if (pids[std::size_t(j)] > 0) {
                    kill(pids[std::size_t(j)], SIGTERM);
                    stoppedHere[std::size_t(j)] = true;
                }
        }
    }
    if (again != 0 && !restarted && failed == 0) {
        err << "verdanth-sim: player " << again << "'s program ended without being stopped at "
            << pl.restartYear << '\n';
        return 1;
    }
    // How a program that left no hash for a turn ended: its exit and the last line it wrote to
    // its error log, which says why.
    auto howItEnded = [&](int k) {
        const int status = statuses[std::size_t(k)];
        std::string how;
        if (stoppedHere[std::size_t(k)])
            how = "it was stopped once player " + std::to_string(failed) + "'s program had failed";
        else if (WIFEXITED(status))
            how = "it exited with status " + std::to_string(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            how = "it was ended by signal " + std::to_string(WTERMSIG(status));
        else
            how = "it ended";
        std::string last;
        if (const auto lines = plat::ReadTextLines(LogName(dir, id, k, ".err")))
            for (const std::string& l : *lines)
                if (!l.empty()) last = l;
        return how + (last.empty() ? std::string(", saying nothing") : ", saying: " + last);
    };

    std::vector<SlotLog> logs(std::size_t(pl.players) + 1);
    for (int k = 1; k <= pl.players; ++k) logs[std::size_t(k)] = ReadSlotLog(LogName(dir, id, k, ".log"));
    int result = 0;
    // The turns are those of the program that hashed the most; one that stopped before a turn
    // left no hash for it, which says nothing of its world.
    int longest = 1;
    for (int k = 2; k <= pl.players; ++k)
        if (logs[std::size_t(k)].states.size() > logs[std::size_t(longest)].states.size()) longest = k;
    const std::size_t turns = logs[std::size_t(longest)].states.size();
    for (std::size_t t = 0; t < turns; ++t) {
        const std::string& label = logs[std::size_t(longest)].states[t].first;
        out << label;
        std::vector<std::string> hashes;
        std::vector<int> ended;
        for (int k = 1; k <= pl.players; ++k) {
            const auto& st = logs[std::size_t(k)].states;
            if (t >= st.size()) ended.push_back(k);
            hashes.push_back(t < st.size() && st[t].first == label ? st[t].second : std::string("-"));
            out << ' ' << hashes.back();
        }
        out << '\n';
        if (!ended.empty()) {
            for (const int k : ended)
                err << "verdanth-sim: player " << k << "'s program stopped before " << label << ": " << howItEnded(k)
                    << '\n';
            result = 1;
            break;
        }
        if (std::all_of(hashes.begin(), hashes.end(), [&](const std::string& h) { return h == hashes[0]; })) continue;
        // The first field, in the world's fixed order, on which some program differs from the host.
        err << "verdanth-sim: the programs' worlds differ in " << label;
        const auto& host = logs[1].fields[label];
        for (std::size_t i = 0; i < host.size(); ++i) {
            for (int k = 2; k <= pl.players; ++k) {
                const auto& other = logs[std::size_t(k)].fields[label];
                if (i < other.size() && other[i].second != host[i].second) {
                    err << ": first in " << host[i].first << " (player 1 " << host[i].second << ", player " << k
                        << ' ' << other[i].second << ")";
                    i = host.size();
                    break;
                }
            }
        }
        err << '\n';
        result = 1;
        break;
    }
    if (failed) {
        err << "verdanth-sim: player " << failed << "'s program failed:\n";
        if (const auto lines = plat::ReadTextLines(LogName(dir, id, failed, ".err")))
            for (const std::string& l : *lines) err << "  " << l << '\n';
        return 1;
    }
    for (int k = 1; k <= pl.players; ++k)
        if (const auto lines = plat::ReadTextLines(LogName(dir, id, k, ".err")))
            for (const std::string& l : *lines) err << l << '\n';
    if (result != 0 || turns == 0) return result;

    // Every program's final scores, as its final-score window shows them, are monitoring's, and
    // monitoring holds the world of the last turn.
    const std::string regionData = o.regionDataDir.empty() ? plat::ProgramPath("DataDefs") : o.regionDataDir;
    const Monitored m = MonitorGame(gameFile, regionData, SlotPlayerFolder(dir, id, 0));
    for (const std::string& message : m.messages) err << "verdanth-sim: monitoring: model: " << message << '\n';
    out << "monitoring" << m.scores << '\n';
    for (int k = 1; k <= pl.players; ++k) {
        const std::string& scores = logs[std::size_t(k)].scores;
        if (scores == m.scores) continue;
        err << "verdanth-sim: the final scores differ: player " << k << (scores.empty() ? " none" : scores)
            << ", monitoring" << m.scores << '\n';
        result = 1;
    }
    const auto& [label, hash] = logs[1].states[turns - 1];
    if (m.hash != hash) {
        err << "verdanth-sim: monitoring's world differs from the programs' in " << label << " in";
        const auto& host = logs[1].fields[label];
        const char* comma = "";
        for (std::size_t i = 0; i < host.size() && i < m.fields.size(); ++i)
            if (host[i].second != m.fields[i].second) {
                err << comma << ' ' << host[i].first;
                comma = ",";
            }
        err << '\n';
        result = 1;
    }
    if (!m.messages.empty()) result = 1;
    return result;
}

}  // namespace vd::sim
