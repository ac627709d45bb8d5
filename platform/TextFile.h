// Reading text files whatever their line ends, and writing files so that readers never see half of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The whole file as bytes; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Splits text into lines at CR LF, LF or CR. A terminator at the very end does not start
// another line, so "a\r\nb\r\n" gives two lines.
std::vector<std::string> SplitLines(std::string_view text);

// The file's lines (see SplitLines); nullopt when it is missing or cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Writes the bytes under a temporary name in the same folder and renames it over the path, so a
// file that exists is always complete. An existing file keeps its permissions; a link keeps
// pointing at its target, which receives the content. A folder that does not exist, a file that
// may not be written or a failed write raise FileError and leave the old file as it was.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Joins lines with the given terminator after each line.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n");

}  // namespace plat
