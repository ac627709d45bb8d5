// The space fleet of the asteroid scenario: the strength built by each region, the strength the
// scenario requires, and the resources this region designates for the fleet this turn.
#pragma once

#include "turn/BuildDialog.h"

#include <array>

class QFrame;

class TfBuildSpaceForces : public turn::BuildDialog {
    Q_OBJECT

public:
    explicit TfBuildSpaceForces(TfFunc& model, QWidget* parent = nullptr);

    void Refresh();
    int MaxBuildable();
    // "Max.": the largest amount.
    void bReqClick();
    int GetNumberToBuild() const { return Amount(); }
    // Whether all five research areas have reached level 20.
    bool TechnologyReady() const;

    QFrame* pMultiplayer;
    std::array<QLabel*, 9> lPlayer{};  // [1..8]
    std::array<QLabel*, 9> lSum{};     // [1..8]
    QLabel* lBuilt;
    QLabel* lTot;
    QLabel* lSlash;
    QLabel* lReq;
    QFrame* pBuild;
    QLabel* lDesignated;
    QLabel* lInfo;
    QLabel* lTechLimit;

private:
    void bOKClick();
};

extern TfBuildSpaceForces* fBuildSpaceForces;
