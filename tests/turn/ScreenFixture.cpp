// The turn tests' game.
#include "ScreenFixture.h"

#include "RegionFileFixture.h"
#include "app/ProgramStart.h"
#include "model/TfFunc.h"
#include "platform/Version.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <filesystem>

// Puts a playable game on the turn screen for a test: the choices become a game file, the model is
// set up from that file, and the screen is prepared once the turn has begun.
void TurnTest::SetUp() {
    StartTest::SetUp();
    StartUp();
}

void TurnTest::TearDown() {
    // The registry is global, so it is emptied here to keep one test's dialogs from the next.
    turn::RegisteredTurnDialogs() = {};
    StartTest::TearDown();
}

void TurnTest::StartGameOnScreen(const GameChoice& choice) {
    const std::string id = "2026-01-02-10-00-00";
    std::filesystem::create_directories(dir.File("GamesDir"));
    gameFile = dir.File("GamesDir/" + id + ".qxv");
    vd::GameFileSettings game = vd::SinglePlayerGame(*vd::FindScenario(choice.scenario), choice.startYear,
                                                     choice.endYear, 0, choice.world, "Ann", id,
                                                     plat::ProgramVersionText());
    game.playersNo = choice.humans;
    static const char* const kNames[] = {"", "Ann", "Bob", "Cleo", "Dan", "Eve", "Finn", "Gus", "Hal"};
    // Slot 1 is already Ann; humans = 3 adds Bob and Cleo in slots 2 and 3. The names stop at slot
    // 8, so humans must not exceed 8.
    for (int n = 2; n <= choice.humans; ++n) game.players[std::size_t(n)] = kNames[n];
    vd::WriteGameFile(gameFile, game);
    // Slot 1 is the host; player = 2 makes this program a joiner.
    fFunc->SetIsHost(choice.player == 1);
    fFunc->SetCurrentPlayer(choice.player);
    fInitGame->InitGameFromFile(gameFile);
    fFunc->BeginTurn();
    shell::TurnScreen().StartGame();
    shell::TurnScreen().show();
}

TfInputData& TurnTest::Screen() const { return shell::TurnScreen(); }
