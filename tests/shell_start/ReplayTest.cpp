// The replay of a saved single-player game: a game played and saved by the model itself is
// built again from its game file and brought back to its saved turn, with its event lists,
// letter writers and climate; incomplete years, a missing saved turn, damaged files, a save (the
// first one too) that the program was killed in, files of turns after the saved one, and the
// plants that research left behind.
#include "StartFixture.h"

#include "KilledWrites.h"
#include "RegionFileFixture.h"
#include "model/EventRandom.h"
#include "model/SavedGameReplay.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SessionDirectory.h"
#include "setup/SessionSettings.h"
#include "setup/TfGameSettings.h"
#include "setup/TfInitGame.h"
#include "setup/TurnEvents.h"
#include "app/TfBackground.h"
#include "app/TfMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <sys/stat.h>

namespace {

unsigned long InodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned long>(st.st_ino) : 0;
}

// Whether the file or folder under the name, as it is now, was forced to the disk before the
// step of killed::Steps().
bool SyncedBefore(const std::vector<killed::Synced>& synced, const std::string& path, std::size_t step) {
    const unsigned long inode = InodeOf(path);
    return inode != 0 && std::any_of(synced.begin(), synced.end(),
                                     [&](const killed::Synced& s) { return s.step < step && s.inode == inode; });
}

class ReplayTest : public StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp();
        WriteGameFile(false);
    }

    // Continues the game that the start screen offers, as the program started again does: true
    // when it went on from its save of 1905, false when from the turn files of 1900.
    bool ContinueTheOfferedGame() {
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->RemoveOwnLeftovers();
        fMain->LoadGameHistory();
        const bool saved = std::filesystem::exists(InGame("Save1.ini"));
        EXPECT_EQ(fFunc->CurrentYear, saved ? 1905 : 1900);
        return saved;
    }

    void WriteGameFile(bool world, int startYear = 1900, int endYear = 1950) {
        vd::testing::GameFileOptions options;
        options.startYear = startYear;
        options.endYear = endYear;
        options.world = world;
        gameFile = dir.File("GamesDir/" + options.sessionId + ".qxv");
        std::filesystem::create_directories(dir.File("GamesDir"));
        vd::testing::WriteSinglePlayerGameFile(gameFile, options);
    }

    // Builds the game as Continue does and plays `turns` turns, saving after each as the game
    // does; the letter writers and the events of the last turn are set before the last save.
    // With `kill`, the program is killed before the kill-th rename of the last save (see
    // KilledWrites.h); savedRenames counts the renames of a last save that goes in whole.
    void PlayAndSave(int turns, int kill = -1) {
        Build();
        fFunc->BeginTurn();
        auto noWait = [](TfFunc&, bool, const std::string&) {};
        for (int t = 0; t < turns; ++t) ASSERT_FALSE(vd::TurnSequence::Run(*fFunc, noWait, EventsListed()));
        const int y = fFunc->CurrentYear;
        fFunc->SLVisibleAction.At(1, y) = {"Drought", "Recession"};
        fFunc->SLVisibleActionT.At(1, y) = {"1", "0"};
        fFunc->SLVisibleActionP.At(1, y) = {"0.125", "0.5"};
        fFunc->SLDisplayedInfo.Add("OilPeak");
        fFunc->LetterWriters().SetStatus(3, 4, ".");
        fFunc->LetterWriters().SetGreetingYear(3, 4, 1905);
        fFunc->LetterWriters().SetDeathYear(6, 9, 1910);
        SaveKilledAt(kill);
        savedYear = y;
        savedGDP = fFunc->GetGDP(1, y, false);
        savedDebt = fFunc->GetDebt(2, y);
    }

    // Saves the game as the turn sequence does: whole with kill -1, else killed before the
    // kill-th rename, or with countLinks the kill-th name change (see KilledWrites.h).
    // savedRenames counts the steps the save took, savedHash is the world after it.
    void SaveKilledAt(int kill, bool countLinks = false) {
        const int at = kill < 0 ? 1 << 30 : kill;
        if (countLinks)
            killed::AfterNameChanges(at);
        else
            killed::AfterRenames(at);
        if (kill < 0) {
            vd::TurnSequence::Save(*fFunc);
        } else {
            EXPECT_THROW(vd::TurnSequence::Save(*fFunc), plat::FileError);
        }
        savedRenames = killed::RenamesDone();
        killed::Resume();
        savedHash = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
    }

    void Build() {
        fFunc->SetCurrentPlayer(1);
        fFunc->SetIsHost(true);
        fInitGame->InitGameFromFile(gameFile);
    }

    // The events screen's side of a turn: the turn's events listed, none answered. (Some of
    // them, an abrupt rise of the sea, change the world as they are asked.)
    static vd::TurnSequence::Screens EventsListed() {
        vd::TurnSequence::Screens screens;
        screens.events = [] { vd::PrepareTurnEvents(*fFunc, true); };
        return screens;
    }
    // The end of the turn without its save: the turn closed and the new one opened as far as the
    // save, which never comes (the program ended there). True when the game ended.
    bool CloseTurnUnsaved() {
        auto noWait = [](TfFunc&, bool, const std::string&) {};
        if (vd::TurnSequence::CloseTurn(*fFunc, noWait)) return true;
        vd::TurnSequence::AfterSummary(*fFunc);
        EventsListed().events();
        vd::TurnSequence::ResearchAndCapacity(*fFunc);
        return false;
    }
    // The files of a single-player save in the game folder.
    std::vector<std::string> SaveFilesThere() const {
        std::vector<std::string> there;
        for (const auto& e : std::filesystem::directory_iterator(fFunc->GameFolder())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("Act") || name.starts_with("Save") || name.starts_with("SLHistory") ||
                name.starts_with("SLVisibleAction"))
                there.push_back(name);
        }
        std::sort(there.begin(), there.end());
        return there;
    }

    // Every file of the game folder removed, the folder kept: the game is played again from its
    // start.
    void ClearGameFolder() {
        for (const auto& e : std::filesystem::directory_iterator(fFunc->GameFolder())) std::filesystem::remove(e.path());
    }

    // The saved states and the save's marker: a game folder without its save.
    void RemoveTheSave() {
        for (int p = 1; p <= 8; ++p) std::filesystem::remove(InGame("Act" + std::to_string(p) + ".ini"));
        std::filesystem::remove(InGame("Save1.ini"));
    }
    // Every file of the game folder by name, with its bytes.
    std::map<std::string, std::string> FolderFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(fFunc->GameFolder()))
            files[e.path().filename().string()] = plat::ReadFileBytes(e.path().string()).value_or("<unreadable>");
        return files;
    }
    void RestoreFolder(const std::map<std::string, std::string>& files) {
        ClearGameFolder();
        for (const auto& [name, bytes] : files) plat::WriteFileAtomic(InGame(name), bytes);
    }

    std::string InGame(const std::string& name) const { return plat::JoinPath(fFunc->GameFolder(), name); }

    std::string gameFile;
    int savedYear = 0;
    double savedGDP = 0;
    double savedDebt = 0;
    uint64_t savedHash = 0;
    int savedRenames = 0;
};

