// The player at the program's windows: one handler per window, each doing what a player does
// there with clicks and keys, and reading back what the window shows.
#include "GamePlayer.h"

#include "app/ProgramStart.h"
#include "app/TfBackground.h"
#include "app/TfMain.h"
#include "model/TfFunc.h"
#include "outcome/TfGameMonitoring.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/Fonts.h"
#include "shell/ProgramServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

template <class T = QWidget>
T* Child(QWidget* w, const QString& name) {
    return w ? w->findChild<T*>(name) : nullptr;
}

bool Usable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// How long the player waits for anything (the other program, a file, a menu to close) before it
// reports the wait as a fault and gives the game up, well within the test's own time limit.
constexpr int kWaitLimitMs = 120000;

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Clears an edit and types the text into it, as a player does.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Picks the item that begins with the text by typing it on the closed list.
void TypeInto(QComboBox* combo, const QString& text) {
    combo->setFocus();
    QTest::keyClicks(combo, text);
}

QString Text(QWidget* w, const QString& name) {
    auto* l = Child<QLabel>(w, name);
    return l ? l->text() : QString();
}

// The scores of every player on a results window's final tab, in slot order.
QStringList PlayerScores(QWidget* window) {
    QStringList scores;
    for (int n = 1; n <= 8; ++n) {
        auto* label = Child<QLabel>(window, QStringLiteral("lPlayer%1Score").arg(n));
        if (label && !label->isHidden()) scores << label->text();
    }
    return scores;
}

// The turn screen's commands a player may take in a turn, with the side panel whose sheet holds
// them; a turn takes the first of its list that the screen offers, starting one further each turn.
struct Command {
    const char* panel;
    const char* control;
};
const Command kDecisions[] = {{"pG_Society", "bPopulationPolicy"}, {"pG_Energy", "bEnergyEff"},
                              {"pG_Society", "bOutlookGreen"},     {"pG_Pollution", "bPollutionAir"},
                              {"pG_Food", "bProtectionDrought"},   {"pG_Society", "bWelfareDown"},
                              {"pG_Pollution", "bPollutionWater"}, {"pG_Food", "bPromoteVegetarianism"}};
const Command kBuilds[] = {{"pG_Energy", "bBuild1"}, {"pG_Energy", "bBuild3"}, {"pG_Energy", "bBuild2"},
                           {"pG_Energy", "bBuild4"}};
const Command kTrades[] = {{"pG_Energy", "jab1EnergyTrade"}, {"pG_Energy", "jab2EnergyTrade"},
                           {"pG_Energy", "jab3EnergyTrade"}, {"pG_Food", "jab0EnergyTrade"}};
const Command kResearch[] = {{"pG_Energy", "bTech1Pts"}, {"pG_Energy", "bTech2Pts"}, {"pG_Food", "bTech0Pts"},
                             {"pG_Energy", "bTech4Pts"}, {"pG_Energy", "bTech3Pts"}};

template <std::size_t N>
void Rotated(const Command (&list)[N], int turn, QStringList& panels, QStringList& controls) {
    for (std::size_t i = 0; i < N; ++i) {
        const Command& c = list[(std::size_t(turn) + i) % N];
        panels << QString::fromLatin1(c.panel);
        controls << QString::fromLatin1(c.control);
    }
}

}  // namespace

