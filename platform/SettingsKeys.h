// The settings file: its place and every section and key that the program reads or writes.
#pragma once

#include <string>
#include <string_view>

namespace plat::settings {

// Relative to the program folder; the installation provides the file, the program never
// creates its folder.
inline constexpr const char* kFileName = "Add/QXVSettings.ini";
// Full path of the settings file in the current program folder.
std::string SettingsFile();

// [General]
inline constexpr const char* kGeneral = "General";
inline constexpr const char* kLanguage = "Language";            // 1..9; empty or "0": none chosen yet
inline constexpr const char* kSkipSetFonts = "Skip set fonts";  // "1" while the fonts are being set up
inline constexpr const char* kHelpDisplayed = "HelpDisplayed";  // "1" once the manuals were opened
inline constexpr const char* kWriteTest = "WriteTest";          // date and time of the last start
inline constexpr const char* kVT = "VT";                        // "1": the funded edition
inline constexpr const char* kScenarioDir = "ScenarioDir";      // last directory of host and join
inline constexpr const char* kGameMonitoringDir = "GameMonitoringDir";

// [Language versions], one group of keys per language n = 1..9. The keys of the chosen language
// take n as [General] Language stores it, so an empty setting makes a key such as "File" that
// names nothing.
inline constexpr const char* kLanguageVersions = "Language versions";
inline constexpr int kMaxLanguages = 9;
std::string LanguageNameKey(int n);     // "L<n>": display name; the list ends at the first empty one
std::string LanguageImageKey(int n);    // "Image<n>": flag picture in Images/
std::string LanguageFileKey(std::string_view n);     // "File<n>": translation file in Translator/
std::string LanguageCharsetKey(std::string_view n);  // "Charset<n>": character-set name
std::string LanguageLocaleKey(std::string_view n);   // "Locale<n>": language code of Qt's own texts ("de")
std::string ManualKey(std::string_view n, char suffix);  // "H<n>a", "H<n>b": manuals relative to the program folder

// [Games]
inline constexpr const char* kGames = "Games";
inline constexpr const char* kLastGame = "0S";  // game file of the last saved single-player game
inline constexpr int kSaveSlots = 5;
std::string SlotTitleKey(int slot);  // "<n>N", slot 1..5
std::string SlotFileKey(int slot);   // "<n>S", slot 0..9 (0 is the last game)

// [GamesList]: one key per started game, named by its session id, holding its reload counters.
inline constexpr const char* kGamesList = "GamesList";

// [InfoGraph]: the variable of each of the eleven statistics charts.
inline constexpr const char* kInfoGraph = "InfoGraph";
inline constexpr const char* kInfoGraphKeys[] = {"1_1", "2_1", "3_1", "4_1", "1_2", "2_2",
                                                 "3_2", "4_2", "1_3", "2_3", "3_3"};

// [SettingsDetails]: the choices last made in the settings details of a new game.
inline constexpr const char* kSettingsDetails = "SettingsDetails";
inline constexpr const char* kIsTerrorism = "IsTerrorism";
inline constexpr const char* kIsTrackPollutionPersistent = "IsTrackPollutionPersistent";
inline constexpr const char* kBudget = "Budget";
inline constexpr const char* kFFReserves = "FFReserves";
inline constexpr const char* kOilReserves = "OilReserves";

}  // namespace plat::settings
