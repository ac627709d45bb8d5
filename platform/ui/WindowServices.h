// What the windows need from the program around them (the player's name, error reports, the
// translation of a whole window) and the guards that keep an error inside a handler from
// escaping into Qt's event loop.
#pragma once

#include <QApplication>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

class QWidget;

namespace plat {

// The name of the player at this machine, shown in every window's caption. The program sets the
// source once the world model exists; empty until then.
void SetPlayerNameSource(std::function<QString()> source);
QString PlayerName();

// Where errors caught in event handlers are reported. The shell connects its message box;
// until then they go to the standard error stream.
void SetErrorReporter(std::function<void(const QString&)> reporter);
void ReportError(const QString& message);
// Reports the exception in flight (call from a catch block).
void ReportCurrentException();

// Translation of a whole window, installed by the shell's translator; nothing until installed.
void SetWindowTranslator(std::function<void(QWidget*)> translator);
void TranslateWindow(QWidget* window);
// An English text of the program in the chosen language, for a window (see plat::Translate).
QString Tr(std::string_view text);

// Runs f; an exception is reported and swallowed, so the window stays usable. Returns false
// when f failed.
template <typename F>
bool RunGuarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Runs f and ignores any error it raises (for services whose failures are meant to pass silently).
template <typename F>
void RunGuardedSilently(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
    }
}

// Wraps a handler for connect(): the returned callable runs it guarded. A handler that takes no
// arguments may be connected to a signal that sends some.
namespace detail {
// Calls the handler with the signal's arguments when it takes them, else without any. A function
// of its own: a choice made inside the nested lambdas below is not discarded by every compiler.
template <typename F, typename... Args>
void CallHandler(F& f, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Args...>)
        f(std::forward<Args>(args)...);
    else
        f();
}
}  // namespace detail

template <typename F>
auto Guarded(F f) {
    return [f = std::move(f)](auto&&... args) mutable {
        RunGuarded([&] { detail::CallHandler(f, std::forward<decltype(args)>(args)...); });
    };
}

// Sets a flag such as "refreshing" for its lifetime and clears it however the scope is left.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

// Whether progress is worth showing now. A screen shows some sixty pictures a second: a window
// repainted more often than that, or given its messages more often, shows the player nothing
// more, and a repaint on a desktop costs about a quarter of a millisecond, where a continued
// game reads a file every ten microseconds. Due is true at its first call, and then once a
// frame has passed since it last was (or the clock has gone back).
class OncePerFrame {
public:
    using Clock = std::chrono::steady_clock;
    using Now = Clock::time_point (*)();
    static constexpr Clock::duration kFrame = std::chrono::milliseconds(16);

    bool Due() { return Due(now_()); }
    bool Due(Clock::time_point now) {
        if (shown_ && now >= last_ && now - last_ < kFrame) return false;
        shown_ = true;
        last_ = now;
        return true;
    }

    // The time that Due reads; a test may stop it. nullptr gives the clock back.
    static void SetClock(Now now) { now_ = now ? now : &Clock::now; }

private:
    static inline Now now_ = &Clock::now;
    bool shown_ = false;
    Clock::time_point last_{};
};

// Shows the hourglass while it lives and restores the cursor however the scope is left.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The application object of the programs: the last line of defence, which reports any error
// that a handler let through instead of letting it unwind into Qt. A window that is hidden lets
// go of the copy of its contents that Qt keeps for showing it again (ReleaseHiddenWindowStore).
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Lets go of the copy of a hidden top-level window's contents that Qt keeps to show it again;
// the window is painted anew when it is shown. Nothing for a window that is shown.
void ReleaseHiddenWindowStore(QWidget* window);

// Display form of a text composed with CR LF or LF CR line ends: one line break each.
QString DisplayText(const QString& text);

// Every hint of the program stays up for this many milliseconds (unless its control sets a time of
// its own) and shows the line ends of a composed text as line breaks. Until set, hints are Qt's.
void SetHintDisplayTime(int milliseconds);

}  // namespace plat
