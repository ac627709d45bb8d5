// The model side of the turn's event lists: every human region asked about every event.
#include "setup/TurnEvents.h"

#include <string>

#include "model/Numeric.h"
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
    // The chance each shown event had, taken once every event was asked: the state the events
    // screen shows its figures on. The responses change what the chances are reckoned from (the
    // walls raised, the plants a war destroyed), so the game's statistics show these figures.
    if (record)
        for (int r = 1; r <= regions; ++r) {
            if (!f.SLVisibleAction.Exists(r, year)) continue;
            if (!f.SLVisibleActionP.Exists(r, year)) f.SLVisibleActionP.Create(r, year);
            StringList& chances = f.SLVisibleActionP.At(r, year);
            chances.clear();
            for (const std::string& e : f.SLVisibleAction.At(r, year)) {
                // A chance the model cannot reckon is left empty: the statistics then reckon it.
                std::string chance;
                try {
                    chance = FormatFileReal(f.EventProbability(r, year, e, 0));
                } catch (const ModelError&) {
                }
                chances.push_back(chance);
            }
        }
    f.SnapshotState("Save", 1);
    return covered;
}

bool TakeHandedInTurnEvents(TfFunc& f) {
    if (!f.TurnHandedIn()) return false;
    PrepareTurnEvents(f, true);
    f.CutCapacityFromFile(f.GetCurrentPlayer(), f.GetCurrentYear());
    return true;
}

}  // namespace vd
