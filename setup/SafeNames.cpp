// Checks on names that come from shared files before they become part of a path.
#include "setup/SafeNames.h"

namespace vd {

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string SessionIdFromText(std::string_view dateTime) {
    std::string id(dateTime);
    for (char& c : id)
        if (c == ':' || c == ' ' || c == '/' || c == '\\') c = '-';
    return id;
}

}  // namespace vd
