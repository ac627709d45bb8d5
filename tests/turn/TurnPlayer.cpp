// One player's program of a multiplayer game for the multiplayer test: builds the game of a
// prepared session for its slot and ends its turns through the real turn screen's command,
// answering every question Yes and closing every summary. Before the turns whose letter in the
// order names the other player, it waits until that player has ended the turn, so that the two
// programs end their turns in the order the test asks for. Prints "reached <year> <hash> draws
// <hash>" for every new turn, with the hash of the shared world at its summary and that of its
// random draws alone, and "game over <year> <hash>" at the end; any failure ends it with a
// message and exit code 1.
//
// With --hold <held> <release> the joiner, in the close of its first turn, writes the file
// <held> once it waits for the host's end of turn, and goes on only once <release> exists. With
// --refuse-once <held> <release> the host ends its first turn once <held> exists, with a broken
// file under the joiner's new-year file name, which its close refuses after the host's new-year
// and draw files are out; it prints "failed <year>" and what of its files were out then, takes the
// broken file away, writes <release>, and ends the turn again once the joiner has played its next
// turn on the draws of the first try.
//
// With --stop-at <year> the program ends abruptly, as a program killed, once its end-of-turn file
// of that year is out and its close waits for the other's. Started again, a program takes the
// turns that the game closed meanwhile from its files, as the start screen's game does: it prints
// "reached" for the turn that they opened once that turn's summary has come, and plays on with
// the letters of the order from that turn on.
//
// turn-player <program folder> <region data folder> <game file> <slot> <order>
//             [--hold <held> <release> | --refuse-once <held> <release> | --stop-at <year>]
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/Paths.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "setup/TfInitGame.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "shell/TfWait.h"
#include "turn/TfEconomyStats.h"
#include "turn/TfInputData.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Whatever the model says in its message box goes to the test's log; it is never a question.
class LoggedServices : public vd::ModelServices {
public:
    int MessageBox(const std::string& text, int, int) override {
        std::fprintf(stderr, "model: %s\n", text.c_str());
        return 1;
    }
};

// The hash of the state every player's program must share.
unsigned long long SharedHash(TfFunc& f) { return vd::CombinedHash(vd::SharedStateHashes(f)); }

// The hashes of the shared world and of its random draws alone.
struct Fingerprint {
    unsigned long long world = 0;
    unsigned long long draws = 0;
};
Fingerprint Fingerprints(TfFunc& f) {
    const std::vector<vd::FieldHash> fields = vd::SharedStateHashes(f);
    std::vector<vd::FieldHash> draws;
    for (const vd::FieldHash& field : fields)
        if (field.name.starts_with("Ev_Random")) draws.push_back(field);
    return {vd::CombinedHash(fields), vd::CombinedHash(draws)};
}

// Answers the questions Yes and closes the summaries as they come up. The turn summary comes
// once every program holds the new turn, before this program plans its own region's new year:
// that is where the shared world is fingerprinted, into `summary`.
void AnswerEverything(QTimer& timer, TfFunc& f, Fingerprint& summary) {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&f, &summary] {
        if (fMessageDlgQXV && fMessageDlgQXV->isVisible()) {
            std::fprintf(stderr, "box: %s\n", fMessageDlgQXV->lText->text().toStdString().c_str());
            (fMessageDlgQXV->pOK->isVisible() ? fMessageDlgQXV->bOK : fMessageDlgQXV->bYes)->click();
        } else if (fEconomyStats && fEconomyStats->isVisible()) {
            summary = Fingerprints(f);
            fEconomyStats->bOK->click();
        }
    });
    timer.start();
}


// Until the file exists, the windows painting meanwhile; false when it has not come within two
// minutes (the other program died or hangs).
bool AwaitFile(const std::string& file) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (plat::FileExists(file)) loop.quit();
    });
    QTimer::singleShot(120000, &loop, [&loop] { loop.exit(1); });
    poll.start();
    return loop.exec() == 0;
}

void AwaitOrFail(const std::string& file) {
    if (!AwaitFile(file)) throw std::runtime_error("waited in vain for " + file);
}

// Until the other player's end-of-turn file of the current year exists.
void AwaitOther(TfFunc& f, int other) { AwaitOrFail(f.TurnFileName(other, f.CurrentYear, true)); }

void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + file);
}

// The host's first close refused once after its new-year and draw files are out, as the header
// says; the joiner holds in its close meanwhile. False when the close went through.
bool RefuseFirstCloseOnce(TfFunc& f, QAction& nextTurn, int other, const std::string& held,
                          const std::string& release) {
    const int year = f.CurrentYear;
    const int next = year + 5;
    AwaitOther(f, other);
    AwaitOrFail(held);
    const std::string broken = f.TurnFileName(other, next, false);
    WriteText(broken, "not a state file\r\n");
    nextTurn.trigger();
    if (f.CurrentYear != year) return false;
    std::printf("failed %d", year);
    for (const std::string& file : {f.TurnFileName(f.CurrentPlayer, next, false), f.RandomDrawFileName(next)})
        if (plat::FileExists(file)) std::printf(" after %s", std::filesystem::path(file).filename().c_str());
    std::printf("\n");
    std::fflush(stdout);
    std::filesystem::remove(broken);
    WriteText(release, "");
    // The joiner goes on from the first try's files and plays its next turn.
    AwaitOrFail(f.TurnFileName(other, next, true));
    return true;
}

// Ends the program as a kill would once its end-of-turn file of the year is out.
void StopOnceHandedIn(QTimer& timer, TfFunc& f, int year) {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&f, year] {
        if (f.CurrentYear != year || !plat::FileExists(f.TurnFileName(f.CurrentPlayer, year, true))) return;
        std::fflush(stdout);
        std::raise(SIGKILL);
    });
    timer.start();
}

