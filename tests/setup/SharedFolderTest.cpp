// A game folder in the shared directory that someone swaps for a link in the middle of a game of
// two people: nothing is written through the link, and both programs stop and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/TfFunc.h"
#include "platform/HeldFolder.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Version.h"
#include "setup/GameFile.h"
#include "setup/SafeNames.h"
#include "setup/SessionDirectory.h"
#include "setup/SessionSettings.h"

extern char** environ;

using namespace vd;

namespace {

namespace fs = std::filesystem;

// An output that hands every complete line to a callback: the host's program reports each
// turn's world in its output, and the test acts between two turns on that report.
class LineWatcher : public std::streambuf {
public:
    explicit LineWatcher(std::function<void(const std::string&)> seen) : seen_(std::move(seen)) {}

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            seen_(line_);
            line_.clear();
        } else {
            line_ += char(c);
        }
        return c;
    }

private:
    std::function<void(const std::string&)> seen_;
    std::string line_;
};

std::string PlayerName(int slot) { return "Player" + std::to_string(slot); }

// Every file under the folder, links included, as paths relative to it.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(e.path(), folder).string());
    return names;
}

// A game of two people in a shared directory: the host's program is played here by the test,
// the joiner's runs on its own, its output and what it says each going to a file.
class TwoPlayerGame {
public:
    TwoPlayerGame() {
        o.dir = dir.File("Shared");
        o.startYear = 1900;
        o.endYear = 1950;
        o.seed = 1;
        o.regionDataDir = plat::JoinPath(program, "DataDefs");
        players.players = 2;
        id = sim::PlayersSessionId(o, players);
    }
    bool HasRegionData() const { return fs::exists(fs::path(program) / "DataDefs" / "R7.txt"); }

