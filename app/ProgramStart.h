// The program's start: the first windows and the world model created in their order, the
// language step, the background window, the write test and the game inside the start screen.
// The windows of a game are made when the game first needs them.
#pragma once

class TfDecision;
class TfEvents;
class TfFinalScore;
class TfGameMonitoring;
class TfInputData;
class TfMessageHistory;

namespace shell {

// Runs the whole program once the application object exists and the program folder is set;
// returns when the background window has closed.
int RunProgram();

// The steps of the start, in their order (tests run them one by one).
// The background window, the start screen, the service object and the message box.
void CreateFirstWindows();
// The world model with its services, the dialogs of the start screen's flows, and the entries
// through which the game reaches its other windows.
void CreateRemainingWindows();
// Releases everything the two steps created, and every window made since (the end of the
// program, or of a test).
void DestroyWindows();

// The windows of a game, made by the first call (after CreateRemainingWindows) and kept until
// DestroyWindows: the turn screen with its Info sheets, the decision dialog, the events screen
// with its money-shortage dialog, the letters, the final score and the monitoring window.
TfInputData& TurnScreen();
TfDecision& DecisionDialog();
TfEvents& EventsScreen();
TfMessageHistory& LettersWindow();
TfFinalScore& FinalScoreWindow();
TfGameMonitoring& MonitoringWindow();

}  // namespace shell
