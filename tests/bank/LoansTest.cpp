// The bank: the limit of each mode, the amount proposed and booked, the answers at OK, and the
// interest line.
#include "BankFixture.h"

#include "turn/BuildDialog.h"
#include "turn/TfLoansDialog.h"
#include "platform/ui/Controls.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

class LoansTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = std::make_unique<TfLoansDialog>(*game);
    }
    void TearDown() override {
        dialog.reset();
        DialogTest::TearDown();
    }
    void Open(int mode) { Open(mode, game->GetDebt(p, y), game->GetGDP(p, y, true)); }
    void Open(int mode, double debt, double gdp) {
        dialog->Prepare(mode, debt, gdp);
        dialog->show();
    }
    // Types the amount and presses OK; true when the dialog closed with OK.
    bool OkWith(int amount) {
        dialog->setResult(0);
        dialog->eMoney->setText(QString::number(amount));
        dialog->bOK->click();
        return dialog->result() == plat::mrOk;
    }
    // Lowers the free funds to the amount, as other spending of the turn would.
    void FundsTo(double funds) { game->AddPointsSpent(8, game->FreeBudget(p, y) - funds); }

    std::unique_ptr<TfLoansDialog> dialog;
};

// The fixture's region in 1900: debt 275.7, GDP 919, free funds 1401, nothing borrowed yet.
TEST_F(LoansTest, EachModeProposesItsLimitAndBooksTheSignedAmountAtOk) {
    struct Case {
        int mode;
        int limit;
        int sign;
        const char* question;
        const char* button;
    };
    const Case cases[] = {
        {1, 275, 1, "How much would you like to borrow, Sir?", "Take loan"},   // 30 % of 919
        {2, 276, -1, "How much would you like to repay, Sir?", "Repay loan"},  // the whole debt
        {3, 1401, -1, "How much would you like to save, Sir?", "Save money"},  // the free funds
    };
    turntest::Answerer boxes({}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Open(c.mode);
        EXPECT_EQ(dialog->lWelcome->text(), QString::fromLatin1(c.question));
        EXPECT_EQ(dialog->bOK->text(), QString::fromLatin1(c.button));
        EXPECT_EQ(dialog->lMax->text(), QString::number(c.limit));
        EXPECT_EQ(dialog->eMoney->Value(), c.limit);
        EXPECT_EQ(dialog->slMoney->value(), c.limit);
        EXPECT_TRUE(OkWith(c.limit));
        EXPECT_EQ(dialog->GetSignedAmount(), c.sign * c.limit);
        Open(c.mode);
        EXPECT_TRUE(OkWith(0));
        EXPECT_EQ(dialog->GetSignedAmount(), 0);
    }
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(LoansTest, NegativeAmountsAndBorrowingBeyondTheLimitsAreRefusedAndTheDialogStaysOpen) {
    turntest::Answerer boxes({}, true);
    for (int mode = 1; mode <= 3; ++mode) {
        Open(mode);
        EXPECT_FALSE(OkWith(-3));
        EXPECT_TRUE(dialog->isVisible());
    }
    // Typing beyond 30 % of the GDP while the slider stands at its maximum.
    Open(1);
    EXPECT_FALSE(OkWith(300));
    // A debt of 1.9 times the GDP leaves 0.1 GDP to borrow; typing 0.2 GDP would owe more than 2x.
    Open(1, 1.9 * 919, 919);
    EXPECT_EQ(dialog->lMax->text(), QStringLiteral("92"));
    EXPECT_FALSE(OkWith(184));
    EXPECT_TRUE(OkWith(92));
    const std::vector<QString> expected = {"Must be >0", "Must be >0", "Must be >0",
                                           "You cannot borrow more than 30% of GDP", "You cannot owe more than 2xGDP"};
    EXPECT_EQ(boxes.texts, expected);
}

TEST_F(LoansTest, AmountsThatCostMoneyAreCheckedAgainstTheFundsAsTheyAreAtOk) {
    turntest::Answerer boxes({}, true);
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        Open(mode);
        const int proposed = dialog->eMoney->Value();
        // The funds shrink after the dialog priced its limit.
        FundsTo(100);
        EXPECT_FALSE(OkWith(proposed));
        EXPECT_TRUE(OkWith(100));
        EXPECT_EQ(dialog->GetSignedAmount(), -100);
        game->AddPointsSpent(8, -(game->GetPointsSpent(p, y, 8)));
    }
    EXPECT_EQ(boxes.texts, (std::vector<QString>{"Not enough money", "Not enough money"}));
}

