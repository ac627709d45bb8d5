// Reading text files whatever their line ends, and writing files so that readers never see half of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Whether a read goes through a link at the file's name. Files that another player's program
// writes into a shared folder are read with Refuse: such a link could point anywhere.
enum class Links { Follow, Refuse };

// The most bytes a read below takes from a file, unless its caller names a limit of its own.
// Anyone who can write to a shared game folder can put a file of any size under the name of
// another player's file; without a limit, reading it would take as much of the player's memory
// as the file is large. No file that the game writes comes near this: a whole game of four
// players from 1900 to 2200 writes no file larger than 17 KB (a region's state, the largest of
// them; a single-player save is as large), and the largest file of all, a picture of the final
// score, is 2.2 MB at the window's 1024 x 768 pixels and 36 MB on a screen scaled by 4.
inline constexpr std::size_t kReadLimit = std::size_t{64} << 20;

// The whole file as bytes; nullopt when it is missing, cannot be read, is no regular file, is
// larger than the limit (checked on the opened file before anything is read, and again while it
// is read, should it grow), or is a link and links are refused.
std::optional<std::string> ReadFileBytes(const std::string& path, Links links = Links::Follow,
                                         std::size_t limit = kReadLimit);
// The same into the caller's string, whose storage is reused from one file to the next; false
// (and the string empty) where ReadFileBytes gives nullopt.
bool ReadFileInto(const std::string& path, Links links, std::string& bytes, std::size_t limit = kReadLimit);

// Which version of a file a name held: the file itself and when it last changed. A file written
// again or replaced under its name is another version.
struct FileVersion {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;  // none: no file
    int64_t modified[2] = {0, 0};  // seconds and nanoseconds
    int64_t changed[2] = {0, 0};
    bool operator==(const FileVersion&) const = default;
};
// ReadFileInto for a reader that holds the bytes of one version of the file already: where the
// file opened is the version `known`, nothing more is read from it (Known, `bytes` as they were;
// a ReadCount counts it as read). Failed where ReadFileInto gives false. The version read, or
// known, in `version`; none for a file that a KeptReads serves.
enum class ReadOutcome { Failed, Read, Known };
ReadOutcome ReadFileIfChanged(const std::string& path, Links links, std::string& bytes, FileVersion& version,
                              const FileVersion& known, std::size_t limit = kReadLimit);

// While a KeptReads is open on this thread, ReadFileInto (and so ReadFileBytes and ReadTextLines)
// serves the files it holds from memory instead of the disk. A reader that has checked a set of
// files hands their bytes in (Keep), and whatever goes on to read those files reads exactly what
// was checked; a file read meanwhile whose name `keep` takes is held from that first read on, so
// that a file which several steps read comes from the disk once. A read that finds nothing is
// not held. A write or removal of a held file through this file's functions lets go of it.
// Meant for reading a folder that nothing else writes meanwhile (a saved game being continued).
class KeptReads {
public:
    using Filter = bool (*)(std::string_view name);  // the file's name, without its folder
    explicit KeptReads(Filter keep = nullptr);
    ~KeptReads();
    KeptReads(const KeptReads&) = delete;
    KeptReads& operator=(const KeptReads&) = delete;

    // Later reads of the path get these bytes.
    void Keep(const std::string& path, std::string bytes);

    struct Files;

private:
    std::unique_ptr<Files> files_;
};

// Counts, while it is open, the files this thread reads from the disk through ReadFileInto (and
// so ReadFileBytes and ReadTextLines), by path: what a benchmark reports and a test checks when
// a file is to be read once.
class ReadCount {
public:
    ReadCount();
    ~ReadCount();
    ReadCount(const ReadCount&) = delete;
    ReadCount& operator=(const ReadCount&) = delete;

    // Each path read, with the number of its reads from the disk.
    std::vector<std::pair<std::string, int>> Reads() const;
    // The number of reads from the disk.
    int Total() const;

    struct Counts;

private:
    std::unique_ptr<Counts> counts_;
};