GamePlayer::GamePlayer(GamePlan plan) : plan_(std::move(plan)) {
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void GamePlayer::Play() {
    timer_.start();
    fBackground->show();
    fBackground->CheckWriteAccessAndRun();
    timer_.stop();
}

// The start screen: the mode, a new game, the name and OK, inside which the whole game runs;
// when the start screen is back after the game, it is closed, which ends the program.
void GamePlayer::StartScreen(QWidget* main) {
    if (onStartScreen) onStartScreen(started_);
    if (leftToContinue_ && !record.continued) {
        // The single-player menu's Continue, inside which the continued game runs.
        record.continued = true;
        Click(Child(main, QStringLiteral("b1")));
        if (onContinue) onContinue();
        Click(Child(main, QStringLiteral("b2")));
        return;
    }
    if (started_ && plan_.playAfterLeaving && record.left && !playingAfterLeaving_) {
        // A single player's game in the same program: the turn screen is the one left behind.
        playingAfterLeaving_ = true;
        plan_.mode = GamePlan::Mode::Single;
        plan_.actInTurns = false;
        year_.clear();
        Click(Child(main, QStringLiteral("b1")));
        Click(Child(main, QStringLiteral("b1")));
        Type(Child<QLineEdit>(main, QStringLiteral("eName")), plan_.name);
        Click(Child(main, QStringLiteral("bOK")));
        return;
    }
    if (started_) {
        record.backAtStart = fMain->MenuMode() == 0;
        if (plan_.monitorAtEnd && !monitored_ && record.finalScoreClosed) {
            // The game monitoring, its file chooser answered with the game just played.
            monitored_ = true;
            const QString file = QString::fromStdString(plat::JoinPath(fFunc->GameDir, fFunc->GameName + ".qxv"));
            shell::MonitoringWindow().SetFileChooser([file](const QString&) { return file; });
            Click(Child(main, QStringLiteral("b4")));
            return;
        }
        Click(Child(main, QStringLiteral("bClose")));
        return;
    }
    started_ = true;
    const char* mode = plan_.mode == GamePlan::Mode::Single ? "b1" : plan_.mode == GamePlan::Mode::Host ? "b2" : "b3";
    Click(Child(main, QString::fromLatin1(mode)));
    if (plan_.mode == GamePlan::Mode::Single) Click(Child(main, QStringLiteral("b1")));  // a new game
    Type(Child<QLineEdit>(main, QStringLiteral("eName")), plan_.name);
    Click(Child(main, QStringLiteral("bOK")));
}

void GamePlayer::NoteStatus(QWidget* screen) {
    const QString status = Text(screen, QStringLiteral("lStatus"));
    if (!status.isEmpty() && (record.statuses.isEmpty() || record.statuses.last() != status)) record.statuses << status;
}

// Once the turn screen names whom it waits for, its close button is pressed; the question that
// follows is answered yes.
bool GamePlayer::LeaveWhileWaiting(QWidget* screen) {
    if (!plan_.leaveWhileWaiting || record.left) return false;
    if (!Text(screen, QStringLiteral("lStatus")).startsWith(QLatin1String("Still waiting for: "))) return false;
    auto* close = Child(screen, QStringLiteral("bClose"));
    if (!Usable(close)) return false;
    record.left = true;
    scheduled_ = true;
    QTimer::singleShot(0, screen, [this, close] {
        scheduled_ = false;
        Click(close);
    });
    return true;
}

// At the turn of plan.continueAt, before anything is done in it, the game is closed with the
// screen's close button (the question answered yes); the start screen then continues it.
bool GamePlayer::LeaveToContinue(QWidget* screen) {
    if (plan_.continueAt != year_ || leftToContinue_) return false;
    leftToContinue_ = true;
    year_.clear();  // the continued game's turn screen starts its turn afresh
    Click(Child(screen, QStringLiteral("bClose")));
    return true;
}

void GamePlayer::Fail(const QString& why) {
    record.errors << why;
    std::fprintf(stderr, "player: %s\n", why.toStdString().c_str());
}

// Whether the wait for `what` has passed its deadline, which the first look of a wait sets; then
// the wait is a fault, and the game is given up.
bool GamePlayer::WaitedInVain(const QString& what) {
    if (waitingFor_ != what) {
        waitingFor_ = what;
        waitDeadline_ = QDeadlineTimer(kWaitLimitMs);
    }
    if (!waitDeadline_.hasExpired()) return false;
    Fail(QStringLiteral("waited in vain for ") + what);
    givenUp_ = true;
    waitingFor_.clear();
    return true;
}

// The step for the window that is up runs from a timer of its own, so that this ticker goes on
// ticking inside the modal windows the step opens.
void GamePlayer::Tick() {
    if (scheduled_) return;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // The trade menu of the price button: buy in even turns, sell in odd ones, or whichever
        // of the two is offered.
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || !a->isEnabled()) continue;
            const bool buy = a->objectName().startsWith(QLatin1String("aBuy"));
            if (!chosen || buy == (turn_ % 2 == 0)) chosen = a;
        }
        scheduled_ = true;
        QTimer::singleShot(0, menu, [this, menu, chosen] {
            scheduled_ = false;
            if (chosen)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            else
                menu->close();
        });
        return;
    }
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    const QString name = w->objectName();
    if (name == QLatin1String("TfInputData")) NoteStatus(w);
    // A window whose step is still running (its dialogs run inside the step) waits for it; the
    // turn screen waiting for the others may be closed meanwhile.
    if (acting_.contains(w) && !(name == QLatin1String("TfInputData") && LeaveWhileWaiting(w))) return;
    if (acting_.contains(w)) return;
    scheduled_ = true;
    QTimer::singleShot(0, w, [this, w, name] {
        scheduled_ = false;
        if (acting_.contains(w) || QApplication::activeModalWidget() != w || !w->isVisible()) return;
        acting_.insert(w);
        record.windows[name] += 1;
        if (givenUp_)
            GiveUp(w);
        else
            Act(w, name);
        acting_.remove(w);
    });
}

