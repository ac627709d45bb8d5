// The error type of the platform layer: a file or archive operation that could not be done.
#pragma once

#include <stdexcept>
#include <string>

namespace plat {

// Raised when the file system refuses an operation; the message names the file and the cause.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plat
