// The session directory without windows: preparing, joining, the refusals, claiming numbers
// under a race, and the host's poll.
#include "setup/SessionDirectory.h"

#include "platform/IniFile.h"
#include "setup/SafeNames.h"
#include "../platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vd::JoinStatus;
using vd::SessionDirectory;

// The version the definition stores and a joiner has to present. The OtherBuildNumber case changes
// only its last digit, 4 to 5, and that alone is a mismatch.
constexpr const char* kVersion = "v1.2.3 build 4";
// Names three things in these tests: the Session ID in the definition, the folder that holds the
// registrations, and the game file (this id plus .qxv) whose presence means the game has started.
constexpr const char* kId = "2011-05-20-14-33-07";

// Googletest builds a new fixture object for each test, so each one starts with its own directory
// and no definition, registration or game file from another test.
class SessionTest : public ::testing::Test {
protected:
    // A prepared session with the host (or single player) registered as number 1.
    void Prepare(const std::string& hostName = "Host") {
        // The definition has to come first, because Join reads the session id and version from it
        // and answers NotPrepared without it. A failed ASSERT in this helper ends the helper, not
        // the test that called it.
        ASSERT_EQ(session.WriteDefinition(kId, kVersion, 1), SessionDirectory::PrepareStatus::Prepared);
        // The last argument says whether a name is required. It is false only for an empty
        // hostName, the single player; with true, an empty name is refused as NameEmpty.
        const auto host = session.Join(hostName, kVersion, !hostName.empty());
        ASSERT_EQ(host.status, JoinStatus::Registered);
        ASSERT_EQ(host.number, 1);
    }
    // For n = 3 this gives 2011-05-20-14-33-07/3.ini inside the temporary directory.
    std::string Registration(int n) const { return dir.File(std::string(kId) + "/" + std::to_string(n) + ".ini"); }

    // Has to stay above session: members are initialised in the order they are declared, and
    // session takes its path from dir.
    TempDir dir;
    SessionDirectory session{dir.Path()};
};

TEST(SessionNames, SessionIdIsADateAndTimeThatEveryProgramAccepts) {
    const std::string id = vd::NewSessionId();
    // Ten characters of date, a dash and eight of time make 19. ASSERT rather than EXPECT, since
    // the loop below indexes up to 16 and must not run on a shorter string.
    ASSERT_EQ(id.size(), 19u) << id;
    for (std::size_t i : {4u, 7u, 10u, 13u, 16u}) EXPECT_EQ(id[i], '-') << id;
    // The id becomes a folder name and part of a file name, so it has to pass the same check that
    // stops an id such as ../../etc.
    EXPECT_TRUE(vd::IsSafeName(id));
}

TEST(SessionNames, ThePlayerNameRuleTakesWhatPeopleAreCalledAndNothingThatBreaksAFile) {
    using vd::NameProblem;
    // "ä" takes two bytes in UTF-8, so this is 50 characters in 100 bytes. It is accepted below,
    // and one more letter makes 51 characters and is refused; a limit counted in bytes would fail
    // the first of these.
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += "ä";  // characters, not bytes, are counted
    // Outer blanks are dropped before the name is judged: "  Bea  " passes, " AI " is still
    // reserved and " \t " counts as empty, while a tab inside a name is invalid. "AI" is reserved
    // only in capitals. The name with a zero byte needs its length, 7, or the string would end
    // after "Bea"; the override is split from "eL" because the hex escape would otherwise take the
    // e as a further digit.
    const struct {
        std::string name;
        NameProblem problem;
    } cases[] = {
        {"Ada_L.1-x", NameProblem::None},
        {"Zoë Lee", NameProblem::None},
        {"O'Brien, Jr. (Team #2)!", NameProblem::None},
        {"Анна-Мария", NameProblem::None},
        {"李小龙", NameProblem::None},
        {"  Bea  ", NameProblem::None},
        {"ai", NameProblem::None},
        {fifty, NameProblem::None},
        {"", NameProblem::Empty},
        {" \t ", NameProblem::Empty},
        {"AI", NameProblem::Reserved},
        {" AI ", NameProblem::Reserved},
        {fifty + "a", NameProblem::Invalid},
        {"a=b", NameProblem::Invalid},
        {"[Bea]", NameProblem::Invalid},
        {"../x", NameProblem::Invalid},
        {"x\\y", NameProblem::Invalid},
        {"Bea\nLee", NameProblem::Invalid},
        {"Bea\tLee", NameProblem::Invalid},
        {std::string("Bea\0Lee", 7), NameProblem::Invalid},
        {"Bea\x7f", NameProblem::Invalid},
        {"Bea\xe2\x80\xae" "eL", NameProblem::Invalid},  // a right-to-left override
        {"Zo\xc3", NameProblem::Invalid},               // not UTF-8
        {"Zo\xc0\xab", NameProblem::Invalid},           // an overlong form
    };
    for (const auto& c : cases) EXPECT_EQ(vd::CheckPlayerName(c.name), c.problem) << c.name;
}