void GamePlayer::Act(QWidget* w, const QString& name) {
    if (name == QLatin1String("TfMessageDlgQXV"))
        Message(w);
    else if (name == QLatin1String("TfMain"))
        StartScreen(w);
    else if (name == QLatin1String("TfWorldOrRegion"))
        Click(Child(w, QStringLiteral("bRegion")));
    else if (name == QLatin1String("TfGameSettings"))
        Settings(w);
    else if (name == QLatin1String("TfJoinGame"))
        Join(w);
    else if (name == QLatin1String("TfInputData"))
        TurnScreen(w);
    else if (name == QLatin1String("TfDecision"))
        Decision(w);
    else if (name == QLatin1String("TfBuild1"))
        Build(w);
    else if (name == QLatin1String("TfTradeDialog"))
        Trade(w);
    else if (name == QLatin1String("TfLoansDialog"))
        Loan(w);
    else if (name == QLatin1String("TfResearch"))
        Research(w);
    else if (name == QLatin1String("TfBuildBiomass"))
        Fields(w);
    else if (name == QLatin1String("TfEconomyStats")) {
        if (onSummary) onSummary(year_);
        Click(Child(w, QStringLiteral("bOK")));
    } else if (name == QLatin1String("TfEvents"))
        Events(w);
    else if (name == QLatin1String("TfMessageHistory"))
        Letter(w);
    else if (name == QLatin1String("TfFinalScore"))
        FinalScore(w);
    else if (name == QLatin1String("TfGameMonitoring"))
        Monitoring(w);
    else if (name == QLatin1String("TfSaveGameFiles"))
        Click(Child(w, QStringLiteral("bCancel")));  // no archive in the player's documents
    else if (auto* ok = Child(w, QStringLiteral("bOK")); Usable(ok))
        Click(ok);  // the research message, the money-shortage dialog, the objectives
    else {
        Fail(QStringLiteral("no way on from ") + name);
        givenUp_ = true;
    }
}

void GamePlayer::Message(QWidget* box) {
    const QString text = Text(box, QStringLiteral("lText"));
    record.messages << text;
    auto* ok = Child(box, QStringLiteral("bOK"));
    if (action_) {
        action_->said << text;
        if (Usable(ok)) action_->warned = true;
    }
    if (Text(box, QStringLiteral("lInfo")) == QLatin1String("Error")) Fail(QStringLiteral("error box: ") + text);
    // Warnings are confirmed and questions answered yes: the player goes on whatever the
    // shortage, borrowing what a decision lacks.
    Click(Usable(ok) ? ok : Child(box, QStringLiteral("bYes")));
}

// A whole game is given up after a fault: every window is closed as far as it lets itself be.
void GamePlayer::GiveUp(QWidget* w) {
    if (w->objectName() == QLatin1String("TfMessageDlgQXV")) {
        auto* ok = Child(w, QStringLiteral("bOK"));
        Click(Usable(ok) ? ok : Child(w, QStringLiteral("bYes")));
    } else if (auto* d = qobject_cast<QDialog*>(w)) {
        d->done(QDialog::Rejected);
        if (d->isVisible()) d->done(1);
    }
}

