// Whole games played by the headless driver on fixture region data.
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <optional>
#include <stdexcept>
#include <cmath>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "../shell_start/KilledWrites.h"
#include "CheckContinue.h"
#include "CommandLine.h"
#include "RefusedReads.h"
#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/TfFunc.h"
#include "model/TfFuncState.h"
#include <cstring>
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "setup/GameFile.h"

extern char** environ;

using namespace vd;
using namespace vd::testing;

namespace {

class SimGameTest : public ::testing::Test, protected FixtureProgramFolder {
protected:
    sim::SimOptions Options() {
        sim::SimOptions o;
        o.regionDataDir = dir.File("DataDefs");
        o.dir = dir.File("Games");
        o.seed = 7;
        return o;
    }
    sim::SimResult Play(const sim::SimOptions& o) {
        auto model = std::make_unique<TfFunc>();
        return sim::RunSimulation(*model, o);
    }
};

// Sets environment variables for a scope and puts the earlier values back.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Every event answered, so that wars and disasters destroy plants: after every turn the game is
// built again from its folder as Continue builds it and holds the world played, and at the end
// the final score from the files alone is the one of the game played (the driver's own check
// fails the game otherwise). The cuts are found in the files that Continue reads. A region's game
// and the world's, each a test of its own.
class SimContinueTest : public SimGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SimContinueTest, ContinueAndTheFinalScoreFromTheFilesHoldTheWorldPlayed) {
    sim::SimOptions o = Options();
    o.region = 4;
    o.world = GetParam();
    o.startYear = 1900;
    o.endYear = 2000;
    o.seed = 2;
    o.respondEvents = true;
    o.checkContinue = true;
    sim::SimResult r;
    ASSERT_NO_THROW(r = Play(o));
    EXPECT_TRUE(r.endedByTest);
    int cuts = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(o.dir) / sim::SimSessionId(o)))
        if (e.path().filename().string().ends_with("Cuts.ini") && std::filesystem::file_size(e.path()) > 0) ++cuts;
    EXPECT_GT(cuts, 0);
}

INSTANTIATE_TEST_SUITE_P(RegionAndWorld, SimContinueTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "World" : "Region"; });

TEST_F(SimGameTest, PlaysScenario5From1900To2200ForARegionAndTheWorld) {
    for (const bool world : {false, true}) {
        SCOPED_TRACE(world ? "world" : "region");
        sim::SimOptions o = Options();
        o.region = 3;
        o.world = world;
        o.csv = dir.File(world ? "world.csv" : "region.csv");
        const sim::SimResult r = Play(o);
        EXPECT_EQ(r.lastYear, 2200);
        EXPECT_TRUE(r.endedByTest);
        EXPECT_EQ(r.errorMessages, 0);
        for (const std::string& m : r.messages) ADD_FAILURE() << "model reported: " << m;
        const std::string game = dir.File("Games/" + sim::SimSessionId(o));
        EXPECT_TRUE(plat::FileExists(game + "/1-2195Fin.ini"));
        EXPECT_TRUE(plat::FileExists(game + "/1-2200.ini"));
        EXPECT_TRUE(plat::FileExists(game + "/2200-RndEv.ini"));
        EXPECT_EQ(plat::ReadIni(r.gameFile, "Regions", "R1"), world ? "0" : "3");
        EXPECT_EQ(plat::ReadIni(r.gameFile, "Game", "WorldPlay"), world ? "1" : "0");

        const auto lines = plat::ReadTextLines(o.csv);
        ASSERT_TRUE(lines.has_value());
        ASSERT_EQ(lines->size(), 302u);  // the header and 1900..2200
        const std::vector<std::string> header = Split(lines->front());
        ASSERT_EQ(header.size(), 1u + 7 * 9);
        EXPECT_EQ(header[0], "year");
        EXPECT_EQ(header[1], "population");
        EXPECT_EQ(header[7], "sea_level");
        EXPECT_EQ(header[8], "population_1");
        EXPECT_EQ(header.back(), "sea_level_8");
        EXPECT_EQ(Split((*lines)[1])[0], "1900");
        EXPECT_EQ(Split(lines->back())[0], "2200");
        for (std::size_t i = 1; i < lines->size(); ++i) {
            const std::vector<std::string> row = Split((*lines)[i]);
            ASSERT_EQ(row.size(), header.size()) << i;
            for (const std::string& v : row) {
                double x = 0;
                ASSERT_TRUE(ParseFileReal(v, x)) << v;
            }
        }
        // The world's population is the sum of its regions, or slot 1 when one player rules it.
        const std::vector<std::string> row = Split((*lines)[51]);  // 1950
        double regions = 0;
        for (int p = 1; p <= (world ? 1 : 8); ++p) regions += std::stod(row[std::size_t(1 + 7 * p)]);
        EXPECT_NEAR(std::stod(row[1]), regions, 1e-6 * regions);
    }
}