TEST_F(SessionTest, HostAndTwoJoinersRegisterInTurnAndTheHostSeesThem) {
    Prepare();
    // Reads the file itself instead of asking SessionDirectory, so the section and key names are
    // pinned too and not merely that writing and reading agree.
    EXPECT_EQ(plat::ReadIni(dir.File("Verdanth.def"), "Preparation Settings", "Session ID"), kId);
    EXPECT_EQ(plat::ReadIni(dir.File("Verdanth.def"), "Preparation Settings", "VersionNo"), kVersion);
    EXPECT_EQ(plat::ReadIni(dir.File("Verdanth.def"), "Preparation Settings", "Players No"), "1");

    // The caller passes no session id: Join takes it from the definition and hands it back in
    // sessionId. With 1.ini there, Bea gets 2 and then Cid 3.
    const auto bea = session.Join("Bea", kVersion, true);
    const auto cid = session.Join("Cid", kVersion, true);
    EXPECT_EQ(bea.status, JoinStatus::Registered);
    EXPECT_EQ(bea.number, 2);
    EXPECT_EQ(cid.number, 3);
    EXPECT_EQ(cid.sessionId, kId);
    EXPECT_EQ(plat::ReadIni(Registration(3), "PlayerName", "PlayerName"), "Cid");

    // The poll updates a list the caller keeps. It reads 1.ini as well, so the host is entered
    // beforehand and must not be counted again: 1 plus Bea and Cid gives 3.
    vd::JoinedPlayers joined;
    joined.names[1] = "Host";
    joined.count = 1;
    const auto poll = session.PollPlayers(kId, joined);
    EXPECT_TRUE(poll.changed);
    EXPECT_EQ(joined.count, 3);
    EXPECT_EQ(joined.names[2], "Bea");
    EXPECT_EQ(joined.names[3], "Cid");
    // With no new file and no new name the same list is left as it was, and changed says so.
    EXPECT_FALSE(session.PollPlayers(kId, joined).changed);

    // Bea leaves before the start: the host keeps her entry; the next joiner takes 4, since
    // numbers follow the highest file, and a later one that gets 2 replaces her name.
    session.RemoveRegistration(kId, 2);
    EXPECT_FALSE(fs::exists(Registration(2)));
    EXPECT_EQ(session.Join("Dan", kVersion, true).number, 4);
    session.PollPlayers(kId, joined);
    EXPECT_EQ(joined.names[2], "Bea");
    EXPECT_EQ(joined.count, 4);
    // Only 1.ini is left after these two removals, as 2.ini went earlier. The highest number is
    // then 1, so the next joiner gets 2.
    session.RemoveRegistration(kId, 4);
    session.RemoveRegistration(kId, 3);
    EXPECT_EQ(session.Join("Eve", kVersion, true).number, 2);
    // A new name in a number already known is a change but not a further player: Eve replaces Bea
    // and the count stays 4, although 3.ini and 4.ini are gone.
    EXPECT_TRUE(session.PollPlayers(kId, joined).changed);
    EXPECT_EQ(joined.names[2], "Eve");
    EXPECT_EQ(joined.count, 4);
}

