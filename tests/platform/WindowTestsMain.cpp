// The window tests' start.
#include "WindowTestsMain.h"

#include "platform/ui/WindowServices.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

#include "TestHome.h"

namespace {

// A failed assertion inside a timer's action returns from the action and leaves the modal window
// it was to answer open, so the test would wait in that window's loop until ctest gives up.
// After any failure, every modal window still up is closed as soon as the event loop runs,
// and the test ends with its failure. Only the failing test's own windows are closed.
class CloseModalWindowsOnFailure : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { ++test_; }
    void OnTestEnd(const ::testing::TestInfo&) override { ++test_; }

    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        QTimer::singleShot(0, qApp, [this, test = test_] {
            if (test == test_) CloseModalWindows();
        });
    }

private:
    static void CloseModalWindows() {
        // Closing the top window lets the one below become the active modal window; a window
        // that refuses to close ends the loop.
        for (int n = 0; n < 100; ++n) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            if (modal->isVisible()) modal->hide();
        }
    }

    int test_ = 0;
};

}  // namespace

int RunWindowTests(int argc, char** argv, const std::function<std::string()>& beforeApplication) {
    const TestHome home;
    if (beforeApplication) {
        if (const std::string problem = beforeApplication(); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }
    // Offscreen, the windows stand on one screen of 1024 x 768, the smallest a player may have,
    // so that a window that reaches beyond it is seen.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const std::string screen = home.Write(
            "screen.json", R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(screen));
    }
    plat::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CloseModalWindowsOnFailure);
    return RUN_ALL_TESTS();
}
