// The catch-up of a game: its turns replayed from the files its programs wrote.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TfFunc.h"
#include "TurnSequence.h"
#include "ZeroedBlock.h"
#include "platform/Errors.h"
#include "platform/HeldFolder.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

using namespace vd;

namespace {

bool IsHuman(const TfFunc& f, int slot) {
    std::string name;
    f.GetPlayerName(slot, true, name);
    return name != "AI";
}

}  // namespace

// Every file that the close of the turn of the year read in the players' programs is there: every
// region's end-of-turn file of the year, every region's new-year file of the next turn, the host's
// climate file of the year and its random draws of the next turn (the host writes those two
// before its new-year file, but a folder copied by hand may lack them).
bool TfFunc::TurnReplayable(int year) const {
    const int next = year + 5;
    if (next > EndYear) return false;
    for (int p = 1; p <= 8; ++p)
        if (!plat::FileExists(TurnFileName(p, year, true)) || !plat::FileExists(TurnFileName(p, next, false))) return false;
    return plat::FileExists(ClimateFileName(year)) && plat::FileExists(RandomDrawFileName(next));
}

// A region's file read as the end of a turn reads it: a research level that changed with the
// file holds in the later years too, as it did in the region's own program.
bool TfFunc::ReadTurnFileOfSlot(int player, int year, const std::string& fileName, bool endOfTurn,
                                const std::string* bytes) {
    int32_t before[5];
    for (int a = 0; a <= 4; ++a) before[a] = TechnologyLevel(player, year, a);
    if (processMessages_) processMessages_();
    // Every caller has found the file there.
    if (fileReading_) fileReading_(fileName);
    // The lines of the files go into FileLines only for the last one read (TakeStateLines). A
    // file that went missing since it was found is refused like any other where refusals raise.
    if (!ReadState(player, year, fileName, false, bytes)) {
        if (raiseRefusals_)
            throw plat::FileError(Tr("Cannot read the file") + "\r\r" + fileName + "\r\r" + Tr("It is missing."));
        return false;
    }
    FollowReadResearchLevels(player, year, before, endOfTurn);
    return true;
}

// The model side of the close of the turn of the year, in the order in which every player's
// program ran it (TurnSequence::CloseTurn), from the files instead of the waits: what the programs
// read is read from the same files; what the host computed and the files no longer hold as it was
// then is computed here the same way. Only this program's own region's part of the turn (its
// finances, screen, new government and the opening of its new turn) is left out: the region's
// files carry it. False, with the model as it was, when a file is refused.
bool TfFunc::ReplayTurnClose(int year) {
    const int y = year;
    const int n = y + 5;
    CurrentYear = y;
    for (int p = 1; p <= 8; ++p)
        if (!ReadTurnFileOfSlot(p, y, TurnFileName(p, y, true), true)) return false;
    ClampCurrentPrices();
    if (!RestoreTurnClimate(y))
        throw ModelError("the climate with which the turn of " + std::to_string(y) + " opened is not known");
    // The region's own program made the cuts of its events while the turn was open, the others
    // at its end; each region's cuts come before its obsolete units either way. A game played
    // alone cut its obsolete units as the turn opened, after the events, and its cuts file holds
    // that cut after theirs; a game of several cuts every human region's at the end of the turn.
    for (int p = 1; p <= 8; ++p)
        if (IsHuman(*this, p)) CutCapacityFromFile(p, y);
    if (!PlayedAlone())
        for (int p = 1; p <= 8; ++p)
            if (IsHuman(*this, p)) ObsoleteCapacity(p, y);
    ClimateStep(y);
    TurnSequence::GrowHumanRegions(*this, y);
    AdvanceHumanRegions();
    // The host's first climate file of the new year was written right after this advance; the
    // host rewrites the file at the end of that turn, so it is taken as it was then.
    const std::array<double, 40> opened = ClimateAsFiled(n);
    // Each region's new-year file, never its end-of-turn file of that year: the programs read
    // the files of the opening turn.
    for (int p = 1; p <= 8; ++p)
        if (!ReadTurnFileOfSlot(p, n, TurnFileName(p, n, false), false)) return false;
    // The prices offered in the new turn, which the growth of the regions reads: every program
    // took them when it recalculated the opened turn.
    ClampCurrentPrices();
    if (const ClimateRead climate = ReadClimateFile(y); !climate.taken) {
        const std::string name = ClimateFileName(y);
        if (climate.read) return ReportInvalidFile(name, climate.stage, climate.line);
        // A file that went missing since it was found is refused as the regions' files are.
        int error = 0;
        const plat::Unreadable why = plat::WhyUnreadable(name, plat::Links::Refuse, &error);
        if (why != plat::Unreadable::Missing) return ReportUnreadableFile(name, why, error);
        if (raiseRefusals_)
            throw plat::FileError(Tr("Cannot read the file") + "\r\r" + name + "\r\r" + Tr("It is missing."));
        return false;
    }
    if (!ReadRandomDraws(n)) return false;
    MoveAIPlayers();
    struct Release {
        TfFunc& f;
        ~Release() { f.HoldClimateFile(0, {}); }
    } release{*this};
    HoldClimateFile(n, opened);
    TakeHostClimate(n);
    TurnSequence::GrowHumanRegions(*this, n);
    return true;
}

