// The skinned window base.
#include "platform/ui/SkinnedWindow.h"

#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QShowEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace plat {

namespace {
QPointer<QWidget>& MainWindowStorage() {
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

void SetMainWindow(QWidget* window) { MainWindowStorage() = window; }
QWidget* MainWindow() { return MainWindowStorage().data(); }

namespace {

// The windows that go down and come back with the program: every top-level window it shows,
// menus and hints aside.
bool GoesWithTheProgram(const QWidget* w) {
    if (!w->isWindow() || !w->isVisible()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// How many windows a window stands above: the windows it was shown over, one on the other.
int WindowsBelow(const QWidget* w) {
    if (w == MainWindow()) return -1;
    int below = 0;
    for (const QWindow* h = w->windowHandle(); h && (h = h->transientParent());) ++below;
    return below;
}

// Minimises and restores the program's windows together. A window manager restores each window
// on its own, and restoring one (the modal window, say) would leave the others down: the
// full-screen background, or the modal window above the one restored, without which nothing can
// be clicked.
class ProgramWindows : public QObject {
public:
    static ProgramWindows& Get() {
        static QPointer<ProgramWindows> windows;
        if (!windows) {
            windows = new ProgramWindows(qApp);
            qApp->installEventFilter(windows);
        }
        return *windows;
    }

    bool Minimised() const { return minimised_; }

    void Minimise() {
        minimised_ = true;
        FlagGuard changing(changing_);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (GoesWithTheProgram(w) && !w->isMinimized()) w->showMinimized();
    }

    // Brings every window back, from the bottom up, and the one in use on top: the modal window
    // above all, else the window the player restored.
    void Restore(QWidget* restored) {
        std::vector<QWidget*> windows;
        bool down = minimised_;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!GoesWithTheProgram(w)) continue;
            windows.push_back(w);
            down = down || w->isMinimized();
        }
        if (!down) return;
        minimised_ = false;
        FlagGuard changing(changing_);
        std::stable_sort(windows.begin(), windows.end(),
                         [](QWidget* a, QWidget* b) { return WindowsBelow(a) < WindowsBelow(b); });
        for (QWidget* w : windows)
            if (w->isMinimized()) w->showNormal();
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible()) top = restored;
        if (top && GoesWithTheProgram(top)) {
            top->raise();
            top->activateWindow();
        }
    }

protected:
    // A window restored by the window manager: its state is no longer minimised, or, where Qt
    // misses the window manager's change of state (it does on X11 now and then), it is mapped
    // again, on the screen after it was off it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (changing_) return false;
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
            if (w->isWindow() && was && !w->isMinimized()) RunGuarded([this, w] { Restore(w); });
        } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            const bool wasOff = window->property(kOffScreen).toBool();
            if (wasOff == window->isExposed()) window->setProperty(kOffScreen, !wasOff);
            if (wasOff && window->isExposed())
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->windowHandle() == window) RunGuarded([this, w] { Restore(w); });
        }
        return false;
    }

private:
    using QObject::QObject;

    // Marks a native window that its last exposure took off the screen.
    static constexpr const char* kOffScreen = "offScreen";

    bool minimised_ = false;
    bool changing_ = false;  // the windows' states change by this object's own doing
};

}  // namespace

void MinimiseApplication() { ProgramWindows::Get().Minimise(); }
bool ApplicationMinimised() { return ProgramWindows::Get().Minimised(); }

SkinnedWindow::SkinnedWindow(QWidget* parent, const QString& name, QSize size)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(name);
    setFixedSize(size);
    // The program's windows go down and come back together from the first one on.
    ProgramWindows::Get();
}

void SkinnedWindow::SetTitle(const QString& englishTitle) {
    title_ = englishTitle;
    withPlayer_ = false;
    tail_.clear();
    UpdateCaption();
}

void SkinnedWindow::SetTitleWithPlayer(const QString& englishTitle) {
    title_ = englishTitle;
    withPlayer_ = true;
    tail_.clear();
    UpdateCaption();
}

