// The world model TfFunc: the complete state of the eight regions and every operation on it.
//
// One object holds the model; its code is split into one source file per area. Operations
// take the player slot first and the year second; a text result comes back through an
// output argument. Conventions of the declarations below:
//   player and year: int; int32 results: int32_t; int64: int64_t; flags: bool;
//   texts in: const std::string&; texts out: std::string&.
// Every array access is checked (vd::Arr); arithmetic that may fail uses the checked helpers
// of Numeric.h, so a computation ends with vd::ModelError rather than storing inf or NaN.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EnergyTypes.h"
#include "EconomyTypes.h"
#include "ModelServices.h"
#include "Numeric.h"
#include "PeopleTypes.h"
#include "PopulationCanvas.h"
#include "SaveMarker.h"
#include "EventRandom.h"
#include "LetterHistory.h"
#include "OutsideBlock.h"
#include "StringLists.h"
#include "TfFuncState.h"
#include "platform/HeldFolder.h"
#include "platform/TextFile.h"

class TfFunc : public vd::TfFuncState, public vd::OutsideBlock {
public:
    TfFunc();
    TfFunc(const TfFunc&) = delete;
    // The model lives in a zeroed block of its own (vd::AllocateZeroedBlock): a new model is
    // all zeros without writing them, and a game touches only the pages it uses.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    TfFunc& operator=(const TfFunc&) = delete;

    // ---- Text members and string lists (outside the plain numeric block) ----
    // The game's names and lists (PlayerNames, GameDir, GameName, CrisesHint, SLDisplayedInfo,
    // SLVisibleAction, SLVisibleActionT, SLVisibleActionP) are in vd::OutsideBlock.
    // The stored name read in place: the model asks this for every region in many sums.
    bool IsComputerRun(int player) const { return std::string_view(PlayerNames(player)) == "AI"; }
    std::string VersionText;
    vd::StringList FileLines;                        // line buffer of the player state file
    vd::StringList EventNames;                       // the 44 event identifiers, fixed order

    // The services the model calls outside itself (translation, message box, security level).
    void SetServices(vd::ModelServices* services);

    // Every member of the game back to its state when the model was created: the numeric block
    // and the outside block (vd::OutsideBlock) made anew, the game folder let go, the line buffer
    // and the climate files put in place forgotten. What describes the program rather than a
    // game stays: the version text, the services, the fixed event names, the letter-writer
    // history it refers to, the installed callbacks and its generators as they stand.
    void ResetState();
    vd::ModelServices& Services() const { return *services_; }
    std::string Tr(const std::string& text) const { return services_->Translate(text); }
    // Reports a file that cannot be taken: "Invalid file format", the file, and the stage
    // ('L' its length, 'V' a value) with the line. Always false, for the reader to return.
    bool ReportInvalidFile(const std::string& fileName, char stage, int line) const;
    // Tells the user why a file of the game that is there cannot be read (a link, no file, refused
    // by the system, too large), as WhyUnreadable found; false.
    bool ReportUnreadableFile(const std::string& fileName, plat::Unreadable why, int error) const;
    // While one is held, a file refused raises plat::FileError with the message that the two
    // above would show, instead of showing it: for reads after which the program must not go on
    // without the file (the close of a turn, the replay of a saved game), and for one message.
    class RefusalsRaise {
    public:
        explicit RefusalsRaise(TfFunc& f) : f_(f) { ++f_.raiseRefusals_; }
        ~RefusalsRaise() { --f_.raiseRefusals_; }
        RefusalsRaise(const RefusalsRaise&) = delete;
        RefusalsRaise& operator=(const RefusalsRaise&) = delete;

    private:
        TfFunc& f_;
    };

    static constexpr int kEventCount = 44;

    // The player slots that hold a region of the game: slot 1 alone when the world is played,
    // else slots 1..8.
    int PlayingSlots() const { return PlayingWorld ? 1 : 8; }
    // A game of one person, a region or the whole world, whose one program plays every turn:
    // what that program remembers of the game is all there is to remember.
    bool PlayedAlone() const { return GameMode <= 1 || PlayingWorld != 0; }

    // ======== Names, scenario texts and the keyed store ========
    int32_t GetCurrentYear() const;
    void SetCurrentYear(int year);
    int32_t GetCurrentPlayer() const;
    void SetCurrentPlayer(int slot);
    int32_t GetGameMode() const;
    void SetIsHost(bool flag);
    int32_t GetStartYear() const;
    int32_t GetEndYear() const;
    int32_t GetScenario() const;
    // Player name of slot 0..8; unless raw, "AI" becomes the translated short name of its region.
    void GetPlayerName(int slot, bool raw, std::string& name) const;
    // Scenario 1..7 by name; with details translated and followed by its years and PlayingText.
    void ScenarioName(int number, bool withDetails, std::string& text) const;
    void PlayingText(std::string& text) const;
    // The keyed store: one value of a named member; an unknown key is reported through the
    // message box (reads then give -9999, writes store nothing).
    int32_t GetValI(int player, int year, const std::string& key);
    void SetValI(int player, int year, const std::string& key, int32_t value);
    double GetValD(int player, int year, const std::string& key);
    void SetValD(int player, int year, const std::string& key, double value);
    static constexpr int32_t kNoValue = -9999;

    // ======== Player state file ========
    // Builds the state file of the slot at CurrentYear and, unless fileName is empty, writes it
    // atomically (plat::FileError when it cannot be written); a file that holds these bytes
    // already is left as it is. Its lines go into FileLines when TakeStateLines asks for them:
    // the game reads none of them after a write. A turn file handed in to the other players of a
    // game is noted as this program's own before it is written (see OwnTurnFile).
    enum class HandedIn { No, NewYear, EndOfTurn };
    void WritePlayerState(int player, const std::string& fileName, HandedIn handedIn = HandedIn::No);
    // Reads a state file into the slot at the year. False when the name is empty or the file
    // missing (silently) or malformed (reported; the model is then left exactly as it was).
    bool ReadPlayerState(int player, int year, const std::string& fileName);
    // The same for a reader of many files in a row that needs the lines of none but the last
    // (the replay of a saved game): FileLines is left alone until TakeStateLines puts the
    // lines of the last file read so, or written since, into it, unless a state file was read
    // by ReadPlayerState since.
    bool ReadPlayerStateValues(int player, int year, const std::string& fileName);
    void TakeStateLines();
    // FileLines set to the lines given, whatever lines a read or a write left to be taken.
    void PutFileLines(vd::StringList lines);
    // Lines of a state file written at the year: 375 + the cohort lines of the year.
    static int PlayerStateLineCount(int year);

