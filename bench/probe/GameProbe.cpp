// A single player's whole game played through the program's windows, as the window tests play it,
// on a program folder given as the first argument, the same game in every run: the free scenario
// from 1900 to 2200 with each turn only ended ("turns"), or the industrial boom from 1900 to 1975
// with a decision, a plant, a trade and research through their dialogs in every turn ("dialogs"),
// and besides those every sheet of the turn screen looked at and the fields dialog opened in
// every turn ("sheets"); every event answered, every letter read, every tab of the final score
// looked at. At the end it prints "game <pictures decoded> <largest resident memory at any
// point, KiB> <turns ended>"; the window-driven game benchmark runs it as a process of its own.
//
// game-probe <program folder> dialogs|sheets|turns
#include "ProcessMemory.h"
#include "GamePlayer.h"

#include "app/ProgramStart.h"
#include "app/TfMain.h"
#include "model/TfFunc.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"


#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

int Play(const std::string& folder, std::string_view mode) {
    const bool dialogs = mode != "turns";
    SetUpPlayersProgram(folder);
    // The same game in every run: its draws and events.
    TfFunc::SetRandomDrawSeed(2);
    fFunc->SetEventRandomSeed(2);

    GamePlan plan;
    plan.mode = GamePlan::Mode::Single;
    plan.name = QStringLiteral("Bench");
    if (dialogs) {
        // The industrial boom to 1975: a player who spends in every turn runs out of credit later.
        plan.scenario = 1;
        plan.timeOption = 2;
    } else {
        // The free scenario from 1900 to 2200.
        plan.scenario = 5;
        plan.timeOption = 0;
    }
    plan.actInTurns = dialogs;
    plan.everySheet = mode == "sheets";
    GamePlayer player(plan);
    player.Play();
    const GameRecord& r = player.record;
    shell::DestroyWindows();
    std::printf("game %llu %lld %d\n", static_cast<unsigned long long>(plat::PictureDecodes()), probe::StatusKiB("VmHWM"),
                int(r.turnYears.size()));
    std::fflush(stdout);
    for (const QString& e : r.errors) std::fprintf(stderr, "error: %s\n", e.toStdString().c_str());
    return r.errors.isEmpty() && r.finalScoreClosed && r.backAtStart ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[2] : "";
    if (mode != "dialogs" && mode != "sheets" && mode != "turns") {
        std::fprintf(stderr, "usage: %s <program folder> dialogs|sheets|turns\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verdanth"));
    try {
        return Play(argv[1], mode);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game-probe: %s\n", e.what());
        return 1;
    }
}
