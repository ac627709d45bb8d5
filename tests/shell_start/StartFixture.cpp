// The start tests' program folder, windows and modal-window script.
#include "StartFixture.h"

#include "../platform/ProgramFolder.h"
#include "RegionFileFixture.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/WindowServices.h"
#include "shell/GameWindows.h"
#include "shell/ProgramServices.h"
#include "app/ProgramStart.h"
#include "app/TfMain.h"
#include "shell/TfUtil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>


namespace {
// Ticks of 5 ms a step may wait for its window before the test gives up on it.
constexpr int kPatience = 2000;
}  // namespace

// Shared by all scripts, so the fixture's sentinel keeps quiet while another script still waits
// for a window. Then() raises it; Tick() and the destructor take off whatever leaves a queue.
int ModalScript::pending_ = 0;

// The ticks reach a modal window because its exec() runs an event loop of its own, which goes on
// delivering timer events while the test's call is blocked.
ModalScript::ModalScript(bool sentinel) : sentinel_(sentinel) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
}

// Steps left over are failures. Their number comes off the shared count, which would otherwise
// stay above zero and silence the sentinels of later tests.
ModalScript::~ModalScript() {
    timer_.stop();
    for (const Step& step : steps_) ADD_FAILURE() << "never came up: " << step.window.toStdString();
    pending_ -= int(steps_.size());
}

ModalScript& ModalScript::Then(const QString& window, std::function<void(QWidget*)> act) {
    steps_.push_back({window, std::move(act)});
    ++pending_;
    return *this;
}

// The button is looked up when the step runs, not when it is queued. ASSERT_NE returns from this
// lambda only.
ModalScript& ModalScript::Click(const QString& window, const QString& button) {
    return Then(window, [button](QWidget* w) {
        auto* b = w->findChild<QWidget*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    });
}

// `seen` is written when the box comes up, so it must outlive the step. The text is read before
// the click, which may close the box.
ModalScript& ModalScript::Message(const QString& button, QString* seen) {
    return Then(QStringLiteral("TfMessageDlgQXV"), [button, seen](QWidget* w) {
        if (seen) *seen = w->findChild<QLabel*>(QStringLiteral("lText"))->text();
        QTest::mouseClick(w->findChild<QAbstractButton*>(button), Qt::LeftButton);
    });
}

void ModalScript::WatchForUnexpectedMessages(QWidget* modal) {
    if (pending_ > 0 || !modal || modal->objectName() != QLatin1String("TfMessageDlgQXV")) {
        idle_ = 0;
        return;
    }
    // 2000 / 10 = 200 ticks of 5 ms, so a box has to stay up for about a second with no step
    // pending.
    if (++idle_ < kPatience / 10) return;
    idle_ = 0;
    ADD_FAILURE() << "unexpected message: "
                  << modal->findChild<QLabel*>(QStringLiteral("lText"))->text().toStdString();
    static_cast<QDialog*>(modal)->reject();
}

void ModalScript::Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (steps_.empty()) {
        if (sentinel_) WatchForUnexpectedMessages(modal);
        return;
    }
    // A hidden window or one of another name counts as not yet there. The wait is 2000 ticks of 5
    // ms, about ten seconds, and starts afresh for each step.
    if (!modal || !modal->isVisible() || modal->objectName() != steps_.front().window) {
        if (++idle_ < kPatience) return;
        ADD_FAILURE() << "waited in vain for " << steps_.front().window.toStdString() << "; up: "
                      << (modal ? modal->objectName().toStdString() : std::string("nothing"));
        // One missing window gives up the whole queue; emptying it here keeps the destructor from
        // reporting or subtracting the same steps again.
        pending_ -= int(steps_.size());
        steps_.clear();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        return;
    }
    idle_ = 0;
    Step step = std::move(steps_.front());
    // From here Done() may be true although the action has yet to run.
    steps_.pop_front();
    --pending_;
    answered_ << step.window;
    // The action may open the next modal window; it runs outside this tick, so the script goes
    // on ticking inside that window's loop.
    QTimer::singleShot(0, modal, [modal, act = std::move(step.act)] { act(modal); });
}

void StartTest::SetUp() {
    CopyProgramFolder(dir);
    vd::testing::WriteRegionFiles(dir.File("DataDefs"));
    plat::SetProgramDir(dir.Path());
    // The reload counters that a played turn keeps per user stay in the test's folder.
    plat::SetUserKeyStoreFile(dir.File("UserKeys.ini"));
    // Nothing of the first start's manual step unless a test asks for it.
    plat::WriteIni(Settings(), "General", "HelpDisplayed", "1");
    // Both hooks capture this fixture, so TearDown() replaces them. `desktopOpens` is read at each
    // call, which lets a test change it midway.
    shell::SetDesktopHooks(
        [this](const QString& path) {
            opened << path;
            return desktopOpens;
        },
                           [this] {
                               ++copiesStarted;
                               return true;
                           });
    shell::CreateFirstWindows();
}

void StartTest::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    shell::DestroyWindows();
    // Tests register lambdas that refer to their own local variables; none may stay behind for the
    // next test.
    shell::RegisteredGameWindows() = {};
    shell::SetDesktopHooks({}, {});
    plat::SetUserKeyStoreFile("");
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// The setting is stored before the language step, and the remaining windows are made only after
// it. Settings that the start should find must be written before this call.
void StartTest::StartUp(const char* language) {
    WriteSetting("General", "Language", QString::fromLatin1(language));
    fMain->ChooseLanguageAndTranslate();
    shell::CreateRemainingWindows();
}

void StartTest::WriteSetting(const char* section, const char* key, const QString& value) {
    plat::WriteIni(Settings(), section, key, value.toStdString());
}

QString StartTest::ReadSetting(const char* section, const char* key) const {
    return QString::fromStdString(plat::ReadIni(Settings(), section, key));
}