// Why ReadFileBytes(path, links, limit) gives nothing: the name holds nothing (or a link to
// nothing that is followed), a link that is refused, something that is no file, a file that the
// system does not let us read (its errno in `error`), or a file larger than the limit. No when it
// can be read.
enum class Unreadable { No, Missing, Link, NotAFile, Refused, TooLarge };
Unreadable WhyUnreadable(const std::string& path, Links links, int* error = nullptr, std::size_t limit = kReadLimit);

// Splits text into lines at CR LF, LF or CR. A terminator at the very end does not start
// another line, so "a\r\nb\r\n" gives two lines.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into the text, for readers that copy only what they keep.
std::vector<std::string_view> SplitLineViews(std::string_view text);
// The same into the caller's vector, whose storage is reused from one text to the next.
void SplitLineViews(std::string_view text, std::vector<std::string_view>& lines);

// The file's lines (see SplitLines); nullopt as ReadFileBytes.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, Links links = Links::Follow,
                                                      std::size_t limit = kReadLimit);

// The new version of a file, made under a temporary name in the file's folder and renamed over
// it by Commit, so that a file that exists is always complete. A link under the name is never
// followed: the new file replaces the link itself and the link's target stays as it was, since
// in a folder shared with other players a planted link would otherwise make us overwrite any
// file of ours. An existing file keeps its permissions, a new one (or one that replaces a link)
// gets those of the user's file-creation mask. Without Commit the temporary file is removed and
// the old file stays as it was. The rename over the old file, rather than a faster swap of the
// two names, is deliberate: it makes the file system write the new data out before the name
// moves, so that after a power cut a saved game holds its old or its new version, never nothing.
class ReplacementFile {
public:
    // Creates the empty temporary file. A folder that does not exist, or a file that is no
    // regular file or may not be written, raises FileError.
    explicit ReplacementFile(const std::string& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Where the new version is made, for writers that write a file by its name (in a held
    // folder, see HeldFolder.h, such a writer goes by the name, not through the folder held).
    const std::string& TempPath() const { return tmp_; }
    // Appends the bytes to the temporary file; FileError when the write fails.
    void Write(std::string_view bytes);
    // Puts the new version in place; FileError when that fails.
    void Commit();

private:
    [[noreturn]] void Fail(const char* what, int err);

    struct Names;  // where the system calls find the file and its temporary name

    std::string path_;
    std::string tmp_;
    std::unique_ptr<Names> names_;
    int fd_ = -1;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// Writes the bytes through a ReplacementFile: all of them or, on FileError, none.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Writes as WriteFileAtomic does, unless the file already holds exactly these bytes: then the
// file is left alone, time stamps and all. Replacing a file costs far more than reading it back,
// and most of a game's saved lists come out the same turn after turn. A link under the name, or
// a file that may not be written, is never taken as the same: it goes through WriteFileAtomic,
// which replaces the link or refuses the write as before. A name that holds nothing gets its
// file in one step, where the file system allows: the file is made without a name and linked
// under the name once it is whole, so no temporary name comes and goes. True when the file was
// written.
//
// The name says what the writer expects to find under it. A name new to most writes (a file of
// the year that comes about once) is written straight: the file is made and named in one step,
// and only when the name turns out to be taken is the file there compared and replaced as
// usual. That spares looking the name up first, and costs a file made for nothing when the
// name was taken after all.
enum class NameIs { Either, UsuallyNew };
bool WriteFileIfChanged(const std::string& path, std::string_view bytes, NameIs name = NameIs::Either);

// Writes as WriteFileIfChanged does, but when the regular file `twin` already holds exactly these
// bytes, with the permissions the new version would get, the name becomes a second name of that
// file (a hard link put in place by the same rename, or made straight under a name that holds
// nothing) rather than a copy of it. A game writes
// the same state under two names turn after turn; a copy costs a new file on disk, and the
// version it replaces is freed when no name is left to it, where the link costs neither. Both
// names go on as files of their own: every writer here replaces a name, never writes into the
// file under it. Where no link can be made (another file system, a missing or changed twin),
// the bytes are written. True when the file was written or linked.
bool WriteFileIfChanged(const std::string& path, std::string_view bytes, const std::string& twin);

// A writer of a series of files (a region's state turn after turn, a list of each year) that
// offers the file it wrote last as the twin of the next one. Only a file written with the same
// bytes can be a twin: offering one that holds other bytes costs opening and reading it for
// nothing, so a write of other bytes offers none. A file that it made itself it keeps open, and
// offers that very file, compared where it is open: no name is looked up.
class SeriesWriter {
public:
    SeriesWriter() = default;
    ~SeriesWriter();
    SeriesWriter(const SeriesWriter&) = delete;
    SeriesWriter& operator=(const SeriesWriter&) = delete;

    // Writes as WriteFileIfChanged does, with the last file written as the twin when it was
    // written with these very bytes, and remembers this file and its bytes. True when the file
    // was written or linked.
    bool Write(const std::string& path, std::string_view bytes, NameIs name = NameIs::Either);
    // The file that the last write that succeeded put in place, and its bytes ("" before any).
    const std::string& LastPath() const { return lastPath_; }
    const std::string& LastBytes() const { return lastBytes_; }

private:
    std::string lastPath_;
    std::string lastBytes_;
    // A file made by one of the writes with the last bytes, open since (-1 for none).
    int lastFile_ = -1;
};

// Replacements made on this thread while a batch is open wait under their temporary names, and
// Commit renames them over their names in the order they were made. The rename over a file makes
// the file system write the new data out first, which costs the program more than writing the
// file did; in a batch each new version is handed to a thread of its own that starts writing it
// out at once, so that by its rename there is little or nothing left to write. For a set of files
// written one after another that nobody reads until the last is written (a saved game). A name
// made afresh waits like the others (a batch whose commit never came leaves nothing under its
// names); a file left as it was is not held back. Without Commit (an exception on the way) the
// waiting versions are removed and their names keep what they held. A batch opened while
// another is open on the thread joins that one.
class WriteBatch {
public:
    // How the batch puts a file under a name that was free. Wait: under a temporary name until
    // the commit like a replacement, so that a reader finds all of the batch or none of it.
    // AtOnce: under its name straight away, which spares a rename; for a batch whose journal
    // (see Commit) is in place from an earlier batch and tells a reader which files belong to
    // the last whole one, so that a file of this batch showing early misleads nobody. The
    // replacements wait either way. An inner batch goes as the outer one does.
    enum class NewNames { Wait, AtOnce };
    explicit WriteBatch(NewNames newNames = NewNames::Wait);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // A file that a write of the batch asked for (through WriteFileAtomic, WriteFileIfChanged,
    // ChangeFile or a SeriesWriter), whether it was made, replaced or left as it was: its path as
    // the writer gave it, and the size and fingerprint of the bytes it holds once the batch is in.
    struct File {
        std::string path;
        std::size_t size = 0;
        uint64_t fingerprint = 0;
    };
    // The files of the batch in the order of their writes; a file written twice appears twice.
    const std::vector<File>& Files() const;

    // Renames the waiting versions over their names, in order; FileError at the first rename
    // that fails, with the versions after it removed.
    void Commit();
    // The same, with the journal put in place first, at once: a file that tells a reader which
    // versions belong to the batch (see Files), so that a reader who finds some names renamed
    // and others not (the program ended between two renames) can tell, and finish the batch from
    // the waiting versions still under their temporary names.
    void Commit(const std::string& journalPath, std::string_view journalBytes);

private:
    bool outer_;
};

// The fingerprint of the bytes (XXH64 with seed 0): two versions of a file that differ have
// different fingerprints but by a chance of one in 2^64. Not for telling bytes made to collide.
// It reads eight bytes at a step, several times as fast as a byte at a time.
uint64_t Fingerprint(std::string_view bytes);
// The fingerprint that saves' markers carried before (64-bit FNV-1a), a byte at a time: for
// reading such a marker.
uint64_t FnvFingerprint(std::string_view bytes);

// Removes the name: a file, or a link itself, never what a link points to, never a folder. True
// when it was removed.
bool RemoveFile(const std::string& path);

// True when the regular file at the path (never through a link) holds exactly these bytes.
bool FileHolds(const std::string& path, std::string_view bytes);

// Joins lines with the given terminator after each line.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n");

}  // namespace plat