// The steps and counts of the people end each year's row of cohorts with the year: whatever
// builds a game or plays it must leave the cohorts not yet born as positive zeros.
TEST_F(SimGameTest, NoCohortIsEverAheadOfItsYear) {
    for (const int start : {1900, 2015}) {
        SCOPED_TRACE(start);
        sim::SimOptions o = Options();
        o.region = 3;
        o.startYear = start;
        o.endYear = start + 30;
        o.dir = dir.File("Games" + std::to_string(start));
        auto model = std::make_unique<TfFunc>();
        ASSERT_EQ(sim::RunSimulation(*model, o).errorMessages, 0);
        int unborn = 0;
        for (int p = 1; p <= 8; ++p)
            for (int y = 1700; y <= 2200; ++y)
                for (int b = y + 1; b <= 2200; ++b) {
                    const double c = model->PopulationBornAlive(p, y, b);
                    if (c != 0 || std::signbit(c)) ++unborn;
                }
        EXPECT_EQ(unborn, 0);
    }
}

TEST_F(SimGameTest, TheSameSeedReplaysTheSameGame) {
    sim::SimOptions o = Options();
    o.scenario = 1;
    o.endYear = 1950;
    o.seed = 11;
    o.csv = dir.File("first.csv");
    const sim::SimResult first = Play(o);
    EXPECT_EQ(first.lastYear, 1950);
    const std::string game = dir.File("Games/" + sim::SimSessionId(o));
    const auto draws = plat::ReadFileBytes(game + "/1925-RndEv.ini");
    const auto turn = plat::ReadFileBytes(game + "/1-1945Fin.ini");

    o.csv = dir.File("second.csv");
    Play(o);
    EXPECT_EQ(plat::ReadFileBytes(dir.File("first.csv")), plat::ReadFileBytes(dir.File("second.csv")));
    EXPECT_EQ(draws, plat::ReadFileBytes(game + "/1925-RndEv.ini"));
    EXPECT_EQ(turn, plat::ReadFileBytes(game + "/1-1945Fin.ini"));
}

// The player along history decides every turn through the dialogs' rules: its region ends each
// turn with heat, electricity and liquid fuels supplied (food too, while the funds and the bank
// pay for it; the World buys none), without an error of the model, and the same seed gives the
// same play.
TEST_F(SimGameTest, TheHistoryPlayerSuppliesItsRegionAndReplaysTheSameGame) {
    for (const bool world : {false, true}) {
        SCOPED_TRACE(world ? "world" : "region");
        sim::SimOptions o = Options();
        o.region = 3;
        o.world = world;
        o.endYear = 1960;
        o.player = "history";
        std::ostringstream turns;
        o.progress = &turns;
        o.csv = dir.File("first.csv");
        auto model = std::make_unique<TfFunc>();
        const sim::SimResult r = sim::RunSimulation(*model, o);
        EXPECT_EQ(r.lastYear, 1960);
        for (const std::string& m : r.messages) ADD_FAILURE() << "model reported: " << m;
        std::istringstream in(turns.str());
        int played = 0;
        for (std::string line; std::getline(in, line); ++played) {
            EXPECT_NE(line.find("short of electricity 0, liquids 0, food "), std::string::npos) << line;
            const bool fed = line.find("food 0;") != std::string::npos;
            const long long funds = std::stoll(line.substr(line.find("free funds ") + 11));
            if (!world) { EXPECT_TRUE(fed || funds < 100) << line; }
        }
        EXPECT_EQ(played, 12);
        // The region's plants of the game are the player's: nothing is built without one.
        int32_t built = 0;
        for (int y = 1900; y <= 1960; ++y)
            for (int k = 1; k <= 9; ++k) built += model->GetExtractionBuilt(1, y, k);
        EXPECT_GT(built, 0);

        o.csv = dir.File("second.csv");
        o.progress = nullptr;
        Play(o);
        EXPECT_EQ(plat::ReadFileBytes(dir.File("first.csv")), plat::ReadFileBytes(dir.File("second.csv")));
    }
}

