// Benchmarks of the energy balance of one region and year and of the stored plant costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace {

// A human region of 2000 with units of every kind, conversion capacity, trade and research,
// so that every step of the balance runs.
std::unique_ptr<TfFunc> Model() {
    auto f = std::make_unique<TfFunc>();
    for (int p = 1; p <= 8; ++p) {
        f->PlayerNames(p) = "Player" + std::to_string(p);
        // Players count from 1 and regions from 0, so player 8 gets region 7. This loop gives all
        // eight players their basics; the economy, plants and fields below are filled for player 1
        // alone.
        f->PRegion(p) = p - 1;
        f->Outlook(p, 2000) = 50;
        f->GovtPolicy(p, 2000) = 1;
        for (int i = 1; i <= 30; ++i)
            for (int r = 1; r <= 3; ++r) f->Reserves(p, i, r) = 1000;
    }
    f->CurrentPlayer = 1;
    f->CurrentYear = 2000;
    f->GDP(1, 2000) = 1000;
    f->EnergyIntensity(1, 2000) = 3.0;
    f->EnergyLiqIntensity(1, 2000) = 1.0;
    f->CO2Conc(2000) = 370;
    for (int a = 0; a <= 4; ++a) f->TechnologyLevel(1, 2000, a) = 15;
    // Eleven turn years, 1950 to 2000, each add units, so a sum over the history has something in
    // every turn. Kind k gets 10 * k a turn: kind 3 has 30 in each year and 330 over them all.
    for (int y = 1950; y <= 2000; y += 5) {
        for (int k = 1; k <= 10; ++k) f->ExtractionBuilt(1, y, k) = 10 * k;
        f->LiquidsConvCapacity_CTL(1, y) = 10;
        f->LiquidsConvCapacity_GTL(1, y) = 10;
        f->LiquidsConvCapacity_Biofuels(1, y) = 10;
        f->LiquidsConvCapacity_Hydrogen(1, y) = 50;
        f->ExtractionCCSBuilt(1, y) = 5;
        f->ReservesUsed(1, y, 1) = 100;
    }
    f->Extraction(1, 2000, 0) = 400;
    f->Traded(1, 2000, 2) = 100;
    f->FieldsEnergyArea(1, 2000) = 50;
    f->AgriculturalPractices(1, 2000) = 100;
    f->AgriculturalYieldsForTurn(1, 2000) = 100;
    f->SoilQuality(1, 2000) = 100;
    f->Ev_Random_Drought(1, 2000) = 9999;
    f->Ev_Random_FlashFloods(1, 2000) = 9999;
    return f;
}

void BM_EnergyBalanceOneRegionYear(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) {
        // The same region and year are recomputed on one model in every iteration, with nothing
        // reset between them; building the model stays outside the timing.
        f->ComputeEnergyBalance(1, 2000, true);
        benchmark::DoNotOptimize(f->EnergyLiquids(1, 2000, 4));
    }
}
BENCHMARK(BM_EnergyBalanceOneRegionYear);

void BM_EnergyDemandsAndSupplies(benchmark::State& state) {
    auto f = Model();
    // Run once before the loop, so the four questions are asked of a year whose balance has been
    // computed and its cost is not counted in theirs.
    f->ComputeEnergyBalance(1, 2000, true);
    for (auto _ : state) {
        // One iteration asks all four questions, so the reported time is their sum and not the
        // cost of a single one.
        benchmark::DoNotOptimize(f->ElectricityDemand(1, 2000));
        benchmark::DoNotOptimize(f->LiquidsDemand(1, 2000));
        benchmark::DoNotOptimize(f->ElectricitySupply(1, 2000));
        benchmark::DoNotOptimize(f->LiquidsSupply(1, 2000));
    }
}
BENCHMARK(BM_EnergyDemandsAndSupplies);

void BM_UpdatePlantUnitCostsAllRegions(benchmark::State& state) {
    auto f = Model();
    for (auto _ : state) {
        f->UpdatePlantUnitCosts(true);
        // The update takes no region, and one stored price of player 1 is read back as the
        // observed result.
        benchmark::DoNotOptimize(f->PriceBuild(1, 2000, 7));
    }
}
BENCHMARK(BM_UpdatePlantUnitCostsAllRegions);

}  // namespace