TEST_F(ReplayTest, BringsASavedGameBackToItsSavedTurn) {
    PlayAndSave(2);
    ASSERT_EQ(savedYear, 1910);
    Build();
    ASSERT_EQ(fFunc->CurrentYear, 1900);
    ASSERT_NE(fFunc->GetGDP(1, 1910, false), savedGDP);
    fMain->show();
    fMain->LoadGameHistory();

    EXPECT_EQ(fFunc->CurrentYear, 1910);
    // The world that was played, to the last bit.
    EXPECT_EQ(fFunc->GetGDP(1, 1910, false), savedGDP);
    EXPECT_EQ(fFunc->GetDebt(2, 1910), savedDebt);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash);
    EXPECT_EQ(fFunc->SLVisibleAction.At(1, 1910), (vd::StringList{"Drought", "Recession"}));
    EXPECT_EQ(fFunc->SLVisibleActionT.At(1, 1910), (vd::StringList{"1", "0"}));
    EXPECT_EQ(fFunc->SLVisibleActionP.At(1, 1910), (vd::StringList{"0.125", "0.5"}));
    EXPECT_TRUE(fFunc->SLDisplayedInfo.Contains("OilPeak"));
    const vd::LetterHistory& letters = fFunc->LetterWriters();
    EXPECT_EQ(letters.Status(3, 4), ".");
    EXPECT_EQ(letters.GreetingYear(3, 4), 1905);
    EXPECT_EQ(letters.DeathYear(6, 9), 1910);
    EXPECT_EQ(letters.GreetingYear(0, 0), 0);
    // The climate files of the turns the game played are read, not written again.
    for (int y = 1900; y <= 1910; ++y)
        EXPECT_EQ(plat::FileExists(fFunc->ClimateFileName(y)), y % 5 == 0) << y;
    EXPECT_FALSE(fMain->lFile->isHidden());
    EXPECT_TRUE(fMain->lFile->text().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The progress line names each file as it comes, but the start screen is repainted, and takes its
// messages, no more often than a screen shows pictures: within one frame, once each.
TEST_F(ReplayTest, TheProgressLineIsRepaintedNoMoreOftenThanTheScreenShowsIt) {
    PlayAndSave(2);
    Build();
    fMain->show();
    QApplication::processEvents();
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } count;
    // The whole replay within one frame: time stands still, later than any frame before.
    using Clock = plat::OncePerFrame::Clock;
    struct StoppedClock {
        StoppedClock() {
            plat::OncePerFrame::SetClock([] { return Clock::time_point(Clock::duration::max() / 2); });
        }
        ~StoppedClock() { plat::OncePerFrame::SetClock(nullptr); }
    } stopped;
    fMain->lFile->installEventFilter(&count);
    fMain->LoadGameHistory();
    fMain->lFile->removeEventFilter(&count);

    ASSERT_EQ(fFunc->CurrentYear, 1910);
    // The line's own repaint, and perhaps the messages taken before the first file.
    EXPECT_GE(count.paints, 1);
    EXPECT_LE(count.paints, 2);
}

// Without the saved turn the game goes on at the last complete year (the last turn whose eight
// end-of-turn files are there), as that turn was ended, from the turns before it played again; a
// turn before it that cannot be closed from its files stops the replay there.
TEST_F(ReplayTest, WithoutTheSavedTurnResumesAtTheLastCompleteYear) {
    PlayAndSave(3);
    RemoveTheSave();
    plat::WriteFileAtomic(InGame("SLVisibleAction1_1910.ini"), "Drought\r\n");
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1910);
    // The events shown as that turn opened are shown with it again.
    EXPECT_EQ(fFunc->SLVisibleAction.At(1, 1910), vd::StringList{"Drought"});
    EXPECT_TRUE(fFunc->TurnHandedIn());

    // Any file of the close of a turn missing leaves the turn unclosed: a region's end-of-turn
    // file, a region's new-year file of the next turn, the climate file, the next turn's random
    // draws. A file under a name the game never writes is no file of the game.
    const std::string folder = fFunc->GameFolder();
    struct Case {
        std::string file;
        std::string renamed;
        int resumes;
    };
    const Case cases[] = {
        {"6-1910Fin.ini", "", 1905},
        {"6-1905Fin.ini", "", 1905},
        {"6-1905Fin.ini", "6-01905Fin.ini", 1905},
        {"6-1910.ini", "06-1910.ini", 1905},
        {"6-1910.ini", "6-1910.ini.bak", 1905},
        {"1905-Clim.dat", "1905-Clim.dat~", 1905},
        {"1910-RndEv.ini", "01910-RndEv.ini", 1905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " as " + c.renamed);
        const std::string path = plat::JoinPath(folder, c.file);
        const std::string aside = plat::JoinPath(folder, c.renamed.empty() ? "aside" : c.renamed);
        std::filesystem::rename(path, aside);
        Build();
        fMain->LoadGameHistory();
        EXPECT_EQ(fFunc->CurrentYear, c.resumes);
        std::filesystem::rename(aside, path);
    }
    // No complete year at all: the start year.
    for (const char* file : {"2-1900Fin.ini", "5-1905Fin.ini", "8-1910Fin.ini"})
        std::filesystem::rename(plat::JoinPath(folder, file), plat::JoinPath(folder, std::string(file) + "~"));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1900);
}

// Without its save, the game goes on at its last complete year as that turn was ended: what its
// events did (a financial crisis, told among its crises), the answers to them and the player's
// moves (a loan), as the turn's end-of-turn files hold them. The turn stands as handed in: its
// close reads those files back instead of closing the turn's books a second time, and opens the
// next turn as the game played opened it. A save meanwhile writes nothing, so that Continue finds
// the turn so again.
TEST_F(ReplayTest, WithoutTheSaveTheLastCompleteTurnGoesOnAsItWasEnded) {
    TfFunc::SetRandomDrawSeed(5);
    Build();
    TfFunc& f = *fFunc;
    f.BeginTurn();
    // The events screen's part of a turn: the turn's events listed, and a financial crisis that
    // strikes and is told.
    vd::TurnSequence::Screens screens;
    screens.events = [] {
        TfFunc& m = *fFunc;
        const int y = m.CurrentYear;
        vd::PrepareTurnEvents(m, true);
        m.FinancialCrisis(1, y) = 1;
        m.AddContentmentModifier(1, y, "Crises", -5);
        m.CrisesHint = "Financial crisis: -5.0";
    };
    auto noWait = [](TfFunc&, bool, const std::string&) {};
    ASSERT_FALSE(vd::TurnSequence::Run(f, noWait, screens));
    ASSERT_FALSE(vd::TurnSequence::Run(f, noWait, screens));
    ASSERT_EQ(f.CurrentYear, 1910);
    const double crises = f.ContentmentModCrises(1, 1910);
    ASSERT_LE(crises, -5);
    const vd::StringList shown = f.SLVisibleAction.At(1, 1910);
    f.AddDebtThisYear(1000);

    // The turn of 1910 closed, and the next one opened and saved; then the save is lost.
    const vd::DrawRandom draws = vd::ProgramDrawRandom();
    ASSERT_FALSE(vd::TurnSequence::CloseTurn(f, noWait));
    const double debt = f.Debt(1, 1910);
    const uint64_t closed = vd::CombinedHash(vd::SharedStateHashes(f));
    // The files of the turns (names that start with a year or a slot), as the close left them.
    auto turnFiles = [&] {
        std::map<std::string, std::string> files = FolderFiles();
        std::erase_if(files, [](const auto& e) { return !std::isdigit(static_cast<unsigned char>(e.first[0])); });
        return files;
    };
    const std::map<std::string, std::string> filesClosed = turnFiles();
    vd::TurnSequence::AfterSummary(f);
    screens.events();
    vd::TurnSequence::ResearchAndCapacity(f);
    vd::TurnSequence::Save(f);
    RemoveTheSave();

    Build();
    fMain->LoadGameHistory();
    ASSERT_EQ(f.CurrentYear, 1910);
    EXPECT_EQ(f.FinancialCrisis(1, 1910), 1);
    EXPECT_EQ(f.ContentmentModCrises(1, 1910), crises);
    EXPECT_EQ(f.CrisesHint, "Financial crisis: -5.0");
    EXPECT_EQ(f.SLVisibleAction.At(1, 1910), shown);
    EXPECT_EQ(f.Debt(1, 1910), debt);
    EXPECT_EQ(f.GetDebt(1, 1910), debt) << "the turn's borrowing is shown twice";
    EXPECT_TRUE(f.TurnHandedIn());
    f.SaveGame(false);
    EXPECT_FALSE(std::filesystem::exists(InGame("Act1.ini")) || std::filesystem::exists(InGame("Save1.ini")))
        << "the ended turn was saved as one to play";
    const uint64_t resumed = vd::CombinedHash(vd::SharedStateHashes(f));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(f)), resumed);
    EXPECT_TRUE(f.TurnHandedIn());

    // The program started again draws from a generator of its own: the closed turn's draws, and
    // the files and events that came of them, are the game's all the same.
    vd::ProgramDrawRandom() = draws;
    vd::ProgramDrawRandom().Next();
    ASSERT_FALSE(vd::TurnSequence::CloseTurn(f, noWait));
    EXPECT_EQ(f.CurrentYear, 1915);
    EXPECT_FALSE(f.TurnHandedIn());
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(f)), closed);
    const std::map<std::string, std::string> filesNow = turnFiles();
    for (const auto& [name, bytes] : filesClosed) {
        const auto it = filesNow.find(name);
        EXPECT_TRUE(it != filesNow.end() && it->second == bytes) << name;
    }
}

