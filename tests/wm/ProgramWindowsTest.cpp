// What a window manager decides of the program's windows, seen through it: the program goes down
// and comes back as one whichever window the player restores, a window the program shows again
// comes up normal, the wait box comes up above the modal screen, and a restored window stays
// where the player moved it.
#include "WindowManagerLook.h"

#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowBuilders.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

// Points read as points in a failure.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

using wm::Down;
using wm::Up;
using wm::WaitUntil;

// A window of the program with the caption bar of every game window: minimise and close buttons.
class Window : public plat::SkinnedWindow {
public:
    Window(const char* name, QSize size, QWidget* owner = nullptr)
        : SkinnedWindow(owner, QString::fromLatin1(name), size) {
        plat::ui::StartWindow(this, size.width(), QStringLiteral("Title"), QStringLiteral("lTitle"), plat::mrCancel);
    }
    void PressMinimise() {
        QTest::mouseClick(findChild<QToolButton*>(QStringLiteral("bMinimize")), Qt::LeftButton);
    }
    // Shown as the program shows a screen or dialog: modal, over everything else.
    void ShowModal() {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
};

bool AllUp(std::initializer_list<QWidget*> windows) {
    for (QWidget* w : windows)
        if (!Up(w)) return false;
    return true;
}

bool AllDown(std::initializer_list<QWidget*> windows) {
    for (QWidget* w : windows)
        if (!Down(w)) return false;
    return true;
}

std::string Describe(std::initializer_list<QWidget*> windows) {
    QStringList lines;
    for (QWidget* w : windows) lines << wm::Describe(w);
    return lines.join(QStringLiteral("; ")).toStdString();
}

// The full-screen background that is the program's main window, and the modal screen over it.
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetMainWindow(&background);
        background.setWindowState(Qt::WindowNoState);
        background.show();
        screen.ShowModal();
        ASSERT_TRUE(WaitUntil([&] { return AllUp({&background, &screen}); })) << Describe({&background, &screen});
    }
    void TearDown() override {
        EXPECT_FALSE(plat::ApplicationMinimised());
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        plat::SetMainWindow(nullptr);
    }

    Window background{"TfBackground", QSize(1024, 768)};
    Window screen{"TfScreen", QSize(700, 500)};
};

enum class Restored { Background, Screen, Dialog };
struct RestoreCase {
    const char* name;
    Restored restored;
};

class WhicheverWindowIsRestored : public ProgramWindowsTest, public ::testing::WithParamInterface<RestoreCase> {};

// The dialog's minimise button takes the program down; a click on any of its windows in the task
// bar brings all three back, stacked as they were, with the dialog in use.
TEST_P(WhicheverWindowIsRestored, TheProgramComesBackWhole) {
    Window dialog("TfDialog", QSize(400, 250), &screen);
    dialog.ShowModal();
    ASSERT_TRUE(WaitUntil([&] { return Up(&dialog); })) << Describe({&dialog});

    dialog.PressMinimise();
    ASSERT_TRUE(WaitUntil([&] { return AllDown({&background, &screen, &dialog}); }))
        << Describe({&background, &screen, &dialog});

    QWidget* restored = GetParam().restored == Restored::Background ? static_cast<QWidget*>(&background)
                        : GetParam().restored == Restored::Screen   ? static_cast<QWidget*>(&screen)
                                                                     : &dialog;
    wm::RestoreFromTaskBar(restored);
    EXPECT_TRUE(WaitUntil([&] { return AllUp({&background, &screen, &dialog}); }))
        << Describe({&background, &screen, &dialog});
    EXPECT_TRUE(WaitUntil([&] { return wm::Above(&dialog, &screen) && wm::Above(&screen, &background); }))
        << "the dialog is not above the screen, or the screen not above the background";
    EXPECT_TRUE(WaitUntil([&] { return wm::ActiveWindow() == dialog.winId(); })) << "the dialog is not in use";
}

