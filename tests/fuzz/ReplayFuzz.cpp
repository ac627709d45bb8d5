// Fuzz target: a saved single-player game continued, each input in place of one of the files
// that the replay of its history reads (turn files, random draws, event lists, the saved turn;
// with LETTER_FILES only the letter writers' files).
#include "FuzzGames.h"

#include "model/SavedGameReplay.h"

namespace {

#ifdef LETTER_FILES
const char* const kFiles[] = {"SLHistory_SLUsed1_0.ini", "SLHistory_SLUsed1_7.ini", "SLHistory_YG1.ini",
                              "SLHistory_YD1.ini"};
#else
const char* const kFiles[] = {"Act1.ini",           "Act4.ini",          "1-1900Fin.ini",          "5-1905Fin.ini",
                              "1905-RndEv.ini",     "1910-RndEv.ini",    "SLVisibleAction1_1905.ini", "SLVisibleActionT1_1910.ini",
                              "SLDisplayedInfo1.ini", "1-1910Fin.ini"};
#endif

struct Saved {
    fuzz::QuietServices services;
    std::string gameFile;
    std::string folder;
    Saved() {
        gameFile = fuzz::WriteGame("replay", 1, 1900, 1920);
        auto f = fuzz::Build(gameFile, services);
        fuzz::PlayTurns(*f);
        folder = f->GameFolder();
        // Without the save's marker, which the savemarker target reads: with it an input in
        // place of a file of the save would be refused before any reader saw it.
        std::filesystem::remove(plat::JoinPath(folder, "Save1.ini"));
        // Every file an input may stand in for is there, so that each input meets a whole save.
        for (const char* name : kFiles) FUZZ_CHECK(plat::FileExists(plat::JoinPath(folder, name)));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Saved saved;
    if (size == 0) return 0;
    const std::string file = plat::JoinPath(saved.folder, kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])]);
    fuzz::FileRestorer restore(file);
    plat::WriteFileAtomic(file, fuzz::Bytes(data + 1, size - 1));
    const auto f = fuzz::Build(saved.gameFile, saved.services);
    try {
        vd::ReplaySavedGame(*f, {});
    } catch (const plat::FileError&) {
        return 0;
    } catch (const vd::ModelError&) {
        return 0;
    }
    FUZZ_CHECK(f->CurrentYear >= f->GetStartYear() && f->CurrentYear <= f->GetEndYear());
    const vd::LetterHistory& letters = f->LetterWriters();
    for (int c = 0; c < vd::LetterHistory::kCultures; ++c)
        for (int i = 0; i < vd::LetterHistory::kWriters; ++i)
            for (const int32_t y : {letters.GreetingYear(c, i), letters.DeathYear(c, i)})
                FUZZ_CHECK(y == 0 || (y >= vd::kFirstYear && y <= vd::kLastYear));
    return 0;
}
