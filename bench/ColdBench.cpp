// Benchmarks of what a player meets first, each run in a program of its own that has done nothing
// else (offscreen, on a copy of the program folder): a new game built, a saved game continued, the
// fields dialog's first opening; and the headless game played as a process of its own, one turn
// and three centuries. Each reports the page faults it took beside its time: in fresh memory a
// fault can cost more than the work that touches the page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGames.h"
#include "BenchProcess.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"

namespace {

// Manual time is the use's wall time; "cpu_ms" its CPU time, "faults" its page faults,
// "process_faults" those of the whole program up to the end of the use, "year" the model's year
// after it, "build_ms" the wall time of the game's build within the use (a continue replays its
// turns after it).
void FirstUse(benchmark::State& state, const char* what, int start) {
    bench::ProcessFolder folder;
    const std::string& regionData = bench::Folder().regionData;
    std::string file;
    if (std::string(what) == "continue") {
        file = bench::SavedGameFile();
    } else {
        file = folder.dir.File("Bench.qxv");
        vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), start, 2200, 0, false, "Bench", "Bench", "v"));
    }
    double cpu = 0, faults = 0, processFaults = 0, year = 0, build = 0;
    for (auto _ : state) {
        const bench::ProcessRun run =
            bench::RunProcess(folder, VERDANTH_COLD_PROBE, {folder.dir.Path(), what, file, regionData});
        long long wall = 0, cpuNs = 0, buildNs = 0;
        long f = 0, total = 0;
        int y = 0;
        const std::size_t at = run.output.rfind("cold ");
        if (!run.ok || at == std::string::npos ||
            std::sscanf(run.output.c_str() + at, "cold %lld %lld %ld %ld %d %lld", &wall, &cpuNs, &f, &total, &y,
                        &buildNs) != 6) {
            state.SkipWithError("the probe did not report its use");
            return;
        }
        state.SetIterationTime(double(wall) * 1e-9);
        cpu += double(cpuNs) * 1e-6;
        faults += double(f);
        processFaults += double(total);
        build += double(buildNs) * 1e-6;
        year = y;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["process_faults"] = benchmark::Counter(processFaults, benchmark::Counter::kAvgIterations);
    state.counters["year"] = year;
    state.counters["build_ms"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    state.SetLabel(bench::Folder().DataLabel());
}

// Argument: the game's first year.
void BM_FirstUse_NewGame(benchmark::State& state) { FirstUse(state, "new", int(state.range(0))); }
// The game left at its last turn, 2195, replayed from 1900.
void BM_FirstUse_Continue(benchmark::State& state) { FirstUse(state, "continue", 1900); }
// On the first turn of a game begun in 2000.
void BM_FirstUse_FieldsDialog(benchmark::State& state) { FirstUse(state, "fields", 2000); }
BENCHMARK(BM_FirstUse_NewGame)->Arg(1900)->Arg(2015)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstUse_Continue)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstUse_FieldsDialog)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// verdanth-sim as a process, each game in a new folder, on the program folder's region data.
// Arguments: the last year (1905: one turn) and world play. Manual time is the process's wall
// time from its start to its end; "cpu_ms" its CPU time, all threads and the system's work for
// it; "faults" its page faults.
void BM_HeadlessGameProcess(benchmark::State& state) {
    const std::string program = VERDANTH_BENCH_PROGRAM_DIR "/verdanth-sim";
    if (!bench::Folder().realData || !std::filesystem::exists(program)) {
        state.SkipWithError("the build laid out no program folder with region data");
        return;
    }
    bench::ProcessFolder folder;
    static int games = 0;
    double cpu = 0, faults = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {"--dir", folder.dir.File("Game" + std::to_string(++games)), "--region", "3",
                                         "--start", "1900", "--end", std::to_string(state.range(0)), "--seed", "1"};
        if (state.range(1) != 0) args.push_back("--world");
        const bench::ProcessRun run = bench::RunProcess(folder, program, args);
        if (!run.ok) {
            state.SkipWithError("the headless game failed");
            return;
        }
        state.SetIterationTime(double(run.nanoseconds) * 1e-9);
        cpu += double(run.cpuNanoseconds) * 1e-6;
        faults += double(run.faults);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessGameProcess)
    ->ArgNames({"end", "world"})
    ->Args({1905, 0})
    ->Args({2200, 0})
    ->Args({2200, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
