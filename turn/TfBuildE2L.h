// The liquid-fuel dialog: conversion of coal (CTL), gas (GTL) and biomass into liquid fuels,
// algae biofuels, hydrogen and hydroponic food. The amount chosen stays in the model as a preview
// while the dialog is open, so the turn screen's figures and the funds show it.
#pragma once

#include "turn/BuildDialog.h"

class QFrame;

class TfBuildE2L : public turn::BuildDialog {
    Q_OBJECT

public:
    explicit TfBuildE2L(TfFunc& model, QWidget* parent = nullptr);

    // Kinds 10 CTL, 11 GTL, 12 biofuels, 13 algae biofuels, 14 hydrogen, 15 hydroponics.
    void Prepare(int kind);
    int MaxBuildable();
    // Max. Req.: the capacity that closes the liquid-fuel (or electricity) shortage, measured on
    // the state without the preview; for hydroponics the food shortage or the maximum.
    void bReqClick();
    // Puts the preview of the amount into the model and recomputes every label from it.
    void UpdateCosts();

    int GetNumberToBuild() const { return Amount(); }
    double GetTotalCost() const { return total_; }
    int Kind() const { return kind_; }

    // Every close takes the preview out of the model before the caller orders anything.
    void done(int result) override;

    QFrame* pInfo;
    QLabel* lInfo;
    QLabel* lCost1;
    QLabel* lExtraction;
    QLabel* lConvEff;
    QLabel* lDecomissionNextTurn;

protected:
    void AmountChanged() override { UpdateCosts(); }

private:
    void bOKClick();
    void bTechPtsClick();
    void TakeOutPreview();
    double UnitCost() const;
    int32_t& Field() const;
    int ResearchArea() const;

    int kind_ = 10;
    double total_ = 0;
};

extern TfBuildE2L* fBuildE2L;
