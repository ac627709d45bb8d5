// Tests of the random-draw file: its lines, the generator and the checked reader.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "platform/Errors.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"

using namespace storetest;

namespace {

class RandomDraws : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.File("Game"));
        f_ = MakeModel(&services_);
        f_->GameDir = dir_.Path() + "/";
        f_->GameName = "Game";
        f_->CurrentYear = 1905;
    }
    std::vector<std::string> Lines(int year) {
        return *plat::ReadTextLines(dir_.File("Game/" + std::to_string(year) + "-RndEv.ini"));
    }
    void WriteLines(int year, const std::vector<std::string>& lines) {
        std::ofstream(dir_.File("Game/" + std::to_string(year) + "-RndEv.ini"), std::ios::binary)
            << plat::JoinLines(lines);
    }
    TempDir dir_;
    RecordingServices services_;
    std::unique_ptr<TfFunc> f_;
};

}  // namespace

TEST_F(RandomDraws, RegionalFileHasEveryDrawOfEverySlot) {
    TfFunc::SetRandomDrawSeed(1);
    f_->WriteRandomDraws();
    const auto lines = Lines(1905);
    ASSERT_EQ(lines.size(), 122u);
    EXPECT_EQ(lines[0].rfind("Ev_Random_AbruptSeaLevelRise=", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Ev_Random_MethaneClathratesEruption=", 0), 0u);
    EXPECT_EQ(lines[2].rfind("Ev_Random_AgriculturalYields11=", 0), 0u);
    EXPECT_EQ(lines[2 + 30].rfind("Ev_Random_AgriculturalYields13=", 0), 0u);
    EXPECT_EQ(lines[2 + 30 + 4].rfind("Ev_Random_Drought3=", 0), 0u);
    EXPECT_EQ(lines[121].rfind("Ev_Random_DeadlyVirus_Severity8=", 0), 0u);
    // The model holds what the file says, and every draw is 0..9999.
    EXPECT_EQ(lines[0], "Ev_Random_AbruptSeaLevelRise=" + std::to_string(f_->Ev_Random_AbruptSeaLevelRise(1905)));
    EXPECT_EQ(lines[36], "Ev_Random_Drought3=" + std::to_string(f_->Ev_Random_Drought(3, 1905)));
    EXPECT_EQ(lines[121], "Ev_Random_DeadlyVirus_Severity8=" +
                              std::to_string(f_->Ev_Random_DeadlyVirus_Severity(8, 1905)));
    for (const auto& line : lines) {
        int32_t v = -1;
        ASSERT_TRUE(vd::ParseFileInt32(line.substr(line.find('=') + 1), v)) << line;
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 9999);
    }
    const std::string bytes = *plat::ReadFileBytes(dir_.File("Game/1905-RndEv.ini"));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(RandomDraws, WorldGameDrawsForSlotOneOnly) {
    f_->PlayingWorld = 1;
    f_->WriteRandomDraws();
    const auto lines = Lines(1905);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[16].rfind("Ev_Random_DeadlyVirus_Severity1=", 0), 0u);
    EXPECT_EQ(f_->Ev_Random_Drought(2, 1905), 0);
}

TEST_F(RandomDraws, SeedReplaysAGameAndDrawsDiffer) {
    const std::string file = dir_.File("Game/1905-RndEv.ini");
    TfFunc::SetRandomDrawSeed(12345);
    f_->WriteRandomDraws();
    const auto first = Lines(1905);
    std::filesystem::remove(file);
    f_->WriteRandomDraws();
    const auto second = Lines(1905);
    EXPECT_NE(first, second);  // the generator goes on: a second draw gives new numbers
    std::filesystem::remove(file);
    TfFunc::SetRandomDrawSeed(12345);
    f_->WriteRandomDraws();
    EXPECT_EQ(Lines(1905), first);
}

// A year's draws filed by a close of the turn are the game's: a single player's turn closed
// again (its save lost, the program started again with a generator of its own) takes them, and
// the generator moves on as if it had drawn them. A file that is no whole draw file is drawn anew.
TEST_F(RandomDraws, ASinglePlayersYearDrawnOnceKeepsItsDraws) {
    const std::string file = dir_.File("Game/1905-RndEv.ini");
    TfFunc::SetRandomDrawSeed(12345);
    f_->WriteRandomDraws();
    const std::string filed = *plat::ReadFileBytes(file);
    const int32_t war3 = f_->Ev_Random_War(3, 1905);
    TfFunc::SetRandomDrawSeed(999);
    f_->Ev_Random_War(3, 1905) = -1;
    f_->WriteRandomDraws();
    EXPECT_EQ(*plat::ReadFileBytes(file), filed);
    EXPECT_EQ(f_->Ev_Random_War(3, 1905), war3);
    EXPECT_TRUE(services_.messages.empty());

    auto lines = Lines(1905);
    lines.pop_back();
    WriteLines(1905, lines);
    f_->WriteRandomDraws();
    EXPECT_EQ(Lines(1905).size(), 122u);
    EXPECT_NE(*plat::ReadFileBytes(file), filed);
    EXPECT_TRUE(services_.messages.empty()) << "a damaged file drawn anew is no refusal";
}

TEST_F(RandomDraws, DrawsSpreadOverTheWholeRange) {
    TfFunc::SetRandomDrawSeed(7);
    int low = 0, high = 0;
    for (int year = 1900; year <= 2200; year += 5) {
        f_->CurrentYear = year;
        f_->WriteRandomDraws();
        for (int p = 1; p <= 8; ++p) {
            low += f_->Ev_Random_War(p, year) < 1000;
            high += f_->Ev_Random_War(p, year) >= 9000;
        }
    }
    // 488 draws: about 49 in each tenth.
    EXPECT_GT(low, 20);
    EXPECT_GT(high, 20);
}

TEST_F(RandomDraws, OtherProgramReadsTheHostsDraws) {
    f_->CurrentYear = 2010;
    f_->WriteRandomDraws();
    auto joiner = MakeModel(&services_);
    joiner->GameDir = f_->GameDir;
    joiner->GameName = "Game";
    ASSERT_TRUE(joiner->ReadRandomDraws(2010));
    EXPECT_EQ(joiner->Ev_Random_AbruptSeaLevelRise(2010), f_->Ev_Random_AbruptSeaLevelRise(2010));
    EXPECT_EQ(joiner->Ev_Random_MethaneClathratesEruption(2010), f_->Ev_Random_MethaneClathratesEruption(2010));
    for (int p = 1; p <= 8; ++p) {
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(joiner->Ev_Random_AgriculturalYields(p, 2010, i), f_->Ev_Random_AgriculturalYields(p, 2010, i));
        EXPECT_EQ(joiner->Ev_Random_FinancialCrisisStarts(p, 2010), f_->Ev_Random_FinancialCrisisStarts(p, 2010));
        EXPECT_EQ(joiner->Ev_Random_DeadlyVirus_Severity(p, 2010), f_->Ev_Random_DeadlyVirus_Severity(p, 2010));
    }
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(RandomDraws, WorldGameReadsSlotOneOfARegionalFile) {
    f_->WriteRandomDraws();
    auto world = MakeModel(&services_);
    world->GameDir = f_->GameDir;
    world->GameName = "Game";
    world->PlayingWorld = 1;
    ASSERT_TRUE(world->ReadRandomDraws(1905));
    EXPECT_EQ(world->Ev_Random_War_Severity(1, 1905), f_->Ev_Random_War_Severity(1, 1905));
    EXPECT_EQ(world->Ev_Random_Drought(2, 1905), 0);
}

TEST_F(RandomDraws, MalformedFilesChangeNothingAndAreReported) {
    f_->WriteRandomDraws();
    const auto good = Lines(1905);
    auto with = [&](int line, const std::string& text) {
        auto l = good;
        l[std::size_t(line)] = text;
        return l;
    };
    auto shorter = good;
    shorter.pop_back();
    auto longer = good;
    longer.emplace_back("Ev_Random_Drought9=1");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* where;
    };
    const Case cases[] = {
        {"short", shorter, "L-121"},
        {"long", longer, "L-122"},
        {"world line not a number", with(0, "Ev_Random_AbruptSeaLevelRise=x"), "V-0"},
        {"drought of slot 4", with(2 + 45 + 4, "Ev_Random_Drought4=dry"), "V-51"},
        {"above 9999", with(60, "Ev_Random_War5=10000"), "V-60"},
        {"negative", with(61, "Ev_Random_WarNuclear5=-1"), "V-61"},
        {"no equals sign", with(100, "12"), "V-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_.messages.clear();
        WriteLines(1910, c.lines);
        const StateCopy before(*f_);
        EXPECT_FALSE(f_->ReadRandomDraws(1910));
        EXPECT_TRUE(before.Same(*f_));
        ASSERT_EQ(services_.messages.size(), 1u);
        EXPECT_EQ(services_.messages[0],
                  "<Invalid file format>\r\r" + (dir_.File("Game/1910-RndEv.ini")) + "\r\r" + c.where);
    }
}

TEST_F(RandomDraws, MissingFileRaisesTheFileError) {
    const StateCopy before(*f_);
    EXPECT_THROW(f_->ReadRandomDraws(1950), plat::FileError);
    EXPECT_TRUE(before.Same(*f_));
}

TEST_F(RandomDraws, FileThatCannotBeWrittenRaisesTheFileErrorAfterTheDraws) {
    f_->GameName = "NoSuchFolder";
    EXPECT_THROW(f_->WriteRandomDraws(), plat::FileError);
}

// In a game of several programs the others may hold the host's draws of a year as soon as they
// are out: a host started again (a generator seeded anew) that finds the draws it handed in keeps
// them. A draw file that it did not hand in (planted, or of another game under the same name) is
// drawn anew, as a game played alone always is.
TEST_F(RandomDraws, AHostStartedAgainKeepsTheDrawsItHandedIn) {
    plat::SetUserKeyStoreFile(dir_.File("keys/UserKeys.ini"));
    struct Unset {
        ~Unset() { plat::SetUserKeyStoreFile(""); }
    } unset;
    f_->GameMode = 2;
    TfFunc::SetRandomDrawSeed(1);
    f_->WriteRandomDraws();
    const auto handedIn = Lines(1905);
    const int32_t war = f_->Ev_Random_War(3, 1905);

    TfFunc::SetRandomDrawSeed(2);
    f_->Ev_Random_War(3, 1905) = -1;
    f_->WriteRandomDraws();
    EXPECT_EQ(Lines(1905), handedIn);
    EXPECT_EQ(f_->Ev_Random_War(3, 1905), war);

    auto planted = handedIn;
    planted[0] = "Ev_Random_AbruptSeaLevelRise=0";
    WriteLines(1905, planted);
    f_->WriteRandomDraws();
    EXPECT_NE(Lines(1905), planted);
    EXPECT_NE(Lines(1905), handedIn);

    // A single player's folder holds only its own files: no note is needed.
    f_->GameMode = 1;
    const auto alone = Lines(1905);
    f_->WriteRandomDraws();
    EXPECT_EQ(Lines(1905), alone);
    EXPECT_TRUE(services_.messages.empty());
}