    void Start() {
        const std::string version = plat::ProgramVersionText();
        for (int k = 1; k <= 2; ++k) fs::create_directories(fs::path(o.dir) / (id + "-player" + std::to_string(k)) / "Add");
        // The session as the host prepares it, both people registered, slot k on region k - 1.
        const SessionDirectory session(o.dir);
        ASSERT_EQ(session.WriteDefinition(id, version, 2), SessionDirectory::PrepareStatus::Prepared);
        for (int k = 1; k <= 2; ++k) ASSERT_EQ(session.Join(PlayerName(k), version, true).number, k);
        GameFileSettings game = SinglePlayerGame(*FindScenario(o.scenario), o.startYear, o.endYear, 0, false, PlayerName(1), id, version);
        game.playersNo = 2;
        for (int k = 1; k <= kSessionPlayers; ++k) {
            game.regions[std::size_t(k)] = k - 1;
            game.players[std::size_t(k)] = k <= 2 ? PlayerName(k) : kComputerPlayer;
        }
        gameFile = GameFilePath(o.dir, id);
        WriteGameFile(gameFile, game);
        SpawnJoiner();
    }
    // The joiner's program, started (again) on the game; the seed of its events' generator is
    // its own (a program started anew draws other events than the one before).
    void SpawnJoiner(int seed = 1) {
        std::vector<std::string> args = {VERDANTH_SIM, "--player-slot", "2", "--game", gameFile, "--players", "2",
                                         "--scenario", std::to_string(o.scenario), "--start", "1900", "--end", "1950",
                                         "--dir", o.dir, "--seed", std::to_string(seed)};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&joiner, VERDANTH_SIM, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // The joiner's exit status once it has ended.
    int WaitForJoiner() {
        int status = 0;
        EXPECT_EQ(waitpid(joiner, &status, 0), joiner);
        joiner = 0;
        return status;
    }
    ~TwoPlayerGame() {
        if (joiner > 0) {
            ::kill(joiner, SIGKILL);
            waitpid(joiner, nullptr, 0);
        }
    }
    std::string JoinerSaid() const { return plat::ReadFileBytes(said).value_or(""); }
    // The joiner's program killed.
    void KillJoiner() {
        ::kill(joiner, SIGKILL);
        waitpid(joiner, nullptr, 0);
        joiner = 0;
    }
    // The joiner's "state" lines, one a turn.
    std::vector<std::string> JoinerStates() const {
        std::vector<std::string> states;
        for (const std::string& line : plat::ReadTextLines(output).value_or(std::vector<std::string>{}))
            if (line.starts_with("state ")) states.push_back(line);
        return states;
    }
    fs::path Folder() const { return fs::path(o.dir) / id; }

    const std::string program = fs::path(VERDANTH_SIM).parent_path().string();
    TempDir dir;
    sim::SimOptions o;
    sim::PlayersOptions players;
    std::string id;
    std::string gameFile;
    const std::string output = dir.File("joiner.out");
    const std::string said = dir.File("joiner.err");
    pid_t joiner = 0;
};

TEST(SharedGameFolder, SwappedForALinkMidGameNothingIsWrittenThroughItAndBothProgramsStopSayingWhy) {
    TwoPlayerGame g;
    if (!g.HasRegionData()) GTEST_SKIP() << "the program folder has no region data";
    ASSERT_NO_FATAL_FAILURE(g.Start());
    const sim::SimOptions& o = g.o;
    const sim::PlayersOptions& players = g.players;
    const std::string& id = g.id;
    const std::string& gameFile = g.gameFile;

    // The host plays here. Once both programs hold the world of 1905 the game folder is moved
    // away and a link to it takes its name, as anyone who may rename entries of the shared
    // directory can do: from then on a program that writes by the folder's name writes wherever
    // the link points.
    const fs::path folder = fs::path(o.dir) / id;
    const fs::path moved = fs::path(o.dir) / "moved";
    bool swapped = false;
    LineWatcher watcher([&](const std::string& line) {
        if (swapped || !line.starts_with("state 1905 ")) return;
        fs::rename(folder, moved);
        fs::create_directory_symlink(moved, folder);
        swapped = true;
    });
    std::ostream hostOut(&watcher);
    auto host = std::make_unique<TfFunc>();
    std::string stopped;
    try {
        sim::PlaySlot(*host, o, players, 1, gameFile, hostOut);
    } catch (const plat::FolderReplaced& e) {
        stopped = e.what();
    }
    const int status = g.WaitForJoiner();
    const std::string joinerSaid = g.JoinerSaid();

    ASSERT_TRUE(swapped);
    // Nothing was written after the swap: not the host's end of the turn of 1905, and no file of
    // the turn after it, which the joiner could only reach through the host's.
    std::vector<std::string> late;
    for (const std::string& name : Entries(moved))
        if (name == "1-1905Fin.ini" || name.find("1910") != std::string::npos) late.push_back(name);
    EXPECT_TRUE(late.empty()) << "written after the swap: " << ::testing::PrintToString(late);
    EXPECT_NE(stopped.find(folder.string() + " is no longer the folder in which the game was started"),
              std::string::npos)
        << stopped;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << joinerSaid;
    EXPECT_NE(joinerSaid.find(folder.string() + " is no longer the folder in which the game was started"),
              std::string::npos)
        << joinerSaid;
}

// A link planted under another player's future file name is no file of that player's yet: the
// host waits past it until the joiner writes its file in the link's place, and both programs
// hold one world to the end.
TEST(SharedGameFolder, ALinkPlantedUnderAnotherPlayersFutureFileIsWaitedPastAndTheWorldsAgree) {
    TwoPlayerGame g;
    if (!g.HasRegionData()) GTEST_SKIP() << "the program folder has no region data";
    ASSERT_NO_FATAL_FAILURE(g.Start());
    // Once the host holds the turn of 1905, the joiner's new-year file of 1910 is far ahead: it
    // comes after the host's end of that turn. The link leads to the joiner's file of 1905.
    const fs::path planted = g.Folder() / "2-1910.ini";
    const fs::path target = g.Folder() / "2-1905.ini";
    std::string targetBytes;
    std::vector<std::string> hostStates;
    LineWatcher watcher([&](const std::string& line) {
        if (!line.starts_with("state ")) return;
        hostStates.push_back(line);
        if (!line.starts_with("state 1905 ")) return;
        targetBytes = plat::ReadFileBytes(target.string()).value_or("");
        fs::create_symlink(target, planted);
    });
    std::ostream hostOut(&watcher);
    auto host = std::make_unique<TfFunc>();
    int hostResult = -1;
    EXPECT_NO_THROW(hostResult = sim::PlaySlot(*host, g.o, g.players, 1, g.gameFile, hostOut));
    const int status = g.WaitForJoiner();
    EXPECT_EQ(hostResult, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << g.JoinerSaid();
    ASSERT_FALSE(targetBytes.empty());
    EXPECT_EQ(hostStates, g.JoinerStates());
    EXPECT_EQ(hostStates.size(), 11u);
    EXPECT_FALSE(fs::is_symlink(planted));
    EXPECT_EQ(plat::ReadFileBytes(target.string()).value_or(""), targetBytes);
}

// The joiner's program killed in the middle of the game and started again: it plays the game
// again from its start, leaves every file that it wrote before (the host may have read them) as
// it was, and holds the host's world from the first turn it closes anew to the end.
TEST(SharedGameFolder, ARestartedPlayersProgramLeavesItsFilesAndGoesOnInTheHostsWorld) {
    TwoPlayerGame g;
    if (!g.HasRegionData()) GTEST_SKIP() << "the program folder has no region data";
    ASSERT_NO_FATAL_FAILURE(g.Start());
    auto joinerFiles = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(g.Folder()))
            if (e.path().filename().string().starts_with("2-"))
                files[e.path().filename().string()] = plat::ReadFileBytes(e.path().string()).value_or("");
        return files;
    };
    std::map<std::string, std::string> before;
    std::vector<std::string> hostStates;
    LineWatcher watcher([&](const std::string& line) {
        if (!line.starts_with("state ")) return;
        hostStates.push_back(line);
        if (!line.starts_with("state 1925 ")) return;
        g.KillJoiner();
        before = joinerFiles();
        g.SpawnJoiner(7);
    });
    std::ostream hostOut(&watcher);
    auto host = std::make_unique<TfFunc>();
    int hostResult = -1;
    EXPECT_NO_THROW(hostResult = sim::PlaySlot(*host, g.o, g.players, 1, g.gameFile, hostOut));
    const int status = g.WaitForJoiner();
    EXPECT_EQ(hostResult, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << g.JoinerSaid();
    ASSERT_GE(before.size(), 10u);
    const auto after = joinerFiles();
    for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
    // Its world from the turn that it closes first after the start on: the turns that it played
    // again before were closed with the host's climate files as the host rewrote them since.
    std::vector<std::string> joinerStates = g.JoinerStates();
    ASSERT_EQ(joinerStates.size(), hostStates.size());
    ASSERT_EQ(hostStates[6].substr(0, 11), "state 1930 ");
    joinerStates.erase(joinerStates.begin(), joinerStates.begin() + 6);
    hostStates.erase(hostStates.begin(), hostStates.begin() + 6);
    EXPECT_EQ(joinerStates, hostStates);
}

// A game folder that is a link when the game is built is refused before anything is written.
TEST(SharedGameFolder, ALinkInPlaceOfTheGameFolderIsRefusedWhenTheGameIsBuilt) {
    TempDir dir;
    fs::create_directories(dir.File("Target"));
    fs::create_directories(dir.File("Shared"));
    fs::create_directory_symlink(dir.File("Target"), dir.File("Shared/game"));
    try {
        plat::HeldFolder held(dir.File("Shared/game"));
        FAIL() << "a link was held";
    } catch (const plat::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("the game's folder is a link"), std::string::npos) << e.what();
    }
}

