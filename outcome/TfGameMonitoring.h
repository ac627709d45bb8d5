// The monitoring window: watches any game, running or finished, from its game file: its scores,
// the contentment of its players and the events and demographics of every complete year, with a
// refresh while the game goes on and the check of a single-player game's contest package.
#pragma once

#include "outcome/ResultsWindow.h"

#include <functional>

class QLineEdit;
class QMenu;
class QAction;
class QToolButton;
class TfInitGame;

namespace plat {
class PictureButton;
}

class TfGameMonitoring : public outcome::ResultsWindow {
    Q_OBJECT

public:
    TfGameMonitoring(TfFunc& model, TfInitGame& init, QWidget* parent = nullptr);

    // Prepares the empty window; the file dialog opens when the window is first activated.
    void Prepare();
    // Loads the chosen game file as player 1 and catches up with its folder.
    void feGameFileAfterDialog(const QString& fileName, bool accepted);
    void Refresh();
    void bVerifyGameFilesClick();
    void miPClick(int player);
    // Opens the game-file chooser (the system's open-file dialog unless replaced).
    void ChooseGameFile();
    void SetFileChooser(std::function<QString(const QString& folder)> chooser) { chooser_ = std::move(chooser); }
    QString StartFolder() const { return startFolder_; }

    int FEventsPlayer = 1;
    int FDemographicsPlayer = 1;
    int FPlayers = 0;
    int FLastCompleteYear = 0;
    bool FActivated = false;

    QLineEdit* feGameFile;
    QToolButton* bBrowse;
    QLabel* iRefresh;
    plat::PictureButton* bRefresh;
    QLabel* iVerifyGameFiles;
    plat::PictureButton* bVerifyGameFiles;
    QLabel* lPopTitle;
    QToolButton* bVariableTitle;
    QMenu* pmGraphList;
    std::array<QAction*, 9> miP{};

protected:
    int StatsPlayer() const override { return FEventsPlayer; }
    int DemographicsPlayer() const override { return FDemographicsPlayer; }
    int Players() const override { return FPlayers; }
    int LastSliderYear() const override { return FLastCompleteYear; }
    QString ResponseText(const std::string& text) const override;
    QLabel* PopulationTitle() const override { return lPopTitle; }
    double LifeIndex(double /*W*/, double G) const override { return G; }
    void AfterScores() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TfInitGame& init_;
    QString startFolder_;
    std::function<QString(const QString&)> chooser_;
};

extern TfGameMonitoring* fGameMonitoring;
