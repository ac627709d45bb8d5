// Changing a file from what it holds, with one read of it.
#include "platform/FileChange.h"

#include "platform/TextFile.h"

#include <unistd.h>

namespace plat {

bool ChangeFile(const std::string& path, const FileChange& change) {
    std::string bytes;
    // Read without following a link: what was read is then the regular file that a replacement
    // would replace, and its bytes are what WriteFileIfChanged would compare with.
    if (ReadFileInto(path, Links::Refuse, bytes)) {
        const std::string text = change(&bytes);
        // What WriteFileIfChanged leaves alone: a regular file of these bytes that may be written.
        // Any other case is a replacement, or the refusal that WriteFileAtomic raises.
        if (text == bytes && ::access(path.c_str(), W_OK) == 0) return false;
        WriteFileAtomic(path, text);
        return true;
    }
    const std::optional<std::string> current = ReadFileBytes(path);
    return WriteFileIfChanged(path, change(current ? &*current : nullptr));
}

}  // namespace plat
