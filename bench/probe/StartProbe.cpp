// The game program's start, as main() runs it, on a program folder given as the one argument:
// once the start screen has been painted for the first time, it prints the monotonic clock and
// the process's CPU time of that moment (nanoseconds) and its resident memory (KiB), and closes
// the start screen, so that the
// program ends as a player's would. The start-up benchmark runs it as a process of its own. With
// "exit" as a second argument it ends at once instead, so that a profile of it holds the start
// alone.
#include "ProcessMemory.h"
#include "app/ProgramStart.h"
#include "app/TfMain.h"
#include "platform/Paths.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WindowServices.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <ctime>

namespace {

long long Nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Waits for the start screen's first paint; the report follows once that paint is done.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool exitAtOnce) : exitAtOnce_(exitAtOnce) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint && object == fMain) {
            reported_ = true;
            QTimer::singleShot(0, [exitAtOnce = exitAtOnce_] {
                std::printf("shown %lld %lld %lld\n", Nanoseconds(CLOCK_MONOTONIC), Nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                            probe::StatusKiB("VmRSS"));
                std::fflush(stdout);
                if (exitAtOnce) std::_Exit(0);
                if (fMain) fMain->done(plat::mrCancel);
            });
        }
        return false;
    }

private:
    bool exitAtOnce_;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool exitAtOnce = argc == 3 && std::string_view(argv[2]) == "exit";
    if (argc != 2 && !exitAtOnce) {
        std::fprintf(stderr, "usage: %s <program folder> [exit]\n", argv[0]);
        return 2;
    }
    plat::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verdanth"));
    plat::SetProgramDir(argv[1]);
    plat::InstallFontSubstitutions();
    FirstPaint probe(exitAtOnce);
    app.installEventFilter(&probe);
    return shell::RunProgram();
}