// Goes on from the turn that this model holds open: a model just built from the game file holds
// the first turn open, one that played or caught up with the game its last turn. So the program
// that played to the end reads nothing, and monitoring goes on where its last look ended.
//
// A turn that cannot be replayed whole leaves the model as it was before the turn. A copy of the
// whole state before every turn would cost more than the replay itself, so only the state before
// the first turn is kept: when a turn fails, the model goes back to that state and the turns
// before the failed one, which replayed whole from it, are replayed again, to the same bits.
// Where refusals raise (a saved game continued), a turn that fails ends the replay with its
// error and the model is not used further: no copy is kept, which would cost the whole state
// copied into fresh memory.
int32_t TfFunc::ReplayPlayedTurns(int before, const std::function<void()>& closed, bool openLast) {
    const int first = turnClimateYear_;
    if (first < StartYear) return StartYear;
    const bool keepStart = !raiseRefusals_;

    // The copy holds only the pages of the state that are in use, in memory of its own that goes
    // back to the system at the end.
    struct StartCopy {
        TfFuncState* state = nullptr;
        ~StartCopy() { FreeZeroedBlock(state, sizeof(TfFuncState)); }
        explicit operator bool() const { return state != nullptr; }
        const TfFuncState& operator*() const { return *state; }
    } start;
    const auto startClimate = turnClimate_;
    const auto startGases = turnGases_;
    const SortedStringList startMemory = SLDisplayedInfo;
    auto backToStart = [&] {
        static_cast<TfFuncState&>(*this) = *start;
        turnClimate_ = startClimate;
        turnGases_ = startGases;
        turnClimateYear_ = first;
        SLDisplayedInfo = startMemory;
    };
    // Replays the turns from the first one on, none from the year `stop` on; the last turn
    // replayed (or the one before the first) in `last`, the year in `current` of the turn being
    // replayed. The year of the turn that failed, 0 when none did.
    int32_t last = 0;
    int current = first;
    // The shared part of what follows the turn summary in every program, for the turn of the
    // year that the last close opened: the persistent pollution booked, and the events asked of
    // every human region, of which an abrupt rise of the sea and the events of a region's
    // transport are the answers that change the world beyond the regions' files. One more answer
    // changes it through the host alone: the rainforest turning to savannah, which each program's
    // events screen meets the first time a turn opens warmer than 2.5 degrees, and remembers. The
    // advance of the turn reads the host's memory for Latin America's plantations and species,
    // and the climate of the next year that the host filed from its advance, which this model
    // computes as the host did, follows from them. The host's screen asked on the year as it had
    // recalculated it, after the summary booked its region's losses of ecosystem services: so the
    // events are asked here on the host's screen, as slot 1, the host's (a single player's too),
    // with the host's memory. The next close reads every region over what the recalculation
    // changed, and puts the year's climate back, as there.
    auto openTurn = [&](int y) {
        struct Restore {
            TfFunc& f;
            int player;
            ~Restore() { f.CurrentPlayer = player; }
        } restore{*this, CurrentPlayer};
        constexpr int host = 1;
        CurrentPlayer = host;
        UpdateEcosystemServicesLoss(host, y);
        UpdatePersistentEmissions(y);
        Recalculate(host, y, true);
        Recalculate(host, y, true);
        for (int p = 1; p <= 8; ++p) {
            if (!IsHuman(*this, p)) continue;
            for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways"}) EventHappens(p, y, e);
            EventHappens(p, y, "AbruptSeaLevelRise");
        }
        EventHappens(host, y, "AmazonSavanna");
    };
    // Replays the turns from the first one on, none from the year `stop` on; the last turn
    // replayed (or the one before the first) in `last`, the year in `current` of the turn being
    // replayed. The year of the turn that failed, 0 when none did. The turn that a close opened
    // is opened only once the next close is to be replayed, or at the end when `openLast`.
    auto replay = [&](int stop) {
        int y = first;
        last = y > StartYear ? y - 5 : StartYear;
        bool opened = true;
        while (y < stop && TurnReplayable(y)) {
            if (!opened) openTurn(y);
            opened = true;
            if (!start && keepStart)
                start.state = static_cast<TfFuncState*>(
                    CopyToZeroedBlock(static_cast<const TfFuncState*>(this), sizeof(TfFuncState)));
            current = y;
            if (!ReplayTurnClose(y)) {
                if (!keepStart) throw ModelError("the turn of " + std::to_string(y) + " cannot be replayed");
                return y;
            }
            // Player 1's lists of shown events, their chances and responses, where a single-player
            // game left them, each file read once for every slot that keeps lists of the year.
            // Only a human region's lists are read (the model's, the events statistics', the
            // letters'), and a single player's game has the one.
            const std::string ys = std::to_string(y);
            for (auto [lists, name] : {std::pair{&SLVisibleAction, "SLVisibleAction1_"},
                                       std::pair{&SLVisibleActionT, "SLVisibleActionT1_"},
                                       std::pair{&SLVisibleActionP, "SLVisibleActionP1_"}}) {
                bool kept = false;
                for (int p = 1; p <= 8 && !kept; ++p) kept = lists->Exists(p, y);
                if (!kept) continue;
                const auto lines =
                    plat::ReadTextLines(plat::JoinPath(GameFolder(), name + ys + ".ini"), plat::Links::Refuse);
                if (!lines) continue;
                for (int p = 1; p <= 8; ++p)
                    if (lists->Exists(p, y)) lists->At(p, y) = *lines;
            }
            last = y;
            y += 5;
            if (closed) closed();
            if (IsGameEnd(y)) break;
            opened = false;
        }
        if (!opened && openLast) openTurn(y);
        return 0;
    };
    // After a failure the turns before it are replayed again; should one of them fail now (its
    // file changed meanwhile), the history ends before that one instead.
    auto replayBefore = [&](int failed) {
        while (failed != 0) {
            backToStart();
            failed = replay(failed);
        }
    };
    int failed = 0;
    try {
        failed = replay(before);
    } catch (...) {
        if (start) {
            const int thrownAt = current;
            try {
                replayBefore(thrownAt);
            } catch (...) {
                backToStart();
            }
        }
        throw;
    }
    replayBefore(failed);
    // The lines of the last file read stand in FileLines, as after any read.
    TakeStateLines();
    return last;
}

