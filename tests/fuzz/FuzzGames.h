// Games for the fuzz targets whose readers need a game around them: built by the real builder on
// sound region data in the run folder, and played headless for a few turns where the reader
// reads what turns leave behind.
#pragma once

#include "FuzzSupport.h"

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"

#include <string>
#include <vector>

namespace fuzz {

// The program folder, the documents folder and the per-user keys of the run: whatever a game
// writes for its player stays in the run folder. Once per run.
inline void UseRunFolders() {
    static const bool done = [] {
        plat::SetProgramDir(InRun("program"));
        std::filesystem::create_directories(InRun("program/Add"));
        TfFunc::SetDocumentsDir(InRun("documents"));
        plat::SetUserKeyStoreFile(InRun("keys.ini"));
        vd::testing::WriteRegionFiles(InRun("DataDefs"));
        return true;
    }();
    (void)done;
}

// A game file in the run folder's "Games/<folder>": player "Ann" in slot 1 (and "Bob" in slot 2
// when two play), the other slots run by the computer.
inline std::string WriteGame(const std::string& folder, int humans, int startYear, int endYear) {
    UseRunFolders();
    vd::GameFileSettings s = vd::SinglePlayerGame(*vd::FindScenario(5), startYear, endYear, 0, false, "Ann",
                                                  "2026-01-02-10-00-00", "v0.1.0 build 0");
    s.playersNo = humans;
    if (humans > 1) s.players[2] = "Bob";
    std::filesystem::create_directories(InRun("Games/" + folder));
    const std::string file = vd::GameFilePath(InRun("Games/" + folder), s.sessionId);
    vd::WriteGameFile(file, s);
    return file;
}

// A model built from the game file as the given slot's program builds it.
inline std::unique_ptr<TfFunc> Build(const std::string& gameFile, vd::ModelServices& services, int slot = 1) {
    auto f = std::make_unique<TfFunc>();
    f->SetServices(&services);
    f->SetCurrentPlayer(slot);
    f->SetIsHost(slot == 1);
    TfInitGame init(*f);
    init.SetRegionDataDir(InRun("DataDefs"));
    init.InitGameFromFile(gameFile);
    return f;
}

// Plays the game's turns headless up to its last one, as the host (slot 1) plays them; in a game
// of two the other human's files are written by this program from the state it holds of that
// region, as if its player had ended every turn at once. A single-player game is saved at every
// new turn, as the turn screen saves it.
inline void PlayTurns(TfFunc& f) {
    TfFunc::SetRandomDrawSeed(1);
    f.SetEventRandomSeed(1);
    f.BeginTurn();
    const vd::TurnSequence::WaitForFiles otherHuman = [](TfFunc& m, bool fin, const std::string&) {
        if (m.GetGameMode() > 1) m.WritePlayerState(2, m.TurnFileName(2, m.CurrentYear, fin));
    };
    while (f.CurrentYear < f.EndYear)
        if (vd::TurnSequence::Run(f, otherHuman)) break;
}

// The file's bytes as they were, put back when the object goes: each input replaces one file of
// a game that every input must meet the same.
class FileRestorer {
public:
    explicit FileRestorer(std::string path) : path_(std::move(path)), bytes_(plat::ReadFileBytes(path_)) {}
    ~FileRestorer() {
        if (bytes_)
            plat::WriteFileAtomic(path_, *bytes_);
        else
            plat::RemoveFile(path_);
    }
    FileRestorer(const FileRestorer&) = delete;
    FileRestorer& operator=(const FileRestorer&) = delete;

private:
    std::string path_;
    std::optional<std::string> bytes_;
};

}  // namespace fuzz
