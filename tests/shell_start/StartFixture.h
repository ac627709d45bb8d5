// A program folder for the start tests (the built pictures and translations, the shipped
// settings file, region data files of the tests' own), the program's windows made in their
// order, a recorder in place of the desktop, and a script that answers modal windows.
#pragma once

#include "../platform/TempDir.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

class QWidget;

// Acts on modal windows as they come up, in order: each step waits until the window of that
// object name is the active modal window and then runs its action, which answers or closes it.
// A window that never comes fails the test; whatever modal window is up then is closed, so a
// test never hangs.
class ModalScript : public QObject {
public:
    // A sentinel watches for message boxes that no script expects: such a box fails the test
    // and is closed.
    explicit ModalScript(bool sentinel = false);
    ~ModalScript() override;

    ModalScript& Then(const QString& window, std::function<void(QWidget*)> act);
    // Presses a button of the window, found by its object name.
    ModalScript& Click(const QString& window, const QString& button);
    // The message box: its text is handed to `seen`, then it is answered with the button.
    ModalScript& Message(const QString& button, QString* seen = nullptr);

    bool Done() const { return steps_.empty(); }
    // The modal windows that were answered, in order.
    const QStringList& Answered() const { return answered_; }

private:
    struct Step {
        QString window;
        std::function<void(QWidget*)> act;
    };
    void Tick();

    void WatchForUnexpectedMessages(QWidget* modal);

    QTimer timer_;
    std::deque<Step> steps_;
    bool sentinel_;
    static int pending_;  // steps of all scripts not yet answered
    QStringList answered_;
    int idle_ = 0;
};

class StartTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The language as stored, the language step, then every other window (no picker unless
    // the language is empty or "0").
    void StartUp(const char* language = "1");
    void WriteSetting(const char* section, const char* key, const QString& value);
    QString ReadSetting(const char* section, const char* key) const;
    std::string Settings() const { return dir.File("Add/QXVSettings.ini"); }

    TempDir dir;
    ModalScript sentinel{true};
    QStringList opened;     // documents the program asked the desktop to open
    bool desktopOpens = true;  // whether the desktop manages to open them
    int copiesStarted = 0;  // new copies of the program it started
};
