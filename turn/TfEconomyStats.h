// The turn summary: the region's key figures before and after the five years just computed,
// the three rankings of the regions' economies and the contentment they bring.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <array>

class QFrame;
class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
}

class TfEconomyStats : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfEconomyStats(TfFunc& model, QWidget* parent = nullptr);

    // Fills the window for the player and the year the five-year step has reached. It only
    // reads the model. A figure that cannot be computed (a value of 0 before the step) shows
    // "-", and the rest is filled all the same.
    void PrepareSummary(int player, int year);

    static constexpr int kWidth = 704;
    static constexpr int kHeightWorld = 300;
    static constexpr int kHeightRanking = 604;

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lWelcome;
    QLabel* iSplash;
    QFrame* pFigures;
    QLabel* lBefore;
    QLabel* lAfter;
    QLabel* Label3;
    // The seven rows: GDP, population, GDP per capita, budget, energy, liquids, food; each with
    // its caption and its before, after and growth labels.
    std::array<QLabel*, 7> rowCaption;
    std::array<std::array<QLabel*, 3>, 7> row;
    QFrame* pRanking;
    // Column k (0..2) and region r (1..8): value, name and points labels (lG<k+1>_<r> ...).
    std::array<std::array<QLabel*, 9>, 3> lG{};
    std::array<std::array<QLabel*, 9>, 3> lPl{};
    std::array<std::array<QLabel*, 9>, 3> lS{};
    QLabel* lPolicies;
    QLabel* lDefault;
    QLabel* lTotal;
    plat::PictureButton* bOK;

protected:
    void FormShow() override;

private:
    void FillRow(int index, double before, double after, bool integers);
    void FillRankings(int player, int year, double& total);
    void bOKClick();

    TfFunc& model_;
};

extern TfEconomyStats* fEconomyStats;
