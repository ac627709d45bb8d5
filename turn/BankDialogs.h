// The bank, trade and research dialogs and the research progress message: entered into the turn
// screen's registry of dialogs at start-up, each made the first time its entry is used.
#pragma once

class TfFunc;

namespace turn {

// Fills the entries of the turn registry; each makes its window (fLoansDialog, fTradeDialog,
// fResearch, fMessageResearch) for the model when first used. The research dialog refreshes
// the turn screen and shows its messages through fInputData when that exists.
void RegisterBankAndResearchDialogs(TfFunc& model);
// Empties their entries and frees the windows that were made.
void DestroyBankAndResearchDialogs();

}  // namespace turn
