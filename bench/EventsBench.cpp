// Benchmarks of the event questions of one turn and of the computer-run regions' step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace {

// Eight human regions of 2000 with nuclear units of every level and security, terrorism in
// play and a warm climate, so that the costly probabilities run in full.
std::unique_ptr<TfFunc> Model() {
    auto f = std::make_unique<TfFunc>();
    f->CurrentPlayer = 1;
    f->CurrentYear = 2000;
    f->StartYear = 1950;
    f->EndYear = 2100;
    f->GameMode = 8;
    f->IsTerrorism = 1;
    f->Scenario = 3;
    for (int L = 8; L <= 30; ++L) f->NuclearAccidentRateTable(L) = 0.001;
    for (int p = 1; p <= 8; ++p) {
        f->PlayerNames(p) = "Player" + std::to_string(p);
        f->PRegion(p) = p - 1;
        for (int y = 1940; y <= 2000; y += 5) {
            f->GDP(p, y) = 1000;
            f->GovtPolicy(p, y) = 1;
            f->PopulationInYear(p, y) = 500;
            f->Outlook(p, y) = 40;
            f->Welfare(p, y) = 10;
            for (int a = 0; a <= 4; ++a) f->TechnologyLevel(p, y, a) = 15;
            for (int L = 8; L <= 19; ++L)
                for (int s = 1; s <= 5; ++s) f->NuclearSecurity(p, y, L, s) = 1;
            f->ExtractionBuilt(p, y, 4) = 5;
            f->ExtractionBuilt(p, y, 6) = 5;
        }
    }
    for (int y = 1900; y <= 2000; ++y) f->TempChange(y) = 0.01 * (y - 1900);
    return f;
}

// The events screen's question for every event of one region, as at the start of a turn.
void BM_EventsOfOneRegion(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) {
        int fired = 0;
        for (const std::string& name : f->EventNames) fired += f->EventHappens(2, 2000, name);
        benchmark::DoNotOptimize(fired);
    }
}
BENCHMARK(BM_EventsOfOneRegion);

void BM_NuclearAccidentProbability(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) benchmark::DoNotOptimize(f->EventProbability(2, 2000, "NuclearAccident", 0));
}
BENCHMARK(BM_NuclearAccidentProbability);

void BM_DroughtForecast(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) benchmark::DoNotOptimize(f->EventProbability(2, 2000, "Drought", 1));
}
BENCHMARK(BM_DroughtForecast);

void BM_MoveAIPlayers(benchmark::State& state) {
    auto f = Model();
    f->CurrentYear = 2050;
    f->GameMode = 1;
    for (int p = 2; p <= 8; ++p) f->PlayerNames(p) = "AI";
    for (int p = 1; p <= 8; ++p)
        for (int y : {2045, 2050}) {
            f->GDP(p + 8, y) = 1000;
            f->PopulationInYear(p + 8, y) = 500;
            f->EnergyIntensity(p + 8, y) = 2;
            f->EnergyLiqIntensity(p + 8, y) = 1;
            f->Extraction(p + 8, y, 6) = 10;
            for (int a = 0; a <= 4; ++a) f->TechnologyLevel(p + 8, y, a) = 10;
        }
    f->GDP(1, 2045) = 1200;
    f->EnergyIntensity(1, 2045) = 2;
    f->EnergyLiqIntensity(1, 2045) = 1;
    for (auto _ : state) f->MoveAIPlayers();
}
BENCHMARK(BM_MoveAIPlayers);

}  // namespace
