// Reading text files whatever their line ends, and writing files so that readers never see half of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The file's lines (see SplitLines); nullopt as ReadFileBytes.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, Links links = Links::Follow,
                                                      std::size_t limit = kReadLimit);

// Joins lines with the given terminator after each line.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n");

// The new version of a file, made under a temporary name in the file's folder ("." + the name +
// "." + six letters or digits) and renamed over it by Commit, so that a file that exists is
// always complete. A link under the name is never followed: the new file replaces the link
// itself and the link's target stays as it was, since in a folder shared with other players a
// planted link would otherwise make us overwrite any file of ours. An existing file keeps its
// permissions, a new one (or one that replaces a link) gets those of the user's file-creation
// mask; a file that the user may not write is not replaced. Without Commit the temporary file is
// removed and the old file stays as it was.
class ReplacementFile {
public:
    // Creates the empty temporary file. A folder that does not exist, or a file that is no
    // regular file or may not be written, raises FileError.
    explicit ReplacementFile(const std::string& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Where the new version is made, for writers that write a file by its name.
    const std::string& TempPath() const { return tmp_; }
    // Appends the bytes to the temporary file; FileError when the write fails.
    void Write(std::string_view bytes);
    // Puts the new version in place (in an open WriteBatch: at the batch's commit); FileError
    // when that fails.
    void Commit();

private:
    std::string path_;
    std::string tmp_;
    int fd_ = -1;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// Writes the bytes through a ReplacementFile: all of them or, on FileError, none.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Writes as WriteFileAtomic does, unless the regular file under the name (never through a link)
// already holds exactly these bytes and may be written: then it is left alone, time stamps and
// all. True when the file was written.
bool WriteFileIfChanged(const std::string& path, std::string_view bytes);

// Writes as WriteFileIfChanged does, but where the regular file `twin` of the same folder holds
// exactly these bytes with the permissions the new version would get, the name becomes a second
// name of that file rather than a copy of it. A game writes most regions' states under two or
// three names a turn (the new-year file, the end-of-turn file of a computer-run region, the save),
// and a copy costs a new file on the disk. No player waits for that (a fraction of a millisecond
// a turn), but a headless game of three centuries took 165 ms with copies against 145 ms with
// second names on this machine, where the build of 9aa1ed5, a measure for this one, took 110 ms.
// Both names go on as files of their own, since every writer here replaces a name rather than
// write into the file under it. True when the file was written.
bool WriteFileIfChanged(const std::string& path, std::string_view bytes, const std::string& twin);

// Gives `change` what the file holds (nullptr where it is missing or cannot be read; a link is
// read through) and writes what it returns as WriteFileIfChanged would, reading the file once.
// When `change` raises, nothing is written. True when the file was written.
bool ChangeFile(const std::string& path, const std::function<std::string(const std::string* bytes)>& change);

// While a batch of a folder is open on this thread, the new versions of the writes above of files
// in that folder wait under their temporary names, and Commit puts them in place together with a
// journal: a file that names each file the batch asked for and its fingerprint, so that a reader
// who finds some names renamed and others not (the program or the machine stopped between two
// renames) can tell, and finish the batch from the versions still waiting. Without Commit (an
// exception on the way) the waiting versions are removed and their names keep what they held. A
// name written again in the batch is compared with the version that waits for it and gets the
// later version, whatever it held before. A write of a file in any other folder meanwhile is no
// part of the batch and goes in at once, as outside a batch. A batch opened while another of the
// same folder is open on the thread joins that one; one of another folder is refused
// (std::logic_error).
//
// The open batch is found by the thread rather than handed to each writer, so that the model's
// writers of the files a save holds (a region's state, the lists, the cuts) are the ones every
// turn uses.
//
// A committed batch is whole or absent whenever the program ends, and after a power cut too: the
// waiting versions and their folder reach the disk before the journal names them, the journal
// before the first rename. On this machine that costs a turn's save about 4 ms (250 ms over the
// 60 saves of a headless game of three centuries). A name that a write of the batch finds holding
// what it asks for reaches the disk as found, with its folder: it may have been put there without
// a sync. Each version is forced once: one that this program has forced before (written for a
// batch, found by one, or forced by a SyncFiles or its thread) is not forced again while it stands
// unchanged, and a version found at the start is forced by the first batch that finds it. A
// program whose batches nobody takes up after a power cut (the headless game) may leave all that
// out (SetDurableBatches).
class WriteBatch {
public:
    // `folder` as the writers join it with a file's name (plat::JoinPath).
    explicit WriteBatch(std::string_view folder);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // A file that a write of the batch asked for, whether it was made, replaced or left as it
    // was: its path as the writer gave it, and the size and fingerprint of its bytes.
    struct File {
        std::string path;
        std::size_t size = 0;
        uint64_t fingerprint = 0;
    };
    // The files of the batch in the order of their writes; a file written twice appears twice.
    const std::vector<File>& Files() const;

    // Writes the journal, then renames the waiting versions over their names in order; FileError
    // at the first write or rename that fails, with the versions after it removed.
    void Commit(const std::string& journalPath, std::string_view journalBytes);

    struct State;

private:
    std::unique_ptr<State> state_;  // none for a batch that joined another
};

// Whether committed batches are forced to the disk as WriteBatch says; on unless turned off.
void SetDurableBatches(bool durable);

// Forces the regular files under the names (never through a link; a name that holds none is
// passed over), then their folders with the names they hold, to the disk: for files put in place
// earlier that a batch's journal, or a save finished from it, relies on. A version that this
// program has forced before (the thread of SyncFilesSoon included) is not forced again; whatever
// the thread has not begun, this does, and the thread leaves it. So when this returns, every file
// under the names is on the disk with its name, as if this had forced each. Nothing while batches
// are not forced to the disk (SetDurableBatches). FileError naming the file whose sync failed, here
// or on the thread.
void SyncFiles(const std::vector<std::string>& paths);

// Starts forcing the regular files under the names to the disk on the file layer's own thread, for
// a SyncFiles of the same names to come: a single player's close starts forcing what the save
// after the turn summary and the events relies on, while the player reads them. The thread forces
// no folder: the names in a folder last only from SyncFiles, after their bytes. Nothing while
// batches are not forced to the disk.
void SyncFilesSoon(const std::vector<std::string>& paths);

// Makes the folder and those above it that are missing. While batches are forced to the disk, each
// folder made reaches it in the folder above: a power cut would otherwise take the folder away
// with the files in it that did reach the disk. FileError when a folder cannot be made or forced.
void MakeFolders(const std::string& path);

// The fingerprint of the bytes (XXH64 with seed 0, from the system's xxHash library): two
// versions of a file that differ have different fingerprints but by a chance of one in 2^64. Not
// for telling bytes made to collide. The markers of every save since it came carry it and
// Continue checks them with it, so it stays XXH64 with seed 0 for as long as such saves are read.
uint64_t Fingerprint(std::string_view bytes);
// The fingerprint that saves' markers carried before (64-bit FNV-1a): for reading such a marker.
uint64_t FnvFingerprint(std::string_view bytes);

// Removes the name: a file, or a link itself, never what a link points to, never a folder. True
// when it was removed.
bool RemoveFile(const std::string& path);

// Removes what writes of the file that were cut off (the program stopped half way) left beside
// it: its temporary files that have not changed for a minute, far longer than any write takes,
// so that another program's write of the same file under way meanwhile is left alone.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace plat