TEST_F(SessionTest, TheSinglePlayerRegistersWithoutAName) {
    Prepare("");
    EXPECT_EQ(plat::ReadIni(Registration(1), "PlayerName", "PlayerName"), "");
    // 1.ini exists here but holds no name, so the poll neither counts it nor reports a change.
    vd::JoinedPlayers joined;
    EXPECT_FALSE(session.PollPlayers(kId, joined).changed);
    EXPECT_EQ(joined.count, 0);
}

TEST_F(SessionTest, PreparingNeedsADirectoryThatTakesTheDefinition) {
    // The folder is never made, so both calls have to report it missing instead of creating it.
    // Join also tells this apart from a folder that merely lacks a definition, which is
    // NotPrepared.
    EXPECT_EQ(SessionDirectory(dir.File("missing")).WriteDefinition(kId, kVersion, 1),
              SessionDirectory::PrepareStatus::DirectoryMissing);
    EXPECT_EQ(SessionDirectory(dir.File("missing")).Join("Bea", kVersion, true).status, JoinStatus::DirectoryMissing);
    // A directory under the definition's own name makes the write fail whatever rights the test
    // runs with; taking away write permission would not stop root.
    fs::create_directory(dir.File("Verdanth.def"));
    EXPECT_EQ(session.WriteDefinition(kId, kVersion, 1), SessionDirectory::PrepareStatus::CannotWrite);
}

TEST_F(SessionTest, ANewSessionReplacesThePreviousDefinition) {
    Prepare();
    // The first game's folder with its 1.ini still lies there and does not stop a second game from
    // being prepared. The definition then names only the newer one.
    ASSERT_EQ(session.WriteDefinition("2011-05-21-09-00-00", "v2", 1), SessionDirectory::PrepareStatus::Prepared);
    EXPECT_EQ(session.DefinitionSessionId(), "2011-05-21-09-00-00");
    EXPECT_EQ(session.DefinitionVersion(), "v2");
    // Written whole under its name: no temporary file stays behind.
    for (const auto& e : fs::directory_iterator(dir.Path()))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

TEST_F(SessionTest, ARegistrationNameTakenByALinkIsSkippedAndTheLinkNotFollowed) {
    Prepare();
    // The link's target does not exist, so a check that follows links would take number 2 for
    // free. The name itself is taken, and Join has to go on to 3.
    fs::create_symlink(dir.File("elsewhere.ini"), Registration(2));
    const auto r = session.Join("Bea", kVersion, true);
    EXPECT_EQ(r.status, JoinStatus::Registered);
    EXPECT_EQ(r.number, 3);
    // Creating a file through the link would have made this one, so its absence shows that nothing
    // was written there.
    EXPECT_FALSE(fs::exists(dir.File("elsewhere.ini")));
}

TEST_F(SessionTest, JoinersThatPressJoinAtOnceGetDifferentNumbers) {
    Prepare();
    // The pipe is a starting gate. Nothing is ever written to it; a read on it blocks until no
    // process holds the write end any more and then returns 0.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    // Seven joiners for the seven numbers the host leaves, 2 to 8. They are processes and not
    // threads, so only the file system can keep their claims apart, as between separate programs.
    for (int i = 0; i < 7; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each child inherits a copy of the write end and has to close it first, or its own copy
        // would keep the read below from ever ending.
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) > 0) {
            }
            // The number travels back as the exit status. 100 lies outside 2 to 8, so a refused
            // join shows up in the set below. The child leaves through _exit so that it runs
            // neither the rest of the test nor the exit handlers it inherited.
            const auto r = session.Join("P" + std::to_string(i), kVersion, true);
            ::_exit(r.status == JoinStatus::Registered ? r.number : 100);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // all children start together
    // A set, because two children with the same number would leave fewer than seven entries.
    std::set<int> numbers;
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The exit status means something only for a child that ended by itself, not for one
        // killed by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        numbers.insert(WEXITSTATUS(status));
    }
    EXPECT_EQ(numbers, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    // Seven different names in seven files show that no registration was overwritten by another;
    // different numbers alone would not prove it.
    std::set<std::string> names;
    for (int n = 2; n <= 8; ++n) names.insert(session.RegisteredName(kId, n));
    EXPECT_EQ(names.size(), 7u);
    // 1.ini to 8.ini are all there now, and no ninth number is given out.
    EXPECT_EQ(session.Join("Late", kVersion, true).status, JoinStatus::Full);
    // Each registration was made whole under a name of its own and linked into place; none of
    // those names stays behind.
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.File(kId))) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"1.ini", "2.ini", "3.ini", "4.ini", "5.ini", "6.ini", "7.ini", "8.ini"}));
}

