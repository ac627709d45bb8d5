// Returning the model to the state it had when it was created, before another game is built, and
// copying what of a game lies outside the numeric block, to go back to.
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
    obsoleteCutLevels_.fill(0);
    obsoleteCutYear_ = 0;
}

TfFunc::OutsideBlock TfFunc::CopyOutsideBlock() const {
    return {PlayerNames,    CrisesHint,     SLDisplayedInfo, SLVisibleAction, SLVisibleActionT,
            SLVisibleActionP, turnClimate_, turnGases_,      turnClimateYear_, eventCuts_,
            eventCutsYear_, turnFromSave_, vd::ProgramDrawRandom(), eventRandom_};
}

// The buffers of the files last read or written (FileLines among them) are left: they hold no
// part of the game, and the next read or write fills them anew.
void TfFunc::RestoreOutsideBlock(const OutsideBlock& copy) {
    PlayerNames = copy.playerNames;
    CrisesHint = copy.crisesHint;
    SLDisplayedInfo = copy.displayedInfo;
    SLVisibleAction = copy.visibleAction;
    SLVisibleActionT = copy.visibleActionT;
    SLVisibleActionP = copy.visibleActionP;
    turnClimate_ = copy.turnClimate;
    turnGases_ = copy.turnGases;
    turnClimateYear_ = copy.turnClimateYear;
    eventCuts_ = copy.eventCuts;
    eventCutsYear_ = copy.eventCutsYear;
    turnFromSave_ = copy.turnFromSave;
    vd::ProgramDrawRandom() = copy.draws;
    eventRandom_ = copy.events;
}
