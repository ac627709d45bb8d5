// Tests of the turn files, the single-player save and the catch-up in a temporary game folder.
#include <filesystem>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "TurnTestSupport.h"
#include "model/SaveMarker.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"

namespace fs = std::filesystem;
using turntest::BuildWorld;

namespace {

class TurnFiles : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetProgramDir(dir.Path());
        fs::create_directories(dir.File("Add"));
        fs::create_directories(dir.File("Game/G1"));
        BuildWorld(*f);
        Place(*f);
    }
    void TearDown() override { plat::SetProgramDir(""); }

    void Place(TfFunc& m) {
        m.GameDir = dir.File("Game") + "/";
        m.GameName = "G1";
    }
    // A session of three humans in slots 1..3 and five computer-run regions.
    void ThreeHumans(TfFunc& m, int slot) {
        m.GameMode = 3;
        for (int p = 1; p <= 8; ++p) m.PlayerNames(p) = p <= 3 ? "Human" + std::to_string(p) : "AI";
        m.CurrentPlayer = slot;
        m.IsHost = slot == 1;
    }
    std::string Status(TfFunc& m, bool fin) {
        std::string s;
        m.TurnFilesStatus(fin, s);
        return s;
    }
    fs::path Folder() const { return fs::path(dir.File("Game/G1")); }
    int FileCount() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(Folder())) n += e.is_regular_file();
        return n;
    }
    static ino_t InodeOf(const fs::path& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    std::vector<std::string> Lines(const std::string& name) const {
        return plat::ReadTextLines((Folder() / name).string()).value_or(std::vector<std::string>{"<missing>"});
    }

    TempDir dir;
    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

TEST_F(TurnFiles, NamesFollowSlotYearAndKind) {
    EXPECT_EQ(f->TurnFileName(3, 2005, false), (Folder() / "3-2005.ini").string());
    EXPECT_EQ(f->TurnFileName(8, 2100, true), (Folder() / "8-2100Fin.ini").string());
}

TEST_F(TurnFiles, HostWritesTheComputerRunRegionsWithItsOwn) {
    ThreeHumans(*f, 1);
    EXPECT_EQ(Status(*f, true), "XPPCCCCC");
    f->SaveTurnFile(true);
    EXPECT_EQ(Status(*f, true), "PP");
    EXPECT_TRUE(fs::exists(Folder() / "SLDisplayedInfo1.ini"));
    EXPECT_EQ(Status(*f, false), "XPPCCCCC");  // start files are another set

    // A joining program writes its own file only.
    auto joiner = std::make_unique<TfFunc>();
    BuildWorld(*joiner);
    Place(*joiner);
    ThreeHumans(*joiner, 2);
    joiner->SaveTurnFile(true);
    EXPECT_EQ(Status(*joiner, true), "P");
    EXPECT_EQ(Status(*f, true), "P");
    joiner->SaveTurnFile(false);
    EXPECT_EQ(Status(*joiner, false), "PPCCCCC");
    EXPECT_TRUE(fs::exists(Folder() / "SLDisplayedInfo2.ini"));
}

TEST_F(TurnFiles, HostsOwnFileAppearsOnlyAfterTheComputerRunRegions) {
    // Joiners wait for the human players' files only; the host's file must therefore never
    // exist while a computer-run region's file is still missing.
    ThreeHumans(*f, 1);
    fs::create_directories(Folder() / "6-2000.ini");  // slot 6's start file cannot be written
    f->CurrentYear = 2000;
    EXPECT_ANY_THROW(f->SaveTurnFile(false));
    EXPECT_FALSE(fs::exists(Folder() / "1-2000.ini"));
}

// A game played alone waits for nobody and hands its turn in to nobody: its own end-of-turn
// file there, the turn takes commands as ever.
TEST_F(TurnFiles, SinglePlayerEndOfTurnLeavesNothingToWaitFor) {
    f->SaveTurnFile(true);
    EXPECT_EQ(Status(*f, true), "");
    // Eight turn files and the turn's cuts: the event memory goes with the save.
    EXPECT_EQ(FileCount(), 9);
    EXPECT_FALSE(f->TurnHandedIn());
}

// A program of a game of several reads its own end-of-turn file from the disk as the others read
// it, not what it wrote: whatever the file holds by then, every program holds the same.
TEST_F(TurnFiles, AProgramOfSeveralReadsItsOwnFileAsTheOthersDo) {
    ThreeHumans(*f, 2);
    f->Welfare(2, 2000) = 4;
    f->SaveTurnFile(true);
    const std::string file = f->TurnFileName(2, 2000, true);
    std::vector<std::string> lines = Lines("2-2000Fin.ini");
    for (std::string& line : lines)
        if (line == "Welfare=4") line = "Welfare=9";
    plat::WriteFileAtomic(file, plat::JoinLines(lines));
    f->ReadAllPlayers(true);
    EXPECT_EQ(f->Welfare(2, 2000), 9);
}

TEST_F(TurnFiles, OtherPlayersAreReadFromTheirLatestFile) {
    ThreeHumans(*f, 1);
    auto other = std::make_unique<TfFunc>();
    BuildWorld(*other);
    Place(*other);
    ThreeHumans(*other, 2);
    other->Welfare(2, 2000) = 4;
    other->SaveTurnFile(false);
    other->Welfare(3, 2000) = 6;
    other->CurrentPlayer = 3;
    other->SaveTurnFile(false);
    other->Welfare(3, 2000) = 8;
    other->SaveTurnFile(true);  // slot 3 has ended its turn: the end file wins

    f->Welfare(1, 2000) = 1;
    f->ReadOtherPlayers();
    EXPECT_EQ(f->Welfare(2, 2000), 4);
    EXPECT_EQ(f->Welfare(3, 2000), 8);
    EXPECT_EQ(f->Welfare(1, 2000), 1);  // its own slot is never read back
    EXPECT_EQ(f->Welfare(5, 2000), 3);  // a slot without files keeps its values
}

// A file larger than any the game writes, planted under another player's name, ends the wait
// for that player and is refused unread with the message that names it; planted under this
// program's own name, it is no file of this program's: the turn is not handed in, and its close
// stops naming the file, which it leaves as it is.
TEST_F(TurnFiles, AnOversizedFileUnderAPlayersNameIsRefusedUnread) {
    ThreeHumans(*f, 1);
    auto plant = [](const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(plat::kReadLimit) + 1), 0);  // sparse: no disk, no memory
        ::close(fd);
    };
    const std::string planted = f->TurnFileName(2, 2000, true);
    plant(planted);
    EXPECT_EQ(Status(*f, true), "XPCCCCC");  // slot 2's file is there to be refused
    storetest::RecordingServices services;
    f->SetServices(&services);
    f->Welfare(2, 2000) = 7;
    f->ReadOtherPlayers();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "<Cannot read the file>\r\r" + planted +
                                        "\r\r<It is larger than 64 MB, which no file of a game comes near. It is not "
                                        "read.>");
    EXPECT_EQ(f->Welfare(2, 2000), 7);
    f->SetServices(nullptr);

    const std::string own = f->TurnFileName(1, 2000, true);
    plant(own);
    EXPECT_FALSE(f->TurnHandedIn());
    try {
        f->SaveTurnFile(true);
        ADD_FAILURE() << "the planted file was taken";
    } catch (const plat::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(own), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(own), plat::kReadLimit + 1);
}

