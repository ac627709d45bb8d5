// Two players' programs, separate processes of the program's windows, play one game on a shared
// directory as the players play it: the host prepares the session and starts it once the joiner
// is in, both play every turn through the windows, and both reach the final score holding the
// same shared world at every turn.
#include "../platform/ProgramFolder.h"
#include "../platform/TempDir.h"
#include "RegionFileFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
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
}

}  // namespace
