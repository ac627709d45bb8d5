// Changing a file from what it holds, with one read of it: for the values that the program reads,
// changes and writes back turn after turn.
#pragma once

#include <functional>
#include <string>

namespace plat {

// The file's new bytes made from its current ones, or from nullptr where the file is missing or
// cannot be read.
using FileChange = std::function<std::string(const std::string* bytes)>;

// Gives `change` what the file holds and writes what it returns, as ReadFileBytes followed by
// WriteFileIfChanged would: the same bytes leave the file alone, time stamps and all, other bytes
// replace it atomically, and a refused write raises FileError. A regular file under the name is
// read once, where that pair of calls would read it a second time to compare; a link under the
// name (read through, then replaced), a missing or an unreadable file go the way of the two
// calls. When `change` raises, nothing is written. True when the file was written.
bool ChangeFile(const std::string& path, const FileChange& change);

}  // namespace plat
