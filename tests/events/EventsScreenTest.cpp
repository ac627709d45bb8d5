// The events screen: the rows of the turn, visiting them, the confirm button and its funds
// check, closing the window, the pages that answer together, and an error in the final step.
#include "EventsFixture.h"

#include "model/EnergyTypes.h"
#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "outcome/EventCaptions.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfrEvent.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"
#include "rules/BuildRules.h"
#include "shell/GameWindows.h"
#include "shell/TfMessageDlgQXV.h"
#include "TextFit.h"
#include "turn/TfBuild1.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

QString Option(const std::string& event) {
    return fEvents->frEvent1->PageOf(event).combo->currentData().toString();
}

class EventsScreenTest : public EventsTest {
protected:
    // A turn after the first whose GDP fell by two thirds in five years, which makes a nuclear
    // accident certain.
    void CertainAccident() {
        F().StartYear = Y() - 10;
        F().GDP(P(), Y() - 5) = 3 * F().GDP(P(), Y());
        ASSERT_DOUBLE_EQ(F().EventProbability(P(), Y(), "NuclearAccident", 0), 1.0);
    }
    // A turn of 2030 in which terrorists with biotech can make a deadly virus, and one is drawn.
    void StartWithAVirus() {
        StartGame(2030);
        F().IsTerrorism = 1;
        for (int t = Y(); t <= 2200; ++t) F().TechnologyLevel(P(), t, 0) = 15;
        F().Ev_Random_DeadlyVirus_Severity(P(), Y()) = 20000;
    }
    // Money the turn cannot pay: every response with a cost makes the funds short.
    void SpendEverything() {
        F().AddPointsSpent(2, F().FreeBudget(P(), Y()) + 1);
        F().SnapshotState("Save", 1);
    }
};

// A nuclear war takes in the war and a nuclear accident of its turn: they happened within it, so
// neither is listed among the events that did not happen, whatever their probability.
TEST_F(EventsScreenTest, EventsTakenInByANuclearWarAreNotListedAsUnrealised) {
    StartGame(1960);
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    CertainAccident();
    // A people in revolt against a nuclear power; every draw of the turn the lowest.
    f.AddContentmentModifier(p, y - 5, "Crises", -60);
    // Proliferation learnt in a turn before this one, from its page among that turn's events.
    f.StartYear = y - 5;
    f.SLVisibleAction.At(p, y - 5).push_back("NuclearProliferation");
    f.SLDisplayedInfo.Add("NuclearProliferation");
    for (int t = y; t <= 2200; ++t) f.TechnologyLevel(p, t, 3) = 20;
    f.Ev_Random_War(p, y) = 0;
    f.Ev_Random_WarNuclear(p, y) = 0;
    f.Ev_Random_NuclearAccident(p, y) = 0;
    ASSERT_GT(f.EventProbability(p, y, "WarNuclear", 0), 0);
    ASSERT_TRUE(fEvents->PrepareEventsList(true));
    const auto& shown = f.SLVisibleAction.At(p, y);
    ASSERT_NE(std::find(shown.begin(), shown.end(), "WarNuclear"), shown.end());
    for (const char* e : {"War", "NuclearAccident"}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(std::find(shown.begin(), shown.end(), e), shown.end());
        EXPECT_FALSE(fEvents->RowOf(e).panel->isVisibleTo(fEvents));
    }
}

// "Do nothing" on one's own accident tells it as a coincidence, however likely the turn made it
// (a collapse of the economy makes one certain).
TEST_F(EventsScreenTest, AnAccidentLeftAloneIsToldAsACoincidenceWhateverItsChance) {
    StartGame(1960);
    const QString line = QStringLiteral("lNuclearAccident1");
    const QString coincidence = QStringLiteral("It was just a coincidence of almost impossible factors and bad luck.");
    ASSERT_TRUE(MakeHappen({"NuclearAccident"}));
    EXPECT_EQ(fEvents->findChild<QLabel*>(line)->text(), coincidence);
    CertainAccident();
    ASSERT_TRUE(MakeHappen({"NuclearAccident"}));
    EXPECT_EQ(fEvents->findChild<QLabel*>(line)->text(), coincidence);
}

