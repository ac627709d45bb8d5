// The responses to a turn's events applied to the model: always from the state saved when the
// turn's event lists were built, so the application can run any number of times.
#pragma once

#include "rules/events/EventCatalogue.h"

#include <functional>
#include <string>

class TfFunc;

namespace vd::events {

struct Application {
    double freeFunds = 0;     // the free budget after the responses
    ResponsePrices prices;    // what the responses that cost money cost this turn
};

// What the final application does outside the model: the death notice of the letters window
// for the player, year and cause ("War", "WarNuclear", "TerrNuclear", "DeadlyVirus",
// "AbruptSeaLevelRise"), shown when there is a letter.
using DeathNotice = std::function<void(int player, int year, const std::string& cause)>;

// Applies the choices to the events of the player's list of the year, starting from snapshot
// slot 1: records each event's response text (the selected option in the player's language) in
// SLVisibleActionT, rebuilds CrisesHint and sets the turn's yield index. With final, also the
// changes that the slot does not hold: plants destroyed in the build records of earlier years,
// and the death notices. Those run only after every effect of the turn has been applied, so an
// error leaves nothing half done outside the current year; the caller loads the slot back then.
// An event whose page has no choice takes its first option.
Application ApplyResponses(TfFunc& model, int player, int year, const Choices& choices, bool final,
                           const DeathNotice& deathNotice = {});

// The free budget of the player's year as the turn screen reckons it after the responses: the
// year recalculated as the screen recalculates it, on the model, which is then put back bit for
// bit. Straight after an application the budget still stands on figures from before it (the
// output and the people a war or a plague took, the harvest of the turn), so the screen that
// shows the funds would show another figure than the turn screen does next.
double ReckonedFreeFunds(TfFunc& model, int player, int year);

}  // namespace vd::events
