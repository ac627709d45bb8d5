// A program killed in the middle of a batch of renames, within the test program: the system calls
// that rename, link and remove files are taken over, and from a chosen rename (or link) on they
// change nothing, as if the program had ended there. The forced writes to the disk are noted.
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
void FailOtherThreads();
// Every rename, link, forced write to the disk and removal since the kill was set, in order:
// "rename", "link", "sync" or "remove", a blank and the last part of the name given, of the file
// or folder synced or of the name removed.
std::vector<std::string> Steps();
// Each file or folder forced to the disk since the kill was set: the index of its "sync" step in
// Steps() and its inode, by which a file renamed or linked since is found under its new name.
struct Synced {
    std::size_t step;
    unsigned long inode;
    bool ownThread;  // made on the thread that set the kill
};
std::vector<Synced> SyncedFiles();

}  // namespace killed
