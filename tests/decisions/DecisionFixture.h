// A game on the turn screen for the decision tests, in the language asked for, and the opening of
// a decision as the game opens it.
#pragma once

#include "ScreenFixture.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "turn/DecisionCatalogue.h"
#include "turn/TfDecision.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <functional>

// Closes the dialog without OK: Cancel, or the close button where the choice is locked.
inline void CloseWithoutOk(TfDecision& d) {
    if (d.bCancel->isVisible())
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    else
        QTest::mouseClick(d.bClose, Qt::LeftButton);
}

// With money to spare, so that no decision stops at the funds check unless a test wants it to.
class DecisionGame : public TurnTest {
public:
    // Opens the decision as the game opens it (its command on the turn screen, else the dialog's
    // own preparation as the fields and research dialogs call it) and runs `act` on it once it
    // is up; `act` closes it, or leaves it to a script of the test. The modal result.
    int Open(rules::DecisionKind kind, const std::function<void(TfDecision&)>& act) {
        const turn::decision::Kind* entry = turn::decision::FindKind(kind);
        EXPECT_NE(entry, nullptr) << rules::Number(kind);
        if (!entry) return -1;
        ModalScript script;
        script.Then(QStringLiteral("TfDecision"), [&](QWidget* w) { act(*static_cast<TfDecision*>(w)); });
        if (QAction* action = Screen().Action(QString::fromLatin1(entry->opener))) {
            action->setEnabled(true);
            action->trigger();
            return fDecision->result();
        }
        const auto& d = turn::RegisteredTurnDialogs();
        d.prepareDecision(kind, true, 0);
        return d.showDecision().result;
    }
    int OpenAs(rules::DecisionKind kind, const std::function<void(TfDecision&)>& act) { return Open(kind, act); }

protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp(language);
        StartGameOnScreen(choice);
        p = Screen().Player();
        y = Screen().Year();
        fFunc->AddPointsSpent(1, -1e7);
        Screen().RefreshScreen(vd::RefreshMode::Redraw);
    }

    const char* language = "1";
    GameChoice choice;
    int p = 1;
    int y = 1900;
};