    // ======== Turn files, saving and catching up ========
    // fin 0: the start file of CurrentYear; fin 1: the end-of-turn file (and the event memory).
    // The host writes the computer-run regions' files too. plat::FileError when refused. In a
    // game of several programs a turn file that this program wrote before is left as it is.
    void SaveTurnFile(bool fin);
    // One letter per slot 1..8 whose file of CurrentYear is missing: "C" computer-run, "X"
    // this machine's slot, "P" another human; empty when all eight exist. A link under a file's
    // name counts as missing: its owner replaces it when it writes the file.
    void TurnFilesStatus(bool fin, std::string& text) const;
    // Reads the other players' files of CurrentYear (multiplayer only); a missing one is skipped.
    void ReadOtherPlayers();
    // Reads every slot's file of CurrentYear of the one kind (fin 0: start, 1: end of turn) in slot
    // order, this program's own and the computer-run regions' included, so that every program holds
    // each region as its file was written (a game of one player too: its files replay it). Never
    // the other kind: a faster player's end-of-turn file may already lie beside its start file.
    void ReadAllPlayers(bool fin);
    // The single-player save into the game folder, with the save-slot dialog first when asked;
    // marks the game as the last one in the settings. Nothing in a multiplayer game. The game
    // then goes on from the saved state as Continue finds it (TakeSavedTurn).
    void SaveGame(bool showDialog);
    // Names a single player's game in the settings as the last game, which Continue opens, and
    // as one that this machine made ([GamesList]), which a new game's cleanup removes once no
    // save slot and no later game names it; the settings reach the disk when this changes them.
    // The close of a turn does it before it writes any file, so that a turn closed is never left
    // in a game that Continue does not offer and a new game's cleanup removes. Nothing in a
    // multiplayer game.
    void NameLastGame();
    // Starts forcing to the disk what the save of the turn just closed relies on besides its own
    // files (see SaveGame), while the player reads the turn summary and the events: the save then
    // forces only what has not reached the disk by then. Nothing in a multiplayer game.
    void SyncSaveReliesOnSoon();
    // Rebuilds the history from the files of the game's turns; the last complete year. Every game
    // is replayed turn by turn as its programs closed the turns, from the turn this model holds
    // open (the first one of a model just built, none more of one that played to the end); the
    // last turn replayed, or the one before the open turn, is the last complete year. No turn
    // of the year `before` or later is replayed (Continue stops at the saved turn).
    int32_t CatchUpYears(int before = INT32_MAX);
    // The catch-up of a program of a game of several people started again: every turn whose
    // close left all its files is replayed as CatchUpYears replays it, and `closed` is told after
    // each, where the programs that played it showed its summary. What follows the summary of the
    // last one is the caller's (TurnSequence::CatchUp). False, with the model untouched, when the
    // turn that the model holds open has not been closed.
    bool CatchUpClosedTurns(const std::function<void()>& closed);
    // The year of the turn the model holds open: the first one of a game just built, the one that
    // the end of a turn or a replay opened last.
    int32_t OpenTurnYear() const { return turnClimateYear_; }
    // The climate and the regions' CFC and other-gas emissions of the open turn's year as the
    // turn opened, which the end of the turn puts back (KeepTurnClimate).
    const std::array<double, 40>& OpenTurnClimate() const { return turnClimate_; }
    const std::array<double, 16>& OpenTurnGases() const { return turnGases_; }
    // The single-player save's state of every slot (Act1.ini .. Act8.ini) read into the year, the
    // cuts that this program's own region's events made in the turn taken first when the model
    // has not made them yet (cutsMade false), and the turn recomputed: what a save leaves in the
    // model that played, and what Continue builds. `reading` is told each file's path before it
    // is read. False, with the files before it taken, when a file is refused. The save's own take
    // reads the bytes that it has just written rather than the files.
    // A turn taken from its end-of-turn files (TakeEndedTurn) is taken from them again.
    bool TakeSavedTurn(int year, bool cutsMade, const std::function<void(const std::string&)>& reading = {});
    // The same with the end-of-turn files of every slot in place of the save (a single player's
    // game continued without its save at a turn that was ended): what the turn's events did, the
    // player's answers and moves, and the turn's books closed. The turn stands as handed in
    // (TurnHandedIn) until the next turn opens: its close reads those files back, so that the
    // game goes on as the game played did; and a save of it writes nothing, since Continue takes
    // it from them again.
    bool TakeEndedTurn(int year, const std::function<void(const std::string&)>& reading = {});
    // Whether the current turn's state was taken from the save (TakeSavedTurn) or its end-of-turn
    // files (TakeEndedTurn) since the turn was opened (BeginTurn): the turn is then recomputed as
    // the game that played it holds it, and the turn screen that shows it first recomputes
    // nothing (TfInputData::StartGame).
    bool TurnTakenFromSave() const { return turnFromSave_; }
    // The game folder G (GameDir + GameName) and the turn file of a slot and year in it; the
    // file's name alone.
    std::string GameFolder() const;
    std::string TurnFileName(int player, int year, bool fin) const;
    static std::string TurnFileBaseName(int player, int year, bool fin);
    // Holds the game folder open from the build of a game on (plat::HeldFolder): every file of
    // the game is opened in the folder that was checked, and a write after the folder's name has
    // come to name anything else raises plat::FolderReplaced. FileError when the folder is a
    // link, no folder or cannot be opened.
    void HoldGameFolder();
    // plat::FolderReplaced when the game folder's name no longer names the folder held.
    void CheckGameFolder() const;
    // Whether this program writes the file of this name into the game folder: every file of a
    // single player's game; in a game of several people the files of this machine's slot (and
    // the host's of the computer-run regions and its climate and random draws).
    bool WritesGameFile(std::string_view name) const;
    // Removes what a run of this program that was stopped half way through a write left in the
    // game folder: the temporary files of its own files, none of another program's, nothing that
    // is a folder or a link. A single player's save left between two renames is finished first.
    // For the start of a game that this program plays.
    void RemoveOwnLeftovers();
    // The save-slot dialog that SaveGame shows when asked (the setup installs it; none headless).
    void SetSaveSlotDialog(std::function<void()> dialog) { saveSlotDialog_ = std::move(dialog); }
    // Lets the windows repaint between the files of a long catch-up.
    void SetProcessMessages(std::function<void()> fn) { processMessages_ = std::move(fn); }
    // Told the path of each region's file right before a replay reads it (none: nobody is told).
    void SetFileReading(std::function<void(const std::string&)> fn) { fileReading_ = std::move(fn); }
    // The letter-writer history that the save writes: the program's one unless another is set.
    void SetLetterHistory(vd::LetterHistory* history);
    vd::LetterHistory& LetterWriters() const { return *letterHistory_; }

