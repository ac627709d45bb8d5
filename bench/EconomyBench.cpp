// Benchmarks of the economy's formulas that the turn screen and its dialogs ask for again and again.
#include <benchmark/benchmark.h>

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

// Every screen that lets the player spend asks for it before allowing a purchase.
void BM_FreeBudget(benchmark::State& state) {
    auto f = OpenedWorld();
    for (auto _ : state) benchmark::DoNotOptimize(f->FreeBudget(1, 2000));
}
BENCHMARK(BM_FreeBudget)->Unit(benchmark::kMicrosecond);

// The price of a step, shown on every refresh of the turn screen.
void BM_ActionCost(benchmark::State& state) {
    auto f = OpenedWorld();
    const std::string key = "PollutionWaterIntensity";
    for (auto _ : state) benchmark::DoNotOptimize(f->ActionCost(1, 2000, key));
}
BENCHMARK(BM_ActionCost)->Unit(benchmark::kMicrosecond);

// The growth computation of the full recomputation, with its population preview.
void BM_ComputeGDPGrowth(benchmark::State& state) {
    auto f = OpenedWorld();
    for (auto _ : state) f->ComputeGDPGrowth(1, 2000);
}
BENCHMARK(BM_ComputeGDPGrowth)->Unit(benchmark::kMicrosecond);

// The liquid-fuel intensity walks the region's whole history of turns.
void BM_LiquidFuelIntensity(benchmark::State& state) {
    auto f = OpenedWorld();
    for (auto _ : state) benchmark::DoNotOptimize(f->ComputeEnergyIntensity(1, 2000, 1, false, "T", false));
}
BENCHMARK(BM_LiquidFuelIntensity)->Unit(benchmark::kMicrosecond);

}  // namespace
