// A shared folder held open while a game runs: its files are opened in the folder that was
// checked, never through whatever its name comes to hold later.
#pragma once

#include "platform/Errors.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace plat {

// Raised by a write into a held folder whose name no longer names that folder: someone moved
// it, or put a link or another folder in its place, while the game ran.
class FolderReplaced : public FileError {
public:
    explicit FolderReplaced(const std::string& folder);
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

// Holds a folder open for as long as the object lives. Every file service of this layer that is
// given a path directly inside a held folder (its path as given here, followed by "/" and a
// name) opens, makes, renames and removes that name relative to the open folder, so a folder
// that is swapped for a link in the middle of a game sends nothing anywhere else. A write there
// first checks that the folder's name still names the folder held, and raises FolderReplaced
// when it does not: nothing is written after the swap, not even into the folder held, and the
// game stops with a message that names the folder. Readers go on reading the folder held.
class HeldFolder {
public:
    // Opens the folder. A link under the name, a missing folder or anything but a folder raises
    // FileError naming the path.
    explicit HeldFolder(std::string path);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    const std::string& Path() const { return path_; }
    int Descriptor() const { return fd_; }
    // Whether the path still names the folder held: no link, the same folder.
    bool NameHolds() const;
    // Raises FolderReplaced when it does not.
    void Check() const;

private:
    std::string path_;
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// Where the file services find a path's file: the name inside a held folder's descriptor, or
// the path itself (dir is AT_FDCWD) for a path outside every held folder. With forWriting, a
// held folder whose name no longer holds it raises FolderReplaced.
struct FileAt {
    int dir;
    std::string name;
};
FileAt Locate(const std::string& path, bool forWriting = false);

// One entry of a folder as the folder itself holds it: a link is a link, whatever it points to.
struct FolderEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;
    Kind kind;
};
// The entries of the folder (without "." and ".."), in no particular order; nullopt when it is
// missing, no folder, a link, or cannot be listed. A held folder is listed through its descriptor.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path);

}  // namespace plat