void SkinnedWindow::SetTitleFollowedBy(const QString& englishTitle, const QString& tail) {
    title_ = englishTitle;
    withPlayer_ = false;
    tail_ = tail;
    UpdateCaption();
}

void SkinnedWindow::UpdateCaption() {
    const QString title = Tr(title_.toStdString());
    setWindowTitle(title + (withPlayer_ ? PlayerName() : tail_));
}

namespace {
// The mark lives on the child itself, so it disappears with the child.
constexpr const char* kDragHandleProperty = "dragHandle";
bool IsDragHandle(const QWidget* widget) { return widget && widget->property(kDragHandleProperty).toBool(); }
}  // namespace

void SkinnedWindow::AddDragHandle(QWidget* handle) {
    if (!handle || IsDragHandle(handle)) return;
    handle->setProperty(kDragHandleProperty, true);
    handle->installEventFilter(this);
}

void SkinnedWindow::SetPicture(QLabel* label, const QString& name) {
    label->setScaledContents(true);
    label->setPixmap(LoadPicture(name, label->size()));
}

void SkinnedWindow::SetGlyph(QAbstractButton* button, const QString& name) {
    const QPixmap glyph = LoadGlyph(name, QSize(16, 16));
    button->setIcon(QIcon(glyph));
    button->setIconSize(glyph.size());
}

void SkinnedWindow::setVisible(bool visible) {
    if (visible && !isVisible()) RunGuarded([this] { ComeUpNormal(); });
    QDialog::setVisible(visible);
}

void SkinnedWindow::ComeUpNormal() {
    // A window the program shows is one for the player to see: the program comes back with it.
    ProgramWindows::Get().Restore(nullptr);
    if (!minimisedSinceMade_) return;
    minimisedSinceMade_ = false;
    // A native window once minimised keeps the mark that it starts minimised (Qt's X11 platform
    // sets it and never clears it when the window manager restores the window), and one hidden
    // while it was minimised is minimised still: shown as it is, the window would come up
    // minimised, and the player would see the background and nothing to click. A new native
    // window starts normal.
    if (QWindow* handle = windowHandle()) handle->destroy();
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void SkinnedWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized()) minimisedSinceMade_ = true;
    QDialog::changeEvent(event);
}

void SkinnedWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window system shows a window again that the player minimised and now restores: it
    // comes back as the player left it, where it was dragged, with what it showed. Only a showing
    // by the program prepares and places it.
    if (event->spontaneous()) return;
    RunGuarded([this] { FormShow(); });
    UpdateCaption();
    TranslateWindow(this);
    RunGuarded([this] { FitTexts(); });
    Place();
    ComeUpOnTop();
}

void SkinnedWindow::ComeUpOnTop() {
    // A window with an owner is kept above it already: Qt names the owner to the window manager.
    if (parentWidget()) return;
    QWindow* own = windowHandle();
    if (!own) return;
    // The window the player is using: the modal one on top (a modal window being shown is not
    // among them yet), else the active one.
    QWidget* current = QApplication::activeModalWidget();
    if (!current || current == this) current = QApplication::activeWindow();
    if (!current || current == this || !current->isVisible()) return;
    QWindow* over = current->window()->windowHandle();
    if (!over) return;
    // Without an owner a window manager may map a window that does not take the focus beneath
    // the focused one (openbox does, for the wait box shown over the modal turn screen): named
    // as its owner, the window the player is using keeps it above. An owner that is kept above
    // this window itself is never named, so that no two windows are each other's owner.
    for (const QWindow* w = over; w; w = w->transientParent())
        if (w == own) return;
    own->setTransientParent(over);
    raise();
}

void SkinnedWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) KeepOnScreen();
}

