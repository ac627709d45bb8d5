// Returning the model to the state it had when it was created, before another game is built.
#include <cstring>

#include "TfFunc.h"

// The numeric block is created zero-initialised (TfFunc's constructor value-initialises it and
// every member's default is 0), so clearing its bytes gives exactly the state of a new model.
void TfFunc::ResetState() {
    std::memset(static_cast<void*>(static_cast<vd::TfFuncState*>(this)), 0, sizeof(vd::TfFuncState));
    for (int p = vd::RPlayer0::lo; p <= vd::RPlayer0::hi; ++p) PlayerNames(p).clear();
    GameDir.clear();
    GameName.clear();
    CrisesHint.clear();
    FileLines.clear();
    SLDisplayedInfo.Clear();
    SLVisibleAction.Reset();
    SLVisibleActionT.Reset();
    turnClimate_.fill(0);
    turnClimateYear_ = 0;
    eventCuts_.clear();
    eventCutsYear_ = 0;
}