    // What stands under the name of this program's own turn file of the current turn (fin: the
    // end-of-turn file, else the new-year file): nothing (or a link, which the write replaces),
    // this program's own file (one that it noted as handed in, in the user's key store, or that
    // holds exactly what it would write now: a program started again after it was stopped finds
    // the file it handed in before), a file cut off (empty, or ending before a whole file of the
    // year ends: what a power cut leaves of a write that had not reached the disk), or anything
    // else: a file that another program put there, or one that cannot be read.
    enum class OwnFile { None, Own, Empty, CutOff, Foreign };
    OwnFile OwnTurnFile(bool fin);
    // In a game of several people: whether this program's end-of-turn file of the current turn
    // is its own (OwnTurnFile). The others may have read it, so the turn stands as that file holds
    // it: SaveTurnFile leaves it, and the end of the turn reads it back with the others' files.
    // In a game of one player: whether the turn was taken from its end-of-turn files
    // (TakeEndedTurn), which stand so too.
    bool TurnHandedIn();

    // What of the game lies outside the numeric block (vd::OutsideBlock), with the states of the
    // two generators: that of the random-draw file, the program's one, and that of the decision
    // events. With a copy of the numeric block (rules::WholeStateCopy) it is the game as the
    // model holds it, to go back to when something that changes much of it fails part way (the
    // close of a turn): tried again, the close draws what the first try drew.
    struct OutsideCopy {
        vd::OutsideBlock block;
        vd::DrawRandom draws;
        vd::EventRandom events;
    };
    OutsideCopy CopyOutsideBlock() const;
    void RestoreOutsideBlock(const OutsideCopy& copy);

private:
    std::unique_ptr<plat::HeldFolder> heldGameFolder_;
    // The catch-up of a game of several people (CatchUp.cpp).
    int32_t ReplayPlayedTurns(int before, const std::function<void()>& closed = {}, bool openLast = true);
    // Whether every file that the close of the turn of the year read is there.
    bool TurnReplayable(int year) const;
    bool ReplayTurnClose(int year);
    // With bytes, the file is read from them instead of from the disk.
    bool ReadTurnFileOfSlot(int player, int year, const std::string& fileName, bool endOfTurn,
                            const std::string* bytes = nullptr);
    // After a region's file of the year is read: the later years take the year's research
    // levels where they changed with the file, and always after a human region's end of turn.
    void FollowReadResearchLevels(int player, int year, const int32_t (&before)[5], bool endOfTurn);
    // TakeSavedTurn, with each slot's saved state read from what the save wrote (written) or
    // from the files.
    bool TakeTurn(int year, bool cutsMade, bool written, const std::function<void(const std::string&)>& reading = {});
    // What a save of the current turn forces to the disk before its marker besides its own files.
    std::vector<std::string> SaveReliesOn() const;
    std::function<void()> saveSlotDialog_;
    std::function<void()> processMessages_;
    std::function<void(const std::string&)> fileReading_;
    vd::LetterHistory* letterHistory_ = &vd::ProgramLetterHistory();
    // The state file that this program wrote last of each region: its path and bytes. A single
    // player's game folder has no other writer, so its close takes the regions back from these
    // rather than from its own files; and a region's next file of the same bytes (the save, a
    // computer-run region's end of turn) becomes a second name of this one.
    struct WrittenState {
        std::string path;
        std::string bytes;
        // What a reader takes from each line of the bytes (a real by the bits its text reads back
        // to), worked out as the digits were written, and the year the lines are of: the close
        // takes the regions back without parsing them. A player's close saves a fraction of a
        // millisecond; a headless game of three centuries took 165 ms parsing them against 131 ms
        // on this machine (the build of 9aa1ed5: 91 ms).
        std::vector<int64_t> values;
        int year = 0;
    };
    std::array<WrittenState, 9> stateWritten_;
    // The region's state file as WritePlayerState writes it, with what a reader takes from each
    // of its lines.
    std::string StateText(int player, std::vector<int64_t>& values);
    // Notes in the user's key store that this program hands in its file of a kind (`kind`: the
    // kind's file name of the year 0, e.g. its end-of-turn file's) of the current year with these
    // bytes: one note for each game, slot and kind. Whether the note says so of these bytes.
    void NoteHandedIn(const std::string& kind, std::string_view bytes) const;
    bool NotedHandedIn(const std::string& kind, std::string_view bytes) const;
    // The bytes whose lines are not yet in FileLines: the state file last read or written; none
    // when FileLines holds its lines.
    std::optional<std::string> pendingLines_;
    // Reads the state file of the name, from bytes when given (what this program wrote of it)
    // instead of from the disk.
    bool ReadState(int player, int year, const std::string& fileName, bool keepLines,
                   const std::string* bytes = nullptr);
    // What a reader takes from each line of a state file of the year (a real by its bits), stored
    // into the slot at the year.
    void StoreStateValues(int player, int year, const std::vector<int64_t>& staged);
    // The slot's state of CurrentYear taken as its state file would hold it, each real as its
    // written digits read back, without a file written or read.
    void TakeStateAsFiled(int player);

public:

    // ======== Random-draw file ========
    // Draws the random numbers of CurrentYear into the model and writes <Y>-RndEv.ini in the
    // game folder (plat::FileError when it cannot be written).
    void WriteRandomDraws();
    // Reads <year>-RndEv.ini of the game folder into the draws of that year; plat::FileError
    // when it is missing; false when malformed (reported; the model is then unchanged).
    bool ReadRandomDraws(int year);
    // Seeds the generator of the draws, so that a game can be replayed exactly; otherwise it is
    // seeded once per program run from the system's entropy source.
    static void SetRandomDrawSeed(uint64_t seed);
    // Moves the generator past the draws of every turn closed before the one in play, as the
    // closes drew them (a host started again, seeded as at the game's start).
    void SkipDrawsOfClosedTurns();
    // Path of the random-draw file of a year in the game folder; its name alone.
    std::string RandomDrawFileName(int year) const;
    static std::string RandomDrawBaseName(int year);

    // ======== Snapshots and restore points ========
    // "Load" copies snapshot slot 1 or 2 back into the current year; any other name saves.
    void SnapshotState(const std::string& name, int slot);
    bool StateDiffersFromSnapshot(int slot) const;
    void SaveRestorePoint();
    // -100 first, -1 previous, 1 next, 100 last; any other step reloads the current point.
    void GotoRestorePoint(int step);
    // Path of restore point n of the current player.
    std::string RestorePointFileName(int n) const;

    // ======== Turn bookkeeping ========
    // Opens the turn of the current player and year: spending and fuel trade cleared, every
    // region's energy balanced, plant costs and prices refreshed, tax or stimulus relaxed; the
    // first turn of a game then takes every region as its turn file would hold it.
    void BeginTurn();
    // Brings the derived quantities of (player, year) up to date; full also refreshes costs and
    // prices, cuts food exports to the harvest, steps the climate and the growth factor.
    void Recalculate(int player, int year, bool full);
    // Unspent budget repays debt; the turn's borrowing is booked into the debt.
    void EndTurnFinance(int player, int year);

    // ======== Five-year advance ========
    // Carries the current player from CurrentYear to CurrentYear + 5 and runs the world climate.
    void AdvanceYears();
    // The five-year advance of every human region in slot order, each as its own program runs it,
    // so that every program of a game holds the same years between two turns; the current player
    // stays. A single-player or world game advances the current player alone.
    void AdvanceHumanRegions();

