// Runs the window tests offscreen inside the program's guarded application object, in a home of
// their own.
#include "WindowTestsMain.h"

int main(int argc, char** argv) { return RunWindowTests(argc, argv); }
