// The events tests' game.
#include "EventsFixture.h"

#include "app/ProgramStart.h"
#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfrEvent.h"
#include "platform/ui/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QTest>

// Starts a game with its events screen and turns a list of event names into a prepared turn.
// MakeHappen needs StartGame first, and ClickRow and Choose then act on the rows and pages it laid
// out.
void EventsTest::StartGame(int startYear, bool world) {
    GameChoice choice;
    choice.startYear = startYear;
    choice.world = world;
    StartGameOnScreen(choice);
    // The events screen of the game, made as the game's first end of turn makes it.
    shell::EventsScreen();
}

bool EventsTest::MakeHappen(const std::vector<std::string>& events) {
    TfFunc& f = F();
    f.SLVisibleAction.At(P(), Y()) = events;
    // One empty text per event keeps both lists equally long: three events get three blanks, which
    // applying the responses later fills.
    f.SLVisibleActionT.At(P(), Y()).assign(events.size(), std::string());
    f.SnapshotState("Save", 1);
    return fEvents->ShowPreparedLists();
}

void EventsTest::ClickRow(const std::string& event) {
    QTest::mouseClick(fEvents->RowOf(event).caption, Qt::LeftButton);
}

void EventsTest::Choose(const std::string& event, int position) {
    fEvents->frEvent1->PageOf(event).combo->SetItemIndex(position, true);
}

TfFunc& EventsTest::F() const { return *fFunc; }
int EventsTest::P() const { return fFunc->GetCurrentPlayer(); }
int EventsTest::Y() const { return fFunc->GetCurrentYear(); }
