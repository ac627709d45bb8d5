// Two players' programs, separate processes, play one game through a shared temporary folder:
// the host and the joiner end their turns in varied order and both reach every new turn.
#include "TurnFixture.h"

#include <QProcess>
#include <QRegularExpression>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Waits for the program to end; a program that is still running after the bound is stopped and
// counts as failed (a wait that never ends is the fault this test looks for).
bool Finished(QProcess& program) {
    if (program.waitForFinished(300000)) return true;
    program.kill();
    program.waitForFinished();
    return false;
}

TEST(Multiplayer, HostAndJoinerReachEveryTurnWhoeverEndsFirst) {
    TempDir dir;
    vd::testing::WriteRegionFiles(dir.File("DataDefs"));
    // Each program has a folder of its own, as on two machines.
    for (const char* program : {"Host", "Joiner"}) CopyProgramFiles(dir.File(program));
    vd::GameFileSettings s = vd::SinglePlayerGame(*vd::FindScenario(5), 1900, 1920, 0, false, "Ann",
                                                  "2026-01-02-13-00-00", "v0.1.0 build 0");
    s.playersNo = 2;
    s.players[2] = "Bob";
    fs::create_directories(dir.File("Shared"));
    const std::string gameFile = vd::GameFilePath(dir.File("Shared"), s.sessionId);
    vd::WriteGameFile(gameFile, s);

    // Who ends each turn first: the host, the joiner, the joiner, the host.
    const QString order = QStringLiteral("HJJH");
    QProcess host, joiner;
    for (auto [program, folder, slot] : {std::tuple{&host, "Host", "1"}, std::tuple{&joiner, "Joiner", "2"}}) {
        program->setProcessChannelMode(QProcess::SeparateChannels);
        program->start(QStringLiteral(TURN_PLAYER),
                       {QString::fromStdString(dir.File(folder)), QString::fromStdString(dir.File("DataDefs")),
                        QString::fromStdString(gameFile), QString::fromLatin1(slot), order});
        ASSERT_TRUE(program->waitForStarted());
    }
    const bool hostDone = Finished(host);
    const bool joinerDone = Finished(joiner);
    const QString hostOut = QString::fromUtf8(host.readAllStandardOutput());
    const QString joinerOut = QString::fromUtf8(joiner.readAllStandardOutput());
    SCOPED_TRACE("host: " + hostOut.toStdString() + QString::fromUtf8(host.readAllStandardError()).toStdString());
    SCOPED_TRACE("joiner: " + joinerOut.toStdString() + QString::fromUtf8(joiner.readAllStandardError()).toStdString());
    ASSERT_TRUE(hostDone);
    ASSERT_TRUE(joinerDone);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(joiner.exitCode(), 0);
    // Both reach every turn, and hold the same shared world after each one.
    static const QRegularExpression turns(QStringLiteral(
        "^reached 1905 [0-9a-f]{16}\nreached 1910 [0-9a-f]{16}\nreached 1915 [0-9a-f]{16}\ngame over 1920 [0-9a-f]{16}\n$"));
    EXPECT_TRUE(turns.match(hostOut).hasMatch());
    EXPECT_FALSE(hostOut.contains(QStringLiteral(" 0000000000000000"))) << "a turn without its summary";
    EXPECT_EQ(joinerOut, hostOut);
    // Both players' files of every turn lie in the shared folder, and the host's climate.
    const fs::path folder = fs::path(dir.File("Shared")) / s.sessionId;
    for (int year = 1900; year < 1920; year += 5)
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_TRUE(fs::exists(folder / (std::to_string(slot) + "-" + std::to_string(year) + "Fin.ini")))
                << slot << " " << year;
    EXPECT_TRUE(fs::exists(folder / "2-1920.ini"));
}

}  // namespace
