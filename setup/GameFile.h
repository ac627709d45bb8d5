// The scenario catalogue and the game file that starts a game.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

namespace vd {

// One time option of a scenario: its item text and its years.
struct TimeOption {
    const char* text;
    int startYear;
    int endYear;
};

// Colour codes of an objective line in the game file.
enum ObjectiveColour : int { ObjectiveRed = 0, ObjectiveOther = 1, ObjectiveGreen = 2 };

// A scenario of the new-game dialog. Texts are the English originals; they are translated when
// shown. Scenario 6 has a second set of description lines for the funded edition ([General] VT
// = "1"); scenario 7's second objective is composed around the number of space-fleet units
// (kSpaceFleetObjective). LinesOfScenario gives the lines as the dialog shows them.
struct ScenarioEntry {
    int number;
    const char* picture;                 // Images\ + picture + ".jpg", + "_S.jpg" for the button
    std::vector<TimeOption> options;
    int defaultOption;                   // index into options
    int ffReservesChoice;                // item set in the fossil-fuel resource list
    int oilReservesChoice;               // item set in the oil resource list
    std::array<const char*, 4> descr;
    std::array<const char*, 4> descrFunded;  // scenario 6 in the funded edition; the others: none
    std::array<const char*, 3> objectives;   // empty: the line is not used
    std::array<int, 3> objectiveColours;     // ObjectiveColour; ObjectiveOther for an empty line
};

// The two translated pieces of scenario 7's second objective, joined around the units required.
inline constexpr const char* kSpaceFleetObjective[2] = {"All players together must spend ",
                                                         " on space fleet."};
inline constexpr int kSpaceDefencesRequired = 5000000;

// The six scenarios of the dialog in the order of their numbers (1, 2, 3, 5, 6, 7).
std::span<const ScenarioEntry> ScenarioCatalogue();
// The scenario of that number, or nullptr (scenario 4 has no entry).
const ScenarioEntry* FindScenario(int number);

// Everything the game file holds. Slots are 1..8; index 0 is unused.
struct GameFileSettings {
    std::string version;
    std::string sessionId;
    int playersNo = 1;
    bool worldPlay = false;
    int scenario = 0;
    int startYear = 0;
    int endYear = 0;
    bool isTerrorism = true;
    bool isTrackPollutionPersistent = true;
    int budget = 2;
    int ffReserves = 2;
    int oilReserves = 2;
    std::array<std::string, 4> descr;
    std::array<std::string, 3> objectives;
    std::array<int, 3> objectiveColours{ObjectiveOther, ObjectiveOther, ObjectiveOther};
    std::array<int, 9> regions{};          // region index 0..7 of each slot
    std::array<std::string, 9> players;    // the human's name or "AI"
};

// The game file's name in the session directory: session id + ".qxv".
std::string GameFilePath(const std::string& sessionDir, const std::string& sessionId);

// A saved game is only pointed at by the settings file; its game file and game folder (the game
// file's path without ".qxv") may have been deleted since it was saved.
bool SavedGameFilesPresent(const std::string& gameFile);

// Writes the game file with its three sections and keys in their order. It appears complete or
// not at all, since the other players start the game as soon as it exists. plat::FileError
// when it cannot be written.
void WriteGameFile(const std::string& path, const GameFileSettings& settings);

// Starts a game of this machine: its key among this machine's games ([GamesList] of the settings
// file, where its reload counters go) is made first, then the game file. A program stopped
// between the two leaves a key that the games folder's cleanup removes with the rest of a game
// that never started, never a game file that no cleanup knows as this machine's.
// plat::FileError when either cannot be written.
void StartGameFile(const std::string& settingsFile, const std::string& path, const GameFileSettings& settings);

}  // namespace vd
