// The order in which the program comes up, and the connections between the model and windows.
#include "app/ProgramStart.h"

#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/SkinnedWindow.h"
#include "platform/ui/WindowServices.h"
#include "setup/TfGameSettings.h"
#include "setup/TfGamesList.h"
#include "setup/TfInitGame.h"
#include "setup/TfJoinGame.h"
#include "setup/TfObjectives.h"
#include "setup/TfSettingsDetails.h"
#include "setup/TfWorldOrRegion.h"
#include "shell/ProgramServices.h"
#include "shell/TTranslatorClass.h"
#include "app/TfBackground.h"
#include "app/TfMain.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "shell/TfWait.h"
#include "shell/GameWindows.h"
#include "turn/TfEconomyStats.h"
#include "turn/TfDecision.h"
#include "turn/TfBuildBiomass.h"
#include "turn/BankDialogs.h"
#include "turn/BuildDialogs.h"
#include "turn/TfInputData.h"
#include "turn/TfInfoTabs.h"
#include "turn/TurnDialogs.h"
#include "outcome/TfFinalScore.h"
#include "outcome/TfGameMonitoring.h"
#include "outcome/TfMessageHistory.h"
#include "outcome/TfSaveGameFiles.h"

#include <QApplication>
#include <QGuiApplication>

#include <cmath>
#include <memory>

