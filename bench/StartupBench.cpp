// Benchmark of the program's start: from starting the game program to its start screen shown,
// each run a new process (offscreen) on a copy of the program folder, as a player starts it.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "BenchProcess.h"

namespace {

long long Nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Start {
    double wall = 0;  // seconds from the spawn to the start screen painted
    double cpu = 0;   // seconds of the program's CPU time by then
    double resident = 0;  // its resident memory then, in MiB
    bool ok = false;
};

Start StartOnce(bench::ProcessFolder& folder) {
    std::vector<char*> env;
    for (std::string& e : folder.environment) env.push_back(e.data());
    env.push_back(nullptr);
    std::string probe = VERDANTH_START_PROBE;
    std::string dir = folder.dir.Path();
    char* argv[] = {probe.data(), dir.data(), nullptr};

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const long long begin = Nanoseconds(CLOCK_MONOTONIC);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Start result;
    if (spawned == 0) {
        FILE* in = fdopen(out[0], "r");
        long long shown = 0;
        long long cpu = 0;
        long long kib = 0;
        if (in && std::fscanf(in, "shown %lld %lld %lld", &shown, &cpu, &kib) == 3) {
            result.wall = double(shown - begin) * 1e-9;
            result.cpu = double(cpu) * 1e-9;
            result.resident = double(kib) / 1024;
            result.ok = true;
        }
        if (in) std::fclose(in); else close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        result.ok = result.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        close(out[0]);
    }
    return result;
}

// Manual time is the wall time to the start screen; "cpu_ms" the program's own CPU time by then,
// which other work on the machine disturbs less; "rss_mib" its resident memory then.
void BM_ProgramStartToStartScreen(benchmark::State& state) {
    bench::ProcessFolder folder;
    double cpu = 0;
    double resident = 0;
    for (auto _ : state) {
        const Start s = StartOnce(folder);
        if (!s.ok) {
            state.SkipWithError("the program did not show its start screen");
            return;
        }
        state.SetIterationTime(s.wall);
        cpu += s.cpu;
        resident += s.resident;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["rss_mib"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgramStartToStartScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
