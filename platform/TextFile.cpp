// Text file reading and atomic file writing.
#include "platform/TextFile.h"

#include "platform/Errors.h"
#include "platform/FileChange.h"
#include "platform/HeldFolder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// Whether fstat (into st) says the open file is a regular file of at most `limit` bytes.
bool OpenFileFits(int fd, struct stat& st, std::size_t limit) {
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= limit;
}

// Reads the open file whole into bytes, when OpenFileFits (ok, with its status in st). A file
// larger than the limit is refused before anything is read, and one that grows past the limit
// while it is read is refused once one byte more than the limit has come in, so that no file
// ever costs more memory than the limit, whatever its name holds.
bool ReadFittingFile(int fd, std::string& bytes, const struct stat& st, std::size_t limit, bool ok) {
    // One byte past the limit tells a file that has grown too large from one that ends there.
    const std::size_t cap = limit < SIZE_MAX ? limit + 1 : limit;
    // Read straight into the string, sized for what fstat says and one byte more, so that the
    // end shows itself without a second buffer; a file that grows meanwhile is read whole all
    // the same, up to the limit. A read that returns less than it was asked for has met the end
    // of the file, so a file read whole in one call is not read a second time. The string only
    // grows here: storage it already has is not cleared again.
    std::size_t done = 0;
    if (ok && bytes.size() < static_cast<std::size_t>(st.st_size) + 1) bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    while (ok) {
        if (done == bytes.size() && done < cap) bytes.resize(std::min(bytes.size() * 2 + 1, cap));
        const std::size_t want = std::min(bytes.size(), cap) - done;
        if (want == 0) {
            ok = false;
            errno = EFBIG;
            break;
        }
        const ssize_t n = ::read(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
        if (static_cast<size_t>(n) < want) break;
    }
    bytes.resize(ok ? done : 0);
    return ok;
}

bool ReadOpenFile(int fd, std::string& bytes, struct stat& st, std::size_t limit) {
    return ReadFittingFile(fd, bytes, st, limit, OpenFileFits(fd, st, limit));
}

}  // namespace

struct KeptReads::Files {
    Filter keep = nullptr;
    std::unordered_map<std::string, std::string> bytes;  // by the path's normal form
    Files* outer = nullptr;
};

struct ReadCount::Counts {
    std::vector<std::pair<std::string, int>> reads;  // in the order of their first reads
    std::unordered_map<std::string, std::size_t> index;
    Counts* outer = nullptr;
};

namespace {

thread_local KeptReads::Files* openKept = nullptr;
thread_local ReadCount::Counts* openCount = nullptr;

// One path, however it is spelled ("a//b", "a/./b"). Most paths are spelled plainly already, and
// are taken as they are without the cost of taking them apart.
std::string KeyOf(const std::string& path) {
    const std::string_view p(path);
    const bool plain = p.find("//") == std::string_view::npos && p.find("/./") == std::string_view::npos &&
                       p.find("/../") == std::string_view::npos && !p.starts_with("./") && !p.starts_with("../") &&
                       !p.ends_with("/.") && !p.ends_with("/..") && !p.ends_with('/');
    return plain ? path : std::filesystem::path(path).lexically_normal().string();
}

// The file's name without its folder.
std::string_view NameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

const std::string* KeptBytes(const std::string& key) {
    for (KeptReads::Files* f = openKept; f; f = f->outer)
        if (const auto it = f->bytes.find(key); it != f->bytes.end()) return &it->second;
    return nullptr;
}

// A file about to be written or removed is read from the disk again afterwards.
void ForgetKept(const std::string& path) {
    if (!openKept) return;
    const std::string key = KeyOf(path);
    for (KeptReads::Files* f = openKept; f; f = f->outer) f->bytes.erase(key);
}

void CountDiskRead(const std::string& path) {
    if (ReadCount::Counts* c = openCount) {
        const auto [it, added] = c->index.emplace(path, c->reads.size());
        if (added) c->reads.emplace_back(path, 0);
        ++c->reads[it->second].second;
    }
}

// A file read from the disk: counted, and held when the open KeptReads takes its name.
void NoteDiskRead(const std::string& path, const std::string& key, const std::string& bytes) {
    CountDiskRead(path);
    if (openKept && openKept->keep && openKept->keep(NameOf(key)))
        openKept->bytes.emplace(key, bytes);
}

}  // namespace

KeptReads::KeptReads(Filter keep) : files_(std::make_unique<Files>()) {
    files_->keep = keep;
    files_->outer = openKept;
    openKept = files_.get();
}

KeptReads::~KeptReads() { openKept = files_->outer; }

void KeptReads::Keep(const std::string& path, std::string bytes) { files_->bytes[KeyOf(path)] = std::move(bytes); }

ReadCount::ReadCount() : counts_(std::make_unique<Counts>()) {
    counts_->outer = openCount;
    openCount = counts_.get();
}

ReadCount::~ReadCount() { openCount = counts_->outer; }

std::vector<std::pair<std::string, int>> ReadCount::Reads() const { return counts_->reads; }

int ReadCount::Total() const {
    int total = 0;
    for (const auto& [path, n] : counts_->reads) total += n;
    return total;
}

