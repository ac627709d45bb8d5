// The responses to a turn's events applied to the model: always from the state saved when the
// turn's event lists were built, so the application can run any number of times.
#pragma once

#include "rules/events/EventCatalogue.h"

#include <functional>
#include <map>
#include <string>

class TfFunc;

namespace vd::events {

struct Application {
    double freeFunds = 0;     // the free budget after the responses
    ResponsePrices prices;    // what the responses that cost money cost this turn
    // By event, for every event whose chosen response costs money (PreviewResponses only): how
    // much the free funds change against the event's first response, every other choice kept.
    std::map<std::string, double> fundsChange;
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

// A preview of the choices (not final), which leaves the model as ApplyResponses does and also
// measures the change of the free funds that each chosen response that costs money brings: a
// response's price is what it books, but it may also raise a running cost of the turn (higher
// walls are kept up, welfare is paid) or lower one (pollution damage falls at once, walls spare
// the losses of a flood), and the page says so.
Application PreviewResponses(TfFunc& model, int player, int year, const Choices& choices);

}  // namespace vd::events
