// What the X server and the window manager say of the program's windows, and what a player does
// to them through the window manager (a click in the task bar, a drag), asked and done with the X
// tools of a desktop session: xprop, xwininfo, wmctrl and xdotool.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

namespace wm {

struct Seen {
    bool viewable = false;      // mapped, on the screen
    bool iconic = false;        // minimised: WM_STATE Iconic or _NET_WM_STATE_HIDDEN
    bool startsIconic = false;  // WM_HINTS asks the window manager to map it minimised
    QPoint topLeft;
};
Seen Look(QWidget* window);
// The window's name and what is seen of it, for a failure.
QString Describe(QWidget* window);
// On the screen and not minimised; minimised and off the screen.
bool Up(QWidget* window);
bool Down(QWidget* window);

// Waits until `condition` holds, handling the program's events meanwhile; false when it does not
// hold within a time limit that a busy machine keeps easily.
bool WaitUntil(const std::function<bool()>& condition);

// Whether the window manager stacks `upper` above `lower`.
bool Above(QWidget* upper, QWidget* lower);
// The window that the window manager holds active.
WId ActiveWindow();

// A click on the window's entry in a task bar: the window manager restores and activates it.
void RestoreFromTaskBar(QWidget* window);
// The window manager moves the window's top left there, as at the end of a drag.
void MoveThroughWindowManager(QWidget* window, QPoint topLeft);

}  // namespace wm
