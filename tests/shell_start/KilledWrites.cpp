// The test program's own renameat, linkat, unlinkat, fsync and mkdir, which the file services call
// in their place; each hands the call on to the system's unless a kill is being played.
#include "KilledWrites.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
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
// Held syncs made since the start.
int heldDone = 0;
// The syncs that the other threads may make before the killer's next step; -1 while unlimited.
int slowBy = 0;
int budget = -1;
std::thread::id killer = std::this_thread::get_id();
std::vector<std::string>& names = *new std::vector<std::string>;
std::vector<std::string>& steps = *new std::vector<std::string>;
// Each step's whole path, and the inode it concerns (0 for none).
struct Whole {
    std::string path;
    unsigned long inode;
};
std::vector<Whole>& wholeSteps = *new std::vector<Whole>;
std::vector<killed::Synced>& synced = *new std::vector<killed::Synced>;

std::string LastPart(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

// The path of the name in the folder of the descriptor (or the working folder), through no link.
std::string WholePath(int dir, const char* name) {
    std::string folder;
    std::string last = name;
    if (const char* slash = std::strrchr(name, '/')) {
        folder.assign(name, std::size_t(slash - name));
        if (folder.empty()) folder = "/";
        last = slash + 1;
    }
    if (name[0] != '/') {
        char at[PATH_MAX];
        std::string base = ".";
        if (dir != AT_FDCWD) {
            std::snprintf(at, sizeof at, "/proc/self/fd/%d", dir);
            base = at;
        }
        folder = folder.empty() ? base : base + "/" + folder;
    }
    char real[PATH_MAX];
    return std::string(::realpath(folder.c_str(), real) ? real : folder.c_str()) + "/" + last;
}

unsigned long InodeAt(int dir, const char* name, int flags = AT_SYMLINK_NOFOLLOW) {
    struct stat st {};
    return ::fstatat(dir, name, &st, flags) == 0 ? static_cast<unsigned long>(st.st_ino) : 0;
}

// Under namesMutex: a step noted, which lets slowed threads make their syncs for it.
void NoteLocked(const std::string& what, Whole whole) {
    steps.push_back(what);
    wholeSteps.push_back(std::move(whole));
    if (std::this_thread::get_id() == killer && budget >= 0) {
        budget += slowBy;
        holds.notify_all();
    }
}

void Note(const char* what, int dir, const char* name, unsigned long inode) {
    Whole whole{WholePath(dir, name), inode};
    const std::lock_guard<std::mutex> lock(namesMutex);
    NoteLocked(std::string(what) + " " + LastPart(name), std::move(whole));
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
        wholeSteps.clear();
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
        budget = -1;
    }
    holds.notify_all();
}

void LetHeldGo() {
    std::unique_lock<std::mutex> lock(namesMutex);
    const int done = heldDone;
    const std::size_t waiting = held.size();
    holdAt.reset();
    holds.notify_all();
    holds.wait(lock, [&] { return heldDone >= done + int(waiting); });
}

void SlowOtherThreads(int syncs) {
    const std::lock_guard<std::mutex> lock(namesMutex);
    slowBy = syncs;
    budget = 0;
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

PowerCuts::PowerCuts(std::string root, std::vector<std::string> files) {
    namespace fs = std::filesystem;
    root_ = fs::weakly_canonical(root).string();
    for (const std::string& file : files) {
        files_.push_back(fs::weakly_canonical(file).string());
        for (fs::path name = files_.back(); name.string() != root_ && name.has_relative_path(); name = name.parent_path())
            if (std::find(names_.begin(), names_.end(), name.string()) == names_.end()) names_.push_back(name.string());
    }
    names_.push_back(root_);
    for (const std::string& name : names_) kept_.push_back(InodeAt(AT_FDCWD, name.c_str()));
}

std::vector<std::vector<PowerCuts::Left>> PowerCuts::Cuts() const {
    namespace fs = std::filesystem;
    std::vector<std::string> noted;
    std::vector<Whole> whole;
    {
        const std::lock_guard<std::mutex> lock(namesMutex);
        noted = steps;
        whole = wholeSteps;
    }
    // What each name holds, and what the disk keeps of it; the root is kept as it is.
    std::map<std::string, unsigned long> live, kept;
    std::vector<unsigned long> forced(kept_.begin(), kept_.end());
    for (std::size_t i = 0; i < names_.size(); ++i) live[names_[i]] = kept[names_[i]] = kept_[i];
    auto parent = [](const std::string& name) { return fs::path(name).parent_path().string(); };
    std::vector<std::vector<Left>> cuts;
    for (std::size_t i = 0; i < noted.size(); ++i) {
        const std::string what = noted[i].substr(0, noted[i].find(' '));
        const auto at = live.find(whole[i].path);
        if (what == "sync") {
            forced.push_back(whole[i].inode);
            // A folder of ours forced: its names as they stand are kept.
            for (const std::string& name : names_)
                if (name != root_ && live.count(parent(name)) && live[parent(name)] == whole[i].inode) kept[name] = live[name];
        } else if (at != live.end() && at->first != root_) {
            at->second = what == "remove" ? 0 : whole[i].inode;
        }
        std::vector<Left> left;
        for (const std::string& file : files_) {
            Left l = Left::Whole;
            for (std::string name = file; name != root_; name = parent(name))
                if (kept[name] == 0) l = Left::Missing;
            if (l == Left::Whole && std::find(forced.begin(), forced.end(), kept[file]) == forced.end()) l = Left::Empty;
            left.push_back(l);
        }
        cuts.push_back(std::move(left));
    }
    return cuts;
}

}  // namespace killed

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) noexcept {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (Killed(newpath)) return -1;
    Note("rename", newdirfd, newpath, InodeAt(olddirfd, oldpath));
    return next(olddirfd, oldpath, newdirfd, newpath);
}

extern "C" int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (countLinks && Killed(newpath)) return -1;
    Note("link", newdirfd, newpath, InodeAt(olddirfd, oldpath, (flags & AT_SYMLINK_FOLLOW) ? 0 : AT_SYMLINK_NOFOLLOW));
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
    const bool own = std::this_thread::get_id() == killer;
    const std::string name = LastPart(target);
    bool wasHeld = false;
    {
        std::unique_lock<std::mutex> lock(namesMutex);
        auto holding = [&] { return holdAt && name.ends_with(*holdAt); };
        if (!own && holding()) {
            held.push_back(name);
            holds.notify_all();
            holds.wait(lock, [&] { return !holding(); });
            held.erase(std::find(held.begin(), held.end(), name));
            wasHeld = true;
        } else if (!own && failing) {
            errno = EIO;
            return -1;
        }
        if (!own) {
            holds.wait(lock, [] { return budget != 0; });
            if (budget > 0) --budget;
        }
    }
    const int result = next(fd);
    const std::lock_guard<std::mutex> lock(namesMutex);
    NoteLocked("sync " + name, {target, found ? static_cast<unsigned long>(st.st_ino) : 0});
    if (found) synced.push_back({steps.size() - 1, static_cast<unsigned long>(st.st_ino), own});
    if (wasHeld) ++heldDone;
    holds.notify_all();
    return result;
}

extern "C" int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    if (dead) return 0;
    Note("remove", dirfd, path, 0);
    return next(dirfd, path, flags);
}

extern "C" int mkdir(const char* path, mode_t mode) {
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    const int result = next(path, mode);
    if (result == 0) Note("mkdir", AT_FDCWD, path, InodeAt(AT_FDCWD, path));
    return result;
}
