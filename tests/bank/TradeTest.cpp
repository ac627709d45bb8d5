// Trade: the largest purchase the funds cover, found by trial in the model and left nowhere in
// it; what a sale may take; Max. Req.; the answers at OK; the barter rule after a default.
#include "BankFixture.h"

#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "setup/GameFile.h"
#include "turn/TfTradeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class TradeTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = std::make_unique<TfTradeDialog>(*game);
    }
    void TearDown() override {
        dialog.reset();
        DialogTest::TearDown();
    }
    void Open(int direction, int good) {
        dialog->Prepare(direction, good);
        dialog->show();
    }
    bool OkWith(int amount) {
        dialog->setResult(0);
        dialog->eTrade->setText(QString::number(amount));
        dialog->bOK->click();
        return dialog->result() == plat::mrOk;
    }
    void FundsTo(double funds) { game->AddPointsSpent(8, game->FreeBudget(p, y) - funds); }
    // The same game once more, as a second program would build it.
    std::unique_ptr<TfFunc> SameGame() { return Begin(vd::GameFilePath(dir.File("Games"), "2026-01-02-10-00-00"), 1); }
    // The funds left after buying q of the good, tried on a copy of the game.
    static double FundsAfterBuying(TfFunc& f, int good, int q) {
        f.Traded(f.CurrentPlayer, f.CurrentYear, good) += q;
        f.Recalculate(f.CurrentPlayer, f.CurrentYear, false);
        const double left = f.FreeBudget(f.CurrentPlayer, f.CurrentYear) - q * f.GetCurrentPrice(f.CurrentYear, good);
        f.Traded(f.CurrentPlayer, f.CurrentYear, good) -= q;
        f.Recalculate(f.CurrentPlayer, f.CurrentYear, false);
        return left;
    }

    std::unique_ptr<TfTradeDialog> dialog;
};

TEST_F(TradeTest, TheLargestPurchaseIsTheMostTheFundsCoverAfterTheTrade) {
    auto copy = SameGame();
    for (int good = 0; good <= 3; ++good) {
        SCOPED_TRACE(good);
        Open(1, good);
        const int m = dialog->Maximum();
        ASSERT_GT(m, 1);
        EXPECT_EQ(dialog->lMax->text(), QString::number(m));
        EXPECT_GE(FundsAfterBuying(*copy, good, m), 0);
        EXPECT_LT(FundsAfterBuying(*copy, good, m + 1), 0);
        EXPECT_TRUE(dialog->bReq->isVisible());
    }
}

TEST_F(TradeTest, OkBooksWhatWasPricedAndTheModelEqualsADirectOrder) {
    auto direct = SameGame();
    const uint64_t before = Hash();
    Open(1, 1);
    // Opening tried trades out in the model and left nothing of them.
    EXPECT_EQ(Hash(), before);
    const int q = dialog->Maximum();
    ASSERT_TRUE(OkWith(q));
    EXPECT_EQ(dialog->GetQuantity(), q);
    EXPECT_DOUBLE_EQ(dialog->GetValue(), q * game->GetCurrentPrice(y, 1));
    EXPECT_EQ(dialog->bOK->text(), "Buy.  Cost: " + QString::fromStdString(plat::FormatFixed(dialog->GetValue(), 1)));
    game->AddTraded(1, dialog->GetQuantity(), dialog->GetValue());
    game->Recalculate(p, y, true);
    direct->AddTraded(1, q, q * direct->GetCurrentPrice(y, 1));
    direct->Recalculate(p, y, true);
    EXPECT_EQ(Hash(), Hash(*direct));
    EXPECT_GE(game->FreeBudget(p, y), 0);
}

// The quantity is dragged: a press jumps the thumb, which follows the mouse until released, and the
// edit and the price on OK follow it.
TEST_F(TradeTest, TheSliderIsDraggedAndTheQuantityFollows) {
    Open(2, 1);
    plat::Slider* s = dialog->slTrade;
    ASSERT_GT(dialog->Maximum(), 10);
    const int row = s->height() / 2;
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(s->width() - 20, row));
    for (const int x : {s->width() / 2, s->width() / 6}) {
        QTest::mouseMove(s, QPoint(x, row));
        EXPECT_EQ(s->value(), s->ValueAt(x));
        EXPECT_EQ(dialog->eTrade->Value(), s->value());
        EXPECT_TRUE(dialog->bOK->text().endsWith(plat::FormatFixed(dialog->GetValue(), 1).c_str()));
    }
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(s->width() / 6, row));
    EXPECT_EQ(dialog->GetQuantity(), s->ValueAt(s->width() / 6));
}

TEST_F(TradeTest, CancelAfterEverySearchLeavesTheModelExactlyAsItWas) {
    const uint64_t before = Hash();
    for (int direction = 1; direction <= 2; ++direction)
        for (int good = 0; good <= 3; ++good) {
            Open(direction, good);
            dialog->bReq->click();
            dialog->bCancel->click();
            EXPECT_EQ(dialog->result(), plat::mrCancel);
            EXPECT_EQ(Hash(), before) << direction << " " << good;
        }
}

TEST_F(TradeTest, AtOkANegativeAmountIsRefusedAndAPurchaseIsCheckedAgainstTheFundsOfThatMoment) {
    turntest::Answerer boxes({}, true);
    Open(1, 2);
    const int m = dialog->Maximum();
    EXPECT_FALSE(OkWith(-5));
    // A typed amount beyond the maximum is held to it, and so is its price.
    dialog->eTrade->setText(QString::number(m + 50));
    EXPECT_EQ(dialog->eTrade->Value(), m);
    EXPECT_EQ(dialog->slTrade->value(), m);
    // The funds shrink after the dialog found its maximum.
    FundsTo(10);
    EXPECT_FALSE(OkWith(m));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(OkWith(0));
    EXPECT_EQ(boxes.texts, (std::vector<QString>{"Must be >0", "Not enough money"}));
}

