// The model's services in the running program, the desktop calls and the program's generator.
#include "shell/ProgramServices.h"

#include "platform/Translation.h"
#include "platform/ui/WindowServices.h"
#include "shell/GameWindows.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "shell/TfWait.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QStandardPaths>

#include <chrono>

namespace shell {

// Connects the model's requests to the objects of the running program, with a fallback for the
// message box and the security level while their window side is absent. Calls to the desktop first
// look at one shared set of hooks, and a hook that is set replaces the real call. The random
// generator is likewise one shared object, so seeding it affects the draws of all later callers.
std::string ProgramModelServices::Translate(const std::string& text) { return plat::Translate(text); }

int ProgramModelServices::MessageBox(const std::string& text, int kind, int buttons) {
    // After EndWindowServices fUtil is null, and the base class answers instead.
    if (!fUtil) return vd::ModelServices::MessageBox(text, kind, buttons);
    return fUtil->MessageBox(QString::fromStdString(text), kind, buttons, 0);
}

int ProgramModelServices::NuclearSecurityLevel() {
    const auto& level = RegisteredGameWindows().nuclearSecurityLevel;
    return level ? level() : 1;
}

void EndWindowServices() {
    delete fWait;
    fWait = nullptr;
    delete fMessageDlgQXV;
    fMessageDlgQXV = nullptr;
    delete fUtil;
    fUtil = nullptr;
    delete Translator;
    Translator = nullptr;
    // TTranslatorClass::Activate gave the window base a function that holds the translator's
    // address; clearing it keeps a window translated later from calling into the deleted object.
    plat::SetWindowTranslator(nullptr);
    plat::SetPlayerNameSource(nullptr);
}

namespace {
struct DesktopHooks {
    std::function<bool(const QString&)> open;
    std::function<bool()> startCopy;
};
DesktopHooks& Hooks() {
    static DesktopHooks hooks;
    return hooks;
}
}  // namespace

namespace {
// Whether the desktop names a program for PDF files; true where it cannot be asked. The desktop
// hands a file to its opener, which fails only later, unseen, when no program takes it.
bool DesktopReadsPdf() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty()) return true;
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // The wait also fails when the tool did not start. After the kill, the second wait lets the
    // process end before query is destroyed.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return true;
    // Only a normal run with exit code 0 and blank output counts as "no program"; every doubtful
    // case above answers true, so that the file is at least tried.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}
}  // namespace

bool OpenDocument(const QString& path) {
    if (Hooks().open) return Hooks().open(path);
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && !DesktopReadsPdf()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool StartProgramCopy() {
    if (Hooks().startCopy) return Hooks().startCopy();
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

void SetDesktopHooks(std::function<bool(const QString&)> open, std::function<bool()> startCopy) {
    Hooks().open = std::move(open);
    Hooks().startCopy = std::move(startCopy);
}

std::mt19937& ProgramRandom() {
    // A default-constructed generator has a fixed seed, so its sequence is the same in each run
    // until SeedProgramRandomFromClock is called.
    static std::mt19937 generator;
    return generator;
}

void SeedProgramRandomFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    ProgramRandom().seed(static_cast<std::mt19937::result_type>(ticks));
}

}  // namespace shell
