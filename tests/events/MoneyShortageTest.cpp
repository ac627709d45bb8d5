// The money-shortage dialog: each way out (lower welfare, a tax or stimulus policy, security,
// borrowing, default) changes the current year and the events screen's snapshot alike, and the
// lines show what the model holds.
#include "EventsFixture.h"

#include "model/RefreshMode.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"
#include "shell/GameWindows.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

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
    ASSERT_GE(F().ActionCost(P(), Y(), "WarOnTerror"), 1);
    ASSERT_FALSE(dialog->cbSecurity->isHidden());
    dialog->cbSecurity->SetItemIndex(0, true);
    int slot = -1;
    EXPECT_EQ(Both("WarOnTerror", &slot), 0);
    EXPECT_EQ(slot, 0);
    // The next opening offers no line for a policy that costs nothing.
    Open();
    EXPECT_TRUE(dialog->cbSecurity->isHidden());
    EXPECT_TRUE(dialog->cbStability->isHidden() == (F().ActionCost(P(), Y(), "Stability") < 1));
}

// The row of the debt shows the money booked on it this turn with the sign it has in the funds,
// under a name that says what it is.
TEST_F(MoneyShortageTest, TheDebtLineShowsTheTurnsBookingAsItCountsInTheFunds) {
    F().LoansAllowed = 1;
    turn::RegisteredTurnDialogs().loans = [](int, double, double) { return turn::LoanOutcome{plat::mrOk, 858}; };
    Open();
    const double before = F().FreeBudget(P(), Y());
    const int booked = F().GetDebtThisYear(P(), Y());
    QTest::mouseClick(dialog->bBorrow, Qt::LeftButton);
    ASSERT_EQ(F().GetDebtThisYear(P(), Y()), booked + 858);
    EXPECT_DOUBLE_EQ(F().FreeBudget(P(), Y()) - before, 858);
    EXPECT_EQ(dialog->lDebtInterest->text(), QStringLiteral("Borrowed or withdrawn this turn"));
    EXPECT_EQ(dialog->lDebtCost->text(), QStringLiteral("+") + QString::number(booked + 858));
    F().AddDebtThisYear(-(booked + 858) - 300);
    Open();
    EXPECT_EQ(dialog->lDebtInterest->text(), QStringLiteral("Repaid or saved this turn"));
    EXPECT_EQ(dialog->lDebtCost->text(), QStringLiteral("-300"));
    EXPECT_TRUE(dialog->bDefault->isEnabled() || !shell::RegisteredGameWindows().showDecision);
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

// Any debt below nothing is savings for the last line, even savings that round to nothing; the
// button withdraws savings, and where they round to nothing it asks the bank for a loan, which a
// region barred from borrowing (a default less than 30 years ago) does not get that way.
TEST_F(MoneyShortageTest, TheBankLineCountsAnyDebtBelowNothingAsSavings) {
    struct Case {
        double debt;
        bool defaulted;  // a default ten years ago
        const char* line;
        const char* button;
        const char* amount;
        int mode;  // the bank's mode the button opens, 0 when it is disabled
    };
    int asked = 0;
    turn::RegisteredTurnDialogs().loans = [&](int mode, double, double) {
        asked = mode;
        return turn::LoanOutcome{plat::mrCancel, 0};
    };
    F().LoansAllowed = 1;
    for (const Case c : {Case{-1234.4, false, "Savings available", "Withdraw saved money", "+1234", 4},
                         Case{-1234.4, true, "Savings available", "Withdraw saved money", "+1234", 4},
                         Case{-0.3, false, "Savings available", "Withdraw saved money", "+0", 1},
                         Case{-0.3, true, "Savings available", "Withdraw saved money", "+0", 0},
                         Case{0, true, "Loan available", "Borrow money from bank", "0", 0}}) {
        SCOPED_TRACE(testing::Message() << c.debt << (c.defaulted ? ", defaulted" : ""));
        F().Debt(P(), Y()) = c.debt - F().GetDebtThisYear(P(), Y());
        F().DefaultOnDebt(P(), Y() - 10) = c.defaulted ? 1 : 0;
        Open();
        EXPECT_EQ(dialog->lBorrow->text(), QString::fromLatin1(c.line));
        EXPECT_EQ(dialog->bBorrow->text(), QString::fromLatin1(c.button));
        EXPECT_EQ(dialog->lLoanAv->text(), QString::fromLatin1(c.amount));
        ASSERT_EQ(dialog->bBorrow->isEnabled(), c.mode != 0);
        if (!c.mode) continue;
        asked = 0;
        QTest::mouseClick(dialog->bBorrow, Qt::LeftButton);
        EXPECT_EQ(asked, c.mode);
    }
}

TEST_F(MoneyShortageTest, DefaultIsOfferedWhileTheDebtIsServedAndClearsItOnlyWhenAccepted) {
    int decisions = 0;
    int answer = plat::mrCancel;
    shell::RegisteredGameWindows().showDecision = [&](rules::DecisionKind kind, int, bool) {
        EXPECT_EQ(kind, rules::DecisionKind::Default);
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

// The welfare step names the welfare one level less saves, and the lists show their items as they
// are; working out those lines changes nothing of the world.
TEST_F(LateMoneyShortageTest, TheWelfareStepNamesItsSavingAndTheListsTheirItems) {
    StartGame(2030);
    ASSERT_TRUE(MakeHappen({"Drought"}));
    TfEventsNoMoney* dialog = fEventsNoMoney;
    F().Welfare(P(), Y()) = 6;
    for (int year : {Y(), 2201}) {
        F().SetValI(P(), year, "MedicalPersistentPollutionProtection", 2);
        F().SetValI(P(), year, "WarOnTerror", 3);
    }
    F().IsTrackPollutionPersistent = 1;
    // The dialog redraws the turn screen behind it; its own lines leave the world as that finds it.
    ASSERT_TRUE(fEvents->ProcessActions(false));
    Screen().RefreshScreen(vd::RefreshMode::Redraw);
    const uint64_t world = vd::CombinedHash(vd::SharedStateHashes(F()));
    dialog->UpdateBudget(true);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(F())), world);
    ASSERT_FALSE(dialog->cbMedical->isHidden());
    EXPECT_EQ(dialog->bWelfare->text(),
              plat::Tr("Reduce welfare spendings") + " (" + QString::number(-F().WelfareLowerSaving()) + ")");
    for (plat::ComboBox* list : {dialog->cbMedical, dialog->cbSecurity, dialog->cbStability, dialog->cbGDPGrowthModifier}) {
        SCOPED_TRACE(list->objectName().toStdString());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemText(i), plat::Tr(list->itemData(i).toString().toStdString()));
    }
}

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

