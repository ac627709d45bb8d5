// The build statistics: for every five years from fifty years before the game's start, the units
// of each kind the region built then and the year they will be decommissioned.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
}

class TfDecomissionStats : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfDecomissionStats(TfFunc& model, QWidget* parent = nullptr);

    static constexpr int kRows = 14;
    static constexpr int kMaxColumns = 71;

    // Makes the grid for the game the model holds: a column for every five years from the start
    // year minus 50 to the end year, all hidden and empty (nothing of an earlier game stays).
    void BuildGrid();
    // Fills the grid up to the current year; the columns before the last filled year keep what
    // an earlier fill wrote.
    void FillGrid();

    // The column of a build year, or nullptr when the grid has none.
    struct Column {
        int year = 0;
        QFrame* top = nullptr;
        QFrame* bottom = nullptr;
        QLabel* built = nullptr;
        QLabel* decommissioned = nullptr;
        std::array<QLabel*, kRows> cells{};
    };
    const Column* ColumnOfYear(int year) const;
    int ColumnCount() const { return columnCount_; }

    QLabel* iToolBar;
    QLabel* lTitle;
    QLabel* lWelcome;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QFrame* pCaptions;
    QScrollArea* sbEvents;
    QWidget* pX;
    QFrame* pHeader1;
    QLabel* lInfo;
    plat::PictureButton* bOK;

protected:
    void FormShow() override;

private:
    // The caption bar: the translated title and the player's name.
    void ShowCaption();
    Column& MakeColumn(int index);
    void ShowColumn(Column& c, bool visible);

    TfFunc& model_;
    int player_ = 1;
    int year_ = 0;
    int lastFilled_ = 0;
    int firstYear_ = 1850;
    int columnCount_ = 0;
    std::vector<Column> columns_;
};

extern TfDecomissionStats* fDecomissionStats;

// What every "Details" button does: fills the grid and shows the window modally.
void ShowBuildStatistics();
