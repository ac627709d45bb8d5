// Programs run by the benchmarks as processes of their own.
#include "BenchProcess.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/IniFile.h"

// Prepares an isolated copy of the program folder and runs programs against it, measuring each
// run. ProcessFolder builds the files and the environment strings once; RunProcess hands those
// strings to a child, drains its output through a pipe, then reaps it for its exit status and
// resource usage. A run that cannot be started comes back with ok false and zero times.
extern char** environ;

namespace bench {

namespace {
long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
}  // namespace

ProcessFolder::ProcessFolder(bool regionData, const std::string& programDir) {
    namespace fs = std::filesystem;
    const fs::path program = programDir;
    for (const char* sub : {"Images", "Translator", "Add"})
        fs::copy(program / sub, dir.File(sub), fs::copy_options::recursive);
    if (regionData) {
        if (fs::exists(program / "DataDefs"))
            fs::copy(program / "DataDefs", dir.File("DataDefs"), fs::copy_options::recursive);
        else
            vd::testing::WriteRegionFiles(dir.File("DataDefs"));
    }
    // Written after Add is copied, so the settings change in the copy and not in the source
    // folder.
    const std::string settings = dir.File("Add/QXVSettings.ini");
    plat::WriteIni(settings, "General", "Language", "1");
    plat::WriteIni(settings, "General", "HelpDisplayed", "1");
    const std::string home = dir.File("home");
    fs::create_directories(home);
    // The home also serves as XDG_RUNTIME_DIR, which must be accessible to its owner alone.
    fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // Names replaced below are left out, as a duplicate could let the inherited value win. The
        // rfind from 0 matches at the start only, so XDG_DATA_DIRS goes too, though nothing sets
        // it again.
        if (name != "QT_QPA_PLATFORM" && name != "HOME" && name.rfind("XDG_", 0) != 0) environment.push_back(entry);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("HOME=" + home);
    environment.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    environment.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    environment.push_back("XDG_CACHE_HOME=" + home + "/.cache");
    environment.push_back("XDG_STATE_HOME=" + home + "/.local/state");
    environment.push_back("XDG_RUNTIME_DIR=" + home);
}

ProcessRun RunProcess(ProcessFolder& folder, const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> env;
    for (std::string& e : folder.environment) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // Pointers are taken once words is complete; a later insertion could move the strings and
    // leave them dangling.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    ProcessRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The platform's notices (offscreen windows cannot be raised, and the like) stay out of the
    // benchmark's table.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Taken before the spawn, so creating the process counts in the elapsed time.
    const long long begin = Now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, the read loop would never see end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    // Output is drained before waiting: a child that fills the pipe blocks until someone reads,
    // and waiting first would hang both.
    if (FILE* in = fdopen(out[0], "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) run.output.append(buffer, n);
        std::fclose(in);
    } else {
        close(out[0]);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports this child's own usage, where RUSAGE_CHILDREN would add up earlier runs.
    wait4(pid, &status, 0, &usage);
    run.nanoseconds = Now() - begin;
    auto nanoseconds = [](const timeval& t) { return t.tv_sec * 1000000000LL + t.tv_usec * 1000LL; };
    run.cpuNanoseconds = nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
    run.faults = usage.ru_minflt + usage.ru_majflt;
    // Death by a signal fails WIFEXITED, so ok stays false whatever was printed.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace bench