namespace {

FileVersion VersionOf(const struct stat& st) {
    FileVersion v;
    v.device = uint64_t(st.st_dev);
    v.inode = uint64_t(st.st_ino);
    v.size = int64_t(st.st_size);
    v.modified[0] = int64_t(st.st_mtim.tv_sec);
    v.modified[1] = int64_t(st.st_mtim.tv_nsec);
    v.changed[0] = int64_t(st.st_ctim.tv_sec);
    v.changed[1] = int64_t(st.st_ctim.tv_nsec);
    return v;
}

// Opens a file to read it. A file of a held folder (a game's) is opened without noting when it
// was read: the game writes each of its files once and reads it later, and the first read of
// each would otherwise write its record on the disk again, which a continued game pays for each
// of its hundreds of files. The system allows that only to the file's owner; another player's
// file is opened the usual way.
int OpenForReading(const FileAt& at, Links links) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    if (at.dir != AT_FDCWD) {
        const int fd = ::openat(at.dir, at.name.c_str(), flags | O_NOATIME);
        if (fd >= 0 || errno != EPERM) return fd;
    }
    return ::openat(at.dir, at.name.c_str(), flags);
}

ReadOutcome ReadFile(const std::string& path, Links links, std::string& bytes, FileVersion& version,
                     const FileVersion* known, std::size_t limit) {
    version = FileVersion{};
    std::string key;
    if (openKept) {
        key = KeyOf(path);
        if (const std::string* kept = KeptBytes(key)) {
            bytes.assign(*kept);
            return ReadOutcome::Read;
        }
        // A file that the KeptReads is to hold from this read on is read whole.
        if (openKept->keep && openKept->keep(NameOf(key))) known = nullptr;
    }
    // The checks are made on the open file, so nothing can swap the name between check and read.
    const FileAt at = Locate(path);
    const int fd = OpenForReading(at, links);
    if (fd < 0) {
        bytes.clear();
        return ReadOutcome::Failed;
    }
    struct stat st {};
    const bool fits = OpenFileFits(fd, st, limit);
    if (fits && known && VersionOf(st) == *known) {
        ::close(fd);
        version = *known;
        if (openCount) CountDiskRead(path);
        return ReadOutcome::Known;
    }
    const bool ok = ReadFittingFile(fd, bytes, st, limit, fits);
    ::close(fd);
    if (!ok) return ReadOutcome::Failed;
    version = VersionOf(st);
    if (openKept || openCount) NoteDiskRead(path, key, bytes);
    return ReadOutcome::Read;
}

}  // namespace

bool ReadFileInto(const std::string& path, Links links, std::string& bytes, std::size_t limit) {
    FileVersion version;
    return ReadFile(path, links, bytes, version, nullptr, limit) == ReadOutcome::Read;
}

ReadOutcome ReadFileIfChanged(const std::string& path, Links links, std::string& bytes, FileVersion& version,
                              const FileVersion& known, std::size_t limit) {
    return ReadFile(path, links, bytes, version, &known, limit);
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
    const int fd = ::openat(at.dir, at.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = errno;
        return Unreadable::Refused;
    }
    // The size of what was opened: the name may hold another file by now.
    const bool tooLarge = ::fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > limit;
    ::close(fd);
    return tooLarge ? Unreadable::TooLarge : Unreadable::No;
}

std::optional<std::string> ReadFileBytes(const std::string& path, Links links, std::size_t limit) {
    std::string bytes;
    if (!ReadFileInto(path, links, bytes, limit)) return std::nullopt;
    return bytes;
}

void SplitLineViews(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    const char* const b = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;
    // Every line end is taken in order; the LF of a CR LF comes before the next line's start and
    // is passed over.
    auto endAt = [&](std::size_t e) {
        if (e < start) return;
        lines.emplace_back(b + start, e - start);
        start = e + 1;
        if (b[e] == '\r' && start < size && b[start] == '\n') ++start;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes are compared with CR and LF at once where the processor can.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        for (; ends != 0; ends &= ends - 1) endAt(i + static_cast<std::size_t>(std::countr_zero(ends)));
    }
#endif
    for (; i < size; ++i)
        if (b[i] == '\r' || b[i] == '\n') endAt(i);
    if (start < size) lines.emplace_back(b + start, size - start);
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    SplitLineViews(text, lines);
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

[[noreturn]] void FailWrite(const std::string& path, const char* what, int err) {
    throw FileError("Cannot write " + path + ": " + what + " (" + std::strerror(err) + ")");
}

// A name that holds something other than a file is refused saying what it holds, so that the
// player can tell a folder left there from a pipe or a socket planted under a file's name.
[[noreturn]] void FailNotAFile(const std::string& path, mode_t mode) {
    const char* what = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO (a named pipe)"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                                        : "something other than a file";
    throw FileError("Cannot write " + path + ": it is " + what + ", not a file");
}

// The temporary name of the new version: hidden, beside the file, ending in the six characters
// that are varied until the name is free.
std::string TemporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".XXXXXX";
}

// A name that a write works on: the path as the caller gave it, which messages show, and where
// the system calls find it (inside a held folder, or by the path itself).
struct Target {
    std::string path;
    FileAt at;

    // With forWriting, a held folder whose name no longer holds it raises FolderReplaced.
    Target(const std::string& p, bool forWriting) : path(p), at(Locate(p, forWriting)) {}
    Target(std::string p, FileAt a) : path(std::move(p)), at(std::move(a)) {}

    int dir() const { return at.dir; }
    const char* name() const { return at.name.c_str(); }
    // The temporary name beside this one, ending in "XXXXXX" (see WithFreeName).
    Target Temporary() const { return {TemporaryPattern(path), {at.dir, TemporaryPattern(at.name)}}; }
};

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

