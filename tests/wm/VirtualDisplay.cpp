// The test program's own X server and window manager.
#include "VirtualDisplay.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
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

// Runs the program as a child that dies with this one, its output into `log`; `keep` is a file
// descriptor the child keeps open.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log, int keep = -1) {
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
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep) ::close(fd);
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
    // The server writes the number of the display it found free into the pipe once it listens.
    int pipe[2];
    if (::pipe(pipe) != 0) {
        problem_ = "Cannot make a pipe for Xvfb: " + std::string(std::strerror(errno));
        return;
    }
    const std::string log = logs_ + "/Xvfb.log";
    // Without -noreset the server starts afresh whenever its last client leaves, and a window
    // manager that connects meanwhile loses its connection.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                     "-noreset"},
                    log, pipe[1]);
    ::close(pipe[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipe[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            if (Exited(server_)) {
                server_ = -1;
                break;
            }
            continue;
        }
        char buffer[32];
        const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, std::size_t(n));
    }
    ::close(pipe[0]);
    if (number.find('\n') == std::string::npos) {
        problem_ = "Xvfb did not start: " + Tail(log);
        return;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
    ::setenv("DISPLAY", name_.c_str(), 1);
}

void VirtualDisplay::StartWindowManager() {
    const std::string log = logs_ + "/openbox.log";
    manager_ = Spawn({"openbox", "--sm-disable"}, log);
    // A window manager that runs names its check window on the screen's root.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (FILE* out = ::popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r")) {
            char line[256] = {};
            const bool up = std::fgets(line, sizeof line, out) && std::strstr(line, "window id #");
            ::pclose(out);
            if (up) return;
        }
        if (Exited(manager_)) {
            manager_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
