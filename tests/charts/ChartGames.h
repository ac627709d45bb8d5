// Played games for the chart tests: a single player's and a world game played headless from
// 1900 to 1950 by the game driver, and the single player's game as one of three people sees it.
// Each test gets its own copy of the model, so that a test may change it.
#pragma once

#include "../platform/ProgramFolder.h"
#include "RegionFileFixture.h"
#include "SimGame.h"

#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "platform/UserKeyStore.h"

#include <cstring>
#include <memory>
#include <string>

namespace charttest {

enum class GameKind { Single, World, Multi };

inline const char* GameKindName(GameKind k) {
    switch (k) {
    case GameKind::Single: return "Single";
    case GameKind::World: return "World";
    default: return "Multi";
    }
}

// The games are played once per test program, in a folder of its own.
class PlayedGames {
public:
    static PlayedGames& Get() {
        static PlayedGames games;
        return games;
    }

    // A copy of the played game of that kind.
    std::unique_ptr<TfFunc> Copy(GameKind kind) const {
        const TfFunc& from = kind == GameKind::World ? *world_ : *single_;
        auto f = std::make_unique<TfFunc>();
        std::memcpy(static_cast<vd::TfFuncState*>(f.get()), static_cast<const vd::TfFuncState*>(&from),
                    sizeof(vd::TfFuncState));
        for (int p = 0; p <= 8; ++p) f->PlayerNames(p) = from.PlayerNames(p);
        f->GameDir = from.GameDir;
        f->GameName = from.GameName;
        f->CrisesHint = from.CrisesHint;
        if (kind == GameKind::Multi) {
            // Two more people play North America and China; the charts draw every person's region.
            f->PlayerNames(2) = "Bob";
            f->PlayerNames(3) = "Cleo";
            f->GameMode = 3;
        }
        return f;
    }

    const TempDir& Dir() const { return dir_; }

private:
    PlayedGames() {
        CopyProgramFolder(dir_);
        vd::testing::WriteRegionFiles(dir_.File("DataDefs"));
        plat::SetProgramDir(dir_.Path());
        TfFunc::SetDocumentsDir(dir_.File("docs"));
        plat::SetUserKeyStoreFile(dir_.File("keys.ini"));
        single_ = Play(false);
        world_ = Play(true);
    }

    std::unique_ptr<TfFunc> Play(bool world) {
        auto f = std::make_unique<TfFunc>();
        vd::sim::SimOptions o;
        o.startYear = 1900;
        o.endYear = 1950;
        o.world = world;
        o.seed = 7;
        o.dir = dir_.File(world ? "world" : "single");
        o.regionDataDir = dir_.File("DataDefs");
        vd::sim::RunSimulation(*f, o);
        return f;
    }

    TempDir dir_;
    std::unique_ptr<TfFunc> single_;
    std::unique_ptr<TfFunc> world_;
};

}  // namespace charttest
