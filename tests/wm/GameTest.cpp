// A single player's game under the window manager, minimised and restored as a player does it: the
// start screen before the game, the turn screen in its first and second turns, the turn summary;
// each time the program comes back whole, and every screen the program shows afterwards (the turn
// screen after each close of a turn, the start screen after the game) comes up normal.
#include "GamePlayer.h"
#include "StartFixture.h"
#include "WindowManagerLook.h"

#include "app/TfBackground.h"
#include "app/TfMain.h"
#include "turn/TfEconomyStats.h"
#include "turn/TfInputData.h"

#include <QTest>
#include <QToolButton>

#include <initializer_list>
#include <ostream>

// Texts in failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class GameUnderAWindowManager : public StartTest {
protected:
    // The windows are all on the screen, none minimised; else what is seen is noted.
    void ExpectUp(std::initializer_list<QWidget*> windows, const QString& when) {
        const bool up = wm::WaitUntil([&] {
            for (QWidget* w : windows)
                if (!wm::Up(w)) return false;
            return true;
        });
        if (up) return;
        QStringList seen;
        for (QWidget* w : windows) seen << wm::Describe(w);
        faults << when + ": " + seen.join(QStringLiteral("; "));
    }

    // The window's minimise button, then a click in the task bar on `restored`.
    void MinimiseAndRestore(QWidget* window, std::initializer_list<QWidget*> windows, QWidget* restored,
                            const QString& when) {
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bMinimize")), Qt::LeftButton);
        const bool down = wm::WaitUntil([&] {
            for (QWidget* w : windows)
                if (!wm::Down(w)) return false;
            return true;
        });
        if (!down) faults << when + ": not minimised: " + wm::Describe(window);
        wm::RestoreFromTaskBar(restored);
        ExpectUp(windows, when + ", restored");
    }

    QStringList faults;
};

TEST_F(GameUnderAWindowManager, TheProgramComesBackWholeAndShowsEveryLaterScreenNormal) {
    StartUp();
    GamePlan plan;
    plan.mode = GamePlan::Mode::Single;
    plan.name = QStringLiteral("Ann");
    plan.scenario = 1;
    plan.timeOption = 0;
    plan.actInTurns = false;
    GamePlayer player(plan);
    player.onStartScreen = [&](bool back) {
        if (back) {
            ExpectUp({fBackground, fMain}, QStringLiteral("the start screen after the game"));
            return;
        }
        ExpectUp({fBackground, fMain}, QStringLiteral("the start screen"));
        MinimiseAndRestore(fMain, {fBackground, fMain}, fMain, QStringLiteral("the start screen minimised"));
    };
    int turns = 0;
    player.onTurnStart = [&](const QString& year) {
        const QString when = QStringLiteral("the turn screen of ") + year;
        ExpectUp({fBackground, fInputData}, when);
        ++turns;
        if (turns == 1) MinimiseAndRestore(fInputData, {fBackground, fInputData}, fInputData, when + " minimised");
        if (turns == 2) MinimiseAndRestore(fInputData, {fBackground, fInputData}, fBackground, when + " minimised");
    };
    bool summaryMinimised = false;
    player.onSummary = [&](const QString& year) {
        if (summaryMinimised) return;
        summaryMinimised = true;
        ExpectUp({fBackground, fEconomyStats}, QStringLiteral("the turn summary after ") + year);
        MinimiseAndRestore(fEconomyStats, {fBackground, fEconomyStats}, fEconomyStats,
                           QStringLiteral("the turn summary after ") + year + QStringLiteral(" minimised"));
    };
    player.Play();

    EXPECT_EQ(player.record.errors, QStringList{});
    EXPECT_TRUE(player.record.finalScoreClosed);
    EXPECT_TRUE(player.record.backAtStart);
    EXPECT_GE(turns, 3);
    EXPECT_EQ(faults, QStringList{});
}

}  // namespace
