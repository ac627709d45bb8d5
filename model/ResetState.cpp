// Returning the model to the state it had when it was created, before another game is built.
#include "TfFunc.h"
#include "ZeroedBlock.h"

// The numeric block of a new model is all zeros, so clearing its bytes gives exactly that
// state; the pages no game has touched yet are left untouched.
void TfFunc::ResetState() {
    vd::ClearBytes(static_cast<vd::TfFuncState*>(this), sizeof(vd::TfFuncState));
    for (int p = vd::RPlayer0::lo; p <= vd::RPlayer0::hi; ++p) PlayerNames(p).clear();
    heldGameFolder_.reset();
    GameDir.clear();
    GameName.clear();
    CrisesHint.clear();
    FileLines.clear();
    linesPending_ = false;
    SLDisplayedInfo.Clear();
    SLVisibleAction.Reset();
    SLVisibleActionT.Reset();
    SLVisibleActionP.Reset();
    turnClimate_.fill(0);
    turnGases_.fill(0);
    turnClimateYear_ = 0;
    heldClimateYear_ = 0;
    // The next game's folder may bear the same name.
    for (auto& written : climateWritten_) written = {};
    eventCuts_.clear();
    eventCutsYear_ = 0;
}
