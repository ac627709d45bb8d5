// The end of a turn as the turn screen runs it, around the model's own sequence.
#include "turn/EndOfTurn.h"

#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/DisplayNumbers.h"
#include "platform/Paths.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"
#include "rules/DialogTrial.h"
#include "setup/TurnEvents.h"
#include "shell/GameWindows.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "shell/TfWait.h"
#include "turn/TfEconomyStats.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <exception>
#include <optional>
#include <random>

namespace turn {

namespace {

int pollInterval = 500;

// Composed texts end each line so; the message box shows one line break for it.
const QString kLineEnd = QStringLiteral("\n\r");

QString Number1(double x) { return QString::fromStdString(plat::FormatFixed(x, 1)); }

// One warning: the box of kind Warning with Yes and No renamed to the two answers; true on Yes.
bool Ask(const QString& text, const char* yes, const char* no) {
    if (fMessageDlgQXV) fMessageDlgQXV->SetYesNoCaptions(plat::Tr(yes), plat::Tr(no));
    return fUtil && fUtil->MessageBox(text, 0, 3, 0) == plat::mrYes;
}

// The food the region has this year: its purchases and its own harvest, to the nearest integer.
double FoodAvailable(TfFunc& f, int p, int y) {
    return std::nearbyint(f.GetTraded(p, y, 0) + f.FoodProduction(p, y, "F", true, true, true));
}

// For this machine's own pleasure only (who dies of hunger in a letter), never the model's draws.
std::mt19937& LetterRandom() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The status line of the turn screen, where the waits say who they are waiting for.
QLabel* StatusLabel(const TurnScreenAccess& screen) {
    return screen.window ? screen.window->findChild<QLabel*>(QStringLiteral("lStatus")) : nullptr;
}

// The player closed the turn screen while it waited for the others: the end of turn is given up
// where it stands, and the game with it.
struct TurnLeft {};

// Whether the player has closed the turn screen since the end of turn began; a wait running
// then is stopped at once.
class LeaveWatch {
public:
    explicit LeaveWatch(QWidget* window) {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            QObject::connect(dialog, &QDialog::finished, &context_, [this] {
                left_ = true;
                if (loop_) loop_->quit();
            });
    }
    bool Left() const { return left_; }
    // The wait's loop, which a close ends; nullptr when no wait runs.
    void SetLoop(QEventLoop* loop) { loop_ = loop; }

private:
    QObject context_;
    bool left_ = false;
    QEventLoop* loop_ = nullptr;
};

// Polls the shared folder until none of the letters is missing any more. The loop keeps the
// windows painting; an error of a look is carried out of the loop and raised here. A close of
// the turn screen meanwhile ends the wait with TurnLeft.
void WaitForFiles(TfFunc& f, bool fin, const std::string& letters, QLabel* status, LeaveWatch& watch) {
    auto done = [&] {
        std::string missing;
        f.TurnFilesStatus(fin, missing);
        return missing.find_first_of(letters) == std::string::npos;
    };
    auto show = [&] {
        if (!status) return;
        const QString names = AwaitedNames(f, fin, letters);
        if (names.isEmpty()) {
            status->clear();
            status->setToolTip({});
        } else {
            ShowWaitingStatus(status, names);
        }
    };
    if (watch.Left()) throw TurnLeft{};
    if (done()) return;
    show();
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(pollInterval);
    std::exception_ptr failure;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        try {
            if (done()) {
                loop.quit();
                return;
            }
            show();
        } catch (...) {
            failure = std::current_exception();
            loop.quit();
        }
    });
    timer.start();
    watch.SetLoop(&loop);
    loop.exec();
    watch.SetLoop(nullptr);
    timer.stop();
    if (status) {
        status->clear();
        status->setToolTip({});
    }
    if (watch.Left()) throw TurnLeft{};
    if (failure) std::rethrow_exception(failure);
}

// The game as it was before the player pressed the next-turn button, put back when the close of
// the turn does not complete (it fails part way, or the player leaves while it waits): nothing
// then holds, or saves, a turn closed by half, and the close may be tried again from where the
// turn was. The generator of the random-draw file goes back too: the others may already hold
// the draws of the first try, and the close tried again draws the same. The numeric block is
// copied into a buffer that the program keeps from one copy to the next, writing only the pages
// that changed since.
class BeforeClose {
public:
    explicit BeforeClose(TfFunc& f) : f_(f), block_(f), outside_(f.CopyOutsideBlock()) {}
    void Restore() {
        block_.Restore(f_);
        f_.RestoreOutsideBlock(outside_);
    }

private:
    TfFunc& f_;
    rules::WholeStateCopy block_;
    TfFunc::OutsideCopy outside_;
};

