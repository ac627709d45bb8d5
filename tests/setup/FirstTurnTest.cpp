// A new game's first turn, on the shipped region data: it opens from the regions as their files
// hold them, as every later turn opens from its start files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RegionFileFixture.h"
#include "model/SavedGameReplay.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/DisplayNumbers.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"

using namespace vd;
using namespace vd::testing;

namespace {

// The oil crisis from 2015 in Europe, whose region data put 612.5 million people in 2015 (half way
// between 2010 and 2020). Its first turn counted them from cohorts of more decimals than a file
// holds and showed 613; the turn summary and a Continue of the turn, which read the files, 612.
class FirstTurnTest : public ::testing::Test, protected FixtureProgramFolder {
protected:
    void SetUp() override {
        const std::string games = dir.File("Games");
        std::filesystem::create_directories(games);
        gameFile_ = GameFilePath(games, kId);
        WriteGameFile(gameFile_, SinglePlayerGame(*FindScenario(2), 2015, 2080, 0, false, "Ann", kId, "test"));
    }

    // A program's model of the game as the start screen builds it, new or to be continued.
    std::unique_ptr<TfFunc> Build() const {
        auto f = std::make_unique<TfFunc>();
        f->SetIsHost(true);
        f->SetCurrentPlayer(1);
        TfInitGame init(*f);
        init.SetRegionDataDir(VERDANTH_REGION_DATA);
        init.InitGameFromFile(gameFile_);
        return f;
    }

    static constexpr const char* kId = "2026-01-02-10-00-00";
    std::string gameFile_;
};

TEST_F(FirstTurnTest, ShowsThePopulationThatTheSummaryAndContinueShow) {
    auto played = Build();
    played->BeginTurn();
    const double opened = played->GetPopulation(1, 2015);

    // The player leaves the game in its first turn, which saves it; Continue takes the turn from
    // the save and shows the same count, to the last bit.
    played->SaveGame(false);
    auto continued = Build();
    ReplaySavedGame(*continued, {});
    ASSERT_EQ(continued->GetCurrentYear(), 2015);
    EXPECT_EQ(continued->GetPopulation(1, 2015), opened);

    // The turn summary shows the year's count as the end-of-turn files hold it.
    TurnSequence::CloseTurn(*played, {}, {});
    ASSERT_EQ(played->GetCurrentYear(), 2020);
    EXPECT_EQ(plat::FormatFixed(played->GetPopulation(1, 2015), 0), plat::FormatFixed(opened, 0));
    EXPECT_EQ(plat::FormatFixed(opened, 0), "612");
}

}  // namespace