TEST_F(LoansTest, RepayingSavingAndWithdrawingHoldATypedAmountToTheLimit) {
    turntest::Answerer boxes({}, false);
    Open(2);
    dialog->eMoney->setText(QStringLiteral("5000"));
    EXPECT_EQ(dialog->eMoney->Value(), 276);
    EXPECT_EQ(dialog->slMoney->value(), 276);
    // Withdrawing: savings of 100, free funds of -30: at most the shortfall.
    FundsTo(-30);
    Open(4, -100, 919);
    EXPECT_EQ(dialog->lMax->text(), QStringLiteral("30"));
    dialog->eMoney->setText(QStringLiteral("80"));
    EXPECT_EQ(dialog->eMoney->Value(), 30);
    EXPECT_TRUE(OkWith(30));
    EXPECT_EQ(dialog->GetSignedAmount(), 30);
    // With positive free funds every saving may be withdrawn.
    FundsTo(10);
    Open(4, -100, 919);
    EXPECT_EQ(dialog->lMax->text(), QStringLiteral("100"));
    EXPECT_TRUE(boxes.texts.empty());
}

// The sum is dragged: a press jumps the thumb, which follows the mouse until released, and the
// edit and the interest line follow it; OK books what was dragged to.
TEST_F(LoansTest, TheSliderIsDraggedAndTheSumFollows) {
    Open(3);
    plat::Slider* s = dialog->slMoney;
    const int row = s->height() / 2;
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(s->width() / 2, row));
    EXPECT_EQ(dialog->eMoney->Value(), s->ValueAt(s->width() / 2));
    for (const int x : {s->width() / 3, s->width() / 8}) {
        QTest::mouseMove(s, QPoint(x, row));
        EXPECT_EQ(s->value(), s->ValueAt(x));
        EXPECT_EQ(dialog->eMoney->Value(), s->value());
    }
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(s->width() / 8, row));
    const int sum = s->value();
    ASSERT_LT(sum, 276);
    EXPECT_EQ(dialog->lInterestRate->text(),
              plat::Tr("The interest rate on your debt: ") +
                  turn::Fixed(game->LoanInterestRate(p, y, 276 - sum), 2) + plat::Tr("% a year"));
    dialog->bOK->click();
    ASSERT_EQ(dialog->result(), plat::mrOk);
    EXPECT_EQ(dialog->GetSignedAmount(), -sum);
}

TEST_F(LoansTest, AModeWithoutRoomDisablesItsAmountAndOk) {
    // A loan of 30 % of the GDP already taken this turn.
    game->AddDebtThisYear(276);
    Open(1);
    EXPECT_FALSE(dialog->eMoney->isEnabled());
    EXPECT_FALSE(dialog->slMoney->isEnabled());
    EXPECT_FALSE(dialog->bOK->isEnabled());
    EXPECT_TRUE(dialog->lMax->text().isEmpty());
    // Repaying with negative free funds.
    FundsTo(-50);
    Open(2);
    EXPECT_FALSE(dialog->bOK->isEnabled());
    EXPECT_TRUE(dialog->bCancel->isEnabled());
}

// The interest line names the rate of the debt after the operation, in these words alone.
TEST_F(LoansTest, TheInterestLineNamesTheRateOfTheDebtAfterTheOperation) {
    Open(2);
    const double debt = std::nearbyint(game->GetDebt(p, y));
    dialog->eMoney->setText(QStringLiteral("276"));
    EXPECT_EQ(dialog->lInterestRate->text(), QStringLiteral("No debt"));
    dialog->eMoney->setText(QStringLiteral("100"));
    EXPECT_EQ(dialog->lInterestRate->text(), QStringLiteral("The interest rate on your debt: ") +
                                                 turn::Fixed(game->LoanInterestRate(p, y, debt - 100), 2) +
                                                 QStringLiteral("% a year"));
    Open(3, 0, game->GetGDP(p, y, true));
    dialog->eMoney->setText(QStringLiteral("50"));
    EXPECT_EQ(dialog->lInterestRate->text(), QStringLiteral("The interest rate on your savings: ") +
                                                 turn::Fixed(game->LoanInterestRate(p, y, -50), 2) +
                                                 QStringLiteral("% a year"));
}

TEST_F(LoansTest, ADialogClosedWithoutOkLeavesTheModelAsItWas) {
    const uint64_t before = Hash();
    for (int mode = 1; mode <= 4; ++mode) {
        Open(mode);
        dialog->bCancel->click();
        EXPECT_EQ(dialog->result(), plat::mrCancel);
    }
    EXPECT_EQ(Hash(), before);
}

}  // namespace
