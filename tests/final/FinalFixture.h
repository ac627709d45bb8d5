// Games for the tests of the letters and results: built by the real setup, with a region kept
// calm so that the end of turn asks nothing, and played through the real end of turn.
#pragma once

#include "TurnFixture.h"

#include "outcome/TfMessageHistory.h"

#include <QTimer>

namespace finaltest {

// No shortage, no unrest: the end of turn has no warning to give.
inline void Calm(TfFunc& f, int p, int y) {
    for (int i = 0; i < 10; ++i) {
        const int32_t energy = f.ElectricityDemand(p, y) - f.ElectricitySupply(p, y);
        const int32_t liquids = f.LiquidsDemand(p, y) - f.LiquidsSupply(p, y);
        const double food = f.FoodDemand(p, y) - f.GetTraded(p, y, 0) - f.FoodProduction(p, y, "F", true, true, true);
        if (energy < 0 && liquids < 0 && food < -1) break;
        if (energy >= 0) f.AddTraded(1, energy + 20, 0);
        if (liquids >= 0) f.AddTraded(2, liquids + 20, 0);
        if (food >= -1) f.AddTraded(0, int32_t(food) + 20, 0);
        f.Recalculate(p, y, 0);
    }
    f.AddContentmentModifier(p, y, "Other", f.UnrestThreshold(p, y) + 5 - f.ContentmentTotal(p, y));
}

// Clicks the letters window's button whenever it is up, keeping what it showed.
class LetterReader {
public:
    LetterReader() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!fMessageHistory || !fMessageHistory->isVisible()) return;
            letters.push_back(fMessageHistory->LetterLines);
            fMessageHistory->bOK->click();
        });
        timer_.start();
    }
    std::vector<QStringList> letters;

private:
    QTimer timer_;
};

class FinalTest : public turntest::TurnTest {
protected:
    void TearDown() override {
        delete fMessageHistory;
        fMessageHistory = nullptr;
        turntest::TurnTest::TearDown();
    }
    // The letters window of the model, made anew for each model, and registered for the end of turn.
    TfMessageHistory& MakeLetters(TfFunc& f) {
        delete fMessageHistory;
        fMessageHistory = new TfMessageHistory(f);
        auto& windows = shell::RegisteredGameWindows();
        windows.prepareGreeting = [](int p, int y) { fMessageHistory->PrepareGreeting(p, y); };
        windows.showLetters = [] { fMessageHistory->ShowLetter(); };
        windows.prepareDeathNotice = [](int p, int y, const QString& cause) {
            return fMessageHistory->PrepareDeathNotice(p, y, cause);
        };
        return *fMessageHistory;
    }
    // Plays the game's turns through the real end of turn, calm every turn, until it ends.
    void PlayToTheEnd(TfFunc& f) {
        // The turn summary keeps the model it was made for: a new game gets a new one.
        delete fEconomyStats;
        fEconomyStats = nullptr;
        turntest::ScreenStandIn screen(f);
        LetterReader reader;
        turntest::Answerer answers({}, true);
        for (int turn = 0; turn < 70; ++turn) {
            Calm(f, f.CurrentPlayer, f.CurrentYear);
            const turn::TurnEnd end = turn::EndTurn(f, f.CurrentPlayer, screen.access);
            ASSERT_NE(end, turn::TurnEnd::Stayed) << f.CurrentYear;
            if (end == turn::TurnEnd::GameOver) return;
        }
        FAIL() << "the game did not end";
    }
};

}  // namespace finaltest
