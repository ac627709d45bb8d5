// The bank, trade and research dialogs and the research progress message, made when the
// program creates its windows and entered into the turn screen's registry of dialogs.
#pragma once

class TfFunc;

namespace turn {

// Creates fLoansDialog, fTradeDialog, fResearch and fMessageResearch for the model and fills
// their entries of the turn registry. The research dialog refreshes the turn screen and shows
// its messages through fInputData when that exists.
void CreateBankAndResearchDialogs(TfFunc& model);
// Empties their entries and frees the windows.
void DestroyBankAndResearchDialogs();

}  // namespace turn
