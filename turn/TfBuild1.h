// The dialog that builds coal, oil and gas plants and nuclear reactors: the number to build, the
// largest number the free funds pay for, the number that closes the supply gap, the costs, and
// for reactors the security level with the accident probabilities it brings.
#pragma once

#include "turn/BuildDialog.h"

#include <array>

class QFrame;

class TfBuild1 : public turn::BuildDialog {
    Q_OBJECT

public:
    explicit TfBuild1(TfFunc& model, QWidget* parent = nullptr);

    // Prepares the dialog for a kind: 1 coal, 2 oil, 3 gas, 4 nuclear.
    void Prepare(int kind);
    // The largest maximum first, then (when asked) the proposal of the number needed.
    void UpdateLimits(bool runMaxReq);
    // The largest number of plants that the free funds pay for, found by trial in the model.
    int MaxBuildable();
    // Max. Req.: the number of plants that closes the electricity or liquid-fuel shortage.
    void bReqClick();
    void UpdateCosts();

    int GetNumberToBuild() const { return Amount(); }
    double GetTotalCost() const { return total_; }
    // The security level of the reactors: the slider's position, 1..5. The model's plant cost
    // tables read it.
    int GetSecurityLevel() const;
    int Kind() const { return kind_; }

    QFrame* pInfo;
    QLabel* lCost1;
    QLabel* lExtraction;
    QLabel* lDecomissionNextTurn;
    QLabel* lReserves;
    QFrame* pNuclearSecurity;
    QLabel* lSecurityLevel;
    plat::Slider* slSecurityLevel;
    std::array<QLabel*, 5> lSecurityMarks{};
    QLabel* lDisasterCaption;
    QLabel* lDistasterProbability;
    QLabel* lDistasterProbability2;

protected:
    void AmountChanged() override { UpdateCosts(); }

private:
    void slSecurityLevelChange();
    void bOKClick();
    void bTechPtsClick();
    // The cost of the i-th plant beyond those already counted (fossil kinds).
    double FossilPlantCost(int64_t used, int i) const;
    int64_t ResourceInUse() const;
    int Level() const;

    int kind_ = 1;
    int area_ = 1;
    double total_ = 0;
};

extern TfBuild1* fBuild1;