// A session directory that is a link is refused before anything is read or written through it.
TEST_F(SessionTest, ALinkedSessionDirectoryIsRefused) {
    fs::create_directory(dir.File("real"));
    fs::create_directory_symlink(dir.File("real"), dir.File("linked"));
    // With the slash at the end, the system resolves the link and reports the folder behind it, so
    // a check on the path as given would miss the link. Both spellings have to be refused.
    for (const std::string& path : {dir.File("linked"), dir.File("linked/")}) {
        SCOPED_TRACE(path);
        const SessionDirectory linked(path);
        EXPECT_EQ(linked.WriteDefinition(kId, kVersion, 1), SessionDirectory::PrepareStatus::LinkedFolder);
        EXPECT_EQ(linked.Join("Bea", kVersion, true).status, JoinStatus::LinkedFolder);
    }
    // Now the target holds a definition that a joiner could use, so the refusal can come only from
    // the link and not from a missing definition.
    dir.Write("real/Verdanth.def", "[Preparation Settings]\r\nSession ID=" + std::string(kId) + "\r\nVersionNo=" + kVersion + "\r\n");
    EXPECT_EQ(SessionDirectory(dir.File("linked")).Join("Bea", kVersion, true).status, JoinStatus::LinkedFolder);
    // A join that went through would have made the game's folder here.
    EXPECT_FALSE(fs::exists(dir.File("real/" + std::string(kId))));
}

TEST_F(SessionTest, ThePollLeavesOutNamesNoPlayerMayHave) {
    Prepare();
    // These files are written by hand because Join refuses both names itself; the poll has to
    // check again what it finds in the folder.
    dir.Write(std::string(kId) + "/2.ini", "[PlayerName]\r\nPlayerName=../../x\r\n");
    dir.Write(std::string(kId) + "/3.ini", "[PlayerName]\r\nPlayerName=AI\r\n");
    dir.Write(std::string(kId) + "/4.ini", "[PlayerName]\r\nPlayerName=Dan\r\n");
    // Starts empty, so the host is counted from 1.ini this time. 2 and 3 are refused, which leaves
    // 1 and 4.
    vd::JoinedPlayers joined;
    const auto poll = session.PollPlayers(kId, joined);
    EXPECT_EQ(poll.refused, (std::vector<int>{2, 3}));
    EXPECT_EQ(joined.names[2], "");
    EXPECT_EQ(joined.names[3], "");
    EXPECT_EQ(joined.names[4], "Dan");
    EXPECT_EQ(joined.count, 2);  // Host and Dan
}

// One case of the table below. The arrange step runs after a complete Prepare and spoils a single
// thing. The name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
struct Refusal {
    const char* name;
    std::function<void(const TempDir&)> arrange;
    std::string player;
    JoinStatus status;
    // Comes last with a default, so that only the case about another build has to give a version.
    std::string version = kVersion;
};

class JoinRefusalTest : public SessionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(JoinRefusalTest, RefusedJoinWritesNothing) {
    const Refusal& c = GetParam();
    // Starts from a session that could be joined, so the status expected is owed to what the case
    // changes.
    Prepare();
    c.arrange(dir);
    std::set<std::string> before;
    // Taken after arrange, so that only what Join does can make a difference. Paths are compared,
    // not contents: a file added, removed or renamed shows up.
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) before.insert(e.path().string());

    const auto r = session.Join(c.player, c.version, true);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.number, 0);
    std::set<std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) after.insert(e.path().string());
    EXPECT_EQ(before, after);
}

