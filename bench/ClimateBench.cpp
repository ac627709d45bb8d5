// Benchmarks of one climate year and of one region's contentment, both asked for many times a turn.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/TfFunc.h"
#include "tests/model/TurnWorld.h"

namespace {

// A built world with persistent pollution in play and a booking in every turn year, so that
// the sums over the history have work to do.
std::unique_ptr<TfFunc> PollutedWorld() {
    auto f = std::make_unique<TfFunc>();
    turntest::BuildWorld(*f);
    f->IsTrackPollutionPersistent = 1;
    for (int p = 1; p <= 8; ++p)
        for (int y = 1900; y <= 2000; y += 5) {
            f->PollutionPersistentBase(p, y) = 50;
            f->EcosystemServicesLossBase(p, y) = 40;
            f->ExtinctSpecies(p, y) = 2;
        }
    return f;
}

// The five-year advance and the recalculation of a turn run this once per year.
void BM_ClimateYear(benchmark::State& state) {
    auto f = PollutedWorld();
    for (auto _ : state) {
        f->ClimateStep(2000);
        benchmark::DoNotOptimize(f->TempChange(2000));
    }
}
BENCHMARK(BM_ClimateYear)->Unit(benchmark::kMicrosecond);

// The turn screen, the score and the event chances ask for it for every region.
void BM_RegionContentment(benchmark::State& state) {
    auto f = PollutedWorld();
    for (auto _ : state) benchmark::DoNotOptimize(f->ContentmentTotal(1, 2000));
}
BENCHMARK(BM_RegionContentment)->Unit(benchmark::kMicrosecond);

// The contentment of every region, as the computer-run regions and the charts need it.
void BM_WorldContentment(benchmark::State& state) {
    auto f = PollutedWorld();
    for (auto _ : state)
        for (int p = 1; p <= 8; ++p) benchmark::DoNotOptimize(f->ContentmentTotal(p, 2000));
}
BENCHMARK(BM_WorldContentment)->Unit(benchmark::kMicrosecond);

}  // namespace