// The lines of geoengineering, security, stability and medical protection stand exactly while
// their conditions hold, at every recomputation of an opening: a step that ends the cost (or the
// game's tracking of persistent pollution) takes the line away and the dialog closes up beneath
// it; the condition holding again brings the line back.
TEST_F(LateMoneyShortageTest, EachOptionalLineFollowsItsConditionAtEveryRecomputation) {
    StartGame(2030);
    ASSERT_TRUE(MakeHappen({"Drought"}));
    TfEventsNoMoney* dialog = fEventsNoMoney;
    ASSERT_TRUE(F().IsAvailable(P(), Y(), "Climate"));
    ASSERT_TRUE(F().IsAvailable(P(), Y(), "PollutionPersistent"));
    auto both = [&](const char* key, int value) {
        F().SetValI(P(), Y(), key, value);
        F().SetValI(P(), kSlot, key, value);
    };
    struct Case {
        const char* line;
        QWidget* control;
        std::function<void()> bringOn;  // the condition holds
        std::function<void()> end;      // what takes it away, as the player or the game does it
    };
    const Case cases[] = {
        {"geoengineering", dialog->bGeoengineering, [&] { both("Geoengineering", 1); },
         [&] { QTest::mouseClick(dialog->bGeoengineering, Qt::LeftButton); }},
        {"security", dialog->cbSecurity, [&] { both("WarOnTerror", 2); }, [&] { dialog->cbSecurity->SetItemIndex(0, true); }},
        {"stability", dialog->cbStability, [&] { both("Stability", 1); }, [&] { dialog->cbStability->SetItemIndex(0, true); }},
        {"medical", dialog->cbMedical, [&] { F().IsTrackPollutionPersistent = 1; },
         [&] {
             F().IsTrackPollutionPersistent = 0;
             dialog->UpdateBudget(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.bringOn();
        dialog->UpdateBudget(true);
        ASSERT_FALSE(c.control->isHidden());
        const int height = dialog->height();
        c.end();
        EXPECT_TRUE(c.control->isHidden());
        EXPECT_LT(dialog->height(), height);
        EXPECT_LT(dialog->bOK->geometry().bottom(), dialog->height());
        c.bringOn();
        dialog->UpdateBudget(false);
        EXPECT_FALSE(c.control->isHidden());
        EXPECT_EQ(dialog->height(), height);
    }
}

}  // namespace