// A financial crisis tells its cause: debts that cannot be repaid after a default, else the fall
// of the economy (a region with savings has no debts to fail on).
TEST_F(EventsScreenTest, AFinancialCrisisTellsWhetherDebtsOrTheEconomyBroughtIt) {
    StartGame(1960);
    QLabel* line = fEvents->findChild<QLabel*>(QStringLiteral("lFinancialCrisisStarts1"));
    ASSERT_TRUE(MakeHappen({"FinancialCrisisStarts"}));
    EXPECT_EQ(line->text(), QStringLiteral("The economy shrank too far - your financial system collapses."));
    F().DefaultOnDebt(P(), Y() - 5) = 1;
    ASSERT_TRUE(MakeHappen({"FinancialCrisisStarts"}));
    EXPECT_EQ(line->text(), QStringLiteral("Debts cannot be repaid - your financial system collapses."));
}

// The chance an event had when it struck is kept as the screen showed it: the response that
// raises the protection lowers the chance reckoned on the year afterwards, which is not the
// chance the drought had.
TEST_F(EventsScreenTest, TheChanceShownIsKeptWithTheEventWhateverTheResponseChanges) {
    StartGame(2030);
    TfFunc& f = F();
    f.Ev_Random_Drought(P(), Y()) = 0;
    ASSERT_TRUE(fEvents->PrepareEventsList(true));
    const auto& shown = f.SLVisibleAction.At(P(), Y());
    const auto at = std::find(shown.begin(), shown.end(), "Drought");
    ASSERT_NE(at, shown.end());
    const vd::StringList& chances = f.SLVisibleActionP.At(P(), Y());
    ASSERT_EQ(chances.size(), shown.size());
    double kept = -1;
    ASSERT_TRUE(vd::ParseFileReal(chances[std::size_t(at - shown.begin())], kept));
    const QString label = fEvents->findChild<QLabel*>(QStringLiteral("lDroughtProb"))->text();
    EXPECT_EQ(label, QString::fromStdString(plat::FormatFixed(kept * 100, 1)) + QStringLiteral("%"));

    ClickRow("Drought");
    Choose("Drought", 1);
    ASSERT_TRUE(fEvents->ProcessActions(true));
    EXPECT_LT(f.EventProbability(P(), Y(), "Drought", 0), kept - 0.001);
    double after = -1;
    ASSERT_TRUE(vd::ParseFileReal(f.SLVisibleActionP.At(P(), Y())[std::size_t(at - shown.begin())], after));
    EXPECT_EQ(after, kept);
}

// The chances the screen shows are those with which the turn's events were drawn, before any
// response: the first responses, which the screen applies as it lays out the rows, kill people
// and ruin the economy, and reckoned after them a plague that struck would get a smaller chance
// than it had and a nuclear accident that did not happen a certain one.
TEST_F(EventsScreenTest, TheChancesShownAreThoseTheEventsWereDrawnWith) {
    StartGame(2030);
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    f.StartYear = y - 10;
    f.GDP(p, y - 5) = f.GDP(p, y);
    f.NuclearSecurity(p, y, 10, 3) = 4;  // a few reactors, a small chance of an accident
    f.IsTerrorism = 1;
    for (int t = y; t <= 2200; ++t) f.TechnologyLevel(p, t, 0) = 15;  // biotech that can make a virus
    f.Ev_Random_War_Severity(p, y) = 20000;
    f.Ev_Random_DeadlyVirus_Severity(p, y) = 20000;
    std::map<std::string, double> drawn;
    for (const char* e : {"DeadlyVirus", "NuclearAccident"}) drawn[e] = f.EventProbability(p, y, e, 0);
    ASSERT_GT(drawn["DeadlyVirus"], 0.001);
    ASSERT_GT(drawn["NuclearAccident"], 0.001);
    ASSERT_LT(drawn["NuclearAccident"], 0.5);
    ASSERT_TRUE(MakeHappen({"War", "DeadlyVirus"}));
    // The first responses stand in the model now: they changed what the chances are reckoned from.
    ASSERT_LT(f.EventProbability(p, y, "DeadlyVirus", 0), drawn["DeadlyVirus"] - 0.001);
    ASSERT_EQ(f.EventProbability(p, y, "NuclearAccident", 0), 1.0);
    ASSERT_TRUE(fEvents->PossibleEvents().contains(QStringLiteral("NuclearAccident")));
    for (const auto& [e, chance] : drawn) {
        SCOPED_TRACE(e);
        const QLabel* label = fEvents->RowOf(e).probability;
        EXPECT_TRUE(label->isVisibleTo(fEvents));
        EXPECT_EQ(label->text(), QString::fromStdString(plat::FormatFixed(chance * 100, 1)) + QStringLiteral("%"));
    }
}

