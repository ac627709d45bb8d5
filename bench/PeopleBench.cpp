// Benchmarks of the population step, the hunger mortality, food production and availability.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace {

// A human region of 2000 with a full cohort table, fields, research and an energy balance.
std::unique_ptr<TfFunc> Model() {
    auto f = std::make_unique<TfFunc>();
    for (int p = 1; p <= 8; ++p) {
        f->PlayerNames(p) = "Player" + std::to_string(p);
        f->PRegion(p) = p - 1;
        // These settings are given to all eight players, while the economy, cohorts and fields
        // that follow belong to player 1 only.
        f->FertilityMultiplier(p) = 100;
        f->Outlook(p, 2000) = 50;
        f->GovtPolicy(p, 2000) = 1;
        f->PopulationPolicy(p, 2000) = 1;
    }
    f->CurrentPlayer = 1;
    f->CurrentYear = 2000;
    f->StartYear = 1900;
    f->EndYear = 2100;
    f->GDP(1, 2000) = 20000;
    f->EnergyIntensity(1, 2000) = 3.0;
    f->EnergyLiqIntensity(1, 2000) = 1.0;
    f->FoodIntensity(1, 2000) = 1.2;
    f->CO2Conc(2000) = 370;
    // Each year holds the cohorts aged 0 to 110, cut off at birth year 1700: 1750 has 51 of them,
    // 2000 has the full 111. The size depends on age alone, 10 + age % 7, so it runs from 10 at
    // age 0 to 16 at age 6 and is 10 again at age 7; the year 2000 sums to 1440.
    for (int y = 1700; y <= 2000; ++y)
        for (int b = std::max(1700, y - 110); b <= y; ++b) f->PopulationBornAlive(1, y, b) = 10 + (y - b) % 7;
    for (int a = 0; a <= 4; ++a) f->TechnologyLevel(1, 2000, a) = 12;
    f->FieldsArea(1, 2000) = 1000;
    // The food and energy shares, 900 and 100, add up to the whole field area of 1000; keep the
    // three in step when changing one.
    f->FieldsFoodArea(1, 2000) = 900;
    f->FieldsEnergyArea(1, 2000) = 100;
    f->FoodCoeff(1, 2000) = 100;
    f->AgriculturalPractices(1, 2000) = 100;
    f->AgriculturalYieldsForTurn(1, 2000) = 100;
    f->SoilQuality(1, 2000) = 90;
    f->EnergyOther(1, 2000, 1) = 30000;
    f->EnergyLiquids(1, 2000, 2) = 15000;
    return f;
}

void BM_PopulationStep(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) {
        // The model fills cohorts up to 2000, so this steps into the year right after them, and
        // each iteration computes that same year again.
        f->PopulationStep(1, 2001, 5.0);
        benchmark::DoNotOptimize(f->PopulationBorn(1, 2001));
    }
}
BENCHMARK(BM_PopulationStep);

void BM_FitMortality(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) {
        state.PauseTiming();
        // The step is repeated before each fit, with the clock stopped, so that a fit starts from
        // a newly stepped year and not from the result of the previous fit.
        f->PopulationStep(1, 2001, 5.0);
        state.ResumeTiming();
        f->FitMortality(1, 2001, 500, 1000);
    }
}
BENCHMARK(BM_FitMortality);

void BM_FoodProduction(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) benchmark::DoNotOptimize(f->FoodProduction(1, 2000, "F", true, true, true));
}
BENCHMARK(BM_FoodProduction);

void BM_UpdateAgriculturalPractices(benchmark::State& state) {
    auto f = Model();
    f->AgriculturalPracticesReq(1, 2000) = 2;
    for (auto _ : state) {
        f->UpdateAgriculturalPractices();
        benchmark::DoNotOptimize(f->AgriculturalPractices(1, 2000));
    }
}
BENCHMARK(BM_UpdateAgriculturalPractices);

void BM_IsAvailable(benchmark::State& state) {
    auto f = Model();
    // Made once and kept, so building the strings is not timed. An iteration asks about all five
    // names, and the reported time covers the five together.
    static const std::string kNames[] = {"Pollution", "Climate", "Nuclear", "Hydroponics", "OilVis"};
    for (auto _ : state)
        for (const auto& name : kNames) benchmark::DoNotOptimize(f->IsAvailable(1, 2000, name));
}
BENCHMARK(BM_IsAvailable);

}  // namespace
