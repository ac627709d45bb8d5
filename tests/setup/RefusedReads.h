// A file that the system does not let be read, within the test program: the system call that
// opens files is taken over, and while a refusal stands an open of the named file for reading
// fails as the system fails it for a file that its rights keep from this program. The tests run
// with every right, so the system itself would refuse nothing.
#pragma once

#include <string>

namespace refused {

// While one stands, every open for reading of an existing file of this name (the last part of
// its path) fails with EACCES; any other open goes on as the system makes it.
class Reads {
public:
    explicit Reads(const std::string& name);
    ~Reads();
    Reads(const Reads&) = delete;
    Reads& operator=(const Reads&) = delete;
};

}  // namespace refused