// A game of several people does not force its writes to the disk, so after a power cut this
// program's own turn file may be empty or cut off: the close stops saying which, and leaves the
// file. A whole file that it did not write is another program's doing.
TEST_F(TurnFiles, AnOwnTurnFileThatIsEmptyOrCutOffIsNamedSo) {
    ThreeHumans(*f, 2);
    f->SaveTurnFile(true);
    const std::string own = f->TurnFileName(2, 2000, true);
    const std::string whole = plat::ReadFileBytes(own).value();
    std::vector<std::string> lines = plat::SplitLines(whole);
    lines[lines.size() / 2] += "0";
    const struct {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"empty", "", "is empty"},
        {"cut between two lines", whole.substr(0, whole.find("\r\n", whole.size() / 2) + 2), "is cut off"},
        {"cut within its last line", whole.substr(0, whole.size() - 3), "is cut off"},
        {"another program's", plat::JoinLines(lines), "did not write this file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::WriteFileAtomic(own, c.bytes);
        EXPECT_FALSE(f->TurnHandedIn());
        try {
            f->SaveTurnFile(true);
            ADD_FAILURE() << "the file was taken";
        } catch (const plat::FileError& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find(own), std::string::npos) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        EXPECT_EQ(plat::ReadFileBytes(own).value(), c.bytes);
    }
}

