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

// The new version of a file, made under a temporary name in the file's folder and renamed over
// it by Commit, so that a file that exists is always complete. A link keeps pointing at its
// target, which receives the new version; an existing file keeps its permissions, a new one gets
// those of the user's file-creation mask. Without Commit the temporary file is removed and the
// old file stays as it was.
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
    // The file that Commit replaces: the path given, or the target of a link.
    const std::string& Target() const { return target_; }
    // Appends the bytes to the temporary file; FileError when the write fails.
    void Write(std::string_view bytes);
    // Puts the new version in place; FileError when that fails.
    void Commit();

private:
    [[noreturn]] void Fail(const char* what, int err);

    std::string path_;  // as the caller named it, for messages
    std::string target_;
    std::string tmp_;
    int fd_ = -1;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// Writes the bytes through a ReplacementFile: all of them or, on FileError, none.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Joins lines with the given terminator after each line.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n");

}  // namespace plat