    // ======== Events: occurrence, probabilities, impacts, nuclear phase-out, protection ========
    // Whether the event of that name happens to the player's region in the year; false for a
    // name that is no event identifier. Some tests change the model as they answer (protection
    // controls shown, crisis and accident marks of the current year, the nuclear start, the
    // remembered one-time events and levels of the current player).
    bool EventHappens(int player, int year, const std::string& name);
    // The answer EventHappens gives now, with none of its marks made: for a look back at past
    // years (the letters) that must leave the shared world and the remembered events as they
    // are. The decision events still draw from this program's own generator.
    bool EventHappensUnrecorded(int player, int year, const std::string& name);
    // The one-time events of a region's transport ("BirthOfSuburbia", "GreenRevolution",
    // "Highways") that have come to the region. Every program asks them of every human region
    // at the same point of each turn, from the shared world, and remembers them for that region:
    // so every program, and a game built from the files, holds each region's alike, and a region's
    // transport reads its own, never the events of the region played at the machine. Any other
    // name is never seen and not noted.
    bool TransportEventSeen(int player, std::string_view name) const;
    void NoteTransportEvent(int player, std::string_view name);
    // Probability per turn of a random event, within 0..1; 0 for any other name. flag 0 takes
    // the contentment of the turn just played and gives 0 for the unrest events up to the start
    // year; flag 1 takes the year's own contentment.
    double EventProbability(int player, int year, const std::string& name, int flag);
    // Whether the region knows of the proliferation of nuclear weapons in its turn of the year.
    // A player alone knows of it from the turn whose events showed its page (a war of that turn
    // was asked before the page, a nuclear war after it: inItsTurn says which), or from the
    // start; with several players every program judges every region from the shared world,
    // the event's condition having held in an earlier turn.
    bool NuclearProliferationKnown(int player, int year, bool inItsTurn);
    // Damage of "War", "WarNuclear", "DeadlyVirus", "DeadlyVirus_Other" on the target "GDP",
    // "Pop", "Infrastructure" (factors), "Contentment" (a change) or, for a nuclear war,
    // "Severity"; option is the index of the response chosen; 0 for anything else.
    double EventImpact(int player, int year, const std::string& event, const std::string& target,
                       int option);
    // 0 none, 1 under way, 2 takes effect in the year, 3 complete.
    int32_t NuclearPhaseOutState(int player, int year);
    int32_t LastNuclearPhaseOutYear(int player);
    // Accidents from 1900 to the year of the player, or of every region for a player <= 0.
    int32_t NuclearAccidentsTotal(int player, int year);
    static int32_t RegionWeight(int region);
    // Protection that hydro reservoirs add against "Drought" or "FlashFloods"; 0 otherwise.
    double HydroProtection(int player, int year, const std::string& name);
    double GetProtectionDrought(int player, int year, bool withHydro);
    double GetProtectionFlashFloods(int player, int year, bool withHydro);
    // Seeds the generator behind the decision events (Consumerism, DemandGTR,
    // RunFactoriesWhenEnergyAvailable, OzoneHole), so that a headless game replays exactly;
    // otherwise each model is seeded from the system's entropy source when it is created.
    void SetEventRandomSeed(uint64_t seed) { eventRandom_.Seed(seed); }

private:
    // EventHappens, making its marks only when record is set.
    bool AskEvent(int player, int year, const std::string& name, bool record);
    vd::EventRandom eventRandom_;

public:

    // ======== Loans, debt and default ========
    // The debt of a slot and year is Debt plus, for the current player and year only, the
    // turn's bookings in DebtTakenThisYear. Negative debt is savings.
    double GetDebt(int player, int year) const;
    int32_t GetDebtThisYear(int player, int year) const;
    // Books a loan (positive) or repayment (negative) in the current player's current year.
    void AddDebtThisYear(double amount);
    // Yearly interest rate in percent for a debt of that amount.
    double LoanInterestRate(int player, int year, double amount);
    double LoanInterest(int player, int year, double amount);
    int32_t GetDefaultOnDebt(int player, int year) const;
    void DeclareDefaultOnDebt();
    bool DebtOverLimit() const;
    // The largest further loan; 0 or negative when none is possible.
    int32_t MaxLoan(int player, int year);

    // ======== World market and trade ========
    // Goods: vd::TradedGood (0 food, 1 coal, 2 oil, 3 gas).
    void ComputeWorldPrices();
    void ClampCurrentPrices();
    double GetCurrentPrice(int year, int good) const;
    int32_t GetTraded(int player, int year, int good) const;
    // Books a purchase (positive amount) or sale in the current player's current year and
    // its money (negative for a sale) under trade spending.
    void AddTraded(int good, int32_t amount, double cost);
    // Change of the yearly growth factor from the trade balance plus extra money.
    double TradeBalanceEffect(int player, int year, double extra) const;

    // ======== GDP, population and GDP growth ========
    // With withPolicy, despotism discounts GDP to 0.85.
    double GetGDP(int player, int year, bool withPolicy) const;
    void SetGDP(int year, double value);
    // The current player's population is the cohort sum, stored back into PopulationInYear.
    double GetPopulation(int player, int year);
    double GDPPerCapita(int player, int year);
    double EffectiveEnergyIntensity(int player, int year);
    double EffectiveLiqIntensity(int player, int year);
    double EffectiveFoodIntensity(int player, int year);
    double GetGDPGrowth(int player, int year) const;
    double GetPopulationGrowth(int player, int year) const;
    // Percentage points of yearly growth of the tax and stimulus level 0..10.
    static double GDPGrowthModifierValue(int level);
    // Writes GDPGrowth and PopulationGrowth of the slot and year and advances its cohorts to
    // year + 1; an error ends it at the step where it happened.
    void ComputeGDPGrowth(int player, int year);

    // ======== Budget, taxes and action costs ========
    // Spending categories: vd::SpendingCategory 1..10.
    double FreeBudget(int player, int year);
    double TaxIncome(int player, int year);
    // Price or running cost of the measure named by its cost key; 0 for an unknown key.
    int32_t ActionCost(int player, int year, const std::string& key);
    static double ActionCostCoefficient(const std::string& key);
    double CropYieldx3(int player, int year);
    double IndustryScale(int player, int year);
    void AddPointsSpent(int category, double amount);
    double GetPointsSpent(int player, int year, int category) const;

