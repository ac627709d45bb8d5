// The error of a game that cannot be built: which file and which key refused it, and why.
#pragma once

#include <stdexcept>
#include <string>

namespace vd {

// Raised when a game file or a region data file holds no usable value for a key (missing, not
// a whole number, a year out of range), or when a name from such a file would build a path
// outside the game's folder. The message names the file and the key, so the caller can show it
// in the message box as it stands.
class SetupError : public std::runtime_error {
public:
    SetupError(std::string file, std::string key, const std::string& problem)
        : std::runtime_error(file + ": " + key + ": " + problem),
          file_(std::move(file)),
          key_(std::move(key)) {}
    // A file that cannot be read at all: no key is to blame.
    SetupError(std::string file, const std::string& problem)
        : std::runtime_error(file + ": " + problem), file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    // "[Section] Key" for a key of an INI file.
    const std::string& Key() const { return key_; }

private:
    std::string file_;
    std::string key_;
};

}  // namespace vd
