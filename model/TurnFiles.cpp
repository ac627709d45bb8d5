// Turn files, the single-player save and the catch-up of a game's history.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "SaveMarker.h"
#include "TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"

using namespace vd;

namespace {

// A list file: the lines, each ended by CR LF, written so that a reader never sees half of it.
// Most lists come out as they were at the last save, and such a file is left as it is.
void SaveList(const std::string& path, const StringList& lines) {
    plat::WriteFileIfChanged(path, plat::JoinLines(lines, "\r\n"));
}

// Whether another program's file is there to be read. A link under its name is not: it is
// waited past, since the file's owner replaces it with the file when it writes it, and reading
// it would refuse it. A file that the system does not let us read, or one too large to be read,
// counts, so that the reader says why: the name is looked at, the file not opened.
bool TurnFileThere(const std::string& path) { return plat::FileItselfExists(path); }

// The key store's section of the files that this program handed in last: one entry for each
// game, slot and kind of file, the year and the bytes of the file (a path may hold what a name
// in the store may not, so the names and the bytes go in as their size and fingerprint).
constexpr const char* kHandedIn = "HandedIn";

std::string Fingerprinted(std::string_view bytes) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(plat::Fingerprint(bytes)));
    return std::to_string(bytes.size()) + "," + hex;
}

}  // namespace

std::string TfFunc::GameFolder() const { return plat::JoinPath(GameDir, GameName); }

std::string TfFunc::TurnFileName(int player, int year, bool fin) const {
    return plat::JoinPath(GameFolder(), TurnFileBaseName(player, year, fin));
}

std::string TfFunc::TurnFileBaseName(int player, int year, bool fin) {
    return std::to_string(player) + "-" + std::to_string(year) + (fin ? "Fin.ini" : ".ini");
}

void TfFunc::SetLetterHistory(vd::LetterHistory* history) {
    letterHistory_ = history ? history : &vd::ProgramLetterHistory();
}

void TfFunc::NoteHandedIn(const std::string& kind, std::string_view bytes) const {
    // A file handed in without its note would not be this program's own once it is started
    // again: its end of turn would stop there, and its draws would be drawn anew over those the
    // others may hold. So a note that cannot be written stops the write of the file, and the
    // close of the turn with it, which can be tried again.
    plat::WriteUserKey(kHandedIn, Fingerprinted(kind), std::to_string(CurrentYear) + "," + Fingerprinted(bytes));
}

bool TfFunc::NotedHandedIn(const std::string& kind, std::string_view bytes) const {
    return plat::ReadUserKey(kHandedIn, Fingerprinted(kind)) == std::to_string(CurrentYear) + "," + Fingerprinted(bytes);
}

TfFunc::OwnFile TfFunc::OwnTurnFile(bool fin) {
    const std::string path = TurnFileName(CurrentPlayer, CurrentYear, fin);
    const std::optional<std::string> bytes = plat::ReadFileBytes(path, plat::Links::Refuse);
    if (!bytes) {
        const plat::Unreadable why = plat::WhyUnreadable(path, plat::Links::Refuse);
        return why == plat::Unreadable::Missing || why == plat::Unreadable::Link ? OwnFile::None : OwnFile::Foreign;
    }
    if (bytes->empty()) return OwnFile::Empty;
    if (NotedHandedIn(TurnFileName(CurrentPlayer, 0, fin), *bytes)) return OwnFile::Own;
    std::vector<int64_t> values;
    if (StateText(CurrentPlayer, values) == *bytes) return OwnFile::Own;
    const bool ended = bytes->back() == '\n' || bytes->back() == '\r';
    return !ended || int(plat::SplitLineViews(*bytes).size()) < PlayerStateLineCount(CurrentYear) ? OwnFile::CutOff
                                                                                                  : OwnFile::Foreign;
}

