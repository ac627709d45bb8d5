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

namespace plat {

namespace {
QPointer<QWidget>& MainWindowStorage() {
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

void SetMainWindow(QWidget* window) { MainWindowStorage() = window; }
QWidget* MainWindow() { return MainWindowStorage().data(); }

SkinnedWindow::SkinnedWindow(QWidget* parent, const QString& name, QSize size)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(name);
    setFixedSize(size);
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

void SkinnedWindow::Minimise() { showMinimized(); }

void SkinnedWindow::SetPicture(QLabel* label, const QString& name) {
    label->setScaledContents(true);
    label->setPixmap(LoadPicture(name, label->size()));
}

void SkinnedWindow::SetGlyph(QAbstractButton* button, const QString& name) {
    const QPixmap glyph = LoadGlyph(name, QSize(16, 16));
    button->setIcon(QIcon(glyph));
    button->setIconSize(glyph.size());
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
