// The benchmarks' games.
#include "BenchGames.h"

#include <filesystem>

#include "SimGame.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"

namespace bench {

// Sets up games for benchmarks to measure, either opened at the first turn in the caller's model
// or simulated to a late year. Each route passes through Folder(), whose first call settles the
// region data and points the process's program folder at the temporary one. GameAt2195 and
// SavedGameFile simulate on first request and keep the result.
ProgramFolder::ProgramFolder() {
    const std::string program = VERDANTH_BENCH_PROGRAM_DIR "/DataDefs";
    // R0 to R7 must all exist: if R5 is missing, realData turns false, the later lookups are
    // skipped and the whole set comes from fixtures, so the two kinds never mix.
    for (int r = 0; r < 8; ++r) realData = realData && plat::FileExists(program + "/R" + std::to_string(r) + ".txt");
    regionData = realData ? program : dir.File("DataDefs");
    if (!realData) vd::testing::WriteRegionFiles(regionData);
    std::filesystem::create_directories(dir.File("Add"));
    plat::SetProgramDir(dir.Path());
}

ProgramFolder& Folder() {
    static ProgramFolder folder;
    return folder;
}

std::string WriteGameFile(int start, bool world, int region) {
    // Start 1900 on region 3 without world gives bench-1900-3.qxv.
    const std::string file = Folder().dir.File("bench-" + std::to_string(start) + (world ? "-world" : "") + "-" +
                                               std::to_string(region) + ".qxv");
    vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), start, 2200, region, world, "Bench", "bench", "v"));
    return file;
}

namespace {
// The year recomputed and snapshot slot 1 saved, as the turn screen's first refresh leaves them.
void Refresh(TfFunc& model) {
    model.Recalculate(model.CurrentPlayer, model.CurrentYear, true);
    model.SnapshotState("Save", 1);
}
}  // namespace

void OpenFirstTurn(TfFunc& model, int start) {
    const std::string file = WriteGameFile(start);
    model.SetIsHost(true);
    model.SetCurrentPlayer(1);
    TfInitGame builder(model);
    builder.SetRegionDataDir(Folder().regionData);
    builder.InitGameFromFile(file);
    model.BeginTurn();
    model.UpdatePlantUnitCosts(true);
    Refresh(model);
}

LateGame::LateGame(int year) : model(std::make_unique<TfFunc>()) {
    vd::sim::SimOptions o;
    o.region = 3;
    o.endYear = year;
    o.dir = dir.File("Games");
    o.regionDataDir = Folder().regionData;
    o.seed = 1;
    // The game's last turn is open when it ends.
    vd::sim::RunSimulation(*model, o);
    Refresh(*model);
}

// Defined here because deleting the model needs TfFunc complete, and the header only declares it.
LateGame::~LateGame() = default;

LateGame& GameAt2195() {
    static LateGame game(2195);
    return game;
}

const std::string& SavedGameFile() {
    static const std::string file = [] {
        vd::sim::SimOptions o;
        o.region = 3;
        // Under the shared folder, since the model dies with this lambda while the returned path
        // is used afterwards.
        o.dir = Folder().dir.File("Saved");
        o.regionDataDir = Folder().regionData;
        o.seed = 1;
        // Saved at its last turn and left there: Continue replays every turn before it.
        o.leaveYear = 2195;
        auto model = std::make_unique<TfFunc>();
        return vd::sim::RunSimulation(*model, o).gameFile;
    }();
    return file;
}

}  // namespace bench