// A damaged or planted file in the middle of the saved game stops the replay with one message
// naming it (no message box of its own on the way): the game never goes on in a shorter history.
TEST_F(ReplayTest, ARefusedFileStopsTheReplayWithOneMessageNamingIt) {
    PlayAndSave(3);
    ASSERT_EQ(savedYear, 1915);
    const std::string turnFile = fFunc->TurnFileName(3, 1910, true);
    const std::string events = InGame("SLVisibleAction1_1905.ini");
    const std::string outside = dir.File("outside.ini");
    plat::WriteFileAtomic(outside, "Drought\r\n");
    struct Case {
        std::string file;
        std::function<void()> damage;
        const char* says;
    } cases[] = {
        {turnFile, [&] { plat::WriteFileAtomic(turnFile, "CurrentYear=1910\r\nNuclearWar=1073741824\r\n"); },
         "Invalid file format"},
        {events,
         [&] {
             std::filesystem::remove(events);
             std::filesystem::create_symlink(outside, events);
         },
         "It is a link"},
        // A region's file as a link, even to a copy of itself, is not followed.
        {turnFile,
         [&] {
             const std::string copy = dir.File("copy.ini");
             std::filesystem::rename(turnFile, copy);
             std::filesystem::create_symlink(copy, turnFile);
         },
         "It is a link"},
    };
    for (const Case& c : cases) {
        const auto bytes = plat::ReadFileBytes(c.file);
        ASSERT_TRUE(bytes) << c.file;
        c.damage();
        Build();
        try {
            fMain->LoadGameHistory();
            ADD_FAILURE() << c.file << " was taken";
        } catch (const plat::FileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        std::filesystem::remove(c.file);
        plat::WriteFileAtomic(c.file, *bytes);
    }
    // A turn file that goes missing after the replay found it, right before it is read: the
    // replay stops there too, rather than going on in an earlier turn.
    {
        const auto bytes = plat::ReadFileBytes(turnFile);
        ASSERT_TRUE(bytes);
        Build();
        try {
            vd::ReplaySavedGame(*fFunc, [&](const std::string& path) {
                if (path == turnFile) std::filesystem::remove(turnFile);
            });
            ADD_FAILURE() << "the replay went on without " << turnFile;
        } catch (const plat::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(turnFile), std::string::npos) << e.what();
        }
        plat::WriteFileAtomic(turnFile, *bytes);
    }
    // Mended, the game is whole again.
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash);
}

// The program killed between two renames of a save, at every stage from before the first to
// before the last: the next start takes the save whole, the new one once any of it is in place
// (its other files are waiting under their temporary names), file for file as the save would
// have gone in, and the one before otherwise.
TEST_F(ReplayTest, AKillBetweenTwoRenamesOfASaveLeavesItWholeAtTheNextStart) {
    PlayAndSave(2);
    const int renames = savedRenames;
    // The marker and the files that changed since the save at the end of the turn: the lists of
    // events and of what was shown, and three of the letter writers' files.
    ASSERT_GE(renames, 5);
    for (const int kill : {0, 1, 2, renames / 2, renames - 1}) {
        SCOPED_TRACE(kill);
        ClearGameFolder();
        PlayAndSave(2, kill);
        const auto killedFolder = FolderFiles();
        // The same save gone in whole, from the same model.
        vd::TurnSequence::Save(*fFunc);
        auto expected = FolderFiles();
        if (kill == 0) expected = killedFolder;
        std::erase_if(expected, [](const auto& file) { return file.first[0] == '.'; });
        ASSERT_NE(killedFolder, FolderFiles());
        RestoreFolder(killedFolder);

        Build();
        killed::AfterRenames(1 << 30);
        fFunc->RemoveOwnLeftovers();
        const std::vector<std::string> steps = killed::Steps();
        const std::vector<killed::Synced> synced = killed::SyncedFiles();
        killed::Resume();
        EXPECT_EQ(FolderFiles(), expected);
        // The versions put in place reach the disk, and their folder with their names, before the
        // copies that waited beside them are removed.
        const std::size_t removed = std::size_t(
            std::find_if(steps.begin(), steps.end(), [](const std::string& s) { return s.starts_with("remove ."); }) -
            steps.begin());
        bool finished = false;
        for (const auto& [name, bytes] : expected) {
            const auto before = killedFolder.find(name);
            if (before != killedFolder.end() && before->second == bytes) continue;
            finished = true;
            EXPECT_TRUE(SyncedBefore(synced, InGame(name), removed)) << name << " " << ::testing::PrintToString(steps);
        }
        EXPECT_EQ(finished, kill > 0);
        if (finished) {
            EXPECT_LT(removed, steps.size());
            EXPECT_TRUE(SyncedBefore(synced, fFunc->GameFolder(), removed)) << ::testing::PrintToString(steps);
        }
        fMain->LoadGameHistory();
        EXPECT_EQ(fFunc->CurrentYear, 1910);
        // Before the marker is in, the save before it: without what the last save added.
        EXPECT_EQ(fFunc->SLDisplayedInfo.Contains("OilPeak"), kill > 0);
    }
}

// A save counts as done once its marker is in, and by then everything Continue reads has reached
// the disk: each version of the save that waits for its rename, as it is written; a file of the
// save found holding what the save asked for; what the close of the turn wrote before the save
// (every region's end-of-turn and new-year files, the cuts, the climate, the draws); the game
// file and the settings that name the game; and the folders with their names. Then the marker
// under its temporary name, and its folder once the marker has its name; only then are the
// versions renamed into place. A power cut right after the save, which loses every file that had
// not reached the disk, leaves the game that Continue brings back as it was played. The close
// starts forcing its files on the file layer's thread: the first turn's save begins with the
// thread held before it has forced any, the second's once it has forced them all. A program that
// turns that off (the headless game) forces nothing.
TEST_F(ReplayTest, ASaveHasEverythingContinueReadsOnTheDiskBeforeItsMarkerGoesIn) {
    Build();
    fFunc->BeginTurn();
    const std::string folder = fFunc->GameFolder();
    const std::string sentinel = dir.File("sentinel");
    std::set<unsigned long> onDisk;
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        killed::AfterRenames(1 << 30);
        killed::HoldOtherThreads(turn == 1 ? "" : "sentinel");
        // Written while the thread forces nothing, so that it is not forced before the thread gets to it.
        if (turn == 2) plat::WriteFileAtomic(sentinel, "");
        ASSERT_FALSE(CloseTurnUnsaved());
        if (turn == 1) {
            // The settings that name the game have reached the disk before the close's first
            // file of the turn.
            const std::vector<std::string> close = killed::Steps();
            const auto first = std::find_if(close.begin(), close.end(), [](const std::string& s) {
                return s.starts_with("rename ") && s != "rename QXVSettings.ini";
            });
            const auto named = std::find(close.begin(), first, "rename QXVSettings.ini");
            ASSERT_NE(named, first) << ::testing::PrintToString(close);
            const auto onDisk = std::find(named, first, "sync QXVSettings.ini");
            EXPECT_NE(onDisk, first) << ::testing::PrintToString(close);
            EXPECT_NE(std::find(onDisk, first, "sync Add"), first) << ::testing::PrintToString(close);
        } else {
            // Whatever the close gave the thread, the thread has done.
            plat::SyncFilesSoon({sentinel});
            killed::WaitUntilHeld();
        }
        fFunc->SLVisibleAction.At(1, fFunc->CurrentYear) = {"Drought"};
        savedYear = fFunc->CurrentYear;
        vd::TurnSequence::Save(*fFunc);
        savedHash = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
        const std::vector<std::string> steps = killed::Steps();
        const std::vector<killed::Synced> synced = killed::SyncedFiles();
        killed::Resume();
        const std::size_t marker = std::size_t(std::find(steps.begin(), steps.end(), "rename Save1.ini") - steps.begin());
        ASSERT_LT(marker + 2, steps.size()) << ::testing::PrintToString(steps);
        EXPECT_TRUE(steps[marker - 1].starts_with("sync .Save1.ini.")) << steps[marker - 1];
        EXPECT_EQ(steps[marker + 1], "sync " + std::filesystem::path(folder).filename().string());
        const long renames = std::count_if(steps.begin() + long(marker) + 2, steps.end(), [](const std::string& s) { return s.starts_with("rename "); });
        EXPECT_GE(renames, 2);
        EXPECT_EQ(renames, long(steps.size() - marker - 2)) << ::testing::PrintToString(steps);
        // Forced to the disk before the marker; a file's version once, with this save or an earlier one.
        auto durable = [&](const std::string& path) {
            return SyncedBefore(synced, path, marker) ||
                   (std::filesystem::is_regular_file(path) && onDisk.contains(InodeOf(path)));
        };
        for (const std::string& path : {gameFile, Settings(), folder, dir.File("GamesDir"), dir.File("Add")})
            EXPECT_TRUE(durable(path)) << path;
        // The reload counters' copies in the user's key store and in the documents folder (or
        // the game folder), which the turn moved with the settings' copy.
        const std::string id = std::filesystem::path(gameFile).stem().string();
        std::string copy = plat::JoinPath(TfFunc::DocumentsDir(), "QyV", id + ".sgh");
        if (!std::filesystem::exists(copy)) copy = plat::JoinPath(folder, id + ".sgh");
        for (const std::string& path : {plat::UserKeyStoreFile(), copy}) {
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            EXPECT_TRUE(durable(path)) << path;
        }
        // The close's files reached the disk as the thread forced them, or at the save.
        const int closed = savedYear - 5;
        for (const std::string& path : {fFunc->TurnFileName(1, closed, true), fFunc->TurnFileName(4, savedYear, false),
                                        fFunc->ClimateFileName(closed), fFunc->RandomDrawFileName(savedYear)}) {
            EXPECT_TRUE(durable(path)) << path;
            const auto at = std::find_if(synced.begin(), synced.end(), [&](const killed::Synced& s) { return s.inode == InodeOf(path); });
            EXPECT_TRUE(at != synced.end() && at->ownThread == (turn == 1)) << path << " " << ::testing::PrintToString(steps);
        }

        // The power cut: the files that did not reach the disk with this save or an earlier one
        // are lost (put aside, to be put back as they were).
        for (const killed::Synced& s : synced)
            if (s.step < marker) onDisk.insert(s.inode);
        std::vector<std::string> lost;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (!onDisk.contains(InodeOf(e.path().string()))) lost.push_back(e.path().filename().string());
        std::filesystem::create_directories(dir.File("aside"));
        for (const std::string& name : lost) std::filesystem::rename(InGame(name), dir.File("aside/" + name));
        Build();
        fFunc->RemoveOwnLeftovers();
        fMain->LoadGameHistory();
        EXPECT_EQ(fFunc->CurrentYear, savedYear) << "lost " << ::testing::PrintToString(lost);
        EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash) << "lost " << ::testing::PrintToString(lost);
        // The game goes on from there, with every file back.
        for (const std::string& name : lost) std::filesystem::rename(dir.File("aside/" + name), InGame(name));
    }

    plat::SetDurableBatches(false);
    killed::AfterRenames(1 << 30);
    ASSERT_FALSE(CloseTurnUnsaved());
    vd::TurnSequence::Save(*fFunc);
    plat::SetDurableBatches(true);
    const std::vector<std::string> headless = killed::Steps();
    killed::Resume();
    EXPECT_NE(std::find(headless.begin(), headless.end(), "rename Save1.ini"), headless.end());
    EXPECT_EQ(std::count_if(headless.begin(), headless.end(), [](const std::string& s) { return s.starts_with("sync "); }), 0)
        << ::testing::PrintToString(headless);
}