// The permissions that the new version of the file gets: those of the file it replaces, or of
// the user's file-creation mask for a new file or one that replaces a link. FileError when the
// name is no regular file or may not be written.
unsigned ReplacementMode(const Target& t) {
    const std::string& path = t.path;
    const FileAt& at = t.at;
    struct stat existing {};
    // A link is looked at, never through; rename replaces the link, not its target.
    if (::fstatat(at.dir, at.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(existing.st_mode)) {
        if (!S_ISREG(existing.st_mode)) FailNotAFile(path, existing.st_mode);
        if (!MayWrite(at, existing)) FailWrite(path, "the file may not be written", errno);
        return existing.st_mode & 07777;
    }
    return 0666 & ~CurrentUmask();
}

// What a replacement knows of the name before it replaces it: the current version held open
// (never through a link), which the replacement lets go once the new one is in place, and the
// permissions the new version gets.
class CurrentVersion {
public:
    // Opens what the name holds, if anything. A held folder whose name no longer holds it raises
    // FolderReplaced.
    explicit CurrentVersion(const std::string& path)
        : target_(path, true),
          fd_(::openat(target_.dir(), target_.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)),
          openError_(fd_ < 0 ? errno : 0) {}
    ~CurrentVersion() {
        if (fd_ >= 0) ::close(fd_);
    }
    CurrentVersion(const CurrentVersion&) = delete;
    CurrentVersion& operator=(const CurrentVersion&) = delete;

    const Target& target() const { return target_; }
    int fd() const { return fd_; }
    // The open version's status, as HoldsBytes or ReadStatus read it.
    struct stat& Status() { return st_; }
    void ReadStatus() {
        if (fd_ >= 0 && ::fstat(fd_, &st_) != 0) st_ = {};
    }

    // The new version's permissions as ReplacementMode gives them. A new file is made with the
    // mode 0666, which the system narrows by the user's mask; the mode of a file that is
    // replaced is set on the new version. What the open could not tell is looked up by name.
    void Decide() {
        if (fd_ >= 0) {
            if (!S_ISREG(st_.st_mode)) FailNotAFile(target_.path, st_.st_mode);
            if (!MayWrite(target_.at, st_)) FailWrite(target_.path, "the file may not be written", errno);
            mode_ = st_.st_mode & 07777;
            setMode_ = true;
        } else if (openError_ == ENOENT || openError_ == ELOOP) {
            // A new name, or a link that the rename replaces.
            mode_ = 0666 & ~CurrentUmask();
            setMode_ = false;
        } else {
            mode_ = ReplacementMode(target_);
            setMode_ = true;
        }
    }
    unsigned Mode() const { return mode_; }
    bool SetMode() const { return setMode_; }

    // Hands the old version over once the new one has its name.
    int Take() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Whether the name held no file (or a link) when it was looked at: then there is no old
    // version to hold, and the rename need not look again.
    bool Free() const { return fd_ < 0 && (openError_ == ENOENT || openError_ == ELOOP); }

private:
    Target target_;
    int fd_;
    int openError_;
    struct stat st_ {};
    unsigned mode_ = 0;
    bool setMode_ = true;
};

// Files that a write found holding the very bytes it was given, with their status as found. A
// later write of the same bytes to a name whose status is still that one leaves it as it is after
// one look at the name, without opening and reading the file again. A status counts only when
// the file had not changed for a while before it was found so (kSettledNs, several steps of the
// clock that stamps the files' times): a change right after the look could otherwise get the
// very times the file had. Only the user's own files are kept (any, for root), whose status
// alone says whether they may be written.
struct KnownFile {
    std::string path;
    std::string bytes;
    struct stat st;
};
constexpr std::size_t kKnownFiles = 32;
constexpr std::size_t kKnownBytes = 64 * 1024;
constexpr int64_t kSettledNs = 30'000'000;
thread_local std::vector<KnownFile> knownFiles;  // the most recently found last

bool SameStatus(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode && a.st_uid == b.st_uid &&
           a.st_nlink == b.st_nlink && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The file under the path was found holding the bytes, with this status.
void NoteKnown(const std::string& path, std::string_view bytes, const struct stat& st) {
    static const uid_t user = ::getuid();
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t age = (int64_t(now.tv_sec) - int64_t(st.st_ctim.tv_sec)) * 1'000'000'000 +
                        (int64_t(now.tv_nsec) - int64_t(st.st_ctim.tv_nsec));
    std::erase_if(knownFiles, [&](const KnownFile& k) { return k.path == path; });
    if (bytes.size() > kKnownBytes || age < kSettledNs || !S_ISREG(st.st_mode) || (user != 0 && st.st_uid != user) ||
        (st.st_mode & S_IWUSR) == 0)
        return;
    if (knownFiles.size() == kKnownFiles) knownFiles.erase(knownFiles.begin());
    knownFiles.push_back({path, std::string(bytes), st});
}

// Whether the path holds these bytes as found before, by one look at its status.
bool KnownToHold(const std::string& path, std::string_view bytes) {
    const auto it = std::find_if(knownFiles.begin(), knownFiles.end(), [&](const KnownFile& k) { return k.path == path; });
    if (it == knownFiles.end() || it->bytes != bytes) return false;
    const FileAt at = Locate(path);
    struct stat st {};
    if (::fstatat(at.dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && SameStatus(st, it->st)) return true;
    knownFiles.erase(it);
    return false;
}

// Whether the open file is a regular file of exactly these bytes, read from its start wherever
// its offset stands; st receives what fstat says.
bool HoldsBytes(int fd, std::string_view bytes, struct stat& st) {
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == bytes.size();
    char buffer[65536];
    size_t done = 0;
    // Each read asks for one byte past the expected end too: a file that grew since fstat is not
    // the same. A regular file's read that returns less than it was asked for has met the end,
    // so a file read whole in one call needs no second read to show there is nothing more.
    while (same) {
        const size_t want = std::min(sizeof buffer, bytes.size() - done + 1);
        const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) same = false;
        if (n <= 0) break;
        const size_t got = static_cast<size_t>(n);
        same = done + got <= bytes.size() && std::memcmp(buffer, bytes.data() + done, got) == 0;
        done += got;
        if (got < want) break;
    }
    return same && done == bytes.size();
}

// A thread of its own that takes descriptors over and does its work on each, closing it after,
// while the program goes on. Made once and never destroyed, so that a file written while the
// program ends still finds it; what is left open at the end is closed with the program.
//
// Waking the thread costs the program about as much as a small replacement, so it may gather:
// once a descriptor is handed over it waits a moment for more, or until a batch is there, and
// works on them together. It sleeps without a timer while it has nothing to do.
class DescriptorThread {
public:
    using Work = void (*)(int fd);
    DescriptorThread(Work work, std::size_t batch, std::chrono::milliseconds gather)
        : work_(work), batch_(batch), gather_(gather) {}

    // Takes the descriptor over. Beyond a backlog the caller closes it itself, without the work,
    // rather than hold ever more files open.
    void Take(int fd) {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_.size() >= kBacklog) {
                // Closed outside the lock, below.
            } else {
                waiting_.push_back(fd);
                if (!started_) {
                    started_ = true;
                    std::thread([this] { Run(); }).detach();
                }
                // The thread needs waking when it sleeps without a timer, or when a batch is
                // complete while it gathers; while it works it looks again before it sleeps.
                wake = (state_ == State::Asleep && waiting_.size() == 1) ||
                       (state_ == State::Gathering && waiting_.size() == batch_);
                if (wake && state_ == State::Asleep) state_ = State::Gathering;
                fd = -1;
            }
        }
        if (wake) wake_.notify_one();
        if (fd >= 0) ::close(fd);
    }

private:
    static constexpr std::size_t kBacklog = 64;

    enum class State { Asleep, Gathering, Working };

    void Run() {
        std::vector<int> taken;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (waiting_.empty()) {
                state_ = State::Asleep;
                wake_.wait(lock, [this] { return !waiting_.empty(); });
            }
            state_ = State::Gathering;
            if (gather_.count() > 0) wake_.wait_for(lock, gather_, [this] { return waiting_.size() >= batch_; });
            state_ = State::Working;
            taken.assign(waiting_.begin(), waiting_.end());
            waiting_.clear();
            lock.unlock();
            for (const int fd : taken) {
                if (work_) work_(fd);
                ::close(fd);
            }
            lock.lock();
        }
    }

    const Work work_;
    const std::size_t batch_;
    const std::chrono::milliseconds gather_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<int> waiting_;
    State state_ = State::Asleep;
    bool started_ = false;
};

