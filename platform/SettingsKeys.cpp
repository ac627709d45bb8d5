// Names of the settings file's keys that carry a number.
#include "platform/SettingsKeys.h"

#include "platform/Paths.h"

namespace plat::settings {

// Builds each key afresh by joining fixed letters to its number, with no range check, so callers
// must keep to the bounds that the header gives.
std::string SettingsFile() { return ProgramPath(kFileName); }

std::string LanguageNameKey(int n) { return "L" + std::to_string(n); }
std::string LanguageImageKey(int n) { return "Image" + std::to_string(n); }
std::string LanguageFileKey(std::string_view n) { return "File" + std::string(n); }
std::string LanguageCharsetKey(std::string_view n) { return "Charset" + std::string(n); }
std::string LanguageLocaleKey(std::string_view n) { return "Locale" + std::string(n); }
std::string ManualKey(std::string_view n, char suffix) { return "H" + std::string(n) + suffix; }
std::string SlotTitleKey(int slot) { return std::to_string(slot) + "N"; }
// Slot 0 gives "0S", the very key that kLastGame spells out, so the two must change together.
std::string SlotFileKey(int slot) { return std::to_string(slot) + "S"; }

}  // namespace plat::settings
