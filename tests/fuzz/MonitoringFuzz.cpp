// Fuzz target: the monitoring view of a game of two people, which rebuilds the game turn by turn
// from its players' files; each input stands in place of one of them.
#include "FuzzGames.h"

namespace {

const char* const kFiles[] = {"2-1905Fin.ini", "2-1910.ini", "1-1900Fin.ini", "7-1905Fin.ini",
                              "1900-Clim.dat", "1905-Clim.dat", "1905-RndEv.ini", "2-1905Cuts.ini"};

struct Played {
    fuzz::QuietServices services;
    std::string gameFile;
    std::string folder;
    Played() {
        gameFile = fuzz::WriteGame("monitoring", 2, 1900, 1915);
        auto f = fuzz::Build(gameFile, services);
        fuzz::PlayTurns(*f);
        folder = f->GameFolder();
        // The game as its programs left it: its turns can be rebuilt to the last one.
        for (const char* name : {"2-1910Fin.ini", "2-1915.ini", "1910-Clim.dat", "1915-RndEv.ini"})
            FUZZ_CHECK(plat::FileExists(plat::JoinPath(folder, name)));
        auto monitor = fuzz::Build(gameFile, services, 1);
        monitor->SetIsHost(false);
        monitor->SetCurrentYear(monitor->GetEndYear());
        FUZZ_CHECK(monitor->CatchUpYears() == 1910);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Played played;
    if (size == 0) return 0;
    const std::string file = plat::JoinPath(played.folder, kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])]);
    fuzz::FileRestorer restore(file);
    plat::WriteFileAtomic(file, fuzz::Bytes(data + 1, size - 1));
    // As the monitoring view builds the game: player 1's view, no host.
    auto f = fuzz::Build(played.gameFile, played.services, 1);
    f->SetIsHost(false);
    f->SetCurrentYear(f->GetEndYear());
    int last = 0;
    try {
        last = f->CatchUpYears();
    } catch (const plat::FileError&) {
        return 0;
    } catch (const vd::ModelError&) {
        return 0;
    }
    FUZZ_CHECK(last >= f->GetStartYear() && last <= f->GetEndYear());
    return 0;
}
