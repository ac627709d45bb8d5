// Two players' programs, separate processes, play one game through a shared temporary folder:
// the host and the joiner end their turns in varied order and both reach every new turn, with
// one world, even when the host's close fails after its draws were out and is tried again.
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

// A game of Ann (host) and Bob from 1900 to 1920 in the shared folder, played by two turn-player
// programs in the order given; each program's options after it. What each printed.
struct TwoPrograms {
    TempDir dir;
    vd::GameFileSettings settings;
    QString hostOut, joinerOut;
    // With joinerAgain, the joiner's first run, which its options stop, and its second, which
    // takes the game up again without them: what the first printed.
    QString joinerFirstOut;

    void Play(const QString& order, const QStringList& hostOptions = {}, const QStringList& joinerOptions = {},
              bool joinerAgain = false) {
        vd::testing::WriteRegionFiles(dir.File("DataDefs"));
        // Each program has a folder of its own, as on two machines.
        for (const char* program : {"Host", "Joiner"}) CopyProgramFiles(dir.File(program));
        settings = vd::SinglePlayerGame(*vd::FindScenario(5), 1900, 1920, 0, false, "Ann", "2026-01-02-13-00-00",
                                        "v0.1.0 build 0");
        settings.playersNo = 2;
        settings.players[2] = "Bob";
        fs::create_directories(dir.File("Shared"));
        const std::string gameFile = vd::GameFilePath(dir.File("Shared"), settings.sessionId);
        vd::WriteGameFile(gameFile, settings);

        QProcess host, joiner;
        auto start = [&](QProcess& program, const char* folder, const char* slot, const QStringList& options) {
            program.setProcessChannelMode(QProcess::SeparateChannels);
            program.start(QStringLiteral(TURN_PLAYER),
                          QStringList{QString::fromStdString(dir.File(folder)),
                                      QString::fromStdString(dir.File("DataDefs")),
                                      QString::fromStdString(gameFile), QString::fromLatin1(slot), order} +
                              options);
            return program.waitForStarted();
        };
        ASSERT_TRUE(start(host, "Host", "1", hostOptions));
        ASSERT_TRUE(start(joiner, "Joiner", "2", joinerOptions));
        if (joinerAgain) {
            const bool stopped = Finished(joiner);
            joinerFirstOut = QString::fromUtf8(joiner.readAllStandardOutput());
            EXPECT_TRUE(stopped && joiner.exitStatus() == QProcess::CrashExit)
                << joinerFirstOut.toStdString() << QString::fromUtf8(joiner.readAllStandardError()).toStdString();
            ASSERT_TRUE(start(joiner, "Joiner", "2", {}));
        }
        const bool hostDone = Finished(host);
        const bool joinerDone = Finished(joiner);
        hostOut = QString::fromUtf8(host.readAllStandardOutput());
        joinerOut = QString::fromUtf8(joiner.readAllStandardOutput());
        const std::string hostErr = QString::fromUtf8(host.readAllStandardError()).toStdString();
        const std::string joinerErr = QString::fromUtf8(joiner.readAllStandardError()).toStdString();
        EXPECT_TRUE(hostDone && host.exitCode() == 0) << hostOut.toStdString() << hostErr;
        EXPECT_TRUE(joinerDone && joiner.exitCode() == 0) << joinerOut.toStdString() << joinerErr;
    }
    fs::path Folder() const { return fs::path(dir.File("Shared")) / settings.sessionId; }
};

// Every turn reached, with the hash of the world and of its draws at each summary.
const QRegularExpression kTurns(QStringLiteral(
    "^reached 1905 [0-9a-f]{16} draws [0-9a-f]{16}\nreached 1910 [0-9a-f]{16} draws [0-9a-f]{16}\n"
    "reached 1915 [0-9a-f]{16} draws [0-9a-f]{16}\ngame over 1920 [0-9a-f]{16}\n$"));

TEST(Multiplayer, HostAndJoinerReachEveryTurnWhoeverEndsFirst) {
    TwoPrograms game;
    // Who ends each turn first: the host, the joiner, the joiner, the host.
    game.Play(QStringLiteral("HJJH"));
    // Both reach every turn, and hold the same shared world after each one.
    EXPECT_TRUE(kTurns.match(game.hostOut).hasMatch()) << game.hostOut.toStdString();
    EXPECT_FALSE(game.hostOut.contains(QStringLiteral(" 0000000000000000"))) << "a turn without its summary";
    EXPECT_EQ(game.joinerOut.toStdString(), game.hostOut.toStdString());
    // Both players' files of every turn lie in the shared folder, and the host's climate.
    for (int year = 1900; year < 1920; year += 5)
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_TRUE(fs::exists(game.Folder() / (std::to_string(slot) + "-" + std::to_string(year) + "Fin.ini")))
                << slot << " " << year;
    EXPECT_TRUE(fs::exists(game.Folder() / "2-1920.ini"));
}

// The host's close fails once its new-year and draw files are out (the joiner's new-year file is
// refused), and the joiner goes on from those files and plays its next turn before the host tries
// the close again. Tried again, the close draws what the first try drew: both programs hold one
// world with the same draws at every turn, and the draw file is the one the joiner read.
TEST(Multiplayer, ACloseTriedAgainAfterItsDrawsWereOutDrawsThemAgain) {
    TwoPrograms game;
    const QString held = QString::fromStdString(game.dir.File("held"));
    const QString release = QString::fromStdString(game.dir.File("release"));
    game.Play(QStringLiteral("JJHJ"), {QStringLiteral("--refuse-once"), held, release},
              {QStringLiteral("--hold"), held, release});
    const QString failed = QStringLiteral("failed 1900 after 1-1905.ini after 1905-RndEv.ini\n");
    ASSERT_TRUE(game.hostOut.startsWith(failed)) << game.hostOut.toStdString();
    const QString hostTurns = game.hostOut.mid(failed.size());
    EXPECT_TRUE(kTurns.match(hostTurns).hasMatch()) << hostTurns.toStdString();
    EXPECT_EQ(game.joinerOut.toStdString(), hostTurns.toStdString());
}

// The joiner's program is killed while it waits for the host after handing in its turn of 1905,
// and started again. It takes the turn of 1900, which the game closed, from the game's files,
// opens the turn of 1905 as that close opened it (its summary shows the world the first run
// showed), and closes it as handed in: both programs hold one world at every turn.
TEST(Multiplayer, AJoinerStartedAgainAfterHandingInItsTurnGoesOnInStep) {
    TwoPrograms game;
    game.Play(QStringLiteral("HJJH"), {}, {QStringLiteral("--stop-at"), QStringLiteral("1905")}, true);
    EXPECT_TRUE(kTurns.match(game.hostOut).hasMatch()) << game.hostOut.toStdString();
    EXPECT_EQ(game.joinerFirstOut.toStdString(), game.hostOut.section('\n', 0, 0).toStdString() + "\n");
    EXPECT_EQ(game.joinerOut.toStdString(), game.hostOut.toStdString());
}

}  // namespace