// Where the old version of a replaced file is let go. A file system that discards the blocks of
// a file as it frees them makes whoever drops the file's last reference wait for the disk, a
// wait far longer than the replacement itself. So a replacement holds the old version open
// across its rename and hands it over here, to be closed in batches while the program goes on.
// The new version is in its place before: nothing that a reader, another program or a power cut
// could see depends on when the old one goes.
DescriptorThread& OldVersionReleaser() {
    static DescriptorThread* releaser = new DescriptorThread(nullptr, 8, std::chrono::milliseconds(5));
    return *releaser;
}

// Where a new version waiting in a batch is written out ahead of its rename, at once.
DescriptorThread& EarlyWriter() {
    static DescriptorThread* writer = new DescriptorThread(
        [](int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }, 1, std::chrono::milliseconds(0));
    return *writer;
}

// The replacements of the thread's open batch that wait for their renames, in order.
struct PendingRename {
    Target tmp;
    Target path;
    int old;  // as RenameOver is told
};
thread_local std::vector<PendingRename> pendingRenames;
thread_local int openBatches = 0;

// Whether the thread has a batch open, whose replacements wait for their renames.
bool Batching() { return openBatches > 0; }

// Whether the open batch puts files under free names at once (WriteBatch::NewNames::AtOnce).
thread_local bool newNamesAtOnce = false;

// Whether a file may go under the free name now rather than wait for the commit: always outside
// a batch, and in a batch that puts new names in at once, whose folder is then checked at once
// too, since the file shows before the commit.
bool MayShowAtOnce(const std::string& path) {
    if (!Batching()) return true;
    if (!newNamesAtOnce) return false;
    CheckFolderNow(path);
    return true;
}

// The files that the writes of the thread's open batch asked for, in order.
thread_local std::vector<WriteBatch::File> batchFiles;

// A write of the file: noted in the open batch, and a kept read of it let go of.
void NoteBatchFile(const std::string& path, std::string_view bytes) {
    ForgetKept(path);
    if (Batching()) batchFiles.push_back({path, bytes.size(), Fingerprint(bytes)});
}

