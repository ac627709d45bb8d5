// The start screen: title, version, credits and the menus from which every game is started,
// continued, loaded or watched; the whole game runs inside its one modal showing.
#pragma once

#include "model/TurnSequence.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"

#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace plat {
class PictureButton;
}

class TfMain : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfMain(QWidget* parent = nullptr);

    // The modal showing under which the program runs; hiding the window while a game runs does
    // not end it, only closing does. Returns the modal result.
    int ShowModal();

    // 0 main menu, 1 single-player menu, 2 name entry, 3 busy.
    void SetMenuMode(int mode);
    int MenuMode() const { return menuMode_; }
    // The minimise, close, language and manual buttons together.
    void ShowChrome(bool show);

    // The language step of the program start: the picker when no language was chosen yet, then
    // the translator and this window in the chosen language.
    void ChooseLanguageAndTranslate();

    // Builds a new game from its game file and runs it.
    void StartGame(const QString& gameFile);
    // Runs the game that the model holds: the turn screen, then the final score of an ended game;
    // of a game that is over already, the final score alone. With openTakenTurn, the turn that the
    // closes taken from the game's files opened is opened on the screen as after a close.
    void RunGame(bool over = false, bool openTakenTurn = false);
    // Replays a saved single-player game's folder into the model, up to its saved turn.
    void LoadGameHistory();
    // Opens the game that the model has just built from its game file for this program: its
    // first turn, or the turns a game of several people has closed already taken from its files,
    // under the progress line (vd::TurnSequence::BeginGame).
    vd::TurnSequence::Start BeginGame();

    // "Single", "HostMultiplayer" or "JoinMultiplayer", set by the first-level actions.
    const QString& StartMode() const { return startMode_; }
    // The name of the player at this machine: the name accepted in the name entry while a new
    // game is set up, the name of the game's player once a game is built, and nobody at the
    // main menu (the model still holds the last game then).
    const QString& PlayerAtThisMachine() const { return playerName_; }

    QLabel* i1;
    QLabel* lSubtitle;
    plat::PictureButton* b1;
    plat::PictureButton* b2;
    plat::PictureButton* b3;
    plat::PictureButton* b4;
    QLineEdit* eName;
    plat::PictureButton* bOK;
    QToolButton* bSetLanguage;
    QToolButton* bHelp;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lVersion;
    QLabel* lPer1;
    QLabel* lPer2;
    QLabel* lPer3;
    QLabel* lPer4;
    QLabel* lPer5;
    QLabel* lPer6;
    QLabel* iVantor;
    QLabel* lVantor;
    QLabel* lFile;

    QAction* aSinglePlayer;
    QAction* aHostMultiplayer;
    QAction* aJoinMultiplayer;
    QAction* aGameMonitoring;
    QAction* aNewSingle;
    QAction* aContinue;
    QAction* aLoadSingle;
    QAction* aEmpty;
    QAction* aOK;

protected:
    void FormShow() override;
    // Esc leads back to the main menu and never ends the program; only the close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* MakeAction(const char* name, const QString& caption, void (TfMain::*execute)());
    void Bind(plat::PictureButton* button, QAction* action);
    void RefreshBoundButtons();
    void ShowProgress(const QString& path);
    // After an error in a flow: the start screen back with its chrome, in the given menu.
    void ComeBack(int mode);

    void aSinglePlayerExecute();
    void aHostMultiplayerExecute();
    void aJoinMultiplayerExecute();
    void aGameMonitoringExecute();
    void aNewSingleExecute();
    void aContinueExecute();
    void aLoadSingleExecute();
    void aEmptyExecute() {}
    void aOKExecute();
    void bHelpClick();
    void bLangClick();
    void bMinimizeClick();
    void bCloseClick();

    void LoadSavedGame(const QString& gameFile);
    // The player at this machine becomes the player of the game the model now holds.
    void TakePlayerFromModel();

    QString startMode_;
    QString playerName_;
    int menuMode_ = 0;
    // When the progress line was last repainted.
    plat::OncePerFrame progressFrames_;
};

extern TfMain* fMain;
