// Two players' programs, separate processes of the program's windows, play one game on a shared
// directory as the players play it: the host prepares the session and starts it once the joiner
// is in, both play every turn through the windows, and both reach the final score holding the
// same shared world at every turn, with the scores that the game monitoring finds after it.
#include "../platform/ProgramFolder.h"
#include "../platform/TempDir.h"
#include "RegionFileFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

// Texts in failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fs = std::filesystem;

namespace {

// A program still running after the bound is stopped and counts as failed: a program that never
// ends is one of the faults this test looks for.
bool Finished(QProcess& program, int milliseconds) {
    if (program.waitForFinished(milliseconds)) return true;
    program.kill();
    program.waitForFinished();
    return false;
}

// The lines of a program's output that begin with the word.
QStringList Lines(const QString& output, const QString& word) {
    QStringList lines;
    for (const QString& line : output.split('\n'))
        if (line.startsWith(word + ' ')) lines << line;
    return lines;
}

TEST(TwoPlayerGame, HostAndJoinerPlayAWholeGameThroughTheWindowsInStep) {
    TempDir dir;
    fs::create_directories(dir.File("Shared"));
    // Each program has a folder of its own, as on two machines.
    for (const char* program : {"Host", "Joiner"}) {
        const fs::path p = dir.File(program);
        CopyProgramFiles(p);
        vd::testing::WriteRegionFiles((p / "DataDefs").string());
    }
    const QString shared = QString::fromStdString(dir.File("Shared"));
    QProcess host, joiner;
    host.start(QStringLiteral(GAME_PROGRAM),
               {QString::fromStdString(dir.File("Host")), "host", "Cleo", shared, "Dora"});
    ASSERT_TRUE(host.waitForStarted());
    joiner.start(QStringLiteral(GAME_PROGRAM), {QString::fromStdString(dir.File("Joiner")), "join", "Dora", shared});
    ASSERT_TRUE(joiner.waitForStarted());
    // Both within the test's time limit, so that what they said is still shown.
    const bool hostDone = Finished(host, 180000);
    const bool joinerDone = Finished(joiner, 60000);
    const QString hostOut = QString::fromUtf8(host.readAllStandardOutput());
    const QString joinerOut = QString::fromUtf8(joiner.readAllStandardOutput());
    // What each program said, without the members of the world.
    auto said = [](const QString& out, QProcess& p) {
        QStringList lines = out.split('\n');
        lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("field ")); });
        return (lines.join('\n') + QString::fromUtf8(p.readAllStandardError())).toStdString();
    };
    SCOPED_TRACE("host: " + said(hostOut, host));
    SCOPED_TRACE("joiner: " + said(joinerOut, joiner));
    ASSERT_TRUE(hostDone);
    ASSERT_TRUE(joinerDone);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(joiner.exitCode(), 0);

    // A summary after every turn but the last, and the final score, each with the same shared
    // world in both programs; should they differ, the members of the world that differ.
    const QStringList turns = Lines(hostOut, "turn");
    ASSERT_EQ(turns.size(), 4);
    static const QRegularExpression turn(QStringLiteral("^turn (1900|1905|1910|1915) [0-9a-f]{16}$"));
    for (const QString& line : turns) EXPECT_TRUE(turn.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(Lines(joinerOut, "turn"), turns);
    ASSERT_EQ(Lines(hostOut, "final").size(), 1);
    EXPECT_EQ(Lines(joinerOut, "final"), Lines(hostOut, "final"));
    const QStringList hostFields = Lines(hostOut, "field"), joinerFields = Lines(joinerOut, "field");
    ASSERT_EQ(hostFields.size(), joinerFields.size());
    for (int i = 0; i < hostFields.size(); ++i) EXPECT_EQ(joinerFields[i].toStdString(), hostFields[i].toStdString());

    // Both programs played their turns through the dialogs and ended on their final scores.
    for (const QString* out : {&hostOut, &joinerOut}) {
        EXPECT_EQ(Lines(*out, "tabs"), QStringList{"tabs Histories,Score,Stats,Final"});
        const QStringList score = Lines(*out, "score");
        ASSERT_EQ(score.size(), 1);
        EXPECT_GT(score[0].size(), 6);
        // Every turn each kind of action came up in its dialog, and each went through at least once.
        static const QRegularExpression did(QStringLiteral("^did (decision|build|trade|research) 5 ([1-5])$"));
        const QStringList actions = Lines(*out, "did");
        EXPECT_EQ(actions.size(), 4);
        for (const QString& line : actions) EXPECT_TRUE(did.match(line).hasMatch()) << line.toStdString();
        // The greeting was read.
        static const QRegularExpression read(QStringLiteral("^events [0-9]+ [0-9]+ letters [1-9]"));
        EXPECT_TRUE(read.match(Lines(*out, "events").value(0)).hasMatch());
    }

    // Each final score shows every player's score as the other program's does, its own player's
    // among them, and as the game monitoring computes them from the game's files after the game.
    static const QRegularExpression two(QStringLiteral("^players (-?[0-9]+) (-?[0-9]+)$"));
    const QStringList players = Lines(hostOut, "players");
    ASSERT_EQ(players.size(), 1);
    const QRegularExpressionMatch scores = two.match(players[0]);
    ASSERT_TRUE(scores.hasMatch()) << players[0].toStdString();
    EXPECT_EQ(Lines(joinerOut, "players"), players);
    // The lobby may seat either program in the first row, so the two own scores are the listed
    // pair in either order.
    QStringList own{Lines(hostOut, "score").value(0), Lines(joinerOut, "score").value(0)};
    QStringList listed{"score " + scores.captured(1), "score " + scores.captured(2)};
    own.sort();
    listed.sort();
    EXPECT_EQ(own, listed);
    const QString monitored = "monitored " + players[0].mid(QStringLiteral("players ").size());
    EXPECT_EQ(Lines(hostOut, "monitored"), QStringList{monitored});
    EXPECT_EQ(Lines(joinerOut, "monitored"), QStringList{monitored});
}

