// A game for the build dialogs' tests: the program folder and service windows of the end-of-turn
// tests, a single player's game begun as the turn screen begins it, the build dialogs made for
// its model, and a fingerprint of the shared world to compare states with.
#pragma once

#include "TurnFixture.h"

#include "model/StateHash.h"
#include "platform/ui/Controls.h"
#include "turn/BuildDialog.h"
#include "turn/TfDecomissionStats.h"

#include <QTest>

namespace plantstest {

class PlantsTest : public turntest::TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        turn::BuildScreen().researchCaption = [](int area) { return QStringLiteral("R%1").arg(area); };
        turn::BuildScreen().research = [this](int area) { researched.push_back(area); };
    }
    void TearDown() override {
        turn::BuildScreen() = {};
        delete fDecomissionStats;
        fDecomissionStats = nullptr;
        game.reset();
        TurnTest::TearDown();
    }

    // A game of Europe from the start year, its first turn begun.
    TfFunc& Game(int start = 2000, int end = 2100) {
        TfFunc::SetRandomDrawSeed(5);
        game = SinglePlayerGame(start, end, false, "2026-01-02-10-00-0" + std::to_string(games++));
        fDecomissionStats = new TfDecomissionStats(*game);
        fDecomissionStats->BuildGrid();
        return *game;
    }

    uint64_t Hash() const { return vd::CombinedHash(vd::SharedStateHashes(*game)); }

    // Types into a dialog's amount edit as a player would.
    static void Type(plat::IntEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TfFunc> game;
    std::vector<int> researched;
    int games = 0;
};

}  // namespace plantstest