int Play(int argc, char** argv) {
    const bool extra = argc == 9 && (std::string(argv[6]) == "--hold" || std::string(argv[6]) == "--refuse-once");
    const bool stop = argc == 8 && std::string(argv[6]) == "--stop-at";
    if (argc != 6 && !extra && !stop) {
        std::fprintf(stderr, "usage: turn-player <program folder> <region data> <game file> <slot> <order> "
                             "[--hold <held> <release> | --refuse-once <held> <release> | --stop-at <year>]\n");
        return 2;
    }
    const bool hold = extra && std::string(argv[6]) == "--hold";
    const bool refuseOnce = extra && !hold;
    const std::string held = extra ? argv[7] : "";
    const std::string release = extra ? argv[8] : "";
    const std::string programDir = argv[1];
    const int slot = std::stoi(argv[4]);
    const std::string order = argv[5];
    // Everything this program writes of its own lies in its program folder.
    plat::SetProgramDir(programDir);
    TfFunc::SetDocumentsDir(plat::JoinPath(programDir, "Documents"));
    plat::SetUserKeyStoreFile(plat::JoinPath(programDir, "keys.ini"));

    fUtil = new TfUtil();
    fMessageDlgQXV = new TfMessageDlgQXV();
    fWait = new TfWait();
    LoggedServices services;
    auto f = std::make_unique<TfFunc>();
    f->SetServices(&services);
    plat::SetPlayerNameSource([&] {
        std::string name;
        f->GetPlayerName(f->CurrentPlayer, false, name);
        return QString::fromStdString(name);
    });

    f->SetIsHost(slot == 1);
    f->SetCurrentPlayer(slot);
    TfInitGame init(*f);
    init.SetRegionDataDir(argv[2]);
    init.InitGameFromFile(argv[3]);
    const vd::TurnSequence::Start begun = vd::TurnSequence::BeginGame(*f);
    if (begun == vd::TurnSequence::Start::Over) {
        std::printf("game over %d %016llx\n", f->CurrentYear, SharedHash(*f));
        return 0;
    }
    fEconomyStats = new TfEconomyStats(*f);

    // The real turn screen, prepared as the start screen prepares it; its end-of-turn command
    // ends each turn.
    TfInputData screen(*f);
    screen.StartGame(begun == vd::TurnSequence::Start::CaughtUp);
    QTimer answers;
    Fingerprint summary;
    AnswerEverything(answers, *f, summary);
    // A turn taken from the game's files is opened by the screen, which shows itself then.
    if (begun == vd::TurnSequence::Start::CaughtUp) {
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (screen.isVisible()) loop.quit();
        });
        QTimer::singleShot(120000, &loop, [&loop] { loop.exit(1); });
        poll.start();
        if (loop.exec() != 0) throw std::runtime_error("the turn taken from the files was never opened");
        std::printf("reached %d %016llx draws %016llx\n", f->CurrentYear, summary.world, summary.draws);
        std::fflush(stdout);
    } else {
        screen.show();
    }
    QTimer stopping;
    if (stop) StopOnceHandedIn(stopping, *f, std::stoi(argv[7]));
    const char self = slot == 1 ? 'H' : 'J';
    const int other = slot == 1 ? 2 : 1;
    QAction* nextTurn = screen.Action(QStringLiteral("aNextTurn"));

    // The joiner's hold: once its end-of-turn file of the first turn is out, it waits for the
    // host's in the close, and this holds it there.
    QTimer holding;
    bool holdKept = true;
    if (hold) {
        const int year = f->CurrentYear;
        holding.setInterval(0);
        QObject::connect(&holding, &QTimer::timeout, [&, year] {
            if (f->CurrentYear != year || !plat::FileExists(f->TurnFileName(slot, year, true))) return;
            holding.stop();
            try {
                WriteText(held, "");
                holdKept = AwaitFile(release);
            } catch (const std::exception&) {
                holdKept = false;
            }
        });
        holding.start();
    }
    if (refuseOnce && !RefuseFirstCloseOnce(*f, *nextTurn, other, held, release)) {
        std::fprintf(stderr, "the close went through the broken file\n");
        return 1;
    }

    for (std::size_t turn = std::size_t((f->CurrentYear - f->GetStartYear()) / 5); turn < order.size(); ++turn) {
        if (order[turn] != self) AwaitOther(*f, other);
        const int year = f->CurrentYear;
        // A revolt under freedom is answered with martial law, which keeps the player in the
        // turn once; the next press goes on.
        for (int press = 0; press < 3 && f->CurrentYear == year && screen.result() != plat::mrOk; ++press) {
            if (!nextTurn->isEnabled()) {
                std::fprintf(stderr, "the end-of-turn command is disabled in %d\n", year);
                return 1;
            }
            nextTurn->trigger();
        }
        if (screen.result() == plat::mrOk) {
            std::printf("game over %d %016llx\n", f->CurrentYear, SharedHash(*f));
            std::fflush(stdout);
            break;
        }
        if (f->CurrentYear == year) {
            std::fprintf(stderr, "the turn of %d could not be ended\n", year);
            return 1;
        }
        std::printf("reached %d %016llx draws %016llx\n", f->CurrentYear, summary.world, summary.draws);
        std::fflush(stdout);
    }
    if (!holdKept) {
        std::fprintf(stderr, "waited in vain for %s\n", release.c_str());
        return 1;
    }
    screen.hide();
    delete fEconomyStats;
    fEconomyStats = nullptr;
    f->SetServices(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    try {
        return Play(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "turn-player: %s\n", e.what());
        return 1;
    }
}
