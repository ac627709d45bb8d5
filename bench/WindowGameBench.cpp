// Benchmark of whole games played through the program's windows, each in a program of its own
// (offscreen) on a copy of the program folder: the free scenario from 1900 to 2200 with each turn
// only ended, and the industrial boom to 1975 with a dialog of each kind in every turn, also with every
// sheet of the turn screen looked at and the fields dialog opened in every turn; a saved game
// continued from the start screen; and the waits at a save, on a folder on a disk, beside another
// build's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <linux/magic.h>
#include <sys/vfs.h>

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

// One game of BM_SaveWait's with the probe of a build on a copy of that build's program folder.
struct SaveGame {
    double waitMs = 0, meanWaitMs = 0, syncs = 0, syncMs = 0, waitingSyncs = 0, waitingSyncMs = 0, gameS = 0;
    bool ok = false;
    std::string error;
};

SaveGame PlaySaveGame(const std::string& probe, const std::string& programDir, int readingMs) {
    SaveGame g;
    bench::ProcessFolder folder(true, programDir);
    // Forcing a file to the disk costs nothing in a folder held in memory.
    struct statfs fs {};
    if (::statfs(folder.dir.Path().c_str(), &fs) != 0 || fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC) {
        g.error = "the temporary folder is held in memory: set TMPDIR to a folder on a disk";
        return g;
    }
    const bench::ProcessRun run = bench::RunProcess(folder, probe, {folder.dir.Path(), "save", std::to_string(readingMs)});
    long long median = 0, mean = 0, syncs = 0, syncNs = 0, waiting = 0, waitingNs = 0, played = 0;
    int turns = 0;
    const std::size_t at = run.output.rfind("save ");
    if (!run.ok || at == std::string::npos ||
        std::sscanf(run.output.c_str() + at, "save %lld %lld %d %lld %lld %lld %lld %lld", &median, &mean, &turns, &syncs,
                    &syncNs, &waiting, &waitingNs, &played) != 8 ||
        turns == 0) {
        g.error = probe + " did not play the game to its end";
        return g;
    }
    g.waitMs = double(median) * 1e-6;
    g.meanWaitMs = double(mean) * 1e-6;
    g.syncs = double(syncs) / turns;
    g.syncMs = double(syncNs) * 1e-6 / turns;
    g.waitingSyncs = double(waiting) / turns;
    g.waitingSyncMs = double(waitingNs) * 1e-6 / turns;
    g.gameS = double(played) * 1e-9;
    g.ok = true;
    return g;
}

// The waits at a save on a folder on a disk (TMPDIR): the industrial boom from 1900 to 1975 (15
// turns) played through the windows, each turn only ended, by a player who reads each turn
// summary for the milliseconds of the argument. Manual time is the median wait at a new turn's
// screen, from its showing to its buttons shown once the turn is saved (the screen drawn and the
// save); "mean_wait_ms" their mean; "syncs" and "sync_ms" the forced writes to the disk of a turn
// on any thread and the time spent in them; "waiting_syncs" and "waiting_sync_ms" those that the
// player waited for at the new turn's screen; "game_s" the game from its first turn screen to its
// end. With VERDANTH_BENCH_OTHER_BUILD naming another build's folder (its bench/verdanth_game_probe,
// given the save mode, and its program folder Verdanth/), each repetition plays the game with each
// build in turn, the first build alternating, and that build's figures are the "other_" ones. Run
// it pinned to one core (taskset) on a quiet machine and read the medians of the repetitions.
void BM_SaveWait(benchmark::State& state) {
    const int reading = int(state.range(0));
    const char* other = std::getenv("VERDANTH_BENCH_OTHER_BUILD");
    const std::string otherProbe = other ? std::string(other) + "/bench/verdanth_game_probe" : std::string();
    const std::string otherProgram = other ? std::string(other) + "/Verdanth" : std::string();
    if (other && !(std::filesystem::exists(otherProbe) && std::filesystem::exists(otherProgram))) {
        state.SkipWithError("VERDANTH_BENCH_OTHER_BUILD names no build with a game probe and a program folder");
        return;
    }
    static int games = 0;
    auto add = [&](const std::string& prefix, const SaveGame& g) {
        state.counters[prefix + "mean_wait_ms"] = g.meanWaitMs;
        state.counters[prefix + "syncs"] = g.syncs;
        state.counters[prefix + "sync_ms"] = g.syncMs;
        state.counters[prefix + "waiting_syncs"] = g.waitingSyncs;
        state.counters[prefix + "waiting_sync_ms"] = g.waitingSyncMs;
        state.counters[prefix + "game_s"] = g.gameS;
    };
    for (auto _ : state) {
        const bool otherFirst = other && ++games % 2 == 0;
        SaveGame theirs;
        if (otherFirst) theirs = PlaySaveGame(otherProbe, otherProgram, reading);
        const SaveGame ours = PlaySaveGame(VERDANTH_GAME_PROBE, VERDANTH_BENCH_PROGRAM_DIR, reading);
        if (other && !otherFirst) theirs = PlaySaveGame(otherProbe, otherProgram, reading);
        if (!ours.ok || (other && !theirs.ok)) {
            state.SkipWithError((ours.ok ? theirs.error : ours.error).c_str());
            return;
        }
        state.SetIterationTime(ours.waitMs * 1e-3);
        add("", ours);
        if (other) {
            state.counters["other_wait_ms"] = theirs.waitMs;
            add("other_", theirs);
        }
    }
    state.SetLabel(other ? std::string("reading ") + std::to_string(reading) + " ms, other: " + other
                         : std::string("reading ") + std::to_string(reading) + " ms");
}
BENCHMARK(BM_SaveWait)->Arg(0)->Arg(1000)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