TEST_F(TradeTest, ASaleTakesAtMostWhatTheRegionHasToSpare) {
    // Coal: what the mines produce plus this turn's trade; food: the harvest over the need.
    Open(2, 1);
    EXPECT_EQ(dialog->Maximum(), game->GetExtraction(p, y, 1));
    game->AddTraded(1, -21, -21 * game->GetCurrentPrice(y, 1));
    Open(2, 1);
    EXPECT_EQ(dialog->Maximum(), game->GetExtraction(p, y, 1) - 21);
    Open(2, 0);
    const int spare = int(std::nearbyint(game->FoodProduction(p, y, "F", true, true, true))) -
                      int(std::nearbyint(game->FoodNeed(p, y)));
    EXPECT_EQ(dialog->Maximum(), spare);
    EXPECT_LE(dialog->eTrade->Value(), spare);
    turntest::Answerer boxes({}, false);
    EXPECT_TRUE(OkWith(spare));
    EXPECT_EQ(dialog->bOK->text(), "Sell.  Profit: " + QString::fromStdString(plat::FormatFixed(dialog->GetValue(), 1)));
}

TEST_F(TradeTest, MaxReqBuysUntilTheShortageClosesOrTheMaximumWithoutOne) {
    // Electricity is short in the fixture's 1900: coal is proposed until it is not.
    const int gap = game->ElectricitySupply(p, y) - game->ElectricityDemand(p, y);
    ASSERT_LT(gap, 0);
    Open(1, 1);
    const int proposal = dialog->eTrade->Value();
    EXPECT_GT(proposal, 0);
    EXPECT_LT(proposal, dialog->Maximum());
    auto copy = SameGame();
    copy->Traded(p, y, 1) += proposal;
    copy->Recalculate(p, y, false);
    EXPECT_GE(copy->ElectricitySupply(p, y) - copy->ElectricityDemand(p, y), 0);
    // With coal enough bought, nothing is short and the maximum is proposed.
    game->AddTraded(1, proposal, proposal * game->GetCurrentPrice(y, 1));
    game->Recalculate(p, y, true);
    game->SnapshotState("Save", 1);
    Open(1, 1);
    EXPECT_EQ(dialog->eTrade->Value(), dialog->Maximum());
}

TEST_F(TradeTest, MaxReqSellsCoalWhileElectricityIsShortUntilItsSupplyRunsOut) {
    Open(2, 1);
    const int proposal = dialog->eTrade->Value();
    auto copy = SameGame();
    auto supplyAfter = [&](int sold) {
        copy->Traded(p, y, 1) = -sold;
        copy->Recalculate(p, y, false);
        return copy->ElectricitySupply(p, y);
    };
    ASSERT_GT(supplyAfter(0), 0);
    if (proposal < dialog->Maximum()) {
        EXPECT_GE(supplyAfter(proposal), 0);
        EXPECT_LE(supplyAfter(proposal + 1), 0);
    }
    EXPECT_GT(proposal, 0);
}

TEST_F(TradeTest, AfterADefaultARegionBuysNoMoreThanItsExportsOfTheTurn) {
    turntest::Answerer boxes({}, true);
    game->SetValI(p, y, "DefaultOnDebt", 1);
    ASSERT_EQ(game->LastDefaultYear(p), y);
    // Exports worth 100 this turn.
    game->AddTraded(1, -50, -100);
    Open(1, 2);
    EXPECT_LE(dialog->Maximum() * dialog->Price(), 100.0);
    EXPECT_GT((dialog->Maximum() + 1) * dialog->Price(), 100.0);
    // Coal bought meanwhile lowers the exports to 80: OK refuses a purchase worth more.
    game->AddTraded(1, 10, 20);
    EXPECT_FALSE(OkWith(dialog->Maximum()));
    EXPECT_TRUE(OkWith(80));
    EXPECT_EQ(boxes.texts, (std::vector<QString>{"After bankruptcy for 20 years you are allowed only to barter. You "
                                                  "cannot buy more than you export."}));
}

TEST_F(TradeTest, TheGrowthLineShowsTheEffectOfTheTradeBalance) {
    Open(1, 1);
    dialog->eTrade->setText(QStringLiteral("0"));
    EXPECT_TRUE(dialog->lTradeGrowth->text().isEmpty());
    dialog->eTrade->setText(QString::number(dialog->Maximum()));
    const double g = 100 * game->TradeBalanceEffect(p, y, -dialog->GetValue());
    if (g < -0.05) {
        // The size of the fall after its verb, never "reduces by -0.4%".
        EXPECT_EQ(dialog->lTradeGrowth->text(),
                  "Trade deficit reduces GDP growth by " + QString::number(-g, 'f', 1) + "%");
    }
    else {
        EXPECT_TRUE(dialog->lTradeGrowth->text().isEmpty());
    }
    Open(2, 1);
    dialog->eTrade->setText(QString::number(dialog->Maximum()));
    const double s = 100 * game->TradeBalanceEffect(p, y, dialog->GetValue());
    if (s > 0.05) {
        EXPECT_TRUE(dialog->lTradeGrowth->text().startsWith("Trade surplus enhances GDP growth by +"));
    }
}

}  // namespace
