// The windows of the turn and of the game's results, as the start screen reaches them: the turn
// screen, the letters window, the final score, the monitoring window and the nuclear build
// dialog's security level. Each window fills in its entry when the program creates it.
#pragma once

#include "rules/DecisionKind.h"

#include <QString>

#include <functional>

namespace shell {

struct GameWindows {
    // The turn screen: prepares itself for the game the model holds (TfInputData.StartGame; with
    // true, a game of several people whose closed turns the model took from the game's files, the
    // turn they opened to be opened as after a close), then runs modally; its result is 1 exactly
    // when the game ended through the end-of-game test.
    std::function<void(bool openTakenTurn)> prepareTurnScreen;
    std::function<int()> runTurnScreen;

    // The letters window: the first letter of a new game (TfMessageHistory.PrepareGreeting for
    // the player and year), then its modal showing.
    std::function<void(int player, int year)> prepareGreeting;
    std::function<void()> showLetters;

    // The final score of an ended game (TfFinalScore.Prepare), then its modal showing.
    std::function<void()> prepareFinalScore;
    std::function<void()> showFinalScore;

    // The monitoring window (TfGameMonitoring.Prepare), then its modal showing.
    std::function<void()> prepareMonitoring;
    std::function<void()> showMonitoring;

    // The nuclear build dialog's security slider (1..5).
    std::function<int()> nuclearSecurityLevel;

    // The decision dialog of a kind, prepared with a reset at the cost, its choice locked when
    // asked (TfDecision.PrepareDecision and LockChoice), then its modal showing; its modal result.
    std::function<int(rules::DecisionKind kind, int cost, bool lock)> showDecision;

    // The letters window's death notice (TfMessageHistory.PrepareDeathNotice for the player, year
    // and cause): true when there is a letter to show with showLetters.
    std::function<bool(int player, int year, const QString& cause)> prepareDeathNotice;

    // The events screen of the new turn (TfEvents.PrepareEventsList(True)): true when it has
    // something to show, which showEvents then shows modally.
    std::function<bool()> prepareEvents;
    std::function<void()> showEvents;

    bool HasTurnScreen() const { return prepareTurnScreen && runTurnScreen; }
    bool HasLetters() const { return prepareGreeting && showLetters; }
    bool HasFinalScore() const { return prepareFinalScore && showFinalScore; }
    bool HasMonitoring() const { return prepareMonitoring && showMonitoring; }
    bool HasEvents() const { return prepareEvents && showEvents; }
};

// The program's one registry; empty entries are windows this version does not have yet.
GameWindows& RegisteredGameWindows();

// The English names of the parts that may be missing, as NotBuiltYet shows them.
inline constexpr const char* kMonitoringPart = "the game monitoring window";

// Tells the player, through the message box, that this part of the game is not built yet, so
// the game cannot go on from here.
void NotBuiltYet(const char* part);

}  // namespace shell