    // ======== Policy steps, welfare, geoengineering and government ========
    // Steps act on the current player's current year; each further step of a turn costs more.
    int32_t OutlookGreenStepCost();
    void OutlookGreenStep();
    int32_t OutlookConsumeristStepCost();
    void OutlookConsumeristStep();
    int32_t EnergyIntensityStepCost();
    void ImproveEnergyIntensity();
    int32_t EnergyLiqIntensityStepCost();
    void ImproveEnergyLiqIntensity();
    int32_t FoodIntensityStepCost();
    void ImproveFoodIntensity();
    int32_t PollutionWaterStepCost();
    void ImproveWaterPollutionIntensity();
    int32_t PollutionAirStepCost();
    void ImproveAirPollutionIntensity();
    int32_t PollutionPersistentStepCost();
    int32_t PollutionOtherGHGStepCost(int gas);
    int32_t GetOutlook(int player, int year) const;
    int32_t GetWelfare(int player, int year) const;
    double WelfareCost(int player, int year);
    int32_t WelfareRaiseCost();
    int32_t WelfareLowerSaving();
    void RaiseWelfare();
    void LowerWelfare();
    int32_t GetGeoengineering(int player, int year) const;
    int32_t MaxGeoengineering() const;
    double GeoengineeringCost(int player, int year) const;
    int32_t GeoengineeringUnitCost() const;
    int32_t GeoengineeringUnitRefund() const;
    void IncreaseGeoengineering();
    void DecreaseGeoengineering();
    // Population policy: vd::PopulationPolicyValue; government: vd::GovernmentType.
    int32_t GetPopulationPolicy(int player, int year) const;
    void SetPopulationPolicy(int32_t value);
    int32_t GetGovtPolicy(int player, int year) const;
    int32_t GetGovtPolicyNew(int player, int year) const;
    void SetGovtPolicy(int player, int year, int32_t value);
    void SetGovtPolicyNew(int player, int year, int32_t value);
    // 0 when the policy may be changed; else 1 (a change of government under way) or the last
    // year of its lock.
    int32_t PolicyLockedUntil(int player, int year, const std::string& name);

    // ======== Computer-run regions ========
    // Sets the computer-run regions of CurrentYear from their reference paths, pulled towards
    // what the human regions achieved against theirs in the turn just played.
    void MoveAIPlayers();

    // ======== Energy demand and balance ========
    // Units of a kind in service: 51 years counted inclusively (hydro from 1850 on).
    // UnitKind: 0 biomass plantations, 1 coal, 2 oil, 3 gas, 4 nuclear, 5 algae, 6 hydro,
    // 7 wind, 8 geothermal, 9 solar, 10 hydroponics.
    // EnergySourceSlot of EnergyOther: 1 coal, 2 oil, 3 gas, 4 nuclear, 5 biomass, 6 hydro,
    // 7 wind, 8 geothermal, 9 solar; of EnergyLiquids: 1 CTL, 2 oil, 3 GTL, 4 hydrogen,
    // 5 biofuels, 6 algae.
    int32_t LiquidsDemand(int player, int year);
    // Also stores its result in LastElectricityDemand, which the wind and solar costs read.
    int32_t ElectricityDemand(int player, int year);
    double OutlookFactor(int player, int year) const;
    // Splits the supply of the player and year into EnergyOther, EnergyLiquids,
    // EnergyHydrogen and EnergyAgriculture.
    void ComputeEnergyBalance(int player, int year, bool withEnergyEffect);
    int32_t LiquidsSupply(int player, int year) const;
    int32_t ElectricitySupply(int player, int year) const;
    int32_t GetEnergyLiquids(int player, int year, int slot) const;
    int32_t GetEnergyOther(int player, int year, int slot) const;
    int32_t GetEnergyHydrogen(int player, int year) const;
    // Share of the input that comes out as liquid fuel; build kinds 10 CTL, 11 GTL,
    // 12 biofuels, 14 hydrogen; 1.0 for any other kind.
    double EfficiencyByResearch(int player, int year, int buildKind) const;
    int32_t GetExtraction(int player, int year, int kind) const;
    // GetExtraction(player, y, kind) for y = first..last, into out (last - first + 1 values):
    // the same values, each window of service not added up anew for every year.
    void GetExtractionSeries(int player, int first, int last, int kind, int32_t* out) const;
    int32_t GetExtractionBuilt(int player, int year, int kind) const;
    // Conversion capacity ordered in max(year - 50, 1900)..year.
    int32_t RecentCTLCapacity(int player, int year) const;
    int32_t RecentGTLCapacity(int player, int year) const;
    int32_t RecentBiofuelsCapacity(int player, int year) const;
    int32_t RecentHydrogenCapacity(int player, int year) const;

    // ======== Reserves, extraction and plant costs ========
    // Resources: 1 coal, 2 oil, 3 gas. PriceBuild slots: 1 coal, 2 oil, 3 gas, 4 nuclear,
    // 6 hydro, 7 the cheapest of wind, geothermal and solar.
    void UpdatePlantUnitCosts(bool allPlayers);
    double GetPlantUnitCost(int player, int year, int slot) const;
    int64_t CumulativeExtraction(int player, int year, int resource) const;
    int32_t ExtractionCapacity(int player, int year, int kind, int base) const;
    double ReserveTier(int player, int resource, int64_t used) const;
    double ExtractionCostTable(int resource, int level, double tier) const;
    double PlantCostByResearch(int player, int year, int securityLevel) const;
    double NuclearAccidentRate(int reactorLevel, int securityLevel) const;
    double RenewablesCost(int player, int year, int extraUnits) const;
    double PlantTableA(int player, int year, int extraUnits) const;
    double PlantTableB(int player, int year, int extraUnits) const;
    double PlantTableC(int player, int year, int extraUnits) const;
    double RegionFactor(int player, int kind) const;
    double CostByResearch2a(int player, int year) const;
    double CostByResearch0b(int player, int year) const;
    double CostByResearch2b(int player, int year) const;
    double CostByResearch0(int player, int year) const;
    double CostByResearch4(int player, int year) const;
    double CostByResearch0x3(int player, int year) const;
    double CCSUnitCost(int player, int year) const;
    int32_t CCSCapacity(int player, int year, bool limitBySources);
    double CCSSourceCoal(int player, int year) const;
    int32_t ReservesWithinReach(int player, int resource, double level, int n) const;

