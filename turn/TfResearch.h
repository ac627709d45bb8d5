// The research dialog: money invested in the five research areas, a share of it spilling into
// the others, the bans on biotechnology and nuclear research, and the technology tree with a
// description of every level.
#pragma once

#include "model/RefreshMode.h"
#include "platform/ui/SkinnedWindow.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <utility>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TfFunc;

namespace plat {
class IntEdit;
class PictureButton;
}  // namespace plat

namespace turn {
class FigureButton;
}

class TfResearch : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfResearch(TfFunc& model, QWidget* parent = nullptr);

    // Refreshes the whole dialog for the current player and year; an area 0..4 gets the focus
    // when the dialog is shown, 99 keeps the one before.
    void PrepareResearch(int area);

    // The description of a technology level, its pieces translated one by one and joined by
    // "#"; empty for a level without one. Levels above 20 share the row of level 21.
    static QString GetTechDescription(const TfFunc& model, int area, int level);

    // The turn screen's refresh (mode 1 while the dialog is open) and its research message;
    // the dialog works without them.
    void SetScreenRefresh(std::function<void(vd::RefreshMode mode)> refresh) { refresh_ = std::move(refresh); }
    void SetResearchMessage(std::function<void(int area, int level, bool up)> message) {
        message_ = std::move(message);
    }

    // Invests the amount field of the area (the handler of the five research buttons).
    void bTechResearchClick(int area);
    // Asks the decision dialog to ban or lift the ban on area 0 or 3.
    void bBanClick(int area);
    // Shows the title and description of a tree button's technology.
    void bTechDetailsClick(int area, int level);
    // The introduction of an area (a column head of the tree).
    void AreaIntroductionClick(int area);
    void bTechLegendClick();
    bool TreeShown() const;

    static constexpr int kWidth = 727;
    static constexpr int kHeightWithTree = 648;
    static constexpr int kTreeHeight = 385;

    int FArea = 0;
    int FPlayer = 1;
    int FYear = 1900;
    double FFunds = 0;
    bool FBiotechBanned = false;
    bool FNuclearBanned = false;

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* iResearchPic;
    QFrame* pTable;
    QLabel* lBan;
    // Per area 0..4: its name, level, points to the next level, amount, research button and
    // the button's background picture.
    std::array<QLabel*, 5> lArea{};
    std::array<QLabel*, 5> lTechLev{};
    std::array<QLabel*, 5> lTechPts{};
    std::array<plat::IntEdit*, 5> eResearchPts{};
    std::array<turn::FigureButton*, 5> bTechResearch{};
    std::array<QLabel*, 5> iResearch{};
    QToolButton* bBan0;
    QToolButton* bBan3;
    // The shapes behind the rows of areas 2 and 3, and the frames of the two ban buttons.
    QFrame* sXA;
    QFrame* sXB;
    QFrame* sBan0;
    QFrame* sBan3;
    QLabel* lTechCostUp1;
    QLabel* lTechCostUp2;
    plat::PictureButton* bTechLegend;
    plat::PictureButton* bOK;

    // The technology tree.
    QFrame* pTechDet;
    QLabel* lTech;
    QLabel* lDetails;
    QPushButton* JvSpeedButton1;
    // Tree buttons and their coloured shapes by (area, level 2..21).
    std::map<std::pair<int, int>, QPushButton*> treeButtons;
    std::map<std::pair<int, int>, QFrame*> treeShapes;

protected:
    void FormShow() override;
    // The tree's figures take the player's decimal separator once the window is translated.
    void FitTexts() override;

private:
    void MakeTable();
    void MakeTree();
    // Puts each row at its place: area 4 moves up into the row of area 2 while that is hidden.
    void PlaceRows(bool liquids, bool nuclear);
    void PaintTree(bool liquids, bool nuclear);
    void ShowPenalties();
    void AnnounceChange(int area, int before, int after);

    TfFunc& model_;
    std::function<void(vd::RefreshMode)> refresh_;
    std::function<void(int, int, bool)> message_;
};

extern TfResearch* fResearch;
