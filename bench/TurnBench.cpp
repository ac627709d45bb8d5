// Benchmarks of a turn's recomputation and of the five-year advance of one region.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "model/TfFunc.h"
#include "tests/model/TurnWorld.h"

namespace {

std::unique_ptr<TfFunc> OpenedWorld() {
    auto f = std::make_unique<TfFunc>();
    turntest::BuildWorld(*f);
    f->BeginTurn();
    return f;
}

// What every decision and every trial of a dialog runs.
void BM_RecalculateFull(benchmark::State& state) {
    auto f = OpenedWorld();
    for (auto _ : state) f->Recalculate(1, 2000, true);
}
BENCHMARK(BM_RecalculateFull)->Unit(benchmark::kMicrosecond);

// What the build and trade dialogs run between a snapshot and its restore.
void BM_RecalculatePartial(benchmark::State& state) {
    auto f = OpenedWorld();
    for (auto _ : state) f->Recalculate(1, 2000, false);
}
BENCHMARK(BM_RecalculatePartial)->Unit(benchmark::kMicrosecond);

// One five-year advance of the region played here, from the same opened turn each time.
void BM_AdvanceYears(benchmark::State& state) {
    auto start = OpenedWorld();
    auto f = std::make_unique<TfFunc>();
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(static_cast<vd::TfFuncState*>(f.get()), static_cast<const vd::TfFuncState*>(start.get()),
                    sizeof(vd::TfFuncState));
        state.ResumeTiming();
        f->AdvanceYears();
    }
}
BENCHMARK(BM_AdvanceYears)->Unit(benchmark::kMicrosecond);

}  // namespace