void GamePlayer::Settings(QWidget* dialog) {
    auto* scenario = Child(dialog, QStringLiteral("bScenario%1").arg(plan_.scenario));
    auto* time = Child<QComboBox>(dialog, QStringLiteral("cbSubScenarioTime"));
    auto chooseScenario = [&] {
        Click(scenario);
        time->setFocus();
        while (time->currentIndex() > plan_.timeOption) QTest::keyClick(time, Qt::Key_Up);
        while (time->currentIndex() < plan_.timeOption) QTest::keyClick(time, Qt::Key_Down);
    };
    if (plan_.mode == GamePlan::Mode::Single) {
        chooseScenario();
        Click(Child(dialog, QStringLiteral("bStart1")));
        return;
    }
    if (!prepared_) {
        prepared_ = true;
        Type(Child<QLineEdit>(dialog, QStringLiteral("deDirectory")), plan_.sharedDir);
        Click(Child(dialog, QStringLiteral("bPrepare")));
        return;
    }
    // The joiner shows up in the lists at the dialog's next look into the session.
    auto* first = Child<QComboBox>(dialog, QStringLiteral("cbPlayer1"));
    auto* second = Child<QComboBox>(dialog, QStringLiteral("cbPlayer2"));
    if (!first || !second || second->findText(plan_.partner) < 0) {
        WaitedInVain(QStringLiteral("the other player to join"));
        return;
    }
    chooseScenario();
    TypeInto(first, plan_.name);
    TypeInto(second, plan_.partner);
    if (first->currentText() != plan_.name || second->currentText() != plan_.partner)
        Fail(QStringLiteral("the players could not be placed"));
    Click(Child(dialog, QStringLiteral("bStart2")));
}

// The joiner tries again while its join button is still offered (the host may not have
// prepared the session yet), every few hundred ticks so that the refusals do not pile up.
void GamePlayer::Join(QWidget* dialog) {
    if (WaitedInVain(QStringLiteral("the host's session to take this player"))) return;
    auto* join = Child(dialog, QStringLiteral("bJoin"));
    if (!Usable(join) || ++joinTicks_ % 200 != 1) return;  // waiting for the host's start
    Type(Child<QLineEdit>(dialog, QStringLiteral("deDirectory")), plan_.sharedDir);
    Click(join);
}

// The turn: a decision, a build, a trade and research, each through its dialog; then the end of
// the turn, pressed again while the screen stays in the same year (martial law after a revolt
// keeps the player in the turn once).
void GamePlayer::TurnScreen(QWidget* screen) {
    const QString year = Text(screen, QStringLiteral("lCurrentYear"));
    if (year != year_) {
        if (!year_.isEmpty()) ++turn_;
        year_ = year;
        step_ = 0;
        endPresses_ = 0;
    }
    if (step_ == 0) {
        if (onTurnStart) onTurnStart(year_);
        if (LeaveToContinue(screen)) return;
        if (playingAfterLeaving_) {
            record.laterTurns << year_;
            if (turn_ > 0) {
                Click(Child(screen, QStringLiteral("bClose")));
                return;
            }
        }
    }
    QStringList panels, controls;
    if (!plan_.actInTurns && step_ < 5) step_ = 5;
    if (!plan_.everySheet && step_ == 5) step_ = 6;
    const int step = step_++;
    switch (step) {
        case 0:
            // Without free funds the player borrows first, as far as the bank goes.
            if (Text(screen, QStringLiteral("lAvailableFunds")).toDouble() <= 0)
                OpenFromScreen(screen, QStringLiteral("loan"), QStringLiteral("pG_Society"), {QStringLiteral("bBorrow")});
            break;
        case 1:
            Rotated(kDecisions, turn_, panels, controls);
            OpenFromScreen(screen, QStringLiteral("decision"), panels.join(','), controls);
            break;
        case 2:
            Rotated(kBuilds, turn_, panels, controls);
            OpenFromScreen(screen, QStringLiteral("build"), panels.join(','), controls);
            break;
        case 3:
            Rotated(kTrades, turn_, panels, controls);
            OpenFromScreen(screen, QStringLiteral("trade"), panels.join(','), controls);
            break;
        case 4:
            Rotated(kResearch, turn_, panels, controls);
            OpenFromScreen(screen, QStringLiteral("research"), panels.join(','), controls);
            break;
        case 5:
            if (plan_.everySheet) LookAtEverySheet(screen);
            break;
        default: {
            // Held until the file is there and the others are said to be waiting.
            if (turn_ == 0 && !plan_.holdEndUntil.isEmpty() &&
                (!QFileInfo::exists(plan_.holdEndUntil) ||
                 !record.statuses.contains(QStringLiteral("Other players are waiting for you!")))) {
                if (!WaitedInVain(QStringLiteral("the other player's end of the turn"))) --step_;
                break;
            }
            auto* next = Child(screen, QStringLiteral("bNextTurn"));
            if (!Usable(next) || ++endPresses_ > 3) {
                Fail(QStringLiteral("the turn of ") + year_ + QStringLiteral(" cannot be ended"));
                givenUp_ = true;
                break;
            }
            record.turnYears << year_;
            Click(next);
        }
    }
}

