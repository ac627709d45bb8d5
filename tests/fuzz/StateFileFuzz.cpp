// Fuzz target: another player's state file read into a built game, and then a whole turn computed
// with whatever the reader took.
#include "FuzzSupport.h"

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "setup/TfInitGame.h"

namespace {

// A single-player game of 1950 built by the real builder, with the state it starts its first
// turn with, so that every input meets the same world.
struct World {
    fuzz::QuietServices services;
    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
    std::unique_ptr<fuzz::StateCopy> start;
    vd::SortedStringList displayed;
    vd::TurnYearLists actions, responses;

    World() {
        plat::SetProgramDir(fuzz::InRun("program"));
        std::filesystem::create_directories(fuzz::InRun("program/Add"));
        vd::testing::WriteRegionFiles(fuzz::InRun("DataDefs"));
        vd::testing::GameFileOptions options;
        options.startYear = 1950;
        options.endYear = 2200;
        const std::string gameFile = fuzz::InRun("Games/" + options.sessionId + ".qxv");
        std::filesystem::create_directories(fuzz::InRun("Games"));
        vd::testing::WriteSinglePlayerGameFile(gameFile, options);
        f->SetServices(&services);
        f->SetCurrentPlayer(1);
        f->SetIsHost(true);
        TfInitGame init(*f);
        init.SetRegionDataDir(fuzz::InRun("DataDefs"));
        init.InitGameFromFile(gameFile);
        f->BeginTurn();
        start = std::make_unique<fuzz::StateCopy>(*f);
        displayed = f->SLDisplayedInfo;
        actions = f->SLVisibleAction;
        responses = f->SLVisibleActionT;
    }
    void Restore() {
        start->RestoreInto(*f);
        f->SLDisplayedInfo = displayed;
        f->SLVisibleAction = actions;
        f->SLVisibleActionT = responses;
        TfFunc::SetRandomDrawSeed(1);
        f->SetEventRandomSeed(1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.Restore();
    TfFunc& f = *world.f;
    const int year = f.CurrentYear;
    const std::string file = fuzz::WriteFile("incoming/2-" + std::to_string(year) + ".ini", fuzz::Bytes(data, size));
    static fuzz::StateCopy before;
    before.Take(f);
    const int reports = world.services.messages;
    if (!f.ReadPlayerState(2, year, file)) {
        // A refused file is reported and leaves the model exactly as it was.
        FUZZ_CHECK(world.services.messages == reports + 1);
        FUZZ_CHECK(before.Same(f));
        return 0;
    }
    // Whatever the reader took, the model computes a turn with it (the region's figures, its
    // finances, the five-year step of the world and the next turn's start) or stops with its
    // own error.
    try {
        f.Recalculate(2, year, true);
        f.EndTurnFinance(2, year);
        f.AdvanceYears();
        f.BeginTurn();
        f.Recalculate(2, f.CurrentYear, true);
    } catch (const vd::ModelError&) {
    }
    return 0;
}
