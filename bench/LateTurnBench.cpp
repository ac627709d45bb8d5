// Benchmarks of a turn's recomputation late in a game played from 1900, where the model's sums
// over the history are longest.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/EnergyTypes.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"

namespace {

// A region's game of scenario 5 played headless from 1900 to the given year, on the program
// folder's region data when the build has laid it out, in a temporary folder.
struct LateGame {
    TempDir dir;
    std::unique_ptr<TfFunc> model = std::make_unique<TfFunc>();
    bool realData = true;
    explicit LateGame(int year) {
        const std::string program = VERDANTH_BENCH_PROGRAM_DIR "/DataDefs";
        for (int r = 0; r < 8; ++r)
            realData = realData && plat::FileExists(program + "/R" + std::to_string(r) + ".txt");
        const std::string regionData = realData ? program : dir.File("DataDefs");
        if (!realData) vd::testing::WriteRegionFiles(regionData);
        std::filesystem::create_directories(dir.File("Add"));
        plat::SetProgramDir(dir.Path());
        vd::sim::SimOptions o;
        o.region = 3;
        o.endYear = year;
        o.dir = dir.File("Games");
        o.regionDataDir = regionData;
        o.seed = 1;
        vd::sim::RunSimulation(*model, o);
    }
};

// Argument: the year the game has reached. What every decision and every trial of a dialog runs.
void BM_RecalculateLate(benchmark::State& state) {
    const int year = int(state.range(0));
    LateGame game(year);
    for (auto _ : state) game.model->Recalculate(1, year, true);
    state.SetLabel(game.realData ? "program data" : "fixture data");
}
BENCHMARK(BM_RecalculateLate)->Arg(1905)->Arg(2050)->Arg(2195)->Unit(benchmark::kMicrosecond);

// The same with a dialog's trial between two recalculations: every other one has one more wind
// unit and one more coal unit, so the energy balance, the emissions, the climate and the growth
// change from one recalculation to the next.
void BM_RecalculateLateTrial(benchmark::State& state) {
    const int year = int(state.range(0));
    LateGame game(year);
    TfFunc& f = *game.model;
    const int p = f.CurrentPlayer;
    int step = 1;
    for (auto _ : state) {
        f.ExtractionBuilt(p, year, vd::ukWind) += step;
        f.ExtractionBuilt(p, year, vd::ukCoal) += step;
        step = -step;
        f.Recalculate(1, year, true);
    }
    state.SetLabel(game.realData ? "program data" : "fixture data");
}
BENCHMARK(BM_RecalculateLateTrial)->Arg(2195)->Unit(benchmark::kMicrosecond);

// Every region's state file of a late year built from the game's own values (most of them
// reals, a third of the lines the cohorts born alive), without writing it.
void BM_PlayerStateLate(benchmark::State& state) {
    LateGame game(2100);
    for (auto _ : state)
        for (int p = 1; p <= 8; ++p) game.model->WritePlayerState(p, "");
    state.SetLabel(game.realData ? "program data" : "fixture data");
}
BENCHMARK(BM_PlayerStateLate)->Unit(benchmark::kMicrosecond);

}  // namespace
