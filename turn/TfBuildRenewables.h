// The renewables dialog: hydro and tidal plants (kind 6), or a batch of wind, geothermal and solar
// plants (kind 7) filled unit by unit with whichever of the three is cheapest next.
#pragma once

#include "rules/BuildRules.h"
#include "turn/BuildDialog.h"

#include <array>

class QFrame;

class TfBuildRenewables : public turn::BuildDialog {
    Q_OBJECT

public:
    explicit TfBuildRenewables(TfFunc& model, QWidget* parent = nullptr);

    void Prepare(int kind);
    // The largest number of units the free funds pay for, one unit at a time by trial.
    int MaxBuildable();
    // The cost of the next unit of the batch; with commit, its kind becomes the chosen kind.
    double NextUnitCost(bool commit);
    void UpdateCosts();
    // Max. Req.: one unit more than the wind units that close the shortage.
    void bReqClick();

    // Units of kind k (6 hydro, 7 wind, 8 geothermal, 9 solar) in the batch, and their cost.
    int GetKindCount(int k) const;
    double GetKindCost(int k) const;
    double GetTotalCost() const { return batch_.total; }
    int Kind() const { return kind_; }
    // The kind whose picture is shown (0 the kind's own picture).
    int PictureKind() const { return pictureKind_; }

    QLabel* lExploatationTime;
    QLabel* mEffects;
    QFrame* pInfo;
    QLabel* lCost1;
    QLabel* lDecomissionNextTurn;
    QLabel* l7C;
    QLabel* l8C;
    QLabel* l9C;
    QLabel* l7;
    QLabel* l8;
    QLabel* l9;

protected:
    void AmountChanged() override;

private:
    void bOKClick();
    void bTechPtsClick();

    int kind_ = 7;
    // The batch of the amount shown: its units and costs by kind and its total.
    rules::RenewablesBatch batch_;
    // The kind of the batch's last unit.
    int chosen_ = 0;
    int pictureKind_ = 0;
};

extern TfBuildRenewables* fBuildRenewables;
