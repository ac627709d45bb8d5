// A player at the program's windows: it acts on whatever window is up, one step per tick of the
// event loop, only through what a player sees and does (clicks, keys and the texts on the
// screen). From the start screen it starts a single-player game, hosts or joins one; on the turn
// screen it takes a decision, builds plants, trades and invests in research before it ends the
// turn; it answers every event, reads every letter and looks at every tab of the final score.
// What it did and what it read is kept for the test.
#pragma once

#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>

class QComboBox;
class QWidget;

struct GamePlan {
    enum class Mode { Single, Host, Join };
    Mode mode = Mode::Single;
    QString name;       // typed at the start screen
    QString sharedDir;  // where a host prepares and a joiner joins the session
    QString partner;    // the host waits for this joiner and gives it the second row
    int scenario = 1;
    int timeOption = 1;  // the item of the scenario's time list
    // The player ends the first turn and, while the screen waits for the others, closes the
    // game; the start screen that comes back is closed too.
    bool leaveWhileWaiting = false;
    // After leaving the waiting game, the player starts a single player's game from the start
    // screen that came back, ends its first turn and closes it at the next one.
    bool playAfterLeaving = false;
    // When set, the first turn is ended only once this file exists and the screen has said that
    // the others are waiting.
    QString holdEndUntil;
    // Responses chosen on the events screen by event identifier ("*" for every event): the
    // response of that text where the page offers it; any other page takes its next response.
    QMap<QString, QString> responses;
    // The turn (its year) at which a single player closes the game from the turn screen before
    // doing anything in it, and continues it from the start screen.
    QString continueAt;
    // Whether the player takes a decision, builds, trades and invests in research in every
    // turn; without, each turn is only ended.
    bool actInTurns = true;
    // Back at the start screen after the game, the player opens the game monitoring on the game
    // just played and reads every player's score there before closing the program.
    bool monitorAtEnd = false;
    // In every turn the player also looks at every sheet of the turn screen (each side panel's,
    // and the Info sheet's comparison with history) and opens the fields dialog, where it moves
    // the energy crops to their largest share and cancels.
    bool everySheet = false;
};

// One thing the player did on the turn screen through a dialog.
struct TurnAction {
    QString year;     // the turn screen's year
    QString kind;     // "loan", "decision", "build", "trade", "research"
    QString control;  // the turn screen's control that opened the dialog
    QString window;   // the dialog that came up
    bool accepted = false;  // confirmed in the dialog, and no warning refused it
    QStringList said;       // the message boxes that came up while the dialog was up
    bool warned = false;    // one of them was a warning with OK alone
    QString fundsBefore, fundsAfter;  // the turn screen's available funds around it
};

struct GameRecord {
    QStringList errors;    // texts of error boxes and of anything the player could not do
    QStringList messages;  // texts of every message box answered
    QStringList turnYears;  // the turn screen's year each time a turn was ended
    QList<TurnAction> actions;
    QMap<QString, int> windows;  // every window acted on, with the times
    int eventScreens = 0;
    int eventsAnswered = 0;  // rows of events that occurred, each opened
    int responsesChosen = 0;  // of those, the ones where another response was picked
    QStringList answers;      // "year event: answer", the answer column of each row after its response was chosen
    QStringList letters;      // the text of every letter read
    QStringList finalTabs;    // the final score's tabs that came up when clicked
    QString finalScore;       // the player's score on the final tab
    QStringList playerScores;  // the final tab's score of every player of a game of several
    QStringList monitoredScores;  // the game monitoring's of the same game, read from its files
    bool finalScoreClosed = false;
    bool backAtStart = false;  // the start screen's main menu came back after the game
    QStringList statuses;      // the turn screen's status line, each text it showed in turn
    bool left = false;         // the game was closed while the screen waited for the others
    bool continued = false;    // the game was closed at plan.continueAt and continued
    QStringList laterTurns;    // the turn screen's years in the game played after leaving
};

// Sets the program up as a player's program of its own, in the program folder given: its user
// keys and documents inside that folder, the help and language choice already made (English),
// nothing handed to the desktop, and every window made. For the programs that a test or a
// benchmark starts to play a game through the windows.
void SetUpPlayersProgram(const std::string& folder);

class GamePlayer : public QObject {
public:
    explicit GamePlayer(GamePlan plan);

    // Runs the program from its background window and start screen, as the program runs: the
    // game of the plan is started, played to its final score, and the start screen is closed.
    void Play();

    GameRecord record;
    // Called while the turn summary is up, with the turn screen's year, before it is closed.
    std::function<void(const QString& year)> onSummary;
    // Called when the final score comes up, before anything is clicked on it.
    std::function<void()> onFinalScore;
    // Called when the turn screen comes up for a turn, before the player does anything in it,
    // with its year: once for every turn, and once more for a turn that was continued.
    std::function<void(const QString& year)> onTurnStart;
    // Called when the start screen comes up, before the player acts on it: at the program's start
    // (false) and when it is back after the game (true).
    std::function<void(bool back)> onStartScreen;
    // Called right before the single-player menu's Continue is clicked.
    std::function<void()> onContinue;

private:
    void Tick();
    void Act(QWidget* w, const QString& name);
    void Message(QWidget* box);
    void StartScreen(QWidget* main);
    void Settings(QWidget* dialog);
    void Join(QWidget* dialog);
    void TurnScreen(QWidget* screen);
    bool OpenFromScreen(QWidget* screen, const QString& kind, const QString& panel, const QStringList& controls);
    void Loan(QWidget* dialog);
    void Decision(QWidget* dialog);
    void Build(QWidget* dialog);
    void Trade(QWidget* dialog);
    void Research(QWidget* dialog);
    void Fields(QWidget* dialog);
    void LookAtEverySheet(QWidget* screen);
    void Events(QWidget* screen);
    void Letter(QWidget* window);
    void FinalScore(QWidget* window);
    void Monitoring(QWidget* window);
    void Fail(const QString& why);
    void GiveUp(QWidget* w);
    void NoteStatus(QWidget* screen);
    bool LeaveWhileWaiting(QWidget* screen);
    bool LeaveToContinue(QWidget* screen);
    void ChooseResponse(QComboBox* response, const QString& event);
    bool WaitedInVain(const QString& what);

    GamePlan plan_;
    QTimer timer_;
    bool scheduled_ = false;
    QSet<QWidget*> acting_;  // windows whose step runs (the dialogs it opens run inside it)
    bool givenUp_ = false;
    // The wait under way (for the other program, for a file) and its deadline.
    QString waitingFor_;
    QDeadlineTimer waitDeadline_;
    // Turn screen.
    QString year_;
    int turn_ = 0;
    int step_ = 0;
    int endPresses_ = 0;
    TurnAction* action_ = nullptr;  // the dialog's action while it is up
    int visits_ = 0;                // times the dialog of the action came up
    bool monitored_ = false;  // the monitoring was opened after the game
    // Start screen and setup.
    bool started_ = false;
    bool leftToContinue_ = false;
    bool playingAfterLeaving_ = false;
    bool prepared_ = false;
    int joinTicks_ = 0;
    // Events screen: the rows opened in this turn's screen.
    QString eventsYear_;
    QStringList eventsSeen_;
    // Final score.
    bool finalSeen_ = false;
};
