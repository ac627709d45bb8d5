// Benchmarks of a turn's recomputation late in a game played from 1900, where the model's sums
// over the history are longest.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "model/EnergyTypes.h"
#include "model/TfFunc.h"

namespace {

// Argument: the year the game has reached. What every decision and every trial of a dialog runs,
// each time after a change as a player's decisions make them: the welfare level goes up one step
// and down again, which changes the prosperity that the year's people are previewed from, so
// that no recalculation finds the year as the one before it left it.
void BM_RecalculateLate(benchmark::State& state) {
    const int year = int(state.range(0));
    bench::LateGame game(year);
    TfFunc& f = *game.model;
    const int p = f.CurrentPlayer;
    const int32_t welfare = f.Welfare(p, year);
    const int step = welfare < 100 ? 1 : -1;
    bool raised = false;
    for (auto _ : state) {
        raised = !raised;
        f.Welfare(p, year) = raised ? welfare + step : welfare;
        f.Recalculate(p, year, true);
    }
    f.Welfare(p, year) = welfare;
    state.SetLabel(bench::Folder().DataLabel());
}
BENCHMARK(BM_RecalculateLate)->Arg(1905)->Arg(2050)->Arg(2195)->Unit(benchmark::kMicrosecond);

// The same with a dialog's trial between two recalculations: every other one has one more wind
// unit and one more coal unit, so the energy balance, the emissions, the climate and the growth
// change from one recalculation to the next.
void BM_RecalculateLateTrial(benchmark::State& state) {
    const int year = int(state.range(0));
    bench::LateGame game(year);
    TfFunc& f = *game.model;
    const int p = f.CurrentPlayer;
    int step = 1;
    for (auto _ : state) {
        f.ExtractionBuilt(p, year, vd::ukWind) += step;
        f.ExtractionBuilt(p, year, vd::ukCoal) += step;
        step = -step;
        f.Recalculate(1, year, true);
    }
    state.SetLabel(bench::Folder().DataLabel());
}
BENCHMARK(BM_RecalculateLateTrial)->Arg(2195)->Unit(benchmark::kMicrosecond);

// Every region's state file of a late year built from the game's own values (most of them
// reals, a third of the lines the cohorts born alive), without writing it.
void BM_PlayerStateLate(benchmark::State& state) {
    bench::LateGame game(2100);
    for (auto _ : state)
        for (int p = 1; p <= 8; ++p) game.model->WritePlayerState(p, "");
    state.SetLabel(bench::Folder().DataLabel());
}
BENCHMARK(BM_PlayerStateLate)->Unit(benchmark::kMicrosecond);

}  // namespace
