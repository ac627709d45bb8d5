// Checks on names before they reach a file: names that build a path, and the names of players.
#pragma once

#include <string>
#include <string_view>

namespace vd {

// A name that may stand as one piece of a path: letters, digits, "-", "_" and ".", not starting
// with ".", 1 to 64 characters. Anything else could climb out of the game's folder or name a
// device, so it is refused rather than cleaned up.
bool IsSafeName(std::string_view name);

// The session id made from the date and time ("2011-05-20 14:33:07" gives
// "2011-05-20-14-33-07"): every ":", " ", "/" and "\" becomes "-".
std::string SessionIdFromText(std::string_view dateTime);

// "AI" marks the regions the computer runs, in the game file and in every player list.
inline constexpr const char* kComputerPlayer = "AI";
inline constexpr int kMaxPlayerNameLength = 50;

// Why a player's name cannot be used.
enum class NameProblem {
    None,
    Empty,     // nothing but blanks
    Reserved,  // "AI"
    Invalid,   // a control character, "=", "[", "]", "/" or "\", not UTF-8, or too long
};

// The one rule for a player's name, wherever it is typed or read: letters of any language,
// digits, blanks and punctuation, at most 50 characters, not "AI". The characters refused are
// those that would break a line or a key of the settings-style files in which names travel
// ("=", "[", "]", line breaks and other control characters) and the separators of a path; names
// never build a path, but a name that looks like one is refused all the same. Blanks around the
// name do not count: the files do not keep them.
NameProblem CheckPlayerName(std::string_view name);

// The name as the session files keep it: without the blanks around it.
std::string TrimmedPlayerName(std::string_view name);

}  // namespace vd