// Shows the sheet of the first control of the list that the screen offers and clicks it; the
// dialog it opens is played inside the click. False when the screen offers none of them.
bool GamePlayer::OpenFromScreen(QWidget* screen, const QString& kind, const QString& panels,
                                const QStringList& controls) {
    const QStringList panelOf = panels.split(',');
    for (int i = 0; i < controls.size(); ++i) {
        Click(Child(screen, panelOf[i]));
        QWidget* control = Child(screen, controls[i]);
        if (!Usable(control)) continue;
        TurnAction action;
        action.year = year_;
        action.kind = kind;
        action.control = controls[i];
        action.fundsBefore = Text(screen, QStringLiteral("lAvailableFunds"));
        record.actions.append(action);
        action_ = &record.actions.last();
        visits_ = 0;
        Click(control);
        // A trade's menu is still up: its item opens the dialog.
        const QDeadlineTimer menuDeadline(kWaitLimitMs);
        while (QApplication::activePopupWidget() && !menuDeadline.hasExpired()) QTest::qWait(5);
        if (QWidget* menu = QApplication::activePopupWidget()) {
            Fail(controls[i] + QStringLiteral("'s menu stayed open in ") + year_);
            menu->close();
        }
        action_->fundsAfter = Text(screen, QStringLiteral("lAvailableFunds"));
        if (action_->warned) action_->accepted = false;
        if (action_->window.isEmpty()) Fail(controls[i] + QStringLiteral(" opened no dialog in ") + year_);
        action_ = nullptr;
        return true;
    }
    record.errors << QStringLiteral("no %1 offered in %2").arg(kind, year_);
    return false;
}

// Dialogs of the turn screen: the first time they come up they are filled in and confirmed; a
// dialog still up after that refused the confirmation and is cancelled.
namespace {
bool Refused(QWidget* dialog, TurnAction* action, int visits) {
    if (visits == 1) return false;
    if (action) action->accepted = false;
    auto* cancel = dialog->findChild<QWidget*>(QStringLiteral("bCancel"));
    Click(Usable(cancel) ? cancel : dialog->findChild<QWidget*>(QStringLiteral("bClose")));
    return true;
}
}  // namespace

void GamePlayer::Decision(QWidget* dialog) {
    if (action_) action_->window = dialog->objectName();
    if (Refused(dialog, action_, ++visits_)) return;
    // Where the decision offers options, the next one is chosen.
    if (auto* options = Child<QComboBox>(dialog, QStringLiteral("cbOptions")); Usable(options) && options->count() > 1) {
        options->setFocus();
        QTest::keyClick(options, options->currentIndex() + 1 < options->count() ? Qt::Key_Down : Qt::Key_Up);
    }
    if (action_) action_->accepted = true;
    Click(Child(dialog, QStringLiteral("bOK")));
}

void GamePlayer::Build(QWidget* dialog) {
    if (action_) action_->window = dialog->objectName();
    if (Refused(dialog, action_, ++visits_)) return;
    auto* amount = Child<QLineEdit>(dialog, QStringLiteral("eNumberBuild"));
    if (!Usable(amount)) {  // nothing can be built: the player cancels
        visits_ = 2;
        Refused(dialog, action_, visits_);
        return;
    }
    Type(amount, QStringLiteral("1"));
    if (action_) action_->accepted = true;
    Click(Child(dialog, QStringLiteral("bOK")));
}

void GamePlayer::Trade(QWidget* dialog) {
    if (action_) action_->window = dialog->objectName();
    if (Refused(dialog, action_, ++visits_)) return;
    auto* amount = Child<QLineEdit>(dialog, QStringLiteral("eTrade"));
    if (!Usable(amount)) {
        visits_ = 2;
        Refused(dialog, action_, visits_);
        return;
    }
    Type(amount, QStringLiteral("3"));
    if (action_) action_->accepted = true;
    Click(Child(dialog, QStringLiteral("bOK")));
}

