// The replay of a saved single-player game: a game played and saved by the model itself is
// built again from its game file and brought back to its saved turn, with its event lists,
// letter writers and climate; incomplete years, a missing saved turn and damaged files.
#include "StartFixture.h"

#include "RegionFileFixture.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "setup/TfInitGame.h"
#include "app/TfMain.h"

#include <QGuiApplication>
#include <QLabel>

#include <cmath>
#include <filesystem>

namespace {

class ReplayTest : public StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp();
        WriteGameFile(false);
    }

    void WriteGameFile(bool world) {
        vd::testing::GameFileOptions options;
        options.startYear = 1900;
        options.endYear = 1950;
        options.world = world;
        gameFile = dir.File("GamesDir/" + options.sessionId + ".qxv");
        std::filesystem::create_directories(dir.File("GamesDir"));
        vd::testing::WriteSinglePlayerGameFile(gameFile, options);
    }

    // Builds the game as Continue does and plays `turns` turns, saving after each as the game
    // does; the letter writers and the events of the last turn are set before the last save.
    void PlayAndSave(int turns) {
        Build();
        fFunc->BeginTurn();
        auto noWait = [](TfFunc&, bool, const std::string&) {};
        for (int t = 0; t < turns; ++t) ASSERT_FALSE(vd::TurnSequence::Run(*fFunc, noWait));
        const int y = fFunc->CurrentYear;
        fFunc->SLVisibleAction.At(1, y) = {"Drought", "Recession"};
        fFunc->SLVisibleActionT.At(1, y) = {"1", "0"};
        fFunc->SLDisplayedInfo.Add("OilPeak");
        fFunc->LetterWriters().SetStatus(3, 4, ".");
        fFunc->LetterWriters().SetGreetingYear(3, 4, 1905);
        fFunc->LetterWriters().SetDeathYear(6, 9, 1910);
        vd::TurnSequence::Save(*fFunc);
        savedHash = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
        savedYear = y;
        savedGDP = fFunc->GetGDP(1, y, false);
        savedDebt = fFunc->GetDebt(2, y);
    }

    void Build() {
        fFunc->SetCurrentPlayer(1);
        fFunc->SetIsHost(true);
        fInitGame->InitGameFromFile(gameFile);
    }

    std::string InGame(const std::string& name) const { return plat::JoinPath(fFunc->GameFolder(), name); }

    std::string gameFile;
    int savedYear = 0;
    double savedGDP = 0;
    double savedDebt = 0;
    uint64_t savedHash = 0;
};

TEST_F(ReplayTest, BringsASavedGameBackToItsSavedTurn) {
    PlayAndSave(2);
    ASSERT_EQ(savedYear, 1910);
    Build();
    ASSERT_EQ(fFunc->CurrentYear, 1900);
    ASSERT_NE(fFunc->GetGDP(1, 1910, false), savedGDP);
    fMain->show();
    fMain->LoadGameHistory();

    EXPECT_EQ(fFunc->CurrentYear, 1910);
    // The world that was played, to the last bit.
    EXPECT_EQ(fFunc->GetGDP(1, 1910, false), savedGDP);
    EXPECT_EQ(fFunc->GetDebt(2, 1910), savedDebt);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash);
    EXPECT_EQ(fFunc->SLVisibleAction.At(1, 1910), (vd::StringList{"Drought", "Recession"}));
    EXPECT_EQ(fFunc->SLVisibleActionT.At(1, 1910), (vd::StringList{"1", "0"}));
    EXPECT_TRUE(fFunc->SLDisplayedInfo.Contains("OilPeak"));
    const vd::LetterHistory& letters = fFunc->LetterWriters();
    EXPECT_EQ(letters.Status(3, 4), ".");
    EXPECT_EQ(letters.GreetingYear(3, 4), 1905);
    EXPECT_EQ(letters.DeathYear(6, 9), 1910);
    EXPECT_EQ(letters.GreetingYear(0, 0), 0);
    // The climate files of the turns the game played are read, not written again.
    for (int y = 1900; y <= 1910; ++y)
        EXPECT_EQ(plat::FileExists(fFunc->ClimateFileName(y)), y % 5 == 0) << y;
    EXPECT_FALSE(fMain->lFile->isHidden());
    EXPECT_TRUE(fMain->lFile->text().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReplayTest, WithoutTheSavedTurnResumesAtTheLastTurnItsFilesOpened) {
    PlayAndSave(2);
    for (int p = 1; p <= 8; ++p) std::filesystem::remove(InGame("Act" + std::to_string(p) + ".ini"));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1910);

    // One region's end-of-turn file missing leaves its turn unclosed.
    std::filesystem::remove(fFunc->TurnFileName(6, 1905, true));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1905);
}

// A damaged end-of-turn file in the middle of the saved game: the game resumes at the turn of
// that file, and nothing after it (later turns, the saved turn) is taken.
TEST_F(ReplayTest, ADamagedTurnFileResumesTheGameAtItsTurn) {
    PlayAndSave(3);
    ASSERT_EQ(savedYear, 1915);
    plat::WriteFileAtomic(fFunc->TurnFileName(3, 1910, true), "CurrentYear=1910\r\nNuclearWar=1073741824\r\n");
    Build();
    QString message;
    ModalScript script;
    script.Message("bOK", &message);
    fMain->LoadGameHistory();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(message.contains(QString::fromStdString(fFunc->TurnFileName(3, 1910, true)))) << message.toStdString();
    EXPECT_EQ(fFunc->CurrentYear, 1910);
    EXPECT_NE(fFunc->GetGDP(1, 1915, false), savedGDP);
}

// The letter files are all checked before any of them is taken.
TEST_F(ReplayTest, ADamagedLetterFileLeavesTheWholeLetterHistoryAlone) {
    PlayAndSave(1);
    plat::WriteFileAtomic(InGame("SLHistory_YD1.ini"), "69=2300\r\n");
    Build();
    fFunc->LetterWriters().ResetHistory();
    EXPECT_THROW(fMain->LoadGameHistory(), plat::FileError);
    EXPECT_EQ(fFunc->LetterWriters().Status(3, 4), "");
    EXPECT_EQ(fFunc->LetterWriters().GreetingYear(3, 4), 0);
}

// A game of the whole world closes its turns from all eight regions' files, as a game of one
// region does; the world is played again to the last bit.
TEST_F(ReplayTest, InWorldPlayTheWorldIsReplayedFromAllEightFiles) {
    WriteGameFile(true);
    PlayAndSave(2);
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1910);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash);

    for (int p = 1; p <= 8; ++p) std::filesystem::remove(InGame("Act" + std::to_string(p) + ".ini"));
    std::filesystem::remove(fFunc->TurnFileName(8, 1905, true));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1905);
}

TEST_F(ReplayTest, ADamagedLetterHistoryEndsTheReplayAndRestoresTheCursor) {
    PlayAndSave(1);
    plat::WriteFileAtomic(InGame("SLHistory_YG1.ini"), "34=19x5\r\n");
    Build();
    EXPECT_THROW(fMain->LoadGameHistory(), std::exception);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(fMain->lFile->text().isEmpty());

    plat::WriteFileAtomic(InGame("SLHistory_YG1.ini"), "");
    plat::WriteFileAtomic(InGame("Act1.ini"), "CurrentYear=later\r\n");
    Build();
    EXPECT_THROW(fMain->LoadGameHistory(), std::exception);
}

}  // namespace