// Whatever way the end of turn is left but the new turn shown or the game over, the screen is one
// the player can use, and the next game gets it whole: the waiting display and the wait box go,
// the next-turn button works again, the screen shows the turn the model holds (the one before
// the close when the close did not complete, else the new one) with its window buttons, and the
// reminder ticks again in a game of several people. A screen the player closed stays closed.
class ScreenRestorer {
public:
    ScreenRestorer(TfFunc& f, const TurnScreenAccess& screen, const LeaveWatch& watch)
        : f_(f), screen_(screen), watch_(watch) {}
    ~ScreenRestorer() {
        if (!armed_) return;
        plat::RunGuardedSilently([&] {
            if (fWait) fWait->hide();
            if (screen_.showWaitingForPlayers) screen_.showWaitingForPlayers(false);
            if (screen_.enableNextTurn) screen_.enableNextTurn(true);
        });
        if (watch_.Left()) return;
        // The close opened the new turn before something after it failed: it is drawn, as the
        // rest of the end of turn would have drawn it.
        if (closed_ && screen_.refresh) plat::RunGuardedSilently([&] { screen_.refresh(vd::RefreshMode::Redraw); });
        plat::RunGuardedSilently([&] {
            if (screen_.showCurrentTurn) screen_.showCurrentTurn();
            if (screen_.window && !screen_.window->isVisible()) screen_.window->show();
            if (screen_.showWindowButtons) screen_.showWindowButtons(true);
            if (screen_.reminderTimer) screen_.reminderTimer(f_.GetGameMode() > 1);
        });
    }
    // The close of the turn completed: the model holds the new turn.
    void Closed() { closed_ = true; }
    void Disarm() { armed_ = false; }

private:
    TfFunc& f_;
    const TurnScreenAccess& screen_;
    const LeaveWatch& watch_;
    bool closed_ = false;
    bool armed_ = true;
};

// A letter that announces a death by hunger, when food runs short and a writer is left to die.
void HungerDeath(TfFunc& f, int p, int y, const TurnScreenAccess& screen) {
    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    if (!windows.prepareDeathNotice || !windows.showLetters) return;
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(LetterRandom());
    if ((0.5 * r + 0.5) * f.FoodNeed(p, y) <= FoodAvailable(f, p, y)) return;
    if (!windows.prepareDeathNotice(p, y, QStringLiteral("Hunger"))) return;
    if (screen.showWindowButtons) screen.showWindowButtons(false);
    windows.showLetters();
    if (screen.showWindowButtons) screen.showWindowButtons(true);
}

// The debt over its limit: the default on debt is declared only when the player accepts it in
// the decision dialog.
bool AcceptDefault(TfFunc& f) {
    const auto& decision = shell::RegisteredGameWindows().showDecision;
    const bool accepted = decision && decision(rules::DecisionKind::Default, 0, false) == plat::mrOk;
    if (accepted) f.DeclareDefaultOnDebt();
    return accepted;
}

// The events of the new turn, the year's automatic research with its messages and the
// capacity that research has left behind.
void ShowTurnEvents(TfFunc& f, const TurnScreenAccess& screen) {
    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    // A turn handed in before this program was started again had its events answered then.
    const bool answered = vd::TakeHandedInTurnEvents(f);
    if (!answered && windows.HasEvents()) {
        if (windows.prepareEvents()) windows.showEvents();
    } else if (!answered) {
        // Without the events screen the turn's events are still asked, in the order every
        // program asks them, so that the one-time events and the lists stay the same everywhere.
        vd::PrepareTurnEvents(f, true);
    }
    vd::TurnSequence::ResearchAndCapacity(f, screen.showResearchMessage);
}

// What follows the close of a turn: the turn summary, the new turn's events, research messages
// and letter, the screen drawn again and the save.
void ShowNewTurn(TfFunc& f, int p, const TurnScreenAccess& screen) {
    if (screen.showWindowButtons) screen.showWindowButtons(false);
    if (screen.window) screen.window->hide();
    if (!fEconomyStats) fEconomyStats = new TfEconomyStats(f);
    fEconomyStats->PrepareSummary(p, f.CurrentYear);
    fEconomyStats->exec();
    vd::TurnSequence::AfterSummary(f);

    if (screen.refresh) screen.refresh(vd::RefreshMode::Redraw);
    ShowTurnEvents(f, screen);

    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    if (vd::TurnSequence::LetterDue(f) && windows.HasLetters()) {
        windows.prepareGreeting(p, f.CurrentYear);
        windows.showLetters();
    }

    if (screen.window) screen.window->show();
    if (screen.refresh) screen.refresh(vd::RefreshMode::Commit);
    if (screen.newTurnShown) screen.newTurnShown();
    vd::TurnSequence::Save(f);
    if (screen.reminderTimer) screen.reminderTimer(f.GetGameMode() > 1);
    if (screen.showWindowButtons) screen.showWindowButtons(true);
}

}  // namespace

