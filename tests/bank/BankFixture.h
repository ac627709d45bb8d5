// A single player's game for the dialog tests, built by the real setup and begun as the turn
// screen begins it, with the shell's message box answered by an Answerer that keeps each text.
#pragma once

#include "TurnFixture.h"

#include "model/StateHash.h"
#include "model/TfFunc.h"

#include <memory>
#include <string>

class DialogTest : public turntest::TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
        ChooseLanguage("1");
        game = SinglePlayerGame(1900, 2200);
        p = game->CurrentPlayer;
        y = game->CurrentYear;
    }
    void TearDown() override {
        game.reset();
        TurnTest::TearDown();
    }

    // The fingerprint of the shared world.
    uint64_t Hash() { return vd::CombinedHash(vd::SharedStateHashes(*game)); }
    static uint64_t Hash(TfFunc& f) { return vd::CombinedHash(vd::SharedStateHashes(f)); }

    std::unique_ptr<TfFunc> game;
    int p = 1;
    int y = 1900;
};
