// The test program's own renameat, linkat and unlinkat, which the file services call in its place;
// each hands the call on to the system's unless a kill is being played.
#include "KilledWrites.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
// What the calls note is made once and never destroyed: the file layer's thread may still be
// forcing files to the disk while the test program ends, after its globals are gone.
std::mutex& namesMutex = *new std::mutex;
// Signalled when a hold begins or ends.
std::condition_variable& holds = *new std::condition_variable;
std::optional<std::string>& holdAt = *new std::optional<std::string>;
bool failing = false;
// The names whose syncs are held now.
std::vector<std::string>& held = *new std::vector<std::string>;
std::thread::id killer = std::this_thread::get_id();
std::vector<std::string>& names = *new std::vector<std::string>;
std::vector<std::string>& steps = *new std::vector<std::string>;
std::vector<killed::Synced>& synced = *new std::vector<killed::Synced>;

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
        killer = std::this_thread::get_id();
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
    {
        const std::lock_guard<std::mutex> lock(namesMutex);
        holdAt.reset();
        failing = false;
    }
    holds.notify_all();
}

void HoldOtherThreads(const std::string& name) {
    const std::lock_guard<std::mutex> lock(namesMutex);
    holdAt = name;
}

void WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(namesMutex);
    // One held by an earlier hold may not have gone on yet.
    holds.wait(lock, [] {
        return holdAt && std::any_of(held.begin(), held.end(), [](const std::string& name) { return name.ends_with(*holdAt); });
    });
}

void FailOtherThreads() {
    const std::lock_guard<std::mutex> lock(namesMutex);
    failing = true;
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
    struct stat st {};
    const bool found = ::fstat(fd, &st) == 0;
    {
        std::unique_lock<std::mutex> lock(namesMutex);
        const bool own = std::this_thread::get_id() == killer;
        const std::string name = LastPart(target);
        auto holding = [&] { return holdAt && name.ends_with(*holdAt); };
        if (!own && holding()) {
            held.push_back(name);
            holds.notify_all();
            holds.wait(lock, [&] { return !holding(); });
            held.erase(std::find(held.begin(), held.end(), name));
        } else if (!own && failing) {
            errno = EIO;
            return -1;
        }
        steps.push_back("sync " + name);
        if (found) synced.push_back({steps.size() - 1, static_cast<unsigned long>(st.st_ino), own});
    }
    return next(fd);
}

extern "C" int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    if (dead) return 0;
    Note("remove", LastPart(path));
    return next(dirfd, path, flags);
}