INSTANTIATE_TEST_SUITE_P(Restore, WhicheverWindowIsRestored,
                         ::testing::Values(RestoreCase{"TheBackground", Restored::Background},
                                           RestoreCase{"TheScreen", Restored::Screen},
                                           RestoreCase{"TheDialog", Restored::Dialog}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window that the program hides and shows again (the turn screen around the turn summary and
// the events, the start screen around a game) comes up normal after a minimise: restored from the
// task bar before it was hidden, or hidden while the program was down.
TEST_F(ProgramWindowsTest, AWindowShownAgainAfterAMinimiseComesUpNormal) {
    screen.PressMinimise();
    ASSERT_TRUE(WaitUntil([&] { return AllDown({&background, &screen}); })) << Describe({&background, &screen});
    wm::RestoreFromTaskBar(&screen);
    ASSERT_TRUE(WaitUntil([&] { return AllUp({&background, &screen}); })) << Describe({&background, &screen});
    screen.hide();
    ASSERT_TRUE(WaitUntil([&] { return !wm::Look(&screen).viewable; })) << Describe({&screen});
    screen.ShowModal();
    EXPECT_TRUE(WaitUntil([&] { return Up(&screen); })) << "restored, hidden and shown: " << Describe({&screen});
    EXPECT_FALSE(wm::Look(&screen).startsIconic) << Describe({&screen});

    screen.PressMinimise();
    ASSERT_TRUE(WaitUntil([&] { return AllDown({&background, &screen}); })) << Describe({&background, &screen});
    screen.hide();
    wm::RestoreFromTaskBar(&background);
    ASSERT_TRUE(WaitUntil([&] { return Up(&background); })) << Describe({&background});
    screen.ShowModal();
    EXPECT_TRUE(WaitUntil([&] { return Up(&screen); })) << "hidden while down, and shown: " << Describe({&screen});
    EXPECT_TRUE(WaitUntil([&] { return wm::Above(&screen, &background); }));
}

// A window that the program shows while it is down (the turn summary once the others' files are
// there) brings it back, and comes up above it.
TEST_F(ProgramWindowsTest, AWindowShownWhileTheProgramIsDownBringsItBack) {
    screen.PressMinimise();
    ASSERT_TRUE(WaitUntil([&] { return AllDown({&background, &screen}); })) << Describe({&background, &screen});
    Window summary("TfSummary", QSize(500, 400), &screen);
    summary.ShowModal();
    EXPECT_TRUE(WaitUntil([&] { return AllUp({&background, &screen, &summary}); }))
        << Describe({&background, &screen, &summary});
    EXPECT_TRUE(WaitUntil([&] { return wm::Above(&summary, &screen); }));
}

// The wait box, which has no owner and does not take the focus from the modal screen, comes up
// above the screen at every showing.
TEST_F(ProgramWindowsTest, TheWaitBoxComesUpAboveTheModalScreen) {
    QApplication::setActiveWindow(&screen);
    Window box("TfWait", QSize(421, 83));
    for (int showing = 1; showing <= 2; ++showing) {
        box.show();
        EXPECT_TRUE(WaitUntil([&] { return Up(&box) && wm::Above(&box, &screen); }))
            << "showing " << showing << ": " << Describe({&screen, &box});
        box.hide();
    }
}

// A window that the player moved, minimised and restored stays where the player left it.
TEST_F(ProgramWindowsTest, ARestoredWindowStaysWhereThePlayerMovedIt) {
    const QPoint moved = screen.pos() - QPoint(120, 90);
    wm::MoveThroughWindowManager(&screen, moved);
    ASSERT_TRUE(WaitUntil([&] { return wm::Look(&screen).topLeft == moved && screen.pos() == moved; }))
        << Describe({&screen});
    screen.PressMinimise();
    ASSERT_TRUE(WaitUntil([&] { return AllDown({&background, &screen}); })) << Describe({&background, &screen});
    wm::RestoreFromTaskBar(&screen);
    ASSERT_TRUE(WaitUntil([&] { return AllUp({&background, &screen}); })) << Describe({&background, &screen});
    EXPECT_EQ(wm::Look(&screen).topLeft, moved);
    EXPECT_EQ(screen.pos(), moved);
}

}  // namespace
