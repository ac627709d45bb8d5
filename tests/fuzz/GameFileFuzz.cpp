// Fuzz target: the game file that starts a game, built with the real builder on sound region data.
#include "FuzzSupport.h"

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "setup/SetupError.h"
#include "setup/TfInitGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::QuietServices services;
    static const std::unique_ptr<TfFunc> f = [] {
        vd::testing::WriteRegionFiles(fuzz::InRun("DataDefs"));
        auto m = std::make_unique<TfFunc>();
        m->SetServices(&services);
        return m;
    }();
    const std::string games = fuzz::InRun("Games");
    std::error_code ec;
    std::filesystem::remove_all(games, ec);
    const std::string gameFile = fuzz::WriteFile("Games/game.qxv", fuzz::Bytes(data, size));
    f->SetCurrentPlayer(1);
    f->SetIsHost(true);
    TfInitGame init(*f);
    init.SetRegionDataDir(fuzz::InRun("DataDefs"));
    try {
        init.InitGameFromFile(gameFile);
    } catch (const vd::SetupError&) {
        return 0;
    } catch (const vd::ModelError&) {
        return 0;
    } catch (const plat::FileError&) {
        return 0;
    }
    // A game that was built has its folder beside the game file and nowhere else.
    FUZZ_CHECK(std::filesystem::is_directory(f->GameFolder()));
    FUZZ_CHECK(std::filesystem::canonical(f->GameFolder()).parent_path() == std::filesystem::canonical(games));
    return 0;
}
