// The order in which the program comes up, and the connections between the model and windows.
#include "app/ProgramStart.h"

#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "platform/DisplayNumbers.h"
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
    fMain = new TfMain();
    fUtil = new TfUtil();
    fMessageDlgQXV = new TfMessageDlgQXV();
}

void CreateRemainingWindows() {
    // The windows of the results are not made yet: their entries in the registry of
    // GameWindows.h stay empty, and the game goes on without them.
    fFunc = new TfFunc();
    ModelServicesOfProgram() = std::make_unique<ProgramModelServices>();
    fFunc->SetServices(ModelServicesOfProgram().get());
    fFunc->SetProcessMessages([] { QCoreApplication::processEvents(); });
    plat::UseSystemDecimalSeparator();
    plat::SetPlayerNameSource([] { return fMain ? fMain->PlayerAtThisMachine() : QString(); });

    // The settings dialog registers its player through the join dialog and keeps its details in
    // the details box, so those two exist before it.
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
    fObjectives = new TfObjectives(*fFunc);
    fWait = new TfWait();
    fWorldOrRegion = new TfWorldOrRegion();

    fInputData = new TfInputData(*fFunc);
    fEconomyStats = new TfEconomyStats(*fFunc);
    turn::CreateBuildDialogs(*fFunc, *fInputData);
    GameWindows& windows = RegisteredGameWindows();
    windows.prepareTurnScreen = [] { fInputData->StartGame(); };
    windows.runTurnScreen = [] { return fInputData->ShowModal(); };

    // The turn screen's charts: the contentment chart, the Info sheets and the energy mix.
    turn::InstallInfoTabs(*fInputData, *fFunc);

    // The decision dialog, for the turn screen's commands, the other dialogs and the end of turn.
    fDecision = new TfDecision(*fFunc);
    // The food policy decision is opened from the fields dialog, which shows what each policy does.
    fDecision->SetFieldsViewRefresh([] {
        if (fBuildBiomass && fBuildBiomass->isVisible()) fBuildBiomass->RefreshView();
    });
    turn::TurnDialogs& dialogs = turn::RegisteredTurnDialogs();
    dialogs.prepareDecision = [](rules::DecisionKind kind, bool reset, int cost) {
        fDecision->PrepareDecision(kind, reset, cost);
    };
    dialogs.showDecision = [] {
        const int result = fDecision->ShowModal();
        return turn::DecisionOutcome{result, fDecision->GetOption(), int(std::nearbyint(fDecision->GetCost()))};
    };
    windows.showDecision = [](rules::DecisionKind kind, int cost, bool lock) {
        fDecision->PrepareDecision(kind, true, cost);
        if (lock) fDecision->LockChoice();
        return fDecision->ShowModal();
    };

    // The events screen of every turn and the money-shortage dialog it opens.
    fEventsNoMoney = new TfEventsNoMoney(*fFunc);
    fEvents = new TfEvents(*fFunc);
    windows.prepareEvents = [] { return fEvents->PrepareEventsList(true); };
    windows.showEvents = [] { fEvents->exec(); };
    turn::RegisteredTurnDialogs().eventsVisible = [] { return fEvents && fEvents->isVisible(); };
    fInitGame->SetPrepareEvents([] { fEvents->PrepareEventsList(false); });

    turn::CreateBankAndResearchDialogs(*fFunc);

    // The letters: the greeting of a new game and of the greeting years, and the death notices.
    fMessageHistory = new TfMessageHistory(*fFunc);
    windows.prepareGreeting = [](int player, int year) { fMessageHistory->PrepareGreeting(player, year); };
    windows.showLetters = [] { fMessageHistory->ShowLetter(); };
    windows.prepareDeathNotice = [](int player, int year, const QString& cause) {
        return fMessageHistory->PrepareDeathNotice(player, year, cause);
    };

    // The end of a game and the monitoring of any game.
    fFinalScore = new TfFinalScore(*fFunc);
    fSaveGameFiles = new TfSaveGameFiles(*fFunc);
    windows.prepareFinalScore = [] { fFinalScore->Prepare(); };
    windows.showFinalScore = [] { fFinalScore->exec(); };
    fGameMonitoring = new TfGameMonitoring(*fFunc, *fInitGame);
    windows.prepareMonitoring = [] { fGameMonitoring->Prepare(); };
    windows.showMonitoring = [] { fGameMonitoring->exec(); };
}

void DestroyWindows() {
    plat::SetPlayerNameSource(nullptr);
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
    delete fWait;
    fWait = nullptr;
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
    delete fMessageDlgQXV;
    fMessageDlgQXV = nullptr;
    delete fUtil;
    fUtil = nullptr;
    delete fMain;
    fMain = nullptr;
    delete fBackground;
    fBackground = nullptr;
    delete Translator;
    Translator = nullptr;
    plat::SetWindowTranslator(nullptr);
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
