// Runs the window tests offscreen inside the program's guarded application object, in a home of
// their own.
#include "platform/ui/WindowServices.h"

#include <gtest/gtest.h>

#include "TestHome.h"

int main(int argc, char** argv) {
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
