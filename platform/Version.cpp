// The program's version text, from the project version of the build.
#include "Version.h"

namespace plat {

std::string ProgramVersionText() {
    return "v" + std::to_string(VERDANTH_VERSION_MAJOR) + "." + std::to_string(VERDANTH_VERSION_MINOR) + "." +
           std::to_string(VERDANTH_VERSION_PATCH) + " build " + std::to_string(VERDANTH_VERSION_BUILD);
}

}  // namespace plat
