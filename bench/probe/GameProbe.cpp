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
// With "save" it plays the industrial boom from 1900 to 1975 (15 turns), each turn only ended, the
// player reading each turn summary for the milliseconds given (0 when none are), and prints
// "save <median ns> <mean ns> <saves> <syncs> <sync ns> <waiting syncs> <waiting sync ns> <game ns>":
// the player's wait at each save of a turn; the forced writes to the disk (fsync, fdatasync,
// syncfs) of the whole game, on any thread, and the time spent in them; those that the player's
// thread made within the saves, and the time in them; and the game's time from the start screen
// to the end (the readings included).
//
// game-probe <program folder> dialogs|sheets|turns|close
// game-probe <program folder> save [reading ms]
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <dlfcn.h>

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The forced writes to the disk of the whole program, and of the player's thread alone.
std::atomic<long long> syncs{0}, syncNs{0}, ownSyncs{0}, ownSyncNs{0};
const std::thread::id player = std::this_thread::get_id();

template <typename Fn, typename... Args>
int Timed(const char* name, Args... args) {
    static const auto next = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
    const long long begin = Now();
    const int r = next(args...);
    const long long spent = Now() - begin;
    ++syncs;
    syncNs += spent;
    if (std::this_thread::get_id() == player) {
        ++ownSyncs;
        ownSyncNs += spent;
    }
    return r;
}

}  // namespace

// The program's own fsync, fdatasync and syncfs, which every file service calls in their place.
extern "C" int fsync(int fd) { return Timed<int (*)(int)>("fsync", fd); }
extern "C" int fdatasync(int fd) { return Timed<int (*)(int)>("fdatasync", fd); }
extern "C" int syncfs(int fd) { return Timed<int (*)(int)>("syncfs", fd); }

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

// Each save of the game as the player waits for it (vd::TurnSequence::Save, which the end of a turn
// calls once the new turn's screen is up), and the player's own forced writes meanwhile.
struct SaveWaits {
    std::vector<long long> waits;
    long long waitingSyncs = 0, waitingSyncNs = 0;
} saveWaits;

}  // namespace

// The end of a turn's save, called through this (the link wraps the symbol; see CMakeLists.txt).
extern "C" void __real__ZN2vd12TurnSequence4SaveER6TfFunc(TfFunc& model);
extern "C" void __wrap__ZN2vd12TurnSequence4SaveER6TfFunc(TfFunc& model) {
    const long long syncsBefore = ownSyncs, syncNsBefore = ownSyncNs;
    const long long begin = Now();
    __real__ZN2vd12TurnSequence4SaveER6TfFunc(model);
    saveWaits.waits.push_back(Now() - begin);
    saveWaits.waitingSyncs += ownSyncs - syncsBefore;
    saveWaits.waitingSyncNs += ownSyncNs - syncNsBefore;
}

namespace {

int Play(const std::string& folder, std::string_view mode, int readingMs) {
    const bool dialogs = mode != "turns" && mode != "close" && mode != "save";
    SetUpPlayersProgram(folder);
    // The same game in every run: its draws and events.
    TfFunc::SetRandomDrawSeed(2);
    fFunc->SetEventRandomSeed(2);

    GamePlan plan;
    plan.mode = GamePlan::Mode::Single;
    plan.name = QStringLiteral("Bench");
    if (dialogs || mode == "save") {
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
    // A player who reads each summary holds it up so long.
    if (mode == "save" && readingMs > 0)
        player.onSummary = [readingMs](const QString&) { std::this_thread::sleep_for(std::chrono::milliseconds(readingMs)); };
    const long long begin = Now();
    player.Play();
    const long long played = Now() - begin;
    const GameRecord& r = player.record;
    shell::DestroyWindows();
    if (mode == "close" && !closes.times.empty()) {
        std::vector<long long> t = closes.times;
        std::sort(t.begin(), t.end());
        long long sum = 0;
        for (const long long x : t) sum += x;
        std::printf("close %lld %lld %d\n", t[t.size() / 2], sum / static_cast<long long>(t.size()), int(t.size()));
    }
    if (mode == "save" && !saveWaits.waits.empty()) {
        std::vector<long long> t = saveWaits.waits;
        std::sort(t.begin(), t.end());
        long long sum = 0;
        for (const long long x : t) sum += x;
        std::printf("save %lld %lld %d %lld %lld %lld %lld %lld\n", t[t.size() / 2], sum / static_cast<long long>(t.size()),
                    int(t.size()), syncs.load(), syncNs.load(), saveWaits.waitingSyncs, saveWaits.waitingSyncNs, played);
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
    if (!(argc == 3 && (mode == "dialogs" || mode == "sheets" || mode == "turns" || mode == "close" || mode == "save")) &&
        !(argc == 4 && (mode == "continue" || mode == "save"))) {
        std::fprintf(stderr,
                     "usage: %s <program folder> dialogs|sheets|turns|close\n       %s <program folder> save [reading ms]\n"
                     "       %s <program folder> continue <game file>\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verdanth"));
    try {
        if (mode == "continue") return Continue(argv[1], argv[3]);
        return Play(argv[1], mode, mode == "save" && argc == 4 ? std::atoi(argv[3]) : 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game-probe: %s\n", e.what());
        return 1;
    }
}
