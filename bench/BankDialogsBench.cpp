// Benchmarks of the bank, trade and research dialogs: opening each (with its searches for the
// maximum and the proposal, which recompute the model many times) and moving to the maximum.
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
#include "turn/TfLoansDialog.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

namespace {

void EnsureApplication() {
    static std::unique_ptr<QApplication> app;
    if (app) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "verdanth_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
}

// A single player's game of the free scenario on Europe begun in the year, on the program
// folder's region data when the build has laid it out.
struct DialogGame {
    TempDir dir;
    std::unique_ptr<TfFunc> model = std::make_unique<TfFunc>();
    explicit DialogGame(int start) {
        const std::string program = VERDANTH_BENCH_PROGRAM_DIR "/DataDefs";
        std::string regionData = program;
        if (!plat::FileExists(program + "/R0.txt")) {
            regionData = dir.File("DataDefs");
            vd::testing::WriteRegionFiles(regionData);
        }
        std::filesystem::create_directories(dir.File("Add"));
        plat::SetProgramDir(dir.Path());
        const std::string file = dir.File("dialogs.qxv");
        vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), start, 2200, 0, false, "Bench", "dialogs", "v"));
        model->SetIsHost(true);
        model->SetCurrentPlayer(1);
        TfInitGame builder(*model);
        builder.SetRegionDataDir(regionData);
        builder.InitGameFromFile(file);
        model->BeginTurn();
        model->UpdatePlantUnitCosts(true);
        model->Recalculate(1, model->CurrentYear, true);
        model->SnapshotState("Save", 1);
    }
};

// Arguments: start year, direction (1 buy, 2 sell), good.
void BM_TradeDialogOpenAndMaximum(benchmark::State& state) {
    EnsureApplication();
    DialogGame game(int(state.range(0)));
    TfTradeDialog dialog(*game.model);
    for (auto _ : state) {
        dialog.Prepare(int(state.range(1)), int(state.range(2)));
        dialog.eTrade->setText(QString::number(dialog.Maximum()));
        benchmark::DoNotOptimize(dialog.GetValue());
    }
}
BENCHMARK(BM_TradeDialogOpenAndMaximum)
    ->ArgsProduct({{1900, 2015}, {1, 2}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// Arguments: start year, mode (1 borrow, 2 repay, 3 save, 4 withdraw).
void BM_BankDialogOpenAndMaximum(benchmark::State& state) {
    EnsureApplication();
    DialogGame game(int(state.range(0)));
    TfLoansDialog dialog(*game.model);
    TfFunc& f = *game.model;
    for (auto _ : state) {
        dialog.Prepare(int(state.range(1)), f.GetDebt(1, f.CurrentYear), f.GetGDP(1, f.CurrentYear, true));
        dialog.eMoney->setText(QString::number(dialog.Limit()));
        benchmark::DoNotOptimize(dialog.GetSignedAmount());
    }
}
BENCHMARK(BM_BankDialogOpenAndMaximum)->ArgsProduct({{1900, 2015}, {1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

// Argument: start year.
void BM_ResearchDialogOpen(benchmark::State& state) {
    EnsureApplication();
    DialogGame game(int(state.range(0)));
    TfResearch dialog(*game.model);
    for (auto _ : state) dialog.PrepareResearch(1);
}
BENCHMARK(BM_ResearchDialogOpen)->Arg(1900)->Arg(2015)->Unit(benchmark::kMillisecond);

}  // namespace