void TfFunc::SaveTurnFile(bool fin) {
    // A turn taken from its end-of-turn files stands as they hold it: they, and the cuts file
    // beside them, are left as they are, and the end of the turn reads them back.
    if (fin && turnEnded_) return;
    const int p = CurrentPlayer;
    const std::string own = TurnFileName(p, CurrentYear, fin);
    // In a game of several programs a turn's files are written once: the others may have read
    // them. A program that plays a turn again (one started anew after it ended half way) leaves
    // what it wrote the first time, and the end of the turn reads it back with the others'
    // files. Its own turn file is written last, so once it is there all of the turn's are. A
    // file under its name that it did not write is not taken: the turn stops until it is gone.
    if (GameMode > 1) {
        const OwnFile found = OwnTurnFile(fin);
        if (found == OwnFile::Own) return;
        // What the reader finds in the file says why it is not taken: a game of several people
        // does not force its writes to the disk, so a power cut can leave a file empty or cut off.
        std::string why;
        if (found == OwnFile::Empty)
            why = Tr("This file under this program's own turn file's name is empty, as a power cut can leave it. "
                     "It is not taken: once it is removed, the turn can end.");
        else if (found == OwnFile::CutOff)
            why = Tr("This file under this program's own turn file's name is cut off: it ends before a whole turn "
                     "file ends, as a power cut can leave it. It is not taken: once it is removed, the turn can end.");
        else if (found == OwnFile::Foreign)
            why = Tr("This program did not write this file under its own turn file's name. It is not "
                     "taken: once it is removed, the turn can end.");
        if (!why.empty()) throw plat::FileError(Tr("The turn cannot be ended") + "\r\r" + own + "\r\r" + why);
    }
    // A single player's list goes with the save, whose marker names its version: written here
    // too, it would no longer be the save's if the program ended before the next save.
    if (fin && GameMode > 1)
        SaveList(plat::JoinPath(GameFolder(), "SLDisplayedInfo" + std::to_string(p) + ".ini"),
                 SLDisplayedInfo.Items());
    // Before the end-of-turn file: whoever finds that file finds the cuts beside it.
    if (fin) SaveCapacityCuts();
    // The host speaks for the computer-run regions. Their files are written before the host's
    // own: a joining program waits only for the human players' files, so once the host's file
    // exists the computer-run regions' files must already be there to be read.
    if (IsHost == 1)
        for (int i = 1; i <= 8; ++i)
            if (IsComputerRun(i)) WritePlayerState(i, TurnFileName(i, CurrentYear, fin));
    WritePlayerState(p, own, GameMode > 1 ? (fin ? HandedIn::EndOfTurn : HandedIn::NewYear) : HandedIn::No);
}

bool TfFunc::TurnHandedIn() { return turnEnded_ || (GameMode > 1 && OwnTurnFile(true) == OwnFile::Own); }

std::string TfFunc::CapacityCutsFileName(int player, int year) const {
    return plat::JoinPath(GameFolder(), std::to_string(player) + "-" + std::to_string(year) + "Cuts.ini");
}

// One line a cut, "Cut" + its number, "=", the code, "," and the share kept, written so that it
// reads back to the same bits; then, where the turn opened with the cut of obsolete units (a game
// played alone), "Obsolete=" and the five levels it was made against. Written every turn, also
// empty, so that no file of an earlier try of the turn is taken for this one's.
void TfFunc::SaveCapacityCuts() const {
    std::string text;
    if (eventCutsYear_ == CurrentYear) {
        int n = 0;
        for (const CapacityCut& c : eventCuts_) {
            char kept[64];
            const auto r = std::to_chars(kept, kept + sizeof kept, c.kept);
            text += "Cut" + std::to_string(++n) + "=" + std::to_string(c.code) + "," + std::string(kept, r.ptr) + "\r\n";
        }
    }
    if (obsoleteCutYear_ == CurrentYear) {
        text += "Obsolete=";
        for (int a = 0; a <= 4; ++a) text += (a ? "," : "") + std::to_string(obsoleteCutLevels_[std::size_t(a)]);
        text += "\r\n";
    }
    plat::WriteFileIfChanged(CapacityCutsFileName(CurrentPlayer, CurrentYear), text);
}

