// The test program's own renameat and unlinkat, which the file services call in its place; each
// hands the call on to the system's unless a kill is being played.
#include "KilledWrites.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<int> renamesDone{0};
std::atomic<int> renamesLeft{-1};  // -1: no kill is played
std::atomic<bool> dead{false};

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace killed {

void AfterRenames(int renames) {
    renamesDone = 0;
    dead = false;
    renamesLeft = renames;
}

void Resume() {
    renamesLeft = -1;
    dead = false;
}

int RenamesDone() { return renamesDone; }

}  // namespace killed

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) noexcept {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (!dead && renamesLeft >= 0 && renamesLeft-- == 0) dead = true;
    if (dead) {
        errno = EIO;
        return -1;
    }
    ++renamesDone;
    return next(olddirfd, oldpath, newdirfd, newpath);
}

extern "C" int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    if (dead) return 0;
    return next(dirfd, path, flags);
}