void GamePlayer::Loan(QWidget* dialog) {
    if (action_) action_->window = dialog->objectName();
    if (Refused(dialog, action_, ++visits_)) return;
    auto* amount = Child(dialog, QStringLiteral("slMoney"));
    if (!Usable(amount)) {
        visits_ = 2;
        Refused(dialog, action_, visits_);
        return;
    }
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_End);
    if (action_) action_->accepted = true;
    Click(Child(dialog, QStringLiteral("bOK")));
}

// Research: points typed into the area's field and invested with its button; the dialog stays
// open for more, and is closed with OK the next time it is up.
// Each side panel's sheet in turn, the Info sheet's comparison with history, and the fields
// dialog opened from the food sheet (or the energy sheet).
void GamePlayer::LookAtEverySheet(QWidget* screen) {
    for (const char* panel : {"pG_Society", "pG_Energy", "pG_Food", "pG_Pollution", "pG_Info"}) {
        Click(Child(screen, QString::fromLatin1(panel)));
        QTest::qWait(1);
    }
    if (auto* compare = Child(screen, QStringLiteral("bGotoInfo2")); Usable(compare)) {
        Click(compare);
        QTest::qWait(1);
    }
    OpenFromScreen(screen, QStringLiteral("fields"), QStringLiteral("pG_Food,pG_Energy"),
                   {QStringLiteral("bManageAgriculture"), QStringLiteral("bBuild5")});
}

void GamePlayer::Fields(QWidget* dialog) {
    if (action_) action_->window = dialog->objectName();
    if (Refused(dialog, action_, ++visits_)) return;
    if (auto* share = Child(dialog, QStringLiteral("slFieldsArea")); Usable(share)) {
        share->setFocus();
        QTest::keyClick(share, Qt::Key_End);
    }
    Click(Child(dialog, QStringLiteral("bCancel")));
}

void GamePlayer::Research(QWidget* dialog) {
    if (action_) action_->window = dialog->objectName();
    if (++visits_ > 1) {
        Click(Child(dialog, QStringLiteral("bOK")));
        return;
    }
    const QString control = action_ ? action_->control : QStringLiteral("bTech1Pts");
    const QString area = control.mid(5, 1);  // bTech<area>Pts
    auto* points = Child<QLineEdit>(dialog, QStringLiteral("eResearchPts") + area);
    auto* invest = Child(dialog, QStringLiteral("bTech%1Research").arg(area));
    if (!Usable(points) || !Usable(invest)) return;
    Type(points, QStringLiteral("10"));
    // The field holds what is typed to what the funds and the next level allow: with nothing to
    // spend it shows 0, and the button invests nothing.
    if (action_) action_->accepted = points->text().toInt() > 0;
    Click(invest);
}

