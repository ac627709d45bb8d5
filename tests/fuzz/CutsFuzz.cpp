// Fuzz target: another human's cuts file (the units its events destroyed), read into a built game
// and the cuts made, as every program makes them at the end of a turn.
#include "FuzzGames.h"

namespace {

struct World {
    fuzz::QuietServices services;
    std::unique_ptr<TfFunc> f;
    std::unique_ptr<fuzz::StateCopy> start;
    World() {
        f = fuzz::Build(fuzz::WriteGame("cuts", 2, 1950, 2200), services);
        f->BeginTurn();
        start = std::make_unique<fuzz::StateCopy>(*f);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    TfFunc& f = *world.f;
    world.start->RestoreInto(f);
    const int year = f.CurrentYear;
    fuzz::WriteFile("Games/cuts/2026-01-02-10-00-00/2-" + std::to_string(year) + "Cuts.ini", fuzz::Bytes(data, size));
    FUZZ_CHECK(plat::FileExists(f.CapacityCutsFileName(2, year)));
    std::vector<TfFunc::CapacityCut> cuts;
    const int reports = world.services.messages;
    if (!f.ReadCapacityCuts(2, year, cuts)) {
        // A refused file is reported and cuts nothing.
        FUZZ_CHECK(world.services.messages == reports + 1);
        FUZZ_CHECK(cuts.empty());
        return 0;
    }
    for (const TfFunc::CapacityCut& c : cuts) FUZZ_CHECK(c.code >= 1 && c.code <= 99 && c.kept >= 0 && c.kept <= 1);
    // Whatever was taken, the model cuts it and computes the region, or stops with its own error.
    try {
        f.CutCapacityFromFile(2, year);
        f.Recalculate(2, year, true);
    } catch (const vd::ModelError&) {
    }
    return 0;
}
