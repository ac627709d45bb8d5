// Writing standard deflate ZIP archives of files chosen by masks.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Writes a new archive at `archive` (an existing file of that name is replaced) holding, for each
// mask in order, the files and folders that match it; a matching folder is added with everything
// in it. Only what a folder itself holds is archived, regular files and folders: a link, to a file
// or to a folder, is left out, and a file is read without following one, so nothing from outside
// the folders gets in. A mask is a path whose last piece may hold "*" and "?" ("*.*" matches every name).
// Entries are stored with their paths relative to `baseFolder`. The archive is built as a
// ReplacementFile, so a failure (FileError) leaves no partial archive and the old one as it was.
// A file outside the base folder is refused rather than stored with a ".." path.
void WriteZipArchive(const std::string& archive, const std::string& baseFolder,
                     const std::vector<std::string>& masks);

// True when the name matches the pattern of "*" (any run) and "?" (one character); "*.*"
// matches every name, as the masks of game files expect.
bool MatchesMask(const std::string& name, const std::string& pattern);

}  // namespace plat
