// The window manager tests run on a display of their own under openbox, started before the
// program's application object, which then runs on X11 (Qt's xcb platform) instead of offscreen.
// A machine without the display's programs fails the tests and names what it lacks: a skip would
// pass in CI unseen, with nothing of this behaviour tried.
#include "VirtualDisplay.h"
#include "WindowTestsMain.h"

#include <QByteArray>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    // Listing the tests needs no display.
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<VirtualDisplay> display;
    return RunWindowTests(argc, argv, [&]() -> std::string {
        if (listing) return {};
        display = std::make_unique<VirtualDisplay>();
        if (!display->Problem().empty()) return display->Problem();
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The display's session has no message bus: without this, the X11 platform has one
        // started for the display (a daemon that outlives the test), and libdbus leaks on the way.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return {};
    });
}