// A batch forces to the disk, before its journal, every version that the journal names: one
// written for the batch, a second name of a file put in place earlier without a sync (a region's
// state that has not changed since its new-year file), and a file found holding what the batch
// asked for, put there earlier without a sync too; then their folder.
TEST(ABatchOnTheDisk, EveryVersionItsJournalNamesIsOnTheDiskBeforeTheJournal) {
    TempDir dir;
    const std::string twin = dir.File("2-1905.ini"), cuts = dir.File("1-1905Cuts.ini");
    plat::WriteFileAtomic(twin, "a region in 1905\r\n");
    plat::WriteFileAtomic(cuts, "Cut1=3,0.5\r\n");
    killed::AfterRenames(1 << 30);
    {
        plat::WriteBatch batch(dir.Path());
        plat::WriteFileIfChanged(dir.File("Act1.ini"), "the player's region\r\n");
        plat::WriteFileIfChanged(dir.File("Act2.ini"), "a region in 1905\r\n", twin);
        plat::WriteFileIfChanged(cuts, "Cut1=3,0.5\r\n");
        batch.Commit(dir.File("Save1.ini"), "marker\r\n");
    }
    const std::vector<std::string> steps = killed::Steps();
    const std::vector<killed::Synced> synced = killed::SyncedFiles();
    killed::Resume();
    ASSERT_EQ(InodeOf(dir.File("Act2.ini")), InodeOf(twin));
    const std::size_t journal = std::size_t(
        std::find_if(steps.begin(), steps.end(), [](const std::string& s) { return s.starts_with("sync .Save1.ini."); }) -
        steps.begin());
    ASSERT_LT(journal, steps.size()) << ::testing::PrintToString(steps);
    std::size_t last = 0;
    for (const char* name : {"Act1.ini", "Act2.ini", "1-1905Cuts.ini"}) {
        const unsigned long inode = InodeOf(dir.File(name));
        const auto at = std::find_if(synced.begin(), synced.end(), [&](const killed::Synced& s) { return s.inode == inode; });
        ASSERT_TRUE(at != synced.end() && at->step < journal) << name << " " << ::testing::PrintToString(steps);
        last = std::max(last, at->step);
    }
    const unsigned long folder = InodeOf(dir.Path());
    EXPECT_TRUE(std::any_of(synced.begin(), synced.end(),
                            [&](const killed::Synced& s) { return s.inode == folder && s.step > last && s.step < journal; }))
        << ::testing::PrintToString(steps);
}

// A power cut at any step of a game's turns never leaves the settings, the user's key store or the
// documents folder's copy of the reload counters empty, and from the first save on never without
// any of them or the game file. No folder with a name whose bytes have not reached the disk is
// forced, though the turn writes the settings and the counters anew while the file layer's thread
// forces the close's files; and the folders that a first game makes for itself, the key store and
// the counters reach the disk in theirs. The player picks a chart in each turn, which the settings
// keep. In each turn the thread is slowed to a few syncs for each step of the player's thread, or
// held at one of the close's files (the settings, the climate) while the turn writes the
// settings anew, or at everything.
TEST_F(ReplayTest, APowerCutAtAnyStepLeavesTheSettingsAndTheReloadCounters) {
    const std::string docs = dir.File("Documents");
    TfFunc::SetDocumentsDir(docs);
    struct DocumentsBack {
        ~DocumentsBack() { TfFunc::SetDocumentsDir(""); }
    } back;
    plat::SetUserKeyStoreFile(dir.File("config/Verdanth/UserKeys.ini"));
    const std::string id = std::filesystem::path(gameFile).stem().string();
    const std::vector<std::string> files = {Settings(), plat::UserKeyStoreFile(), plat::JoinPath(docs, "QyV/" + id + ".sgh"),
                                            gameFile};
    // The program's first game: a new game makes the games folder.
    std::filesystem::remove_all(dir.File("GamesDir"));
    killed::AfterRenames(1 << 30);
    const killed::PowerCuts cuts(dir.Path(), files);
    fGameSettings->Prepare(QStringLiteral("Single"));
    WriteGameFile(false);
    Build();
    fFunc->BeginTurn();
    auto noWait = [](TfFunc&, bool, const std::string&) {};
    struct Turn {
        int slowedTo;         // syncs a step, or
        const char* heldAt;   // the file at which the thread is held ("" at everything)
    };
    int turns = 0;
    for (const Turn turn : {Turn{1, ""}, Turn{0, "QXVSettings.ini"}, Turn{0, ""}, Turn{0, "Clim.dat"}, Turn{0, ""},
                            Turn{0, "QXVSettings.ini"}, Turn{2, ""}, Turn{4, ""}}) {
        SCOPED_TRACE(turn.heldAt);
        SCOPED_TRACE(turn.slowedTo);
        plat::WriteIni(Settings(), "InfoGraph", "1_1", std::to_string(++turns));
        if (turn.slowedTo > 0)
            killed::SlowOtherThreads(turn.slowedTo);
        else
            killed::HoldOtherThreads(turn.heldAt);
        ASSERT_FALSE(vd::TurnSequence::CloseTurn(*fFunc, noWait));
        if (turn.slowedTo == 0) killed::WaitUntilHeld();
        vd::TurnSequence::AfterSummary(*fFunc);
        if (turn.slowedTo == 0 && *turn.heldAt) killed::LetHeldGo();
        EventsListed().events();
        vd::TurnSequence::ResearchAndCapacity(*fFunc);
        vd::TurnSequence::Save(*fFunc);
        killed::Resume();
    }
    const std::vector<std::string> steps = killed::Steps();
    const auto left = cuts.Cuts();
    const std::size_t saved = std::size_t(std::find(steps.begin(), steps.end(), "rename Save1.ini") - steps.begin());
    ASSERT_LT(saved, steps.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        // The cuts that leave the file empty, and those after the first save that leave it not whole.
        std::vector<std::string> empty, lost;
        for (std::size_t step = 0; step < left.size(); ++step) {
            const std::string cut = std::to_string(step) + " " + steps[step];
            if (left[step][f] == killed::PowerCuts::Left::Empty) empty.push_back(cut);
            if (step >= saved && left[step][f] != killed::PowerCuts::Left::Whole) lost.push_back(cut);
        }
        EXPECT_EQ(empty, std::vector<std::string>{}) << files[f];
        lost.resize(std::min<std::size_t>(lost.size(), 3));
        EXPECT_EQ(lost, std::vector<std::string>{}) << files[f];
    }
}

