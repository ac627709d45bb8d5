// The end of a turn as the turn screen runs it: the warnings before it, the waits for the other
// players' files with the screen's waiting display, the turn summary, the events, research
// messages and letters after the five-year step, and the reminder that the others are done.
#pragma once

#include "model/RefreshMode.h"

#include <QString>

#include <functional>
#include <string>

class QLabel;
class QWidget;
class TfFunc;

namespace turn {

// What the end of turn needs of the turn screen. Every member may be empty (a test or a program
// without the screen); an empty one is skipped.
struct TurnScreenAccess {
    QWidget* window = nullptr;
    std::function<void(vd::RefreshMode mode)> refresh;
    std::function<void(bool)> showWindowButtons;
    std::function<void(bool waiting)> showWaitingForPlayers;
    std::function<void(bool enabled)> enableNextTurn;
    std::function<void(bool on)> reminderTimer;
    std::function<void(int area, int level, bool rising)> showResearchMessage;
    std::function<void()> newTurnShown;  // newTurnShown: year sliders to the new year, ShowScores
    // After an end of turn that stopped before the new turn was shown (an error, or the close of
    // the screen): the screen's year, the year sliders' range and the next-turn button as the turn
    // that the model holds has them.
    std::function<void()> showCurrentTurn;
};

// The warnings about the region's state before the turn ends, each a question of the message
// box; true when the player confirmed every one that applied.
bool ConfirmEndTurn(TfFunc& model, int p, int y, const TurnScreenAccess& screen);

enum class TurnEnd { Stayed, NextTurn, GameOver, Left };

// The whole end of turn from the warnings to the save of the new turn, the events, research
// messages and letters included. Stayed: the player went back to the turn; GameOver: the
// end-of-game test holds for the new year, and the turn screen closes; Left: the player closed
// the turn screen while it waited for the other players, and the game is given up there. An
// error on the way is raised after the screen is made usable again; when it (or the player's
// leaving) came before the close of the turn completed, the model is first put back as it was
// before the call, so that the close can be tried again. A turn already handed in to the other
// players (TfFunc::TurnHandedIn) is closed again without its warnings.
TurnEnd EndTurn(TfFunc& model, int p, const TurnScreenAccess& screen);

// The turn that a program started again in a game of several people took from the game's files
// with the closes before it (vd::TurnSequence::CatchUp), shown as the end of the turn before it
// shows a new turn: the turn summary, the events, research messages and letter, the screen drawn
// again. An error on the way is raised after the screen is made usable again.
void OpenCaughtUpTurn(TfFunc& model, int p, const TurnScreenAccess& screen);

// The reminder of a multiplayer game: "Other players are waiting for you!" once every other human
// has ended the turn; empty otherwise (and on any error, which a reminder never reports).
QString ReminderStatus(TfFunc& model);

// Who a wait is for: the names of the other humans whose turn file of the current year
// (end-of-turn file when fin, else new-year file) is still missing, when `letters` holds "P";
// when it holds "C" and a computer-run region's file is missing, the host's name, since the host
// writes those files with its own. Joined by commas; empty when nobody is awaited.
QString AwaitedNames(TfFunc& model, bool fin, const std::string& letters);

// The status line of a wait: "Still waiting for: " and the names.
QString WaitingStatus(const QString& names);
// Writes WaitingStatus(names) into the status line; when the names run past its width the line
// ends in "..." and its tool tip holds them all.
void ShowWaitingStatus(QLabel* status, const QString& names);
// Sets how long the waits sleep between two looks at the shared folder (500 ms unless set).
void SetPollInterval(int milliseconds);

}  // namespace turn
