// A test that plays a user of another locale: numbers on screen take that locale's decimal
// separator (a German player's machine writes "0,5") while the guard lives, the system's after.
#pragma once

#include "platform/DisplayNumbers.h"

#include <string>

namespace testsupport {

class UserDecimalSeparator {
public:
    explicit UserDecimalSeparator(std::string separator) { plat::SetDecimalSeparator(std::move(separator)); }
    ~UserDecimalSeparator() { plat::UseSystemDecimalSeparator(); }
    UserDecimalSeparator(const UserDecimalSeparator&) = delete;
    UserDecimalSeparator& operator=(const UserDecimalSeparator&) = delete;
};

// The separator of the locale that goes with the game's language in the tests: German's comma,
// English's point.
inline const char* HomeSeparator(bool german) { return german ? "," : "."; }

}  // namespace testsupport
