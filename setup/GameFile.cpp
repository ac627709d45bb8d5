// The scenario catalogue and the game file that starts a game.
#include "setup/GameFile.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"

namespace vd {

namespace {

// Holds the one table that both the span from ScenarioCatalogue and the pointers from FindScenario
// refer to. It is returned by reference and never copied, so those views stay usable for as long
// as the program runs.
const std::vector<ScenarioEntry>& Catalogue() {
    // Built on the first call and constant afterwards, so no element ever moves. The values in the
    // braces are positional: a new entry must follow the same order, with the scenario number
    // first and each variant as label, first year, last year. Numbers are not indexes: 4 is
    // absent, so scenario 5 stands at index 3.
    static const std::vector<ScenarioEntry> catalogue = {
        {1,
         "Sc_IndustrialBoom",
         {{"Early end (1925)", 1900, 1925},
          {"Medium end (1950)", 1900, 1950},
          {"Late end (1975)", 1900, 1975},
          {"Very late end (2000)", 1900, 2000}},
         1, 2, 2,
         {"The rise of industrial civilization promises the end of poverty.",
          "Overcome the obstacles, build a powerful economy and make people happy.", "Good luck!", ""},
         {},
         {"Objective: Reach final year maximising quality of life.",
          "Every turn of social disorder reduces your score by 50", ""},
         {ObjectiveGreen, ObjectiveRed, ObjectiveOther}},
        {2,
         "Sc_OilCrisis",
         {{"Early response (start in 1980)", 1980, 2080},
          {"Delayed response (start in 2000)", 2000, 2080},
          {"Late response (start in 2015)", 2015, 2080},
          {"Heads in the sand (start in 2030)", 2030, 2080}},
         2, 2, 2,
         {"Oil shocks of '70ties have shown the vulnerability of industrial economies",
          "to fuel shortages.", "Reduce your dependence on imported oil as much as you can.",
          "Use whatever means necessary."},
         {},
         {"Objective: Reach year 2080 maximising quality of life",
          "Every turn when energy or fuel demand is not satisfied reduces your score by 25",
          "Every turn of social disorder reduces your score by 50"},
         {ObjectiveGreen, ObjectiveRed, ObjectiveRed}},
        {3,
         "Sc_EnergyCrisis",
         {{"Very early response (start in 1980)", 1980, 2200},
          {"Early response (start in 2000)", 2000, 2200},
          {"Late response (start in 2015)", 2015, 2200},
          {"Heads in the sand (start in 2030)", 2030, 2200}},
         2, 2, 2,
         {"Fossil fuels are finite. The world will never not run out of them, but gradually",
          "they will become too hard and expensive to extract.",
          "Use whatever means necessary to end the fossil fuels dependence.", ""},
         {},
         {"Objective: Reach year 2200 maximising quality of life",
          "Every turn when energy or fuel demand is not satisfied reduces your score by 25",
          "Every turn of social disorder reduces your score by 50"},
         {ObjectiveGreen, ObjectiveRed, ObjectiveRed}},
        {5,
         "Sc_ReziVaVarErivu",
         {{"Early start (1900)", 1900, 2200},
          {"Medium start (1950)", 1950, 2200},
          {"Late start (2015)", 2015, 2200}},
         0, 2, 2,
         {"The rise of industrial civilization promises the end of poverty.",
          "Advances in technology and vast energy resources let you grow a powerful economy.", "",
          "What can go wrong?"},
         {},
         {"Objective: Reach year 2200 maximising quality of life",
          "Every turn of social disorder reduces your score by 50", ""},
         {ObjectiveGreen, ObjectiveRed, ObjectiveOther}},
        {6,
         "Sc_DrApocalypse",
         {{"Early start (1900)", 1900, 2200},
          {"Medium start (1950)", 1950, 2200},
          {"Late start (2015)", 2015, 2200}},
         0, 4, 4,
         {"After committing all the ordinary atrocities you have found a worthy goal of your life.",
          "You will destroy the humanity and the whole life on Earth.",
          "Warm the Earth by 7°C and initiate a runaway greenhouse effect.",
          "This will take some time, of course. But you can succeed. Good luck!"},
         {"Experts may be wrong. Pursue a rapid economic growth scenario.",
          "Check yourself, whether the climate system is as sensitive as scientists say!",
          "Rise the Earth's temperature by 7°C and see what will happen in the meanwhile.",
          "Decide for yourself, whether the stable climate is something worth caring for."},
         {"Objective: Raise global temperature to 7°C above pre-industrial times.",
          "Secondary objective: Aim for a negative score!", ""},
         {ObjectiveGreen, ObjectiveGreen, ObjectiveOther}},
        {7,
         "Sc_Asteroide",
         {{"Impact in 2100", 1900, 2100},
          {"Impact in 2120", 1900, 2120},
          {"Impact in 2140", 1900, 2140},
          {"Impact in 2160", 1900, 2160},
          {"Impact in 2180", 1900, 2180},
          {"Impact in 2200", 1900, 2200}},
         5, 2, 2,
         {"Nemesis - a giant, over 100-km asteroid is on a collision course with Earth.",
          "No higher form of life will survive the impact - including us.",
          "Will the humans stop the Armageddon or will we go the way of the dinosaurs?",
          "Humanity unites: higher stability, revenues and technological progress."},
         {},
         // The second line is composed from kSpaceFleetObjective (see LinesOfScenario).
         {"Objective: Build powerful space fleet and destroy the asteroid.", "",
          "Secondary objective: maximise quality of life."},
         {ObjectiveGreen, ObjectiveGreen, ObjectiveGreen}},
    };
    return catalogue;
}

// Flags are stored as "1" or "0", the same form in which WriteGameFile puts down "Ready".
std::string BoolText(bool b) { return b ? "1" : "0"; }

}  // namespace

// The span covers the static table in its written order, and its elements belong to the catalogue,
// not to the caller.
std::span<const ScenarioEntry> ScenarioCatalogue() { return Catalogue(); }

// Searches by scenario number instead of indexing, because the numbers have a gap. FindScenario(5)
// gives the fourth entry, while FindScenario(4) gives null, so a caller must test the result
// before using it.
const ScenarioEntry* FindScenario(int number) {
    // The loop variable has to be a reference: the address of a copy would dangle as soon as the
    // function returned.
    for (const ScenarioEntry& s : Catalogue())
        if (s.number == number) return &s;
    return nullptr;
}

// A saved game counts as present only when both halves exist: the game file and a directory with
// the same path less its last four characters. For "games/ab.qxv" that directory is "games/ab".
// The four characters are cut without looking at what they are.
bool SavedGameFilesPresent(const std::string& gameFile) {
    // The length test must come first. The size is unsigned, so with a three-character name the
    // subtraction would wrap round and substr would return the whole name; with exactly four
    // characters the directory name would be empty.
    return gameFile.size() > 4 && plat::FileExists(gameFile) &&
           plat::DirectoryExists(gameFile.substr(0, gameFile.size() - 4));
}

// The suffix is four characters long, which is the length that SavedGameFilesPresent cuts off to
// find the directory. A suffix of another length would need a change there too.
std::string GameFilePath(const std::string& sessionDir, const std::string& sessionId) {
    return plat::JoinPath(sessionDir, sessionId + ".qxv");
}

// Collects every setting in a document in memory and saves it once at the end. Nothing is loaded
// from the path beforehand, so the document holds only what is written here.
void WriteGameFile(const std::string& path, const GameFileSettings& s) {
    plat::IniDocument doc;
    doc.Write("General", "Version", s.version);
    // A constant, not one of the settings: each file written here carries it.
    doc.Write("General", "Ready", "1");
    doc.Write("General", "SessionID", s.sessionId);
    doc.Write("Game", "Players No.", std::to_string(s.playersNo));
    doc.Write("Game", "WorldPlay", BoolText(s.worldPlay));
    doc.Write("Game", "Scenario", std::to_string(s.scenario));
    doc.Write("Game", "Year Start", std::to_string(s.startYear));
    doc.Write("Game", "Year End", std::to_string(s.endYear));
    doc.Write("Game", "IsTerrorism", BoolText(s.isTerrorism));
    doc.Write("Game", "IsTrackPollutionPersistent", BoolText(s.isTrackPollutionPersistent));
    doc.Write("Game", "Budget", std::to_string(s.budget));
    doc.Write("Game", "FF Reserves", std::to_string(s.ffReserves));
    doc.Write("Game", "Oil Reserves", std::to_string(s.oilReserves));
    // Keys count from 1 but the array from 0, so descr[0] becomes "Descr 1" and descr[3] "Descr
    // 4". Blank lines are written as well.
    for (int i = 0; i < 4; ++i)
        doc.Write("Game", "Descr " + std::to_string(i + 1), s.descr[std::size_t(i)]);
    for (int i = 0; i < 3; ++i)
        doc.Write("Game", "Objective " + std::to_string(i + 1), s.objectives[std::size_t(i)]);
    // The colour shares its number with the text it belongs to: objectives[2] is "Objective 3" and
    // objectiveColours[2] is "Objective 3 Color". The two arrays must therefore stay in the same
    // order.
    for (int i = 0; i < 3; ++i)
        doc.Write("Game", "Objective " + std::to_string(i + 1) + " Color",
                  std::to_string(s.objectiveColours[std::size_t(i)]));
    // Regions are indexed from 1 in the arrays too, unlike the lines above: slot 0 is not written
    // and slot 8 must exist. All eight are written whatever playersNo says.
    for (int n = 1; n <= 8; ++n) {
        const std::string r = "R" + std::to_string(n);
        doc.Write("Regions", r, std::to_string(s.regions[std::size_t(n)]));
        doc.Write("Regions", r + "Player", s.players[std::size_t(n)]);
    }
    doc.Save(path);
}

// Enters the session in the games list of the settings file, with its id as the key, and then
// writes the game file. The path is used as given, not derived from the session id in the
// settings.
void StartGameFile(const std::string& settingsFile, const std::string& path, const GameFileSettings& settings) {
    plat::WriteIni(settingsFile, plat::settings::kGamesList, settings.sessionId, "");
    WriteGameFile(path, settings);
}

}  // namespace vd
