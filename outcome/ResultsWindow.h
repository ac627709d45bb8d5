// What the final score and the monitoring window share: the tabs of a game's results (its scores,
// the contentment of every human player, the events, world lines and demographics of a chosen
// year), the tab buttons, the year slider and the caption bar.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <QFrame>
#include <QString>

#include <array>
#include <map>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class TfFunc;
class TfGraph;
class TfrContentmentGraph;

namespace plat {
class PictureButton;
class Slider;
}  // namespace plat

namespace outcome {

class ResultsWindow : public plat::SkinnedWindow {
    Q_OBJECT

public:
    static constexpr int kWidth = 1010;
    static constexpr int kHeight = 740;
    static constexpr int kItemRows = 22;

    ResultsWindow(TfFunc& model, const QString& name, bool withHistories, QWidget* parent = nullptr);

    // The tab switch: the sender is a tab button or a label on one.
    void pGClick(QWidget* sender);
    // The slider's year snapped to the turns and held within start year .. LastSliderYear.
    void slYearChange();
    int SliderYear() const;

    // The fillers of the three shared tabs.
    void ShowScores();
    void ShowContentmentGraphs();
    void ShowStats();

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QFrame* pG_Final;
    QFrame* pG_Histories = nullptr;
    QFrame* pG_Score;
    QFrame* pG_Stats;
    QStackedWidget* pcFinalScore;
    QWidget* tsFinal;
    QWidget* tsHistories = nullptr;
    QWidget* tsScore;
    QWidget* tsStats;

    // Final tab.
    QLabel* i1;
    QLabel* lCong;
    QLabel* lInfoC;
    QLabel* lYourScoreC;
    QLabel* lScore;
    QFrame* pYourScore;
    std::array<QLabel*, kItemRows + 1> lItem{};
    std::array<QLabel*, kItemRows + 1> lItemS{};
    QFrame* pScores;
    std::array<QLabel*, 9> lPlayer{};
    std::array<QLabel*, 9> lPlayerScore{};

    // Score tab.
    std::array<TfrContentmentGraph*, 9> frContentmentGraph{};

    // Stats tab.
    QScrollArea* sbEvents;
    std::map<std::string, QFrame*> eventPanels;
    QLabel* lPopulationI;
    QLabel* iPopDemPyr;
    QLabel* lLifeExp;
    QLabel* lFertility;
    QLabel* lP1;
    QLabel* lP2;
    QLabel* lP3;
    QLabel* lP2_WF;
    // The eleven charts in the order of their settings keys 1_1, 2_1, 3_1, 4_1, 1_2 .. 3_3, and
    // the names of the players in their colours beside them.
    std::array<TfGraph*, 11> charts{};
    std::array<QLabel*, 9> lPlayerA{};

    // The year slider and its labels.
    plat::Slider* slYear;
    QLabel* lCalYearC;
    QLabel* lCurrentYear;
    std::array<QLabel*, 4> lYears{};

protected:
    // Whose results the tabs show, how many humans play, the last year the slider reaches.
    virtual int StatsPlayer() const = 0;
    virtual int DemographicsPlayer() const { return StatsPlayer(); }
    virtual int Players() const = 0;
    virtual int LastSliderYear() const = 0;
    virtual int AxisEndYear() const { return LastSliderYear(); }
    // Runs as a tab is left for the first time (the final score photographs it).
    virtual void LeavingTab(QWidget*) {}
    // What the Final tab adds to the scores (the final score's ending), after they are computed.
    virtual void AfterScores() {}
    virtual void AfterTabSwitch(QWidget*) {}
    // Monitoring shows each response through the translator once more.
    virtual QString ResponseText(const std::string& text) const { return QString::fromStdString(text); }
    // The demographics title label (the monitoring window has its own above the panel).
    virtual QLabel* PopulationTitle() const { return lPopulationI; }
    // The development index of the age bands, and the one of life expectancy, birth rate and the
    // pyramid, from welfare W and GDP per head G.
    double DemographicsIndex(double W, double G) const;
    virtual double LifeIndex(double W, double G) const;

    // The year slider with its labels from `left`, the slider `width` pixels wide.
    void PlaceSlider(int left, int width);
    QFrame* MakeTabButton(const char* name, const char* caption, int index);
    QFrame* TabButtonOf(QWidget* page) const;
    void ListScoreItems();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Once the window is translated, the events list is stacked again for its texts' lengths.
    void FitTexts() override;

    TfFunc& model_;
    bool yearChanging_ = false;
    // The chart choices were read from the settings file.
    bool infoGraphLoaded_ = false;

private:
    void BuildFinalTab();
    void BuildScoreTab();
    void BuildStatsTab();
    void BuildSlider();
    // Stacks the shown event panels from the top, each as high as its lines need, whole.
    void StackEventPanels();
    std::vector<QFrame*> tabButtons_;
    std::vector<QFrame*> shownEventPanels_;
};

}  // namespace outcome