// A batch forces each version of a file to the disk once: a file that the program found as the batch
// asks for it, put there without a sync, is forced at the first batch and not at the next; a
// version that a batch wrote, or that the program forced before (a region's state that the close
// forced, linked under a second name), is not forced again while it stands unchanged. The folder
// is forced with each batch.
TEST(ABatchOnTheDisk, ForcesEachVersionOfAFileOnce) {
    TempDir dir;
    const std::string found = dir.File("SLHistory_YD1.ini"), twin = dir.File("2-1905.ini");
    const std::string folder = std::filesystem::path(dir.Path()).filename().string();
    plat::WriteFileAtomic(found, "00=0\r\n");
    plat::WriteFileAtomic(twin, "a region in 1905\r\n");
    plat::SyncFiles({twin});
    auto save = [&] {
        killed::AfterRenames(1 << 30);
        {
            plat::WriteBatch batch(dir.Path());
            plat::WriteFileIfChanged(dir.File("Act1.ini"), "the player's region\r\n");
            plat::WriteFileIfChanged(dir.File("Act2.ini"), "a region in 1905\r\n", twin);
            plat::WriteFileIfChanged(found, "00=0\r\n");
            batch.Commit(dir.File("Save1.ini"), "marker\r\n");
        }
        std::set<unsigned long> forced;
        for (const killed::Synced& s : killed::SyncedFiles()) forced.insert(s.inode);
        killed::Resume();
        std::vector<std::string> names;
        for (const char* name : {"Act1.ini", "Act2.ini", "SLHistory_YD1.ini", "Save1.ini"})
            if (forced.contains(InodeOf(dir.File(name)))) names.push_back(name);
        if (forced.contains(InodeOf(dir.Path()))) names.push_back(folder);
        return names;
    };
    EXPECT_EQ(save(), (std::vector<std::string>{"Act1.ini", "SLHistory_YD1.ini", "Save1.ini", folder}));
    EXPECT_EQ(save(), std::vector<std::string>{folder});
}

// Files that the file layer's thread starts forcing to the disk ahead of a SyncFiles of them are on
// the disk with their folder when SyncFiles returns, whatever the thread has done by then: what
// it has not forced, SyncFiles forces itself; what it has forced is not forced again unless the
// name holds another version by now; the folder SyncFiles forces after the files, and the thread
// never; and a failure that the thread met stops SyncFiles, naming the file, though forcing the
// file again would succeed.
TEST(FilesForcedSoon, AreOnTheDiskWithTheirFolderWhenSyncFilesReturns) {
    TempDir dir;
    const std::vector<std::string> files = {dir.File("1-1905Fin.ini"), dir.File("1-1910.ini"), dir.File("1905-Clim.dat")};
    const std::string folder = std::filesystem::path(dir.Path()).filename().string();
    int version = 0;
    auto write = [&] {
        for (const std::string& file : files) plat::WriteFileAtomic(file, "version " + std::to_string(++version) + "\r\n");
    };
    // A file that the thread is given after them, and at which it is held: it has done the files
    // by then. Each case has its own, since the thread may still be held at the last case's.
    auto holdAfter = [&](const std::string& name) {
        plat::WriteFileAtomic(dir.File(name), "");
        killed::HoldOtherThreads(name);
        plat::SyncFilesSoon(files);
        plat::SyncFilesSoon({dir.File(name)});
        killed::WaitUntilHeld();
    };
    // The files and the folder that SyncFiles forced itself.
    auto forcedBySyncFiles = [&] {
        std::set<unsigned long> own;
        for (const killed::Synced& s : killed::SyncedFiles())
            if (s.ownThread) own.insert(s.inode);
        std::vector<std::string> names;
        for (const std::string& path : files)
            if (own.contains(InodeOf(path))) names.push_back(std::filesystem::path(path).filename().string());
        if (own.contains(InodeOf(dir.Path()))) names.push_back(folder);
        return names;
    };
    const std::vector<std::string> all = {"1-1905Fin.ini", "1-1910.ini", "1905-Clim.dat", folder};

    // The thread has forced nothing yet.
    write();
    killed::AfterRenames(1 << 30);
    killed::HoldOtherThreads();
    plat::SyncFilesSoon(files);
    plat::SyncFiles(files);
    EXPECT_EQ(forcedBySyncFiles(), all);
    killed::Resume();

    // The thread has forced them all, then a new version of one took its name.
    write();
    killed::AfterRenames(1 << 30);
    holdAfter("done");
    plat::WriteFileAtomic(files[1], "a later version\r\n");
    plat::SyncFiles(files);
    EXPECT_EQ(forcedBySyncFiles(), (std::vector<std::string>{"1-1910.ini", folder}));
    killed::Resume();

    // The thread has forced the files, and left their folder alone: SyncFiles forces the folder, and
    // not the files again.
    write();
    killed::AfterRenames(1 << 30);
    holdAfter("forced");
    for (const killed::Synced& s : killed::SyncedFiles())
        EXPECT_FALSE(!s.ownThread && s.inode == InodeOf(dir.Path())) << "the thread forced the folder";
    plat::SyncFiles(files);
    EXPECT_EQ(forcedBySyncFiles(), std::vector<std::string>{folder});
    killed::Resume();

    // The thread failed to force them.
    write();
    killed::AfterRenames(1 << 30);
    killed::FailOtherThreads();
    holdAfter("failed");
    try {
        plat::SyncFiles(files);
        ADD_FAILURE() << "a failure to force a file to the disk went unreported";
    } catch (const plat::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(files[0]), std::string::npos) << e.what();
    }
    killed::Resume();
}

// When the versions waiting under their temporary names are gone too, the save is not taken:
// one message names a file that is not the save's, and the game does not go on.
TEST_F(ReplayTest, ASaveThatCannotBeFinishedIsRefusedWithOneMessage) {
    PlayAndSave(2, 3);
    for (const auto& e : std::filesystem::directory_iterator(fFunc->GameFolder()))
        if (e.path().filename().string()[0] == '.') std::filesystem::remove(e.path());
    Build();
    fFunc->RemoveOwnLeftovers();
    try {
        fMain->LoadGameHistory();
        ADD_FAILURE() << "a save of two versions was taken";
    } catch (const plat::FileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("The saved game is not whole"), std::string::npos) << message;
        EXPECT_NE(message.find(fFunc->GameFolder()), std::string::npos) << message;
    }
    // A save without a marker, as games were saved before, is read as it is.
    std::filesystem::remove(InGame("Save1.ini"));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1910);
}

