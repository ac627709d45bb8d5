// A screen of the test program's own under a real window manager: an X server without a monitor
// (Xvfb, 1024x768) on a display number that is free (ctest runs test programs side by side, and
// other programs hold displays of their own), with openbox managing its windows. Both are the
// program's children: they end with the object, or with the program if it dies.
#pragma once

#include <string>

#include <sys/types.h>

class VirtualDisplay {
public:
    // Starts the server and the window manager and points DISPLAY at the server; Problem() says
    // what failed when either could not be had.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Problem() const { return problem_; }
    const std::string& Name() const { return name_; }

private:
    void StartServer();
    void StartWindowManager();
    void Stop(pid_t& child);

    std::string logs_;  // the folder of the two programs' output
    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string name_;
    std::string problem_;
};
