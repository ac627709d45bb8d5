// Text file reading and atomic file writing.
#include "platform/TextFile.h"

#include "platform/Errors.h"
#include "platform/HeldFolder.h"
#include "platform/Paths.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace plat {

namespace {

// Reads the open file whole into bytes when it is a regular file of at most `limit` bytes (its
// status into st). A file that grows past the limit while it is read is refused once one byte
// more than the limit has come in, so that no file costs more memory than the limit.
bool ReadOpen(int fd, std::string& bytes, struct stat& st, std::size_t limit) {
    bytes.clear();
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > limit) return false;
    const std::size_t cap = limit < SIZE_MAX ? limit + 1 : limit;
    bytes.resize(std::min(static_cast<std::size_t>(st.st_size) + 1, cap));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done >= cap) {
                bytes.clear();
                return false;
            }
            bytes.resize(std::min(bytes.size() * 2, cap));
        }
        const std::size_t want = bytes.size() - done;
        const ssize_t n = ::read(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
        // A regular file's read that gives less than it was asked for has met the end.
        if (static_cast<std::size_t>(n) < want) break;
    }
    bytes.resize(done);
    return true;
}

int OpenToRead(const FileAt& at, Links links) {
    return ::openat(at.dir, at.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0));
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, Links links, std::size_t limit) {
    const int fd = OpenToRead(Locate(path), links);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat st {};
    const bool ok = ReadOpen(fd, bytes, st, limit);
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

Unreadable WhyUnreadable(const std::string& path, Links links, int* error, std::size_t limit) {
    const FileAt at = Locate(path);
    struct stat st {};
    if (::fstatat(at.dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Unreadable::Missing;
    if (S_ISLNK(st.st_mode)) {
        if (links == Links::Refuse) return Unreadable::Link;
        if (::fstatat(at.dir, at.name.c_str(), &st, 0) != 0) return Unreadable::Missing;
    }
    if (!S_ISREG(st.st_mode)) return Unreadable::NotAFile;
    const int fd = OpenToRead(at, Links::Follow);
    if (fd < 0) {
        if (error) *error = errno;
        return Unreadable::Refused;
    }
    // The size of what was opened: the name may hold another file by now.
    const bool tooLarge = ::fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > limit;
    ::close(fd);
    return tooLarge ? Unreadable::TooLarge : Unreadable::No;
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // A game's files hold lines of some 25 bytes.
    lines.reserve(text.size() / 16 + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* start = p;
    for (; p != end; ++p) {
        // Most bytes are above CR: one comparison passes them.
        if (static_cast<unsigned char>(*p) > '\r' || (*p != '\r' && *p != '\n')) continue;
        lines.emplace_back(start, std::size_t(p - start));
        if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
        start = p + 1;
    }
    if (start != end) lines.emplace_back(start, std::size_t(end - start));
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, Links links, std::size_t limit) {
    auto bytes = ReadFileBytes(path, links, limit);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += eol;
    }
    return out;
}

namespace {

// A write that failed: the message in the program's language, with the file and the system's
// reason.
[[noreturn]] void FailWrite(const std::string& path, const char* why, int err) {
    throw FileError(Translate("Cannot write the file") + "\r\r" + path + "\r\r" + Translate(why) + " (" +
                    std::strerror(err) + ")");
}

// A name that holds something other than a file is refused saying what it holds, so that the
// player can tell a folder left there from a pipe or a socket planted under a file's name.
[[noreturn]] void FailNotAFile(const std::string& path, mode_t mode) {
    const char* what = S_ISDIR(mode)    ? "It is a folder, not a file."
                       : S_ISFIFO(mode) ? "It is a FIFO (a named pipe), not a file."
                       : S_ISSOCK(mode) ? "It is a socket, not a file."
                       : S_ISCHR(mode)  ? "It is a character device, not a file."
                       : S_ISBLK(mode)  ? "It is a block device, not a file."
                                        : "It is something other than a file.";
    throw FileError(Translate("Cannot write the file") + "\r\r" + path + "\r\r" + Translate(what));
}

// The user's file-creation mask, asked once: reading it means setting it, and the program
// never changes it.
mode_t CurrentUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// A name that a write works on: the path as the caller gave it, which messages show, and where
// the system calls find it (inside a held folder, or by the path itself).
struct Target {
    std::string path;
    FileAt at;
    const char* name() const { return at.name.c_str(); }
    // The temporary name beside this one: hidden, ending in six characters that WithFreeName
    // varies until the name is free.
    Target Temporary() const {
        auto hidden = [](const std::string& p) {
            const std::size_t slash = p.rfind('/');
            const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
            return p.substr(0, name) + "." + p.substr(name) + ".XXXXXX";
        };
        return {hidden(path), {at.dir, hidden(at.name)}};
    }
};

// A name about to be written: a held folder whose name no longer holds it raises FolderReplaced.
Target ToWrite(const std::string& path) { return {path, Locate(path, true)}; }

// Whether the user may write the file of this status, as access(W_OK) answers: the system
// grants the file's owner what the owner's bits say and the superuser any file, so only for
// another user's file is it asked. What else refuses writes (a read-only mount, an immutable
// file) refuses the replacement itself: its temporary file or its rename fails.
bool MayWrite(const FileAt& at, const struct stat& st) {
    static const uid_t user = ::getuid();
    if (user == 0) return true;
    if (st.st_uid == user) {
        if ((st.st_mode & S_IWUSR) != 0) return true;
        errno = EACCES;
        return false;
    }
    return ::faccessat(at.dir, at.name.c_str(), W_OK, 0) == 0;
}

// Replaces the last six characters of the temporary name with letters and digits until fn,
// given the name, succeeds (true) or fails otherwise than with EEXIST (false, errno as fn left
// it). The path that messages show gets the same six characters.
template <typename Fn>
bool WithFreeName(Target& t, Fn fn) {
    thread_local std::minstd_rand next(std::random_device{}());
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string& name = t.at.name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = name.size() - 6; i < name.size(); ++i) name[i] = kLetters[next() % (sizeof kLetters - 1)];
        if (fn(static_cast<const Target&>(t))) {
            t.path.replace(t.path.size() - 6, 6, name, name.size() - 6, 6);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Writes all of the bytes to the open file: 0, or the error that stopped it.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

void Remove(const Target& t) { ::unlinkat(t.at.dir, t.name(), 0); }

// Whether the two are the same file with the same bytes, as far as its status tells.
bool SameVersion(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A file that the worker forces to the disk (SyncFilesSoon), held open from when it was given, so
// that no other file can take its inode meanwhile: a name found holding that inode later holds this
// very file.
struct HeldFile {
    std::string path;  // as the caller named it
    int fd = -1;
    struct stat st {};
    ~HeldFile();
};

// A sync that the worker failed to make, of the file as it was given.
struct Failure {
    std::string path;
    struct stat st;
    int error;
};

// The thread that does the file layer's work that no player need wait for. Old versions of
// replaced files are let go where they are replaced: letting them go here saved a 15-turn game
// played through the windows some 6 ms a turn on a disk kept busy by another writer, and its
// saves nothing.
// - It forces to the disk the files that the close of a turn wrote, and that the save which
//   follows the turn summary and the events relies on, while the player reads them
//   (SyncFilesSoon): some 25 syncs a turn that the save made before its marker. In a game played
//   through the windows it is done before the save begins, even for a player who reads nothing.
//   A player's wait at a save (BM_SaveWait) fell from 143 to 104 ms on this machine while others
//   built on it, and from 108 to 92 ms with two other programs busy on the player's core and one
//   writing to the disk, where the build of cfb7cf7, whose save relied on none of these files,
//   waited 105 ms. On the quiet machine, where a sync is cheap, it went from 28 or 29 ms to 23 to
//   26 ms (that build: 23 to 27 ms). Since it forces each version once and leaves the folders to
//   the save, the save waits for 15.5 forced writes against that build's 17.5: 22.7 against
//   24.7 ms on the quiet machine, 85 against 211 ms with the disk kept busy by another writer.
// - It knows the versions of files that the program has forced, each held open, so that none is
//   forced twice (ForceOnce, Forced).
class Worker {
public:
    // Forces the files, never their folders: a folder forced here could make a name lasting that was
    // put in it meanwhile, before its bytes reached the disk. SyncFiles forces the folders.
    void Force(const std::vector<std::shared_ptr<HeldFile>>& files) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            Start();
            forcing_.insert(forcing_.end(), files.begin(), files.end());
        }
        wake_.notify_one();
    }

    // Leaves what it has not begun to the caller, with the failures met so far.
    std::vector<Failure> Take() {
        // Let go of after the lock.
        std::vector<std::shared_ptr<HeldFile>> left;
        const std::lock_guard<std::mutex> lock(mutex_);
        left.swap(forcing_);
        next_ = 0;
        return std::exchange(failed_, {});
    }

    // Whether this program has forced the version of the file (of this status) to the disk.
    bool Forced(const struct stat& st) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return Find(st) != known_.end();
    }
    // Forces the version of the open file to the disk, unless this program has forced it before:
    // each version once. The descriptor is taken, and held while the version is known. 0, or the
    // error.
    int ForceOnce(int fd) {
        struct stat st {};
        int err = ::fstat(fd, &st) == 0 ? 0 : errno;
        const bool known = !err && Forced(st);
        if (!err && !known && ::fsync(fd) != 0) err = errno;
        if (err || known) {
            ::close(fd);
            return err;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            Start();
            RememberLocked(fd, st);
        }
        wake_.notify_one();
        return 0;
    }

private:
    void Start() {
        if (started_) return;
        std::thread([this] { Run(); }).detach();
        started_ = true;
    }

    // A version is known by its status while its descriptor is held: no other file can take its
    // inode meanwhile. The one found goes last, since the last used stay: a file that no turn
    // changes is found at every save.
    struct Version {
        int fd;
        struct stat st;
    };
    std::vector<Version>::iterator Find(const struct stat& st) {
        const auto at = std::find_if(known_.begin(), known_.end(), [&](const Version& v) { return SameVersion(v.st, st); });
        if (at == known_.end()) return at;
        std::rotate(at, at + 1, known_.end());
        return known_.end() - 1;
    }
    void RememberLocked(int fd, const struct stat& st) {
        if (fd < 0) return;
        known_.push_back({fd, st});
        if (known_.size() <= kKnown) return;
        ::close(known_.front().fd);
        known_.erase(known_.begin());
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return next_ < forcing_.size(); });
            // Held while it is forced, should it be taken meanwhile.
            std::shared_ptr<HeldFile> item = forcing_[next_++];
            if (Find(item->st) == known_.end()) {
                lock.unlock();
                const int error = ::fsync(item->fd) == 0 ? 0 : errno;
                lock.lock();
                if (error)
                    failed_.push_back({item->path, item->st, error});
                else
                    RememberLocked(::dup(item->fd), item->st);
            }
            // Let go of after the lock, should this be its last holder.
            lock.unlock();
            item.reset();
            lock.lock();
        }
    }

    // Versions forced to the disk, some 60 a turn: enough for a save to find those of the save and
    // the close before it.
    static constexpr std::size_t kKnown = 128;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<HeldFile>> forcing_;
    std::size_t next_ = 0;
    std::vector<Failure> failed_;
    std::vector<Version> known_;
    bool started_ = false;
};

