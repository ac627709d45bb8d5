// The model side of the turn's event lists: every human region asked about every event.
#pragma once

#include <string>
#include <vector>

class TfFunc;

namespace vd {

// Asks the model, for the current year, whether each event of TfFunc::EventNames happens to
// each region played by a person (slot 1 only when the whole world is played), in list order;
// the model remembers the one-time events that fire for the current player. With record, each
// event that happens is appended to the region's SLVisibleAction list of the year, with an
// empty response line in SLVisibleActionT, except a war, a terrorists' bomb or a nuclear
// accident in a turn of nuclear war, and a sea-level rise in a turn of abrupt rise, which the
// greater event already covers; once all are asked, the chance of each event listed goes to
// SLVisibleActionP, line by line (empty where the model cannot reckon it). Then the state of the turn before any response is saved in
// snapshot slot 1, from which the responses are applied. An error of the model goes to the
// caller, which reports it. The result names the events of the current player that happened but
// are covered by the greater event (with record only), so that no screen calls them unrealised.
std::vector<std::string> PrepareTurnEvents(TfFunc& model, bool record);

// A turn that this program handed in before it was started again stands as its files hold it
// (TfFunc::TurnHandedIn): its events are asked and listed as every program asks them, since what
// some of them do reaches beyond the regions' files, but they are not answered again; the units
// that the answers destroyed in the region's past years are cut as its cuts file lists them, as
// every other program cuts them. True when the current turn is such a turn, its events so taken.
bool TakeHandedInTurnEvents(TfFunc& model);

}  // namespace vd
