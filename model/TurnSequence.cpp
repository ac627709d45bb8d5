// The end of a turn on the model side, in the order that every player's program runs it.
#include "TurnSequence.h"

#include "TfFunc.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Translation.h"

namespace vd {

namespace {

// Each program previews its own region's growth of the year, and the population of the year
// after, whenever it recalculates; the previews of the other regions stay as they were. Every
// program computes every human region's growth from the same world instead, as the region's
// own program does.
void HumanGrowth(TfFunc& f, int year) {
    struct Restore {
        TfFunc& f;
        int player;
        ~Restore() { f.CurrentPlayer = player; }
    } restore{f, f.CurrentPlayer};
    for (int i = 1; i <= 8; ++i) {
        if (f.PlayerNames(i) == "AI") continue;
        f.CurrentPlayer = i;
        f.ComputeGDPGrowth(i, year);
    }
}

// The units that human regions built in the decades before the year, cut as each region's own
// program cut them during the turn, in the same order: first what the responses to its events
// destroyed (its own program did that when the events screen closed; the others read the cuts
// from its cuts file), then the units that research falling back made obsolete. With several
// players only the region's own program knows its new levels when the turn opens; the others
// learn them from its end-of-turn file. So every program, the owner's too, makes the
// obsolescence cut of every human region's past years once a turn, in slot order, from the
// levels of that file. A game played alone made that cut as the turn opened, after the automatic
// research (ResearchAndCapacity), and makes none here.
void CutHumanCapacity(TfFunc& f, int year) {
    f.CutOtherHumanCapacity(year);
    if (f.PlayedAlone()) return;
    for (int i = 1; i <= 8; ++i)
        if (f.PlayerNames(i) != "AI") f.ObsoleteCapacity(i, year);
}

}  // namespace

bool TurnSequence::CloseTurn(TfFunc& f, const WaitForFiles& wait, const std::function<void()>& refresh,
                             const std::function<void()>& written) {
    auto wrote = [&] {
        if (written && f.IsHost == 1) written();
    };
    // A file of the turn that is refused stops the turn with its message: without it this
    // program would go on in a world that differs from the others'.
    const TfFunc::RefusalsRaise refusals(f);
    const int p = f.CurrentPlayer;
    const int y = f.CurrentYear;
    // No turn is played past the game's end: its years lie outside the model's, and the end test
    // looks for the end year itself. Refused before anything of the turn is closed or written.
    if (y + 5 > f.EndYear)
        throw ModelError(plat::FillIn(f.Tr("The game ends in %1: the turn of %2 cannot be played."),
                                      {std::to_string(f.EndYear), std::to_string(y)}));
    // A single player's game is the last one in the settings before its turn's files are written.
    f.NameLastGame();
    f.EndTurnFinance(p, y);
    f.SaveTurnFile(true);
    wrote();
    // Every region's end-of-turn file, the computer-run ones included.
    if (wait) wait(f, true, "PC");
    // Every program, this one too, goes on from the regions as their files hold them.
    f.ReadAllPlayers(true);
    // During the turn the program recomputed the year's climate with its own region's decisions
    // alone (with several players, without the others'), and the year's emissions read that
    // climate back. The advance reads both before it steps them, so the climate with which the
    // turn opened is put back and the year computed once more from every region's end of turn.
    // A game of one player closes its turn the same way, so that its files replay it exactly.
    RecomputeClosedYear(f, y);

    f.AdvanceHumanRegions();
    const int n = f.CurrentYear;
    // The host's climate and random draws are there before its new-year file, which the others
    // wait for: the turn's year as finally computed, the new year, and the new year's draws.
    if (f.IsHost == 1) {
        f.SaveClimateState(y);
        wrote();
        f.SaveClimateState(n);
        wrote();
        f.WriteRandomDraws();
        wrote();
    }
    f.SetGovtPolicy(p, n, f.GetGovtPolicyNew(p, y));
    f.BeginTurn();
    if (refresh) refresh();
    f.SaveTurnFile(false);
    wrote();
    // Only the humans' new-year files (with the host's climate and draws): the computer-run
    // regions are moved by every program.
    if (wait) wait(f, false, "P");
    // The start files alone: a player who was quicker may have ended the new turn already.
    f.ReadAllPlayers(false);
    // The world prices of the new turn as the files hold them, the host's: each program
    // computed them at the opening of its turn from what it held before the files came, and
    // offers them from here on, as a game built from the files does.
    f.ClampCurrentPrices();
    if (!f.LoadClimateState(y))
        throw plat::FileError(f.UnreadableClimateFile(y));
    if (f.IsHost == 0) f.ReadRandomDraws(n);
    f.MoveAIPlayers();
    f.TakeHostClimate(n);
    HumanGrowth(f, n);
    if (f.IsGameEnd(f.CurrentYear)) return true;
    // The save that follows the summary and the events relies on what the close wrote.
    f.SyncSaveReliesOnSoon();
    return false;
}

void TurnSequence::RecomputeClosedYear(TfFunc& f, int y) {
    f.ClampCurrentPrices();
    if (!f.RestoreTurnClimate(y))
        throw ModelError("the climate with which the turn of " + std::to_string(y) + " opened is not known");
    CutHumanCapacity(f, y);
    f.ClimateStep(y);
    HumanGrowth(f, y);
}

void TurnSequence::GrowHumanRegions(TfFunc& f, int year) { HumanGrowth(f, year); }

void TurnSequence::AfterSummary(TfFunc& f) {
    const int p = f.CurrentPlayer;
    const int n = f.CurrentYear;
    f.RecordTurnLoad();
    // The settings just written again, while the player reads the events.
    f.SyncSaveReliesOnSoon();
    f.UpdateEcosystemServicesLoss(p, n);
    f.UpdatePersistentEmissions(n);
}

void TurnSequence::ResearchAndCapacity(TfFunc& f, const ResearchChanged& changed) {
    const int p = f.CurrentPlayer;
    const int n = f.CurrentYear;
    for (int area = 0; area <= 4; ++area) {
        const int32_t before = f.GetResearchLevel(p, n, area);
        const int32_t after = f.AutonomousResearch(area);
        // Nuclear research below level 8 is no reactor yet, so nothing is reported.
        if (before != after && (area != 3 || after >= 8) && changed) changed(area, after, before < after);
    }
    // The units that research left behind: a game played alone cuts them now, against the levels
    // the research has just left; with several players every program cuts every human region's at
    // the end of the turn.
    if (f.PlayedAlone()) f.CutObsoleteCapacityOfTurn();
}

bool TurnSequence::LetterDue(const TfFunc& f) {
    const int n = f.CurrentYear;
    const int r = n % 100;
    return n < f.EndYear && (r == 0 || r == 30 || r == 65);
}

void TurnSequence::Save(TfFunc& f) {
    f.SaveGame(false);
    // The game goes on from the state the save took, which the turn screen's snapshot was not
    // taken of: its next refresh recomputes the turn. A continued game's screen leaves its
    // snapshot so too, so that the game goes on alike whether it was left here or not.
    if (f.GetGameMode() == 1) f.SetValI(f.CurrentPlayer, kSnapshotYear1, "Welfare", -1);
}

bool TurnSequence::Run(TfFunc& f, const WaitForFiles& wait, const Screens& screens) {
    const auto recalculate = [&] {
        if (screens.refresh) screens.refresh(RefreshMode::Recalculate);
    };
    if (CloseTurn(f, wait, recalculate, screens.written)) return true;
    if (screens.summary) screens.summary();
    OpenTurn(f, screens);
    return false;
}

void TurnSequence::OpenTurn(TfFunc& f, const Screens& screens) {
    auto refresh = [&](RefreshMode mode) {
        if (screens.refresh) screens.refresh(mode);
    };
    AfterSummary(f);
    refresh(RefreshMode::Redraw);
    if (screens.events) screens.events();
    ResearchAndCapacity(f, screens.research);
    if (LetterDue(f) && screens.letter) screens.letter(f.CurrentYear);
    refresh(RefreshMode::Commit);
    Save(f);
}

bool TurnSequence::CatchUp(TfFunc& f, const std::function<void()>& closed) {
    if (f.GetGameMode() < 2) return false;
    const TfFunc::RefusalsRaise refusals(f);
    if (!f.CatchUpClosedTurns(closed)) return false;
    // The replay asked the events of the turns as the host's screen asked them, with the host's
    // memory, which the host's advance reads. From here on this program's own events screen asks
    // them, and its own memory decides which of them its player meets again: the list it handed in
    // with its last end-of-turn file.
    const std::string memory =
        plat::JoinPath(f.GameFolder(), "SLDisplayedInfo" + std::to_string(f.CurrentPlayer) + ".ini");
    if (plat::FileExists(memory)) {
        const auto lines = plat::ReadTextLines(memory, plat::Links::Refuse);
        if (!lines) {
            int error = 0;
            f.ReportUnreadableFile(memory, plat::WhyUnreadable(memory, plat::Links::Refuse, &error), error);
            throw plat::FileError("Cannot read " + memory);
        }
        f.SLDisplayedInfo.Assign(*lines);
    }
    return true;
}

TurnSequence::Start TurnSequence::BeginGame(TfFunc& f, const std::function<void()>& closed) {
    if (!CatchUp(f, closed)) {
        f.BeginTurn();
        return Start::FirstTurn;
    }
    return f.IsGameEnd(f.CurrentYear) ? Start::Over : Start::CaughtUp;
}

}  // namespace vd