// The funds the screen shows are those the turn screen shows once the screen is closed: the
// responses' losses (the people and the output a plague took, the harvest of the turn) reckoned
// into the year as the turn screen reckons them. (What the close and the steps after it change
// besides, the plants a war destroys, research and obsolete plants, is the turn screen's to show.)
TEST_F(EventsScreenTest, TheFundsShownAreThoseTheTurnScreenShowsNext) {
    StartWithAVirus();
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    f.AddDebtThisYear(f.GetGDP(p, y, true) * 0.2);  // money enough for the plague
    ASSERT_TRUE(MakeHappen({"Drought", "DeadlyVirus"}));
    const double shown = fEvents->FreeFunds();
    EXPECT_EQ(fEvents->lAvailableFunds->text(),
              plat::Tr("Available funds: ") + QString::fromStdString(plat::FormatFixed(shown, 0)));
    const double straight = f.FreeBudget(p, y);  // read on the year as the responses left it
    ClickRow("DeadlyVirus");
    ASSERT_FALSE(fEvents->bOK->isHidden());
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); });
    EXPECT_EQ(fEvents->exec(), plat::mrOk);
    EXPECT_TRUE(script.Done());
    Screen().RefreshScreen(vd::RefreshMode::Commit);
    EXPECT_EQ(f.FreeBudget(p, y), shown);
    EXPECT_NE(straight, shown) << "the responses change nothing the year's recalculation reckons";
}

// A chance short of certainty is never written as certain, nor one above nothing as none.
TEST(EventChances, AreWrittenWithOneDecimalNeverAsCertainOrNoneWhenTheyAreNot) {
    struct Case {
        double chance;
        const char* shown;
    };
    for (const Case c : {Case{0, "0.0"}, Case{0.0004, "0.1"}, Case{0.0011, "0.1"}, Case{0.113, "11.3"},
                         Case{0.9994, "99.9"}, Case{0.9996, "99.9"}, Case{0.99999, "99.9"}, Case{1, "100.0"}}) {
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(plat::FormatFixed(outcome::ChancePercent(c.chance), 1), c.shown);
    }
}

TEST_F(EventsScreenTest, OccurredRowsStandInListOrderAndTheConfirmButtonWaitsForEveryVisit) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"AirPollution", "Drought"}));
    auto& air = fEvents->RowOf("AirPollution");
    auto& drought = fEvents->RowOf("Drought");
    // The model's order of events, whatever the order of the list.
    EXPECT_LT(drought.panel->y(), air.panel->y());
    // The first event of the list is opened and counts as seen; the other invites a click.
    EXPECT_EQ(fEvents->SelectedRow(), air.panel);
    EXPECT_EQ(fEvents->VisitedEvents(), QStringList{"AirPollution"});
    EXPECT_EQ(drought.answer->text(), plat::Tr("Click to view"));
    EXPECT_EQ(fEvents->frEvent1->pcAction->currentWidget()->objectName(), QStringLiteral("tsAirPollution"));
    EXPECT_TRUE(fEvents->bOK->isHidden());
    EXPECT_FALSE(fEvents->frEvent1->isHidden());

    ClickRow("Drought");
    EXPECT_EQ(fEvents->SelectedRow(), drought.panel);
    EXPECT_EQ(fEvents->frEvent1->pcAction->currentWidget()->objectName(), QStringLiteral("tsDrought"));
    EXPECT_FALSE(fEvents->bOK->isHidden());
    EXPECT_EQ(drought.answer->text(), plat::Tr("Do nothing"));
    // A possible event's row does nothing.
    for (const QString& e : fEvents->PossibleEvents())
        if (e != "AirPollution" && e != "Drought") {
            ClickRow(e.toStdString());
            EXPECT_EQ(fEvents->SelectedRow(), drought.panel);
            break;
        }
}

TEST_F(EventsScreenTest, ChangingAResponseAppliesAllResponsesAgainFromTheSnapshot) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"Drought"}));
    const double before = fEvents->FreeFunds();
    const double protection = F().GetProtectionDrought(P(), Y(), false);
    for (int round = 0; round < 3; ++round) {
        Choose("Drought", 1);
        Choose("Drought", 0);
    }
    // Back and forth books nothing twice.
    EXPECT_DOUBLE_EQ(fEvents->FreeFunds(), before);
    Choose("Drought", 1);
    EXPECT_DOUBLE_EQ(fEvents->FreeFunds(), before - F().ActionCost(P(), 2201, "ProtectionDrought"));
    EXPECT_DOUBLE_EQ(F().GetProtectionDrought(P(), Y(), false), protection + 1);
    EXPECT_EQ(fEvents->RowOf("Drought").answer->text(), plat::Tr("Improve irrigation and water storage"));
}

