// The start screen's flows: the name check and the start of a new game, continue, load and
// monitoring, and the run of a game through the turn screen to its final score.
#include "app/TfMain.h"

#include "model/TfFunc.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SafeNames.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfGamesList.h"
#include "setup/TfInitGame.h"
#include "setup/TfJoinGame.h"
#include "setup/TfWorldOrRegion.h"
#include "shell/GameWindows.h"
#include "shell/TfUtil.h"

#include <QAction>
#include <QLineEdit>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace keys = plat::settings;
using plat::Tr;

void TfMain::ComeBack(int mode) {
    if (!isVisible()) show();
    ShowChrome(true);
    SetMenuMode(mode);
}

void TfMain::aSinglePlayerExecute() {
    startMode_ = QStringLiteral("Single");
    fFunc->SetIsHost(true);
    SetMenuMode(1);
}

void TfMain::aHostMultiplayerExecute() {
    startMode_ = QStringLiteral("HostMultiplayer");
    fFunc->SetIsHost(true);
    SetMenuMode(2);
}

void TfMain::aJoinMultiplayerExecute() {
    startMode_ = QStringLiteral("JoinMultiplayer");
    fFunc->SetIsHost(false);
    SetMenuMode(2);
}

void TfMain::aNewSingleExecute() { SetMenuMode(2); }

void TfMain::aOKExecute() {
    const QString name = eName->text();
    if (name.trimmed().isEmpty() || name == Tr("Your name")) {
        fUtil->MessageBox(QStringLiteral("Insert your name"), 2, 4, 0);
        return;
    }
    // The same rule holds for a single player, a host and a joiner, so a name is refused here,
    // before any dialog has been filled in, and never later inside one.
    if (const vd::NameProblem problem = vd::CheckPlayerName(name.toStdString()); problem != vd::NameProblem::None) {
        fUtil->MessageBox(vd::ui::NameProblemMessage(problem), 0, 4, 0);
        return;
    }
    playerName_ = QString::fromStdString(vd::TrimmedPlayerName(name.toStdString()));
    ShowChrome(false);
    fFunc->PlayingWorld = 0;
    try {
        if (startMode_ == QLatin1String("JoinMultiplayer")) {
            fJoinGame->SetPlayerName(name);
            if (fJoinGame->exec() == plat::mrOk) StartGame(fJoinGame->GetGameFile());
        } else {
            if (startMode_ == QLatin1String("Single") && fWorldOrRegion->exec() == plat::mrYes)
                fFunc->PlayingWorld = 1;
            fGameSettings->Prepare(startMode_);
            fGameSettings->SetHostPlayer(name);
            if (fGameSettings->exec() == plat::mrOk)
                StartGame(fJoinGame->GetGameFile());
            else
                SetMenuMode(0);
        }
    } catch (...) {
        plat::ReportCurrentException();
        ComeBack(0);
    }
    ShowChrome(true);
}

void TfMain::StartGame(const QString& gameFile) {
    ShowChrome(false);
    fInitGame->InitGameFromFile(gameFile.toStdString());
    fFunc->RemoveOwnLeftovers();
    TakePlayerFromModel();
    fFunc->DeleteOrphanGames();
    // A game of several people that this program was started on again goes on at the first turn
    // that the game has not closed, its first letter long read.
    const vd::TurnSequence::Start begun = BeginGame();
    // The first letter of the game; a version without the letters window goes on without it.
    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    if (begun == vd::TurnSequence::Start::FirstTurn && windows.HasLetters()) {
        windows.prepareGreeting(fFunc->GetCurrentPlayer(), fFunc->GetCurrentYear());
        windows.showLetters();
    }
    RunGame(begun == vd::TurnSequence::Start::Over, begun == vd::TurnSequence::Start::CaughtUp);
    ShowChrome(true);
}

void TfMain::RunGame(bool over, bool openTakenTurn) {
    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    int result = plat::mrOk;
    if (over) {
        hide();
    } else {
        {
            plat::BusyCursor busy;
            windows.prepareTurnScreen(openTakenTurn);
            hide();
        }
        result = windows.runTurnScreen();
    }
    // An ended game shows its final score; a version without it goes back to the menu.
    if (result == plat::mrOk && windows.HasFinalScore()) {
        // The pictures of the game's screens and dialogs, and what those freed, are not the
        // final score's: they go before it takes its own.
        plat::ForgetUnshownPictures();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        windows.prepareFinalScore();
        windows.showFinalScore();
    }
#if defined(__GLIBC__)
    // What the game freed goes back to the system rather than staying with the program for a
    // next game that may not reuse it.
    malloc_trim(0);
#endif
    SetMenuMode(0);
    show();
}

// Continue and Load share the build and the replay of a saved game; an error brings the
// single-player menu back.
void TfMain::TakePlayerFromModel() {
    std::string name;
    fFunc->GetPlayerName(fFunc->GetCurrentPlayer(), false, name);
    playerName_ = QString::fromStdString(name);
}

void TfMain::LoadSavedGame(const QString& gameFile) {
    fFunc->SetCurrentPlayer(1);
    fInitGame->InitGameFromFile(gameFile.toStdString());
    fFunc->RemoveOwnLeftovers();
    TakePlayerFromModel();
    LoadGameHistory();
    RunGame();
}

void TfMain::aContinueExecute() {
    SetMenuMode(3);
    try {
        const QString gameFile = fUtil->ReadIni(fUtil->SettingsFile(), keys::kGames, keys::kLastGame);
        // Told in the words Load uses, not in the terms of the game file that is missing.
        if (!vd::SavedGameFilesPresent(gameFile.toStdString())) {
            fUtil->MessageBox(QString::fromLatin1(TfGamesList::kSavedGameMissing), 0, 4, 0);
            ComeBack(1);
            return;
        }
        LoadSavedGame(gameFile);
    } catch (...) {
        plat::ReportCurrentException();
        ComeBack(1);
    }
}

void TfMain::aLoadSingleExecute() {
    SetMenuMode(3);
    try {
        fGamesList->Init(1);
        ShowChrome(false);
        if (fGamesList->exec() == plat::mrOk)
            LoadSavedGame(fGamesList->GetSelectedFile());
        else
            SetMenuMode(1);
    } catch (...) {
        plat::ReportCurrentException();
        ComeBack(1);
    }
    ShowChrome(true);
}

void TfMain::aGameMonitoringExecute() {
    const shell::GameWindows& windows = shell::RegisteredGameWindows();
    if (!windows.HasMonitoring()) {
        shell::NotBuiltYet(shell::kMonitoringPart);
        SetMenuMode(0);
        return;
    }
    try {
        hide();
        windows.prepareMonitoring();
        windows.showMonitoring();
        SetMenuMode(0);
        show();
    } catch (...) {
        plat::ReportCurrentException();
        ComeBack(0);
    }
}
