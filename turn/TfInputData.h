// The turn screen: the state of the player's region in the current year, every command of a turn
// and the end of the turn. The whole game runs inside its one modal showing.
#pragma once

#include "platform/ui/SkinnedWindow.h"
#include "charts/PlayerColours.h"
#include "model/RefreshMode.h"
#include "rules/DecisionKind.h"
#include "turn/TurnPictures.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TfFunc;

namespace plat {
class Slider;
}
namespace turn {
struct TurnDialogs;
struct TurnScreenAccess;
}

class TfInputData : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfInputData(TfFunc& model, QWidget* parent = nullptr);

    // Prepares the screen for the game that the model holds; called once per game before the
    // screen is shown. With openTakenTurn, the model holds a game of several people whose closed
    // turns it took from the game's files as this program started again
    // (vd::TurnSequence::BeginGame): the turn that they opened is opened as after a close, from
    // the turn summary on, once the event loop runs, and the screen is shown then.
    void StartGame(bool openTakenTurn = false);
    // The modal showing in which the game runs. Hiding the screen (while the turn summary, the
    // events and the letters are up) does not end it. Returns the modal result: OK exactly when
    // the game has ended.
    int ShowModal();

    // Brings the screen in line with the model as far as the mode says. Nothing is recalculated
    // or drawn while the state equals snapshot slot 1; a restore point is stored all the same.
    void RefreshScreen(vd::RefreshMode mode);
    void ShowWindowButtons(bool visible);
    void ShowPlayers();
    void ShowScores();
    void SetActionHints();
    // A click on a side panel or on anything inside it opens that panel's sheet.
    void pG_Click(QObject* sender);
    // The waiting display while the other players end their turns.
    void ShowWaitingForPlayers(bool waiting);
    bool WaitingForPlayers() const { return waiting_; }
    // Whether the screen's commands that change the turn are refused: while the turn is being
    // ended (its waits for the other players included), and while it stands as handed in to them.
    bool CommandsSuspended() const;
    // The research progress message (nothing when the message window does not exist yet).
    void ShowResearchMessage(int area, int level, bool up);

    // The dispatchers behind the families of build and trade commands.
    void OpenBuildDialog(int kind);
    void OpenTradeDialog(int direction, int good);
    void OpenResearch(int area);

    // A command of the action list by its name; nullptr for a name that is none.
    QAction* Action(const QString& name) const { return actions_.value(name); }
    // Whether the entries of the registry of dialogs (turn/TurnDialogs.h) that a command opens
    // are filled in.
    using EntriesFilled = bool (*)(const turn::TurnDialogs&);
    // Whether the dialog that a command opens exists in this version: the entries its action was
    // made with are filled in (a command that opens none is always built), and for the Info
    // panel ("pG_Info") its sheets, for the objectives their window.
    bool CommandBuilt(const QString& name) const;

    // The colour of a player slot as the players list shows it.
    QColor PlayerColour(int slot) const;

    int Player() const { return FPlayer; }
    int Year() const { return FYear; }
    bool GameStarted() const { return FGameStarted; }
    bool Refreshing() const { return FRefreshing; }
    QWidget* InfoPage() const { return FInfoPage; }
    // The Info sheet that the Info panel opens (the Info tabs switch it with their buttons).
    void SetInfoPage(QWidget* page) { FInfoPage = page; }
    // The Info tabs say when they have read their chart choices; only then are they stored.
    void SetInfoGraphsLoaded(bool loaded) { FInfoGraphsLoaded = loaded; }
    bool InfoGraphsLoaded() const { return FInfoGraphsLoaded; }
    const std::array<int, turn::kPictureSlots>& PictureCodes() const { return FPictureCodes; }
    // How many changing pictures were read from disk since the window was made.
    int PictureLoads() const { return pictureLoads_; }
    // How many times the display block ran (a refresh that found nothing changed draws nothing).
    int Redraws() const { return redraws_; }

    // Title bar.
    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    // Top strip.
    QLabel* iMainTopBackground;
    QLabel* lBudget;
    std::array<QLabel*, 10> lFundsSpendCat{};  // [1..9]
    QLabel* lAvailableFunds;
    QFrame* frContentmentGraph1;
    QLabel* lScore;
    std::array<QLabel*, 9> lPlayer{};       // [1..8]
    std::array<QLabel*, 9> lPlayerScore{};  // [1..8]
    QFrame* sPlayer;
    QLabel* lStatus;
    QLabel* lCurrentYear;
    QPushButton* JvSpeedButton1;
    QLabel* iActionPrevMax;
    QLabel* iActionPrev;
    QLabel* iActionNext;
    QLabel* iActionNextMax;
    QToolButton* bPrevMax;
    QToolButton* bPrev;
    QToolButton* bNext;
    QToolButton* bNextMax;
    QPushButton* bNextTurn;
    QLabel* lNextTurnC;
    QLabel* lNextTurn;
    QLabel* iNextTurnArrow;
    QLabel* lX1;
    QLabel* lX2;
    // Side panels and their headers.
    QFrame* pG_Society;
    QFrame* pG_Energy;
    QFrame* pG_Food;
    QFrame* pG_Pollution;
    QFrame* pG_Info;
    QLabel* iST;
    QLabel* iET;
    QLabel* iFT;
    QLabel* iPT;
    QLabel* iIT;
    // Detail area.
    QFrame* pPC;
    QTabWidget* pcDetails;
    QWidget* tsEconomy;
    QWidget* tsEnergy;
    QWidget* tsFood;
    QWidget* tsPollution;
    QWidget* tsInfo;
    QWidget* tsInfo2;
    QLabel* iIM1;
    QLabel* iIM2;
    plat::Slider* slYear;
    plat::Slider* slYear2;
    QTimer* Timer1;
    std::array<QMenu*, 4> pmBuySell{};

    // Ends the modal showing with the result; the Info tabs' choices are stored first.
    void done(int result) override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row of the players list of slot n in its colour, on the highlight when it is this
    // machine's player; a colour that does not read there stands on a ground of its own.
    void ColourPlayerRow(int n, bool own);
    void FormCreate();
    void MakeTopStrip();
    void MakeSidePanels();
    void MakeDetailArea();
    void MakeActions();
    void MakeTradeMenus();
    void BuildFigures();
    void LoadFixedPicturesOnSheets();

    // The display block of a refresh: era and pictures, snapshot, year, figures, space
    // defences, contentment chart, Info tab.
    void DisplayBlock();
    void ShowChangingPictures();
    void ShowNextTurn();
    void ShowFiguresOfScreen();
    void ShowUndoRedo();
    // Commands whose dialogs this version lacks are disabled after every redraw, whatever the
    // figures made of them.
    void DisableMissingCommands();
    QWidget* SheetOfPanel(QFrame* panel) const;
    QLabel* HeaderOfPanel(QFrame* panel) const;
    void SetHeader(QFrame* panel, bool highlighted);

    // The action list. Each command is made with the entries of the registry that it opens
    // (nullptr: none), which decide whether it is built.
    QAction* MakeAction(const QString& name, void (TfInputData::*execute)(), EntriesFilled opens);
    void Run(void (TfInputData::*execute)());
    void Decide(rules::DecisionKind kind, int cost, const std::function<void(int option, int cost)>& onOk);

    // Handlers of the commands.
    void aBorrowExecute();
    void aWithdrawExecute();
    void aRepayExecute();
    void aSaveExecute();
    void Loan(int mode, bool wholeNumbers);
    void aDefaultExecute();
    void aWelfareUpExecute();
    void aWelfareDownExecute();
    void aOutlookGreenExecute();
    void aOutlookConsumerismExecute();
    void aStimulusPackageExecute();
    void aWarOnTerrorExecute();
    void aStabilityExecute();
    void aPopulationPolicyExecute();
    void aGovtPolicyExecute();
    void aEnergyPolicyImproveEnEffExecute();
    void aEnergyPolicyImproveLiqEffExecute();
    void aPromoteVegetarianismExecute();
    void aSpaceDefencesAExecute();
    void aCCSExecute();
    void aPollutionAirExecute();
    void aPollutionWaterExecute();
    void aPollutionPersistentExecute();
    void aPollutionPersistentMedExecute();
    void ReduceGas(int gas);
    void aGeoengineeringUpExecute();
    void aGeoengineeringDownExecute();
    void aSeaDefencesExecute();
    void aProtectionDroughtExecute();
    void aProtectionFlashFloodsExecute();
    void aHabitatProtectionExecute();
    void aGTRExecute();
    void aRunFactoriesWhenEnergyAvailableExecute();
    void KeyedDecision(const char* key, rules::DecisionKind kind);
    void aObjectivesExecute();
    void aNextTurnExecute();
    // What the end of a turn reaches of the screen.
    void FillTurnAccess(turn::TurnScreenAccess& access);
    // The turn that a program started again took from the game's files, opened as the end of
    // the turn before it opens a new turn (turn::OpenCaughtUpTurn); StartGame asks for it.
    void OpenCaughtUpTurn();
    void aPrevMaxExecute();
    void aPrevExecute();
    void aNextExecute();
    void aNextMaxExecute();
    void Restore(int step);
    void aResearch1MaxExecute();
    void jabClick(int good);
    void bCloseClick();
    // The game folder was moved or replaced while the game ran: the player is told, and the
    // screen closes, which ends the game; nothing more of it can be written.
    void StopForReplacedFolder(const std::string& folder);
    void bMinimizeClick();
    void Timer1Timer();
    void FormClose();

    TfFunc& model_;
    QHash<QString, QAction*> actions_;
    QHash<QString, EntriesFilled> opens_;
    QObject* alInputData = nullptr;

    // Private state of a game.
    int FPlayer = 1;
    int FYear = 0;
    bool FGameStarted = false;
    bool FRefreshing = false;
    QString FImagesDir;
    QWidget* FInfoPage = nullptr;
    bool FInfoGraphsLoaded = false;
    bool FSliderLock = false;
    std::array<int, turn::kPictureSlots> FPictureCodes{};

    bool waiting_ = false;
    // The end of turn runs (aNextTurnExecute): its waits let the screen take clicks.
    bool endingTurn_ = false;
    bool closing_ = false;
    bool snapshotTaken_ = false;
    // The turn taken from the game's files waits to be opened: the screen is shown by its opening.
    bool openingPending_ = false;
    int pictureLoads_ = 0;
    int redraws_ = 0;
};

extern TfInputData* fInputData;
