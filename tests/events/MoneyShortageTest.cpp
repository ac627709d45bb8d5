// The money-shortage dialog: each way out (lower welfare, a tax or stimulus policy, security,
// borrowing, default) changes the current year and the events screen's snapshot alike, and the
// lines show what the model holds.
#include "EventsFixture.h"

#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"
#include "shell/GameWindows.h"
#include "turn/TurnDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kSlot = 2201;

class MoneyShortageTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        StartGame();
        ASSERT_TRUE(MakeHappen({"Drought"}));
        dialog = fEventsNoMoney;
    }
    void Open() { dialog->UpdateBudget(true); }
    // A value of the current year and of the snapshot the events screen applies from.
    int Both(const char* key, int* slot) {
        *slot = F().GetValI(P(), kSlot, key);
        return F().GetValI(P(), Y(), key);
    }

    TfEventsNoMoney* dialog = nullptr;
};

TEST_F(MoneyShortageTest, LoweringWelfareReachesTheYearAndTheSnapshot) {
    F().Welfare(P(), Y()) = 3;
    Open();
    ASSERT_TRUE(dialog->bWelfare->isEnabled());
    QTest::mouseClick(dialog->bWelfare, Qt::LeftButton);
    int slot = 0;
    EXPECT_EQ(Both("Welfare", &slot), 2);
    EXPECT_EQ(slot, 2);
    // The screen applies its responses again from the snapshot: the cut stays.
    ASSERT_TRUE(fEvents->ProcessActions(false));
    EXPECT_EQ(F().GetWelfare(P(), Y()), 2);
    F().Welfare(P(), Y()) = 0;
    F().SetValI(P(), kSlot, "Welfare", 0);
    Open();
    EXPECT_FALSE(dialog->bWelfare->isEnabled());
}

TEST_F(MoneyShortageTest, TheTaxListOffersTheValuesOfTheRegionsWealthAndWritesBoth) {
    Open();
    const double w = F().GDPPerCapita(P(), Y());
    const int k = w > 20 ? 0 : w > 10 ? 1 : w > 5 ? 2 : w > 2 ? 3 : 4;
    ASSERT_EQ(dialog->cbGDPGrowthModifier->count(), 11 - 2 * k);
    EXPECT_EQ(dialog->cbGDPGrowthModifier->currentIndex(), F().GetValI(P(), Y(), "GDPGrowthModifier") - k);
    dialog->cbGDPGrowthModifier->SetItemIndex(dialog->cbGDPGrowthModifier->count() - 1, true);
    int slot = 0;
    EXPECT_EQ(Both("GDPGrowthModifier", &slot), 10 - k);
    EXPECT_EQ(slot, 10 - k);
    // A stimulus costs money: its line is red and negative.
    EXPECT_TRUE(dialog->lGDPGrowthModifierCost->text().startsWith('-'));
}

TEST_F(MoneyShortageTest, ARunningSecurityCostCanBeCutAndAFreeOneIsNotOffered) {
    F().SetValI(P(), Y(), "WarOnTerror", 2);
    Open();
    if (F().ActionCost(P(), Y(), "WarOnTerror") >= 1) {
        ASSERT_FALSE(dialog->cbSecurity->isHidden());
        dialog->cbSecurity->SetItemIndex(0, true);
        int slot = -1;
        EXPECT_EQ(Both("WarOnTerror", &slot), 0);
        EXPECT_EQ(slot, 0);
    }
    EXPECT_TRUE(dialog->cbSecurity->isHidden());
    EXPECT_TRUE(dialog->cbStability->isHidden() == (F().ActionCost(P(), Y(), "Stability") < 1));
}