// Holds the replacement back in the open batch. The copy of its new version's descriptor (or
// -1), which it takes over, goes to be written out meanwhile. A version for a name that was free
// is given none: a rename onto a free name does not make the file system write the data out
// first, so writing it out early would only be work taken from the game.
void HoldBack(const Target& tmp, const Target& path, int old, int copy) {
    try {
        pendingRenames.push_back({tmp, path, old});
    } catch (...) {
        if (copy >= 0) ::close(copy);
        throw;
    }
    if (copy >= 0) EarlyWriter().Take(copy);
}

// What RenameOver is told of the name's old version: the descriptor held since the name was
// looked at, or that the name was free then, or nothing.
constexpr int kLookAgain = -1;
constexpr int kWasFree = -2;

// Renames the new version over the name, the old version going to the releaser: the one held
// since the name was looked at, or else the one the name holds now. A name that was free when
// it was looked at is not looked at again: a file another writer put there in the meantime is
// replaced all the same, only let go of at once rather than by the releaser.
int RenameOver(const Target& from, const Target& to, int held = kLookAgain) {
    const int old = held >= 0 || held == kWasFree
                        ? held
                        : ::openat(to.dir(), to.name(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (::renameat(from.dir(), from.name(), to.dir(), to.name()) != 0) {
        const int err = errno;
        if (old >= 0) ::close(old);
        return err;
    }
    if (old >= 0) OldVersionReleaser().Take(old);
    return 0;
}

void Remove(const Target& t) { ::unlinkat(t.dir(), t.name(), 0); }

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
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Whether open files can be named through the system's view of them (/proc/self/fd); false
// once that view turned out missing.
std::atomic<bool> openFilesLinkable{true};

// Whether the system links an open file given by its descriptor alone; false once it refused
// (older systems allow that only to a privileged program), and the view of open files is asked
// instead. Naming the descriptor spares the system a walk through that view at every link.
std::atomic<bool> linkByDescriptor{true};

// Gives the open file a further name, by its descriptor or through the system's view of the
// process's open files: exactly the file held is linked, whatever names it has meanwhile, and a
// file made without a name gets its first one. 0, or errno; ENOTSUP where neither way is there.
int LinkOpenFile(int fd, const Target& to) {
    const bool byDescriptor = linkByDescriptor.load(std::memory_order_relaxed);
    if (byDescriptor) {
        if (::linkat(fd, "", to.dir(), to.name(), AT_EMPTY_PATH) == 0) return 0;
        const int err = errno;
        // A refusal reads as ENOENT, as does a file that no name may be given any more; the
        // other way tells the two apart.
        if (err != ENOENT && err != EPERM && err != EINVAL) return err;
    }
    if (!openFilesLinkable.load(std::memory_order_relaxed)) return ENOTSUP;
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, to.dir(), to.name(), AT_SYMLINK_FOLLOW) == 0) {
        if (byDescriptor) linkByDescriptor.store(false, std::memory_order_relaxed);
        return 0;
    }
    const int err = errno;
    if (err == ENOENT && ::access("/proc/self/fd", X_OK) != 0) {
        openFilesLinkable.store(false, std::memory_order_relaxed);
        return ENOTSUP;
    }
    return err;
}