// The first save of a game, killed at its steps (a file linked or renamed under a name): at its
// first, amid the files it links under temporary names, right before and at its marker, right
// after it, amid its renames and at its last. The next start finds the save whole, or none of
// it, never some of its files; Continue then goes on from the whole save, or from the turn files
// alone as if the game had not been saved.
TEST_F(ReplayTest, AKilledFirstSaveIsFoundWholeOrNotAtAll) {
    auto firstTurn = [&](int kill) {
        // The same draws in every try, so that every try plays the same turn.
        TfFunc::SetRandomDrawSeed(5);
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->BeginTurn();
        ASSERT_FALSE(CloseTurnUnsaved());
        fFunc->SLVisibleAction.At(1, 1905) = {"Drought"};
        fFunc->SLDisplayedInfo.Add("OilPeak");
        fFunc->LetterWriters().SetStatus(3, 4, ".");
        SaveKilledAt(kill, true);
    };
    // Once to make this the last game in the settings, which a save changes the first time only.
    firstTurn(-1);
    ClearGameFolder();
    firstTurn(-1);
    const int steps = savedRenames;
    const std::vector<std::string> names = killed::NamesGiven();
    const int marker = int(std::find(names.begin(), names.end(), "Save1.ini") - names.begin());
    ASSERT_LT(marker, steps);
    const uint64_t wholeHash = savedHash;
    const auto saveFiles = SaveFilesThere();
    ASSERT_GE(saveFiles.size(), 8u + 1u + 3u + 8u + 2u);
    std::vector<int> kills = {0, marker / 2, marker - 1, marker, marker + 1, (marker + steps) / 2, steps - 1};
    kills.erase(std::unique(kills.begin(), kills.end()), kills.end());
    for (const int kill : kills) {
        SCOPED_TRACE(kill);
        ClearGameFolder();
        firstTurn(kill);
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->RemoveOwnLeftovers();
        const auto there = SaveFilesThere();
        ASSERT_TRUE(there.empty() || there == saveFiles) << there.size() << " of " << saveFiles.size();
        // Nothing before the marker is in, everything once it is.
        EXPECT_EQ(there.empty(), kill <= marker);
        fMain->LoadGameHistory();
        // Without the save, the game goes on at the turn its files hold closed, as it was ended.
        EXPECT_EQ(fFunc->CurrentYear, there.empty() ? 1900 : 1905);
        EXPECT_EQ(fFunc->TurnHandedIn(), there.empty());
        EXPECT_EQ(fFunc->SLDisplayedInfo.Contains("OilPeak"), !there.empty());
        EXPECT_EQ(fFunc->LetterWriters().Status(3, 4), there.empty() ? "" : ".");
        if (!there.empty()) {
            EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), wholeHash);
        }
    }
}

// The first save of a game killed at each of its writes (the settings' entry that makes it the
// last game among them), and the program started again a while later: the game is offered by
// Continue, which goes on from the whole save or, before the save's marker, from the turn's files
// alone; or it was never named there, and a new game's cleanup removes it with nothing left of
// the save, in the settings' folder either. A new game never removes a game that Continue offers.
TEST_F(ReplayTest, AKilledFirstSaveLeavesAGameThatContinueOffersOrNothingAtAll) {
    const std::string id = std::filesystem::path(gameFile).stem().string();
    auto leftovers = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.File("Add")))
            if (e.path().filename().string().starts_with(".")) found.push_back(e.path().filename().string());
        return found;
    };
    auto firstTurn = [&](int kill) {
        // This machine made the game, and no game was saved before it.
        plat::WriteIni(Settings(), "GamesList", id, "x");
        plat::DeleteIniKey(Settings(), "Games", "0S");
        TfFunc::SetRandomDrawSeed(5);
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->BeginTurn();
        ASSERT_FALSE(CloseTurnUnsaved());
        fFunc->SLDisplayedInfo.Add("OilPeak");
        SaveKilledAt(kill, true);
    };
    firstTurn(-1);
    const int steps = savedRenames;
    ASSERT_GE(steps, 20);
    const std::string folder = dir.File("GamesDir/" + id);
    for (int kill = 0; kill < steps; ++kill) {
        SCOPED_TRACE(kill);
        for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
        firstTurn(kill);
        // The program started again a while later: what the killed one was writing has not
        // changed since.
        for (const auto& e : std::filesystem::directory_iterator(dir.File("Add")))
            std::filesystem::last_write_time(e.path(), std::filesystem::last_write_time(e.path()) - std::chrono::hours(1));
        ASSERT_TRUE(fBackground->SettingsFileWritable());
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        const bool offered = plat::ReadIni(Settings(), "Games", "0S") == gameFile;
        // A save whose marker is in is whole or can be finished: its game is offered.
        EXPECT_TRUE(offered || !std::filesystem::exists(plat::JoinPath(folder, "Save1.ini")));
        if (offered) {
            const bool saved = ContinueTheOfferedGame();
            EXPECT_EQ(fFunc->SLDisplayedInfo.Contains("OilPeak"), saved);
        }
        // A new game's cleanup.
        fFunc->GameName = "Another";
        fFunc->DeleteOrphanGames();
        EXPECT_EQ(std::filesystem::exists(gameFile), offered);
        EXPECT_EQ(std::filesystem::exists(folder), offered);
        if (!offered) {
            WriteGameFile(false);
            std::filesystem::create_directories(folder);
        }
    }
}

// A new game killed at each step of its files (a file linked or renamed under a name, the
// settings' among them), from its preparation in the games folder as the settings dialog makes it
// (the session's definition, the player's registration, the game's key among this machine's
// games, the game file) through its build and the close of its first turn to its first save,
// and the program started again a while later. A turn that the game closed is never lost to a
// new game's cleanup: Continue offers the game, and goes on from its save or, without it, plays
// the closed turn again from its files. Nothing that the killed game left stays for good: once
// another game is the last one, a new game's cleanup removes its game file, its folder and its
// entries in the settings and the documents folder, as it removes at once a game that Continue
// does not offer.
TEST_F(ReplayTest, AFirstGameKilledAtAnyStepLosesNoClosedTurnAndLeavesNothingForGood) {
    const std::string id = std::filesystem::path(gameFile).stem().string();
    const std::string folder = dir.File("GamesDir/" + id);
    const std::string docs = dir.File("Documents");
    const std::string perUser = plat::JoinPath(docs, "QyV/" + id + ".sgh");
    const std::string game = plat::ReadFileBytes(gameFile).value();
    TfFunc::SetDocumentsDir(docs);
    struct DocumentsBack {
        ~DocumentsBack() { TfFunc::SetDocumentsDir(""); }
    } back;
    auto noWait = [](TfFunc&, bool, const std::string&) {};
    const std::string games = dir.File("GamesDir");
    const char* version = "v0.1.0 build 0";
    // The steps the game took before it was killed.
    auto firstGame = [&](int kill, bool dialog = true) {
        // Nothing of the game yet (nor of a try before), and no game saved before it. A game file
        // that the settings dialog did not make is there from the start, without an entry among
        // this machine's games.
        std::filesystem::remove_all(folder);
        std::filesystem::remove(gameFile);
        std::filesystem::remove(perUser);
        std::filesystem::remove(plat::JoinPath(games, "Verdanth.def"));
        for (const auto& e : std::filesystem::directory_iterator(games))
            if (e.path().filename().string().starts_with(".")) std::filesystem::remove(e.path());
        plat::DeleteIniKey(Settings(), "GamesList", id);
        plat::DeleteIniKey(Settings(), "Games", "0S");
        if (!dialog) {
            std::filesystem::create_directories(folder);
            plat::WriteFileAtomic(gameFile, game);
        }
        TfFunc::SetRandomDrawSeed(5);
        killed::AfterNameChanges(kill < 0 ? 1 << 30 : kill);
        try {
            if (dialog) {
                // A single player's session prepared in the games folder, the player registered
                // without a name; at the dialog's start the game's entry, then its game file.
                const vd::SessionDirectory session(games);
                if (session.WriteDefinition(id, version, 1) != vd::SessionDirectory::PrepareStatus::Prepared ||
                    session.Join("", version, false).status != vd::JoinStatus::Registered)
                    throw plat::FileError("killed");
                vd::StartGameFile(Settings(), gameFile,
                                  vd::SinglePlayerGame(*vd::FindScenario(5), 1900, 1950, 0, false, "Tester", id, version));
            }
            Build();
            fFunc->LetterWriters().ResetHistory();
            fFunc->RemoveOwnLeftovers();
            fFunc->DeleteOrphanGames();
            fFunc->BeginTurn();
            EXPECT_FALSE(vd::TurnSequence::Run(*fFunc, noWait, EventsListed()));
        } catch (const plat::FileError&) {
        }
        const int done = killed::RenamesDone();
        killed::Resume();
        return done;
    };
    auto turnClosed = [&] {
        bool closed = plat::FileExists(plat::JoinPath(folder, "1900-Clim.dat")) &&
                      plat::FileExists(plat::JoinPath(folder, "1905-RndEv.ini"));
        for (int p = 1; p <= 8; ++p)
            for (const std::string& name : {std::to_string(p) + "-1900Fin.ini", std::to_string(p) + "-1905.ini"})
                closed = closed && plat::FileExists(plat::JoinPath(folder, name));
        return closed;
    };
    // Temporary files, but for those of the documents folder's probe, which the next probe removes.
    auto leftovers = [&](const std::string& in, bool probes = false) {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(in)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with(".") && (probes || !name.starts_with(".QyV.sgh."))) found.push_back(e.path().string());
        }
        return found;
    };
    const int steps = firstGame(-1);
    const std::vector<std::string> names = killed::NamesGiven();
    ASSERT_EQ(plat::ReadFileBytes(gameFile), game);
    ASSERT_TRUE(turnClosed());
    ASSERT_TRUE(plat::FileExists(plat::JoinPath(folder, "Save1.ini")));
    ASSERT_GE(steps, 40);
    int closedUnsaved = 0;
    auto killedAt = [&](int kill, bool dialog) {
        SCOPED_TRACE(kill);
        firstGame(kill, dialog);
        const bool closed = turnClosed();
        // The program started again a while later: what the killed one was writing has not
        // changed since.
        for (const std::string& in : {dir.File("Add"), games, docs})
            for (const auto& e : std::filesystem::recursive_directory_iterator(in))
                std::filesystem::last_write_time(e.path(), std::filesystem::last_write_time(e.path()) - std::chrono::hours(1));
        ASSERT_TRUE(fBackground->SettingsFileWritable());
        EXPECT_EQ(leftovers(dir.File("Add")), std::vector<std::string>{});
        // What its preparation was writing in the games folder is gone, and so is a game folder
        // whose game file never came.
        for (const auto& e : std::filesystem::directory_iterator(games))
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
        EXPECT_TRUE(std::filesystem::exists(gameFile) || !std::filesystem::exists(folder));
        const bool offered = plat::ReadIni(Settings(), "Games", "0S") == gameFile;
        EXPECT_TRUE(offered || !closed);
        if (offered) closedUnsaved += closed && !ContinueTheOfferedGame();
        // A new game's cleanup, and the next one's once another game is the last.
        fFunc->GameName = "Another";
        fFunc->DeleteOrphanGames();
        EXPECT_EQ(std::filesystem::exists(gameFile), offered);
        EXPECT_EQ(std::filesystem::exists(folder), offered);
        plat::WriteIni(Settings(), "Games", "0S", dir.File("GamesDir/Another.qxv"));
        fFunc->DeleteOrphanGames();
        EXPECT_FALSE(std::filesystem::exists(gameFile));
        EXPECT_FALSE(std::filesystem::exists(folder));
        EXPECT_EQ(plat::IniDocument::Load(Settings())->Read("GamesList", id), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(perUser));
        if (std::filesystem::exists(docs)) {
            EXPECT_EQ(leftovers(docs), std::vector<std::string>{});
        }
    };
    for (int kill = 0; kill < steps; ++kill) killedAt(kill, true);
    // Some steps fell between the close of the turn and the marker of its save.
    EXPECT_GT(closedUnsaved, 0);
    // A game file that the settings dialog did not make, killed at every step from its first
    // write up to its first turn's file, and before its first turn's summary (the close's first
    // file, its last): the close made the game the last one and one of this machine's in one
    // write, first. (Killed before any write, the game file is no game of this machine's.)
    firstGame(-1, false);
    const std::vector<std::string> unmade = killed::NamesGiven();
    const int firstTurnFile = int(std::find(unmade.begin(), unmade.end(), "1-1900Cuts.ini") - unmade.begin());
    for (int kill = 1; kill <= firstTurnFile + 1; ++kill) killedAt(kill, false);
    killedAt(int(std::find(unmade.begin(), unmade.end(), "1-1905.ini") - unmade.begin()) + 1, false);
    // The next game that ends a turn probes the documents folder again.
    firstGame(-1);
    EXPECT_EQ(leftovers(docs, true), std::vector<std::string>{});
}

