// Benchmarks of the snapshots, the keyed store and the player state file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/TfFunc.h"
#include "../tests/platform/TempDir.h"

namespace {

std::unique_ptr<TfFunc> Model() {
    auto f = std::make_unique<TfFunc>();
    f->CurrentPlayer = 2;
    f->CurrentYear = 2000;
    // One value for each birth year from 1750 to 2000, 251 in all, and each different: 1750 gets
    // 1000 + 647.5 = 1647.5.
    for (int b = 1750; b <= 2000; ++b) f->PopulationBornAlive(2, 2000, b) = 1000.0 + b * 0.37;
    f->GDP(2, 2000) = 12345.678;
    // Larger than 32 bits can hold.
    f->Reserves(2, 1, 1) = 5000000000LL;
    return f;
}

void BM_SnapshotSaveLoad(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) {
        // Each iteration times the pair, the load taking slot 1 as the save has just filled it.
        f->SnapshotState("Save", 1);
        f->SnapshotState("Load", 1);
    }
}
BENCHMARK(BM_SnapshotSaveLoad);

void BM_StateDiffersFromSnapshot(benchmark::State& state) {
    auto f = Model();
    // Taken once, untimed; the model is not changed afterwards, so the loop times the comparison
    // of equal states.
    f->SnapshotState("Save", 1);
    for (auto _ : state) benchmark::DoNotOptimize(f->StateDiffersFromSnapshot(1));
}
BENCHMARK(BM_StateDiffersFromSnapshot);

void BM_KeyedStoreRead(benchmark::State& state) {
    auto f = Model();
    // Built before the loop so that making the string is not timed; Model() sets nothing under
    // this key.
    const std::string key = "WelfareForcedRise";
    for (auto _ : state) benchmark::DoNotOptimize(f->GetValI(2, 2000, key));
}
BENCHMARK(BM_KeyedStoreRead);

void BM_PlayerStateWriteRead(benchmark::State& state) {
    auto f = Model();
    const TempDir dir;
    const std::string file = dir.File("2-2000.ini");
    for (auto _ : state) {
        // The write comes first because the read needs the file; later iterations reuse the same
        // path.
        f->WritePlayerState(2, file);
        benchmark::DoNotOptimize(f->ReadPlayerState(2, 2000, file));
    }
}
BENCHMARK(BM_PlayerStateWriteRead);

// The write call without the read-back of BM_PlayerStateWriteRead, on the same model.
void BM_PlayerStateBuildLines(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) f->WritePlayerState(2, "");
}
BENCHMARK(BM_PlayerStateBuildLines);

}  // namespace
