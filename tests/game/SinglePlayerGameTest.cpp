// A single-player game played as a player plays it, from the start screen to the final score,
// through the program's windows only: every turn a decision, a plant, a trade and research, each
// through its dialog; every event answered, every letter read, every tab of the final score.
#include "GamePlayer.h"
#include "StartFixture.h"

#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/TextFile.h"
#include "shell/GameWindows.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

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

// A player answers a war and a rising sea, closes the region's reactors with the phase-out, leaves
// the game at a later turn's start and continues it from the start screen: the continued turn
// holds the world played, to the last bit. At the end the final score shows the score of the
// world played, and reads no file to compute it.
TEST_F(SinglePlayerGameTest, AContinuedGameHoldsTheWorldPlayedAndTheFinalScoreShowsIt) {
    StartUp();
    // Europe in "Heads in the sand", 2030 to 2080: a nuclear accident in 2035, a war in 2055.
    TfFunc::SetRandomDrawSeed(2);
    fFunc->SetEventRandomSeed(2);
    GamePlan plan;
    plan.mode = GamePlan::Mode::Single;
    plan.name = QStringLiteral("Ann");
    plan.scenario = 2;
    plan.timeOption = 3;
    plan.actInTurns = false;
    plan.responses[QStringLiteral("*")] = QStringLiteral("Phase-out nuclear tech. - now");
    plan.responses[QStringLiteral("SeaLevelRise")] = QStringLiteral("Do nothing");
    plan.continueAt = QStringLiteral("2060");
    GamePlayer player(plan);
    QMap<QString, QList<std::vector<vd::FieldHash>>> fields;
    player.onTurnStart = [&](const QString& year) { fields[year] << vd::SharedStateHashes(*fFunc); };
    // The world as played once the last turn has ended, before the final score looks at it.
    shell::GameWindows& windows = shell::RegisteredGameWindows();
    const std::function<void()> prepare = windows.prepareFinalScore;
    int32_t played = INT_MIN;
    QStringList read;
    windows.prepareFinalScore = [&] {
        std::string text;
        played = fFunc->ComputeScore(fFunc->GetCurrentPlayer(), text);
        fFunc->SetFileReading([&](const std::string& path) { read << QString::fromStdString(path); });
        prepare();
        fFunc->SetFileReading({});
    };
    player.Play();
    const GameRecord& r = player.record;
    EXPECT_EQ(r.errors, QStringList{});
    ASSERT_TRUE(r.continued);

    // Before the player left, a war broke out, the sea rose past the walls and a nuclear page was
    // answered with the phase-out; the plants they destroyed are in the files that Continue reads.
    auto answered = [&](const QString& pattern) {
        return !r.answers.filter(QRegularExpression(QStringLiteral("^20[345]\\d ") + pattern)).isEmpty();
    };
    EXPECT_TRUE(answered(QStringLiteral("War: "))) << r.answers.join('\n').toStdString();
    EXPECT_TRUE(answered(QStringLiteral("SeaLevelRise: Do nothing"))) << r.answers.join('\n').toStdString();
    EXPECT_TRUE(answered(QStringLiteral("\\w+: Phase-out nuclear tech\\. - now"))) << r.answers.join('\n').toStdString();
    QString cuts;
    for (int y = 2030; y < 2060; y += 5) {
        QFile file(QString::fromStdString(fFunc->CapacityCutsFileName(1, y)));
        if (file.open(QIODevice::ReadOnly)) cuts += QString::fromLatin1(file.readAll());
    }
    EXPECT_TRUE(cuts.contains(QRegularExpression(QStringLiteral("Cut\\d+=4,0")))) << cuts.toStdString();
    EXPECT_TRUE(cuts.contains(QRegularExpression(QStringLiteral("Cut\\d+=99,")))) << cuts.toStdString();

    // The turn continued holds the world as the turn played had it.
    const QList<std::vector<vd::FieldHash>>& turn = fields[plan.continueAt];
    ASSERT_EQ(turn.size(), 2);
    EXPECT_EQ(vd::CombinedHash(turn[0]), vd::CombinedHash(turn[1]));
    for (std::size_t i = 0; i < turn[0].size() && i < turn[1].size(); ++i)
        EXPECT_EQ(turn[0][i].hash, turn[1][i].hash) << "the continued game differs in " << turn[0][i].name;
    EXPECT_EQ(r.turnYears.last(), QStringLiteral("2075"));

    // The final score is the played world's.
    EXPECT_EQ(read, QStringList{});
    ASSERT_NE(played, INT_MIN);
    EXPECT_EQ(r.finalScore, QString::number(played));
    EXPECT_TRUE(r.backAtStart);
}

}  // namespace