// The save of a later turn, killed at its steps, with the save before it in place with its
// marker. The next start finds the new save whole once its marker is in, and the save before it
// otherwise, from which the turn is played again: its files are written anew, and a game
// continued from that save holds the world played.
TEST_F(ReplayTest, AKilledSaveOfALaterTurnIsFoundWholeOrAsTheSaveBefore) {
    auto noWait = [](TfFunc&, bool, const std::string&) {};
    uint64_t firstHash = 0;
    // Two turns, the first saved whole, the second's save killed at `kill` (with -1 not killed).
    auto play = [&](int kill) {
        TfFunc::SetRandomDrawSeed(5);
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->BeginTurn();
        ASSERT_FALSE(vd::TurnSequence::Run(*fFunc, noWait, EventsListed()));
        firstHash = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
        ASSERT_FALSE(CloseTurnUnsaved());
        fFunc->SLVisibleAction.At(1, 1910) = {"Drought"};
        fFunc->SLVisibleActionP.At(1, 1910) = {"0.25"};
        SaveKilledAt(kill, true);
    };
    Build();
    ClearGameFolder();
    play(-1);
    const int steps = savedRenames;
    const std::vector<std::string> names = killed::NamesGiven();
    const int marker = int(std::find(names.begin(), names.end(), "Save1.ini") - names.begin());
    ASSERT_LT(marker, steps);
    const uint64_t wholeHash = savedHash;
    const auto saveFiles = SaveFilesThere();
    std::vector<int> kills = {0, marker / 2, marker - 1, marker, marker + 1, (marker + steps) / 2, steps - 1};
    std::sort(kills.begin(), kills.end());
    kills.erase(std::unique(kills.begin(), kills.end()), kills.end());
    for (const int kill : kills) {
        SCOPED_TRACE(kill);
        ClearGameFolder();
        play(kill);
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->RemoveOwnLeftovers();
        fMain->LoadGameHistory();
        const bool newSave = kill > marker;
        EXPECT_EQ(fFunc->CurrentYear, newSave ? 1910 : 1905);
        EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), newSave ? wholeHash : firstHash);
        if (newSave) {
            EXPECT_EQ(fFunc->SLVisibleAction.At(1, 1910), (vd::StringList{"Drought"}));
            continue;
        }
        // The turn played again and saved: the files the killed save left are written anew, and
        // the game continued from them is the game played.
        ASSERT_FALSE(vd::TurnSequence::Run(*fFunc, noWait, EventsListed()));
        const uint64_t played = vd::CombinedHash(vd::SharedStateHashes(*fFunc));
        const vd::StringList shown = fFunc->SLVisibleAction.At(1, 1910);
        EXPECT_EQ(SaveFilesThere(), saveFiles);
        Build();
        fFunc->LetterWriters().ResetHistory();
        fFunc->RemoveOwnLeftovers();
        fMain->LoadGameHistory();
        EXPECT_EQ(fFunc->CurrentYear, 1910);
        EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), played);
        EXPECT_EQ(fFunc->SLVisibleAction.At(1, 1910), shown);
        EXPECT_NE(shown, (vd::StringList{"Drought"}));
    }
}

// Continue goes on at the saved turn, whatever files of later turns the folder holds: a game
// played to its end (its last turn's files are there, its last save is of the turn before), one
// ending in 2200, and one whose program ended between the end of a turn and its save. The saved
// turn comes back as played, its events with it, and is played again; no turn is played past the
// game's end. A game that ended before anything of it was saved is not continued.
TEST_F(ReplayTest, ContinueGoesOnAtTheSavedTurnWhateverLaterFilesThereAre) {
    struct Case {
        const char* what;
        int start, end;
        int turns;  // turns played and saved before the last one closed
        bool ends;  // the turn closed after the last save ends the game
    } cases[] = {
        {"played to its end", 1900, 1915, 2, true},
        {"played to its end in 2200", 2190, 2200, 1, true},
        {"left between a turn's end and its save", 1900, 1950, 2, false},
    };
    auto noWait = [](TfFunc&, bool, const std::string&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteGameFile(false, c.start, c.end);
        PlayAndSave(c.turns);
        ASSERT_EQ(savedYear, c.start + 5 * c.turns);
        ASSERT_EQ(CloseTurnUnsaved(), c.ends);

        Build();
        fMain->LoadGameHistory();
        EXPECT_EQ(fFunc->CurrentYear, savedYear);
        EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash);
        EXPECT_EQ(fFunc->SLVisibleAction.At(1, savedYear), (vd::StringList{"Drought", "Recession"}));
        EXPECT_EQ(vd::TurnSequence::Run(*fFunc, noWait, EventsListed()), c.ends);
        EXPECT_EQ(fFunc->CurrentYear, savedYear + 5);
        ClearGameFolder();
    }

    // A game whose first turn ended it before it was ever saved goes on at that turn as it was
    // ended, and its close ends the game again.
    WriteGameFile(false, 1900, 1905);
    Build();
    fFunc->BeginTurn();
    ASSERT_TRUE(CloseTurnUnsaved());
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1900);
    EXPECT_TRUE(fFunc->TurnHandedIn());
    EXPECT_TRUE(vd::TurnSequence::CloseTurn(*fFunc, noWait));
}