// A region whose history extracts far more oil than it uses (the Middle East) builds towards
// the exports of its history and sells them, not only the surplus of its own demand.
TEST_F(SimGameTest, TheHistoryPlayerOfAnExporterSellsTowardsItsHistorysExports) {
    sim::SimOptions o = Options();
    o.region = 4;
    o.endYear = 1990;
    o.player = "history";
    auto model = std::make_unique<TfFunc>();
    const sim::SimResult r = sim::RunSimulation(*model, o);
    ASSERT_EQ(r.lastYear, 1990);
    int32_t sold = 0;
    int32_t used = 0;
    for (int y = 1900; y < 1990; y += 5) {
        sold -= model->GetTraded(1, y, 2);
        used += model->LiquidsDemand(1, y);
    }
    // Selling only the surplus of its own use in its history's proportion, it sells less than
    // five times what it uses (the region's GDP, and so its use, stays below its history's).
    EXPECT_GT(sold, 5 * used) << "sold " << sold << ", used " << used;
}

// Money that comes free late in the turn (welfare cut back when the funds went below nothing)
// still buys what is short: no turn ends short of liquid fuels while its funds would have bought
// them at the turn's price. Europe from 2015 in the Oil crisis scenario, on the shipped region
// data, runs its funds down.
TEST_F(SimGameTest, TheHistoryPlayerBuysWhatIsShortWithMoneyFreedLateInTheTurn) {
    sim::SimOptions o = Options();
    o.scenario = 2;
    o.region = 0;
    o.startYear = 2015;
    o.endYear = 2080;
    o.seed = 1;
    o.regionDataDir = VERDANTH_REGION_DATA;
    o.player = "history";
    std::ostringstream turns;
    o.progress = &turns;
    auto model = std::make_unique<TfFunc>();
    const sim::SimResult r = sim::RunSimulation(*model, o);
    ASSERT_EQ(r.lastYear, 2080);
    std::istringstream in(turns.str());
    for (std::string line; std::getline(in, line);) {
        const int year = std::stoi(line);
        const long long liquids = std::stoll(line.substr(line.find("liquids ") + 8));
        const long long funds = std::stoll(line.substr(line.find("free funds ") + 11));
        const double price = std::clamp(model->Price(year, 2), 0.5, 30.0);
        EXPECT_FALSE(liquids > 0 && double(funds) >= liquids * price) << line << " (oil at " << price << ")";
    }
}

TEST_F(SimGameTest, LeavesEveryTraceOfTheGameInsideItsFolder) {
    // The program folder's settings as a player's, and a home of the test's own.
    const std::string settings = plat::settings::SettingsFile();
    plat::WriteIni(settings, "Games", "0S", "/somewhere/mine.qxv");
    const auto before = plat::ReadFileBytes(settings);
    const std::string home = dir.File("home");
    std::filesystem::create_directories(home);
    ScopedEnvironment env({{"HOME", home},
                           {"XDG_CONFIG_HOME", home + "/.config"},
                           {"XDG_DATA_HOME", home + "/.local/share"}});

    sim::SimOptions o = Options();
    o.scenario = 1;
    o.endYear = 1925;
    const sim::SimResult r = Play(o);
    ASSERT_EQ(r.errorMessages, 0);

    EXPECT_EQ(plat::ReadFileBytes(settings), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("GamesDir")));
    EXPECT_TRUE(std::filesystem::is_empty(home));
    // What the game keeps for its player is in the player folder beside the game.
    const std::string player = sim::SimPlayerFolder(o);
    EXPECT_EQ(plat::ReadIni(plat::JoinPath(player, plat::settings::kFileName), "Games", "0S"), r.gameFile);
    EXPECT_NE(plat::ReadIni(plat::JoinPath(player, plat::settings::kFileName), "GamesList", sim::SimSessionId(o)), "");
    // The program folder is the caller's again.
    EXPECT_EQ(plat::ProgramDir(), dir.Path());
}

