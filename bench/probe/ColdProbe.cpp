// A player's first use of one thing in a program that has done nothing else yet, as the cold
// benchmarks run it, each time as a process of its own: building a new game from its game file
// ("new"), continuing a saved game ("continue": the build and the replay of its history), or the
// fields dialog opened on a game's first turn and its energy crops moved to their largest share
// ("fields": the game is built before, and only the dialog timed). It prints
// "cold <wall ns> <CPU ns> <page faults> <page faults of the whole process> <year> <build ns>" for
// the use alone, the process's figures up to its end, the model's year after it, and the wall
// time of the game's build within the use (a continue's build before its replay; the whole of a
// new game; 0 for the fields dialog).
//
// cold-probe <program folder> new|continue|fields <game file> <region data folder>
#include "model/SavedGameReplay.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WindowServices.h"
#include "setup/TfInitGame.h"
#include "shell/ProgramServices.h"
#include "turn/TfBuildBiomass.h"

#include <QApplication>

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <sys/resource.h>

namespace {

struct Mark {
    long long wall;
    long long cpu;
    long faults;
    static Mark Now() {
        timespec w{}, c{};
        clock_gettime(CLOCK_MONOTONIC, &w);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return {w.tv_sec * 1000000000LL + w.tv_nsec, c.tv_sec * 1000000000LL + c.tv_nsec, u.ru_minflt + u.ru_majflt};
    }
};

void Build(TfFunc& model, const std::string& gameFile, const std::string& regionData) {
    TfInitGame builder(model);
    builder.SetRegionDataDir(regionData);
    model.SetIsHost(true);
    model.SetCurrentPlayer(1);
    builder.InitGameFromFile(gameFile);
}

int Run(std::string_view what, const std::string& gameFile, const std::string& regionData) {
    std::unique_ptr<TfFunc> model;
    Mark begin{};
    long long build = 0;
    if (what == "new") {
        begin = Mark::Now();
        model = std::make_unique<TfFunc>();
        Build(*model, gameFile, regionData);
        build = Mark::Now().wall - begin.wall;
    } else if (what == "continue") {
        begin = Mark::Now();
        model = std::make_unique<TfFunc>();
        Build(*model, gameFile, regionData);
        build = Mark::Now().wall - begin.wall;
        model->RemoveOwnLeftovers();
        vd::ReplaySavedGame(*model, {});
    } else if (what == "fields") {
        // The game's first turn as the turn screen opens it.
        model = std::make_unique<TfFunc>();
        Build(*model, gameFile, regionData);
        model->BeginTurn();
        model->UpdatePlantUnitCosts(true);
        model->Recalculate(model->CurrentPlayer, model->CurrentYear, true);
        model->SnapshotState("Save", 1);
        begin = Mark::Now();
        {
            TfBuildBiomass dialog(*model);
            dialog.Prepare();
            dialog.slFieldsArea->setValue(dialog.slFieldsArea->maximum());
            const Mark end = Mark::Now();
            dialog.done(plat::mrCancel);
            std::printf("cold %lld %lld %ld", end.wall - begin.wall, end.cpu - begin.cpu, end.faults - begin.faults);
        }
    } else {
        return 2;
    }
    if (what != "fields") {
        const Mark end = Mark::Now();
        std::printf("cold %lld %lld %ld", end.wall - begin.wall, end.cpu - begin.cpu, end.faults - begin.faults);
    }
    std::printf(" %ld %d %lld\n", Mark::Now().faults, int(model->CurrentYear), build);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <program folder> new|continue|fields <game file> <region data folder>\n", argv[0]);
        return 2;
    }
    plat::Application app(argc, argv);
    plat::SetProgramDir(argv[1]);
    plat::InstallFontSubstitutions();
    try {
        const int rc = Run(argv[2], argv[3], argv[4]);
        shell::EndWindowServices();
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
