// The Info sheets of the turn screen: eleven charts of the player's choice with the demographics
// and a year slider, four charts that set the game against history with their own slider, and
// the energy-mix pie of the Info panel. The chart choices are kept in the settings file.
#pragma once

#include <QObject>
#include <QPicture>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class TfFunc;
class TfGraph;
class TfInputData;

namespace turn {

// The amounts of the seven energy sources in the pie's order: hydro, renewables, biomass, coal,
// oil, gas, nuclear.
inline constexpr int kEnergySources = 7;
using EnergyMix = std::array<double, kEnergySources>;
EnergyMix EnergyMixAmounts(TfFunc& model, int player, int year);
// Each source's share of the pie. Only supply counts: a source whose net sales exceed its
// production (a negative amount) has no slice and takes nothing from the others. All zero
// when nothing is supplied.
EnergyMix EnergyMixShares(const EnergyMix& amounts);
// The colour of each source's slice and legend square.
QColor EnergyMixColour(int source);

// The age pyramid, drawn by the model in its picture's pixels and shown at any pixel ratio.
class PyramidView : public QWidget {
    Q_OBJECT

public:
    explicit PyramidView(QWidget* parent = nullptr);
    void SetPicture(const QPicture& picture);
    const QPicture& Picture() const { return picture_; }
    // The picture is 200 x 102; the model writes its top scale label from 3 pixels above it, so
    // the view holds the picture whole and 4 rows above it, where that label's top stands.
    static constexpr QPoint kOrigin{0, 4};
    static constexpr QSize kPicture{200, 102};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPicture picture_;
};

class TfInfoTabs : public QObject {
    Q_OBJECT

public:
    TfInfoTabs(TfInputData& screen, TfFunc& model);

    // The keys of the settings file [InfoGraph] and their defaults, in the order they are stored.
    static constexpr std::array<const char*, 11> kKeys = {"1_1", "2_1", "3_1", "4_1", "1_2", "2_2",
                                                         "3_2", "4_2", "1_3", "2_3", "3_3"};
    static const char* DefaultVariable(int key);

    void RefreshInfoTabs();
    void slYearChange();
    void slYear2Change();
    void bGotoInfo1Click();
    void bGotoInfo2Click();
    // The eleven choices into the settings file.
    void StoreInfoChoices();
    void DrawEnergyMix();
    // A click on the pie's legend opens the Info sheet like any click on its panel.
    void sE_StatMouseDown();

    // The chart of a settings key ("1_1" .. "3_3") and the four comparison charts.
    TfGraph* Chart(const char* key) const;
    std::array<TfGraph*, 4> fGraphHistoric{};  // fGraph1 .. fGraph4

    QLabel* lYearSL;
    QLabel* lYear2SL;
    QPushButton* bGotoInfo1;
    QPushButton* bGotoInfo2;
    QLabel* lPopulationI;
    PyramidView* iPopDemPyr;
    QLabel* lP1;
    QLabel* lP2;
    QLabel* lP3;
    QLabel* lP2_WF;
    QLabel* lLifeExp;
    QLabel* lFertility;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildInfo();
    void BuildInfo2();
    void BuildDemographics(QWidget* sheet, QRect where);
    void ShowDemographics(int year);
    void OpenPage(QWidget* page);

    TfInputData& screen_;
    TfFunc& model_;
    std::array<TfGraph*, 11> fGraph{};  // by key
    bool sliderLock_ = false;
};

// Makes the Info sheets on the screen and enters their redraw, the storing of the choices and
// the energy mix in the turn screen's registry, with the contentment chart.
TfInfoTabs* InstallInfoTabs(TfInputData& screen, TfFunc& model);

}  // namespace turn