INSTANTIATE_TEST_SUITE_P(
    EachRefusal, JoinRefusalTest,
    ::testing::Values(
        Refusal{"NoDefinition", [](const TempDir& d) { fs::remove(d.File("Verdanth.def")); }, "Bea",
                JoinStatus::NotPrepared},
        Refusal{"NoSessionId",
                [](const TempDir& d) { d.Write("Verdanth.def", "[Preparation Settings]\r\nVersionNo=x\r\n"); }, "Bea",
                JoinStatus::NotPrepared},
        Refusal{"SessionIdClimbsOut",
                [](const TempDir& d) {
                    // The version equals kVersion, so the refusal is about the session id and not
                    // a mismatch of versions.
                    d.Write("Verdanth.def", "[Preparation Settings]\r\nSession ID=../../etc\r\nVersionNo=v1.2.3 build 4\r\n");
                },
                "Bea", JoinStatus::InvalidSession},
        Refusal{"OtherBuildNumber", [](const TempDir&) {}, "Bea", JoinStatus::VersionMismatch, "v1.2.3 build 5"},
        Refusal{"GameStarted",
                [](const TempDir& d) { d.Write(std::string(kId) + ".qxv", "[General]\r\nReady=1\r\n"); }, "Bea",
                JoinStatus::AlreadyStarted},
        Refusal{"EmptyName", [](const TempDir&) {}, "", JoinStatus::NameEmpty},
        Refusal{"NamedAI", [](const TempDir&) {}, "AI", JoinStatus::NameTaken},
        Refusal{"NameOfTheHost", [](const TempDir&) {}, "Host", JoinStatus::NameTaken},
        Refusal{"NameWithABracket", [](const TempDir&) {}, "[Bea]", JoinStatus::NameInvalid},
        // Joining would write the registration into the link's target.
        Refusal{"GameFolderIsALink",
                [](const TempDir& d) {
                    // The folder stays inside the session directory under another name, and 1.ini
                    // can still be reached through the link. Everything else about the join is in
                    // order, and the listing above would show a file written to the target.
                    fs::rename(d.File(kId), d.File("elsewhere"));
                    fs::create_directory_symlink(d.File("elsewhere"), d.File(kId));
                },
                "Bea", JoinStatus::LinkedFolder},
        Refusal{"Full",
                [](const TempDir& d) {
                    // With the host's 1.ini this fills all eight numbers. None of the names is
                    // Bea, so the join is refused for want of a number and not for its name.
                    for (int n = 2; n <= 8; ++n)
                        d.Write(std::string(kId) + "/" + std::to_string(n) + ".ini",
                                "[PlayerName]\r\nPlayerName=P" + std::to_string(n) + "\r\n");
                },
                "Bea", JoinStatus::Full}),
    [](const auto& info) { return std::string(info.param.name); });