// The events screen: every row of an event that occurred is opened, and where its page offers
// another response the player picks it; the screen is confirmed once every row was seen.
void GamePlayer::Events(QWidget* screen) {
    auto* list = Child(screen, QStringLiteral("pList"));
    auto* header2 = Child(screen, QStringLiteral("pHeader2"));
    if (!list) return Fail(QStringLiteral("the events screen has no list"));
    QList<QWidget*> rows;
    for (auto* panel : list->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString n = panel->objectName();
        if (panel->isHidden() || n.startsWith(QLatin1String("pHeader")) || !n.startsWith('p')) continue;
        if (header2 && !header2->isHidden() && panel->y() > header2->y()) continue;  // could have happened
        rows << panel;
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList& seen = eventsSeen_;
    if (eventsYear_ != year_) {
        eventsYear_ = year_;
        seen.clear();
        ++record.eventScreens;
    }
    for (QWidget* row : rows) {
        const QString event = row->objectName().mid(1);
        if (seen.contains(event)) continue;
        seen << event;
        ++record.eventsAnswered;
        Click(Child(row, QStringLiteral("l") + event));
        auto* page = Child(screen, QStringLiteral("frEvent1"));
        auto* response = Child<QComboBox>(page, QStringLiteral("cb") + event + QStringLiteral("A1"));
        if (Usable(response) && response->count() > 1) {
            ChooseResponse(response, event);
            ++record.responsesChosen;
        }
        // The screen's caption names its year: "Year 2035. Another 5 years passed. ..."
        const QString year = Text(screen, QStringLiteral("lCaption")).section(QLatin1Char(' '), 1, 1).remove('.');
        record.answers << year + QLatin1Char(' ') + event + QStringLiteral(": ") +
                              Text(row, QStringLiteral("l") + event + QStringLiteral("A"));
        return;
    }
    auto* ok = Child(screen, QStringLiteral("bOK"));
    if (!Usable(ok)) return Fail(QStringLiteral("the events screen of ") + year_ + QStringLiteral(" cannot be confirmed"));
    Click(ok);
}

// The response the plan names for the event (or for every event) where the list offers it,
// otherwise the next one, picked with the keys.
void GamePlayer::ChooseResponse(QComboBox* response, const QString& event) {
    int wanted = -1;
    for (const QString& key : {event, QStringLiteral("*")})
        if (wanted < 0 && plan_.responses.contains(key)) wanted = response->findText(plan_.responses.value(key));
    response->setFocus();
    if (wanted < 0) {
        QTest::keyClick(response, Qt::Key_Down);
        return;
    }
    while (response->currentIndex() < wanted) QTest::keyClick(response, Qt::Key_Down);
    while (response->currentIndex() > wanted) QTest::keyClick(response, Qt::Key_Up);
}

void GamePlayer::Letter(QWidget* window) {
    QStringList lines;
    for (auto* l : window->findChildren<QLabel*>()) {
        const QString n = l->objectName();
        if (!l->isHidden() && (n == QLatin1String("lCaption") || n == QLatin1String("lSignature") ||
                               (n.startsWith(QLatin1String("lT")) && n.mid(2).toInt() > 0)))
            lines << l->text();
    }
    record.letters << lines.join('\n');
    Click(Child(window, QStringLiteral("bOK")));
}

// The final score: each tab is clicked and must come up; then the window is closed.
void GamePlayer::FinalScore(QWidget* window) {
    if (!finalSeen_) {
        finalSeen_ = true;
        if (onFinalScore) onFinalScore();
        record.finalScore = Text(window, QStringLiteral("lScore"));
        record.playerScores = PlayerScores(window);
        auto* pages = Child<QStackedWidget>(window, QStringLiteral("pcFinalScore"));
        for (const char* tab : {"Histories", "Score", "Stats", "Final"}) {
            auto* button = Child(window, QStringLiteral("pG_") + QString::fromLatin1(tab));
            if (!button) continue;
            Click(button);
            if (pages && pages->currentWidget() &&
                pages->currentWidget()->objectName() == QStringLiteral("ts") + QString::fromLatin1(tab))
                record.finalTabs << QString::fromLatin1(tab);
        }
    }
    Click(Child(window, QStringLiteral("bClose")));
    if (!window->isVisible()) record.finalScoreClosed = true;
}

// The game monitoring: once it has read the game chosen, its players' scores, then it is closed.
void GamePlayer::Monitoring(QWidget* window) {
    if (Child(window, QStringLiteral("pG_Final"))->isHidden()) {
        if (WaitedInVain(QStringLiteral("the game monitoring to read the game"))) GiveUp(window);
        return;
    }
    record.monitoredScores = PlayerScores(window);
    Click(Child(window, QStringLiteral("bClose")));
}

void SetUpPlayersProgram(const std::string& folder) {
    plat::SetProgramDir(folder);
    plat::SetUserKeyStoreFile(plat::JoinPath(folder, "UserKeys.ini"));
    TfFunc::SetDocumentsDir(plat::JoinPath(folder, "Documents"));
    const std::string settings = plat::JoinPath(folder, "Add/QXVSettings.ini");
    plat::WriteIni(settings, "General", "HelpDisplayed", "1");
    plat::WriteIni(settings, "General", "Language", "1");
    // Nothing is handed to the desktop.
    shell::SetDesktopHooks([](const QString&) { return false; }, [] { return false; });
    plat::InstallFontSubstitutions();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    shell::CreateFirstWindows();
    fMain->ChooseLanguageAndTranslate();
    shell::CreateRemainingWindows();
}
