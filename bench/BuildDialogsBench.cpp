// Benchmarks of the build dialogs: opening a dialog (its searches for the maximum and the
// proposal run then) and moving its amount to the maximum, on a game of the program's region data.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"

namespace {

// The dialogs are windows: they need the application object, offscreen.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "verdanth_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// A game of Europe from the year, its first turn begun as the turn screen begins it; on the
// program folder's region data when the build has laid it out, else on fixtures.
struct BenchGame {
    TempDir dir;
    std::unique_ptr<TfFunc> model = std::make_unique<TfFunc>();
    explicit BenchGame(int start) {
        std::string regions = VERDANTH_BENCH_PROGRAM_DIR "/DataDefs";
        bool real = true;
        for (int r = 0; r < 8; ++r) real = real && plat::FileExists(regions + "/R" + std::to_string(r) + ".txt");
        if (!real) {
            regions = dir.File("DataDefs");
            vd::testing::WriteRegionFiles(regions);
        }
        std::filesystem::create_directories(dir.File("Add"));
        plat::SetProgramDir(dir.Path());
        const std::string file = dir.File("bench.qxv");
        vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), start, 2200, 0, false, "Bench", "bench", "v"));
        TfInitGame builder(*model);
        builder.SetRegionDataDir(regions);
        model->SetCurrentPlayer(1);
        builder.InitGameFromFile(file);
        model->BeginTurn();
        model->UpdatePlantUnitCosts(true);
        model->Recalculate(1, model->CurrentYear, true);
        model->SnapshotState("Save", 1);
    }
};

BenchGame& Game() {
    EnsureApplication();
    static BenchGame game(2000);
    return game;
}

// Argument: the build kind.
void BM_OpenPlantDialogToMaximum(benchmark::State& state) {
    TfFunc& f = *Game().model;
    TfBuild1 dialog(f);
    for (auto _ : state) {
        dialog.Prepare(int(state.range(0)));
        dialog.slNumberBuild->setValue(dialog.Maximum());
    }
}
BENCHMARK(BM_OpenPlantDialogToMaximum)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_OpenRenewablesDialogToMaximum(benchmark::State& state) {
    TfFunc& f = *Game().model;
    TfBuildRenewables dialog(f);
    for (auto _ : state) {
        dialog.Prepare(int(state.range(0)));
        dialog.slNumberBuild->setValue(dialog.Maximum());
    }
}
BENCHMARK(BM_OpenRenewablesDialogToMaximum)->DenseRange(6, 7)->Unit(benchmark::kMillisecond);

void BM_OpenLiquidsDialogToMaximum(benchmark::State& state) {
    TfFunc& f = *Game().model;
    TfBuildE2L dialog(f);
    for (auto _ : state) {
        dialog.Prepare(int(state.range(0)));
        dialog.slNumberBuild->setValue(dialog.Maximum());
        dialog.done(2);
    }
}
BENCHMARK(BM_OpenLiquidsDialogToMaximum)->DenseRange(10, 15)->Unit(benchmark::kMillisecond);

void BM_OpenCarbonCaptureDialogToMaximum(benchmark::State& state) {
    TfBuildCCS dialog(*Game().model);
    for (auto _ : state) {
        dialog.Prepare();
        dialog.bReqClick();
    }
}
BENCHMARK(BM_OpenCarbonCaptureDialogToMaximum)->Unit(benchmark::kMillisecond);

void BM_OpenSpaceFleetDialogToMaximum(benchmark::State& state) {
    TfBuildSpaceForces dialog(*Game().model);
    for (auto _ : state) {
        dialog.Refresh();
        dialog.bReqClick();
    }
}
BENCHMARK(BM_OpenSpaceFleetDialogToMaximum)->Unit(benchmark::kMillisecond);

// The fields dialog has no maximum to find: its sliders change the model at once, so moving the
// energy crops to their largest share recomputes the whole year.
void BM_OpenFieldsDialogToMaximum(benchmark::State& state) {
    TfFunc& f = *Game().model;
    const int32_t area = f.GetFieldsEnergyArea(1, f.CurrentYear);
    TfBuildBiomass dialog(f);
    for (auto _ : state) {
        dialog.Prepare();
        dialog.slFieldsArea->setValue(dialog.slFieldsArea->maximum());
        state.PauseTiming();
        f.SetFieldsEnergyArea(area);
        f.Recalculate(1, f.CurrentYear, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFieldsDialogToMaximum)->Unit(benchmark::kMillisecond);

}  // namespace