    // ======== Build orders and capacity loss ========
    // Orders book in the current player's current year and are paid through the spending
    // books: production units and conversion under Energy, carbon capture under Environment.
    void OrderUnits(int kind, int32_t units, double cost);
    void OrderCCS(int32_t units, double cost);
    void OrderCTL(int32_t units, double cost);
    void OrderGTL(int32_t units, double cost);
    void OrderBiofuels(int32_t units, double cost);
    void OrderHydrogen(int32_t units, double cost);
    void AddUnitsByTechLevel(int player, int year, int32_t units, int reactorLevel,
                             int securityLevel);
    // Keeps the share factor of the units ordered in year - 50..year - 5; code is a UnitKind,
    // a conversion kind 10..15, 20 carbon capture, or 99 everything.
    void DestroyCapacity(int player, int year, int code, double factor);
    void ObsoleteCapacity(int player, int year);
    // The same against the given levels of the five areas instead of the current year's.
    void ObsoleteCapacity(int player, int year, const ObsoleteLevels& now);
    // The cut of the current player's obsolete units when its turn opens in a game played alone,
    // after the year's automatic research: the levels it was made against are kept for the
    // turn's cuts file, from which a game built from the files makes the same cut (research
    // bought back later in the turn changes the levels, not the cut).
    void CutObsoleteCapacityOfTurn();
    // The cuts that the responses to a region's events make in the year, in their order. The
    // build history they rewrite is in no turn file, so with several players the cuts of this
    // program's own region are kept for its end-of-turn cuts file, from which every other
    // program makes them too (CutOtherHumanCapacity).
    void CutCapacityForEvents(int player, int year, const std::vector<CapacityCut>& cuts);
    // Makes, in slot order, the cuts that every other human region's program made in the year,
    // as its cuts file of the year lists them. A missing file lists none; a malformed one is
    // reported and cuts nothing.
    void CutOtherHumanCapacity(int year);
    // The cuts that the cuts file of a slot and year lists, in its order (none when there is no
    // file); false, with none, when the file is malformed (reported).
    // With `obsolete`, the levels of the obsolescence cut made when the turn opened, where the
    // file has them (a game played alone; in a game of several the line is refused).
    bool ReadCapacityCuts(int player, int year, std::vector<CapacityCut>& cuts,
                          std::optional<ObsoleteLevels>* obsolete = nullptr) const;
    // Makes the cuts of the slot's cuts file of the year, the obsolescence cut it records last;
    // the note of lost units stays as it was.
    void CutCapacityFromFile(int player, int year);
    // The end-of-turn cuts file of a slot and year in the game folder.
    std::string CapacityCutsFileName(int player, int year) const;
    // The cuts file of this program's own region in CurrentYear: the cuts of its events and the
    // levels of the obsolescence cut its turn opened with (empty when it made none).
    void SaveCapacityCuts() const;

    // ======== Population cohorts ========
    // x is the caller's prosperity index (see the callers); band 0 young, 1 working, 2 old.
    void PopulationStep(int player, int year, double x);
    // True when it took people from the row (which it then rewrote to 2200).
    bool FitMortality(int player, int year, double supply, double need);
    // The step of the year at x followed by the hunger of the supply against the need, as the
    // growth of the year before previews it.
    void PreviewPopulation(int player, int year, double x, double supply, double need);
    double MeanCohortMortality(int player, int year, double c2, double c1, double c0) const;
    double BirthRate(int player, int year, double x);
    int32_t ComputeLifeExpectancy(int player, int year, double x);
    int32_t AgeLimit(int player, int year) const;
    double PopulationInAgeBand(int player, int year, double x, int band) const;
    double WorkingShare(int player, int year);
    double FoodNeed(int player, int year);
    void DrawPopulationPyramid(int player, int year, double x, vd::PopulationCanvas& canvas);

    // ======== Agriculture and food ========
    // kind "E" energy crops, anything else food; 0 on any error of the computation.
    double FoodProduction(int player, int year, const std::string& kind, bool withPractices,
                          bool withEnergyEffect, bool withHydroponics);
    double FoodDemand(int player, int year);
    double SoilDegradation(int player, int year) const;
    void UpdateAgriculturalPractices();
    void SetFieldsEnergyArea(int32_t area);
    void SetAgriculturalYieldsForTurn(int player, int year, int32_t base);
    int32_t BiomassPlantations(int player, int year);
    double HabitatProtectionFoodFactor(int player, int year) const;
    double EnergyShortageFoodFactor(int player, int year);
    double PollutionFoodFactor(int player, int year);
    double YieldByResearch(int player, int year) const;
    // options: "U" an improvement step, "T" the turn drift; stores nothing.
    double ComputeFoodIntensity(int player, int year, bool byOutlook, const std::string& options);
    int32_t GetFieldsFoodArea(int player, int year) const;
    int32_t GetFieldsEnergyArea(int player, int year) const;
    int32_t GetAgriculturalPracticesReq(int player, int year) const;
    int32_t GetAgriculturalYieldsForTurn(int player, int year) const;
    int32_t GetEnergyAgriculture(int player, int year) const;
    double GetAgriculturalPractices(int player, int year) const;
    double GetCropYield(int player, int year) const;
    int32_t GetSoilQuality(int player, int year) const;
    void SetAgriculturalPractices(double value);
    void SetAgriculturalPracticesReq(int player, int year, int32_t value);

    // ======== Research ========
    // Areas: vd::ResearchArea (PeopleTypes.h); 99 sums the five levels. 0 on any error.
    int32_t GetResearchLevel(int player, int year, int area) const;
    bool IsAvailable(int player, int year, const std::string& name);
    bool AvailableByResearch(int player, int year, const std::string& name) const;
    bool CanResearchArea(int player, int year, int area);
    int32_t GetResearchBan(int player, int year, int area) const;
    void SetResearchBan(int player, int year, int area, int32_t value);
    // Current player and year.
    int32_t InvestInResearch(int area, int32_t money, bool pay);
    int32_t AutonomousResearch(int area);
    int32_t LevelFromSpending(int area) const;
    int32_t PointsToNextLevel(int area);
    double ResearchCostFactor(int player, int year);
    bool AlwaysTrue(int player) const;

    // ======== Score, game end and space defences ========
    // Categories: vd::ScoreCategoryIndex (PeopleTypes.h); ScoreCategory reads the last score.
    int32_t ComputeScore(int player, std::string& text);
    double ScoreCategory(int index, std::string& name) const;
    bool IsGameEnd(int year);
    // player 0 counts every slot.
    int32_t SpaceDefencesTotal(int player, int year, bool weighted) const;
    void AddSpaceDefences(int32_t units);

    // ======== Greenhouse gases and concentrations ========
    // Gases are named "CO2", "CH4", "N2O", "CFC" and "Oth".
    // player 0 = the world with its natural methane, 99 = every region without natural
    // sources, 1..8 one region. Any year before 1900 gives the historical world CO2 of slot 1.
    double GetEmissions(int player, int year, const std::string& gas, bool withCCS);
    // Fills the five emission series of the year for slot 0 and every playing slot.
    void ComputeEmissions(int year);
    // kind 0 thawing (follows last year's anomaly), 1 clathrates eruption.
    double NaturalMethane(int year, int kind);
    // Any other name than "CH4", "N2O", "CFC" or "Oth" gives carbon dioxide.
    double GetConcentration(int year, const std::string& gas) const;
    // The year's CH4, N2O, CFC and other-gas concentrations and CH4_CO2.
    void UpdateConcentrations(int year);
    // Radiative forcing in W/m2; 0 for a name other than the five.
    double GasForcing(int year, const std::string& gas) const;
    static double MethaneN2OOverlap(double m, double n);