void SetPollInterval(int milliseconds) { pollInterval = milliseconds; }

QString WaitingStatus(const QString& names) { return plat::Tr("Still waiting for: ") + names; }

void ShowWaitingStatus(QLabel* status, const QString& names) {
    const QString text = WaitingStatus(names);
    const int room = status->contentsRect().width() - 2 * status->margin() - 4;
    const QString shown = status->fontMetrics().elidedText(text, Qt::ElideRight, room);
    status->setText(shown);
    status->setToolTip(shown == text ? QString() : text);
}

QString AwaitedNames(TfFunc& f, bool fin, const std::string& letters) {
    QStringList names;
    bool computerRun = false;
    for (int i = 1; i <= 8; ++i) {
        if (i == f.CurrentPlayer || plat::FileExists(f.TurnFileName(i, f.CurrentYear, fin))) continue;
        const char letter = f.PlayerNames(i) == "AI" ? 'C' : 'P';
        if (letters.find(letter) == std::string::npos) continue;
        if (letter == 'C') {
            computerRun = true;
            continue;
        }
        std::string name;
        f.GetPlayerName(i, false, name);
        names << QString::fromStdString(name);
    }
    // The computer-run regions' files come from the host (player 1) with its own.
    if (computerRun && f.CurrentPlayer != 1) {
        std::string host;
        f.GetPlayerName(1, false, host);
        if (!names.contains(QString::fromStdString(host))) names.prepend(QString::fromStdString(host));
    }
    return names.join(QStringLiteral(", "));
}

bool ConfirmEndTurn(TfFunc& f, int p, int y, const TurnScreenAccess& screen) {
    const double c = f.ContentmentTotal(p, y);
    const double unrest = f.UnrestThreshold(p, y);
    const double revolt = f.RevoltThreshold(p, y);
    const int scenario = f.GetScenario();
    const bool freedom = f.GetGovtPolicyNew(p, y) == 1;

    if (c < revolt) {
        QString text = plat::Tr("Society is going to revolt.") + kLineEnd + plat::Tr("Current contentment level: ") +
                       Number1(c) + kLineEnd + plat::Tr("Current revolt level: ") + Number1(revolt);
        if (scenario >= 1 && scenario <= 5) text += kLineEnd + plat::Tr("Your score will be reduced by 50 points");
        if (freedom) {
            text += kLineEnd +
                    plat::Tr("Order must be maintained at every cost, even at the expense of people freedoms.");
            if (Ask(text, "Introduce Martial Law", "I'd rather try something else")) {
                // Despotism from the next turn; the player ends the turn again by hand.
                f.SetGovtPolicyNew(p, y, 0);
                const auto& decision = shell::RegisteredGameWindows().showDecision;
                if (decision) decision(rules::DecisionKind::GovernmentUnderFreedom, 0, true);
                if (screen.refresh) screen.refresh(vd::RefreshMode::Commit);
            }
            return false;
        }
        text += kLineEnd + plat::Tr("Obviously they do not appreciate my superior leadership.");
        if (!Ask(text, "Let them go to hell!", "I'll try to save the day.")) return false;
    } else if (c < unrest) {
        const QString text = plat::Tr("Unrest, demonstrations and riots disturb our cities. Consequences may be grave.") +
                             kLineEnd + plat::Tr("Current contentment level: ") + Number1(c) + kLineEnd +
                             plat::Tr("Current unrest level: ") + Number1(unrest) + kLineEnd +
                             plat::Tr("What do you do?");
        if (!Ask(text, "I accept the risks", "I'll try to improve the situation")) return false;
    } else {
        QStringList lines;
        const double demand = std::nearbyint(f.FoodDemand(p, y));
        // A shortage the farmers could still close by farming harder is no warning yet.
        if (demand > FoodAvailable(f, p, y) &&
            (f.GetAgriculturalPracticesReq(p, y) < 0 || f.GetAgriculturalPractices(p, y) > 199.999))
            lines << plat::Tr("Not enough food.");
        const bool energyShort = f.ElectricitySupply(p, y) < f.ElectricityDemand(p, y);
        if (energyShort) lines << plat::Tr("Not enough energy.");
        if (f.IsAvailable(p, y, "Liquids") && f.LiquidsSupply(p, y) < f.LiquidsDemand(p, y)) {
            lines << plat::Tr("Not enough liquid fuels.");
            if (scenario == 2) lines << plat::Tr("Your score will be reduced by 25 points");
        }
        if (scenario == 3 && energyShort) lines << plat::Tr("Your score will be reduced by 25 points");
        if (!lines.isEmpty() &&
            !Ask(lines.join(kLineEnd), "Let it be this way", "I'll try to improve the situation"))
            return false;
    }

    if (y >= f.GetStartYear() + 5) {
        const double before = y - 5 >= 1900 ? f.GetGDP(p, y - 5, true) : 0.9 * f.GetGDP(p, 1900, true);
        const double gdp = f.GetGDP(p, y, true);
        const double target = freedom ? before : 0.9 * before;
        if (gdp * std::pow(f.GetGDPGrowth(p, y), 5) < target) {
            // Without a GDP the growth needed cannot be named.
            const double required = gdp > 0 && target > 0 ? (std::pow(target / gdp, 0.2) - 1) * 100 + 0.1 : NAN;
            const QString text =
                plat::Tr("Forecasted growth of GDP may not be sufficient to prevent the financial crisis.") + kLineEnd +
                plat::Tr("Required growth: ") + (std::isfinite(required) ? Number1(required) : QStringLiteral("-")) +
                QStringLiteral("%");
            if (!Ask(text, "Let it be this way", "I'll try to improve the situation")) return false;
        }
    }

    const double gdp = f.GetGDP(p, y, true);
    if (gdp > 0 && f.GetDebt(p, y) / gdp < -5 &&
        !Ask(plat::Tr("The surplus savings over 500% GDP will be lost. Proceed?"), "Let it be this way",
             "I'd rather spend the money"))
        return false;

    if (f.DebtOverLimit() && !AcceptDefault(f)) return false;

    if (f.FreeBudget(p, y) >= -0.5) return true;
    return Ask(plat::Tr("You have not enough funds!"), "Let it be this way", "I'll try to improve the situation");
}

