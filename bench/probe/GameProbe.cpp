// A single player's whole game played through the program's windows, as the window tests play it,
// on a program folder given as the first argument, the same game in every run: the free scenario
// from 1900 to 2200 with each turn only ended ("turns"), or the industrial boom from 1900 to 1975
// with a decision, a plant, a trade and research through their dialogs in every turn ("dialogs"),
// and besides those every sheet of the turn screen looked at and the fields dialog opened in
// every turn ("sheets"); every event answered, every letter read, every tab of the final score
// looked at. At the end it prints "game <pictures decoded> <largest resident memory at any
// point, KiB> <turns ended>"; the window-driven game benchmark runs it as a process of its own.
// With "continue" it continues a saved single-player game as the start screen does, with its
// progress line shown, and prints "continue <build ns> <replay ns> <year>": the build of the
// game from its game file and the replay of its history, as a player meets them. With "close" it
// plays the game of "turns" and prints "close <median ns> <mean ns> <turns>": each turn's close
// as the player waits for it, from the release of the next-turn button to the turn summary shown.
//
// game-probe <program folder> dialogs|sheets|turns|close
// game-probe <program folder> continue <game file>
#include "ProcessMemory.h"
#include "GamePlayer.h"

#include "app/ProgramStart.h"
#include "app/TfMain.h"
#include "model/TfFunc.h"
#include "setup/TfInitGame.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"


#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The time from each release of the next-turn button to the turn summary that follows it.
class CloseTimes : public QObject {
public:
    std::vector<long long> times;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && object->objectName() == QLatin1String("bNextTurn"))
            pressed_ = std::chrono::steady_clock::now();
        else if (event->type() == QEvent::Show && object->objectName() == QLatin1String("TfEconomyStats") && pressed_) {
            times.push_back(std::chrono::nanoseconds(std::chrono::steady_clock::now() - *pressed_).count());
            pressed_.reset();
        }
        return false;
    }

private:
    std::optional<std::chrono::steady_clock::time_point> pressed_;
};

int Play(const std::string& folder, std::string_view mode) {
    const bool dialogs = mode != "turns" && mode != "close";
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
    CloseTimes closes;
    if (mode == "close") qApp->installEventFilter(&closes);
    player.Play();
    const GameRecord& r = player.record;
    shell::DestroyWindows();
    if (mode == "close" && !closes.times.empty()) {
        std::vector<long long> t = closes.times;
        std::sort(t.begin(), t.end());
        long long sum = 0;
        for (const long long x : t) sum += x;
        std::printf("close %lld %lld %d\n", t[t.size() / 2], sum / static_cast<long long>(t.size()), int(t.size()));
    }
    std::printf("game %llu %lld %d\n", static_cast<unsigned long long>(plat::PictureDecodes()), probe::StatusKiB("VmHWM"),
                int(r.turnYears.size()));
    std::fflush(stdout);
    for (const QString& e : r.errors) std::fprintf(stderr, "error: %s\n", e.toStdString().c_str());
    return r.errors.isEmpty() && r.finalScoreClosed && r.backAtStart ? 0 : 1;
}

// The build and the replay of LoadSavedGame, timed apart; the game is not played on.
int Continue(const std::string& folder, const std::string& gameFile) {
    SetUpPlayersProgram(folder);
    fMain->show();
    QCoreApplication::processEvents();
    const auto begin = std::chrono::steady_clock::now();
    fFunc->SetCurrentPlayer(1);
    fInitGame->InitGameFromFile(gameFile);
    fFunc->RemoveOwnLeftovers();
    const auto built = std::chrono::steady_clock::now();
    fMain->LoadGameHistory();
    const auto end = std::chrono::steady_clock::now();
    auto ns = [](auto d) { return static_cast<long long>(std::chrono::nanoseconds(d).count()); };
    std::printf("continue %lld %lld %d\n", ns(built - begin), ns(end - built), int(fFunc->CurrentYear));
    std::fflush(stdout);
    shell::DestroyWindows();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc >= 3 ? argv[2] : "";
    if (!(argc == 3 && (mode == "dialogs" || mode == "sheets" || mode == "turns" || mode == "close")) &&
        !(argc == 4 && mode == "continue")) {
        std::fprintf(stderr, "usage: %s <program folder> dialogs|sheets|turns|close\n       %s <program folder> continue <game file>\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verdanth"));
    try {
        if (mode == "continue") return Continue(argv[1], argv[3]);
        return Play(argv[1], mode);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game-probe: %s\n", e.what());
        return 1;
    }
}
