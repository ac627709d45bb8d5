// Benchmarks of the charts: the 89 quantities of a game played to 2200 drawn into an image, and
// the contentment chart of the same game.
#include <benchmark/benchmark.h>

#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/TfFunc.h"
#include "charts/GraphVariables.h"
#include "charts/TfGraph.h"
#include "charts/TfrContentmentGraph.h"
#include "platform/Paths.h"
#include "platform/UserKeyStore.h"

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A single player's game played headless from 1900 to 2200, on the program folder's region data
// when the build has laid it out, in a temporary folder.
struct PlayedGame {
    // Declared before the model, so the folder is made first and, as members are destroyed in
    // reverse order, removed only after the model is gone.
    TempDir dir;
    std::unique_ptr<TfFunc> model = std::make_unique<TfFunc>();
    PlayedGame() {
        const std::string program = VERDANTH_BENCH_PROGRAM_DIR "/DataDefs";
        bool real = true;
        // One missing file among R0 to R7 is enough to switch the whole game to the written
        // fixture files; the two sources are never mixed.
        for (int r = 0; r < 8; ++r) real = real && plat::FileExists(program + "/R" + std::to_string(r) + ".txt");
        const std::string regionData = real ? program : dir.File("DataDefs");
        if (!real) vd::testing::WriteRegionFiles(regionData);
        std::filesystem::create_directories(dir.File("Add"));
        // The folders are set before the simulation runs, so the game is played with them in
        // place.
        plat::SetProgramDir(dir.Path());
        TfFunc::SetDocumentsDir(dir.File("docs"));
        plat::SetUserKeyStoreFile(dir.File("keys.ini"));
        vd::sim::SimOptions o;
        o.seed = 3;
        o.dir = dir.File("game");
        o.regionDataDir = regionData;
        vd::sim::RunSimulation(*model, o);
    }
};

TfFunc& GameIn2200() {
    // Built on the first call and then shared by both benchmarks, which call this before their
    // timing loops so that the 300 years of play are not measured.
    static PlayedGame game;
    return *game.model;
}

void BM_DrawEightyNineCharts(benchmark::State& state) {
    TfFunc& f = GameIn2200();
    TfGraph chart(f);
    // Twice the widget's size with a pixel ratio of 2: a chart of 400 by 300 would fill 800 by 600
    // pixels while still being laid out in its own coordinates.
    QImage image(chart.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    const int y = f.GetCurrentYear();
    for (auto _ : state) {
        for (const auto& v : charts::GraphVariables()) {
            // A comparison gets the year one turn earlier as its third argument, so 2195 when the
            // current year is 2200; other kinds get the current year twice.
            if (v.kind == charts::GraphKind::Comparison)
                chart.SetRange(1, y, y - 5, f.GetStartYear(), y, false);
            else
                chart.SetRange(1, y, y, f.GetStartYear(), y, false);
            chart.ShowVariable(QString::fromLatin1(v.name));
            chart.render(&image);
        }
        // Reading through constBits avoids the deep copy that a non-const access may make of a
        // shared image.
        benchmark::DoNotOptimize(image.constBits());
    }
    // One iteration draws every chart, so dividing the reported time by this counter gives the
    // mean for one.
    state.counters["charts"] = double(charts::GraphVariables().size());
}
BENCHMARK(BM_DrawEightyNineCharts)->Unit(benchmark::kMillisecond);

void BM_DrawContentmentChart(benchmark::State& state) {
    TfFunc& f = GameIn2200();
    TfrContentmentGraph chart(f);
    QImage image(chart.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        chart.Draw(1, f.GetCurrentYear(), QString());
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawContentmentChart)->Unit(benchmark::kMillisecond);

}  // namespace
