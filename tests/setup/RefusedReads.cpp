// The test program's own openat, which the file services call in its place; it hands every call
// on to the system's and refuses the open afterwards where a refusal stands.
// The checked inline form of openat that the C library's headers may give is kept out of this
// file, which defines the function itself.
#undef _FORTIFY_SOURCE
#include "RefusedReads.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> armed{false};
char refusedName[256];

int Refuse(int fd, const char* path, int flags) {
    if (fd < 0 || !armed || (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0) return fd;
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, refusedName) != 0) return fd;
    ::close(fd);
    errno = EACCES;
    return -1;
}

int SystemOpenAt(int dirfd, const char* path, int flags, mode_t mode) {
    using Fn = int (*)(int, const char*, int, ...);
    static const auto next = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "openat"));
    return next(dirfd, path, flags, mode);
}

}  // namespace

namespace refused {

Reads::Reads(const std::string& name) {
    std::strncpy(refusedName, name.c_str(), sizeof refusedName - 1);
    armed = true;
}

Reads::~Reads() { armed = false; }

}  // namespace refused

extern "C" int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    return Refuse(SystemOpenAt(dirfd, path, flags, mode), path, flags);
}

extern "C" int __openat_2(int dirfd, const char* path, int flags) {
    return Refuse(SystemOpenAt(dirfd, path, flags, 0), path, flags);
}
