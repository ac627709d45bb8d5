// The chart frame: one quantity of the world model over the years, with its title, its variable
// menu, a zero line, a cursor year and a column of values at the cursor.
//
// How a window places a chart of its own (each placement is an object of its own):
//
//     auto* chart = new TfGraph(*fFunc, parentWidget);   // 242 x 124 unless resized
//     chart->setGeometry(x, y, 242, 124);                  // the plot follows any size
//     chart->SetRange(player, cursorYear, axisEndYear, firstYear, lastYear, showAllAtLast);
//     chart->ShowVariable("GDP total");                    // gathers from the model and draws
//     ...
//     chart->SetRange(...); chart->ShowVariable({});       // same variable, new range
//     QString stored = chart->GetVariable();               // e.g. for the [InfoGraph] keys
//
// - SetRange stores the range and draws nothing; ShowVariable with an empty name redraws the
//   variable last shown. A menu choice reuses the last range. The turn screen passes (player,
//   slider year, current year, start year, min(end year, current year), false); the final score
//   and the monitoring window (shown player, slider year, that screen's year, start year,
//   min(end year - 5, that year), true).
// - Names are the GraphVariableName texts of charts::GraphVariables() (GraphVariables.h); the
//   title shows the translated name. A name that matches no chart changes only the title.
// - The large comparison charts ("... compared to historic changes ...") are placed with
//   SetComparisonLayout(true), which hides the title button and its menu and lays out the plot,
//   the values and the "0" as those charts stand.
// - Each region's line takes its colour from PlayerColours (the turn screen's players list)
//   unless SetPlayerColours gives another source.
// - The chart never changes the model: every figure is read as the model holds it.
// - The plot is painted by Qt's painter at paint time, so it is sharp at any device pixel ratio;
//   QWidget::grab() or render() of the frame gives the same drawing as the screen, and
//   RenderImage draws it into an image of any pixel ratio.
// - Errors of the model while a point is read leave that point out; a year outside 1900..2200
//   in the range raises vd::ModelError from ShowVariable.
#pragma once

#include "charts/GraphVariables.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;
class TfFunc;

namespace charts {

// One drawn line of the plot, in the plot's own coordinates (pixels, y downward).
struct PlotLine {
    QPolygonF points;
    QColor colour;
    double width = 1;
    int row = 0;  // the series row it shows
};

// The plot of a chart: it keeps what to draw and paints it when asked.
class GraphPlot : public QWidget {
    Q_OBJECT

public:
    explicit GraphPlot(QWidget* parent = nullptr);

    // Empties the plot (its ground only).
    void Clear();
    // The picture: the lines in drawing order, the zero level and the cursor (negative: none).
    void SetDrawing(std::vector<PlotLine> lines, double zeroY, double cursorX);
    const std::vector<PlotLine>& Lines() const { return lines_; }
    bool Empty() const { return empty_; }
    double ZeroY() const { return zeroY_; }
    double CursorX() const { return cursorX_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<PlotLine> lines_;
    double zeroY_ = -1;
    double cursorX_ = -1;
    bool empty_ = true;
};

}  // namespace charts

class TfGraph : public QFrame {
    Q_OBJECT

public:
    static constexpr int kFirstSeriesYear = 1900;
    static constexpr int kLastSeriesYear = 2200;

    explicit TfGraph(TfFunc& model, QWidget* parent = nullptr);

    void SetRange(int player, int cursorYear, int axisEndYear, int firstYear, int lastYear, bool showAllAtLast);
    void ShowVariable(const QString& name);
    QString GetVariable() const { return VariableName; }

    // The large comparison placement: no title button and no menu.
    void SetComparisonLayout(bool comparison);
    void SetPlayerColours(std::function<QColor(int slot)> colours);

    // The chart drawn into an image of the frame's size at that pixel ratio.
    QImage RenderImage(double devicePixelRatio = 1.0);

    // What the chart shows, for the windows that place it and for the tests.
    double SeriesValue(int row, int year) const;
    const charts::GraphPlot* Plot() const { return iP; }
    charts::GraphKind DrawnKind() const { return drawnKind_; }
    int PlayerOfChart() const { return Player; }

    // The title button's menu of every quantity, filled when first needed: when it is about to
    // show, or asked for here.
    QMenu* VariableMenu();

    // The handlers of the frame.
    void chbSumClick();
    void bVariableTitleClick();

    // Components.
    QFrame* sVariableTitle;
    QFrame* sBkg;
    QLabel* lTitle;
    QToolButton* bVariableTitle;
    charts::GraphPlot* iP;
    QFrame* sYZeroLine;
    QLabel* l0;
    std::array<QLabel*, 9> lVal{};  // lVal0 .. lVal8
    QCheckBox* chbSum;
    QMenu* pmGraphList;  // empty until VariableMenu fills it

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    bool menuFilled_ = false;
    void LayOut();
    void FitTitle();
    void Gather(const charts::GraphVariable& v);
    void GatherComparison(const QString& name);
    void DrawPlayers();
    void DrawSingle();
    void DrawTwo();
    bool HumanPlayed(int slot) const;
    bool PointVisible(int region, int year) const;
    double& Cell(int row, int year);
    double Cell(int row, int year) const;
    QColor PlayerColour(int slot) const;
    // The height of a value and the zero level in the plot, for the range min..max.
    struct Scale {
        double min = 0;
        double max = 0;
        double range = 0;
        double h = 0;
        bool flat = false;  // a range of at most 0.00001: nothing to draw, no zero level
        int zy = 0;
        double Y(double v) const { return zy - int(std::nearbyint(h * v / range)); }
        int Decimals() const;
    };
    Scale MakeScale(double min, double max) const;
    void PlaceZeroLine(const Scale& s, bool moveLabel);
    void ShowValue(QLabel* label, double value, const Scale& s, const QColor& colour);
    void ClearValues();

    TfFunc& model_;
    int Player = 1;
    int CursorYear = 0;
    int AxisEndYear = 0;
    int FirstYear = 0;
    int LastYear = 0;
    bool ShowAllAtLast = false;
    QString VariableName;
    std::array<std::array<double, kLastSeriesYear - kFirstSeriesYear + 1>, 9> Series{};
    charts::GraphKind drawnKind_ = charts::GraphKind::Players;
    bool comparisonLayout_ = false;
    std::function<QColor(int)> colours_;
};
