// The new-game dialog's decisions: region texts, scenario lines, remembered details and slots.
#include "setup/SessionSettings.h"

#include "platform/IniFile.h"
#include "platform/SettingsKeys.h"

#include <charconv>

namespace vd {

// Takes the new-game dialog's decisions without touching a window: it loads and stores the
// remembered details, turns a catalogue scenario into shown lines, and maps table rows to game
// file slots. SinglePlayerGame joins these pieces, with untranslated lines from LinesOfScenario
// and regions from PlaceSinglePlayerRegion. The functions share no mutable state; callers pass in
// the translation and the arrays to fill. Region lists are indexed 0 to 7, while rows and slots
// count from 1 and leave index 0 unused.
const std::array<const char*, 8> kRegionNames = {
    "Europe", "N. America & other industrial", "China", "India & South East Asia",
    "Middle East", "Russia", "Latin America", "Africa"};

// The position in the list is the region index written to the game file, so this order must match
// kRegionNames and kRegionHints. The wording may differ, as it does at index 4.
const std::array<const char*, 8> kRowRegionNames = {
    "Europe", "N. America & other industrial", "China", "India & South East Asia",
    "Middle East & other resource", "Russia", "Latin America", "Africa"};

const std::array<const char*, 8> kRegionHints = {
    "Europe: rich region, moderately abundant fossil fuels, scarce oil",
    "N. America and other industrial: rich region, abundant fossil fuels and oil",
    "China: developing region, moderately abundant fossil fuels, scarce oil",
    "India and South East Asia: developing region, moderately abundant fossil fuels, scarce oil",
    "Middle East: developing region, abundant fossil fuels, very abundant oil",
    "Russia: developing region, abundant fossil fuels, abundant oil",
    "Latin America: developing region, abundant fossil fuels, abundant oil",
    "Africa: poor region, moderately abundant fossil fuels, scarce oil"};

namespace {

// The stored item index when the text is one of the list's items, else the standard item.
int StoredItem(const std::string& text, int items) {
    // The whole text has to be a number inside the list. With 5 items, "3" gives 3, while "5",
    // "3x", "-1", an empty text or a number too large for int give the standard item 2.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value >= items) return kStandardItem;
    return value;
}

}  // namespace

// Decides between the dialog's standard and custom caption, so a setting added to SettingsDetails
// has to be compared here as well.
bool SettingsDetails::IsStandard() const {
    return budget == kStandardItem && ffReserves == kStandardItem && oilReserves == kStandardItem &&
           isTerrorism && isTrackPollutionPersistent;
}

SettingsDetails LoadSettingsDetails(const std::string& settingsFile) {
    namespace s = plat::settings;
    auto read = [&](const char* key) { return plat::ReadIni(settingsFile, s::kSettingsDetails, key); };
    SettingsDetails d;
    d.isTerrorism = read(s::kIsTerrorism) != "0";
    d.isTrackPollutionPersistent = read(s::kIsTrackPollutionPersistent) != "0";
    d.budget = StoredItem(read(s::kBudget), kBudgetItems);
    d.ffReserves = StoredItem(read(s::kFFReserves), kReserveItems);
    d.oilReserves = StoredItem(read(s::kOilReserves), kReserveItems);
    return d;
}

void StoreSettingsDetails(const std::string& settingsFile, const SettingsDetails& d) {
    namespace s = plat::settings;
    plat::WriteIni(settingsFile, s::kSettingsDetails, s::kIsTerrorism, d.isTerrorism ? "1" : "0");
    plat::WriteIni(settingsFile, s::kSettingsDetails, s::kIsTrackPollutionPersistent,
                   d.isTrackPollutionPersistent ? "1" : "0");
    plat::WriteIni(settingsFile, s::kSettingsDetails, s::kBudget, std::to_string(d.budget));
    plat::WriteIni(settingsFile, s::kSettingsDetails, s::kFFReserves, std::to_string(d.ffReserves));
    plat::WriteIni(settingsFile, s::kSettingsDetails, s::kOilReserves, std::to_string(d.oilReserves));
}

ScenarioLines LinesOfScenario(const ScenarioEntry& scenario, bool funded, const TranslateFn& tr) {
    ScenarioLines lines;
    // The first funded line decides for all four, so the two editions' lines are not mixed. A
    // scenario without funded text keeps its ordinary description even when funded is set.
    const auto& descr = funded && scenario.descrFunded[0] ? scenario.descrFunded : scenario.descr;
    for (std::size_t i = 0; i < lines.descr.size(); ++i) lines.descr[i] = tr(descr[i]);
    for (std::size_t i = 0; i < lines.objectives.size(); ++i) lines.objectives[i] = tr(scenario.objectives[i]);
    if (scenario.number == 7)
        lines.objectives[1] = tr(kSpaceFleetObjective[0]) + std::to_string(kSpaceDefencesRequired) +
                              tr(kSpaceFleetObjective[1]);
    lines.colours = scenario.objectiveColours;
    return lines;
}

std::string TranslateScenarioLine(const std::string& stored, const TranslateFn& tr) {
    const std::string_view head = kSpaceFleetObjective[0], tail = kSpaceFleetObjective[1];
    // The strict comparison leaves at least one character for the sum and keeps the lengths below
    // from going negative. With a head of 10 and a tail of 5 characters, a stored line of 18
    // yields substr(10, 3).
    if (stored.size() > head.size() + tail.size() && stored.compare(0, head.size(), head) == 0 &&
        stored.compare(stored.size() - tail.size(), tail.size(), tail) == 0) {
        const std::string sum = stored.substr(head.size(), stored.size() - head.size() - tail.size());
        if (sum.find_first_not_of("0123456789") == std::string::npos) return tr(kSpaceFleetObjective[0]) + sum + tr(kSpaceFleetObjective[1]);
    }
    return tr(stored);
}

// Works in two passes, humans first, so that a computer row cannot take a slot a registration
// owns. On false the output arrays may be partly filled and must be discarded.
bool AssignSlots(const JoinedPlayers& joined, const std::array<PlayerRow, 9>& rows,
                 std::array<int, 9>& regions, std::array<std::string, 9>& players) {
    std::array<bool, 9> taken{};
    // A name registered twice (a player who left and joined again) belongs to its latest
    // registration, which is the program still waiting for the game.
    auto slotOf = [&](const std::string& name) {
        for (int n = kSessionPlayers; n >= 1; --n)
            if (joined.names[std::size_t(n)] == name) return n;
        return 0;
    };
    for (int r = 1; r <= kSessionPlayers; ++r) {
        const PlayerRow& row = rows[std::size_t(r)];
        if (row.player == kComputerPlayer) continue;
        const int slot = slotOf(row.player);
        if (slot == 0 || taken[std::size_t(slot)]) return false;
        taken[std::size_t(slot)] = true;
        regions[std::size_t(slot)] = row.region;
        players[std::size_t(slot)] = row.player;
    }
    // Each registration is judged by the latest slot of its name. If a name holds 2 and 4, its row
    // takes 4, registration 2 passes this test through 4, and slot 2 stays free for a computer
    // row.
    for (int n = 1; n <= kSessionPlayers; ++n) {
        const std::string& name = joined.names[std::size_t(n)];
        if (!name.empty() && !taken[std::size_t(slotOf(name))]) return false;
    }
    // Each row takes exactly one slot and there are as many rows as slots, so the search finds a
    // free one. If humans hold 1 and 3, the first computer rows get 2, 4 and 5.
    int slot = 1;
    for (int r = 1; r <= kSessionPlayers; ++r) {
        const PlayerRow& row = rows[std::size_t(r)];
        if (row.player != kComputerPlayer) continue;
        while (taken[std::size_t(slot)]) ++slot;
        taken[std::size_t(slot)] = true;
        regions[std::size_t(slot)] = row.region;
        players[std::size_t(slot)] = kComputerPlayer;
    }
    return true;
}

// Expects the rows on their default regions, row n on n - 1. Choosing 3 puts row 1 on 3 and row 4
// on 0, so each region still occurs once; choosing 0 changes nothing, and an index such as -1 is
// ignored.
void PlaceSinglePlayerRegion(std::array<PlayerRow, 9>& rows, int chosenRegion) {
    if (chosenRegion < 0 || chosenRegion > 7) return;
    rows[1].region = chosenRegion;
    rows[std::size_t(chosenRegion + 1)].region = 0;
}

GameFileSettings SinglePlayerGame(const ScenarioEntry& scenario, int startYear, int endYear,
                                  int region, bool world, const std::string& playerName,
                                  const std::string& sessionId, const std::string& version) {
    GameFileSettings g;
    g.version = version;
    g.sessionId = sessionId;
    g.playersNo = 1;
    g.worldPlay = world;
    g.scenario = scenario.number;
    g.startYear = startYear;
    g.endYear = endYear;
    // The budget and the two switches are not assigned, so they keep the initial values of
    // GameFileSettings.
    g.ffReserves = scenario.ffReservesChoice;
    g.oilReserves = scenario.oilReservesChoice;
    const ScenarioLines lines = LinesOfScenario(scenario, false, [](const std::string& text) { return text; });
    g.descr = lines.descr;
    g.objectives = lines.objectives;
    g.objectiveColours = lines.colours;

    std::array<PlayerRow, 9> rows;
    for (int n = 1; n <= kSessionPlayers; ++n) rows[std::size_t(n)].region = n - 1;
    if (!world) PlaceSinglePlayerRegion(rows, region);
    // With one player in row 1, every row is its own slot.
    for (int n = 1; n <= kSessionPlayers; ++n) {
        g.regions[std::size_t(n)] = rows[std::size_t(n)].region;
        g.players[std::size_t(n)] = n == 1 ? playerName : kComputerPlayer;
    }
    return g;
}

}  // namespace vd