TEST_F(EventsScreenTest, ClosingBeforeEveryEventWasSeenIsRefusedAndAfterwardsEndsTheTurnLikeOk) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"Drought", "WelfareRiseDemand"}));
    QString refusal;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { fEvents->close(); })
        .Message("bOK", &refusal)
        .Then("TfEvents", [&](QWidget*) {
            ClickRow("WelfareRiseDemand");
            Choose("WelfareRiseDemand", 1);
            // The window manager's close, now that every event was seen.
            fEvents->close();
        });
    const int welfare = F().GetWelfare(P(), 2201);
    const int result = fEvents->exec();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(refusal, plat::Tr("After all events are visited, you will be able to proceed."));
    EXPECT_EQ(result, plat::mrOk);
    // The final application ran: the responses are in the model and recorded.
    EXPECT_EQ(F().GetWelfare(P(), Y()), welfare + 1);
    EXPECT_EQ(F().SLVisibleActionT.At(P(), Y()),
              (vd::StringList{F().Tr("Do nothing"), F().Tr("Increase welfare spending")}));
}

TEST_F(EventsScreenTest, AFinalApplicationThatFailsIsUndoneReportedAndTheScreenStaysOpen) {
    StartGame();
    auto& windows = shell::RegisteredGameWindows();
    int notices = 0;
    windows.prepareDeathNotice = [&](int, int, const QString& cause) -> bool {
        ++notices;
        throw std::runtime_error(("no letter for " + cause).toStdString());
    };
    windows.showLetters = [] {};
    F().AddDebtThisYear(F().GetGDP(P(), Y(), true) * 0.2);  // money enough for the war
    ASSERT_TRUE(MakeHappen({"War"}));
    ASSERT_FALSE(fEvents->bOK->isHidden());
    QString report;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bOK", &report)
        .Then("TfEvents", [](QWidget* w) { EXPECT_TRUE(w->isVisible()); static_cast<QDialog*>(w)->done(0); });
    fEvents->exec();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(report.startsWith(QStringLiteral("ProcessActions"))) << report.toStdString();
    // Nothing of the war is left in the turn.
    EXPECT_FALSE(F().StateDiffersFromSnapshot(1));
}

// A step of the screen that fails is reported under the label of that step, naming the row it
// failed on where it has one, and the screen goes on with the rest: here the model names an event
// the screen has no row for, and a page lacks its label of the actions.
TEST_F(EventsScreenTest, AStepThatFailsIsReportedUnderItsOwnLabelAndTheRestGoesOn) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"Drought", "FlashFloods"}));
    F().EventNames.insert(F().EventNames.begin(), "Unheard");
    F().SLVisibleAction.At(P(), Y()).push_back("Unheard");
    F().SLVisibleActionT.At(P(), Y()).push_back(std::string());
    // The messages the action brings, in order.
    auto reported = [](int count, const std::function<void()>& act) {
        std::vector<QString> seen(static_cast<std::size_t>(count));
        {
            ModalScript script;
            for (QString& text : seen) script.Message(QStringLiteral("bOK"), &text);
            act();
            EXPECT_TRUE(script.Done());
        }
        QStringList reports(seen.begin(), seen.end());
        return reports.join(QStringLiteral(" | ")).toStdString();
    };
    auto answer = [](const std::string& e) { return fEvents->RowOf(e).answer->text(); };

    EXPECT_EQ(reported(1, [&] { ClickRow("FlashFloods"); }), "Display Events List X Unheard");
    // The rows after it show their responses all the same.
    EXPECT_EQ(answer("Drought"), plat::Tr("Do nothing"));
    EXPECT_EQ(answer("FlashFloods"), plat::Tr("Do nothing"));

    TfrEvent::Page& page = fEvents->frEvent1->PageOf("Drought");
    QLabel* const actions = page.actions;
    page.actions = nullptr;
    EXPECT_EQ(reported(4, [] { fEvents->DisplayEventsList(); }),
              "Display Events List1 Unheard | Error label Drought | Display Events List X Unheard | "
              "Display Events List X Unheard");
    page.actions = actions;
    // Laid out none the less: both rows, the funds and the page of the flash floods.
    EXPECT_TRUE(fEvents->RowOf("Drought").panel->isVisibleTo(fEvents));
    EXPECT_TRUE(fEvents->RowOf("FlashFloods").panel->isVisibleTo(fEvents));
    EXPECT_TRUE(fEvents->lAvailableFunds->text().startsWith(plat::Tr("Available funds: ")));
    EXPECT_EQ(fEvents->frEvent1->PageOf("FlashFloods").actions->text(), plat::Tr("Available actions"));
    F().EventNames.erase(F().EventNames.begin());
}