// Slot 2's research fell and came back within its turn: its own program holds that level in
// every later year, while the file shows the level that the year opened with. The end of the
// turn has every program, slot 2's too, take the year's level for the later years of a human
// region; a computer-run region's later years change only with its level.
TEST_F(TurnFiles, LaterYearsFollowAHumanRegionsLevelAfterItsEndOfTurn) {
    ThreeHumans(*f, 1);
    for (int p : {2, 4})
        for (int t = 2000; t <= 2200; ++t) f->TechnologyLevel(p, t, 1) = t < 2010 ? 5 : 7;
    auto other = std::make_unique<TfFunc>();
    BuildWorld(*other);
    Place(*other);
    ThreeHumans(*other, 2);
    for (int p : {2, 4})
        for (int t = 2000; t <= 2200; ++t) other->TechnologyLevel(p, t, 1) = 5;
    other->SaveTurnFile(true);  // slot 2 and, as the host did, the computer-run slot 4
    other->CurrentPlayer = 1;
    other->SaveTurnFile(true);
    for (int p = 3; p <= 8; ++p)
        if (p != 4) fs::copy_file(Folder() / "1-2000Fin.ini", Folder() / (std::to_string(p) + "-2000Fin.ini"),
                                  fs::copy_options::overwrite_existing);

    f->ReadAllPlayers(true);
    EXPECT_EQ(f->TechnologyLevel(2, 2000, 1), 5);
    EXPECT_EQ(f->TechnologyLevel(2, 2010, 1), 5);
    EXPECT_EQ(f->TechnologyLevel(2, 2200, 1), 5);
    EXPECT_EQ(f->TechnologyLevel(4, 2010, 1), 7);
    // A start file tells nothing of the turn's research: later years change with the level only.
    for (int t = 2000; t <= 2200; ++t) f->TechnologyLevel(2, t, 1) = t < 2010 ? 5 : 7;
    other->CurrentPlayer = 2;
    other->SaveTurnFile(false);
    for (int p = 1; p <= 8; ++p)
        if (p != 2) fs::copy_file(Folder() / "2-2000.ini", Folder() / (std::to_string(p) + "-2000.ini"),
                                  fs::copy_options::overwrite_existing);
    f->ReadAllPlayers(false);
    EXPECT_EQ(f->TechnologyLevel(2, 2010, 1), 7);
}

// A war in slot 2 cuts the plants that its region built in the decades before; only slot 2's
// program sees that, so the others make the same cuts from its cuts file, bit for bit.
TEST_F(TurnFiles, EventCutsOfAnotherRegionAreMadeFromItsCutsFile) {
    auto history = [](TfFunc& m) {
        for (int t = 1950; t <= 2000; ++t)
            for (int p = 1; p <= 8; ++p) m.ExtractionBuilt(p, t, 1) = 1000 + t;
    };
    ThreeHumans(*f, 1);
    history(*f);
    auto owner = std::make_unique<TfFunc>();
    BuildWorld(*owner);
    Place(*owner);
    ThreeHumans(*owner, 2);
    history(*owner);
    owner->CutCapacityForEvents(2, 2000, {{99, 0.8731234567891}, {1, 0.5}});
    owner->SaveTurnFile(true);
    EXPECT_EQ(owner->ExtractionBuilt(2, 1990, 1), vd::Round32(0.5 * vd::Round32(0.8731234567891 * 2990)));

    f->CapacityLossNoted = 0;
    f->CutOtherHumanCapacity(2000);
    for (int t = 1950; t <= 2000; ++t) {
        EXPECT_EQ(f->ExtractionBuilt(2, t, 1), owner->ExtractionBuilt(2, t, 1)) << t;
        EXPECT_EQ(f->ExtractionBuilt(3, t, 1), 1000 + t) << t;  // slot 3 wrote no cuts
    }
    EXPECT_EQ(f->CapacityLossNoted, 0);  // the note of lost units is for this program's region

    // The cuts of a turn are written once, for its year: the next turn's file lists none.
    owner->CurrentYear = 2005;
    owner->SaveTurnFile(true);
    EXPECT_EQ(Lines("2-2005Cuts.ini"), std::vector<std::string>{});
}

