// Fuzz target: a region data file, read by the real builder for a game whose every slot plays
// that region.
#include "FuzzSupport.h"

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "setup/SetupError.h"
#include "setup/TfInitGame.h"

// The first call sets up the region files, one game file and a single TfFunc; each call then puts
// its input in R0.txt and builds the game into that same object. The three caught error types
// count as a refused input, and any other exception escapes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::QuietServices services;
    static std::string gameFile;
    static const std::unique_ptr<TfFunc> f = [] {
        vd::testing::WriteRegionFiles(fuzz::InRun("DataDefs"));
        vd::testing::GameFileOptions options;
        options.startYear = 1950;
        gameFile = fuzz::InRun("Games/" + options.sessionId + ".qxv");
        std::filesystem::create_directories(fuzz::InRun("Games"));
        vd::testing::WriteSinglePlayerGameFile(gameFile, options);
        auto m = std::make_unique<TfFunc>();
        m->SetServices(&services);
        return m;
    }();
    // Written after the one-time set-up, which also fills DataDefs, so the input is what the
    // builder finds there.
    fuzz::WriteFile("DataDefs/R0.txt", fuzz::Bytes(data, size));
    f->SetCurrentPlayer(1);
    f->SetIsHost(true);
    TfInitGame init(*f);
    init.SetRegionDataDir(fuzz::InRun("DataDefs"));
    try {
        init.InitGameFromFile(gameFile);
    } catch (const vd::SetupError&) {
    } catch (const vd::ModelError&) {
    } catch (const plat::FileError&) {
    }
    return 0;
}