TEST_F(EventsScreenTest, ShortOfMoneyThePlayerMayDropTheUpgradesAndGoOn) {
    StartGame();
    SpendEverything();
    ASSERT_TRUE(MakeHappen({"Drought", "AirPollution", "WelfareRiseDemand"}));
    ClickRow("Drought");
    Choose("Drought", 1);
    ClickRow("AirPollution");
    Choose("AirPollution", 1);
    ClickRow("WelfareRiseDemand");
    EXPECT_EQ(fEvents->bOK->text(), plat::Tr("Not enough money - click to see the available options"));
    QString question;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bYes", &question);
    EXPECT_EQ(fEvents->exec(), plat::mrOk);
    EXPECT_TRUE(script.Done());
    // The question names the upgrades that go, and nothing else.
    EXPECT_EQ(question.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts),
              (QStringList{plat::Tr("You have not enough funds!"), plat::Tr("Drought protections will not be upgraded"),
                           plat::Tr("Air pollution protections will not be upgraded")}));
    // The turn's other spending leaves the funds 1 short without the upgrades too: the player
    // goes on short all the same.
    EXPECT_DOUBLE_EQ(F().FreeBudget(P(), Y()), -1);
    EXPECT_EQ(Option("Drought"), QStringLiteral("Do nothing"));
    EXPECT_EQ(Option("AirPollution"), QStringLiteral("Do nothing"));
    EXPECT_DOUBLE_EQ(F().GetProtectionDrought(P(), Y(), false), F().GetProtectionDrought(P(), 2201, false));
}

TEST_F(EventsScreenTest, FreeingFundsByHandKeepsTheScreenOpenWithTheNewFunds) {
    StartGame();
    SpendEverything();
    ASSERT_TRUE(MakeHappen({"Drought"}));
    Choose("Drought", 1);
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bNo")
        .Then("TfEventsNoMoney",
              [&](QWidget* w) {
                  // A policy changed in the dialog stays when the screen applies the responses again.
                  F().SetValI(P(), Y(), "Stability", 0);
                  QTest::mouseClick(w->findChild<QPushButton*>("bOK"), Qt::LeftButton);
              })
        .Then("TfEvents", [](QWidget*) {
            EXPECT_FALSE(fEvents->bOK->isHidden());
            QTest::mouseClick(fEvents->bOK, Qt::LeftButton);
        })
        .Message("bYes");
    EXPECT_EQ(fEvents->exec(), plat::mrOk);
    EXPECT_TRUE(script.Done());
}

// Security forces dropped in the money-shortage dialog stay dropped: the terror page, which
// chooses a level too, shows the dialog's level and the responses apply it.
TEST_F(EventsScreenTest, ASecurityLevelSetInTheMoneyShortageDialogStands) {
    StartGame(2030);
    for (int year : {Y(), 2201}) F().SetValI(P(), year, "WarOnTerror", 5);
    SpendEverything();
    ASSERT_TRUE(MakeHappen({"TerrNuclear"}));
    plat::ComboBox* page = fEvents->frEvent1->PageOf("TerrNuclear").warOnTerror;
    ASSERT_EQ(page->currentIndex(), 5);
    double dialogFunds = 0;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bNo")
        .Then("TfEventsNoMoney",
              [&](QWidget* w) {
                  auto* security = w->findChild<plat::ComboBox*>("cbSecurity");
                  ASSERT_FALSE(security->isHidden());
                  security->SetItemIndex(0, true);
                  dialogFunds = F().FreeBudget(P(), Y());
                  QTest::mouseClick(w->findChild<QPushButton*>("bOK"), Qt::LeftButton);
              })
        .Then("TfEvents", [&](QWidget* w) {
            EXPECT_EQ(page->currentIndex(), 0);
            EXPECT_DOUBLE_EQ(fEvents->FreeFunds(), dialogFunds);
            static_cast<QDialog*>(w)->done(0);
        });
    fEvents->exec();
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(fEvents->ProcessActions(true));
    EXPECT_EQ(F().GetValI(P(), Y(), "WarOnTerror"), 0);
}