// A held folder is written and read through its descriptor, whatever its name comes to hold.
TEST(SharedGameFolder, AHeldFolderIsReadThroughItsDescriptorAndRefusesWritesOnceItsNameIsTaken) {
    TempDir dir;
    fs::create_directories(dir.File("game"));
    fs::create_directories(dir.File("Elsewhere"));
    const plat::HeldFolder held(dir.File("game"));
    const std::string file = plat::JoinPath(dir.File("game"), "1-1900.ini");
    plat::WriteFileAtomic(file, "a");
    fs::rename(dir.File("game"), dir.File("moved"));
    fs::create_directory_symlink(dir.File("Elsewhere"), dir.File("game"));
    EXPECT_FALSE(held.NameHolds());
    // What the folder held is still read from it.
    EXPECT_EQ(plat::ReadFileBytes(file).value_or(""), "a");
    EXPECT_TRUE(plat::FileExists(file));
    // Every way of writing refuses, and nothing lands anywhere.
    EXPECT_THROW(plat::WriteFileAtomic(file, "b"), plat::FolderReplaced);
    EXPECT_THROW(plat::WriteFileIfChanged(plat::JoinPath(dir.File("game"), "2-1900.ini"), "b"), plat::FolderReplaced);
    EXPECT_THROW(plat::ReplacementFile{plat::JoinPath(dir.File("game"), "x.ini")}, plat::FolderReplaced);
    EXPECT_TRUE(Entries(dir.File("Elsewhere")).empty());
    EXPECT_EQ(Entries(dir.File("moved")), std::vector<std::string>{"1-1900.ini"});
    EXPECT_EQ(plat::ReadFileBytes(dir.File("moved/1-1900.ini")).value_or(""), "a");
}

// A batch looks at its folder again at its commit: a folder replaced after the batch's writes
// refuses the commit, journal and all, and no version of the batch shows under its names.
TEST(SharedGameFolder, ABatchWhoseFolderIsReplacedBeforeItsCommitPutsNothingInPlace) {
    {
        TempDir dir;
        fs::create_directories(dir.File("game"));
        fs::create_directories(dir.File("Elsewhere"));
        const plat::HeldFolder held(dir.File("game"));
        const std::string file = plat::JoinPath(dir.File("game"), "Act1.ini");
        plat::WriteFileAtomic(file, "a");
        {
            plat::WriteBatch batch(dir.File("game"));
            plat::WriteFileAtomic(file, "b");
            plat::WriteFileAtomic(plat::JoinPath(dir.File("game"), "Act2.ini"), "c");
            fs::rename(dir.File("game"), dir.File("moved"));
            fs::create_directory_symlink(dir.File("Elsewhere"), dir.File("game"));
            EXPECT_THROW(batch.Commit(plat::JoinPath(dir.File("game"), "Save1.ini"), "j"), plat::FolderReplaced);
        }
        EXPECT_TRUE(Entries(dir.File("Elsewhere")).empty());
        EXPECT_EQ(Entries(dir.File("moved")), std::vector<std::string>{"Act1.ini"});
        EXPECT_EQ(plat::ReadFileBytes(dir.File("moved/Act1.ini")).value_or(""), "a");
        EXPECT_THROW(plat::WriteFileAtomic(file, "d"), plat::FolderReplaced);
    }
}

}  // namespace
