// The end of a turn on the model side, shared by the turn screen and the headless game driver.
#pragma once

#include "model/RefreshMode.h"

#include <functional>
#include <string>

class TfFunc;

namespace vd {

// The end of a turn in the order every player's program runs it. The parts that show
// something to the player (warnings, the turn summary, the events screen, research messages,
// letters) and the waits for the other players' files stay with the caller: the turn screen
// runs them with its windows and timers, the headless driver with callbacks of its own.
class TurnSequence {
public:
    // Waits until TurnFilesStatus(fin) holds none of the given letters. The turn screen polls
    // every 500 ms while it paints; the model itself never sleeps.
    using WaitForFiles = std::function<void(TfFunc& model, bool fin, const std::string& letters)>;
    // A research area's level changed by the year's automatic research.
    using ResearchChanged = std::function<void(int area, int level, bool rising)>;

    // From the closing of the turn's finances to the computer-run regions' step: finances
    // closed, end-of-turn files written, the wait for every region's file, every region read
    // from its file (this program's own too), the five-year advance of every human region, the
    // host's climate files (the turn's year as finally computed and the new year) and random
    // draws, the chosen government in office, the new turn opened, the new-year file written,
    // the wait for every human's new-year file (and the host's climate and draws), every region
    // read again, the host's climate taken and the computer-run regions moved. Every program of
    // a game then holds the same world. refresh runs right after the new turn opened (the turn
    // screen's recalculation). True when the game has ended with the new year.
    // written runs after each file that the host writes for the other programs (a test slows
    // the host down with it).
    static bool CloseTurn(TfFunc& model, const WaitForFiles& wait,
                          const std::function<void()>& refresh = {},
                          const std::function<void()>& written = {});

    // The year of a turn as the end of the turn computes it once every region's end-of-turn file
    // is read: the prices held to their limits, the climate with which the turn opened, the cuts
    // that the other human regions' events made and, with several players, every human region's
    // obsolete units cut, the year's climate and every human region's growth.
    static void RecomputeClosedYear(TfFunc& model, int year);

    // Every human region's growth of the year and its people of the year after, computed in
    // slot order from the world that every program holds, as the end of a turn computes them
    // (the current player stays).
    static void GrowHumanRegions(TfFunc& model, int year);

    // After the turn summary: the reload counters, the ecosystem and persistent-pollution
    // bases of the new year. (The host's climate and random draws came with the turn's close.)
    static void AfterSummary(TfFunc& model);

    // After the events screen: the year's automatic research of the five areas (a change is
    // reported, nuclear only from level 8 on) and, in a game played alone, the obsolete capacity
    // taken out (with several players the end of the turn takes it out).
    static void ResearchAndCapacity(TfFunc& model, const ResearchChanged& changed = {});

    // Whether a letter arrives in the new year: years ending in 00, 30 or 65, before the end.
    static bool LetterDue(const TfFunc& model);

    // The single-player save of the new turn, without the slot dialog; the turn screen's
    // snapshot is then marked as not showing the state.
    static void Save(TfFunc& model);

    // What the turn screen does with its windows, as callbacks for a program without any.
    struct Screens {
        std::function<void()> summary;  // the turn summary
        std::function<void()> events;   // the events screen
        ResearchChanged research;
        std::function<void(int year)> letter;
        // The turn screen's refresh: Recalculate right after the new turn opened, Redraw after the
        // turn summary, Commit before the save. Its recalculations change the model, so the
        // new-year file and the save carry them.
        std::function<void(RefreshMode mode)> refresh;
        // After each file the host writes for the other programs.
        std::function<void()> written;
    };
    // The whole end of a turn after the player confirmed it. True when the game has ended.
    static bool Run(TfFunc& model, const WaitForFiles& wait, const Screens& screens = {});
    // What follows the turn summary in Run: the new turn's events, research, letter, refreshes
    // and save.
    static void OpenTurn(TfFunc& model, const Screens& screens);

    // A program of a game of several people, started on a game that has closed turns already
    // (it was stopped and started again): those turns are the game's history, which the other
    // programs have read. They are taken from the game's files as monitoring takes them, never
    // closed again, and no file of theirs is written or judged; `closed` runs after each, where
    // the programs that closed it showed its summary. The program's memory of the one-time
    // events its player was shown is the one it handed in last. True when a turn was taken: the
    // model then holds the first turn that the game has not closed as the close before it left
    // it, and what follows the summary (OpenTurn) is the caller's, unless the game has ended.
    // False, with the model as it was, in a game played alone (Continue takes its save) or
    // one with no closed turn. A file refused raises plat::FileError.
    static bool CatchUp(TfFunc& model, const std::function<void()>& closed = {});

    // The model side of the start of a game that this program plays, once the game is built from
    // its game file: the first turn opened, or, where the game has closed turns already (CatchUp),
    // those taken from its files. What the program then shows: the first turn, the turn that the
    // last close taken opened (what follows its summary is the caller's, OpenTurn), or the end
    // of the game, when that close ended it.
    enum class Start { FirstTurn, CaughtUp, Over };
    static Start BeginGame(TfFunc& model, const std::function<void()>& closed = {});
};

}  // namespace vd