// What new games of this machine that never started left in the program's games folder goes once
// it has not changed for a minute: the temporary versions of the definition, of this machine's
// game files and of the restore points, and a single player's session folder that holds nothing
// but its registration without a name (or the registration's temporary versions), with the game's
// entry where it holds no counts. What another program may be writing, a game of another machine,
// a host's session, a started game, a folder holding anything else and whatever a link leads to
// stay.
TEST(UnstartedGames, WhatNewGamesOfThisMachineLeftGoesOnceStaleAndNothingElse) {
    TempDir dir;
    const std::string games = dir.File("GamesDir");
    // An entry in this list is what makes a game this machine's. Of the four, 01, 02 and 07 have
    // no value, and only 03 holds counts.
    const std::string settings =
        dir.Write("QXVSettings.ini", "[GamesList]\r\n2020-01-01-00-00-01=\r\n2020-01-01-00-00-02=\r\n"
                                     "2020-01-01-00-00-03=AAAB\r\n2020-01-01-00-00-07=\r\n");
    const std::string unnamed = "[PlayerName]\r\nPlayerName=\r\n";
    // Hands back the full path, so the lists below write the files and at the same time record
    // what should become of them.
    auto put = [&](const std::string& name, const std::string& bytes) { return dir.Write("GamesDir/" + name, bytes); };
    const std::vector<std::string> removed = {
        put(".Verdanth.def.a1B2c3", "[Preparation"),
        // This machine's game whose game file never came.
        put(".2020-01-01-00-00-01.qxv.a1B2c3", "[General]"),
        put("2020-01-01-00-00-01/1.ini", unnamed),
        // Its entry holds counts, which stay.
        put("2020-01-01-00-00-03/1.ini", unnamed),
        // Stopped as it registered.
        put("2020-01-01-00-00-04/.1.ini.Zz9Yy8", ""),
        put("2020-01-01-00-00-05/1.ini", unnamed),
        put("2020-01-01-00-00-05/.1.ini.Zz9Yy8", unnamed),
        put("RST/.1-12.rst.a1B2c3", "x"),
    };
    // Nearly each of these resembles something in the list above and differs in one point: no
    // entry for the game, a name in the registration, a game file beside the folder, or a further
    // file in it.
    const std::vector<std::string> kept = {
        put("Verdanth.def", "[Preparation Settings]"),
        // No game of this machine's.
        put(".2020-01-01-00-00-06.qxv.a1B2c3", "[General]"),
        // A host's session, whose registration holds the host's name.
        put("2020-01-01-00-00-07/1.ini", "[PlayerName]\r\nPlayerName=Host\r\n"),
        // A started game: the cleanup of orphaned games decides on it.
        put("2020-01-01-00-00-08.qxv", "[General]"),
        put("2020-01-01-00-00-08/1.ini", unnamed),
        put("2020-01-01-00-00-09/1.ini", unnamed),
        put("2020-01-01-00-00-09/notes.txt", "x"),
        put("RST/1-12.rst", "x"),
        put("RST/.notes.txt.a1B2c3", "x"),
        dir.Write("elsewhere/1.ini", unnamed),
        dir.Write("elsewhere/.Verdanth.def.a1B2c3", "x"),
    };
    // Behind both links lie files that would be removed in a real folder: an unnamed 1.ini and a
    // temporary definition. One link stands in for a session folder, the other for the whole games
    // folder.
    fs::create_directory_symlink(dir.File("elsewhere"), dir.File("GamesDir/2020-01-01-00-00-11"));
    fs::create_directory_symlink(dir.File("elsewhere"), dir.File("LinkedGames"));
    // An hour is well past the minute that must go by. Folders are set back too, since writing a
    // file into them renewed their time. Links are left out because setting the time would act on
    // their target.
    for (const std::string& in : {games, dir.File("elsewhere")})
        for (const auto& e : fs::recursive_directory_iterator(in))
            if (!e.is_symlink()) fs::last_write_time(e.path(), fs::last_write_time(e.path()) - std::chrono::hours(1));
    // Written a moment ago, as by a program under way.
    const std::vector<std::string> fresh = {put(".Verdanth.def.Fresh1", "[Prep"),
                                            put("2020-01-01-00-00-10/1.ini", unnamed)};

    vd::RemoveUnstartedGames(dir.File("LinkedGames"), settings);
    vd::RemoveUnstartedGames(games, settings);
    // Asks about the name itself without following it, so that even a dangling link left there
    // would count as not removed.
    for (const std::string& f : removed) EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f;
    for (const std::string& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
    for (const std::string& f : fresh) EXPECT_TRUE(fs::exists(f)) << f;
    // The folders have to go along with the registrations in them; an empty one left behind would
    // fail here.
    for (const char* folder : {"01", "03", "04", "05"})
        EXPECT_FALSE(fs::exists(games + "/2020-01-01-00-00-" + folder)) << folder;
    EXPECT_TRUE(fs::is_symlink(games + "/2020-01-01-00-00-11"));
    // Only 01 loses its entry, together with its folder. 03 lost its folder but keeps its counts,
    // 02 had no folder to remove, and 07 is a host's session.
    const auto entries = plat::IniDocument::Load(settings).value();
    EXPECT_EQ(entries.Keys("GamesList"),
              (std::vector<std::string>{"2020-01-01-00-00-02", "2020-01-01-00-00-03", "2020-01-01-00-00-07"}));
}

}  // namespace
