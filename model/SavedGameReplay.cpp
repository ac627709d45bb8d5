// The replay of a saved single-player game: turn files, event lists, random draws, the letter
// writers' history and the saved turn read back into the model, and the climate recomputed. A
// save is taken whole or not at all, and a file refused stops the replay.
#include "SavedGameReplay.h"

#include <optional>
#include <string_view>

#include "Numeric.h"
#include "SaveMarker.h"
#include "TfFunc.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Translation.h"

namespace vd {

namespace {

// The message of a saved game that is not continued: the file named, and why (translated).
plat::FileError NotContinued(const TfFunc& f, const std::string& path, const std::string& why) {
    return plat::FileError(f.Tr("The saved game cannot be continued") + "\r\r" + path + "\r\r" + why);
}

// The saved turn's year from the lines of a saved state: the value of its key CurrentYear.
int32_t SavedCurrentYear(const TfFunc& f, const StringList& lines, const std::string& file) {
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (CompareNoCase(std::string(Trimmed(std::string_view(line).substr(0, eq))), "CurrentYear") != 0)
            continue;
        int32_t year = 0;
        if (!ParseFileInt32(Trimmed(std::string_view(line).substr(eq + 1)), year))
            throw NotContinued(f, file, f.Tr("Its saved year (CurrentYear) is not a whole number."));
        return year;
    }
    throw NotContinued(f, file, f.Tr("It names no saved year (CurrentYear)."));
}

// Whether the turn of the year was ended: every region's end-of-turn file of it is there (also
// when the whole world is played).
bool TurnEnded(const TfFunc& f, int year) {
    for (int p = 1; p <= 8; ++p)
        if (!plat::FileExists(f.TurnFileName(p, year, true))) return false;
    return true;
}

// The last complete year: the last turn whose end-of-turn files of all eight regions are there
// (also when the whole world is played), or the start year when no turn is complete.
int32_t LastCompleteYear(const TfFunc& f) {
    for (int y = f.GetEndYear() - (f.GetEndYear() - f.GetStartYear()) % 5; y > f.GetStartYear(); y -= 5)
        if (TurnEnded(f, y)) return y;
    return f.GetStartYear();
}

// A save that is not whole (see SaveMarker.h) is not taken: one message, naming the file.
void CheckWholeSave(TfFunc& f) {
    const SaveCheck save = CheckSave(f.GameFolder(), 1);
    if (save.state != SaveCheck::State::Broken) return;
    if (save.marker)
        throw plat::FileError(f.Tr("The saved game cannot be continued") + "\r\r" + save.path + "\r\r" +
                              f.Tr("This list of the files of the save cannot be read."));
    throw plat::FileError(f.Tr("The saved game is not whole") + "\r\r" + save.path + "\r\r" +
                          f.Tr("This file does not hold what the save wrote there, and what it wrote is not waiting "
                               "beside it to be put in its place."));
}

}  // namespace

