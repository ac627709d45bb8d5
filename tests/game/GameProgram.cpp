// One player's program of the two-player game test: the program's windows made as the program
// makes them, played by the window player from the start screen to the final score, hosting or
// joining a session in the shared directory. Prints "turn <year> <hash>" at every turn summary
// with the fingerprint of the shared world, "final <hash>" when the final score comes up and
// "score <text>" with the score it shows; anything that went wrong goes to the error output and
// makes the exit code 1. Back at the start screen after a game of several players, it opens the
// game monitoring on the game just played and prints "players <scores>" with the final score's
// scores of every player and "monitored <scores>" with the monitoring's.
//
// With --leave the player closes the game while its first turn waits for the other player, and
// the program prints "left" and "status <text>" for each text of the turn screen's status line;
// with --hold <file> the first turn is ended only once the file exists. With --play-after the
// player who left then plays the first turn of a single player's game in the same program and
// closes it at the next, and "later <years>" lists the turns its turn screen showed.
//
// game-program <program folder> host|join <name> <shared directory> [<joiner's name>]
//              [--leave [--play-after]] [--hold <file>]
#include "GamePlayer.h"

#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/ui/WindowServices.h"
#include "app/ProgramStart.h"
#include "app/TfMain.h"


#include <cstdio>
#include <string>
#include <vector>
#include <exception>

namespace {

unsigned long long SharedHash() { return vd::CombinedHash(vd::SharedStateHashes(*fFunc)); }

int Play(int argc, char** argv) {
    // The options first, wherever they stand; the rest in their order.
    bool leave = false;
    bool playAfter = false;
    QString hold;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--leave")
            leave = true;
        else if (a == "--play-after")
            playAfter = true;
        else if (a == "--hold" && i + 1 < argc)
            hold = QString::fromUtf8(argv[++i]);
        else
            args.push_back(a);
    }
    if (args.size() < 4 || args.size() > 5) {
        std::fprintf(stderr,
                     "usage: game-program <program folder> host|join <name> <shared directory> [<joiner>] "
                     "[--leave [--play-after]] [--hold <file>]\n");
        return 2;
    }
    const std::string folder = args[0];
    const bool host = args[1] == "host";
    SetUpPlayersProgram(folder);

    GamePlan plan;
    plan.mode = host ? GamePlan::Mode::Host : GamePlan::Mode::Join;
    plan.name = QString::fromStdString(args[2]);
    plan.sharedDir = QString::fromStdString(args[3]);
    if (args.size() == 5) plan.partner = QString::fromStdString(args[4]);
    plan.leaveWhileWaiting = leave;
    plan.playAfterLeaving = leave && playAfter;
    plan.holdEndUntil = hold;
    plan.monitorAtEnd = !leave && hold.isEmpty();
    // The industrial boom to 1925: five turns.
    plan.scenario = 1;
    plan.timeOption = 0;
    GamePlayer player(plan);
    player.onSummary = [](const QString& year) {
        std::printf("turn %s %016llx\n", year.toStdString().c_str(), SharedHash());
        std::fflush(stdout);
    };
    player.onFinalScore = [] {
        for (const vd::FieldHash& f : vd::SharedStateHashes(*fFunc))
            std::printf("field %s %016llx\n", f.name.c_str(), static_cast<unsigned long long>(f.hash));
        std::printf("final %016llx\n", SharedHash());
        std::fflush(stdout);
    };
    player.Play();
    const GameRecord& r = player.record;
    std::printf("score %s\n", r.finalScore.toStdString().c_str());
    std::printf("players %s\n", r.playerScores.join(' ').toStdString().c_str());
    std::printf("monitored %s\n", r.monitoredScores.join(' ').toStdString().c_str());
    std::printf("tabs %s\n", r.finalTabs.join(',').toStdString().c_str());
    std::printf("events %d %d letters %d\n", r.eventsAnswered, r.responsesChosen, int(r.letters.size()));
    // Each kind of action: in how many turns its dialog came up, and how often it went through.
    for (const char* kind : {"decision", "build", "trade", "research"}) {
        int opened = 0, accepted = 0;
        for (const TurnAction& a : r.actions)
            if (a.kind == QLatin1String(kind)) {
                ++opened;
                accepted += a.accepted ? 1 : 0;
            }
        std::printf("did %s %d %d\n", kind, opened, accepted);
    }
    for (const QString& status : r.statuses) std::printf("status %s\n", status.toStdString().c_str());
    if (r.left) std::printf("left\n");
    if (!r.laterTurns.isEmpty()) std::printf("later %s\n", r.laterTurns.join(' ').toStdString().c_str());
    for (const QString& m : r.messages) std::printf("message %s\n", QString(m).replace('\n', ' ').toStdString().c_str());
    std::fflush(stdout);
    shell::DestroyWindows();
    for (const QString& e : r.errors) std::fprintf(stderr, "error: %s\n", e.toStdString().c_str());
    // A player who left has no final score; one who stayed after the other left neither.
    const bool ended = leave || !hold.isEmpty() ? r.left : r.finalScoreClosed;
    return r.errors.isEmpty() && ended && r.backAtStart ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verdanth"));
    try {
        return Play(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game-program: %s\n", e.what());
        return 1;
    }
}
