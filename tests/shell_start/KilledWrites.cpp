// The test program's own renameat, linkat and unlinkat, which the file services call in its place;
// each hands the call on to the system's unless a kill is being played.
#include "KilledWrites.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> renamesDone{0};
std::atomic<int> renamesLeft{-1};  // -1: no kill is played
std::atomic<bool> dead{false};
std::atomic<bool> countLinks{false};
std::mutex namesMutex;
std::vector<std::string> names;
std::vector<std::string> steps;
std::vector<killed::Synced> synced;

std::string LastPart(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

void Note(const char* what, const std::string& name) {
    const std::lock_guard<std::mutex> lock(namesMutex);
    steps.push_back(std::string(what) + " " + name);
}

// Whether the rename or link about to be made, to the name, is one the killed program never made.
bool Killed(const char* name) {
    if (!dead && renamesLeft >= 0 && renamesLeft-- == 0) dead = true;
    if (dead) {
        errno = EIO;
        return true;
    }
    ++renamesDone;
    const std::lock_guard<std::mutex> lock(namesMutex);
    names.emplace_back(LastPart(name));
    return false;
}

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace killed {

void AfterRenames(int renames) {
    {
        const std::lock_guard<std::mutex> lock(namesMutex);
        names.clear();
        steps.clear();
        synced.clear();
    }
    renamesDone = 0;
    dead = false;
    countLinks = false;
    renamesLeft = renames;
}

void AfterNameChanges(int changes) {
    AfterRenames(changes);
    countLinks = true;
}

void Resume() {
    renamesLeft = -1;
    dead = false;
    countLinks = false;
}

int RenamesDone() { return renamesDone; }

std::vector<std::string> NamesGiven() {
    const std::lock_guard<std::mutex> lock(namesMutex);
    return names;
}

std::vector<std::string> Steps() {
    const std::lock_guard<std::mutex> lock(namesMutex);
    return steps;
}

std::vector<Synced> SyncedFiles() {
    const std::lock_guard<std::mutex> lock(namesMutex);
    return synced;
}

}  // namespace killed

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) noexcept {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (Killed(newpath)) return -1;
    Note("rename", LastPart(newpath));
    return next(olddirfd, oldpath, newdirfd, newpath);
}

extern "C" int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (countLinks && Killed(newpath)) return -1;
    Note("link", LastPart(newpath));
    return next(olddirfd, oldpath, newdirfd, newpath, flags);
}

extern "C" int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    char self[40];
    char target[4096];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(self, target, sizeof target - 1);
    target[n > 0 ? n : 0] = '\0';
    Note("sync", LastPart(target));
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        const std::lock_guard<std::mutex> lock(namesMutex);
        synced.push_back({steps.size() - 1, static_cast<unsigned long>(st.st_ino)});
    }
    return next(fd);
}

extern "C" int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    if (dead) return 0;
    Note("remove", LastPart(path));
    return next(dirfd, path, flags);
}