// What the single-player save leaves in the model that played, and what Continue builds on the
// replayed turns: the saved states read as the end of a turn reads the regions' files, and the
// turn recomputed from them, as the turn screen recomputes it. The program that played made its
// region's cuts when its events screen closed and its research moved; a model built from the
// files makes them from the turn's cuts file first, and keeps them for the end-of-turn files as
// the program that played does.
bool TfFunc::TakeSavedTurn(int year, bool cutsMade, const std::function<void(const std::string&)>& reading) {
    return TakeTurn(year, cutsMade, false, reading);
}

// The turn's end-of-turn files read as the save's files are: each holds the region as its turn
// was ended, which is what the turn's events did (the cuts they made are in the turn's cuts
// file, as for a save) and whatever the player did after them.
bool TfFunc::TakeEndedTurn(int year, const std::function<void(const std::string&)>& reading) {
    turnEnded_ = true;
    return TakeTurn(year, false, false, reading);
}

bool TfFunc::TakeTurn(int year, bool cutsMade, bool written, const std::function<void(const std::string&)>& reading) {
    CurrentYear = year;
    if (!cutsMade) {
        std::vector<CapacityCut> cuts;
        std::optional<ObsoleteLevels> obsolete;
        if (!ReadCapacityCuts(CurrentPlayer, year, cuts, &obsolete)) return false;
        CutCapacityForEvents(CurrentPlayer, year, cuts);
        // The obsolete units that the turn's opening cut, kept for the cuts file of the turn's end.
        if (obsolete) {
            obsoleteCutLevels_ = *obsolete;
            obsoleteCutYear_ = year;
            ObsoleteCapacity(CurrentPlayer, year, *obsolete);
        }
    }
    const bool ended = turnEnded_ && !written;
    for (int p = 1; p <= 8; ++p) {
        const std::string act = ended ? TurnFileName(p, year, true)
                                      : plat::JoinPath(GameFolder(), "Act" + std::to_string(p) + ".ini");
        const WrittenState& state = stateWritten_[std::size_t(p)];
        const std::string* bytes = written && state.path == act ? &state.bytes : nullptr;
        if (!bytes && !plat::FileExists(act)) continue;
        if (reading) reading(act);
        if (!ReadTurnFileOfSlot(p, year, act, ended, bytes)) return false;
    }
    // The lines of the last file read wait for TakeStateLines: the game reads none of them.
    // The year's climate as the turn opened: each recalculation of the turn takes the climate
    // that the one before it left, so the turn's is put back first.
    RestoreTurnClimate(year);
    // The wind and solar costs read the electricity demand asked last, which in the model that
    // played is whatever its screens asked and in a model built from the files whatever the
    // replay asked: both go on from the region's own demand of the turn, as the turn screen's
    // second recalculation finds it.
    ElectricityDemand(CurrentPlayer, year);
    Recalculate(CurrentPlayer, year, true);
    turnFromSave_ = true;
    return true;
}
