// Folders held open while a game runs, and where a path's file is found.
#include "platform/HeldFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// A folder's path as the registry compares it: runs of "/" as one, no "/" at the end.
std::string NormalFolder(std::string_view path) {
    // Only the text is normalised: "a//b/" becomes "a/b", but ".." and links are not resolved, so
    // a folder spelled another way is not found as held. A lone "/" stays.
    std::string out;
    out.reserve(path.size());
    for (const char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

struct Registry {
    std::mutex mutex;
    // The folders held, the latest last; one path may be held more than once (two models of a
    // test), and the latest answers.
    std::vector<std::pair<std::string, const HeldFolder*>> folders;
};

Registry& Held() {
    // Never deleted, so a HeldFolder destroyed late in the program's exit still finds the registry
    // and its mutex.
    static Registry* registry = new Registry;
    return *registry;
}

// The lock covers the search only. The caller uses the pointer afterwards, so a HeldFolder must
// outlive the file calls made under its path.
const HeldFolder* HeldAt(std::string_view folder) {
    Registry& r = Held();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.folders.empty()) return nullptr;
    const std::string key = NormalFolder(folder);
    for (auto it = r.folders.rbegin(); it != r.folders.rend(); ++it)
        if (it->first == key) return it->second;
    return nullptr;
}

FolderEntry::Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FolderEntry::Kind::File;
    if (S_ISDIR(mode)) return FolderEntry::Kind::Folder;
    if (S_ISLNK(mode)) return FolderEntry::Kind::Link;
    return FolderEntry::Kind::Other;
}

}  // namespace

FolderReplaced::FolderReplaced(const std::string& folder)
    : FileError("The game's folder " + folder +
                " is no longer the folder in which the game was started: it was moved, or a link or another "
                "folder was put in its place, while the game ran. The game stops here; nothing more is written."),
      folder_(folder) {}

HeldFolder::HeldFolder(std::string path) : path_(NormalFolder(path)) {
    // O_NOFOLLOW refuses a link as the last part of the path only; links in the folders above are
    // followed.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        // Saved first, because lstat may overwrite errno.
        const int err = errno;
        struct stat st {};
        // Asked before ENOTDIR is looked at, since opening a link with these flags can fail with
        // that same error.
        if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            throw FileError(path_ + ": the game's folder is a link");
        if (err == ENOTDIR) throw FileError(path_ + ": the game's folder is not a folder");
        throw FileError(path_ + ": the game's folder cannot be opened (" + std::strerror(err) + ")");
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand.
        const int err = errno;
        ::close(fd_);
        throw FileError(path_ + ": the game's folder cannot be opened (" + std::strerror(err) + ")");
    }
    // Device and inode identify the folder. The open descriptor keeps the inode from being reused,
    // so a folder deleted and made again under the name does not pass for this one.
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    Registry& r = Held();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.folders.emplace_back(path_, this);
}

HeldFolder::~HeldFolder() {
    {
        Registry& r = Held();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto& v = r.folders;
        // Removed before the descriptor is closed, so that no search hands out a closed one.
        // Matching by address leaves another holder of the same path in place.
        v.erase(std::remove_if(v.begin(), v.end(), [this](const auto& e) { return e.second == this; }), v.end());
    }
    ::close(fd_);
}

bool HeldFolder::NameHolds() const {
    struct stat st {};
    // lstat sees a link itself, so even a link leading to the held folder fails the test.
    return ::lstat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == dev_ && st.st_ino == ino_;
}

void HeldFolder::Check() const {
    if (!NameHolds()) throw FolderReplaced(path_);
}

// With "game" held, "game/a.ini" gives its descriptor and "a.ini"; "game/sub/a.ini" is looked up
// under "game/sub" and keeps its whole path unless that folder is held too.
FileAt Locate(const std::string& path, bool forWriting) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash + 1 < path.size()) {
        if (const HeldFolder* held = HeldAt(std::string_view(path).substr(0, slash))) {
            if (forWriting) held->Check();
            return {held->Descriptor(), path.substr(slash + 1)};
        }
    }
    return {AT_FDCWD, path};
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path) {
    const HeldFolder* held = HeldAt(path);
    // Opening "." anew gives the listing its own read position and a descriptor that closedir may
    // close while the held one stays open.
    const int fd = held ? ::openat(held->Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                        : ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        FolderEntry::Kind kind = FolderEntry::Kind::Other;
        switch (e->d_type) {
        case DT_REG: kind = FolderEntry::Kind::File; break;
        case DT_DIR: kind = FolderEntry::Kind::Folder; break;
        case DT_LNK: kind = FolderEntry::Kind::Link; break;
        // Some file systems do not report the type, so the entry itself is asked. If that fails,
        // it is listed as Other.
        case DT_UNKNOWN: {
            struct stat st {};
            if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) kind = KindOf(st.st_mode);
            break;
        }
        default: break;
        }
        entries.push_back({std::string(name), kind});
        errno = 0;
    }
    // Taken before closedir, which may change errno.
    const bool failed = errno != 0;
    ::closedir(dir);
    // A partial list is dropped, so a caller cannot take it for the whole folder.
    if (failed) return std::nullopt;
    return entries;
}

}  // namespace plat