// In a game played alone the cuts file also holds the levels against which the turn's opening
// cut the obsolete units, after the events' cuts; the file makes both cuts, in that order, and
// one whose levels are not five research levels on the last line is refused and cuts nothing.
TEST_F(TurnFiles, AloneTheCutsFileMakesTheObsolescenceCutOfTheTurnsOpening) {
    for (int t = 1950; t <= 2000; ++t) f->ExtractionBuilt(1, t, 1) = 100;
    for (int t = 1900; t <= 2202; ++t) f->TechnologyLevel(1, t, 1) = 13;
    storetest::RecordingServices services;
    f->SetServices(&services);
    const struct Case {
        const char* text;
        int32_t units1990;  // -1: refused
    } cases[] = {
        {"Cut1=1,0.5\r\nObsolete=0,3,0,0,0\r\n", 30},
        {"Obsolete=0,8,0,0,0\r\n", 85},
        {"Obsolete=0,8,0,0\r\n", -1},
        {"Obsolete=0,8,0,0,0,0\r\n", -1},
        {"Obsolete=0,31,0,0,0\r\n", -1},
        {"Obsolete=0,-1,0,0,0\r\n", -1},
        {"Obsolete=0,8,0,0,0\r\nCut1=1,0.5\r\n", -1},
        {"Obsolete=0,8,0,0,0\r\nObsolete=0,8,0,0,0\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int t = 1950; t <= 2000; ++t) f->ExtractionBuilt(1, t, 1) = 100;
        services.messages.clear();
        plat::WriteFileAtomic(f->CapacityCutsFileName(1, 2000), c.text);
        f->CutCapacityFromFile(1, 2000);
        EXPECT_EQ(services.messages.size(), c.units1990 < 0 ? 1u : 0u);
        EXPECT_EQ(f->ExtractionBuilt(1, 1990, 1), c.units1990 < 0 ? 100 : c.units1990);
    }
    f->SetServices(nullptr);
}

// A cuts file that does not hold codes and shares as written is reported and cuts nothing.
TEST_F(TurnFiles, MalformedCutsFileIsReportedAndCutsNothing) {
    ThreeHumans(*f, 1);
    for (int t = 1950; t <= 2000; ++t) f->ExtractionBuilt(2, t, 1) = 100;
    storetest::RecordingServices services;
    f->SetServices(&services);
    // With several players every program cuts the obsolete units at the end of the turn: a
    // region's file that says its turn opened with that cut is not one its program wrote.
    for (const char* text : {"Cut1=99,0.5\r\nCut2=99,1.5\r\n", "Cut1=0,0.5\r\n", "Cut1=99\r\n",
                             "Cut1=99,half\r\n", "Cut1=99,nan\r\n", "Cut1=99,-0.1\r\n",
                             "Cut1=99,0.5\r\nObsolete=0,0,0,0,0\r\n"}) {
        SCOPED_TRACE(text);
        services.messages.clear();
        plat::WriteFileAtomic(f->CapacityCutsFileName(2, 2000), text);
        f->CutOtherHumanCapacity(2000);
        EXPECT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(f->ExtractionBuilt(2, 1990, 1), 100);
    }
    // A link under the name, however sound the file it leads to, is named as a link.
    services.messages.clear();
    plat::WriteFileAtomic(dir.File("sound.ini"), "Cut1=99,0.5\r\n");
    fs::remove(f->CapacityCutsFileName(2, 2000));
    fs::create_symlink(dir.File("sound.ini"), f->CapacityCutsFileName(2, 2000));
    f->CutOtherHumanCapacity(2000);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("<It is a link."), std::string::npos) << services.messages[0];
    EXPECT_EQ(f->ExtractionBuilt(2, 1990, 1), 100);
    f->SetServices(nullptr);
}

