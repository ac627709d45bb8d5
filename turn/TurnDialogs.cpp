// The registry of the turn screen's dialogs.
#include "turn/TurnDialogs.h"

namespace turn {

TurnDialogs& RegisteredTurnDialogs() {
    static TurnDialogs dialogs;
    return dialogs;
}

}  // namespace turn
