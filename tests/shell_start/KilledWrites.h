// A program killed in the middle of a batch of renames, within the test program: the system calls
// that rename, link and remove files are taken over, and from a chosen rename (or link) on they
// change nothing, as if the program had ended there. The forced writes to the disk are noted, and
// what a power cut after any step would leave of chosen files is told from them.
#pragma once

#include <string>
#include <vector>

namespace killed {

// From the rename after the next `renames` renames on, every rename fails and every removal of a
// file leaves it where it is, until Resume: what the renames done leave is what a program killed
// there leaves. The caller catches the error that the failed rename raises.
void AfterRenames(int renames);
// The same, with every link that gives a file a name counted and failed like a rename: a file
// made without a name and linked under its name, or under a temporary one, is a step of its own.
void AfterNameChanges(int changes);
void Resume();
// The renames (and links, after AfterNameChanges) done since the kill was set (or since the start).
int RenamesDone();
// The names they gave, in order: the last part of each new name.
std::vector<std::string> NamesGiven();
// The forced writes to the disk made on any thread but the one that set the kill (the file layer's
// own thread): from HoldOtherThreads until Resume, those of a file or folder whose name ends in
// `name` (all with an empty name) wait, neither made nor noted; WaitUntilHeld waits until one
// does. From FailOtherThreads until Resume, the others fail with EIO, not noted either.
void HoldOtherThreads(const std::string& name = "");
void WaitUntilHeld();
// Lets the held sync go on, and returns once it has been made.
void LetHeldGo();
void FailOtherThreads();
// From here until Resume, the other threads make `syncs` forced writes to the disk for each step
// of the thread that set the kill, and wait for its next step when they have made them.
void SlowOtherThreads(int syncs);
// Every rename, link, forced write to the disk, removal and folder made since the kill was set, in
// order: "rename", "link", "sync", "remove" or "mkdir", a blank and the last part of the name
// given, of the file or folder synced, of the name removed or of the folder made. A sync is noted
// once it is done.
std::vector<std::string> Steps();
// Each file or folder forced to the disk since the kill was set: the index of its "sync" step in
// Steps() and its inode, by which a file renamed or linked since is found under its new name.
struct Synced {
    std::size_t step;
    unsigned long inode;
    bool ownThread;  // made on the thread that set the kill
};
std::vector<Synced> SyncedFiles();

// What a power cut after each step leaves of chosen files, on a disk that keeps only what was
// forced to it: a file's bytes once they were forced, and a name in a folder (a folder's too)
// once that folder was forced with it. What the files and the folders above them, up to `root`,
// held when this was made counts as kept; the steps are those noted since the kill was set.
class PowerCuts {
public:
    PowerCuts(std::string root, std::vector<std::string> files);
    enum class Left { Whole, Empty, Missing };
    // For each step of Steps(), what a cut right after it leaves of each file, in their order.
    std::vector<std::vector<Left>> Cuts() const;

private:
    std::string root_;
    std::vector<std::string> files_;
    std::vector<std::string> names_;        // the files and the folders above them
    std::vector<unsigned long> kept_;       // what each held when this was made
};

}  // namespace killed