namespace shell {

namespace {
std::unique_ptr<ProgramModelServices>& ModelServicesOfProgram() {
    static std::unique_ptr<ProgramModelServices> services;
    return services;
}
}  // namespace

void CreateFirstWindows() {
    fBackground = new TfBackground();
    // The first window made is the program's main window, as the message and wait boxes know it.
    plat::SetMainWindow(fBackground);
    fMain = new TfMain();
    fUtil = new TfUtil();
    fMessageDlgQXV = new TfMessageDlgQXV();
}

// The windows of a game, each made the first time it is needed and kept to the end of the
// program: a start shows the start screen without building screens a player may never open in
// this run. Nothing a player sees depends on when they were made: each window is prepared
// afresh for every use (its Prepare, PrepareEventsList, StartGame and the like), and the model,
// the setup dialogs and the registries they are reached through exist from the start.

TfInputData& TurnScreen() {
    if (!fInputData) {
        fInputData = new TfInputData(*fFunc);
        turn::ConnectBuildDialogs(*fInputData);
        // The turn screen's charts: the contentment chart, the Info sheets and the energy mix.
        turn::InstallInfoTabs(*fInputData, *fFunc);
    }
    return *fInputData;
}

TfDecision& DecisionDialog() {
    if (!fDecision) {
        fDecision = new TfDecision(*fFunc);
        // The food policy decision is opened from the fields dialog, which shows what each policy does.
        fDecision->SetFieldsViewRefresh([] {
            if (fBuildBiomass && fBuildBiomass->isVisible()) fBuildBiomass->RefreshView();
        });
    }
    return *fDecision;
}

TfEvents& EventsScreen() {
    if (!fEvents) {
        // The money-shortage dialog is the events screen's own.
        fEventsNoMoney = new TfEventsNoMoney(*fFunc);
        fEvents = new TfEvents(*fFunc);
        // From now on the build of a game asks the events through the screen, which also readies
        // itself for the game; before, the build asks the model, as the screen would.
        fInitGame->SetPrepareEvents([] { fEvents->PrepareEventsList(false); });
    }
    return *fEvents;
}

TfMessageHistory& LettersWindow() {
    if (!fMessageHistory) fMessageHistory = new TfMessageHistory(*fFunc);
    return *fMessageHistory;
}

TfFinalScore& FinalScoreWindow() {
    // The final score makes the archive dialog (fSaveGameFiles) itself when it is first asked for.
    if (!fFinalScore) fFinalScore = new TfFinalScore(*fFunc);
    return *fFinalScore;
}

TfGameMonitoring& MonitoringWindow() {
    if (!fGameMonitoring) fGameMonitoring = new TfGameMonitoring(*fFunc, *fInitGame);
    return *fGameMonitoring;
}

void CreateRemainingWindows() {
    fFunc = new TfFunc();
    ModelServicesOfProgram() = std::make_unique<ProgramModelServices>();
    fFunc->SetServices(ModelServicesOfProgram().get());
    // A catch-up reads a file every few microseconds: the windows take their messages, and so
    // repaint, once a frame.
    fFunc->SetProcessMessages([frames = plat::OncePerFrame()]() mutable {
        if (frames.Due()) QCoreApplication::processEvents();
    });
    plat::UseSystemDecimalSeparator();
    plat::SetPlayerNameSource([] { return fMain ? fMain->PlayerAtThisMachine() : QString(); });

    // The dialogs of the start screen's flows, made now and in this order: the settings dialog
    // registers its player through the join dialog and keeps its details in the details box, so
    // those two exist before it.
    fJoinGame = new TfJoinGame(*fFunc);
    fSettingsDetails = new TfSettingsDetails();
    fGameSettings = new TfGameSettings(*fFunc, *fJoinGame, *fSettingsDetails);
    // The slot dialog is the one the model's save shows when it is asked to.
    fGamesList = new TfGamesList(*fFunc);
    fInitGame = new TfInitGame(*fFunc);
    fInitGame->SetBusyCursor([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    // The turn screen offers the objectives while this box exists; the end of a turn shows the
    // wait box while it exists.
    fObjectives = new TfObjectives(*fFunc);
    fWait = new TfWait();
    fWorldOrRegion = new TfWorldOrRegion();

    // The windows of a game: their entries in the registries exist from now on, and each makes
    // its window when it is first used (the functions above, and RegisterBuildDialogs and
    // RegisterBankAndResearchDialogs for the turn screen's dialogs).
    GameWindows& windows = RegisteredGameWindows();
    windows.prepareTurnScreen = [](bool openTakenTurn) { TurnScreen().StartGame(openTakenTurn); };
    windows.runTurnScreen = [] { return TurnScreen().ShowModal(); };
    turn::RegisterBuildDialogs(*fFunc);

    // The decision dialog, for the turn screen's commands, the other dialogs and the end of turn.
    turn::TurnDialogs& dialogs = turn::RegisteredTurnDialogs();
    dialogs.prepareDecision = [](rules::DecisionKind kind, bool reset, int cost) {
        DecisionDialog().PrepareDecision(kind, reset, cost);
    };
    dialogs.showDecision = [] {
        TfDecision& decision = DecisionDialog();
        const int result = decision.ShowModal();
        return turn::DecisionOutcome{result, decision.GetOption(), int(std::nearbyint(decision.GetCost()))};
    };
    windows.showDecision = [](rules::DecisionKind kind, int cost, bool lock) {
        TfDecision& decision = DecisionDialog();
        decision.PrepareDecision(kind, true, cost);
        if (lock) decision.LockChoice();
        return decision.ShowModal();
    };

    // The events screen of every turn and the money-shortage dialog it opens.
    windows.prepareEvents = [] { return EventsScreen().PrepareEventsList(true); };
    windows.showEvents = [] { EventsScreen().exec(); };
    dialogs.eventsVisible = [] { return fEvents && fEvents->isVisible(); };

    turn::RegisterBankAndResearchDialogs(*fFunc);

    // The letters: the greeting of a new game and of the greeting years, and the death notices.
    windows.prepareGreeting = [](int player, int year) { LettersWindow().PrepareGreeting(player, year); };
    windows.showLetters = [] { LettersWindow().ShowLetter(); };
    windows.prepareDeathNotice = [](int player, int year, const QString& cause) {
        return LettersWindow().PrepareDeathNotice(player, year, cause);
    };

    // The end of a game and the monitoring of any game.
    windows.prepareFinalScore = [] { FinalScoreWindow().Prepare(); };
    windows.showFinalScore = [] { FinalScoreWindow().exec(); };
    windows.prepareMonitoring = [] { MonitoringWindow().Prepare(); };
    windows.showMonitoring = [] { MonitoringWindow().exec(); };
}

void DestroyWindows() {
    plat::SetPlayerNameSource(nullptr);
    plat::SetMainWindow(nullptr);
    RegisteredGameWindows().prepareTurnScreen = nullptr;
    RegisteredGameWindows().runTurnScreen = nullptr;
    RegisteredGameWindows().prepareGreeting = nullptr;
    RegisteredGameWindows().showLetters = nullptr;
    RegisteredGameWindows().prepareDeathNotice = nullptr;
    RegisteredGameWindows().prepareFinalScore = nullptr;
    RegisteredGameWindows().showFinalScore = nullptr;
    RegisteredGameWindows().prepareMonitoring = nullptr;
    RegisteredGameWindows().showMonitoring = nullptr;
    delete fGameMonitoring;
    fGameMonitoring = nullptr;
    delete fSaveGameFiles;
    fSaveGameFiles = nullptr;
    delete fFinalScore;
    fFinalScore = nullptr;
    delete fMessageHistory;
    fMessageHistory = nullptr;
    delete fEconomyStats;
    fEconomyStats = nullptr;
    RegisteredGameWindows().showDecision = nullptr;
    turn::RegisteredTurnDialogs().prepareDecision = nullptr;
    turn::RegisteredTurnDialogs().showDecision = nullptr;
    delete fDecision;
    fDecision = nullptr;

    RegisteredGameWindows().prepareEvents = nullptr;
    RegisteredGameWindows().showEvents = nullptr;
    turn::RegisteredTurnDialogs().eventsVisible = nullptr;
    if (fInitGame) fInitGame->SetPrepareEvents(nullptr);
    delete fEvents;
    fEvents = nullptr;
    delete fEventsNoMoney;
    fEventsNoMoney = nullptr;
    turn::DestroyBankAndResearchDialogs();
    turn::DestroyBuildDialogs();
    delete fInputData;
    fInputData = nullptr;
    delete fWorldOrRegion;
    fWorldOrRegion = nullptr;
    delete fObjectives;
    fObjectives = nullptr;
    delete fInitGame;
    fInitGame = nullptr;
    delete fGamesList;
    fGamesList = nullptr;
    delete fGameSettings;
    fGameSettings = nullptr;
    delete fSettingsDetails;
    fSettingsDetails = nullptr;
    delete fJoinGame;
    fJoinGame = nullptr;
    delete fFunc;
    fFunc = nullptr;
    ModelServicesOfProgram().reset();
    delete fMain;
    fMain = nullptr;
    delete fBackground;
    fBackground = nullptr;
    EndWindowServices();
}

int RunProgram() {
    // The program ends when the background window has closed, not when a window happens to be
    // the last one shown (the start screen hides while a game runs).
    QGuiApplication::setQuitOnLastWindowClosed(false);

    CreateFirstWindows();
    fMain->ChooseLanguageAndTranslate();
    CreateRemainingWindows();
    fBackground->show();
    fBackground->CheckWriteAccessAndRun();
    DestroyWindows();
    return 0;
}

}  // namespace shell
