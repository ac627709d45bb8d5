// The game folder at the start of a game: what a killed run of this program left in it is
// removed, and nothing of anybody else's.
#include <filesystem>
#include <set>
#include <string>

#include "TurnTestSupport.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

struct LeftoverCase {
    const char* name;
    int gameMode;  // 1 single player, 3 three humans in slots 1..3
    int slot;
    std::set<std::string> removed;  // of the planted temporary files below
};

// Temporary names as the file services make them, of files of every kind and slot.
const char* const kPlanted[] = {
    ".SLDisplayedInfo3.ini.6jgwzx", ".SLDisplayedInfo2.ini.Q1w2E3", ".Act3.ini.TOItny",    ".1.ini.XXXXXX",
    ".3.ini.a1b2c3",                ".3-1905Fin.ini.zzzzzz",        ".2-1905Fin.ini.aaaaaa", ".5-1905.ini.bbbbbb",
    ".1-1905Cuts.ini.cccccc",       ".1905-Clim.dat.dddddd",        ".1910-RndEv.ini.eeeeee",
};

class Leftovers : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftovers, OnlyThisProgramsOwnTemporaryFilesAreRemoved) {
    const LeftoverCase& c = GetParam();
    TempDir dir;
    auto f = std::make_unique<TfFunc>();
    f->GameDir = dir.File("Shared") + "/";
    f->GameName = "G1";
    f->GameMode = c.gameMode;
    for (int p = 1; p <= 8; ++p) f->PlayerNames(p) = p <= c.gameMode ? "Human" + std::to_string(p) : "AI";
    f->CurrentPlayer = c.slot;
    f->IsHost = c.slot == 1;
    const fs::path folder = dir.File("Shared/G1");
    fs::create_directories(folder);
    for (const char* name : kPlanted) dir.Write("Shared/G1/" + std::string(name), "half");
    // Never what is no file of the folder itself, nor names the file services do not make.
    dir.Write("outside.txt", "mine");
    fs::create_symlink(dir.File("outside.txt"), folder / ".SLDisplayedInfo1.ini.linked");
    fs::create_directories(folder / ".1-1910.ini.folder");
    for (const char* name : {"1-1905.ini", ".notes", ".1-1905.ini.toolong1", ".1-1905.ini.sh0rt"})
        dir.Write("Shared/G1/" + std::string(name), "kept");
    f->HoldGameFolder();

    f->RemoveOwnLeftovers();
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
    for (const char* name : kPlanted) EXPECT_EQ(left.count(name) == 0, c.removed.count(name) == 1) << name;
    for (const char* name : {".SLDisplayedInfo1.ini.linked", ".1-1910.ini.folder", "1-1905.ini", ".notes",
                             ".1-1905.ini.toolong1", ".1-1905.ini.sh0rt"})
        EXPECT_EQ(left.count(name), 1u) << name;
    EXPECT_EQ(dir.Read("outside.txt"), "mine");
}

INSTANTIATE_TEST_SUITE_P(
    Players, Leftovers,
    ::testing::Values(
        // Nobody else writes into a single player's game folder: every temporary file is its own.
        LeftoverCase{"SinglePlayer", 1, 1,
                     {kPlanted[0], kPlanted[1], kPlanted[2], kPlanted[3], kPlanted[4], kPlanted[5], kPlanted[6],
                      kPlanted[7], kPlanted[8], kPlanted[9], kPlanted[10]}},
        // The host writes its own files, the computer-run regions' and the climate and draws.
        LeftoverCase{"Host", 3, 1, {".1.ini.XXXXXX", ".5-1905.ini.bbbbbb", ".1-1905Cuts.ini.cccccc", ".1905-Clim.dat.dddddd",
                                    ".1910-RndEv.ini.eeeeee"}},
        // A joiner only its own slot's.
        LeftoverCase{"Joiner", 3, 3, {".SLDisplayedInfo3.ini.6jgwzx", ".3.ini.a1b2c3", ".3-1905Fin.ini.zzzzzz"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