// After the money-shortage dialog the funds label, the button and the check at the next press
// take one figure: the funds the turn screen shows once the screen is closed, with the plague's
// dead and lost output reckoned in, whether or not a screen behind has recalculated the year
// meanwhile (here none does). The money borrowed leaves the year a unit above nothing before that
// reckoning and a little below nothing after it, so the screen still asks for funds.
TEST_F(EventsScreenTest, AfterTheMoneyShortageDialogLabelButtonAndCheckTakeOneFigure) {
    StartWithAVirus();
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    f.LoansAllowed = 1;
    SpendEverything();
    ASSERT_TRUE(MakeHappen({"Drought", "DeadlyVirus"}));
    ClickRow("DeadlyVirus");
    ASSERT_LT(fEvents->FreeFunds(), 0);
    double loan = 0;
    turn::RegisteredTurnDialogs().loans = [&](int, double, double) { return turn::LoanOutcome{plat::mrOk, loan}; };
    TfInputData* const screen = fInputData;
    fInputData = nullptr;
    double funds = 0;
    QString label, button, question;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bNo")
        .Then("TfEventsNoMoney",
              [&](QWidget* w) {
                  loan = 1 - f.FreeBudget(p, y);
                  QTest::mouseClick(w->findChild<QPushButton*>("bBorrow"), Qt::LeftButton);
                  ASSERT_DOUBLE_EQ(f.FreeBudget(p, y), 1);
                  QTest::mouseClick(w->findChild<QPushButton*>("bOK"), Qt::LeftButton);
              })
        .Then("TfEvents",
              [&](QWidget*) {
                  funds = fEvents->FreeFunds();
                  label = fEvents->lAvailableFunds->text();
                  button = fEvents->bOK->text();
                  QTest::mouseClick(fEvents->bOK, Qt::LeftButton);
              })
        .Message("bYes", &question);
    EXPECT_EQ(fEvents->exec(), plat::mrOk);
    fInputData = screen;
    EXPECT_TRUE(script.Done());
    EXPECT_LT(funds, -0.001);
    EXPECT_EQ(label, plat::Tr("Available funds: ") + QString::fromStdString(plat::FormatFixed(funds, 0)));
    EXPECT_EQ(button, plat::Tr("Not enough money - click to see the available options"));
    EXPECT_TRUE(question.startsWith(plat::Tr("You have not enough funds!")));
    Screen().RefreshScreen(vd::RefreshMode::Commit);
    EXPECT_DOUBLE_EQ(f.FreeBudget(p, y), funds);
}

// Welfare cut in the money-shortage dialog stays cut when the welfare page raises it: the responses
// are applied again over the snapshot, so the cut is taken beneath the page's rise, and the page
// names the level it raises from. Where the rise is all the welfare there is, the dialog offers
// no cut that the page would only put back.
struct WelfareCutCase {
    int level;  // before the turn's responses
    bool cut;   // the dialog offers a step down
};

class WelfareCutTest : public EventsScreenTest, public ::testing::WithParamInterface<WelfareCutCase> {};

