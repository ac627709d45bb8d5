// The program's build dialogs: registered at start-up with the turn screen's commands, the
// model's plant costs and the turn screen's start of a game, each made the first time one of
// those asks for it, and freed at the end.
#pragma once

class TfFunc;
class TfInputData;

namespace turn {

// Fills the build dialogs' entries in the registries (turn/TurnDialogs.h, shell/GameWindows.h);
// each entry makes its dialog (fBuild1, fDecomissionStats and the others) for the model when it
// is first used.
void RegisterBuildDialogs(TfFunc& model);
// The dialogs reach the turn screen through BuildScreen(), filled here from `screen`.
void ConnectBuildDialogs(TfInputData& screen);
// Empties those entries and frees the dialogs that were made.
void DestroyBuildDialogs();

}  // namespace turn
