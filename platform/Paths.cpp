// The program folder and path joining.
#include "platform/Paths.h"

#include "platform/HeldFolder.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

namespace plat {

namespace {
// The folder sits in a function-local static, so it exists from its first use, even by another
// file's static initialiser. ProgramDir hands out a reference to this same string, so a later
// SetProgramDir changes what earlier callers see through it.
std::string& ProgramDirStorage() {
    static std::string dir;
    return dir;
}

// Stops at one character so that the root stays "/"; "/opt/game//" becomes "/opt/game".
void StripTrailingSeparators(std::string& dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
}
}  // namespace

void SetProgramDir(std::string dir) {
    StripTrailingSeparators(dir);
    ProgramDirStorage() = std::move(dir);
}

const std::string& ProgramDir() { return ProgramDirStorage(); }

std::string ExecutableDir() {
    std::error_code ec;
    // With the error code passed in, a failed read of the link gives an empty folder instead of an
    // exception.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    // Leading separators of the second piece are dropped, so an absolute one still lands below the
    // first: "/opt/" and "/Add/x.ini" give "/opt/Add/x.ini".
    size_t skip = 0;
    while (skip < b.size() && b[skip] == '/') ++skip;
    // The root already ends in its separator; adding another would turn "/" and "etc" into
    // "//etc".
    if (out != "/") out += '/';
    out.append(b.substr(skip));
    return out;
}

std::string ProgramPath(std::string_view relative) { return JoinPath(ProgramDir(), relative); }

// Both follow a link under the name itself; a held folder is looked into through its descriptor.
bool FileExists(const std::string& path) {
    const FileAt at = Locate(path);
    struct stat st {};
    return ::fstatat(at.dir, at.name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool FileItselfExists(const std::string& path) {
    const FileAt at = Locate(path);
    struct stat st {};
    return ::fstatat(at.dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    const FileAt at = Locate(path);
    struct stat st {};
    return ::fstatat(at.dir, at.name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace plat
