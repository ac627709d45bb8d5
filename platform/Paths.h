// The program folder and the one helper that joins path pieces.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The folder of the running program (no trailing separator). main sets it from the
// executable's folder; tests set it to a fixture folder. Empty until set.
void SetProgramDir(std::string dir);
const std::string& ProgramDir();

// The folder that holds the running executable, read from the system (no trailing separator).
std::string ExecutableDir();

// Joins path pieces with "/", without doubling separators; empty pieces are skipped.
std::string JoinPath(std::string_view a, std::string_view b);
template <typename... Rest>
std::string JoinPath(std::string_view a, std::string_view b, std::string_view c, Rest&&... rest) {
    return JoinPath(JoinPath(a, b), c, std::forward<Rest>(rest)...);
}

// A path inside the program folder, e.g. ProgramPath("Add/QXVSettings.ini").
std::string ProgramPath(std::string_view relative);

bool FileExists(const std::string& path);
// Whether the name itself is a regular file: a link under it is not looked through.
bool FileItselfExists(const std::string& path);
bool DirectoryExists(const std::string& path);

}  // namespace plat
