// Benchmarks of the turn's dialogs, each opened and moved to its maximum (the searches for the
// maximum and the proposal, which recompute the model many times, run then): on the first turn
// of a game begun in 2000, late in a game played from 1900 to 2195, and at its first opening in
// a run ("cold": the dialog made then and its buffers taken from fresh memory, on a model that
// has just built its first game in fresh memory, and late in a game).
#include <benchmark/benchmark.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchGames.h"
#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SkinnedWindow.h"
#include "rules/DialogTrial.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

namespace {

// One use of a dialog: making it for the model, opening it and moving it to its maximum.
struct DialogUse {
    std::string name;
    std::function<std::unique_ptr<plat::SkinnedWindow>(TfFunc&)> make;
    std::function<void(plat::SkinnedWindow&, TfFunc&)> openToMaximum;
};

template <typename Dialog>
DialogUse Use(std::string name, std::function<void(Dialog&, TfFunc&)> open) {
    return {std::move(name), [](TfFunc& f) { return std::unique_ptr<plat::SkinnedWindow>(new Dialog(f)); },
            [open = std::move(open)](plat::SkinnedWindow& w, TfFunc& f) { open(static_cast<Dialog&>(w), f); }};
}

std::vector<DialogUse> Uses() {
    std::vector<DialogUse> uses;
    for (int kind = 1; kind <= 4; ++kind)
        uses.push_back(Use<TfBuild1>("Plant" + std::to_string(kind), [kind](TfBuild1& d, TfFunc&) {
            d.Prepare(kind);
            d.slNumberBuild->setValue(d.Maximum());
        }));
    for (int kind = 6; kind <= 7; ++kind)
        uses.push_back(Use<TfBuildRenewables>("Renewables" + std::to_string(kind), [kind](TfBuildRenewables& d, TfFunc&) {
            d.Prepare(kind);
            d.slNumberBuild->setValue(d.Maximum());
        }));
    for (int kind = 10; kind <= 15; ++kind)
        uses.push_back(Use<TfBuildE2L>("Liquids" + std::to_string(kind), [kind](TfBuildE2L& d, TfFunc&) {
            d.Prepare(kind);
            d.slNumberBuild->setValue(d.Maximum());
        }));
    uses.push_back(Use<TfBuildCCS>("CarbonCapture", [](TfBuildCCS& d, TfFunc&) {
        d.Prepare();
        d.bReqClick();
    }));
    uses.push_back(Use<TfBuildSpaceForces>("SpaceFleet", [](TfBuildSpaceForces& d, TfFunc&) {
        d.Refresh();
        d.bReqClick();
    }));
    // The fields dialog has no maximum to find: its sliders change the model at once, so moving
    // the energy crops to their largest share recomputes the whole year.
    uses.push_back(Use<TfBuildBiomass>("Fields", [](TfBuildBiomass& d, TfFunc&) {
        d.Prepare();
        d.slFieldsArea->setValue(d.slFieldsArea->maximum());
    }));
    for (int mode = 1; mode <= 4; ++mode)
        uses.push_back(Use<TfLoansDialog>("Bank" + std::to_string(mode), [mode](TfLoansDialog& d, TfFunc& f) {
            const int p = f.CurrentPlayer;
            const int y = f.CurrentYear;
            d.Prepare(mode, f.GetDebt(p, y), f.GetGDP(p, y, true));
            d.eMoney->setText(QString::number(d.Limit()));
        }));
    for (int direction = 1; direction <= 2; ++direction)
        for (int good = 0; good <= 3; ++good)
            uses.push_back(Use<TfTradeDialog>((direction == 1 ? "Buy" : "Sell") + std::to_string(good),
                                              [direction, good](TfTradeDialog& d, TfFunc&) {
                                                  d.Prepare(direction, good);
                                                  d.eTrade->setText(QString::number(d.Maximum()));
                                              }));
    uses.push_back(Use<TfResearch>("Research", [](TfResearch& d, TfFunc&) { d.PrepareResearch(1); }));
    return uses;
}

// Cancel: the model as it was before the opening, for the next one.
void Cancel(plat::SkinnedWindow& dialog) { dialog.done(plat::mrCancel); }

// The same dialog opened again and again on one game.
void Warm(benchmark::State& state, const DialogUse& use, TfFunc& f) {
    const std::unique_ptr<plat::SkinnedWindow> dialog = use.make(f);
    for (auto _ : state) {
        use.openToMaximum(*dialog, f);
        state.PauseTiming();
        Cancel(*dialog);
        state.ResumeTiming();
    }
}

TfFunc& FirstTurn() {
    static const std::unique_ptr<TfFunc> model = [] {
        auto f = std::make_unique<TfFunc>();
        bench::OpenFirstTurn(*f, 2000);
        return f;
    }();
    return *model;
}

// The first opening in a run: the dialog made, its copies' buffers fresh; on a new model whose
// first game was just built (fresh memory too), or on the game played to 2195.
void Cold(benchmark::State& state, const DialogUse& use, bool late) {
    std::unique_ptr<TfFunc> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        if (!late) {
            fresh = std::make_unique<TfFunc>();
            bench::OpenFirstTurn(*fresh, 2000);
        }
        TfFunc* f = late ? bench::GameAt2195().model.get() : fresh.get();
        rules::WholeStateCopy::ReleaseBuffers();
        state.ResumeTiming();
        std::unique_ptr<plat::SkinnedWindow> dialog = use.make(*f);
        use.openToMaximum(*dialog, *f);
        state.PauseTiming();
        Cancel(*dialog);
        dialog.reset();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    for (const DialogUse& use : Uses()) {
        benchmark::RegisterBenchmark(("BM_Dialog/" + use.name + "/first_turn").c_str(),
                                     [use](benchmark::State& s) { Warm(s, use, FirstTurn()); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Dialog/" + use.name + "/late").c_str(),
                                     [use](benchmark::State& s) { Warm(s, use, *bench::GameAt2195().model); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Dialog/" + use.name + "/cold").c_str(),
                                     [use](benchmark::State& s) { Cold(s, use, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(8);
        benchmark::RegisterBenchmark(("BM_Dialog/" + use.name + "/late_cold").c_str(),
                                     [use](benchmark::State& s) { Cold(s, use, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(8);
    }
    return true;
}();

}  // namespace