    // ======== Climate model and climate file ========
    // Advances carbon cycle, ocean and surface temperature by one year and sets the next
    // year's CO2 concentration; a past year is taken from its climate file where one exists.
    void ClimateStep(int year);
    // The year of the new turn as the host computed it: emissions and gases from the regions,
    // the climate file's state, the forcing; plat::FileError when the file cannot be read.
    void TakeHostClimate(int year);
    // The climate of the current year as the turn opened (the host's, or the game's start),
    // kept in memory until the turn ends: the host rewrites the year's file meanwhile. The
    // regions' CFC and other-gas emissions of the year are kept with it: a region whose industry
    // is not advanced enough to make them keeps the year's values, which the turn's
    // recalculations may have overwritten before its research fell back.
    void KeepTurnClimate();
    // Puts the kept climate and gases back into their year; false when none was kept for the year.
    bool RestoreTurnClimate(int year);
    // Writes the climate file of the year atomically (plat::FileError when it cannot).
    void SaveClimateState(int year);
    // Reads the climate file of the year all or nothing: false, with the model unchanged,
    // when it is missing, short or holds a value that is no finite number.
    bool LoadClimateState(int year);
    // Path of the climate file of a year in the game folder; its name alone.
    std::string ClimateFileName(int year) const;
    static std::string ClimateBaseName(int year);
    // The message that stops a turn whose host's climate file of the year cannot be taken: the
    // file, and what is wrong with it (missing, a link, no file, not readable, or not a climate
    // as the host writes it).
    std::string UnreadableClimateFile(int year) const;
    double GetTempChange(int year) const;
    double GetCO2UptO(int year) const;
    double GetCO2UptL(int year) const;  // 0 for a year outside 1799..2202
    double GetTempForcing(int year) const;
    double AerosolForcing(int year);
    double GeoengineeringForcing(int year) const;
    double SeaLevelRise(int year) const;
    double OceanPHChange(int year) const;
    double OceanAcidityPercent(int year) const;
    // Damage of warming in a PollutionMeasure 1..3; at least 0.
    double ClimateImpact(int player, int year, int measure);

    // ======== Emission factors and intensities ========
    // Kinds "A" air, "W" water, "P" persistent, "G0".."G2" greenhouse gases (any other text
    // is air). Options hold "U" for an improvement step and/or "T" for a turn's drift; with
    // lookahead the wealth of year + 5 shifts the target. They store nothing.
    double ComputeEmissionFactor(int player, int year, const std::string& kind, bool byOutlook,
                                 const std::string& options, bool lookahead);
    // liquids: 0 energy intensity, 1 liquid-fuel intensity.
    double ComputeEnergyIntensity(int player, int year, int liquids, bool byOutlook,
                                  const std::string& options, bool lookahead);
    // Share 0..0.5 of liquid fuels that transport asks of the energy intensity.
    double TransportFactor(int player, int year);
    double AirEmissionFactor(int player, int year, bool byOutlook) const;
    double WaterEmissionFactor(int player, int year, bool byOutlook) const;
    double PersistentEmissionFactor(int player, int year, bool byOutlook) const;
    double GreenhouseEmissionFactor(int player, int year, int gas, bool byOutlook) const;
    // One improvement step in the current player's current year.
    void UpdatePersistentPollutionFactor();
    void UpdateGreenhouseFactor(int gas);

    // ======== Pollution, ecosystems and species ========
    // PollutionMeasure: 0 base amount, 1 amount, 2 yearly cost, 3 effect on contentment and
    // health; any other value gives 0.
    double WaterPollution(int player, int year, int measure);
    double AirPollution(int player, int year, int measure);
    // Books the year's persistent pollutants first.
    double PersistentPollution(int player, int year, int measure, bool withMedical);
    double ExtinctSpeciesEffect(int player, int year, int measure);
    // Fossil fuel burned, weighted by research; at least 1.
    double FossilBurning(int player, int year);
    void UpdatePersistentEmissions(int year);
    void UpdateEcosystemServicesLoss(int player, int year);
    // player 0 = all regions.
    double GlobalPersistentEmissions(int player, int year);
    double NuclearWarFallout(int player, int year) const;
    // Percent of species that the present state drives extinct; player 0 = all regions.
    double ExtinctSpeciesTarget(int player, int year);

    // ======== Contentment and outlook ========
    // ContentmentCategory: "Welfare", "Food", "Energy", "Pollution", "Economy", "Other",
    // "Crises" ("Climate" books into the crises modifier).
    double ContentmentWelfare(int player, int year);
    double ContentmentFood(int player, int year);
    double ContentmentEnergy(int player, int year);
    double ContentmentPollution(int player, int year);
    double ContentmentEconomy(int player, int year);
    double ContentmentCrises(int player, int year) const;
    // The text lists the items that count, one per line.
    double ContentmentOther(int player, int year, std::string& text);
    double ContentmentTotal(int player, int year);
    double WealthExpectation(int player, int year);
    double UnrestThreshold(int player, int year);
    double RevoltThreshold(int player, int year);
    // A category outside the list does nothing.
    void AddContentmentModifier(int player, int year, const std::string& category, double x);
    // OutlookClass 0..10 of an outlook value; a value on a cut belongs to the lower class.
    static int OutlookClassOf(double outlook);
    void OutlookClassName(double outlook, std::string& name) const;
    void ContentmentChangeText(double x, std::string& text) const;
    // The last year 1900..CurrentYear in which the player defaulted, else 0.
    int32_t LastDefaultYear(int player) const;
    // a shifted by the wealth of this machine's player.
    int32_t DecreaseByWealth(int32_t a);
    int32_t IncreaseByWealth(int32_t a);

