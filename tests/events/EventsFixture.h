// A game on the turn screen whose turn the tests give chosen events: the lists of the current
// player's year hold exactly those events, the turn is saved in the events screen's snapshot and
// the screen is laid out for them, as the end of turn lays it out.
#pragma once

#include "ScreenFixture.h"

#include <string>
#include <vector>

class TfFunc;

class EventsTest : public TurnTest {
protected:
    // A single-player game of the free scenario on Europe from the year (or the whole world).
    void StartGame(int startYear = 1910, bool world = false);
    // The turn's events are these; the screen is prepared for them. True when it has rows.
    bool MakeHappen(const std::vector<std::string>& events);
    // Clicks the row of the event.
    void ClickRow(const std::string& event);
    // Chooses the response at the position on the event's page, as the player picks it.
    void Choose(const std::string& event, int position);
    TfFunc& F() const;
    int P() const;
    int Y() const;
};