// One program is closed while its first turn waits for the other: it comes back to its start
// screen, where its player starts a game alone and plays a turn of it on the same turn screen,
// and ends on its own, while the other has not even ended its turn (the other ends it only once
// the test has seen the first program end). The other is then told nothing but that it waits for
// the one who left, and may leave the game in its wait too.
class LeavingPlayer : public ::testing::TestWithParam<bool> {};

TEST_P(LeavingPlayer, ClosingTheGameWhileWaitingReturnsToTheStartScreenAndTheOtherWaitsForThatPlayer) {
    const bool hostLeaves = GetParam();
    TempDir dir;
    fs::create_directories(dir.File("Shared"));
    for (const char* program : {"Host", "Joiner"}) {
        const fs::path p = dir.File(program);
        CopyProgramFiles(p);
        vd::testing::WriteRegionFiles((p / "DataDefs").string());
    }
    const QString shared = QString::fromStdString(dir.File("Shared"));
    const QString go = QString::fromStdString(dir.File("go"));
    QStringList hostArgs{QString::fromStdString(dir.File("Host")), "host", "Cleo", shared, "Dora", "--leave"};
    QStringList joinerArgs{QString::fromStdString(dir.File("Joiner")), "join", "Dora", shared, "--leave"};
    (hostLeaves ? joinerArgs : hostArgs) << "--hold" << go;
    (hostLeaves ? hostArgs : joinerArgs) << "--play-after";
    QProcess host, joiner;
    host.start(QStringLiteral(GAME_PROGRAM), hostArgs);
    ASSERT_TRUE(host.waitForStarted());
    joiner.start(QStringLiteral(GAME_PROGRAM), joinerArgs);
    ASSERT_TRUE(joiner.waitForStarted());
    QProcess& leaver = hostLeaves ? host : joiner;
    QProcess& stayer = hostLeaves ? joiner : host;

    // The leaver ends alone: the other program holds its turn open all the while.
    const bool leaverDone = Finished(leaver, 90000);
    { std::ofstream(go.toStdString()) << "go\n"; }
    const bool stayerDone = Finished(stayer, 90000);
    const QString leaverOut = QString::fromUtf8(leaver.readAllStandardOutput());
    const QString stayerOut = QString::fromUtf8(stayer.readAllStandardOutput());
    SCOPED_TRACE("leaver: " + (leaverOut + QString::fromUtf8(leaver.readAllStandardError())).toStdString());
    SCOPED_TRACE("stayer: " + (stayerOut + QString::fromUtf8(stayer.readAllStandardError())).toStdString());
    ASSERT_TRUE(leaverDone);
    EXPECT_EQ(leaver.exitCode(), 0);  // back at the start screen's main menu, no error on the way
    EXPECT_TRUE(leaverOut.contains(QLatin1String("\nleft\n")));
    EXPECT_TRUE(Lines(leaverOut, "message").contains(QStringLiteral("message Do really want to close the game?")));
    // The game played alone afterwards ended its first turn with the next-turn button and came to
    // the next: the summary of that turn alone, none of the game left.
    EXPECT_EQ(Lines(leaverOut, "later"), QStringList{"later 1900 1905"});
    const QStringList turns = Lines(leaverOut, "turn");
    ASSERT_EQ(turns.size(), 1);
    EXPECT_TRUE(turns[0].startsWith(QLatin1String("turn 1900 "))) << turns[0].toStdString();

    // The other was told the first player had ended, then whom it waits for.
    ASSERT_TRUE(stayerDone);
    EXPECT_EQ(stayer.exitCode(), 0);
    const QString leaverName = hostLeaves ? QStringLiteral("Cleo") : QStringLiteral("Dora");
    EXPECT_EQ(Lines(stayerOut, "status"), (QStringList{"status Other players are waiting for you!",
                                                       "status Still waiting for: " + leaverName}));
    // Its messages were the warnings of its own turn and, last, its own question on leaving:
    // no error box (the exit code says so), nothing about the other player.
    const QStringList said = Lines(stayerOut, "message");
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last(), QStringLiteral("message Do really want to close the game?"));
    EXPECT_EQ(said.count(said.last()), 1);
}

INSTANTIATE_TEST_SUITE_P(HostOrJoiner, LeavingPlayer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("HostLeaves") : std::string("JoinerLeaves");
                         });

}  // namespace
