// Registering the bank, trade and research dialogs, and making each when it is first needed.
#include "turn/BankDialogs.h"

#include "turn/TfInputData.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"
#include "turn/TurnDialogs.h"

namespace turn {

namespace {

// Puts four callbacks into the turn registry; each finds its dialog through a global pointer,
// prepares it with the call's arguments and runs it modally. Made constructs a dialog only while
// its pointer is null, so later calls reuse the same window and the model it was built with. The
// callbacks hold the model by reference, so it must outlive them, until
// DestroyBankAndResearchDialogs empties the entries.
template <typename Dialog>
Dialog& Made(Dialog*& dialog, TfFunc& model) {
    if (!dialog) dialog = new Dialog(model);
    return *dialog;
}

// Stands apart from Made because a new research dialog also needs its two callbacks, set once at
// creation.
TfResearch& Research(TfFunc& model) {
    if (fResearch) return *fResearch;
    fResearch = new TfResearch(model);
    fResearch->SetScreenRefresh([](vd::RefreshMode mode) {
        // fInputData is tested at each call, so this dialog may be made before the turn screen.
        if (fInputData) fInputData->RefreshScreen(mode);
    });
    fResearch->SetResearchMessage([&model](int area, int level, bool up) {
        if (fInputData) {
            fInputData->ShowResearchMessage(area, level, up);
        } else {
            TfMessageResearch& message = Made(fMessageResearch, model);
            message.PrepareMessage(area, level, up);
            message.exec();
        }
    });
    return *fResearch;
}

}  // namespace

void RegisterBankAndResearchDialogs(TfFunc& model) {
    TurnDialogs& d = RegisteredTurnDialogs();
    d.loans = [&model](int mode, double debt, double gdp) {
        TfLoansDialog& dialog = Made(fLoansDialog, model);
        dialog.Prepare(mode, debt, gdp);
        LoanOutcome o;
        o.result = dialog.exec();
        // The window outlives exec, so its amount can still be read; it is filled in whatever the
        // result.
        o.signedAmount = dialog.GetSignedAmount();
        return o;
    };
    d.trade = [&model](int direction, int good) {
        TfTradeDialog& dialog = Made(fTradeDialog, model);
        dialog.Prepare(direction, good);
        TradeOutcome o;
        o.result = dialog.exec();
        o.quantity = dialog.GetQuantity();
        o.value = dialog.GetValue();
        return o;
    };
    d.research = [&model](int area) {
        TfResearch& dialog = Research(model);
        dialog.PrepareResearch(area);
        return dialog.exec();
    };
    d.researchMessage = [&model](int area, int level, bool rising) {
        TfMessageResearch& message = Made(fMessageResearch, model);
        message.PrepareMessage(area, level, rising);
        message.exec();
    };
}

void DestroyBankAndResearchDialogs() {
    TurnDialogs& d = RegisteredTurnDialogs();
    // Entries go first, so none is left that could make a window again after the deletes.
    d.loans = nullptr;
    d.trade = nullptr;
    d.research = nullptr;
    d.researchMessage = nullptr;
    delete fMessageResearch;
    // Nulling the pointer lets a later registration make a new window; deleting a null one does
    // nothing.
    fMessageResearch = nullptr;
    delete fResearch;
    fResearch = nullptr;
    delete fTradeDialog;
    fTradeDialog = nullptr;
    delete fLoansDialog;
    fLoansDialog = nullptr;
}

}  // namespace turn
