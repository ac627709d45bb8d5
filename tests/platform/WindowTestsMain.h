// The start of the window tests: a home of their own, the program's guarded application object on
// the platform that QT_QPA_PLATFORM names (offscreen on one screen of 1024 x 768 unless another is
// named), and every modal window of a failed test closed, so that no test waits for ever.
#pragma once

#include <functional>
#include <string>

// Runs the tests of the program. `beforeApplication` runs once the home is set, before the
// application object is made (a test program with a display of its own starts it there); a text
// it returns is the tests' failure, printed, and the tests do not run.
int RunWindowTests(int argc, char** argv, const std::function<std::string()>& beforeApplication = {});
