// Benchmarks of building a game's initial state, of a whole game played without windows and of
// continuing a saved game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/SavedGameReplay.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"

namespace {

// The program folder's region data when the build has laid it out, else plausible fixtures;
// the games go to a temporary folder.
struct BenchFolder {
    TempDir dir;
    std::string regionData;
    BenchFolder() {
        const std::string program = VERDANTH_BENCH_PROGRAM_DIR "/DataDefs";
        bool real = true;
        for (int r = 0; r < 8; ++r)
            real = real && plat::FileExists(program + "/R" + std::to_string(r) + ".txt");
        regionData = real ? program : dir.File("DataDefs");
        if (!real) vd::testing::WriteRegionFiles(regionData);
        std::filesystem::create_directories(dir.File("Add"));
        plat::SetProgramDir(dir.Path());
    }
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// Arguments: start year, world play.
void BM_InitGameFromFile(benchmark::State& state) {
    BenchFolder& folder = Folder();
    const int start = int(state.range(0));
    const bool world = state.range(1) != 0;
    const std::string file = folder.dir.File("bench.qxv");
    vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), start, 2200, 3, world, "Bench",
                                                 "bench", "v"));
    auto model = std::make_unique<TfFunc>();
    TfInitGame builder(*model);
    builder.SetRegionDataDir(folder.regionData);
    for (auto _ : state) {
        model->SetCurrentPlayer(1);
        builder.InitGameFromFile(file);
    }
    state.SetLabel(folder.regionData == folder.dir.File("DataDefs") ? "fixture data" : "program data");
}
BENCHMARK(BM_InitGameFromFile)->Args({1900, 0})->Args({2015, 0})->Args({1900, 1})->Unit(benchmark::kMillisecond);

// A whole game of scenario 5 from 1900 to 2200, files written as in a real game.
void BM_WholeGame(benchmark::State& state) {
    BenchFolder& folder = Folder();
    vd::sim::SimOptions o;
    o.world = state.range(0) != 0;
    o.region = 3;
    o.regionDataDir = folder.regionData;
    o.seed = 1;
    auto model = std::make_unique<TfFunc>();
    // Each game in a folder of its own, as a new game is: the files of the one before are left
    // for the end rather than removed by the next, which the game would otherwise time too.
    static int games = 0;
    std::filesystem::create_directories(folder.dir.File("Games"));
    for (auto _ : state) {
        o.dir = folder.dir.File("Games/" + std::to_string(++games));
        benchmark::DoNotOptimize(vd::sim::RunSimulation(*model, o).lastYear);
    }
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A saved game of scenario 5 played from 1900 to 2200, played once for the benchmarks that
// continue it.
const std::string& SavedGameFile() {
    static const std::string file = [] {
        BenchFolder& folder = Folder();
        vd::sim::SimOptions o;
        o.region = 3;
        o.dir = folder.dir.File("Saved");
        o.regionDataDir = folder.regionData;
        o.seed = 1;
        auto model = std::make_unique<TfFunc>();
        return vd::sim::RunSimulation(*model, o).gameFile;
    }();
    return file;
}

// Continuing that game as the start screen does: the build from its game file and the replay
// of its history (argument 1), or the replay alone (argument 0).
void BM_ContinueGame(benchmark::State& state) {
    BenchFolder& folder = Folder();
    const std::string& file = SavedGameFile();
    const bool build = state.range(0) != 0;
    auto model = std::make_unique<TfFunc>();
    TfInitGame builder(*model);
    builder.SetRegionDataDir(folder.regionData);
    for (auto _ : state) {
        if (!build) state.PauseTiming();
        model->SetIsHost(true);
        model->SetCurrentPlayer(1);
        builder.InitGameFromFile(file);
        if (!build) state.ResumeTiming();
        vd::ReplaySavedGame(*model, {});
    }
    state.counters["year"] = model->CurrentYear;
    // The shared world the replay arrived at, to compare one version's replay with another's.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(vd::CombinedHash(vd::SharedStateHashes(*model))));
    state.SetLabel(std::string(folder.regionData == folder.dir.File("DataDefs") ? "fixture data " : "program data ") + hash);
}
BENCHMARK(BM_ContinueGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