// The wind's cost rises with the units beyond what the grid takes, a share of the electricity
// demand asked last. The game goes on from its save with the region's own demand, whatever this
// model asked before: the model that played and a model built from the files hold one cost.
TEST_F(TurnFiles, TheSavedTurnIsTakenWithTheRegionsOwnDemandForTheWindsCost) {
    f->KeepTurnClimate();
    // Wind is the cheapest of the three (no geothermal or solar research), with three times the
    // units that the grid takes of the region's own demand.
    f->TechnologyLevel(1, 2000, 2) = 0;
    f->TechnologyLevel(1, 2000, 4) = 0;
    f->RunFactoriesWhenEnergyAvailable(1, 2000) = 0;
    const double grid = 0.025 * (f->ElectricityDemand(1, 2000) + 80) + f->GetExtraction(1, 2000, 6) / 2;
    f->ExtractionBuilt(1, 2000, 7) = int32_t(3 * grid);
    std::vector<double> costs;
    for (const auto& [player, year] : {std::pair{1, 2000}, {5, 1950}, {8, 2000}}) {
        ASSERT_NE(f->ElectricityDemand(player, year), 0);
        f->SaveGame(false);
        costs.push_back(f->GetPlantUnitCost(1, 2000, 7));
    }
    EXPECT_GT(costs[0], 30);
    EXPECT_EQ(costs[1], costs[0]);
    EXPECT_EQ(costs[2], costs[0]);
}

// A program that plays a turn of a game of several again (started anew after it ended half way)
// leaves the turn files it wrote before, which the others may have read, and the end of the
// turn reads them back; a link under the name is no file of its own and is replaced. A single
// player's turn played again (after loading an earlier save) is written anew.
TEST_F(TurnFiles, ATurnPlayedAgainLeavesTheFilesTheOthersMayHaveRead) {
    ThreeHumans(*f, 2);
    f->Welfare(2, 2000) = 4;
    f->SaveTurnFile(true);
    const fs::path file = Folder() / "2-2000Fin.ini";
    const std::string written = plat::ReadFileBytes(file.string()).value_or("");
    ASSERT_FALSE(written.empty());
    f->Welfare(2, 2000) = 9;
    f->SaveTurnFile(true);
    EXPECT_EQ(plat::ReadFileBytes(file.string()).value_or(""), written);
    ASSERT_TRUE(f->ReadPlayerState(2, 2000, file.string()));
    EXPECT_EQ(f->Welfare(2, 2000), 4);

    fs::remove(file);
    fs::create_symlink(Folder() / "elsewhere.ini", file);
    f->SaveTurnFile(true);
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_FALSE(fs::exists(Folder() / "elsewhere.ini"));
    EXPECT_EQ(plat::ReadFileBytes(file.string()).value_or(""), written);

    f->GameMode = 1;
    f->Welfare(2, 2000) = 9;
    f->SaveTurnFile(true);
    EXPECT_NE(plat::ReadFileBytes(file.string()).value_or(""), written);
}

// A program hands in no file whose note it cannot write: started again, it would not take the
// file as its own, so its close would stop there, and a host would draw the year anew over the
// draws the others may hold. The close stops with the error instead, and can be tried again.
TEST_F(TurnFiles, NothingIsHandedInWithoutItsNote) {
    const std::string blocker = dir.File("blocker");
    plat::WriteFileAtomic(blocker, "a file where the key store's folder would be");
    plat::SetUserKeyStoreFile(blocker + "/UserKeys.ini");
    struct Unset {
        ~Unset() { plat::SetUserKeyStoreFile(""); }
    } unset;
    ThreeHumans(*f, 1);
    EXPECT_THROW(f->SaveTurnFile(true), plat::FileError);
    EXPECT_FALSE(fs::exists(Folder() / "1-2000Fin.ini"));
    f->CurrentYear = 2005;
    EXPECT_THROW(f->SaveTurnFile(false), plat::FileError);
    EXPECT_FALSE(fs::exists(Folder() / "1-2005.ini"));
    EXPECT_THROW(f->WriteRandomDraws(), plat::FileError);
    EXPECT_FALSE(fs::exists(Folder() / "2005-RndEv.ini"));
}

TEST_F(TurnFiles, SinglePlayerAndWorldGamesReadNothing) {
    ThreeHumans(*f, 1);
    auto other = std::make_unique<TfFunc>();
    BuildWorld(*other);
    Place(*other);
    other->Welfare(2, 2000) = 9;
    other->CurrentPlayer = 2;
    other->SaveTurnFile(true);
    for (const bool world : {false, true}) {
        f->GameMode = world ? 3 : 1;
        f->PlayingWorld = world;
        f->ReadOtherPlayers();
        EXPECT_EQ(f->Welfare(2, 2000), 3);
    }
}

