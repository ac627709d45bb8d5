// The carbon capture dialog: installations that capture and store the CO2 of burning fossil
// fuels and biomass, up to the emissions not yet covered and what the free funds pay for.
#pragma once

#include "turn/BuildDialog.h"

class QFrame;

class TfBuildCCS : public turn::BuildDialog {
    Q_OBJECT

public:
    explicit TfBuildCCS(TfFunc& model, QWidget* parent = nullptr);

    void Prepare();
    int MaxBuildable();
    // "Max.": the largest amount.
    void bReqClick();
    void UpdateCosts();

    int GetNumberToBuild() const { return Amount(); }
    double GetTotalCost() const { return total_; }

    QFrame* pSources;
    QLabel* lFF;
    QLabel* lBio;
    QLabel* lTot;
    QFrame* pInstallations;
    QLabel* lCCSExisting;
    QLabel* lCCSReductionExisting;
    QLabel* lCCSExistingAddEnergyUse;
    QLabel* lCost1;
    QLabel* lCCSNotUsed;

protected:
    void AmountChanged() override { UpdateCosts(); }

private:
    void bOKClick();

    double ff_ = 0;
    double bio_ = 0;
    int32_t uncovered_ = 0;
    double total_ = 0;
};

extern TfBuildCCS* fBuildCCS;
