// The trial computation: what a trial writes into the model is gone after it, however it ends,
// and the search for a maximum stops where the money runs out.
#include "PlantsFixture.h"

#include "turn/DialogTrial.h"

namespace plantstest {
namespace {

using TrialTest = PlantsTest;

TEST_F(TrialTest, TrialAmountsAreGoneAfterTheRestoreAndAfterAnError) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    const uint64_t before = Hash();
    const double funds = f.FreeBudget(p, y);
    {
        turn::DialogTrial trial(f);
        f.ExtractionBuilt(p, y, 1) += 40;
        trial.Recalculate();
        EXPECT_NE(Hash(), before);
        trial.Restore();
        EXPECT_EQ(Hash(), before);
    }
    // A search that fails half-way leaves nothing behind either.
    EXPECT_THROW(
        {
            turn::DialogTrial trial(f);
            f.LiquidsConvCapacity_CTL(p, y) += 500;
            trial.Recalculate();
            throw vd::ModelError("failed half-way");
        },
        vd::ModelError);
    EXPECT_EQ(Hash(), before);
    EXPECT_EQ(f.FreeBudget(p, y), funds);
}

TEST_F(TrialTest, TheMaximumIsTheLastAmountTheFundsPayFor) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    const uint64_t before = Hash();
    for (const int divisor : {3, 100}) {
        SCOPED_TRACE(divisor);
        const double price = 7.5;
        int32_t n = 0;
        {
            turn::DialogTrial trial(f);
            turn::MaximumSearch search;
            search.divisor = divisor;
            search.unitCost = [&] { return price; };
            search.add = [&](int32_t, int32_t step) { f.ExtractionBuilt(p, y, 3) += step; };
            n = turn::SearchMaximum(trial, search);
        }
        EXPECT_EQ(Hash(), before);
        ASSERT_GT(n, 0);
        // n units leave money over; two more overdraw (the last steps add one unit each).
        auto leftOver = [&](int32_t units) {
            turn::DialogTrial trial(f);
            f.ExtractionBuilt(p, y, 3) += units;
            trial.Recalculate();
            return trial.FreeFunds() - units * price;
        };
        EXPECT_GE(leftOver(n), 0);
        EXPECT_LT(leftOver(n + 2), 0);
    }
    EXPECT_EQ(Hash(), before);
}

TEST_F(TrialTest, NoFundsGiveAMaximumOfNothing) {
    TfFunc& f = Game();
    f.AddPointsSpent(2, f.FreeBudget(f.GetCurrentPlayer(), f.GetCurrentYear()) + 100);
    turn::DialogTrial trial(f);
    turn::MaximumSearch search;
    search.divisor = 100;
    search.unitCost = [] { return 2.0; };
    search.add = [&](int32_t, int32_t step) { f.ExtractionBuilt(f.GetCurrentPlayer(), f.GetCurrentYear(), 1) += step; };
    EXPECT_EQ(turn::SearchMaximum(trial, search), 0);
}

}  // namespace
}  // namespace plantstest