// A file made without a name in the folder of the target, holding the bytes: its descriptor, or
// -1 where the folder's file system makes no such files or they cannot be linked. FileError
// when the bytes cannot be written.
int UnnamedFileOf(const Target& t, std::string_view bytes) {
    if (!openFilesLinkable.load(std::memory_order_relaxed)) return -1;
    const std::string& name = t.at.name;
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    // The user's mask narrows the mode as for any new file.
    const int fd = ::openat(t.dir(), folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (const int err = WriteAll(fd, bytes)) {
        ::close(fd);
        FailWrite(t.path, "write failed", err);
    }
    return fd;
}

// Writes the file of a name that was free: made without a name in the name's folder and
// linked under it once it is whole, so that no temporary name comes and goes. A file that
// another writer put there meanwhile is replaced all the same, as the rename of a temporary
// file would replace it. False, with nothing written, where the folder's file system makes no
// such files or they cannot be linked: then the caller takes the way of a temporary name.
// In a batch the name waits for the batch like every other name of it: the file is linked under
// a temporary name and renamed at the commit, so that nothing of a batch whose commit never
// came (the program ended before it) is found under its names.
bool WriteUnnamed(const Target& target, std::string_view bytes, int* made) {
    const int fd = UnnamedFileOf(target, bytes);
    if (fd < 0) return false;
    struct Unnamed {
        int fd;
        int* made;
        ~Unnamed() {
            if (fd >= 0) ::close(fd);
        }
        // The file, which holds the bytes under the name or waits for it, goes to whoever asked.
        bool Done() {
            if (made) *made = std::exchange(fd, -1);
            return true;
        }
    } file{fd, made};
    const bool atOnce = MayShowAtOnce(target.path);
    if (atOnce) {
        const int err = LinkOpenFile(fd, target);
        if (err == 0) return file.Done();
        if (err != EEXIST) return false;
    }
    Target tmp = target.Temporary();
    // A batch's version waits under the temporary name; so does one for a name that another
    // writer took meanwhile.
    if (Batching()) {
        if (!WithFreeName(tmp, [&](const Target& t) { return (errno = LinkOpenFile(fd, t)) == 0; })) return false;
        HoldBack(tmp, target, kWasFree, -1);
        return file.Done();
    }
    if (!WithFreeName(tmp, [&](const Target& t) { return (errno = LinkOpenFile(fd, t)) == 0; }))
        FailWrite(target.path, "no temporary file in its folder", errno);
    if (const int e = RenameOver(tmp, target, kWasFree)) {
        Remove(tmp);
        FailWrite(target.path, "rename failed", e);
    }
    return file.Done();
}

// The twin opened (never through a link) when it is a regular file of exactly these bytes with
// this mode, with its status in st; -1 otherwise.
int OpenMatchingTwin(const Target& twin, std::string_view bytes, unsigned mode, struct stat& st) {
    const int fd = ::openat(twin.dir(), twin.name(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0 && HoldsBytes(fd, bytes, st) && (st.st_mode & 07777) == mode) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// A series' own twin: the file that its writer made, or linked, with the bytes it offers, and
// has held open since. Its bytes are compared as a twin's are, but no name is looked up: the
// file compared is the one that is linked. Whether it holds the bytes with this mode, its
// status into st.
bool OwnTwinMatches(int fd, std::string_view bytes, unsigned mode, struct stat& st) {
    return fd >= 0 && HoldsBytes(fd, bytes, st) && (st.st_mode & 07777) == mode;
}

// Puts the twin under the name as a second name of the same file, in one rename as a written
// version would be. False, with nothing changed, when the twin does not hold the bytes as the
// new version would (bytes and permissions) or no link can be made.
bool LinkReplacement(std::string_view bytes, const std::string& twinPath, int ownTwin, CurrentVersion& current) {
    const Target& target = current.target();
    // A twin opened by its name stays open until its link is checked, so that no other file can
    // take its place.
    struct stat twinStat {};
    struct Twin {
        int fd;
        ~Twin() {
            if (fd >= 0) ::close(fd);
        }
    } held{-1};
    const bool own = OwnTwinMatches(ownTwin, bytes, current.Mode(), twinStat);
    if (!own) {
        if (twinPath.empty()) return false;
        held.fd = OpenMatchingTwin(Target(twinPath, false), bytes, current.Mode(), twinStat);
        if (held.fd < 0) return false;
    }
    const int source = own ? ownTwin : held.fd;
    auto isTwin = [&](const struct stat& st) { return st.st_dev == twinStat.st_dev && st.st_ino == twinStat.st_ino; };
    // Renaming a name over another name of the same file would leave both in place.
    if (current.fd() >= 0 && isTwin(current.Status())) return false;
    // A free name gets the checked file itself, in one step (unless it is a batch's, waiting
    // for its commit); otherwise, or where that cannot be done, the link is made under a
    // temporary name and renamed over the name.
    if (current.Free() && MayShowAtOnce(target.path) && LinkOpenFile(source, target) == 0) return true;
    Target tmp = target.Temporary();
    // The checked file itself is linked, whatever its name holds by now. Where open files cannot
    // be linked, the twin's name is, without following: a link planted under it would be linked
    // itself, and is refused by the look at what was linked.
    const Target pattern = tmp;
    if (!WithFreeName(tmp, [&](const Target& t) { return (errno = LinkOpenFile(source, t)) == 0; })) {
        if (errno != ENOTSUP || twinPath.empty()) return false;
        tmp = pattern;
        const Target twin(twinPath, false);
        if (!WithFreeName(tmp, [&](const Target& t) { return ::linkat(twin.dir(), twin.name(), t.dir(), t.name(), 0) == 0; }))
            return false;
        struct stat st {};
        if (::fstatat(tmp.dir(), tmp.name(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !isTwin(st)) {
            Remove(tmp);
            return false;
        }
    }
    const int old = current.Free() ? kWasFree : current.Take();
    if (Batching()) {
        // The file goes to be written out early: a twin opened here itself, the series' own as a
        // copy, since the series keeps it.
        const int copy = old == kWasFree ? -1 : own ? ::dup(ownTwin) : std::exchange(held.fd, -1);
        HoldBack(tmp, target, old, copy);
        return true;
    }
    if (const int err = RenameOver(tmp, target, old)) {
        Remove(tmp);
        FailWrite(target.path, "rename failed", err);
    }
    return true;
}

// Writes the bytes as the new version of the name: made under a temporary name with its
// permissions, then renamed over the name. All of the bytes or, on FileError, none.
void WriteReplacement(std::string_view bytes, CurrentVersion& current, int* made = nullptr) {
    const Target& target = current.target();
    if (current.Free() && WriteUnnamed(target, bytes, made)) return;
    Target tmp = target.Temporary();
    int fd = -1;
    const mode_t create = static_cast<mode_t>(current.SetMode() ? current.Mode() & 0777 : 0666);
    if (!WithFreeName(tmp, [&](const Target& t) {
            fd = ::openat(t.dir(), t.name(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, create);
            return fd >= 0;
        }))
        FailWrite(target.path, "no temporary file in its folder", errno);
    auto fail = [&](const char* what, int err) {
        if (fd >= 0) ::close(fd);
        Remove(tmp);
        FailWrite(target.path, what, err);
    };
    if (const int err = WriteAll(fd, bytes)) fail("write failed", err);
    // Set even where the mode given at creation looks right already: a folder's default access
    // list, rather than the user's mask, may have narrowed it.
    if (current.SetMode() && ::fchmod(fd, static_cast<mode_t>(current.Mode())) != 0) fail("permissions not set", errno);
    // In a batch a copy of the descriptor goes to be written out early, made while it is open.
    const int copy = Batching() && !current.Free() ? ::dup(fd) : -1;
    // A full disk may show itself only when the file is closed.
    const int written = fd;
    fd = -1;
    if (::close(written) != 0) {
        const int err = errno;
        if (copy >= 0) ::close(copy);
        fail("write failed", err);
    }
    const int old = current.Free() ? kWasFree : current.Take();
    if (Batching()) return HoldBack(tmp, target, old, copy);
    if (const int err = RenameOver(tmp, target, old)) fail("rename failed", err);
}

}  // namespace

struct ReplacementFile::Names {
    Target target;
    Target tmp;
};

ReplacementFile::ReplacementFile(const std::string& path) : path_(path) {
    ForgetKept(path_);
    Target target(path_, true);
    mode_ = ReplacementMode(target);
    Target tmp = target.Temporary();
    if (!WithFreeName(tmp, [&](const Target& t) {
            fd_ = ::openat(t.dir(), t.name(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return fd_ >= 0;
        }))
        Fail("no temporary file in its folder", errno);
    tmp_ = tmp.path;
    names_ = std::make_unique<Names>(Names{std::move(target), std::move(tmp)});
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && names_) Remove(names_->tmp);
}

void ReplacementFile::Fail(const char* what, int err) { FailWrite(path_, what, err); }

void ReplacementFile::Write(std::string_view bytes) {
    if (const int err = WriteAll(fd_, bytes)) Fail("write failed", err);
}

void ReplacementFile::Commit() {
    // A full disk may show itself only when the file is closed.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("write failed", errno);
    const Target& tmp = names_->tmp;
    // By name, since a writer that writes by name may have put a file of its own there.
    if (::fchmodat(tmp.dir(), tmp.name(), static_cast<mode_t>(mode_), 0) != 0) Fail("permissions not set", errno);
    if (Batching())
        HoldBack(tmp, names_->target, kLookAgain, -1);
    else if (const int err = RenameOver(tmp, names_->target))
        Fail("rename failed", err);
    committed_ = true;
}

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

// Little-endian words of the bytes, wherever they lie: one unaligned load each, turned round on a
// big-endian machine.
uint64_t Word64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}
uint64_t Word32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

uint64_t Round(uint64_t acc, uint64_t input) { return std::rotl(acc + input * kPrime2, 31) * kPrime1; }
uint64_t MergeRound(uint64_t acc, uint64_t lane) { return (acc ^ Round(0, lane)) * kPrime1 + kPrime4; }

}  // namespace

uint64_t Fingerprint(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    uint64_t h;
    if (bytes.size() >= 32) {
        // Four lanes of eight bytes each, independent of one another until they are merged.
        uint64_t v1 = kPrime1 + kPrime2, v2 = kPrime2, v3 = 0, v4 = 0 - kPrime1;
        for (; end - p >= 32; p += 32) {
            v1 = Round(v1, Word64(p));
            v2 = Round(v2, Word64(p + 8));
            v3 = Round(v3, Word64(p + 16));
            v4 = Round(v4, Word64(p + 24));
        }
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
        h = MergeRound(MergeRound(MergeRound(MergeRound(h, v1), v2), v3), v4);
    } else {
        h = kPrime5;
    }
    h += bytes.size();
    for (; end - p >= 8; p += 8) h = std::rotl(h ^ Round(0, Word64(p)), 27) * kPrime1 + kPrime4;
    if (end - p >= 4) {
        h = std::rotl(h ^ Word32(p) * kPrime1, 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p) h = std::rotl(h ^ *p * kPrime5, 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

uint64_t FnvFingerprint(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

WriteBatch::WriteBatch(NewNames newNames) : outer_(openBatches++ == 0) {
    if (!outer_) return;
    newNamesAtOnce = newNames == NewNames::AtOnce;
    batchFiles.clear();
    DeferFolderChecks(true);
}

const std::vector<WriteBatch::File>& WriteBatch::Files() const { return batchFiles; }

WriteBatch::~WriteBatch() {
    --openBatches;
    if (!outer_) return;
    // Left without Commit: the names keep what they held.
    for (const PendingRename& p : pendingRenames) {
        Remove(p.tmp);
        if (p.old >= 0) ::close(p.old);
    }
    pendingRenames.clear();
    batchFiles.clear();
    newNamesAtOnce = false;
    DeferFolderChecks(false);
}

void WriteBatch::Commit() {
    if (!outer_) return;
    // A folder found replaced stops the batch here: the destructor removes what waits.
    CheckDeferredFolders();
    std::vector<PendingRename> renames;
    renames.swap(pendingRenames);
    for (std::size_t i = 0; i < renames.size(); ++i) {
        if (const int err = RenameOver(renames[i].tmp, renames[i].path, renames[i].old)) {
            for (std::size_t j = i; j < renames.size(); ++j) {
                Remove(renames[j].tmp);
                if (j > i && renames[j].old >= 0) ::close(renames[j].old);
            }
            FailWrite(renames[i].path.path, "rename failed", err);
        }
    }
}

void WriteBatch::Commit(const std::string& journalPath, std::string_view journalBytes) {
    // A batch joined to another goes in with that one, the journal last.
    if (!outer_) {
        WriteFileIfChanged(journalPath, journalBytes);
        return;
    }
    // Written outside the batch, so that it is in place before the first rename, and only once
    // the folders written into are found still in their places.
    CheckDeferredFolders();
    --openBatches;
    try {
        WriteFileIfChanged(journalPath, journalBytes);
    } catch (...) {
        ++openBatches;
        throw;
    }
    ++openBatches;
    Commit();
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    NoteBatchFile(path, bytes);
    CurrentVersion current(path);
    current.ReadStatus();
    current.Decide();
    WriteReplacement(bytes, current);
}

bool RemoveFile(const std::string& path) {
    ForgetKept(path);
    const FileAt at = Locate(path, true);
    return ::unlinkat(at.dir, at.name.c_str(), 0) == 0;
}

bool FileHolds(const std::string& path, std::string_view bytes) {
    const FileAt at = Locate(path);
    const int fd = ::openat(at.dir, at.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    const bool same = HoldsBytes(fd, bytes, st);
    ::close(fd);
    return same;
}

namespace {
// Puts the bytes under a name expected to be free without looking at it first: the twin, when
// it holds the bytes as a new file would, is linked under the name, or else a file made without
// a name is. True when the name got its file; false, with nothing changed, when the name is
// taken or the file system cannot do this, which the caller then takes the usual way.
bool WriteUnderFreeName(const Target& target, std::string_view bytes, const std::string* twin, int ownTwin, int* made) {
    if (!openFilesLinkable.load(std::memory_order_relaxed)) return false;
    struct stat st {};
    // The twin has the mode that a new file gets.
    const unsigned mode = 0666 & ~CurrentUmask();
    if (OwnTwinMatches(ownTwin, bytes, mode, st)) {
        const int err = LinkOpenFile(ownTwin, target);
        if (err == 0) return true;
        if (err == EEXIST) return false;
    } else if (const int fd = twin ? OpenMatchingTwin(Target(*twin, false), bytes, mode, st) : -1; fd >= 0) {
        const int err = LinkOpenFile(fd, target);
        ::close(fd);
        if (err == 0) return true;
        if (err == EEXIST) return false;
    }
    const int fd = UnnamedFileOf(target, bytes);
    if (fd < 0) return false;
    if (LinkOpenFile(fd, target) == 0) {
        if (made)
            *made = fd;
        else
            ::close(fd);
        return true;
    }
    // The file made for nothing is let go where the old versions are, since freeing its blocks
    // may wait for the disk.
    OldVersionReleaser().Take(fd);
    return false;
}

// The name is looked at once: the version it holds is compared, and when it differs it is kept
// open to be let go after the new version takes its place.
// A series' writer offers its own twin (-1 for none) and takes the file that a write made, holding
// the bytes, in made (-1 for none).
bool ReplaceIfChanged(const std::string& path, std::string_view bytes, const std::string* twin, NameIs name,
                      int ownTwin = -1, int* made = nullptr) {
    NoteBatchFile(path, bytes);
    if (KnownToHold(path, bytes)) return false;
    // A batch's names all wait for its commit, new ones too, unless it puts them in at once.
    if (name == NameIs::UsuallyNew && MayShowAtOnce(path) &&
        WriteUnderFreeName(Target(path, true), bytes, twin, ownTwin, made))
        return true;
    CurrentVersion current(path);
    if (current.fd() >= 0) {
        if (HoldsBytes(current.fd(), bytes, current.Status()) && MayWrite(current.target().at, current.Status())) {
            NoteKnown(path, bytes, current.Status());
            return false;
        }
    }
    current.Decide();
    if (!(twin || ownTwin >= 0) || !LinkReplacement(bytes, twin ? *twin : std::string(), ownTwin, current))
        WriteReplacement(bytes, current, made);
    return true;
}
}  // namespace

bool WriteFileIfChanged(const std::string& path, std::string_view bytes, NameIs name) {
    return ReplaceIfChanged(path, bytes, nullptr, name);
}

bool ChangeFile(const std::string& path, const FileChange& change) {
    // Read without following a link: what was read is then the regular file that a replacement
    // would replace, and its bytes are what WriteFileIfChanged would compare with. It stays open
    // as the old version that the replacement lets go, so the name is opened once.
    {
        CurrentVersion current(path);
        std::string bytes;
        if (current.fd() >= 0 && ReadOpenFile(current.fd(), bytes, current.Status(), kReadLimit)) {
            const std::string text = change(&bytes);
            NoteBatchFile(path, text);
            // What WriteFileIfChanged leaves alone: a regular file of these bytes that may be
            // written. Any other case is a replacement, or the refusal that it raises.
            if (text == bytes && MayWrite(current.target().at, current.Status())) return false;
            current.Decide();
            WriteReplacement(text, current);
            return true;
        }
    }
    const std::optional<std::string> current = ReadFileBytes(path);
    return WriteFileIfChanged(path, change(current ? &*current : nullptr));
}

bool WriteFileIfChanged(const std::string& path, std::string_view bytes, const std::string& twin) {
    return ReplaceIfChanged(path, bytes, &twin, NameIs::Either);
}

SeriesWriter::~SeriesWriter() {
    if (lastFile_ >= 0) ::close(lastFile_);
}

bool SeriesWriter::Write(const std::string& path, std::string_view bytes, NameIs name) {
    const bool same = !lastPath_.empty() && lastBytes_ == bytes;
    int made = -1;
    const bool written = ReplaceIfChanged(path, bytes, same ? &lastPath_ : nullptr, name, same ? lastFile_ : -1, &made);
    lastPath_ = path;
    if (!same) lastBytes_.assign(bytes);
    // The file kept holds the last bytes: the one this write made, or for the same bytes again
    // the one kept before.
    if (made >= 0 || !same) {
        if (lastFile_ >= 0) ::close(lastFile_);
        lastFile_ = made;
    }
    return written;
}

}  // namespace plat
