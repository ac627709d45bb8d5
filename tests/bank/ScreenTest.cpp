// The turn screen with the program's own bank, trade and research dialogs: its commands open
// them and book what they answer.
#include "ScreenFixture.h"

#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "turn/FigureControls.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfDecision.h"
#include "turn/TfInputData.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace {

using BankScreenTest = TurnTest;

// A dialog is made when it is first opened: until then it is not visible either.
bool Visible(const QWidget* dialog) { return dialog && dialog->isVisible(); }

TEST_F(BankScreenTest, TheScreensCommandsOpenTheRealDialogsAndBookWhatTheyAnswer) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const int p = s.Player();
    const int y = s.Year();
    for (const char* name : {"aBorrow", "aRepay", "aBuy1", "aSell3", "aResearch1"}) {
        EXPECT_TRUE(s.CommandBuilt(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(s.Action(QString::fromLatin1(name))->toolTip().contains("Not available")) << name;
    }

    ASSERT_TRUE(s.Action("aBorrow")->isEnabled());
    const double debt = fFunc->GetDebt(p, y);
    QTimer::singleShot(0, [] { fLoansDialog->bOK->click(); });
    s.Action("aBorrow")->trigger();
    EXPECT_GT(fLoansDialog->GetSignedAmount(), 0);
    EXPECT_DOUBLE_EQ(fFunc->GetDebt(p, y), debt + fLoansDialog->GetSignedAmount());

    const int coal = fFunc->GetTraded(p, y, 1);
    const double trade = fFunc->GetPointsSpent(p, y, 5);
    QTimer::singleShot(0, [] { fTradeDialog->bOK->click(); });
    s.Action("aBuy1")->trigger();
    EXPECT_GT(fTradeDialog->GetQuantity(), 0);
    EXPECT_EQ(fFunc->GetTraded(p, y, 1), coal + fTradeDialog->GetQuantity());
    EXPECT_DOUBLE_EQ(fFunc->GetPointsSpent(p, y, 5), trade + fTradeDialog->GetValue());

    // Research: one investment, its message answered, then the dialog closed.
    int messages = 0;
    bool invested = false;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (Visible(fMessageResearch)) {
            ++messages;
            fMessageResearch->bOK->click();
        } else if (Visible(fResearch) && !invested) {
            invested = true;
            // The investment shows its message modally: clicked from outside this timer, which
            // does not fire again while its own handler runs.
            QTimer::singleShot(0, [] { fResearch->bTechResearch[1]->click(); });
        } else if (Visible(fResearch)) {
            fResearch->bOK->click();
        }
    });
    answer.start();
    const int level = fFunc->GetResearchLevel(p, y, 1);
    s.Action("aResearch1")->trigger();
    answer.stop();
    EXPECT_EQ(fFunc->GetResearchLevel(p, y, 1), level + 1);
    EXPECT_GE(messages, 1);
}

// The food policy decision opened from the fields dialog: each policy the player looks at shows
// at once in the fields dialog behind, and Cancel of the decision shows the policy as it was.
TEST_F(BankScreenTest, TheFoodPolicyDecisionRefreshesTheFieldsDialogBehindIt) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    const int p = s.Player();
    const int y = s.Year();
    fFunc->SetAgriculturalPracticesReq(p, y, 2);
    ASSERT_TRUE(s.Action("aBuild5")->isEnabled());
    QString shownBefore, shownWhileOpen, shownAfterCancel;
    int step = 0;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (Visible(fDecision) && step == 1) {
            step = 2;
            // "Cornucopian production": the manual item comes first when the policy is manual.
            const int index = fDecision->cbOptions->count() == 6 ? 5 : 4;
            fDecision->cbOptions->SetItemIndex(index, true);
            shownWhileOpen = fBuildBiomass->bReq->text();
            fDecision->bCancel->click();
        } else if (Visible(fBuildBiomass) && step == 0) {
            step = 1;
            shownBefore = fBuildBiomass->bReq->text();
            // The decision is modal: clicked from outside this timer's handler.
            QTimer::singleShot(0, [] { fBuildBiomass->bReq->click(); });
        } else if (Visible(fBuildBiomass) && step == 2 && !Visible(fDecision)) {
            step = 3;
            shownAfterCancel = fBuildBiomass->bReq->text();
            fBuildBiomass->bOK->click();
        }
    });
    answer.start();
    s.Action("aBuild5")->trigger();
    answer.stop();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(shownBefore, QStringLiteral("As required"));
    EXPECT_EQ(shownWhileOpen, QStringLiteral("Cornucopian production"));
    EXPECT_EQ(shownAfterCancel, QStringLiteral("As required"));
    EXPECT_EQ(fFunc->GetAgriculturalPracticesReq(p, y), 2);
}

// Cancel in the fields dialog over the screen: the world is the one before, and the screen,
// which showed the fields moved, is drawn again from it.
TEST_F(BankScreenTest, TheFieldsDialogCancelledOverTheScreenLeavesTheWorldAndRedrawsIt) {
    StartGameOnScreen();
    TfInputData& s = Screen();
    auto hash = [] { return vd::CombinedHash(vd::SharedStateHashes(*fFunc)); };
    const uint64_t before = hash();
    int drawnAtCancel = -1;
    QTimer::singleShot(0, [&] {
        const int area = fBuildBiomass->slFieldsArea->value();
        fBuildBiomass->slFieldsArea->setValue(area + 20);
        fBuildBiomass->slFieldsArea->setValue(area + 7);
        drawnAtCancel = s.Redraws();
        fBuildBiomass->bCancel->click();
    });
    s.Action("aBuild5")->trigger();
    ASSERT_GE(drawnAtCancel, 0);
    EXPECT_GT(s.Redraws(), drawnAtCancel);
    EXPECT_FALSE(fFunc->StateDiffersFromSnapshot(1));
    EXPECT_EQ(hash(), before);
}

}  // namespace