// Made once and never destroyed, so that a file replaced while the program ends still finds it.
Worker& Behind() {
    static Worker* worker = new Worker;
    return *worker;
}

HeldFile::~HeldFile() {
    if (fd >= 0) ::close(fd);
}

// Renames the new version over the name, then lets go of the old version, held open since the
// name was looked at (-1 for none). 0, or the rename's errno.
int RenameOver(const Target& from, const Target& to, int old) {
    const int err = ::renameat(from.at.dir, from.name(), to.at.dir, to.name()) == 0 ? 0 : errno;
    if (old >= 0) ::close(old);
    return err;
}

// What a write finds under the name, never through a link: the version there, held open until
// the new one takes its name (none when the name holds nothing or a link, which the rename
// replaces, or a file that cannot be opened), and its status.
class Current {
public:
    explicit Current(const std::string& path)
        : target(ToWrite(path)),
          fd_(::openat(target.at.dir, target.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)),
          openError_(fd_ < 0 ? errno : 0) {}
    ~Current() {
        if (fd_ >= 0) ::close(fd_);
    }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    // The bytes of the regular file under the name, when it holds no more than `limit`.
    bool Read(std::string& bytes, std::size_t limit) {
        read_ = fd_ >= 0;
        return read_ && ReadOpen(fd_, bytes, st_, limit);
    }
    // Whether the user may write the file as it stands.
    bool Writable() {
        Status();
        return fd_ >= 0 && MayWrite(target.at, st_);
    }
    // The permissions of the new version: those of the file it replaces, which are set on the new
    // version explicitly (a folder's default access list, rather than the user's mask, may narrow
    // those given at creation), or the user's mask's for a new name or a link. FileError when the
    // name holds no file or one that the user may not write.
    unsigned Mode(bool& setMode) {
        Status();
        const bool found = fd_ >= 0 || ::fstatat(target.at.dir, target.name(), &st_, AT_SYMLINK_NOFOLLOW) == 0;
        setMode = found && (fd_ >= 0 || (openError_ != ENOENT && openError_ != ELOOP && !S_ISLNK(st_.st_mode)));
        if (!setMode) return 0666 & ~CurrentUmask();
        if (!S_ISREG(st_.st_mode)) FailNotAFile(target.path, st_.st_mode);
        if (!MayWrite(target.at, st_)) FailWrite(target.path, "The file may not be written.", errno);
        return st_.st_mode & 07777;
    }
    const struct stat* Found() {
        Status();
        return fd_ >= 0 ? &st_ : nullptr;
    }
    int Take() { return std::exchange(fd_, -1); }