// A saved turn that is no turn of the game (its end year, one off the game's five-year steps, one
// before its start) is not continued: one message names the file and the year. A save without
// its marker is read as it is, so its saved state is all there is to go by.
TEST_F(ReplayTest, ASavedTurnThatIsNoTurnOfTheGameIsRefusedNamed) {
    PlayAndSave(2);
    std::filesystem::remove(InGame("Save1.ini"));
    const std::string act = InGame("Act1.ini");
    const std::vector<std::string> saved = plat::ReadTextLines(act).value();
    for (const int year : {1950, 1907, 1895}) {
        SCOPED_TRACE(year);
        std::vector<std::string> lines = saved;
        lines[0] = "CurrentYear=" + std::to_string(year);
        plat::WriteFileAtomic(act, plat::JoinLines(lines));
        Build();
        try {
            fMain->LoadGameHistory();
            ADD_FAILURE() << "continued at " << year;
        } catch (const plat::FileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(act), std::string::npos) << message;
            EXPECT_NE(message.find("The saved turn " + std::to_string(year) + " is no turn of this game."),
                      std::string::npos)
                << message;
        }
    }
}

// In a German program the messages of a save that cannot be continued and of a file that cannot
// be written are German.
TEST_F(ReplayTest, TheSavesAndTheWritesMessagesAreInTheProgramsLanguage) {
    WriteSetting("General", "Language", "2");
    fMain->ChooseLanguageAndTranslate();
    PlayAndSave(2);
    auto said = [&] {
        Build();
        try {
            fMain->LoadGameHistory();
        } catch (const plat::FileError& e) {
            return std::string(e.what());
        }
        return std::string("continued");
    };
    const std::string act = InGame("Act1.ini");
    std::vector<std::string> lines = plat::ReadTextLines(act).value();
    const std::string saved = plat::JoinLines(lines);
    lines[0] = "CurrentYear=1950";
    plat::WriteFileAtomic(act, plat::JoinLines(lines));
    std::string message = said();
    EXPECT_NE(message.find("Das gespeicherte Spiel ist unvollständig"), std::string::npos) << message;
    EXPECT_NE(message.find("Diese Datei enthält nicht, was beim Speichern dorthin geschrieben wurde"), std::string::npos)
        << message;
    std::filesystem::remove(InGame("Save1.ini"));
    message = said();
    EXPECT_NE(message.find("Die gespeicherte Runde 1950 ist keine Runde dieses Spiels."), std::string::npos) << message;
    plat::WriteFileAtomic(act, saved);
    // A saved year or letter history that is no such thing.
    const struct {
        const char* file;
        const char* text;
        const char* said;
    } damaged[] = {
        {"Act1.ini", "CurrentYear=later\r\n", "Ihr gespeichertes Jahr (CurrentYear) ist keine ganze Zahl."},
        {"Act1.ini", "Year=1905\r\n", "Sie nennt kein gespeichertes Jahr (CurrentYear)."},
        {"SLHistory_SLUsed1_3.ini", "?\r\n", "Darin steht für einen Briefschreiber ein Status, den es nicht gibt."},
        {"SLHistory_YG1.ini", "34=2300\r\n", "Ein Jahr des ersten Briefs darin ist kein Jahr des Spiels."},
        {"SLHistory_YD1.ini", "34=2300\r\n", "Ein Todesjahr darin ist kein Jahr des Spiels."},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.file);
        const std::string path = InGame(d.file);
        const std::string kept = plat::ReadFileBytes(path).value();
        plat::WriteFileAtomic(path, d.text);
        message = said();
        EXPECT_EQ(message.find("Das gespeicherte Spiel kann nicht fortgesetzt werden\r\r" + path + "\r\r"), 0u) << message;
        EXPECT_NE(message.find(d.said), std::string::npos) << message;
        plat::WriteFileAtomic(path, kept);
    }

    std::filesystem::create_directories(InGame("folder"));
    try {
        plat::WriteFileAtomic(InGame("folder"), "x");
        ADD_FAILURE() << "written";
    } catch (const plat::FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Die Datei kann nicht geschrieben werden\r\r" + InGame("folder") +
                                             "\r\rDas ist ein Ordner, keine Datei.");
    }
}

// A game played alone cuts the units that research left behind as its turn opens; research
// bought back later in the turn leaves the cut as it was, and Continue makes it again from the
// turn's cuts file, to the world played.
TEST_F(ReplayTest, ContinueCutsTheObsoleteUnitsAsTheTurnsOpeningCutThem) {
    WriteGameFile(false, 1980, 2030);
    Build();
    fFunc->BeginTurn();
    TfFunc& f = *fFunc;
    // Coal research is sold off when the turn of 1985 opens (the events screen stands for
    // whatever made it fall), far below the level at which the units of 1975 were built.
    const int area = 1;
    int32_t before = 0;
    const int32_t levelThen = f.GetResearchLevel(1, 1975, area);
    ASSERT_GE(levelThen, 5);
    auto units = [&] { return f.ExtractionBuilt(1, 1975, vd::ukCoal); };
    vd::TurnSequence::Screens screens;
    screens.events = [&] {
        before = units();
        f.InvestInResearch(area, -1000000000, false);
    };
    auto noWait = [](TfFunc&, bool, const std::string&) {};
    ASSERT_FALSE(vd::TurnSequence::Run(f, noWait, screens));
    ASSERT_GT(before, 0);
    ASSERT_LE(f.GetResearchLevel(1, 1985, area), levelThen - 3);
    const int32_t cut = units();
    EXPECT_LT(cut, before);
    // Bought back within the turn: the cut stays, and the end of the turn makes no other.
    f.InvestInResearch(area, 1000000000, false);
    ASSERT_GE(f.GetResearchLevel(1, 1985, area), levelThen);
    ASSERT_FALSE(vd::TurnSequence::Run(f, noWait));
    EXPECT_EQ(units(), cut);
    const uint64_t played = vd::CombinedHash(vd::SharedStateHashes(f));

    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1990);
    EXPECT_EQ(units(), cut);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), played);
}

// The letter files are all checked before any of them is taken.
TEST_F(ReplayTest, ADamagedLetterFileLeavesTheWholeLetterHistoryAlone) {
    PlayAndSave(1);
    plat::WriteFileAtomic(InGame("SLHistory_YD1.ini"), "69=2300\r\n");
    Build();
    fFunc->LetterWriters().ResetHistory();
    EXPECT_THROW(fMain->LoadGameHistory(), plat::FileError);
    EXPECT_EQ(fFunc->LetterWriters().Status(3, 4), "");
    EXPECT_EQ(fFunc->LetterWriters().GreetingYear(3, 4), 0);
}

// A game of the whole world closes its turns from all eight regions' files, as a game of one
// region does; the world is played again to the last bit.
TEST_F(ReplayTest, InWorldPlayTheWorldIsReplayedFromAllEightFiles) {
    WriteGameFile(true);
    PlayAndSave(2);
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1910);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*fFunc)), savedHash);

    RemoveTheSave();
    std::filesystem::remove(fFunc->TurnFileName(8, 1905, true));
    Build();
    fMain->LoadGameHistory();
    EXPECT_EQ(fFunc->CurrentYear, 1900);
}

TEST_F(ReplayTest, ADamagedLetterHistoryEndsTheReplayAndRestoresTheCursor) {
    PlayAndSave(1);
    plat::WriteFileAtomic(InGame("SLHistory_YG1.ini"), "34=19x5\r\n");
    Build();
    EXPECT_THROW(fMain->LoadGameHistory(), std::exception);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(fMain->lFile->text().isEmpty());

    plat::WriteFileAtomic(InGame("SLHistory_YG1.ini"), "");
    plat::WriteFileAtomic(InGame("Act1.ini"), "CurrentYear=later\r\n");
    Build();
    EXPECT_THROW(fMain->LoadGameHistory(), std::exception);
}

}  // namespace