TEST_P(WelfareCutTest, AWelfareCutInTheMoneyShortageDialogStandsUnderTheRiseOnThePage) {
    const WelfareCutCase c = GetParam();
    StartGame(2030);
    F().Welfare(P(), Y()) = c.level;
    F().WelfareChangeThisTurn(P(), Y()) = 0;
    F().AddPointsSpent(2, F().FreeBudget(P(), Y()) + 100);
    ASSERT_TRUE(MakeHappen({"WelfareRiseDemand"}));
    Choose("WelfareRiseDemand", 1);
    ASSERT_EQ(F().GetWelfare(P(), Y()), c.level + 1);
    ASSERT_LT(fEvents->FreeFunds(), 0);
    // What the dialog left and what the screen holds after applying the responses again; compared
    // once the windows are closed.
    struct State {
        int welfare = -1, change = -1;
        double funds = 0;
        QString line;
    } dialog, screen;
    bool offered = false;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bNo")
        .Then("TfEventsNoMoney",
              [&](QWidget* w) {
                  auto* cut = w->findChild<QPushButton*>("bWelfare");
                  offered = cut->isEnabled();
                  if (offered) QTest::mouseClick(cut, Qt::LeftButton);
                  dialog = {F().GetWelfare(P(), Y()), F().GetValI(P(), Y(), "WelfareChangeThisTurn"),
                            F().FreeBudget(P(), Y()), {}};
                  QTest::mouseClick(w->findChild<QPushButton*>("bOK"), Qt::LeftButton);
              })
        .Then("TfEvents", [&](QWidget* w) {
            screen = {F().GetWelfare(P(), Y()), F().GetValI(P(), Y(), "WelfareChangeThisTurn"), fEvents->FreeFunds(),
                      fEvents->frEvent1->PageOf("WelfareRiseDemand").lines[1]->text()};
            static_cast<QDialog*>(w)->done(0);
        });
    fEvents->exec();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(offered, c.cut);
    EXPECT_EQ(dialog.welfare, c.cut ? c.level : c.level + 1);
    EXPECT_EQ(screen.welfare, dialog.welfare);
    EXPECT_EQ(screen.change, dialog.change);
    EXPECT_DOUBLE_EQ(screen.funds, dialog.funds);
    EXPECT_EQ(Option("WelfareRiseDemand"), QStringLiteral("Increase welfare spending"));
    EXPECT_EQ(screen.line.toStdString(), (plat::Tr("Current level: ") + QString::number(dialog.welfare - 1)).toStdString());
    ASSERT_TRUE(fEvents->ProcessActions(true));
    EXPECT_EQ(F().GetWelfare(P(), Y()), dialog.welfare);
    EXPECT_EQ(F().GetValI(P(), Y(), "WelfareForcedRise"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, WelfareCutTest,
                         ::testing::Values(WelfareCutCase{3, true}, WelfareCutCase{0, false}),
                         [](const auto& info) { return "From" + std::to_string(info.param.level); });

// Savings a war took its share of stay taken when the money-shortage dialog withdraws what is left
// and borrows on top: the responses, applied again over the snapshot, reckon the savings the turn
// holds, not the money that the dialog booked.
TEST_F(EventsScreenTest, SavingsLostInAWarStayLostWhenTheDialogBorrowsBeyondThem) {
    StartGame(2030);
    F().LoansAllowed = 1;
    F().Debt(P(), Y()) = -1000;
    ASSERT_EQ(F().GetDebtThisYear(P(), Y()), 0);
    F().Ev_Random_War_Severity(P(), Y()) = 20000;
    SpendEverything();
    ASSERT_TRUE(MakeHappen({"War"}));
    const double kept = F().EventImpact(P(), Y(), "War", "GDP", 0);
    ASSERT_LT(kept, 0.99);
    ASSERT_DOUBLE_EQ(F().GetDebt(P(), Y()), -1000 * kept);
    std::vector<int> modes;
    turn::RegisteredTurnDialogs().loans = [&](int mode, double debt, double) {
        modes.push_back(mode);
        // Every saved unit withdrawn, then a loan larger than the share the war took.
        return turn::LoanOutcome{plat::mrOk, mode == 4 ? std::nearbyint(-debt) : 1000.0};
    };
    // The debt and funds the dialog left and those the screen holds after applying the responses
    // again; compared once the windows are closed.
    double debt = 0, funds = 0, screenDebt = 0, screenFunds = 0;
    ModalScript script;
    script.Then("TfEvents", [](QWidget*) { QTest::mouseClick(fEvents->bOK, Qt::LeftButton); })
        .Message("bNo")
        .Then("TfEventsNoMoney",
              [&](QWidget* w) {
                  auto* bank = w->findChild<QPushButton*>("bBorrow");
                  QTest::mouseClick(bank, Qt::LeftButton);
                  QTest::mouseClick(bank, Qt::LeftButton);
                  debt = F().GetDebt(P(), Y());
                  funds = F().FreeBudget(P(), Y());
                  QTest::mouseClick(w->findChild<QPushButton*>("bOK"), Qt::LeftButton);
              })
        .Then("TfEvents", [&](QWidget* w) {
            screenDebt = F().GetDebt(P(), Y());
            screenFunds = fEvents->FreeFunds();
            static_cast<QDialog*>(w)->done(0);
        });
    fEvents->exec();
    ASSERT_TRUE(script.Done());
    EXPECT_DOUBLE_EQ(screenDebt, debt);
    EXPECT_DOUBLE_EQ(screenFunds, funds);
    EXPECT_EQ(modes, (std::vector<int>{4, 1}));
    EXPECT_GT(debt, 0);
    ASSERT_TRUE(fEvents->ProcessActions(true));
    EXPECT_DOUBLE_EQ(F().GetDebt(P(), Y()), debt);
}

TEST_F(EventsScreenTest, NuclearPagesAnswerTogetherByTheResponseNotItsPlace) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"NuclearAccident", "TerrNuclear"}));
    // The accident's list has "Improve building standards" where the terror's has none.
    const int now = fEvents->frEvent1->PageOf("NuclearAccident").combo->findData(QStringLiteral("Phase-out nuclear tech. - now"));
    ASSERT_GT(now, fEvents->frEvent1->PageOf("TerrNuclear").combo->findData(QStringLiteral("Phase-out nuclear tech. - now")));
    Choose("NuclearAccident", now);
    EXPECT_EQ(Option("TerrNuclear"), QStringLiteral("Phase-out nuclear tech. - now"));
    // The other page's lines follow its new response.
    EXPECT_EQ(fEvents->frEvent1->PageOf("TerrNuclear").lines[0]->text(),
              plat::Tr("No new will be build, all existing will be closed immediately."));
    // A response that the other list does not have leaves it as it was.
    Choose("NuclearAccident", fEvents->frEvent1->PageOf("NuclearAccident").combo->findData(
                                  QStringLiteral("Improve building standards")));
    EXPECT_EQ(Option("TerrNuclear"), QStringLiteral("Phase-out nuclear tech. - now"));
    Choose("NuclearAccident", 0);
    EXPECT_EQ(Option("TerrNuclear"), QStringLiteral("Do nothing"));
}

