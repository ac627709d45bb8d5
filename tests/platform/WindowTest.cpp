// The skinned window base: caption, dragging, translation when shown, and errors in handlers.
#include "platform/LeakChecks.h"
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "TempDir.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>

using namespace plat;

// Points read as points in a failure.
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }


namespace {

// While it lives, what is allocated is not counted as a leak (where leaks are checked).
struct LeakCheckOff {
#if VD_LEAKS_CHECKED
    LeakCheckOff() { __lsan_disable(); }
    ~LeakCheckOff() { __lsan_enable(); }
#endif
};

class TestWindow : public SkinnedWindow {
public:
    explicit TestWindow(QWidget* owner = nullptr) : SkinnedWindow(owner, QStringLiteral("TfTest"), QSize(300, 200)) {
        title = new QLabel(QStringLiteral("Title"), this);
        title->setGeometry(0, 0, 200, 29);
        AddDragHandle(title);
        body = new QLabel(QStringLiteral("Body"), this);
        body->setGeometry(0, 30, 200, 40);
        bFail = new QPushButton(QStringLiteral("Fail"), this);
        bFail->setObjectName(QStringLiteral("bFail"));
        bFail->setGeometry(10, 120, 80, 30);
        connect(bFail, &QPushButton::clicked, this, Guarded([this] {
                    FlagGuard guard(refreshing);
                    ++clicks;
                    throw std::runtime_error("refresh failed");
                }));
    }
    QLabel* title;
    QLabel* body;
    QPushButton* bFail;
    bool refreshing = false;
    int clicks = 0;
    int shows = 0;
    bool failOnKey = false;
    std::optional<QPoint> ownPlace;  // where its showing handler puts it
    void ShowEventFromTheSystem(QShowEvent* event) { showEvent(event); }

protected:
    void FormShow() override {
        ++shows;
        if (ownPlace) move(*ownPlace);
    }
    // Every handler runs its work inside the one guard, so nothing unwinds through Qt.
    void keyPressEvent(QKeyEvent* e) override {
        RunGuarded([&] {
            if (failOnKey) throw std::runtime_error("key handler failed");
            SkinnedWindow::keyPressEvent(e);
        });
    }
};

class SkinnedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorReporter([this](const QString& m) { reported << m; });
    }
    void TearDown() override {
        SetErrorReporter(nullptr);
        SetPlayerNameSource(nullptr);
        SetWindowTranslator(nullptr);
        SetActiveTranslation(nullptr);
    }
    QStringList reported;
};

TEST_F(SkinnedWindowTest, IsBorderlessFixedAndNamed) {
    TestWindow w;
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.objectName(), "TfTest");
    EXPECT_EQ(w.minimumSize(), QSize(300, 200));
    EXPECT_EQ(w.maximumSize(), QSize(300, 200));
}

TEST_F(SkinnedWindowTest, CaptionIsTheTranslatedTitleAndThePlayersName) {
    TempDir dir;
    TranslationTable table;
    ASSERT_TRUE(table.LoadFile(dir.Write("t.txt", "1\r\n    1 Verdanth; =Verdanth (de); \r\n"), ""));
    SetActiveTranslation(&table);
    TestWindow w;
    w.SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    EXPECT_EQ(w.windowTitle(), "Verdanth (de); ");  // no name before the model exists
    SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    w.show();
    EXPECT_EQ(w.windowTitle(), "Verdanth (de); Ada");
    // A window whose title names no player keeps its title alone.
    TestWindow plain;
    plain.SetTitle(QStringLiteral("Verdanth"));
    plain.show();
    EXPECT_EQ(plain.windowTitle(), "Verdanth");
}

TEST_F(SkinnedWindowTest, ShowingRunsTheShowHandlerThenTranslatesTheWindow) {
    QStringList order;
    SetWindowTranslator([&](QWidget* window) { order << window->objectName(); });
    TestWindow w;
    w.show();
    w.hide();
    w.show();
    EXPECT_EQ(w.shows, 2);
    EXPECT_EQ(order, (QStringList{"TfTest", "TfTest"}));
}