    // ======== Game housekeeping and reload counters ========
    // Deletes the games of GameDir that this machine created and that neither a save slot nor
    // the current game names; never leaves the program's games folder, never follows a link.
    void DeleteOrphanGames();
    // Advances the reload counter of the current turn in its three copies.
    void RecordTurnLoad();
    // The files that hold the copies of the game's reload counters besides the settings: the
    // user's key store, and the file copy in the documents folder or, where that could not be
    // written, in the game folder (those that are there).
    std::vector<std::string> TurnLoadCopies() const;
    // The user's documents folder; empty takes the system's.
    static void SetDocumentsDir(std::string dir);
    static std::string DocumentsDir();

private:
    // Sums over long histories remembered with the values they were made of: a later call over
    // the same values (compared bit for bit) takes the sum instead of adding again, so the result
    // is always the one the additions would give, whatever restored, loaded or exchanged state
    // the model holds by then.
    struct PersistentSumMemo {
        int year = 0;
        int regions = -1;
        int turns = -1;
        // Each region's row of bookings from 1900 to the year's last turn, every year of it.
        std::vector<int32_t> rows;
        double sum = 0;
    };
    PersistentSumMemo persistentSum_;
    struct PopulationSumMemo {
        int player = 0;
        int year = 0;
        bool valid = false;
        double cohorts[2200 - 1800 + 1] = {};
        double sum = 0;
    };
    // One memo for even years and one for odd: a turn counts the people of its year and of the
    // year after it.
    PopulationSumMemo populationSum_[2];
    // The terms of the population step that depend on the prosperity alone.
    struct ProsperityTerms {
        bool valid = false;
        double x = 0;
        double lifeExpectancy = 0;  // before pollution and medicine
        double birthRate = 0;       // before fertility, policy and pollution
        double spread = 0;          // of the fertile ages
        double childMortality = 0;
    };
    mutable ProsperityTerms prosperityTerms_;
    const ProsperityTerms& TermsOf(double x) const;
    // The cohorts a step from the year before writes, given the year's life expectancy and birth
    // rate; the last birth year it wrote.
    int StepCohorts(int player, int year, double x, int32_t lifeExpectancy, double birthRate);
    // The last preview of a year's population: the cohorts it wrote, with every value they were
    // made of (compared bit for bit), so that previewing the same year from the same values
    // writes them again instead of working them out.
    struct PreviewMemo {
        bool valid = false;
        int player = 0;
        int year = 0;
        double x = 0;
        int32_t lifeExpectancy = 0;
        double birthRate = 0;
        double supply = 0;
        double need = 0;
        double births = 0;
        int written = 0;  // the last birth year written, from 1700
        double before[2202 - 1700 + 1] = {};
        double after[2202 - 1700 + 1] = {};
    };
    PreviewMemo previewMemo_;
    // What one Recalculate works out once for its year. Nothing it calls writes the units built
    // (of any kind, carbon capture and conversion included), the units of computer-run regions,
    // the player names, InitBusy, the reserves used, the nuclear wars, the people of the year,
    // what the persistent pollution of the year is booked from (GDP, intensities, outlook,
    // research), the food intensities, the extinct species or the ecosystem losses, so a second
    // computation within it would give the same bits. Recalculate opens the memo and closes it
    // however it ends; outside it everything is computed in full.
    template <typename T>
    struct Slot {
        bool known = false;
        T value{};
    };
    struct RecalculateMemo {
        bool active = false;
        int year = 0;
        Slot<int32_t> extraction[9][11];
        // The persistent bookings of the year have been made once.
        bool persistentBooked = false;
        // The memo of the persistent sum, and that of the people, were checked against the
        // year's values once: neither changes until Recalculate ends.
        bool persistentSumChecked = false;
        bool populationChecked = false;
        Slot<double> foodDemand[9];
        Slot<double> species[9];           // the decayed ecosystem losses behind extinct species
        Slot<double> fallout[9];
        Slot<int32_t> ccsBuilt[9];
        Slot<int32_t> hydrogen[9];         // conversion capacity in service
        Slot<int32_t> ctl[9];
        Slot<int32_t> gtl[9];
        Slot<int32_t> biofuels[9];
        Slot<int64_t> cumulative[9][4];    // by resource
        // The memos of a player's past orders and past extraction were checked against the
        // model once: neither changes until Recalculate ends.
        bool pastOrdersChecked[9] = {};
        bool pastExtractedChecked[9] = {};
    };
    // The value of compute(), remembered in the slot while Recalculate runs for the year. A
    // computation that fails is not remembered: the next one fails the same way.
    template <typename T, typename Compute>
    T Remembered(int year, Slot<T>& slot, Compute&& compute) const {
        const bool use = recalcMemo_.active && year == recalcMemo_.year;
        if (use && slot.known) return slot.value;
        const T v = compute();
        if (use) {
            slot.value = v;
            slot.known = true;
        }
        return v;
    }
    mutable RecalculateMemo recalcMemo_;
    // What a player's units built before the year add up to, remembered with a copy of those
    // orders (every kind, 1850 up to the year before): a later Recalculate of the year whose past
    // orders are unchanged (compared bit for bit) adds only the year's own orders, as the dialogs'
    // trials change nothing else. A kind whose sum left the 32-bit range part way is summed
    // again, so that it fails where the additions fail.
    struct PastOrdersMemo {
        int year = 0;
        std::vector<int32_t> orders;
        int64_t inService[11] = {};        // the orders of the kind's years of service
        bool inServiceFits[11] = {};
        // The orders of the last 50 years weighted by the years of service they have left, and
        // the lowest and highest partial sum on the way.
        int64_t weighted[11] = {};
        int64_t weightedLow[11] = {};
        int64_t weightedHigh[11] = {};
        bool weightedFits[11] = {};
    };
    mutable PastOrdersMemo pastOrders_[9];
    // The memo of the player's past orders for the year while Recalculate runs for it, else null.
    const PastOrdersMemo* PastOrders(int player, int year) const;
    // A player's reserves used before the year by resource, with a copy of the bookings they
    // were summed from (1900 up to the year before).
    struct PastExtractedMemo {
        int year = 0;
        std::vector<int32_t> used;
        int64_t sum[4] = {};
    };
    mutable PastExtractedMemo pastExtracted_[9];
    // The decayed ecosystem losses of a player's year, with the values they were made of (the
    // extinct species of the year and the losses booked from 1900 up to it, compared bit for bit).
    struct SpeciesLossMemo {
        int year = 0;
        double extinct = 0;
        std::vector<int32_t> losses;
        double value = 0;
    };
    SpeciesLossMemo speciesLoss_[9];
    int32_t SumExtraction(int player, int year, int kind) const;
    int64_t SumExtracted(int player, int year, int resource) const;
    double SumFallout(int player, int year) const;
    double PersistentSum(int year, int regions, int turns);
    // A write to a year's people or persistent bookings that the memo of Recalculate trusts.
    void PopulationWritten(int year) const;
    class RecalculateScope;

public:
    // Tests switch the memos of Recalculate off to show that they change no bit of the state.
    static void SetRecalculateMemos(bool on);

private:
    static bool recalculateMemos_;

private:
    vd::ModelServices* services_;
    // How many RefusalsRaise are held: refusals raise while any is.
    std::size_t raiseRefusals_ = 0;
    // Books capacity ordered this turn by the current player: units and their price in category.
    void OrderCapacity(int32_t& capacity, int32_t units, double cost, int category);
    // The climate step of a year, from the year's climate file when asked and the file is read;
    // true when it was.
    bool StepClimate(int year, bool fromFile);
    // The climate of the year as a reader of its file takes it once the year is written: every
    // value through the file's notation and back.
    std::array<double, 40> ClimateAsFiled(int year);
    // While a year's climate is held, LoadClimateState of that year takes the held values instead
    // of reading the file: the catch-up replays what a file held before the host rewrote it.
    // Year 0 lets go.
    void HoldClimateFile(int year, const std::array<double, 40>& values);
    // What LoadClimateState found: whether the values were taken, whether the file's bytes were
    // read at all, and for bytes that hold no climate the stage ('L' too few lines, 'V' a value)
    // and the line, 1 the first.
    struct ClimateRead {
        bool taken = false;
        bool read = false;
        char stage = 0;
        int line = 0;
    };
    ClimateRead ReadClimateFile(int year);
    void StepForcing(int year);
};

// The one model of the running program; created at start-up.
extern TfFunc* fFunc;
