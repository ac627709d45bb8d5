// The contentment chart: a region's seven contentment parts as stacked bars every five years,
// the total as a line and a marker, the unrest and revolt bands, and the year's values beside.
//
// A window places one per region it shows:
//
//     auto* chart = new TfrContentmentGraph(*fFunc, parentWidget);
//     chart->setGeometry(x, y, 484, 165);    // any size; the plot scales with it
//     chart->Draw(player, year, title);      // title empty: the chart's own caption
//
// Draw recomputes everything from the model and keeps no state of its own; it never changes
// the model. The title (the final score passes "Region: score") replaces the caption when
// given. The hint of the crises square shows the model's CrisesHint only for the current player
// and year; the hint of "Other" lists the policies behind it.
#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class TfFunc;

namespace charts {

// The plot, drawn in the chart's own units (one per year from 1900, 121 high, zero at 81) and
// scaled to the widget's size, so that it is sharp at any size and pixel ratio.
class ContentmentPlot : public QWidget {
    Q_OBJECT

public:
    static constexpr double kUnitsWide = 304;
    static constexpr double kUnitsHigh = 121;
    static constexpr int kZero = 81;

    struct Bar {
        int x = 0;        // year - 1900
        int top = 0;      // in plot units
        int height = 0;
        int part = 0;     // 1..7
    };

    explicit ContentmentPlot(QWidget* parent = nullptr);
    void SetDrawing(int unrestY, int revoltY, std::vector<Bar> bars, std::vector<QPointF> total);

    const std::vector<Bar>& Bars() const { return bars_; }
    const std::vector<QPointF>& TotalLine() const { return total_; }
    int UnrestY() const { return unrestY_; }
    int RevoltY() const { return revoltY_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int unrestY_ = 121;
    int revoltY_ = 121;
    std::vector<Bar> bars_;
    std::vector<QPointF> total_;
};

// The total's marker: an arrow in a colour that tells the mood.
class ContentmentArrow : public QWidget {
    Q_OBJECT

public:
    explicit ContentmentArrow(QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

// The colour of part k (1 welfare .. 7 crises).
QColor ContentmentPartColour(int k);

}  // namespace charts

class TfrContentmentGraph : public QFrame {
    Q_OBJECT

public:
    explicit TfrContentmentGraph(TfFunc& model, QWidget* parent = nullptr);

    void Draw(int player, int year, const QString& title);

    // The chart that fills a frame of another window, made there at its first use.
    static TfrContentmentGraph& In(QWidget* frame, TfFunc& model);

    // The scale of the last drawing: a contentment point is 2 x Scale() pixels of the plot.
    double Scale() const { return scale_; }

    QFrame* pCRData;
    charts::ContentmentPlot* iContentmentGraph;
    QFrame* sTV1;  // the left axis
    // l40, l30, l20, l10, l0, l_10, l_20 from the top.
    std::array<QLabel*, 7> lScale{};
    // Label3, Label17, Label33, Label34: 1900, 2000, 2100, 2200.
    std::array<QLabel*, 4> lYears{};
    QLabel* lCaption;
    // sLSocial, sLFood, sLEnergy, sLPollution, sLEconomy, sLEvents, sLCrises by part 1..7
    // ([0] unused), with the captions beside them.
    std::array<QFrame*, 8> sL{};
    std::array<QLabel*, 8> lLegend{};
    std::array<QLabel*, 8> lContentment{};  // lContentment1 .. lContentment7
    QLabel* Label9;
    QLabel* lContentmentSum;
    QLabel* lContentmentUnrestX;
    QLabel* lContentmentUnrest;
    charts::ContentmentArrow* arContentmentSum;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    std::array<double, 8> Parts(int player, int year, std::string* otherText);

    TfFunc& model_;
    double scale_ = 4;
    int arrowX_ = 0;   // plot units
    int arrowTop_ = 0;  // plot units
};