TEST_F(SimGameTest, TheRowOfAYearIsTheSameWhateverTheEndYear) {
    // From 2020 on the computer-run regions follow the player, so the last turn's year is only
    // complete once they have moved; --progress names the last turn as every other.
    sim::SimOptions o = Options();
    o.startYear = 2010;
    o.endYear = 2030;
    o.csv = dir.File("short.csv");
    std::ostringstream progress;
    o.progress = &progress;
    Play(o);
    EXPECT_EQ(progress.str(), "2010 -> 2015\n2015 -> 2020\n2020 -> 2025\n2025 -> 2030\n");

    o.endYear = 2040;
    o.csv = dir.File("long.csv");
    o.progress = nullptr;
    Play(o);
    const auto shorter = plat::ReadTextLines(dir.File("short.csv"));
    const auto longer = plat::ReadTextLines(dir.File("long.csv"));
    ASSERT_TRUE(shorter && longer);
    ASSERT_EQ(Split(shorter->back())[0], "2030");
    ASSERT_GT(longer->size(), shorter->size());
    for (std::size_t i = 0; i < shorter->size(); ++i) EXPECT_EQ((*shorter)[i], (*longer)[i]) << i;
}

// The last turn's events are drawn after the end-of-game test, with the rest of its year: its
// line names them and the responses given, as the events screen lists them.
TEST_F(SimGameTest, TheLastTurnsLineNamesItsEvents) {
    sim::SimOptions o = Options();
    o.startYear = 2010;
    o.endYear = 2030;
    o.respondEvents = true;
    std::ostringstream progress;
    o.progress = &progress;
    auto model = std::make_unique<TfFunc>();
    sim::RunSimulation(*model, o);
    const StringList& shown = model->SLVisibleAction.At(1, 2030);
    const StringList& answers = model->SLVisibleActionT.At(1, 2030);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(answers.size(), shown.size());
    std::string expected = "2025 -> 2030  events: ";
    for (std::size_t i = 0; i < shown.size(); ++i) expected += (i ? "; " : "") + shown[i] + ": " + answers[i];
    const std::string text = progress.str();
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), expected + "\n");
}

TEST_F(SimGameTest, PathsThatCannotBeWrittenAreRefusedBeforeTheGame) {
    std::filesystem::create_directories(dir.File("folder"));
    struct Case {
        const char* what;
        std::string gameDir;
        std::string csv;
    };
    const Case cases[] = {
        {"a game folder in a folder that does not exist", dir.File("missing/games"), ""},
        {"a game folder that is a file", dir.Write("file", "x"), ""},
        {"a table in a folder that does not exist", dir.File("Games"), dir.File("missing/t.csv")},
        {"a table that is a folder", dir.File("Games"), dir.File("folder")},
    };
    for (const Case& c : cases) {
        sim::SimOptions o = Options();
        o.dir = c.gameDir;
        o.csv = c.csv;
        EXPECT_THROW(sim::CheckPaths(o), std::invalid_argument) << c.what;
        EXPECT_THROW(Play(o), std::invalid_argument) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.File("missing"))) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.File("Games"))) << c.what;
    }
    // A missing last folder is made, written with or without a closing separator.
    for (const char* name : {"new", "other/"}) {
        sim::SimOptions o = Options();
        o.endYear = 1905;
        o.dir = dir.File(name);
        EXPECT_EQ(Play(o).lastYear, 1905) << name;
        EXPECT_TRUE(std::filesystem::is_directory(dir.File(name))) << name;
    }
}

