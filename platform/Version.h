// The program's version text, from the project version of the build.
#pragma once

#include <string>

namespace plat {

// "v<major>.<minor>.<patch> build <build>", the build number being the version's fourth part.
std::string ProgramVersionText();

}  // namespace plat
