// Benchmarks of building a game's initial state, of a whole game played without windows and of
// continuing a saved game; building and continuing also as a player's first use in a run is,
// "cold": on a new model in fresh memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGames.h"
#include "SimGame.h"
#include "model/SavedGameReplay.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/TextFile.h"
#include "setup/TfInitGame.h"

namespace {

using bench::Folder;

// Arguments: start year, world play, cold (a new model for each build).
void BM_InitGameFromFile(benchmark::State& state) {
    const int start = int(state.range(0));
    const bool world = state.range(1) != 0;
    const bool cold = state.range(2) != 0;
    const std::string file = bench::WriteGameFile(start, world, 3);
    auto model = std::make_unique<TfFunc>();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            model.reset();
            state.ResumeTiming();
            model = std::make_unique<TfFunc>();
        }
        TfInitGame builder(*model);
        builder.SetRegionDataDir(Folder().regionData);
        model->SetCurrentPlayer(1);
        builder.InitGameFromFile(file);
    }
    state.SetLabel(Folder().DataLabel());
}
BENCHMARK(BM_InitGameFromFile)
    ->ArgNames({"start", "world", "cold"})
    ->Args({1900, 0, 0})
    ->Args({2015, 0, 0})
    ->Args({1900, 1, 0})
    ->Args({1900, 0, 1})
    ->Args({2015, 0, 1})
    ->Unit(benchmark::kMillisecond);

// A whole game of scenario 5 from 1900 to 2200, files written as in a real game.
void BM_WholeGame(benchmark::State& state) {
    vd::sim::SimOptions o;
    o.world = state.range(0) != 0;
    o.region = 3;
    o.regionDataDir = Folder().regionData;
    o.seed = 1;
    auto model = std::make_unique<TfFunc>();
    // Each game in a folder of its own, as a new game is: the files of the one before are left
    // for the end rather than removed by the next, which the game would otherwise time too.
    static int games = 0;
    std::filesystem::create_directories(Folder().dir.File("Games"));
    for (auto _ : state) {
        o.dir = Folder().dir.File("Games/" + std::to_string(++games));
        benchmark::DoNotOptimize(vd::sim::RunSimulation(*model, o).lastYear);
    }
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Continuing the saved game of bench::SavedGameFile as the start screen does: its whole history,
// 1900 to its last turn, 2195 ("year" tells where the replay arrived). Arguments: the build from
// its game file as well as the replay of its history (1) or the replay alone (0); cold (a new
// model for each).
void BM_ContinueGame(benchmark::State& state) {
    const std::string& file = bench::SavedGameFile();
    const bool build = state.range(0) != 0;
    const bool cold = state.range(1) != 0;
    auto model = std::make_unique<TfFunc>();
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            model.reset();
            if (build) state.ResumeTiming();
            model = std::make_unique<TfFunc>();
            if (build) state.PauseTiming();
        }
        if (build) state.ResumeTiming();
        TfInitGame builder(*model);
        builder.SetRegionDataDir(Folder().regionData);
        model->SetIsHost(true);
        model->SetCurrentPlayer(1);
        builder.InitGameFromFile(file);
        model->RemoveOwnLeftovers();
        if (!build) state.ResumeTiming();
        vd::ReplaySavedGame(*model, {});
    }
    state.counters["year"] = model->CurrentYear;
    // The shared world the replay arrived at, to compare one version's replay with another's.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(vd::CombinedHash(vd::SharedStateHashes(*model))));
    state.SetLabel(std::string(Folder().DataLabel()) + " " + hash);
}
BENCHMARK(BM_ContinueGame)
    ->ArgNames({"build", "cold"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
