// A game on the turn screen for the tests: the program's windows made in their order, a game
// built by the real setup (single player, world play or a session of two humans), the screen
// prepared for it and shown.
#pragma once

#include "StartFixture.h"

class TfInputData;

struct GameChoice {
    bool world = false;
    int humans = 1;    // players in the game file; the others are run by the computer
    int player = 1;    // the slot this program plays
    int scenario = 5;
    int startYear = 1900;
    int endYear = 2200;
};

class TurnTest : public StartTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the game in the model and prepares the screen for it (StartGame), then shows it.
    void StartGameOnScreen(const GameChoice& choice = {});
    TfInputData& Screen() const;

    std::string gameFile;
};
