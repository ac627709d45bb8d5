// The test program's own X server and window manager.
#include "VirtualDisplay.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// On a busy machine the server and the window manager may take a while to come up.
constexpr auto kStartLimit = std::chrono::seconds(30);

// The programs the tests run, with the Debian package of each (tools/setup.sh test installs them).
struct Tool {
    const char* program;
    const char* package;
};
constexpr std::array<Tool, 6> kTools = {{{"Xvfb", "xvfb"},
                                         {"openbox", "openbox"},
                                         {"wmctrl", "wmctrl"},
                                         {"xdotool", "xdotool"},
                                         {"xprop", "x11-utils"},
                                         {"xwininfo", "x11-utils"}}};

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string Tail(const std::string& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text.size() > 2000) text = "..." + text.substr(text.size() - 2000);
    return text;
}

// Runs the program as a child that dies with this one, its output into `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child != 0) return child;
    // A test program that dies (a crash, a time limit) takes its server and window manager along.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

bool Exited(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, WNOHANG) == child;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    std::string missing;
    for (const Tool& tool : kTools)
        if (!OnPath(tool.program)) missing += std::string(missing.empty() ? "" : ", ") + tool.program + " (Debian package " + tool.package + ")";
    if (!missing.empty()) {
        problem_ = "The window manager tests need " + missing + ", which this machine lacks; tools/setup.sh test installs them.";
        return;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "verdanth-display-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        problem_ = "Cannot make a folder for the display's logs: " + std::string(std::strerror(errno));
        return;
    }
    logs_ = folder;
    StartServer();
    if (problem_.empty()) StartWindowManager();
}

VirtualDisplay::~VirtualDisplay() {
    Stop(manager_);
    Stop(server_);
    if (!logs_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(logs_, ec);
    }
}

void VirtualDisplay::StartServer() {
    // The server's lock file (/tmp/.X<n>-lock) makes a number the server's alone, on this machine
    // and in every network namespace that shares /tmp: a number held already makes the server
    // stop at once, and the next is tried. (Xvfb's -displayfd takes a number without a lock,
    // and a program of another namespace may hold it.) The numbers start above those that people
    // and other programs use, at a place of this process's own, so that tests started together
    // rarely try the same one.
    const std::string log = logs_ + "/Xvfb.log";
    const int first = 100 + int(::getpid() % 800);
    for (int number = first; number < first + 40 && problem_.empty(); ++number) {
        const std::string name = ":" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (::access(lock.c_str(), F_OK) == 0) continue;
        // Without -noreset the server starts afresh whenever its last client leaves, and a
        // window manager that connects meanwhile loses its connection.
        server_ = Spawn({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, log);
        const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Exited(server_)) {
                server_ = -1;
                break;
            }
            // Up once its lock names it and it answers on its display.
            std::ifstream in(lock);
            long holder = 0;
            in >> holder;
            if (holder == server_) {
                const std::string ask = "xprop -display " + name + " -root >/dev/null 2>&1";
                if (std::system(ask.c_str()) == 0) {
                    name_ = name;
                    ::setenv("DISPLAY", name_.c_str(), 1);
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (server_ > 0) problem_ = "Xvfb did not start on " + name + ": " + Tail(log);
    }
    if (problem_.empty()) problem_ = "Xvfb found no free display from :" + std::to_string(first) + ": " + Tail(log);
}

void VirtualDisplay::StartWindowManager() {
    const std::string log = logs_ + "/openbox.log";
    // openbox names its check window on the root early in its start, before it takes the windows
    // already there and reads its events: a window the program maps in between is left unmapped
    // and unmanaged for good (seen on a busy machine). It runs its start-up command only once it
    // is started whole; the file that command makes is the sign.
    const std::string ready = logs_ + "/ready";
    manager_ = Spawn({"openbox", "--sm-disable", "--startup", "touch '" + ready + "'"}, log);
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::access(ready.c_str(), F_OK) == 0) return;
        if (Exited(manager_)) {
            manager_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    problem_ = "openbox did not start on " + name_ + ": " + Tail(log);
}

void VirtualDisplay::Stop(pid_t& child) {
    if (child <= 0) return;
    ::kill(child, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child = -1;
}
