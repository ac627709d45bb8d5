// The system services of the C library alone, for the headless game (see SystemServices.h).
#include "platform/PlainSystem.h"
#include "platform/SystemServices.h"

namespace plat::sys {

std::string DocumentsFolder() { return plain::DocumentsFolder(); }
std::string UserConfigFolder() { return plain::UserConfigFolder(); }
std::string DecimalPoint() { return plain::DecimalPoint(); }
bool IsUtf8(std::string_view bytes) { return plain::IsUtf8(bytes); }
std::optional<std::string> CodePageToUtf8(std::string_view bytes, const std::string& codePage) {
    return plain::CodePageToUtf8(bytes, codePage);
}

}  // namespace plat::sys