    const Target target;

private:
    void Status() {
        if (fd_ >= 0 && !read_ && ::fstat(fd_, &st_) != 0) st_ = {};
        read_ = true;
    }

    int fd_;
    int openError_;
    bool read_ = false;
    struct stat st_ {};
};

}  // namespace

// The thread's open batch: the files it asked for, and the new versions waiting for its commit.
struct WriteBatch::State {
    struct Waiting {
        Target tmp;
        Target name;
        int old;
        // What the version holds, where the writer gave it whole.
        std::optional<std::string> bytes;
    };
    // The folder's path followed by a separator: the files of the batch are named by it.
    std::string prefix;
    std::vector<File> files;
    std::vector<Waiting> waiting;
    // Whether a name was found holding what the batch asked for, forced to the disk as found: the
    // folder reaches the disk with the name, as with those of the waiting versions.
    bool kept = false;
};

namespace {

thread_local WriteBatch::State* openBatch = nullptr;
bool durableBatches = true;
// The open batch when the file lies in its folder, else none.
WriteBatch::State* BatchOf(const std::string& path) {
    if (!openBatch || !path.starts_with(openBatch->prefix) ||
        path.find('/', openBatch->prefix.size()) != std::string::npos)
        return nullptr;
    return openBatch;
}

// Whether what a write of the file makes now must reach the disk before the batch's journal
// names it.
bool SyncForBatch(const std::string& path) { return BatchOf(path) && durableBatches; }

// A write of the file, noted in the open batch of its folder.
void Note(const std::string& path, std::string_view bytes) {
    if (WriteBatch::State* batch = BatchOf(path)) batch->files.push_back({path, bytes.size(), Fingerprint(bytes)});
}

// The version of the name that waits in the open batch of its folder (the last, should there be
// several), or none.
WriteBatch::State::Waiting* WaitingFor(const Target& name) {
    WriteBatch::State* batch = BatchOf(name.path);
    if (!batch) return nullptr;
    auto& waiting = batch->waiting;
    for (auto w = waiting.rbegin(); w != waiting.rend(); ++w)
        if (w->name.at.dir == name.at.dir && w->name.at.name == name.at.name) return &*w;
    return nullptr;
}

// A later write of the name replaces what waits for it: the earlier version goes.
void Drop(WriteBatch::State::Waiting* w) {
    Remove(w->tmp);
    if (w->old >= 0) ::close(w->old);
    openBatch->waiting.erase(openBatch->waiting.begin() + (w - openBatch->waiting.data()));
}

// Puts the new version under its name now, or in an open batch of its folder at its commit.
void PutInPlace(const Target& tmp, Current& current, std::optional<std::string> bytes = std::nullopt) {
    if (WriteBatch::State* batch = BatchOf(current.target.path)) {
        batch->waiting.push_back({tmp, current.target, -1, std::move(bytes)});
        batch->waiting.back().old = current.Take();
        return;
    }
    if (const int err = RenameOver(tmp, current.target, current.Take())) {
        Remove(tmp);
        FailWrite(current.target.path, "It could not be put in place.", err);
    }
}

// Writes the bytes as the new version of the name; with `sync` (and in a durable batch), they
// reach the disk before it takes the name.
void WriteVersion(Current& current, std::string_view bytes, bool sync = false) {
    sync = sync || SyncForBatch(current.target.path);
    bool setMode = false;
    const unsigned mode = current.Mode(setMode);
    Target tmp = current.target.Temporary();
    int fd = -1;
    if (!WithFreeName(tmp, [&](const Target& t) {
            fd = ::openat(t.at.dir, t.name(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode & 0777));
            return fd >= 0;
        }))
        FailWrite(current.target.path, "No temporary file can be made in its folder.", errno);
    int err = WriteAll(fd, bytes);
    const char* why = "It could not be written.";
    if (!err && setMode && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        err = errno;
        why = "Its permissions could not be set.";
    }
    if (!err && sync) err = Behind().ForceOnce(std::exchange(fd, -1));
    // A full disk may show itself only when the file is closed.
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (err) {
        Remove(tmp);
        FailWrite(current.target.path, why, err);
    }
    PutInPlace(tmp, current, BatchOf(current.target.path) ? std::optional<std::string>(bytes) : std::nullopt);
}

// Puts the twin under the name as a second name of the same file, in one rename as a written
// version would be. False, with nothing changed, when the twin is not a regular file of exactly
// these bytes with the new version's permissions, or holds the name already, or no link can be
// made.
bool LinkTwin(Current& current, std::string_view bytes, const std::string& twinPath) {
    bool setMode = false;
    const unsigned mode = current.Mode(setMode);
    const Target twin{twinPath, Locate(twinPath)};
    const int fd = ::openat(twin.at.dir, twin.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    std::string held;
    struct stat st {};
    bool same = ReadOpen(fd, held, st, bytes.size()) && held == bytes && (st.st_mode & 07777) == mode;
    if (same && SyncForBatch(current.target.path))
        same = Behind().ForceOnce(fd) == 0;
    else
        ::close(fd);
    // A rename of a name over another name of the same file would leave both in place.
    const struct stat* found = current.Found();
    if (!same || (found && found->st_dev == st.st_dev && found->st_ino == st.st_ino)) return false;
    Target tmp = current.target.Temporary();
    // The twin's name is linked without following: a link put there meanwhile would be linked
    // itself, and is refused by the look at what was linked.
    if (!WithFreeName(tmp, [&](const Target& t) { return ::linkat(twin.at.dir, twin.name(), t.at.dir, t.name(), 0) == 0; }))
        return false;
    struct stat linked {};
    if (::fstatat(tmp.at.dir, tmp.name(), &linked, AT_SYMLINK_NOFOLLOW) != 0 || linked.st_dev != st.st_dev ||
        linked.st_ino != st.st_ino) {
        Remove(tmp);
        return false;
    }
    PutInPlace(tmp, current, BatchOf(current.target.path) ? std::optional<std::string>(bytes) : std::nullopt);
    return true;
}

// WriteFileIfChanged with a twin or none: the name is opened once, and the version it holds is
// compared. In an open batch the name is to hold the version that waits for it, so that is what
// the bytes are compared with first; a version that waits in vain goes.
bool ReplaceIfChanged(const std::string& path, std::string_view bytes, const std::string* twin, bool sync = false) {
    Note(path, bytes);
    Current current(path);
    if (WriteBatch::State::Waiting* w = WaitingFor(current.target)) {
        if (w->bytes == bytes) return false;
        Drop(w);
    }
    std::string old;
    // Anything longer than the bytes is not the same: it is not read.
    if (current.Read(old, bytes.size()) && old == bytes && current.Writable()) {
        // The batch's journal names the version found; it may have been put there without
        // reaching the disk.
        if (SyncForBatch(current.target.path)) {
            if (const int err = Behind().ForceOnce(current.Take())) FailWrite(current.target.path, "It could not be written.", err);
            openBatch->kept = true;
        }
        return false;
    }
    if (!(twin && LinkTwin(current, bytes, *twin))) WriteVersion(current, bytes, sync);
    return true;
}

// Forces the folder that the system finds by (dir, name) to the disk, through a link (a folder
// kept elsewhere) too; FileError naming the path when that fails.
void Sync(int dir, const std::string& name, const std::string& path) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    const int err = fd < 0 || ::fsync(fd) != 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    if (err) FailWrite(path, "It could not be written.", err);
}

// The folder of the target as the system finds it: a held folder by its descriptor, any other
// by its path.
std::pair<int, std::string> FolderOf(const Target& t) {
    if (t.at.dir != AT_FDCWD) return {t.at.dir, "."};
    const std::size_t slash = t.path.rfind('/');
    return {AT_FDCWD, slash == std::string::npos ? "." : slash == 0 ? "/" : t.path.substr(0, slash)};
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path) : path_(path) {
    Current current(path_);
    bool setMode = false;
    mode_ = current.Mode(setMode);
    Target tmp = current.target.Temporary();
    if (!WithFreeName(tmp, [&](const Target& t) {
            fd_ = ::openat(t.at.dir, t.name(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return fd_ >= 0;
        }))
        FailWrite(path_, "No temporary file can be made in its folder.", errno);
    tmp_ = tmp.path;
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !tmp_.empty()) Remove({tmp_, Locate(tmp_)});
}

void ReplacementFile::Write(std::string_view bytes) {
    if (const int err = WriteAll(fd_, bytes)) FailWrite(path_, "It could not be written.", err);
}

void ReplacementFile::Commit() {
    // A full disk may show itself only when the file is closed.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) FailWrite(path_, "It could not be written.", errno);
    // By name, since a writer that writes by name may have put a file of its own there.
    const FileAt tmp = Locate(tmp_);
    if (::fchmodat(tmp.dir, tmp.name.c_str(), static_cast<mode_t>(mode_), 0) != 0)
        FailWrite(path_, "Its permissions could not be set.", errno);
    Current current(path_);
    PutInPlace({tmp_, tmp}, current);
    committed_ = true;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    Note(path, bytes);
    Current current(path);
    WriteVersion(current, bytes);
}

bool WriteFileIfChanged(const std::string& path, std::string_view bytes) { return ReplaceIfChanged(path, bytes, nullptr); }

bool WriteFileIfChanged(const std::string& path, std::string_view bytes, const std::string& twin) {
    return ReplaceIfChanged(path, bytes, &twin);
}

bool ChangeFile(const std::string& path, const std::function<std::string(const std::string* bytes)>& change) {
    {
        // A regular file under the name is read once: what was read is what a replacement would
        // replace, and its bytes are what WriteFileIfChanged would compare with.
        Current current(path);
        std::string bytes;
        if (current.Read(bytes, kReadLimit)) {
            const std::string text = change(&bytes);
            Note(path, text);
            if (text == bytes && current.Writable()) return false;
            WriteVersion(current, text);
            return true;
        }
    }
    // A link (read through, then replaced), a missing or an unreadable file.
    const std::optional<std::string> current = ReadFileBytes(path);
    return WriteFileIfChanged(path, change(current ? &*current : nullptr));
}

WriteBatch::WriteBatch(std::string_view folder) {
    std::string prefix = JoinPath(folder, "x");
    prefix.pop_back();
    if (openBatch) {
        if (openBatch->prefix != prefix) throw std::logic_error("a batch of " + std::string(folder) + " inside one of another folder");
        return;
    }
    state_ = std::make_unique<State>();
    state_->prefix = std::move(prefix);
    openBatch = state_.get();
}

WriteBatch::~WriteBatch() {
    if (!state_) return;
    // Left without Commit: the names keep what they held.
    for (const State::Waiting& w : state_->waiting) {
        Remove(w.tmp);
        if (w.old >= 0) ::close(w.old);
    }
    if (openBatch == state_.get()) openBatch = nullptr;
}

const std::vector<WriteBatch::File>& WriteBatch::Files() const { return (state_ ? state_.get() : openBatch)->files; }

void WriteBatch::Commit(const std::string& journalPath, std::string_view journalBytes) {
    // A batch joined to another goes in with that one, the journal last.
    if (!state_) {
        WriteFileIfChanged(journalPath, journalBytes);
        return;
    }
    openBatch = nullptr;
    // A folder found replaced stops the batch before anything of it shows: the destructor
    // removes what waits.
    auto& waiting = state_->waiting;
    for (const State::Waiting& w : waiting) ToWrite(w.name.path);
    if (durableBatches && (!waiting.empty() || state_->kept)) {
        // The waiting versions, and the versions found in place, reached the disk as they were
        // written or found; their names in the folder do before the journal names them.
        const FileAt folder = Locate(state_->prefix + ".");
        Sync(folder.dir, folder.name, journalPath);
    }
    ReplaceIfChanged(journalPath, journalBytes, nullptr, durableBatches);
    if (durableBatches) {
        const auto [dir, name] = FolderOf({journalPath, Locate(journalPath)});
        Sync(dir, name, journalPath);
    }
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (const int err = RenameOver(waiting[i].tmp, waiting[i].name, std::exchange(waiting[i].old, -1))) {
            const std::string path = waiting[i].name.path;
            waiting.erase(waiting.begin(), waiting.begin() + std::ptrdiff_t(i));
            FailWrite(path, "It could not be put in place.", err);
        }
    }
    waiting.clear();
}

void SetDurableBatches(bool durable) { durableBatches = durable; }

void SyncFilesSoon(const std::vector<std::string>& paths) {
    if (!durableBatches) return;
    std::vector<std::shared_ptr<HeldFile>> files;
    for (const std::string& path : paths) {
        const Target t{path, Locate(path)};
        auto item = std::make_shared<HeldFile>();
        item->fd = ::openat(t.at.dir, t.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (item->fd < 0 || ::fstat(item->fd, &item->st) != 0 || !S_ISREG(item->st.st_mode) || Behind().Forced(item->st))
            continue;
        item->path = path;
        files.push_back(std::move(item));
    }
    if (!files.empty()) Behind().Force(files);
}

void SyncFiles(const std::vector<std::string>& paths) {
    if (!durableBatches) return;
    // What the worker has not begun this does; a failure that it met is not met again: the system
    // reports it once.
    const std::vector<Failure> failed = Behind().Take();
    std::vector<std::pair<int, std::string>> folders;
    std::vector<const std::string*> named;
    for (const std::string& path : paths) {
        const Target t{path, Locate(path)};
        const int fd = ::openat(t.at.dir, t.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            continue;
        }
        int err = 0;
        for (const Failure& f : failed)
            if (f.path == path && SameVersion(f.st, st)) err = f.error;
        if (!err)
            err = Behind().ForceOnce(fd);
        else
            ::close(fd);
        if (err) FailWrite(path, "It could not be written.", err);
        if (std::find(folders.begin(), folders.end(), FolderOf(t)) != folders.end()) continue;
        folders.push_back(FolderOf(t));
        named.push_back(&path);
    }
    // The folders after every file in them: each name they make lasting holds bytes on the disk.
    for (std::size_t i = 0; i < folders.size(); ++i) Sync(folders[i].first, folders[i].second, *named[i]);
}

void MakeFolders(const std::string& path) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (std::filesystem::path folder = path; !folder.empty() && !std::filesystem::exists(folder, ec);
         folder = folder.parent_path())
        missing.push_back(folder);
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (!std::filesystem::create_directory(*folder, ec) && ec)
            throw FileError("Cannot create the folder " + folder->string() + ": " + ec.message());
        if (durableBatches) Sync(AT_FDCWD, folder->has_parent_path() ? folder->parent_path().string() : ".", folder->string());
    }
}

uint64_t Fingerprint(std::string_view bytes) { return XXH64(bytes.data(), bytes.size(), 0); }

uint64_t FnvFingerprint(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

bool RemoveFile(const std::string& path) {
    const FileAt at = Locate(path, true);
    return ::unlinkat(at.dir, at.name.c_str(), 0) == 0;
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = "." + path.substr(slash + 1) + ".";
    const auto entries = ListFolder(folder);
    if (!entries) return;
    const auto stale = std::chrono::system_clock::now() - std::chrono::minutes(1);
    for (const FolderEntry& e : *entries) {
        if (e.kind != FolderEntry::Kind::File || e.name.size() != prefix.size() + 6 || !e.name.starts_with(prefix)) continue;
        const std::string temporary = folder + "/" + e.name;
        struct stat st {};
        if (::lstat(temporary.c_str(), &st) != 0 ||
            std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec) > stale)
            continue;
        RemoveFile(temporary);
    }
}

}  // namespace plat