TEST_F(MoneyShortageTest, BorrowingBooksTheBanksAmountInTheYearAndTheSnapshot) {
    int asked = 0;
    turn::RegisteredTurnDialogs().loans = [&](int mode, double, double) {
        asked = mode;
        return turn::LoanOutcome{plat::mrOk, 123};
    };
    F().LoansAllowed = 1;
    Open();
    ASSERT_TRUE(dialog->bBorrow->isEnabled());
    EXPECT_TRUE(dialog->lLoanAv->text().startsWith('+'));
    const int before = F().GetDebtThisYear(P(), Y());
    QTest::mouseClick(dialog->bBorrow, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(F().GetDebtThisYear(P(), Y()), before + 123);
    EXPECT_EQ(F().GetValI(P(), kSlot, "DebtTakenThisYear"), before + 123);
    // The bank declined: nothing changes.
    turn::RegisteredTurnDialogs().loans = [](int, double, double) { return turn::LoanOutcome{plat::mrCancel, 50}; };
    QTest::mouseClick(dialog->bBorrow, Qt::LeftButton);
    EXPECT_EQ(F().GetDebtThisYear(P(), Y()), before + 123);
}

TEST_F(MoneyShortageTest, DefaultIsOfferedWhileTheDebtIsServedAndClearsItOnlyWhenAccepted) {
    int decisions = 0;
    int answer = plat::mrCancel;
    shell::RegisteredGameWindows().showDecision = [&](int kind, int, bool) {
        EXPECT_EQ(kind, 40);
        ++decisions;
        return answer;
    };
    Open();
    EXPECT_FALSE(dialog->bDefault->isEnabled());
    F().AddDebtThisYear(-50);
    Open();
    ASSERT_TRUE(dialog->bDefault->isEnabled());
    QTest::mouseClick(dialog->bDefault, Qt::LeftButton);
    EXPECT_EQ(F().GetValI(P(), Y(), "DefaultOnDebt"), 0);
    answer = plat::mrOk;
    QTest::mouseClick(dialog->bDefault, Qt::LeftButton);
    EXPECT_EQ(decisions, 2);
    EXPECT_EQ(F().GetValI(P(), Y(), "DefaultOnDebt"), 1);
    EXPECT_EQ(F().GetValI(P(), kSlot, "DefaultOnDebt"), 1);
    EXPECT_EQ(F().GetValI(P(), kSlot, "DebtTakenThisYear"), 0);
    EXPECT_DOUBLE_EQ(F().GetValD(P(), kSlot, "Debt"), 0);
    EXPECT_FALSE(dialog->bDefault->isEnabled());
}

TEST_F(MoneyShortageTest, TheFundsLineSaysShortageOrSufficientFunds) {
    Open();
    const bool sufficient = F().FreeBudget(P(), Y()) >= 0;
    EXPECT_TRUE(dialog->lCaption->text().startsWith(plat::Tr(sufficient ? "Sufficient funds: " : "Money shortage: ")));
    F().AddPointsSpent(2, F().FreeBudget(P(), Y()) + 10);
    Open();
    EXPECT_TRUE(dialog->lCaption->text().startsWith(plat::Tr("Money shortage: ")));
}

class LateMoneyShortageTest : public EventsTest {};

TEST_F(LateMoneyShortageTest, GeoengineeringIsCutOneLevelAtATimeInTheYearAndTheSnapshot) {
    StartGame(1970);
    F().Geoengineering(P(), Y()) = 2;
    ASSERT_TRUE(MakeHappen({"Drought"}));
    fEventsNoMoney->UpdateBudget(true);
    ASSERT_FALSE(fEventsNoMoney->bGeoengineering->isHidden());
    EXPECT_TRUE(fEventsNoMoney->bGeoengineering->text().startsWith(plat::Tr("Reduce geoengineering projects")));
    QTest::mouseClick(fEventsNoMoney->bGeoengineering, Qt::LeftButton);
    EXPECT_EQ(F().GetGeoengineering(P(), Y()), 1);
    EXPECT_EQ(F().GetGeoengineering(P(), kSlot), 1);
    EXPECT_TRUE(fEventsNoMoney->bGeoengineering->text().startsWith(plat::Tr("Stop geoengineering projects")));
    QTest::mouseClick(fEventsNoMoney->bGeoengineering, Qt::LeftButton);
    EXPECT_EQ(F().GetGeoengineering(P(), kSlot), 0);
    EXPECT_TRUE(fEventsNoMoney->bGeoengineering->isHidden());
}

}  // namespace
