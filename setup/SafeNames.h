// Checks on names that come from shared files before they become part of a path.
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

}  // namespace vd
