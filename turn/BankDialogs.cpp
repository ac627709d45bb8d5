// Making the bank, trade and research dialogs and registering them.
#include "turn/BankDialogs.h"

#include "turn/TfInputData.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"
#include "turn/TurnDialogs.h"

namespace turn {

void CreateBankAndResearchDialogs(TfFunc& model) {
    fLoansDialog = new TfLoansDialog(model);
    fTradeDialog = new TfTradeDialog(model);
    fResearch = new TfResearch(model);
    fMessageResearch = new TfMessageResearch(model);
    fResearch->SetScreenRefresh([](vd::RefreshMode mode) {
        if (fInputData) fInputData->RefreshScreen(mode);
    });
    fResearch->SetResearchMessage([](int area, int level, bool up) {
        if (fInputData)
            fInputData->ShowResearchMessage(area, level, up);
        else if (fMessageResearch) {
            fMessageResearch->PrepareMessage(area, level, up);
            fMessageResearch->exec();
        }
    });

    TurnDialogs& d = RegisteredTurnDialogs();
    d.loans = [](int mode, double debt, double gdp) {
        fLoansDialog->Prepare(mode, debt, gdp);
        LoanOutcome o;
        o.result = fLoansDialog->exec();
        o.signedAmount = fLoansDialog->GetSignedAmount();
        return o;
    };
    d.trade = [](int direction, int good) {
        fTradeDialog->Prepare(direction, good);
        TradeOutcome o;
        o.result = fTradeDialog->exec();
        o.quantity = fTradeDialog->GetQuantity();
        o.value = fTradeDialog->GetValue();
        return o;
    };
    d.research = [](int area) {
        fResearch->PrepareResearch(area);
        return fResearch->exec();
    };
    d.researchMessage = [](int area, int level, bool rising) {
        fMessageResearch->PrepareMessage(area, level, rising);
        fMessageResearch->exec();
    };
}

void DestroyBankAndResearchDialogs() {
    TurnDialogs& d = RegisteredTurnDialogs();
    d.loans = nullptr;
    d.trade = nullptr;
    d.research = nullptr;
    d.researchMessage = nullptr;
    delete fMessageResearch;
    fMessageResearch = nullptr;
    delete fResearch;
    fResearch = nullptr;
    delete fTradeDialog;
    fTradeDialog = nullptr;
    delete fLoansDialog;
    fLoansDialog = nullptr;
}

}  // namespace turn
