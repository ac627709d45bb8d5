// The new-game settings dialog: the scenario and its time option, the regions of the player
// slots and the settings details; for a host it also prepares the session and gathers the
// players who join, and at the start it writes the game file.
#pragma once

#include "platform/ui/SkinnedWindow.h"
#include "setup/SessionDirectory.h"
#include "setup/SessionSettings.h"

#include <QString>

#include <array>
#include <set>
#include <utility>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TfFunc;
class TfJoinGame;
class TfSettingsDetails;

namespace plat {
class ComboBox;
class PictureButton;
}  // namespace plat
namespace vd::ui {
class DirectoryEdit;
}

class TfGameSettings : public plat::SkinnedWindow {
    Q_OBJECT

public:
    // The dialog registers its player through `join` and keeps its details in `details`.
    TfGameSettings(TfFunc& model, TfJoinGame& join, TfSettingsDetails& details, QWidget* parent = nullptr);

    // Resets the dialog for a new game in mode "Single" or "HostMultiplayer" with a new session
    // id; a single player's session is prepared at once in the games folder.
    void Prepare(const QString& mode);
    // The host's or single player's name (entry 1 of the joined players).
    void SetHostPlayer(const QString& name);

    // Handlers, callable as the controls call them.
    void aPrepareExecute();
    void Timer1Timer();
    void bScenarioClick(int scenario);
    void cbSubScenarioTimeChange();
    void cbPlayerChange(int row);
    void bSettingsDetClick();
    void aStartExecute();
    void RefreshPlayerLists();

    const QString& SessionId() const { return sessionId_; }
    bool Prepared() const { return prepared_; }
    const vd::JoinedPlayers& Joined() const { return joined_; }
    int StartYear() const { return startYear_; }
    int EndYear() const { return endYear_; }
    // The scenario button of a scenario number, nullptr for scenario 4.
    QPushButton* ScenarioButton(int scenario) const;

    void done(int result) override;

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;

    QFrame* pDirectory;
    QLabel* lGameDir;
    vd::ui::DirectoryEdit* deDirectory;
    plat::PictureButton* bPrepare;
    QAction* aPrepare;
    QAction* aStart;

    QFrame* pScenario;
    QLabel* lSelectScenario;
    QPushButton* bScenario1;
    QPushButton* bScenario2;
    QPushButton* bScenario3;
    QPushButton* bScenario5;
    QPushButton* bScenario7;
    QPushButton* bScenario6;
    QLabel* lChooseScenario;
    QFrame* pSelectedScenario;
    QLabel* lSelectedScenario;
    std::array<QLabel*, 4> lDescr{};
    std::array<QLabel*, 3> lObjective{};
    QLabel* iScenario;
    QLabel* lOptionalSettings;
    QPushButton* bSettingsDet;
    plat::ComboBox* cbSubScenarioTime;
    QLabel* lRegion;
    plat::ComboBox* cbRegion;
    plat::PictureButton* bStart1;

    QFrame* pPlayers;
    QLabel* lRegionHeading;
    QLabel* lPlayerHeading;
    QLabel* lUnassigned;
    std::array<QLabel*, 9> lRow{};                   // 1..8
    std::array<plat::ComboBox*, 9> cbPlayerRegion{};  // 1..8
    std::array<plat::ComboBox*, 9> cbPlayer{};        // 1..8
    std::array<QLineEdit*, 9> ePlayer{};              // 1..8
    plat::PictureButton* bStart2;

    QTimer* Timer1;

protected:
    void FormShow() override;
    void FitTexts() override;
    void reject() override;

private:
    void BuildDirectoryRow();
    void BuildScenarioPanel();
    void BuildPlayersTable();
    // The preparing of a session in the directory field's folder; true when prepared.
    bool PrepareSession();
    void FitHeight();
    void SetSummaryCaption();
    void FillRegionLists();
    void deDirectoryChange();
    // The name a row's player list stands for: "AI" or a joined player's name (the computer's
    // item shows in the player's language).
    QString RowPlayer(int row) const;
    bool IsSingle() const;
    // A name entry 1 may not carry: the reason is shown; false then.
    bool HostNameUsable();

    TfFunc& model_;
    TfJoinGame& join_;
    TfSettingsDetails& details_;

    QString mode_;
    QString sessionId_;
    QString sessionDir_;
    bool prepared_ = false;
    vd::JoinedPlayers joined_;
    int scenario_ = 0;
    int startYear_ = 0;
    int endYear_ = 0;
    // Registrations whose name was refused and reported once.
    std::set<std::pair<int, std::string>> refused_;
};

extern TfGameSettings* fGameSettings;
