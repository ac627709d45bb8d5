// Benchmark of whole games played through the program's windows, each in a program of its own
// (offscreen) on a copy of the program folder: the free scenario from 1900 to 2200 with each turn
// only ended, and the industrial boom to 1975 with a dialog of each kind in every turn, also with every
// sheet of the turn screen looked at and the fields dialog opened in every turn; and a saved game
// continued from the start screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchGames.h"
#include "BenchProcess.h"

// Built where the window player of the tests is built.
#ifdef VERDANTH_GAME_PROBE
namespace {

// Manual time is the game's wall time; "decodes" the pictures read and decoded in the game,
// "peak_rss_mib" the largest resident memory the program had at any point, "turns" the turns
// ended.
void BM_WindowDrivenGame(benchmark::State& state) {
    const char* const mode = state.range(0) == 2 ? "sheets" : state.range(0) == 1 ? "dialogs" : "turns";
    state.SetLabel(state.range(0) == 2   ? "1900-1975, every sheet and dialogs every turn"
                   : state.range(0) == 1 ? "1900-1975, dialogs every turn"
                                         : "1900-2200, turns ended");
    double decodes = 0, peak = 0, turns = 0;
    for (auto _ : state) {
        bench::ProcessFolder folder(true);
        const bench::ProcessRun run =
            bench::RunProcess(folder, VERDANTH_GAME_PROBE, {folder.dir.Path(), mode});
        unsigned long long d = 0;
        long long kib = 0;
        int t = 0;
        const std::size_t at = run.output.rfind("game ");
        if (!run.ok || at == std::string::npos || std::sscanf(run.output.c_str() + at, "game %llu %lld %d", &d, &kib, &t) != 3) {
            state.SkipWithError("the game did not reach its end");
            return;
        }
        state.SetIterationTime(double(run.nanoseconds) * 1e-9);
        decodes += double(d);
        peak += double(kib) / 1024;
        turns += t;
    }
    state.counters["decodes"] = benchmark::Counter(decodes, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mib"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowDrivenGame)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The game of BM_FirstUse_Continue (left at 2195) continued as the start screen continues it, with
// its progress line: manual time is the build and the replay together, "build_ms" and
// "replay_ms" each of them.
void BM_ProgramContinue(benchmark::State& state) {
    bench::ProcessFolder folder(true);
    const std::string& file = bench::SavedGameFile();
    double build = 0, replay = 0;
    for (auto _ : state) {
        const bench::ProcessRun run = bench::RunProcess(folder, VERDANTH_GAME_PROBE, {folder.dir.Path(), "continue", file});
        long long b = 0, r = 0;
        int year = 0;
        const std::size_t at = run.output.rfind("continue ");
        if (!run.ok || at == std::string::npos ||
            std::sscanf(run.output.c_str() + at, "continue %lld %lld %d", &b, &r, &year) != 3 || year != 2195) {
            state.SkipWithError("the game was not continued at its saved turn");
            return;
        }
        state.SetIterationTime(double(b + r) * 1e-9);
        build += double(b) * 1e-6;
        replay += double(r) * 1e-6;
    }
    state.counters["build_ms"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    state.counters["replay_ms"] = benchmark::Counter(replay, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgramContinue)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