TEST_F(TurnFiles, SinglePlayerSaveWritesStatesListsHistoryAndTheLastGame) {
    vd::LetterHistory history;
    f->SetLetterHistory(&history);
    history.SetStatus(0, 7, ".");
    history.SetGreetingYear(0, 7, 1965);
    history.SetStatus(3, 2, "F");
    history.SetDeathYear(3, 2, 1995);
    f->SLDisplayedInfo.Add("OilVis");
    f->SLVisibleAction.At(1, 2000) = {"Drought", "War"};
    f->SLVisibleActionT.At(1, 2000) = {"1", "0"};
    f->SLVisibleActionP.At(1, 2000) = {"0.25", "1"};
    bool dialogShown = false;
    f->SetSaveSlotDialog([&] { dialogShown = true; });  // as if the player pressed Cancel

    f->SaveGame(true);
    EXPECT_TRUE(dialogShown);
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(Lines("Act" + std::to_string(p) + ".ini").size(),
                  std::size_t(TfFunc::PlayerStateLineCount(2000))) << p;
    }
    EXPECT_EQ(Lines("SLDisplayedInfo1.ini"), std::vector<std::string>{"OilVis"});
    EXPECT_EQ(Lines("SLVisibleAction1_2000.ini"), (std::vector<std::string>{"Drought", "War"}));
    EXPECT_EQ(Lines("SLVisibleActionT1_2000.ini"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Lines("SLVisibleActionP1_2000.ini"), (std::vector<std::string>{"0.25", "1"}));
    const auto used0 = Lines("SLHistory_SLUsed1_0.ini");
    ASSERT_EQ(used0.size(), 10u);
    EXPECT_EQ(used0[7], ".");
    EXPECT_EQ(Lines("SLHistory_SLUsed1_3.ini")[2], "F");
    const auto yg = Lines("SLHistory_YG1.ini");
    ASSERT_EQ(yg.size(), 80u);
    EXPECT_EQ(yg[0], "00=0");
    EXPECT_EQ(yg[1], "01=0");
    EXPECT_EQ(yg[7], "07=1965");
    EXPECT_EQ(yg[79], "79=0");
    EXPECT_EQ(Lines("SLHistory_YD1.ini")[32], "32=1995");
    // Lines end with CR LF.
    const auto bytes = plat::ReadFileBytes((Folder() / "SLHistory_YG1.ini").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 6), "00=0\r\n");
    EXPECT_EQ(plat::ReadIni(plat::settings::SettingsFile(), "Games", "0S"),
              plat::JoinPath(f->GameDir, "G1.qxv"));
}

// Saving again replaces only the files whose content changed; the others keep their inode.
TEST_F(TurnFiles, SaveAgainReplacesOnlyWhatChanged) {
    vd::LetterHistory history;
    f->SetLetterHistory(&history);
    // The game goes on from the saved state recomputed, which the next save writes once more.
    f->SaveGame(false);
    f->SaveGame(false);
    const std::string settings = plat::settings::SettingsFile();
    auto inodes = [&] {
        std::map<std::string, ino_t> m;
        for (const auto& e : fs::directory_iterator(Folder())) m[e.path().filename().string()] = InodeOf(e.path());
        m["settings"] = InodeOf(settings);
        return m;
    };
    const auto before = inodes();
    ASSERT_EQ(before.size(), 8u + 5u + 8u + 2u + 1u + 1u + 1u);

    history.SetStatus(5, 4, ".");
    f->GDP(3, 2000) += 1.0;
    f->SaveGame(false);
    const auto after = inodes();
    // The save's marker names the new versions.
    const std::set<std::string> changed = {"SLHistory_SLUsed1_5.ini", "Act3.ini", "Save1.ini"};
    for (const auto& [name, inode] : before)
        EXPECT_EQ(after.at(name) != inode, changed.count(name) == 1) << name;
    EXPECT_EQ(Lines("SLHistory_SLUsed1_5.ini")[4], ".");
    auto check = std::make_unique<TfFunc>();
    BuildWorld(*check);
    ASSERT_TRUE(check->ReadPlayerState(3, 2000, (Folder() / "Act3.ini").string()));
    EXPECT_EQ(check->GDP(3, 2000), f->GDP(3, 2000));
}

