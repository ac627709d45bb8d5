// Hooks between the windows and the program, and the error guards of event handlers.
#include "platform/ui/WindowServices.h"

#include "platform/Translation.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cstdio>

namespace plat {

namespace {
std::function<QString()>& NameSource() {
    static std::function<QString()> source;
    return source;
}
std::function<void(const QString&)>& Reporter() {
    static std::function<void(const QString&)> reporter;
    return reporter;
}
std::function<void(QWidget*)>& WindowTranslator() {
    static std::function<void(QWidget*)> translator;
    return translator;
}
bool& Reporting() {
    static bool reporting = false;
    return reporting;
}

// Shows the hint of the control under the mouse for the application's display time. A control
// without a hint of its own (an item view's cells, a tab) is left to Qt, which asks its parent
// next when it shows none.
class HintDisplay : public QObject {
public:
    explicit HintDisplay(QObject* parent) : QObject(parent) {}
    int milliseconds = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* control = static_cast<QWidget*>(watched);
        const QString hint = control->toolTip();
        if (hint.isEmpty()) return false;
        const int own = control->toolTipDuration();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), DisplayText(hint), control, QRect(),
                           own > 0 ? own : milliseconds);
        return true;
    }
};

QPointer<HintDisplay>& Hints() {
    static QPointer<HintDisplay> hints;
    return hints;
}
}  // namespace

void SetPlayerNameSource(std::function<QString()> source) { NameSource() = std::move(source); }

QString PlayerName() {
    if (!NameSource()) return {};
    QString name;
    RunGuarded([&] { name = NameSource()(); });
    return name;
}

void SetErrorReporter(std::function<void(const QString&)> reporter) { Reporter() = std::move(reporter); }

void ReportError(const QString& message) {
    // An error raised while an error is being shown goes to stderr, never into a second box.
    if (!Reporter() || Reporting()) {
        std::fprintf(stderr, "Verdanth: %s\n", message.toLocal8Bit().constData());
        return;
    }
    Reporting() = true;
    try {
        Reporter()(message);
    } catch (...) {
        std::fprintf(stderr, "Verdanth: %s\n", message.toLocal8Bit().constData());
    }
    Reporting() = false;
}

void ReportCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

void SetWindowTranslator(std::function<void(QWidget*)> translator) {
    WindowTranslator() = std::move(translator);
}

void TranslateWindow(QWidget* window) {
    if (WindowTranslator() && window) RunGuarded([&] { WindowTranslator()(window); });
}

QString Tr(std::string_view text) { return QString::fromStdString(Translate(text)); }

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

void ReleaseHiddenWindowStore(QWidget* window) {
    if (!window->isWindow() || window->isVisible()) return;
    // Qt keeps a hidden window's last contents to show it again; hiding marked the whole window
    // for painting anew, so the store is grown back and painted whole at the next showing.
    if (QBackingStore* store = window->backingStore(); store && store->size() != QSize(1, 1)) store->resize(QSize(1, 1));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        // A window that is hidden (not merely minimised) lets go of the picture of its contents,
        // four bytes a pixel, once the hiding is done.
        QPointer<QWidget> hidden;
        if (event->type() == QEvent::Hide && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
            hidden = static_cast<QWidget*>(receiver);
        const bool result = QApplication::notify(receiver, event);
        if (QWidget* window = hidden.data())
            QTimer::singleShot(0, window, [window] { ReleaseHiddenWindowStore(window); });
        return result;
    } catch (...) {
        ReportCurrentException();
        return true;
    }
}

void SetHintDisplayTime(int milliseconds) {
    if (!Hints()) {
        Hints() = new HintDisplay(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(Hints());
    }
    Hints()->milliseconds = milliseconds;
}

QString DisplayText(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}  // namespace plat