// The end of the game reads every region's end-of-turn file of the last year once more, as the
// close of every turn does: a file refused there stops the game with its message and no table,
// instead of a table whose last year missed that region.
// A single player's program reads the files it has just written back from the bytes it wrote:
// the state files of every region at the end of a turn and at the start of the next, and the
// saved states, to the last year. A name that the system would no longer let be read
// changes nothing: the game is played to its end, and its table is the one of the same game.
TEST_F(SimGameTest, ASinglePlayerReadsItsOwnFilesFromWhatItWrote) {
    sim::SimOptions o = Options();
    o.scenario = 1;
    o.endYear = 1925;
    o.csv = dir.File("table.csv");
    Play(o);
    const auto table = plat::ReadFileBytes(o.csv);
    ASSERT_TRUE(table.has_value());
    for (const char* name : {"1-1925Fin.ini", "3-1910Fin.ini", "1-1910.ini", "5-1915.ini", "Act1.ini", "Act6.ini"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(plat::RemoveFile(o.csv));
        const refused::Reads refusal(name);
        sim::SimResult r;
        ASSERT_NO_THROW(r = Play(o));
        EXPECT_EQ(r.lastYear, 1925);
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        EXPECT_EQ(plat::ReadFileBytes(o.csv), table);
    }
}

// A program of a game of several people that stops before a turn leaves no hash of it: the run
// names that program, how it ended and the last line of its error log, and does not take the
// missing hash for another world. The programs here stand in for the game's: player 1 hashes
// the start and 1905, player 2 the start only and fails once player 1's hash of 1905 is there.
TEST_F(SimGameTest, APlayersProgramThatStoppedEarlyIsNamedWithWhy) {
    sim::SimOptions o = Options();
    o.startYear = 1900;
    o.endYear = 1950;
    const std::string program = dir.Write("player.sh",
                                          "#!/bin/sh\n"
                                          "while [ $# -gt 0 ]; do\n"
                                          "  case \"$1\" in --player-slot) slot=$2;; --dir) dir=$2;; esac; shift\n"
                                          "done\n"
                                          "echo 'state start 1a2b'\n"
                                          "if [ \"$slot\" = 1 ]; then echo 'state 1905 3c4d'; exit 0; fi\n"
                                          "until grep -q 'state 1905' \"$dir\"/*-player1.log; do sleep 0.01; done\n"
                                          "echo 'verdanth-sim: player 2: model: all is well' >&2\n"
                                          "echo 'Cannot write 2-1905Fin.ini: no room left on the disk' >&2\n"
                                          "exit 3\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    sim::PlayersOptions players;
    players.players = 2;
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunPlayers(o, players, program, out, err), 1);
    EXPECT_EQ(out.str(), "start 1a2b 1a2b\n1905 3c4d -\n");
    EXPECT_EQ(err.str().find("differ"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("verdanth-sim: player 2's program stopped before 1905: it exited with status 3, saying: "
                             "Cannot write 2-1905Fin.ini: no room left on the disk\n"),
              std::string::npos)
        << err.str();
}

// A game left at a turn is continued at that turn, with the world that was played; its end year
// stays the game's.
TEST_F(SimGameTest, AGameLeftAtATurnIsContinuedThere) {
    sim::SimOptions o = Options();
    o.scenario = 1;
    o.endYear = 1950;
    o.leaveYear = 1915;
    auto model = std::make_unique<TfFunc>();
    const sim::SimResult r = sim::RunSimulation(*model, o);
    EXPECT_EQ(r.lastYear, 1915);
    EXPECT_FALSE(r.endedByTest);
    EXPECT_EQ(model->EndYear, 1950);
    EXPECT_EQ(sim::ContinuedWorldDiffers(*model, r.gameFile, o.regionDataDir), "");
}

// The driver's new game killed at each of its steps (a file renamed or linked under its name) up
// to its first turn file: whenever its game file is there, the game is one of its player's games
// in the settings, as the settings dialog makes a game, so that the cleanup of the games folder
// knows it as this machine's.
TEST_F(SimGameTest, AGameFileIsNeverThereWithoutItsEntryAmongThePlayersGames) {
    sim::SimOptions o = Options();
    const std::string id = sim::SimSessionId(o);
    const std::string gameFile = GameFilePath(o.dir, id);
    const std::string settings = plat::JoinPath(sim::SimPlayerFolder(o), plat::settings::kFileName);
    const std::string firstTurnFile = plat::JoinPath(o.dir, id, "1-1900Fin.ini");
    int kill = 0;
    for (; kill < 100 && !plat::FileExists(firstTurnFile); ++kill) {
        SCOPED_TRACE(kill);
        killed::AfterNameChanges(kill);
        EXPECT_ANY_THROW(Play(o));
        killed::Resume();
        const auto entries = plat::IniDocument::Load(settings);
        EXPECT_TRUE(!plat::FileExists(gameFile) || (entries && entries->Read(plat::settings::kGamesList, id)));
    }
    EXPECT_GT(kill, 3);
}

TEST_F(SimGameTest, AnEarlierRunOfTheSameGameLeavesNothingBehind) {
    sim::SimOptions o = Options();
    o.scenario = 1;
    o.endYear = 1925;
    Play(o);
    const std::string stale = dir.File("Games/" + sim::SimSessionId(o) + "/stale.ini");
    plat::WriteFileAtomic(stale, "x");
    Play(o);
    EXPECT_FALSE(plat::FileExists(stale));
}

TEST(SimCommandLine, ReadsEveryOption) {
    const sim::CommandLine c = sim::ParseCommandLine({"--scenario", "1", "--start", "1950", "--end", "2000",
                                                      "--region", "4", "--dir", "d", "--csv", "t.csv",
                                                      "--seed", "18446744073709551615", "--progress",
                                                      "--player", "history", "--respond", "War=Notification",
                                                      "--respond", "*=Phase-out nuclear tech. - now",
                                                      "--leave", "1990"});
    EXPECT_EQ(c.options.scenario, 1);
    EXPECT_EQ(c.options.startYear, 1950);
    EXPECT_EQ(c.options.endYear, 2000);
    EXPECT_EQ(c.options.region, 4);
    EXPECT_TRUE(sim::ParseCommandLine({"--dir", "d", "--world"}).options.world);
    EXPECT_EQ(c.options.dir, "d");
    EXPECT_EQ(c.options.csv, "t.csv");
    EXPECT_EQ(c.options.seed, 18446744073709551615u);
    EXPECT_TRUE(c.progress);
    EXPECT_EQ(c.options.player, "history");
    EXPECT_EQ(c.options.responses, (std::map<std::string, std::string>{
                                       {"War", "Notification"}, {"*", "Phase-out nuclear tech. - now"}}));
    EXPECT_EQ(c.options.leaveYear, 1990);
    EXPECT_FALSE(c.help);
    EXPECT_TRUE(sim::ParseCommandLine({"--help"}).help);
}

TEST(SimCommandLine, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--dir", "d", "--player", "2"}, "--player 2 is no player: the player is history"},
        {{"--dir", "d", "--playr", "history"}, "unknown option --playr"},
        {{"--dir", "d", "--players", "two"}, "--players two is not a number"},
        {{"--dir", "d", "--worl"}, "unknown option --worl"},
        {{"--dir", "d", "2100"}, "unknown option 2100"},
        {{"--dir", "d", "--end", "2100", "--end", "2150"}, "--end is given more than once"},
        {{"--dir", "d", "--world", "--world"}, "--world is given more than once"},
        {{"--dir", "d", "--end"}, "--end needs a value"},
        {{"--dir", "--csv", "t.csv"}, "--dir needs a value"},
        {{"--dir", "d", "--start", "19x0"}, "--start 19x0 is not a number"},
        {{"--dir", "d", "--seed", "-1"}, "--seed -1 is not a number"},
        {{"--end", "2100"}, "--dir is needed: the folder that receives the game"},
        {{"--dir", "d", "--respond", "War"}, "--respond War is not EVENT=RESPONSE"},
        {{"--dir", "d", "--respond", "=Do nothing"}, "--respond =Do nothing is not EVENT=RESPONSE"},
        {{"--dir", "d", "--respond", "War=a", "--respond", "War=b"}, "--respond names War more than once"},
        {{"--dir", "d", "--world", "--region", "3"},
         "--region names the player's region, --world has the player govern the whole world: give one"},
        {{"--dir", "d", "--players", "2", "--progress"},
         "--progress is for a game of one player: a game of several people (--players) does not take it"},
        {{"--dir", "d", "--players", "2", "--region", "3"},
         "--region is for a game of one player: a game of several people (--players) does not take it"},
        {{"--dir", "d", "--slow-host", "10"}, "--slow-host is for a game of several people: it needs --players"},
        {{"--dir", "d", "--restart", "1@1910"}, "--restart is for a game of several people: it needs --players"},
        {{"--dir", "d", "--stop-at", "1910"},
         "--stop-at is given by verdanth-sim to the programs of a game of several people alone"},
        {{"--dir", "d", "--players", "2", "--player-slot", "2", "--game", "g.qxv", "--late-join", "5"},
         "--late-join is for the game of several people as a whole, not one person's program (--player-slot)"},
        {{"--dir", "d", "--players", "2", "--restart", "1@1910/0"},
         "--restart 1@1910/0: the steps of a close are counted from 1"},
    };
    for (const Case& c : cases) {
        try {
            sim::ParseCommandLine(c.args);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const sim::UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// What verdanth-sim prints for its command line: its exit status and its error output.
struct Printed {
    int status = -1;
    std::string errors;
};
Printed RunDriver(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), VERDANTH_SIM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string said = dir.File("said.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Printed p;
    const int rc = posix_spawn(&pid, VERDANTH_SIM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0 || waitpid(pid, &p.status, 0) != pid) return p;
    p.status = WIFEXITED(p.status) ? WEXITSTATUS(p.status) : -1;
    p.errors = plat::ReadFileBytes(said).value_or("");
    return p;
}

// What the program says reaches a terminal line by line: a write error's lines, which the message
// box breaks with carriage returns, each end with a line feed, and no carriage return is left to
// write one line over another. The error here is the table's: its name is the game's documents
// folder by the time the game has been played.
TEST(SimMessages, ReachATerminalLineByLine) {
    EXPECT_EQ(sim::TerminalText("a\r\nb\n\rc\rd\ne"), "a\nb\nc\nd\ne");
    if (!std::filesystem::exists(std::filesystem::path(VERDANTH_SIM).parent_path() / "DataDefs/R0.txt"))
        GTEST_SKIP() << "the program folder has no region data";
    TempDir dir;
    sim::SimOptions o;
    o.dir = dir.File("Games");
    o.endYear = 1905;
    const std::string player = sim::SimPlayerFolder(o);
    std::filesystem::create_directories(player);
    const std::string table = plat::JoinPath(player, "Documents");
    const Printed p = RunDriver(dir, {"--dir", o.dir, "--end", "1905", "--csv", table});
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.errors, "verdanth-sim: Cannot write the file\n\n" + table + "\n\nIt is a folder, not a file.\n");
}

// A game of several people writes no table and prints no turns, nor does it take a region; a game
// of one player has no joiner to start late. An option that a game does not take is refused with
// the reason, before anything is played, never passed over.
TEST(SimMessages, AnOptionThatTheGameDoesNotTakeIsRefused) {
    TempDir dir;
    const Printed p = RunDriver(dir, {"--dir", dir.File("D"), "--players", "2", "--start", "1900", "--end", "1910",
                                      "--seed", "999", "--csv", dir.File("D.csv"), "--progress", "--region", "3"});
    EXPECT_EQ(p.status, 2);
    EXPECT_TRUE(p.errors.starts_with("verdanth-sim: --csv is for a game of one player: a game of several people "
                                     "(--players) does not take it\n"))
        << p.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.File("D")));
}

TEST(SimOptions, RefusedOptions) {
    struct Case {
        const char* what;
        void (*change)(sim::SimOptions&);
    };
    const Case cases[] = {
        {"scenario 4", [](sim::SimOptions& o) { o.scenario = 4; }},
        {"scenario 8", [](sim::SimOptions& o) { o.scenario = 8; }},
        {"start before 1900", [](sim::SimOptions& o) { o.startYear = 1895; }},
        {"end after 2200", [](sim::SimOptions& o) { o.endYear = 2205; }},
        {"start not a turn year", [](sim::SimOptions& o) { o.startYear = 1953; }},
        {"start at the end", [](sim::SimOptions& o) { o.startYear = 2200; }},
        {"region 8", [](sim::SimOptions& o) { o.region = 8; }},
        {"region -1", [](sim::SimOptions& o) { o.region = -1; }},
        {"no folder", [](sim::SimOptions& o) { o.dir.clear(); }},
        {"a response to no event", [](sim::SimOptions& o) { o.responses["Warr"] = "Notification"; }},
        {"leaving at the start", [](sim::SimOptions& o) { o.leaveYear = 1900; }},
        {"leaving at the end", [](sim::SimOptions& o) { o.leaveYear = 2200; }},
        {"leaving in no turn year", [](sim::SimOptions& o) { o.leaveYear = 1953; }},
    };
    for (const Case& c : cases) {
        sim::SimOptions o;
        o.dir = "d";
        c.change(o);
        EXPECT_THROW(sim::CheckOptions(o), std::invalid_argument) << c.what;
    }
    sim::SimOptions o;
    o.dir = "d";
    EXPECT_NO_THROW(sim::CheckOptions(o));
}

// A stop of a program at a step of its close that the close does not reach.
TEST(SimOptions, RefusedStopsOfAPlayersProgram) {
    sim::SimOptions o;
    o.dir = "d";
    o.endYear = 1930;
    const struct {
        int slot, year, step;
    } cases[] = {{1, 1910, 7}, {2, 1910, 4}, {1, 1925, 6}, {2, 1925, 3}};
    for (const auto& c : cases) {
        sim::PlayersOptions p;
        p.players = 2;
        p.restartSlot = c.slot;
        p.restartYear = c.year;
        p.restartStep = c.step;
        EXPECT_THROW(sim::CheckPlayersOptions(o, p), std::invalid_argument) << c.slot << "@" << c.year << "/" << c.step;
        --p.restartStep;
        EXPECT_NO_THROW(sim::CheckPlayersOptions(o, p)) << c.slot << "@" << c.year << "/" << p.restartStep;
    }
}

}  // namespace
// The score only reads the game: a turn screen that shows it, or a program that asks for every
// region's score, leaves every value as it was (the last electricity demand among them, from
// which the next recalculation prices wind and solar plants). Played with every event answered,
// as a person at the events screen would.
TEST_F(SimGameTest, ScoringLeavesTheGameAsItFoundIt) {
    sim::SimOptions o = Options();
    o.endYear = 1950;
    o.respondEvents = true;
    auto model = std::make_unique<TfFunc>();
    ASSERT_EQ(sim::RunSimulation(*model, o).errorMessages, 0);
    const auto before = std::make_unique<vd::TfFuncState>(static_cast<const vd::TfFuncState&>(*model));
    model->CurrentPlayer = 2;  // a program of another region asks too
    model->PlayerNames(2) = "Bea";
    std::string text;
    for (int p = 1; p <= 8; ++p) model->ComputeScore(p, text);
    model->CurrentPlayer = 1;
    model->PlayerNames(2) = "AI";
    auto after = std::make_unique<vd::TfFuncState>(static_cast<const vd::TfFuncState&>(*model));
    after->ScoreCategories = before->ScoreCategories;  // the score's own output
    EXPECT_EQ(after->LastElectricityDemand, before->LastElectricityDemand);
    EXPECT_EQ(std::memcmp(after.get(), before.get(), sizeof(vd::TfFuncState)), 0);
}
