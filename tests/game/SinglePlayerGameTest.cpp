// A single-player game played as a player plays it, from the start screen to the final score,
// through the program's windows only: every turn a decision, a plant, a trade and research, each
// through its dialog; every event answered, every letter read, every tab of the final score.
#include "GamePlayer.h"
#include "StartFixture.h"

#include <QSet>

#include <ostream>

// Texts in failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SinglePlayerGameTest : public StartTest {};

TEST_F(SinglePlayerGameTest, APlayerPlaysAWholeGameThroughTheWindowsToTheFinalScore) {
    StartUp();
    // The industrial boom to 1950: ten turns, a letter at the start and one in 1930.
    GamePlan plan;
    plan.mode = GamePlan::Mode::Single;
    plan.name = QStringLiteral("Ann");
    plan.scenario = 1;
    plan.timeOption = 1;
    GamePlayer player(plan);
    player.Play();
    const GameRecord& r = player.record;
    EXPECT_EQ(r.errors, QStringList{});

    // Every turn of the game was ended, one after the other; a revolt keeps the player in a turn
    // for a second press at most.
    QStringList years;
    for (int y = 1900; y < 1950; y += 5) years << QString::number(y);
    QStringList ended = r.turnYears;
    ended.removeDuplicates();
    EXPECT_EQ(ended, years);
    EXPECT_LE(r.turnYears.size(), 2 * years.size());

    // In every turn each kind of action came up in its own dialog; short of money, the player
    // borrowed first. What a confirmed action cost or brought shows at once in the turn screen's
    // funds: a loan and a sale bring money, a plant, a purchase and research cost it.
    const QMap<QString, QString> dialogOf{{"loan", "TfLoansDialog"},
                                          {"decision", "TfDecision"},
                                          {"build", "TfBuild1"},
                                          {"trade", "TfTradeDialog"},
                                          {"research", "TfResearch"}};
    QMap<QString, QStringList> opened, accepted;
    for (const TurnAction& a : r.actions) {
        SCOPED_TRACE((a.year + " " + a.control + " " + a.said.join('|')).toStdString());
        EXPECT_EQ(a.window, dialogOf.value(a.kind));
        opened[a.kind] << a.year;
        if (!a.accepted) continue;
        accepted[a.kind] << a.year;
        const double before = a.fundsBefore.toDouble(), after = a.fundsAfter.toDouble();
        if (a.kind == "loan") {
            EXPECT_GT(after, before);
        } else if (a.kind == "build" || a.kind == "research") {
            EXPECT_LT(after, before);
        } else if (a.kind == "trade") {
            EXPECT_NE(after, before);
        }
    }
    for (const char* kind : {"decision", "build", "trade", "research"}) {
        EXPECT_EQ(opened[kind], years) << kind;
        EXPECT_FALSE(accepted[kind].isEmpty()) << kind;
    }
    EXPECT_FALSE(accepted["loan"].isEmpty());

    // Events came, every row was opened, and responses other than the first were chosen.
    EXPECT_GT(r.eventScreens, 0);
    EXPECT_GE(r.eventsAnswered, r.eventScreens);
    EXPECT_GT(r.responsesChosen, 0);
    for (const QString& answer : r.answers) EXPECT_FALSE(answer.section(": ", 1).isEmpty()) << answer.toStdString();

    // The greeting, the letter of 1930 and any death notice, each with its text.
    ASSERT_GE(r.letters.size(), 2);
    for (const QString& letter : r.letters) EXPECT_GE(letter.count('\n'), 2) << letter.toStdString();

    // The final score with each of its tabs, then the start screen again.
    EXPECT_EQ(r.finalTabs, (QStringList{"Histories", "Score", "Stats", "Final"}));
    EXPECT_FALSE(r.finalScore.isEmpty());
    EXPECT_TRUE(r.finalScoreClosed);
    EXPECT_TRUE(r.backAtStart);
}

}  // namespace