// The save's marker names the saved turn and the version of each of its files in the game
// folder; a file of another version, or a marker that names a file outside the folder, is told.
TEST_F(TurnFiles, TheSavesMarkerTellsAWholeSaveFromABrokenOne) {
    vd::LetterHistory history;
    f->SetLetterHistory(&history);
    f->SaveGame(false);
    const std::string folder = Folder().string();
    vd::SaveCheck check = vd::CheckSave(folder, 1);
    EXPECT_EQ(check.state, vd::SaveCheck::State::Whole);
    EXPECT_EQ(check.year, 2000);
    const auto marker = vd::ParseSaveMarker(plat::ReadFileBytes((Folder() / "Save1.ini").string()).value_or(""));
    ASSERT_TRUE(marker);
    std::set<std::string> names;
    for (const auto& file : marker->files) names.insert(file.name);
    for (const char* name : {"Act1.ini", "Act8.ini", "1-2000Cuts.ini", "SLDisplayedInfo1.ini", "SLHistory_YD1.ini"})
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(names.size(), std::size_t(FileCount() - 1));

    const std::string act3 = (Folder() / "Act3.ini").string();
    const std::string saved = plat::ReadFileBytes(act3).value_or("");
    plat::WriteFileAtomic(act3, saved + "\r\n");
    check = vd::CheckSave(folder, 1);
    EXPECT_EQ(check.state, vd::SaveCheck::State::Broken);
    EXPECT_EQ(check.path, act3);
    EXPECT_FALSE(check.marker);
    plat::WriteFileAtomic(act3, saved);
    EXPECT_EQ(vd::CheckSave(folder, 1).state, vd::SaveCheck::State::Whole);

    // A marker of an earlier save lists its files under [Files], with the fingerprint of that
    // time: read as it was written.
    const std::string earlier = "[Save]\r\nYear=2000\r\n[Files]\r\nAct3.ini=" + std::to_string(saved.size()) + "," +
                                [&] {
                                    char hex[17];
                                    std::snprintf(hex, sizeof hex, "%016llx",
                                                  static_cast<unsigned long long>(plat::FnvFingerprint(saved)));
                                    return std::string(hex);
                                }() +
                                "\r\n";
    plat::WriteFileAtomic((Folder() / "Save1.ini").string(), earlier);
    EXPECT_EQ(vd::CheckSave(folder, 1).state, vd::SaveCheck::State::Whole);
    plat::WriteFileAtomic(act3, saved + "\r\n");
    EXPECT_EQ(vd::CheckSave(folder, 1).state, vd::SaveCheck::State::Broken);
    plat::WriteFileAtomic(act3, saved);

    for (const char* text : {"[Save]\r\nYear=2000\r\n[Files]\r\n../outside.ini=1,0123456789abcdef\r\n",
                             "[Save]\r\n[Files]\r\n", "[Save]\r\nYear=2000\r\n[Files]\r\nAct1.ini=12,xyz\r\n"}) {
        EXPECT_FALSE(vd::ParseSaveMarker(text)) << text;
        plat::WriteFileAtomic((Folder() / "Save1.ini").string(), text);
        check = vd::CheckSave(folder, 1);
        EXPECT_EQ(check.state, vd::SaveCheck::State::Broken) << text;
        EXPECT_TRUE(check.marker) << text;
    }
    fs::remove(Folder() / "Save1.ini");
    EXPECT_EQ(vd::CheckSave(folder, 1).state, vd::SaveCheck::State::Unmarked);
}

TEST_F(TurnFiles, MultiplayerSaveWritesNothing) {
    plat::WriteIni(plat::settings::SettingsFile(), "Games", "0S", "before");
    f->GameMode = 2;
    bool dialogShown = false;
    f->SetSaveSlotDialog([&] { dialogShown = true; });
    f->SaveGame(true);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(FileCount(), 0);
    EXPECT_EQ(plat::ReadIni(plat::settings::SettingsFile(), "Games", "0S"), "before");
}

TEST_F(TurnFiles, CatchUpOfAGameWithoutFilesStaysAtItsStart) {
    f->StartYear = 2000;
    EXPECT_EQ(f->CatchUpYears(), 2000);
}

}  // namespace