void SkinnedWindow::Place() {
    QWidget* over = nullptr;
    switch (placement_) {
        case Placement::OverOwner:
            if (parentWidget()) {
                over = parentWidget()->window();
                break;
            }
            [[fallthrough]];
        case Placement::OverMainWindow:
            over = MainWindow();
            if (over == this) over = nullptr;
            break;
        case Placement::OnScreen:
        case Placement::Own:
            break;
    }
    QPoint to = pos();
    if (placement_ != Placement::Own) {
        if (over && over->isVisible()) {
            to = over->geometry().center() - rect().center();
        } else {
            const QWidget* main = MainWindow();
            const QScreen* s = main ? main->screen() : screen();
            if (!s) s = QGuiApplication::primaryScreen();
            if (s) to = s->availableGeometry().center() - rect().center();
        }
    }
    // Qt moves the native window at the showing only when the window was moved on purpose, and
    // sends no move where it believes the window is already: a window manager may have put the
    // last showing's window elsewhere (the screen's corner) behind its back. Moving marks the
    // position as the window's own, and the showing then puts the native window there.
    move(OnScreenFrom(to));
}

QPoint SkinnedWindow::OnScreenFrom(QPoint topLeft) const {
    const QScreen* s = QGuiApplication::screenAt(QRect(topLeft, size()).center());
    if (!s) s = screen();
    if (!s) return topLeft;
    const QRect area = s->availableGeometry();
    // The window has no frame: its own rectangle is what must lie on the screen.
    const QRect window(topLeft, QSize(width(), std::max(height(), heightKeptOnScreen_)));
    QPoint to = topLeft;
    if (window.right() > area.right()) to.rx() -= window.right() - area.right();
    if (window.bottom() > area.bottom()) to.ry() -= window.bottom() - area.bottom();
    // A window larger than the screen shows its top left, where its caption and close button are.
    to.rx() = std::max(to.x(), area.left());
    to.ry() = std::max(to.y(), area.top());
    return to;
}

void SkinnedWindow::KeepOnScreen() {
    if (isMinimized()) return;
    const QPoint to = OnScreenFrom(pos());
    if (to != pos()) move(to);
}

bool SkinnedWindow::PressToDrag(QPoint local, QPoint global) {
    if (dragLimit_ <= 0 || local.y() < 0 || local.y() >= dragLimit_) return false;
    pressed_ = true;
    pressGlobal_ = global;
    return true;
}

bool SkinnedWindow::MoveToDrag(QPoint global, Qt::MouseButtons buttons) {
    if (dragging_) {
        DragTo(global);
        return true;
    }
    if (!pressed_) return false;
    if (!(buttons & Qt::LeftButton)) {
        pressed_ = false;
        return false;
    }
    if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance()) return true;
    // The window manager's move starts only once the pointer moves with the button held: started
    // by a mere click, it may begin after the button is up and never see its release, and the
    // window then follows the pointer until the next click, to wherever that is.
    pressed_ = false;
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return true;
    // Platforms without a system move (offscreen, some compositors) move the window by hand.
    dragging_ = true;
    dragOffset_ = pressGlobal_ - pos();
    DragTo(global);
    return true;
}

bool SkinnedWindow::EndDrag() {
    const bool ended = pressed_ || dragging_;
    pressed_ = false;
    dragging_ = false;
    return ended;
}

void SkinnedWindow::DragTo(QPoint global) { move(global - dragOffset_); }

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!IsDragHandle(widget)) return QDialog::eventFilter(watched, event);
    // Only a mouse event is one: the type decides before the event is taken as one.
    auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse()->button() == Qt::LeftButton &&
                PressToDrag(widget->mapTo(this, mouse()->position().toPoint()), mouse()->globalPosition().toPoint()))
                return true;
            break;
        case QEvent::MouseMove:
            if (MoveToDrag(mouse()->globalPosition().toPoint(), mouse()->buttons())) return true;
            break;
        case QEvent::MouseButtonRelease:
            if (EndDrag()) return true;
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint local = event->position().toPoint();
    // Only the window's own surface and its drag handles move it; a press that a child label
    // let through does not.
    QWidget* child = childAt(local);
    if (event->button() == Qt::LeftButton && (!child || IsDragHandle(child)) &&
        PressToDrag(local, event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    if (MoveToDrag(event->globalPosition().toPoint(), event->buttons())) {
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event) {
    EndDrag();
    QDialog::mouseReleaseEvent(event);
}

}  // namespace plat