void ReplaySavedGame(TfFunc& f, const std::function<void(const std::string& path)>& reading) {
    CheckWholeSave(f);
    // The model tells of a file it refuses and goes on without it; the replay stops at the first
    // instead, with that message as its error: the player sees one message naming the file, and
    // the game never goes on in a world that differs from the one played.
    const TfFunc::RefusalsRaise refusals(f);
    const std::string folder = f.GameFolder();
    auto announce = [&](const std::string& path) {
        if (reading) reading(path);
    };
    // The file's lines when it is there. A link under a game file's name is not followed: it
    // could lead anywhere.
    auto readLines = [&](const std::string& name) -> std::optional<StringList> {
        const std::string path = plat::JoinPath(folder, name);
        if (!plat::FileExists(path)) return std::nullopt;
        announce(path);
        auto lines = plat::ReadTextLines(path, plat::Links::Refuse);
        if (!lines) {
            int error = 0;
            f.ReportUnreadableFile(path, plat::WhyUnreadable(path, plat::Links::Refuse, &error), error);
            throw plat::FileError(f.Tr("Cannot read the file") + "\r\r" + path);
        }
        return lines;
    };

    // A single-player game's lists carry the number 1, its player's; each is read once and given
    // to every replayed slot. The regions that the computer runs were never shown an event, but
    // nothing reads their lists: the events statistics, the letters and the events screen read
    // the player's own, and the model asks only a human region's.
    const int players = f.PlayingSlots();
    auto loadEventLists = [&](int y) {
        const std::string ys = std::to_string(y);
        auto load = [&](TurnYearLists& lists, const std::string& name) {
            const auto lines = readLines(name);
            if (!lines) return;
            for (int p = 1; p <= players; ++p) {
                if (!lists.Exists(p, y)) lists.Create(p, y);
                lists.At(p, y) = *lines;
            }
        };
        load(f.SLVisibleAction, "SLVisibleAction1_" + ys + ".ini");
        load(f.SLVisibleActionT, "SLVisibleActionT1_" + ys + ".ini");
        load(f.SLVisibleActionP, "SLVisibleActionP1_" + ys + ".ini");
    };
    // The crises of a turn as its events screen told them, which its contentment chart shows:
    // the state they were reckoned from is in no file.
    auto loadCrises = [&](int y) {
        const auto lines = readLines(CrisesHintFileName(1, y));
        if (!lines) return;
        f.CrisesHint.clear();
        for (std::size_t i = 0; i < lines->size(); ++i) f.CrisesHint += (i == 0 ? "" : "\r\n") + (*lines)[i];
    };
    // The saved turn is the turn the game goes on with, whatever files of later turns the folder
    // holds: a game played to its end, or left between the end of a turn and its save, has the
    // files of a turn after it, which the save never took.
    const auto savedLines = readLines("Act1.ini");
    const std::string act = plat::JoinPath(folder, "Act1.ini");
    const int32_t saved = savedLines ? SavedCurrentYear(f, *savedLines, act) : 0;
    if (savedLines && !(saved >= f.GetStartYear() && saved < f.GetEndYear() && (saved - f.GetStartYear()) % 5 == 0))
        throw NotContinued(f, act,
                           plat::FillIn(f.Tr("The saved turn %1 is no turn of this game."), {std::to_string(saved)}));

    // Every turn before the saved one whose files are all there is closed again as the program
    // closed it, from the game's first turn on; a refused file stops the replay.
    f.SetFileReading(announce);
    struct StopTelling {
        TfFunc& f;
        ~StopTelling() { f.SetFileReading({}); }
    } stopTelling{f};
    // Without a saved turn the game goes on at the last complete year, played again from the
    // turns before it as far as their files let them be closed.
    const int32_t resume = savedLines ? saved : LastCompleteYear(f);
    f.CatchUpYears(resume);
    const int open = f.OpenTurnYear();
    for (int y = f.GetStartYear(); y < open; y += 5) loadEventLists(y);

    if (const auto lines = readLines("SLDisplayedInfo1.ini")) f.SLDisplayedInfo.Assign(*lines);

    // The letter files are all checked before any of them changes the table.
    LetterHistory& letters = f.LetterWriters();
    std::optional<StringList> statuses[LetterHistory::kCultures];
    for (int c = 0; c < LetterHistory::kCultures; ++c) {
        const std::string name = "SLHistory_SLUsed1_" + std::to_string(c) + ".ini";
        statuses[c] = readLines(name);
        if (statuses[c] && !LetterHistory::ValidStatusLines(*statuses[c]))
            throw NotContinued(f, plat::JoinPath(folder, name),
                               f.Tr("A letter writer's status in it is not one that a letter writer can have."));
    }
    const auto greetingLines = readLines("SLHistory_YG1.ini");
    const auto deathLines = readLines("SLHistory_YD1.ini");
    if (greetingLines && !LetterHistory::ValidYearLines(*greetingLines))
        throw NotContinued(f, plat::JoinPath(folder, "SLHistory_YG1.ini"),
                           f.Tr("A greeting year in it is not a year of the game."));
    if (deathLines && !LetterHistory::ValidYearLines(*deathLines))
        throw NotContinued(f, plat::JoinPath(folder, "SLHistory_YD1.ini"),
                           f.Tr("A death year in it is not a year of the game."));
    for (int c = 0; c < LetterHistory::kCultures; ++c)
        if (statuses[c]) letters.ReplaceStatusList(c, *statuses[c]);
    if (greetingLines) letters.ApplyGreetingYearLines(*greetingLines);
    if (deathLines) letters.ApplyDeathYearLines(*deathLines);

    // The saved turn, as the save left it, once the replay has opened it. A save of a later
    // turn than the one opened is not taken: it needs the files of the turns between, which are
    // missing. The game then goes on at the turn its files opened, unless that turn is past the
    // game's end (a game that ended before it was ever saved): no turn is played after the end.
    if (savedLines && saved == open) {
        // The events the player saw and answered in the saved turn were saved with it; without
        // them the turn would go on as if none had happened.
        loadEventLists(saved);
        loadCrises(saved);
        if (!f.TakeSavedTurn(saved, false, announce))
            throw NotContinued(f, act, f.Tr("The saved turn cannot be read."));
        f.PutFileLines(*savedLines);
        return;
    }
    if (open > f.GetStartYear() && f.IsGameEnd(open))
        throw plat::FileError(f.Tr("This game has ended, and no turn of it was saved before its end.") + "\r\r" +
                              f.GameFolder());
    // A turn whose end-of-turn files are all there was ended: what its events did and the player's
    // answers to them, and the player's moves, are in those files alone. Opened again from the
    // turn before, it would go on as if none of its events had happened. So it goes on as the
    // files hold it, and stands as ended: it is closed again from them, the turn's books closed
    // once, as the game played closed it.
    if (!TurnEnded(f, open)) return;
    loadEventLists(open);
    loadCrises(open);
    if (!f.TakeEndedTurn(open, announce))
        throw NotContinued(f, f.TurnFileName(1, open, true),
                           f.Tr("The turn cannot be read from its end-of-turn files."));
}

}  // namespace vd
