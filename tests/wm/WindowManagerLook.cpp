// The X tools asked and run for the window manager tests.
#include "WindowManagerLook.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace wm {

namespace {

// Far above what the window manager takes on a busy machine, far below the test's time limit.
constexpr int kWaitMs = 20000;

// The id in hex, as the X tools take and print it: 27262983 becomes 0x1a00007. winId() makes the
// native window if there is none yet.
QString Id(QWidget* window) { return QStringLiteral("0x%1").arg(quint64(window->winId()), 0, 16); }

// Blocks until the tool ends, without handling the program's events. A tool that cannot start
// gives an empty text, which the callers read as nothing found.
QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(kWaitMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Reads only what follows the first '#': "window id # 0x1a00007, 0x1e00003" gives two ids in that
// order, which Above relies on. A reply without '#', as for a property that is not set, gives an
// empty list.
QList<WId> Ids(const QString& text) {
    QList<WId> ids;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = id.globalMatch(text.section(QLatin1Char('#'), 1)); it.hasNext();)
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

}  // namespace

Seen Look(QWidget* window) {
    Seen seen;
    const QString id = Id(window);
    const QString props = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE"),
                                                        QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_HINTS")});
    seen.iconic = props.contains(QLatin1String("window state: Iconic")) ||
                  props.contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
    seen.startsIconic = props.contains(QLatin1String("Initial state is Iconic State"));
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    // IsViewable also needs every ancestor mapped, so a window inside an unmapped frame does not
    // count.
    seen.viewable = info.contains(QLatin1String("Map State: IsViewable"));
    static const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)"));
    static const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)"));
    // Without a match the captured text is empty and toInt() gives 0, so a failed query reads as
    // 0,0.
    seen.topLeft = QPoint(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt());
    return seen;
}

QString Describe(QWidget* window) {
    const Seen seen = Look(window);
    return window->objectName() + QStringLiteral(" %1: %2%3%4at %5,%6")
                                      .arg(Id(window))
                                      .arg(seen.viewable ? QStringLiteral("on the screen, ") : QStringLiteral("off the screen, "))
                                      .arg(seen.iconic ? QStringLiteral("minimised, ") : QString())
                                      .arg(seen.startsIconic ? QStringLiteral("to be mapped minimised, ") : QString())
                                      .arg(seen.topLeft.x())
                                      .arg(seen.topLeft.y());
}

bool Up(QWidget* window) {
    const Seen seen = Look(window);
    return seen.viewable && !seen.iconic;
}

// Not the opposite of Up: a hidden window that is not minimised is neither up nor down.
bool Down(QWidget* window) {
    const Seen seen = Look(window);
    return seen.iconic && !seen.viewable;
}

bool WaitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

// The list runs from bottom to top, so a later place is higher. A window missing from it has index
// -1, and the answer is false.
bool Above(QWidget* upper, QWidget* lower) {
    const QList<WId> stacking =
        Ids(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
    const qsizetype up = stacking.indexOf(upper->winId());
    const qsizetype low = stacking.indexOf(lower->winId());
    return up >= 0 && low >= 0 && up > low;
}

WId ActiveWindow() {
    const QList<WId> active =
        Ids(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return active.isEmpty() ? 0 : active.first();
}

// Returns when wmctrl has ended, which may be before the window is back, so callers still have to
// wait for that.
void RestoreFromTaskBar(QWidget* window) {
    Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), Id(window)});
}

void MoveThroughWindowManager(QWidget* window, QPoint topLeft) {
    // Gravity 0 keeps the window's own, and -1 leaves width and height alone: the point 42,44
    // gives 0,42,44,-1,-1.
    Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), Id(window), QStringLiteral("-e"),
                                   QStringLiteral("0,%1,%2,-1,-1").arg(topLeft.x()).arg(topLeft.y())});
}

}  // namespace wm