struct DragCase {
    const char* name;
    int limit;
    QPoint press;
    bool onHandle;
    bool moves;
};

class DragTest : public SkinnedWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, PressNearTheTopDragsTheWindow) {
    const auto& c = GetParam();
    TestWindow w;
    w.SetDragLimit(c.limit);
    w.move(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint start = w.pos();
    QWidget* target = c.onHandle ? static_cast<QWidget*>(w.title) : &w;
    QTest::mousePress(target, Qt::LeftButton, {}, c.press);
    QMouseEvent move(QEvent::MouseMove, QPointF(c.press + QPoint(40, 25)),
                     QPointF(target->mapToGlobal(c.press + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, c.press + QPoint(40, 25));
    EXPECT_EQ(w.pos() != start, c.moves) << "from " << start.x() << "," << start.y();
    if (c.moves) {
        EXPECT_EQ(w.pos(), start + QPoint(40, 25));
    }
    EXPECT_FALSE(w.IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Limits, DragTest,
                         ::testing::Values(DragCase{"TitlePicture", 45, {20, 10}, true, true},
                                           DragCase{"WindowsOwnTop", 45, {250, 40}, false, true},
                                           DragCase{"BelowTheLimit", 45, {250, 50}, false, false},
                                           DragCase{"LettersWindow", 30, {250, 35}, false, false},
                                           DragCase{"TurnScreen", 0, {20, 10}, true, false}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A click on the caption starts no move: only a move with the button held does. (A window
// manager's move started by the press alone may begin once the button is up, and the window then
// follows the pointer to wherever the next click is.)
TEST_F(SkinnedWindowTest, AClickOnTheCaptionMovesNothingAndOnlyAMoveWithTheButtonHeldDrags) {
    TestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint start = w.pos();
    auto moveTo = [&](QPoint to, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w.title->mapToGlobal(to)), Qt::NoButton, held, {});
        QApplication::sendEvent(w.title, &move);
    };
    QTest::mousePress(w.title, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(w.IsDragging());
    moveTo(QPoint(23, 12), Qt::LeftButton);  // a hand's tremble
    EXPECT_FALSE(w.IsDragging());
    QTest::mouseRelease(w.title, Qt::LeftButton, {}, QPoint(23, 12));
    moveTo(QPoint(120, 80), Qt::NoButton);
    EXPECT_EQ(w.pos(), start);
    EXPECT_FALSE(w.IsDragging());

    QTest::mousePress(w.title, Qt::LeftButton, {}, QPoint(20, 10));
    moveTo(QPoint(60, 30), Qt::LeftButton);
    EXPECT_TRUE(w.IsDragging());
    EXPECT_EQ(w.pos(), start + QPoint(40, 20));
    QTest::mouseRelease(w.title, Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_FALSE(w.IsDragging());
}

TEST_F(SkinnedWindowTest, PressOnAnOrdinaryChildDoesNotDrag) {
    TestWindow w;
    w.move(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint start = w.pos();
    QTest::mousePress(w.body, Qt::LeftButton, {}, QPoint(10, 5));  // 35 px from the top
    QTest::mouseMove(w.body, QPoint(60, 30));
    QTest::mouseRelease(w.body, Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(w.pos(), start);
}

TEST_F(SkinnedWindowTest, ErrorInAHandlerIsReportedAndTheWindowStaysUsable) {
    TestWindow w;
    w.show();
    QTest::mouseClick(w.bFail, Qt::LeftButton);
    EXPECT_EQ(reported, QStringList{"refresh failed"});
    EXPECT_FALSE(w.refreshing);
    QTest::mouseClick(w.bFail, Qt::LeftButton);
    EXPECT_EQ(w.clicks, 2);
    EXPECT_EQ(reported.size(), 2);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SkinnedWindowTest, ErrorInAnEventHandlerOfTheWindowIsCaught) {
    TestWindow w;
    w.failOnKey = true;
    w.show();
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(reported, QStringList{"key handler failed"});
    w.failOnKey = false;
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(reported.size(), 1);
}

// The last line of defence for a handler that forgot its guard; the error has then unwound
// through Qt's frames, which is why every handler has one.
TEST_F(SkinnedWindowTest, ApplicationReportsWhatAnUnguardedHandlerLetsThrough) {
    // The throw passes through Qt's own frames, which are not written to be unwound: what Qt
    // holds for the button and the click on the way down is never freed. That leak is this test's
    // by design, and the leak checker is told to pass over it, here and nowhere else.
    [[maybe_unused]] LeakCheckOff off;
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, [] { throw std::runtime_error("unguarded"); });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(reported, QStringList{"unguarded"});
}

// A window shown where it would reach beyond the screen, or growing there while shown, moves back
// inside the screen's free area; one that fits stays where it is.
TEST_F(SkinnedWindowTest, AWindowBeyondTheScreenMovesBackOntoIt) {
    TestWindow w;
    w.SetPlacement(Placement::Own);
    const QRect area = w.screen()->availableGeometry();
    w.ownPlace = QPoint(area.right() - 100, area.bottom() - 50);
    w.show();
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.x() << "," << w.y();
    EXPECT_EQ(w.frameGeometry().bottomRight(), area.bottomRight());
    w.move(area.left() + 40, area.top() + 30);
    EXPECT_EQ(w.pos(), area.topLeft() + QPoint(40, 30));
    w.setFixedSize(300, area.height() - 10);
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.x() << "," << w.y();
    EXPECT_EQ(w.x(), area.left() + 40);
    // Larger than the screen: its top left, with the caption and the close button, stays in sight.
    w.setFixedSize(300, area.height() + 100);
    EXPECT_EQ(w.y(), area.top());
}

// Where each placement puts a window: at its first showing, and again at every later one, though
// a window manager put the hidden window in the screen's corner (Qt still holding the old
// position, and so sending no move of its own) or the player dragged it away. The window that
// is really shown (its native window) stands there, not only Qt's idea of it, and wholly on the
// screen.
struct PlacementCase {
    const char* name;
    Placement placement;
    bool owned;
    bool mainShown;
    // The area the window is centred on, or the point it stands at: from the screen's free area,
    // the main window and the owner.
    QPoint (*expected)(QRect area, QRect main, QRect owner, QSize size);
    bool ownerInTheCorner = false;  // at the free area's bottom right, partly beyond it
    int heightKept = 0;
};

QPoint CentredIn(QRect r, QSize size) { return r.center() - QRect(QPoint(), size).center(); }

class PlacementTest : public SkinnedWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, EveryShowingPutsTheWindowWhereItsPlacementSays) {
    const auto& c = GetParam();
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    const QRect area = main.screen()->availableGeometry();
    main.setGeometry(QRect(area.topLeft() + QPoint(40, 20), QSize(500, 400)));
    if (c.mainShown) main.show();
    SetMainWindow(&main);
    QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
    const QPoint ownerAt =
        c.ownerInTheCorner ? area.bottomRight() - QPoint(200, 150) : area.topLeft() + QPoint(300, 200);
    owner.setGeometry(QRect(ownerAt, QSize(400, 300)));
    owner.show();
    TestWindow w(c.owned ? &owner : nullptr);
    w.SetPlacement(c.placement);
    w.SetHeightKeptOnScreen(c.heightKept);
    if (c.placement == Placement::Own) w.ownPlace = area.topLeft() + QPoint(7, 9);
    const QPoint expected = c.expected(area, main.geometry(), owner.geometry(), w.size());
    auto showAndCheck = [&](const char* when) {
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.pos(), expected) << when;
        EXPECT_EQ(w.windowHandle()->position(), expected) << when << ": the native window";
        EXPECT_TRUE(area.contains(QRect(w.pos(), QSize(w.width(), std::max(w.height(), c.heightKept))))) << when;
    };
    auto hideInTheCorner = [&] {
        w.hide();
        QApplication::processEvents();
        w.windowHandle()->setPosition(area.topLeft());
        QApplication::processEvents();
    };
    showAndCheck("first showing");
    hideInTheCorner();
    showAndCheck("second showing");
    w.move(w.pos() + QPoint(50, 30));  // the player drags it
    hideInTheCorner();
    showAndCheck("after a drag");
    SetMainWindow(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(
        PlacementCase{"OnScreen", Placement::OnScreen, true, true,
                      [](QRect area, QRect, QRect, QSize size) { return CentredIn(area, size); }},
        PlacementCase{"OverTheMainWindow", Placement::OverMainWindow, false, true,
                      [](QRect, QRect main, QRect, QSize size) { return CentredIn(main, size); }},
        PlacementCase{"OverAHiddenMainWindowOnScreen", Placement::OverMainWindow, false, false,
                      [](QRect area, QRect, QRect, QSize size) { return CentredIn(area, size); }},
        PlacementCase{"OverItsOwner", Placement::OverOwner, true, true,
                      [](QRect, QRect, QRect owner, QSize size) { return CentredIn(owner, size); }},
        PlacementCase{"WithoutOwnerOverTheMainWindow", Placement::OverOwner, false, true,
                      [](QRect, QRect main, QRect, QSize size) { return CentredIn(main, size); }},
        PlacementCase{"WhereItsShowingPutsIt", Placement::Own, false, true,
                      [](QRect area, QRect, QRect, QSize) { return area.topLeft() + QPoint(7, 9); }},
        // Centred over an owner in the screen's corner it would stick out: it stays on the screen.
        PlacementCase{"OverAnOwnerInTheCornerOnScreen", Placement::OverOwner, true, true,
                      [](QRect area, QRect, QRect, QSize size) {
                          return area.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
                      },
                      true},
        // A window that grows downwards while shown stands where its grown height fits.
        PlacementCase{"HighEnoughToGrow", Placement::OnScreen, false, true,
                      [](QRect area, QRect, QRect, QSize size) {
                          return QPoint(CentredIn(area, size).x(), area.bottom() - 520 + 1);
                      },
                      false, 520}),
    [](const auto& info) { return std::string(info.param.name); });

// A window the player dragged and minimised comes back where it was left when it is restored:
// the window system's showing of it neither places it nor runs its showing handler again.
TEST_F(SkinnedWindowTest, ARestoredWindowStaysWhereThePlayerLeftIt) {
    TestWindow w;
    w.show();
    QApplication::processEvents();
    const QPoint dragged = w.pos() + QPoint(60, 40);
    w.move(dragged);  // the player drags it
    ASSERT_EQ(w.shows, 1);
    // Minimised and restored: the window system shows it again (an event sent by the program
    // is never the system's, so it is handed to the handler as the system's would be).
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    w.ShowEventFromTheSystem(&restored);
    EXPECT_EQ(w.pos(), dragged);
    EXPECT_EQ(w.shows, 1);
    // Shown again by the program, it is placed and prepared as at every showing.
    w.hide();
    w.show();
    EXPECT_NE(w.pos(), dragged);
    EXPECT_EQ(w.shows, 2);
}

// A window without an owner, shown while another is in use (the wait box over the modal turn
// screen), names that window its owner to the window manager, which keeps it above: at its first
// showing and at every later one, over whichever window is in use then. Two windows are never
// each other's owner.
TEST_F(SkinnedWindowTest, AWindowComesUpAboveTheWindowInUse) {
    TestWindow screen;
    TestWindow box;
    TestWindow other;
    auto inUse = [](TestWindow& w) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    };
    inUse(screen);
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.windowHandle()->transientParent(), screen.windowHandle()) << "first showing";
    box.hide();
    box.show();
    EXPECT_EQ(box.windowHandle()->transientParent(), screen.windowHandle()) << "second showing";
    box.hide();
    inUse(other);
    box.show();
    EXPECT_EQ(box.windowHandle()->transientParent(), other.windowHandle()) << "over another window";
    box.hide();
    // The window in use is kept above the box: the box does not name it.
    other.hide();
    inUse(box);
    screen.hide();
    screen.windowHandle()->setTransientParent(box.windowHandle());
    inUse(screen);
    box.hide();
    box.show();
    EXPECT_NE(box.windowHandle()->transientParent(), screen.windowHandle());
}

// The program goes down as one and comes back as one, whichever of its windows the window
// manager restores (here as Qt hands on its restore: the window's state is normal again).
TEST_F(SkinnedWindowTest, TheProgramGoesDownAndComesBackAsOne) {
    for (int restored = 0; restored < 3; ++restored) {
        TestWindow main;
        TestWindow screen;
        TestWindow dialog(&screen);
        SetMainWindow(&main);
        main.show();
        screen.setWindowModality(Qt::ApplicationModal);
        screen.show();
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        const std::array<TestWindow*, 3> windows{&main, &screen, &dialog};

        ui::MinimiseApplication();
        for (TestWindow* w : windows) EXPECT_TRUE(w->isMinimized()) << "restored " << restored;
        EXPECT_TRUE(ApplicationMinimised());
        windows[std::size_t(restored)]->setWindowState(Qt::WindowNoState);
        for (TestWindow* w : windows) EXPECT_FALSE(w->isMinimized()) << "restored " << restored;
        EXPECT_FALSE(ApplicationMinimised());
        SetMainWindow(nullptr);
    }
}

// A window hidden while the program was down, and one the program shows meanwhile: the program
// shows each normal, the first in a native window of its own again, and brings the rest back.
TEST_F(SkinnedWindowTest, AWindowTheProgramShowsComesUpNormalAndBringsTheProgramBack) {
    TestWindow main;
    TestWindow box;
    main.show();
    box.show();
    const WId before = box.winId();
    ui::MinimiseApplication();
    box.hide();
    box.show();
    EXPECT_FALSE(box.isMinimized());
    EXPECT_FALSE(main.isMinimized());
    EXPECT_NE(box.winId(), before);
    EXPECT_EQ(box.shows, 2);

    ui::MinimiseApplication();
    TestWindow later;
    later.show();
    EXPECT_FALSE(later.isMinimized());
    EXPECT_FALSE(main.isMinimized());
    EXPECT_FALSE(box.isMinimized());
}

TEST_F(SkinnedWindowTest, ModalResultsKeepThePlatformsValues) {
    EXPECT_EQ(mrOk, 1);
    EXPECT_EQ(mrCancel, 2);
    EXPECT_EQ(mrYes, 6);
    EXPECT_EQ(mrNo, 7);
    TestWindow w;
    QTimer::singleShot(0, &w, [&] { w.CloseWith(mrNo); });
    EXPECT_EQ(w.exec(), mrNo);
}

TEST_F(SkinnedWindowTest, AStartedWindowNamesThePlayerAndItsCloseButtonEndsTheShowingWithItsResult) {
    SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    TestWindow w;
    const ui::CaptionBar bar = ui::StartWindow(&w, 300, QStringLiteral("Bank"), QStringLiteral("lTitle"), mrCancel);
    ASSERT_TRUE(bar.toolBar && bar.title && bar.minimize && bar.close);
    EXPECT_EQ(bar.title->objectName(), "lTitle");
    EXPECT_EQ(bar.title->text(), "Bank");
    QTimer::singleShot(0, &w, [&] {
        EXPECT_EQ(w.windowTitle(), "Verdanth; Ada");
        bar.close->click();
        if (w.isVisible()) w.CloseWith(mrNone);  // the click did not end the showing
    });
    EXPECT_EQ(w.exec(), mrCancel);

    // A setup window names no player; a list without buttons has none to press.
    TestWindow setup;
    const ui::CaptionBar plain = ui::StartWindow(&setup, 300, QString(), QStringLiteral("lCaption"),
                                                 ui::kCaptionAlone | ui::kNoButtons);
    setup.show();
    EXPECT_EQ(setup.windowTitle(), "Verdanth");
    EXPECT_FALSE(plain.minimize || plain.close);
}

TEST(WindowBuilders, ALabelShowsItsTextAsItStandsInTheLookAskedFor) {
    QWidget parent;
    // A player's name that looks like markup is shown as typed.
    QLabel* name = ui::MakeLabel(&parent, QStringLiteral("lName"), QRect(4, 6, 120, 20), QStringLiteral("<b>Ada</b>"),
                                 ui::LabelLook(13, true, Qt::red).Aligned(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(name->objectName(), "lName");
    EXPECT_EQ(name->geometry(), QRect(4, 6, 120, 20));
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->font().pixelSize(), 13);
    EXPECT_TRUE(name->font().bold());
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(name->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The default look keeps the parent's font and colour.
    parent.setFont(QFont(QStringLiteral("Serif"), 9));
    QLabel* plain = ui::MakeLabel(&parent, QStringLiteral("lPlain"), QRect());
    EXPECT_FALSE(plain->font().bold());
    EXPECT_EQ(plain->font().pointSize(), 9);
    EXPECT_EQ(plain->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    ui::SetBold(plain, true);
    EXPECT_TRUE(plain->font().bold());
    EXPECT_EQ(plain->font().pointSize(), 9);
}

// A hidden window holds no copy of its contents (a window's size in pixels, four bytes each), and
// shown again it shows what it showed before, painted whole: no part of it is left unpainted.
TEST_F(SkinnedWindowTest, AHiddenWindowLetsGoOfItsContentsAndShowsThemWholeWhenShownAgain) {
    TestWindow w;
    w.body->setGeometry(20, 60, 260, 100);
    w.body->setAutoFillBackground(true);
    QPalette palette = w.body->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x80, 0x40));
    w.body->setPalette(palette);
    auto shown = [&w] {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        return w.screen()->grabWindow(w.winId()).toImage();
    };
    const QImage before = shown();
    ASSERT_EQ(w.backingStore()->size(), w.size());
    w.hide();
    QApplication::processEvents();
    EXPECT_EQ(w.backingStore()->size(), QSize(1, 1));
    const QImage again = shown();
    EXPECT_EQ(w.backingStore()->size(), w.size());
    EXPECT_EQ(again, before);
    EXPECT_EQ(again.pixelColor(150, 110), QColor(0x20, 0x80, 0x40));
}

// Progress is shown at the first call, then again only once a frame (16 ms) has passed since it
// was last shown, however many calls came between, or when the clock has gone back.
TEST(OncePerFrame, ShowsTheFirstCallAndThenOnceAFrame) {
    using namespace std::chrono_literals;
    plat::OncePerFrame frames;
    const plat::OncePerFrame::Clock::time_point t0{};
    const struct {
        std::chrono::microseconds at;
        bool due;
    } calls[] = {{0us, true}, {10us, false}, {15999us, false}, {16ms, true}, {16010us, false},
                 {31999us, false}, {40ms, true}, {2s, true}, {2s, false}, {1s, true}, {1001ms, false}};
    for (const auto& c : calls) EXPECT_EQ(frames.Due(t0 + c.at), c.due) << c.at.count();
}

TEST(DisplayText, OneLineBreakForEachPair) {
    EXPECT_EQ(DisplayText("a\r\nb\n\rc\rd\ne"), "a\nb\nc\nd\ne");
}

}  // namespace
