// The model side of the turn's event lists: every human region asked about every event.
#include "setup/TurnEvents.h"

#include <string>

#include "model/TfFunc.h"

namespace vd {

std::vector<std::string> PrepareTurnEvents(TfFunc& f, bool record) {
    std::vector<std::string> covered;
    const int year = f.GetCurrentYear();
    const int regions = f.PlayingSlots();
    for (int r = 1; r <= regions; ++r) {
        std::string name;
        f.GetPlayerName(r, true, name);
        if (name == "AI") continue;
        for (const std::string& e : f.EventNames) {
            // Asked whatever happens next: the answer itself changes the model.
            if (!f.EventHappens(r, year, e) || !record) continue;
            const bool coveredByWar = (e == "War" || e == "TerrNuclear" || e == "NuclearAccident") &&
                                      f.EventHappens(r, year, "WarNuclear");
            if (coveredByWar || (e == "SeaLevelRise" && f.EventHappens(r, year, "AbruptSeaLevelRise"))) {
                if (r == f.GetCurrentPlayer()) covered.push_back(e);
                continue;
            }
            f.SLVisibleAction.At(r, year).push_back(e);
            f.SLVisibleActionT.At(r, year).emplace_back();
        }
    }
    f.SnapshotState("Save", 1);
    return covered;
}

}  // namespace vd
