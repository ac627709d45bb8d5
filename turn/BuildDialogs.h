// The program's build dialogs: made at start-up, registered with the turn screen's commands, the
// model's plant costs and the turn screen's start of a game, and freed at the end.
#pragma once

class TfFunc;
class TfInputData;

namespace turn {

// Makes fBuild1, fDecomissionStats and the other build dialogs and fills their entries in the
// registries (turn/TurnDialogs.h, shell/GameWindows.h); the dialogs reach the turn screen
// through BuildScreen(), filled here from `screen`.
void CreateBuildDialogs(TfFunc& model, TfInputData& screen);
// Empties those entries and frees the dialogs.
void DestroyBuildDialogs();

}  // namespace turn
