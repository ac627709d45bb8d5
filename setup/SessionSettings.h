// What the new-game dialog decides without windows: the region names and hints, the order of the
// scenario buttons, the texts a scenario shows, the remembered settings details, and which
// player and region go into which slot of the game file.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "setup/GameFile.h"
#include "setup/SessionDirectory.h"

namespace vd {

// The region list of a single player and the region lists of the players table, by region index.
extern const std::array<const char*, 8> kRegionNames;
extern const std::array<const char*, 8> kRowRegionNames;
// One line per region, shown together as the hint of every region list.
extern const std::array<const char*, 8> kRegionHints;

// The scenario buttons from top to bottom.
inline constexpr std::array<int, 6> kScenarioButtonOrder = {1, 2, 3, 5, 7, 6};

// Item counts of the three lists of the settings details and the standard item of each.
inline constexpr int kBudgetItems = 5;
inline constexpr int kReserveItems = 6;
inline constexpr int kStandardItem = 2;

// The five settings of a new game, as item indexes and switches.
struct SettingsDetails {
    bool isTerrorism = true;
    bool isTrackPollutionPersistent = true;
    int budget = kStandardItem;
    int ffReserves = kStandardItem;
    int oilReserves = kStandardItem;

    // Standard budget, assumed resources and both switches on.
    bool IsStandard() const;
};

// The choices remembered in [SettingsDetails] of the settings file: a switch is on unless its
// value is "0"; a list takes the stored index when it is one of its items, else the standard.
SettingsDetails LoadSettingsDetails(const std::string& settingsFile);
void StoreSettingsDetails(const std::string& settingsFile, const SettingsDetails& details);

using TranslateFn = std::function<std::string(const std::string&)>;

// The seven lines of a scenario as the dialog shows them, translated: four description lines
// (the funded edition's for scenario 6 when `funded`) and three objectives. Scenario 7's second
// objective is its two translated pieces joined around the sum to be spent.
struct ScenarioLines {
    std::array<std::string, 4> descr;
    std::array<std::string, 3> objectives;
    std::array<int, 3> colours;  // ObjectiveColour of each objective line
};
ScenarioLines LinesOfScenario(const ScenarioEntry& scenario, bool funded, const TranslateFn& tr);

// A description or objective line as the game file holds it, passed through the reader's
// translation. The game file keeps the lines in the host's language: a line in English (an
// English host's, or a game begun when the file kept English) reads in the reader's language,
// scenario 7's second objective translated around its sum; a line in another language has no
// entry and shows as it stands.
std::string TranslateScenarioLine(const std::string& stored, const TranslateFn& tr);

// One row of the players table: its region and the name its player list shows ("AI" or a name).
struct PlayerRow {
    int region = 0;
    std::string player = kComputerPlayer;
};

// The slots of the game file. Every human keeps the slot of its registration number, so that it
// plays the region its program expects; the rows that show "AI" fill the other slots in row
// order. Returns false when a joined name stands in no row.
bool AssignSlots(const JoinedPlayers& joined, const std::array<PlayerRow, 9>& rows,
                 std::array<int, 9>& regions, std::array<std::string, 9>& players);

// A single player's chosen region: row 1 takes it, and the row whose default it was takes Europe.
void PlaceSinglePlayerRegion(std::array<PlayerRow, 9>& rows, int chosenRegion);

// The game file of a single player's game of one scenario option, as the dialog writes it with
// the standard settings details and the texts untranslated: the player in slot 1 on the chosen
// region (PlaceSinglePlayerRegion; in world play every slot keeps its default region), every
// other slot run by the computer, the scenario's resource choices.
GameFileSettings SinglePlayerGame(const ScenarioEntry& scenario, int startYear, int endYear,
                                  int region, bool world, const std::string& playerName,
                                  const std::string& sessionId, const std::string& version);

}  // namespace vd