namespace {

// The five levels of an "Obsolete=" line's value, each a research level 0..30.
bool ParseObsoleteLevels(std::string_view value, TfFunc::ObsoleteLevels& levels) {
    for (int a = 0; a <= 4; ++a) {
        const auto comma = value.find(',');
        if ((comma == std::string_view::npos) != (a == 4)) return false;
        int32_t level = 0;
        if (!ParseFileInt32(value.substr(0, comma), level) || level < 0 || level > 30) return false;
        levels[std::size_t(a)] = level;
        if (comma != std::string_view::npos) value.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool TfFunc::ReadCapacityCuts(int player, int year, std::vector<CapacityCut>& cuts,
                              std::optional<ObsoleteLevels>* obsolete) const {
    cuts.clear();
    if (obsolete) obsolete->reset();
    const std::string name = CapacityCutsFileName(player, year);
    if (!plat::FileExists(name)) return true;
    const auto lines = plat::ReadTextLines(name, plat::Links::Refuse);
    if (!lines) {
        int error = 0;
        return ReportUnreadableFile(name, plat::WhyUnreadable(name, plat::Links::Refuse, &error), error);
    }
    // Every line is checked before the first cut is taken, so a bad file cuts nothing.
    std::optional<ObsoleteLevels> levels;
    for (std::size_t k = 0; k < lines->size(); ++k) {
        const std::string& line = (*lines)[k];
        const auto eq = line.find('=');
        // The obsolescence cut comes last, once, and only where the region's own program made it
        // as its turn opened: in a game played alone.
        if (eq != std::string::npos && std::string_view(line).substr(0, eq) == "Obsolete") {
            ObsoleteLevels l{};
            if (!PlayedAlone() || levels || k + 1 != lines->size() ||
                !ParseObsoleteLevels(std::string_view(line).substr(eq + 1), l)) {
                cuts.clear();
                return ReportInvalidFile(name, 'V', int(k) + 1);
            }
            levels = l;
            continue;
        }
        const auto comma = line.find(',', eq == std::string::npos ? 0 : eq);
        CapacityCut c;
        if (eq == std::string::npos || comma == std::string::npos ||
            !ParseFileInt32(std::string_view(line).substr(eq + 1, comma - eq - 1), c.code) ||
            !ParseFileReal(std::string_view(line).substr(comma + 1), c.kept) || c.code < 1 || c.code > 99 ||
            c.kept < 0 || c.kept > 1) {
            cuts.clear();
            return ReportInvalidFile(name, 'V', int(k) + 1);
        }
        cuts.push_back(c);
    }
    if (obsolete) *obsolete = levels;
    return true;
}

void TfFunc::CutCapacityFromFile(int player, int year) {
    std::vector<CapacityCut> cuts;
    std::optional<ObsoleteLevels> obsolete;
    if (!ReadCapacityCuts(player, year, cuts, &obsolete)) return;
    // The note of lost units is this program's own region's.
    const int32_t noted = CapacityLossNoted;
    for (const CapacityCut& c : cuts) DestroyCapacity(player, year, c.code, c.kept);
    if (obsolete) ObsoleteCapacity(player, year, *obsolete);
    CapacityLossNoted = noted;
}

void TfFunc::CutOtherHumanCapacity(int year) {
    for (int i = 1; i <= 8; ++i)
        if (i != CurrentPlayer && !IsComputerRun(i)) CutCapacityFromFile(i, year);
}

void TfFunc::TurnFilesStatus(bool fin, std::string& text) const {
    text.clear();
    // A program that waits for the others notices as soon as they do that the folder is gone.
    CheckGameFolder();
    // The host (slot 1) writes the climate and random-draw files of the new turn before its
    // new-year file; a joining program counts the host's new turn as there only when all three
    // are, so that it never goes on without the host's climate and draws.
    const bool hostFilesToo = !fin && IsHost == 0 && GameMode > 1;
    for (int i = 1; i <= 8; ++i) {
        const std::string name = TurnFileName(i, CurrentYear, fin);
        // A single player's program wrote every file of its folder itself, and reads them from
        // what it wrote (ReadAllPlayers): the file it wrote last for the region is there.
        if (GameMode == 1 && stateWritten_[std::size_t(i)].path == name) continue;
        if (TurnFileThere(name) &&
            !(hostFilesToo && i == 1 &&
              !(TurnFileThere(ClimateFileName(CurrentYear)) && TurnFileThere(RandomDrawFileName(CurrentYear)))))
            continue;
        if (IsComputerRun(i))
            text += 'C';
        else if (i == CurrentPlayer)
            text += 'X';
        else
            text += 'P';
    }
}

void TfFunc::ReadOtherPlayers() {
    if (PlayingWorld == 1 || GameMode == 1) return;
    const int y = CurrentYear;
    for (int i = 1; i <= 8; ++i) {
        if (i == CurrentPlayer) continue;
        const std::string fin = TurnFileName(i, y, true);
        ReadPlayerState(i, y, plat::FileExists(fin) ? fin : TurnFileName(i, y, false));
    }
}

void TfFunc::ReadAllPlayers(bool fin) {
    const int y = CurrentYear;
    // The lines of the last file read wait for TakeStateLines; those of the others are never
    // made.
    for (int i = 1; i <= 8; ++i) {
        const std::string name = TurnFileName(i, y, fin);
        // A single player's program has just written every one of these files itself, and no
        // other program writes into its game folder: a file is read from the bytes that were put
        // in place rather than from the disk. Its values go through the file's notation all the
        // same.
        const WrittenState& written = stateWritten_[std::size_t(i)];
        const std::string* bytes = GameMode == 1 && written.path == name ? &written.bytes : nullptr;
        int32_t before[5];
        for (int a = 0; a <= 4; ++a) before[a] = TechnologyLevel(i, y, a);
        ReadState(i, y, name, false, bytes);
        FollowReadResearchLevels(i, y, before, fin);
    }
}

// A level that a region's research changed holds in its own program from that year on; the
// file has the year alone, so the later years follow it here as they did there. A level that
// the region's turn changed and changed back (research lost and bought back within the turn)
// left its later years at that level too, while the file shows no change:
// so after a human region's end of turn every program, its own too, has the later years
// follow the year's level, and the region's data for later years no longer stands anywhere.
void TfFunc::FollowReadResearchLevels(int player, int year, const int32_t (&before)[5], bool endOfTurn) {
    const bool always = endOfTurn && !IsComputerRun(player);
    for (int a = 0; a <= 4; ++a) {
        const int32_t level = TechnologyLevel(player, year, a);
        if (always || level != before[a])
            for (int t = year + 1; t <= kLastYear; ++t) TechnologyLevel(player, t, a) = level;
    }
}

void TfFunc::SaveGame(bool showDialog) {
    if (GameMode != 1) return;
    // The save goes on whatever the player does in the slot dialog.
    if (showDialog && saveSlotDialog_) saveSlotDialog_();

    // The game is the last one in the settings before any file of its save is written: a save cut
    // off at any point leaves a game that Continue offers (from the whole save, or from its turn
    // files where the save's marker did not go in), never one that only a new game's cleanup finds.
    NameLastGame();
    // A turn taken from its end-of-turn files is kept by them, and Continue takes it from them
    // again. A save of it would be taken as a turn still to be played, whose end would book the
    // turn's money a second time.
    if (turnEnded_) return;
    // The files of the save are renamed into place together at its end, after its marker: a save
    // is whole or absent whenever the program ends (see plat::WriteBatch).
    const std::string g = GameFolder();
    const std::string marker = plat::JoinPath(g, vd::SaveMarkerName(CurrentPlayer));
    plat::WriteBatch batch(g);
    // The cuts that the turn's events made: Continue makes them again before it reads the save.
    // They are a file of the save, named by its marker, whatever was written before.
    SaveCapacityCuts();
    std::string acts[9];
    for (int p = 1; p <= 8; ++p) {
        acts[p] = plat::JoinPath(g, "Act" + std::to_string(p) + ".ini");
        WritePlayerState(p, acts[p]);
    }

    const int p = CurrentPlayer;
    const int y = CurrentYear;
    const std::string ps = std::to_string(p);
    const std::string ys = std::to_string(y);
    SaveList(plat::JoinPath(g, "SLDisplayedInfo" + ps + ".ini"), SLDisplayedInfo.Items());
    const StringList none;
    for (auto [lists, name] : {std::pair{&SLVisibleAction, "SLVisibleAction"}, std::pair{&SLVisibleActionT, "SLVisibleActionT"},
                               std::pair{&SLVisibleActionP, "SLVisibleActionP"}})
        SaveList(plat::JoinPath(g, name + ps + "_" + ys + ".ini"), lists->Exists(p, y) ? lists->At(p, y) : none);
    // The turn's crises as the events screen told them: Continue cannot reckon them again.
    plat::WriteFileIfChanged(plat::JoinPath(g, vd::CrisesHintFileName(p, y)), CrisesHint.empty() ? std::string() : CrisesHint + "\r\n");

    const LetterHistory& h = LetterWriters();
    for (int c = 0; c < LetterHistory::kCultures; ++c)
        SaveList(plat::JoinPath(g, "SLHistory_SLUsed" + ps + "_" + std::to_string(c) + ".ini"),
                 h.StatusLines(c));
    SaveList(plat::JoinPath(g, "SLHistory_YG" + ps + ".ini"), h.GreetingYearLines());
    SaveList(plat::JoinPath(g, "SLHistory_YD" + ps + ".ini"), h.DeathYearLines());

    // What Continue reads besides the save's own files reaches the disk before the marker names
    // the save: the game file, the settings that name the game, and what the close of the turn
    // before wrote as it closed and Continue closes the turn again from (every region's
    // end-of-turn and new-year files, the cuts, the climate of the closed year and the draws of
    // the new one). The files of earlier turns went with earlier saves; the new year's climate
    // goes with the next, once its turn has written it again. That doubles what a save spends
    // forcing files to the disk: on this machine, busy with eight builds, a save of a headless
    // game of three centuries took some 100 ms with these against 50 ms with its own files
    // alone (2 ms forcing nothing); the close up to the turn summary, some 23 ms, stays as it was.
    // The close starts forcing them on the file layer's thread while the player reads the summary
    // and the events (SyncSaveReliesOnSoon), and only what that has not forced by now is forced
    // here (in a game played through the windows, none of the files, even for a player who reads
    // nothing), with their folders, which that thread leaves to the save.
    plat::SyncFiles(SaveReliesOn());
    // The marker goes in before the first rename: a reader that finds the files of two saves
    // (the program ended between two renames) tells them apart, and the next start finishes the
    // save from the versions still waiting.
    batch.Commit(marker, vd::SaveMarkerText(y, g, batch.Files()));
    // The game goes on from its state as saved, as Continue will find it: the take reads the
    // saved states from the bytes that the save has just put in place.
    TakeTurn(y, true, true);
}

std::vector<std::string> TfFunc::SaveReliesOn() const {
    const int y = CurrentYear;
    std::vector<std::string> relied = {plat::JoinPath(GameDir, GameName + ".qxv"), plat::settings::SettingsFile()};
    if (const int closed = y - 5; closed >= StartYear) {
        for (int i = 1; i <= 8; ++i)
            for (const std::string& file : {TurnFileName(i, closed, true), CapacityCutsFileName(i, closed), TurnFileName(i, y, false)})
                relied.push_back(file);
        relied.push_back(ClimateFileName(closed));
        relied.push_back(RandomDrawFileName(y));
    }
    // The reload counters' other copies, which the turn moved with the settings' copy: a contest
    // package finds the three alike after a power cut too.
    const std::vector<std::string> counters = TurnLoadCopies();
    relied.insert(relied.end(), counters.begin(), counters.end());
    return relied;
}

void TfFunc::SyncSaveReliesOnSoon() {
    if (GameMode == 1) plat::SyncFilesSoon(SaveReliesOn());
}

void TfFunc::NameLastGame() {
    if (GameMode != 1) return;
    namespace keys = plat::settings;
    const std::string settings = keys::SettingsFile();
    const std::string lastGame = plat::JoinPath(GameDir, GameName + ".qxv");
    // The settings dialog makes the game's key among this machine's games with the game file; a
    // game file made otherwise gets it here, before the turn's files, rather than after the turn
    // summary (RecordTurnLoad). The game named last and its key go in with one write: a program
    // stopped between two writes would leave a last game that no cleanup ever removes.
    const bool changed = plat::ChangeFile(settings, [&](const std::string* bytes) {
        if (!bytes && plat::FileExists(settings)) throw plat::FileError("Cannot read " + settings);
        plat::IniDocument doc = bytes ? plat::IniDocument::Parse(*bytes) : plat::IniDocument();
        doc.Write(keys::kGames, keys::kLastGame, lastGame);
        if (!doc.Read(keys::kGamesList, GameName)) doc.Write(keys::kGamesList, GameName, "");
        return doc.Serialize();
    });
    if (changed) plat::SyncFiles({settings});
}

int32_t TfFunc::CatchUpYears(int before) { return ReplayPlayedTurns(before); }

bool TfFunc::CatchUpClosedTurns(const std::function<void()>& closed) {
    if (turnClimateYear_ < StartYear || !TurnReplayable(turnClimateYear_)) return false;
    ReplayPlayedTurns(INT32_MAX, closed, false);
    return true;
}