// The accidents at home and in another region in one turn, "Improve building standards" chosen on
// the first page and carried to the second: both pages promise the standard one level up, and
// that is what the turn leaves, with nuclear plants still allowed (no phase-out) at that level.
TEST_F(EventsScreenTest, LinkedAccidentPagesRaiseTheStandardOnceAndLeaveBuildingAllowed) {
    StartGame(2030);
    TfFunc& f = F();
    f.Extraction(P(), Y(), vd::ukNuclear) = 12;
    const int standard = f.GetValI(P(), Y(), "NuclearPolicyStandard");
    ASSERT_TRUE(MakeHappen({"NuclearAccident", "NuclearAccident_Other"}));
    const int improve =
        fEvents->frEvent1->PageOf("NuclearAccident").combo->findData(QStringLiteral("Improve building standards"));
    ASSERT_GT(improve, 0);
    Choose("NuclearAccident", improve);
    ClickRow("NuclearAccident_Other");
    EXPECT_EQ(Option("NuclearAccident_Other"), QStringLiteral("Improve building standards"));
    const QString promise = plat::Tr("Minimal security standards level will rise to ") + QString::number(standard + 1);
    for (const char* e : {"NuclearAccident", "NuclearAccident_Other"})
        EXPECT_EQ(fEvents->frEvent1->PageOf(e).lines[0]->text(), promise) << e;

    ASSERT_TRUE(fEvents->ProcessActions(true));
    EXPECT_EQ(f.GetValI(P(), Y(), "NuclearPolicyStandard"), standard + 1);
    EXPECT_EQ(f.NuclearPhaseOutState(P(), Y()), 0);
    EXPECT_EQ(rules::NuclearBuildBan(f).state, rules::NuclearBan::None);
    TfBuild1 build(f);
    build.Prepare(vd::ukNuclear);
    EXPECT_EQ(build.GetSecurityLevel(), standard + 1);
    EXPECT_EQ(build.lSecurityLevel->text(), plat::Tr("Security level. Min.: ") + QString::number(standard + 1));
}

class GermanEventsScreenTest : public EventsScreenTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp("2");
    }
};

TEST_F(GermanEventsScreenTest, ResponsesAreReadByTheirOptionAndRecordedInThePlayersLanguage) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"MassExtinction"}));
    Choose("MassExtinction", 2);
    ASSERT_TRUE(fEvents->ProcessActions(true));
    EXPECT_EQ(F().GetValI(P(), Y(), "HabitatProtection"), 2);
    const std::string german = F().Tr("Let's give them a real chance");
    EXPECT_NE(german, "Let's give them a real chance");
    EXPECT_EQ(F().SLVisibleActionT.At(P(), Y()).at(0), german);
}

}  // namespace
