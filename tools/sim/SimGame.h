// A single-player game played from start to end without windows and without decisions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class TfFunc;

namespace vd::sim {

struct SimOptions {
    int scenario = 5;
    int startYear = 1900;
    int endYear = 2200;
    int region = 0;           // the player's region index 0..7 (ignored in world play)
    bool world = false;       // one player governs the whole world
    std::string dir;          // the folder that receives the game and every trace of it
    std::string csv;          // empty: no table
    std::optional<uint64_t> seed;
    std::string regionDataDir;  // empty: the program folder's "DataDefs"
    std::ostream* progress = nullptr;  // one line per turn when given
    // Every event of the player's region is answered on the events screen's terms: its page's
    // first response, applied as the screen applies it when closed. Otherwise the events are
    // only listed, as before anyone answers them.
    bool respondEvents = false;
    // Responses other than the first, by event identifier ("*" for every event): the page's
    // response of that English text when the page offers it, its first response otherwise.
    // An event named here is answered by its own entry before "*". Implies respondEvents.
    std::map<std::string, std::string> responses;
    // Who plays the human regions: "" nobody (the turns end without a decision), "history" the
    // rule-based player along each region's history (HistoryPlayer.h), who also answers every
    // event with its first response.
    std::string player;
    // After every turn the game is built again from its folder as Continue builds it and must
    // hold the world played; at the end the final score is computed from the played model and
    // from the files alone, which must agree (CheckContinue.h).
    bool checkContinue = false;
    // When not 0, the player saves and leaves the game once the turn of this year has opened
    // (a turn year after the start and before the end), as Continue then finds the folder.
    int leaveYear = 0;
};

struct SimResult {
    int lastYear = 0;               // the model's year when the game ended
    bool endedByTest = false;       // the end-of-game test held (end year, 7 degrees, asteroid)
    std::vector<std::string> messages;  // what the model reported through its message box
    int errorMessages = 0;              // of which errors
    std::string gameFile;
};

// The session id under which the driver plays a game; the same options give the same folder,
// which a new run empties first.
std::string SimSessionId(const SimOptions& options);

// Checks the options: a scenario of the catalogue, years 1900 to 2200 on turn boundaries with
// the start not after the end, a region 0..7, a folder for the game. std::invalid_argument
// with the reason.
void CheckOptions(const SimOptions& options);

// Checks what the game will write before it is played: the folder for the game exists or can
// be made in a folder that exists, and the table can be written where it is asked for.
// std::invalid_argument with the reason.
void CheckPaths(const SimOptions& options);

// The folder beside the game that holds what the game keeps for its player elsewhere in a
// real program: the settings file, the documents folder and the per-user keys.
std::string SimPlayerFolder(const SimOptions& options);

// Writes the game file as the settings dialog does for a single player (player 1 on the region,
// every other slot "AI"), builds the game with the real initial-state builder and plays every
// turn the way the end of turn runs it without windows: finances closed, turn files written,
// five-year advance, government, new turn, computer-run regions moved, the events asked,
// automatic research, obsolete capacity and the save, until the end-of-game test holds.
// With a seed the random draws and the model's own event chances replay exactly. Every file
// goes into options.dir: the program folder is read for its region data and its settings, and
// the settings, documents and key store that the game writes are the player folder's
// (SimPlayerFolder). The last year is then completed as the next turn would complete it, so
// that its figures are those of a longer game.
SimResult RunSimulation(TfFunc& model, const SimOptions& options);

// A game of several people, one program each, on one session directory.
struct PlayersOptions {
    int players = 0;       // humans 2..8 in slots 1..players (slot 1 hosts); the rest computer-run
    int lateJoinMs = 0;    // the last joiner's program starts this much after the others
    int slowHostMs = 0;    // the host pauses this long after each file it writes for the others
    // The program of this slot (0: none) is stopped once and started again with the same
    // options: at step restartStep of its close of the turn of restartYear (CloseSteps), or, when
    // restartAfterMs is not negative, killed that long after it prints the hashes of the turn of
    // restartYear.
    int restartSlot = 0;
    int restartYear = 0;
    int restartStep = 1;
    int restartAfterMs = -1;
    // The program started again plays without the rule-based player: other moves than the first
    // run's, as a person would make them.
    bool restartPlain = false;
    // In the program of a slot: it ends itself abruptly at this step of its close of the turn of
    // stopAtYear (0: never).
    int stopAtYear = 0;
    int stopAtStep = 1;
};

// The steps of a program's close of a turn at which it can be stopped, in order: 1 it has handed
// in its end-of-turn file and begins to wait for the others; on the host, 2 to 5 each file it
// writes for the others after it has appeared (the climate of the turn's year, the climate of the
// new year, the new year's random draws, its new-year file); on another program, 2 its new-year
// file has appeared; last the turn summary has come. The count of steps of a slot's program.
int CloseSteps(int slot);

// Checks the options of a game of several people; std::invalid_argument with the reason.
void CheckPlayersOptions(const SimOptions& options, const PlayersOptions& players);

// Prepares the session (definition, one registration per person, the game file with slot k on
// region k - 1) and starts `program` once per person, each playing its own slot to the end of
// the game on the same directory, with a player folder of its own beside the game
// (SimPlayerFolder with the slot's number). Prints, for the start and after every turn, the year and each
// program's hash of the shared world. The result is 0 when every program ended without an error
// and all hashes agree; otherwise 1, with the first year whose hashes differ and the first field
// that differs, or the program that stopped before a turn (how it ended and the last line of
// its error log), or the program that failed, written to `err`.
int RunPlayers(const SimOptions& options, const PlayersOptions& players, const std::string& program,
               std::ostream& out, std::ostream& err);

// One person's program of such a game: builds the game of the game file as joiner (or host in
// slot 1), plays every turn, waiting for the other programs' files, and writes the hashes of the
// shared world to `out` after the build and after every turn. The result is the exit status.
int PlaySlot(TfFunc& model, const SimOptions& options, const PlayersOptions& players, int slot,
             const std::string& gameFile, std::ostream& out);

// The session id of a game of several people.
std::string PlayersSessionId(const SimOptions& options, const PlayersOptions& players);

// The table of one row per year from 1900 to lastYear: the world's and every slot's population,
// GDP, energy use, CO2 emissions, CO2 concentration, temperature change and sea level.
std::string CsvTable(TfFunc& model, int lastYear);
void WriteCsv(TfFunc& model, const std::string& path, int lastYear);

// A message of the model or of an error as a terminal shows it: the message box's line breaks
// (a carriage return, alone or beside a line feed) each a line feed.
std::string TerminalText(std::string_view message);

}  // namespace vd::sim