TurnEnd EndTurn(TfFunc& f, int p, const TurnScreenAccess& screen) {
    const int year = f.CurrentYear;
    // A turn whose end-of-turn file the others may have read stands as that file holds it: its
    // warnings were answered, and its hunger drawn, when it was handed in.
    const bool handedIn = f.TurnHandedIn();
    std::optional<BeforeClose> before(std::in_place, f);
    if (!handedIn && !ConfirmEndTurn(f, p, year, screen)) return TurnEnd::Stayed;

    LeaveWatch watch(screen.window);
    ScreenRestorer restorer(f, screen, watch);
    if (screen.enableNextTurn) screen.enableNextTurn(false);
    QCoreApplication::processEvents();
    if (!handedIn) HungerDeath(f, p, year, screen);
    if (screen.reminderTimer) screen.reminderTimer(false);

    QLabel* const status = StatusLabel(screen);
    const vd::TurnSequence::WaitForFiles wait = [&](TfFunc& m, bool fin, const std::string& letters) {
        if (fin) {
            // Every region's end-of-turn file; no command may change the model meanwhile.
            if (screen.showWaitingForPlayers) screen.showWaitingForPlayers(true);
            WaitForFiles(m, fin, letters, status, watch);
            return;
        }
        if (fWait) fWait->show();
        QCoreApplication::processEvents();
        WaitForFiles(m, fin, letters, status, watch);
        if (fWait) fWait->hide();
    };
    bool gameOver = false;
    try {
        gameOver = vd::TurnSequence::CloseTurn(f, wait, [&] {
            // The others' states are read and the five years computed: the screen is the player's again.
            if (screen.showWaitingForPlayers) screen.showWaitingForPlayers(false);
            if (screen.refresh) screen.refresh(vd::RefreshMode::Recalculate);
        });
    } catch (const TurnLeft&) {
        // The files written so far stay: the others read this region's end of turn from them
        // and wait for the rest, as for a player who is slow.
        before->Restore();
        return TurnEnd::Left;
    } catch (...) {
        // The files written so far stay too. In a game of one player the next try writes them
        // again; in a game of several the others may have read this region's end-of-turn file,
        // so the turn stands as the file holds it (TurnHandedIn), and the next try reads it back.
        before->Restore();
        throw;
    }
    // The close completed: the copy is let go, and the events screen's trials take its memory.
    before.reset();
    restorer.Closed();
    if (screen.enableNextTurn) screen.enableNextTurn(true);
    if (gameOver) {
        restorer.Disarm();
        return TurnEnd::GameOver;
    }

    ShowNewTurn(f, p, screen);
    restorer.Disarm();
    return TurnEnd::NextTurn;
}

void OpenCaughtUpTurn(TfFunc& f, int p, const TurnScreenAccess& screen) {
    LeaveWatch watch(screen.window);
    ScreenRestorer restorer(f, screen, watch);
    restorer.Closed();
    ShowNewTurn(f, p, screen);
    restorer.Disarm();
}

QString ReminderStatus(TfFunc& f) {
    QString text;
    plat::RunGuardedSilently([&] {
        if (f.GetGameMode() < 2) return;
        std::string missing;
        f.TurnFilesStatus(true, missing);
        if (missing.find('P') == std::string::npos) text = plat::Tr("Other players are waiting for you!");
    });
    return text;
}

}  // namespace turn
