// One player's program of a multiplayer game for the multiplayer test: builds the game of a
// prepared session for its slot and ends its turns through the real turn screen's command,
// answering every question Yes and closing every summary. Before the turns whose letter in the
// order names the other player, it waits until that player has ended the turn, so that the two
// programs end their turns in the order the test asks for. Prints "reached <year> <hash>" for
// every new turn, with the hash of the shared world at its summary, and "game over <year> <hash>"
// at the end; any failure ends it with a message and exit code 1.
//
// turn-player <program folder> <region data folder> <game file> <slot> <order>
#include "model/StateHash.h"
#include "model/TfFunc.h"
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

#include <cstdio>
#include <exception>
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

// Answers the questions Yes and closes the summaries as they come up. The turn summary comes
// once every program holds the new turn, before this program plans its own region's new year:
// that is where the shared world is fingerprinted, into `summaryHash`.
void AnswerEverything(QTimer& timer, TfFunc& f, unsigned long long& summaryHash) {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&f, &summaryHash] {
        if (fMessageDlgQXV && fMessageDlgQXV->isVisible()) {
            std::fprintf(stderr, "box: %s\n", fMessageDlgQXV->lText->text().toStdString().c_str());
            (fMessageDlgQXV->pOK->isVisible() ? fMessageDlgQXV->bOK : fMessageDlgQXV->bYes)->click();
        } else if (fEconomyStats && fEconomyStats->isVisible()) {
            summaryHash = SharedHash(f);
            fEconomyStats->bOK->click();
        }
    });
    timer.start();
}


// Until the other player's end-of-turn file of the current year exists; a file that has not come
// within two minutes (the other program died or hangs) ends this program with an error.
void AwaitOther(TfFunc& f, int other) {
    const std::string file = f.TurnFileName(other, f.CurrentYear, true);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (plat::FileExists(file)) loop.quit();
    });
    QTimer::singleShot(120000, &loop, [&loop] { loop.exit(1); });
    poll.start();
    if (loop.exec() != 0) throw std::runtime_error("waited in vain for " + file);
}

int Play(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: turn-player <program folder> <region data> <game file> <slot> <order>\n");
        return 2;
    }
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
    f->BeginTurn();
    fEconomyStats = new TfEconomyStats(*f);

    // The real turn screen, prepared as the start screen prepares it; its end-of-turn command
    // ends each turn.
    TfInputData screen(*f);
    screen.StartGame();
    screen.show();

    QTimer answers;
    unsigned long long summaryHash = 0;
    AnswerEverything(answers, *f, summaryHash);
    const char self = slot == 1 ? 'H' : 'J';
    const int other = slot == 1 ? 2 : 1;
    QAction* nextTurn = screen.Action(QStringLiteral("aNextTurn"));
    for (const char first : order) {
        if (first != self) AwaitOther(*f, other);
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
        std::printf("reached %d %016llx\n", f->CurrentYear, summaryHash);
        std::fflush(stdout);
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
