// The program's start: every window and the world model created once in their order, the
// language step, the background window, the write test and the game inside the start screen.
#pragma once

namespace shell {

// Runs the whole program once the application object exists and the program folder is set;
// returns when the background window has closed.
int RunProgram();

// The steps of the start, in their order (tests run them one by one).
// The background window, the start screen, the service object and the message box.
void CreateFirstWindows();
// Every other window and the world model, each once, with the model's services connected.
void CreateRemainingWindows();
// Releases everything the two steps created (the end of the program, or of a test).
void DestroyWindows();

}  // namespace shell
