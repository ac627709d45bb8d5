// The scenario catalogue, the files that start a game and the checks on names that build paths.
#include <gtest/gtest.h>

#include <memory>

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "setup/GameFile.h"
#include "setup/SafeNames.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"

using namespace vd;
using namespace vd::testing;

namespace {

// Follows a game's start from the catalogue to a built model: a name is checked before it becomes
// a path, a scenario entry with one of its time options becomes a game file, and TfInitGame builds
// the model from that file. The first three tests look at one stage each, and the last runs
// catalogue, file and build in a row. Tests that write files use a temporary folder of their own,
// so no test depends on another.
TEST(SafeNames, OnlyPlainNamesMayBuildAPath) {
    for (const char* ok : {"2011-05-20-14-33-07", "Game_1.v2", "a", "Sim-S5-1900-2200-R3"})
        EXPECT_TRUE(IsSafeName(ok)) << ok;
    for (const char* bad : {"", ".", "..", ".hidden", "../x", "a/b", "a\\b", "C:", "name with blank",
                            "tab\there", "ümlaut"})
        EXPECT_FALSE(IsSafeName(bad)) << bad;
    // The length limit is checked on both its sides: 64 characters pass, 65 do not.
    EXPECT_TRUE(IsSafeName(std::string(64, 'a')));
    EXPECT_FALSE(IsSafeName(std::string(65, 'a')));
    // Blank, colon and slash each turn into one hyphen and the digits keep their order, so the
    // result has the form of the first accepted name above.
    EXPECT_EQ(SessionIdFromText("2011-05-20 14:33:07"), "2011-05-20-14-33-07");
    EXPECT_EQ(SessionIdFromText("20/05/2011 14:33:07"), "20-05-2011-14-33-07");
}

TEST(ScenarioCatalogue, DefaultsAndTimeOptions) {
    std::vector<int> numbers;
    for (const ScenarioEntry& s : ScenarioCatalogue()) numbers.push_back(s.number);
    // Number 4 is a gap in the catalogue, and FindScenario answers it with nullptr. The
    // dereferences below therefore rely on numbers that this list holds.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(FindScenario(4), nullptr);

    const ScenarioEntry& one = *FindScenario(1);
    EXPECT_EQ(one.options[std::size_t(one.defaultOption)].startYear, 1900);
    EXPECT_EQ(one.options[std::size_t(one.defaultOption)].endYear, 1950);
    const ScenarioEntry& six = *FindScenario(6);
    EXPECT_EQ(six.ffReservesChoice, 4);
    EXPECT_EQ(six.oilReservesChoice, 4);
    const ScenarioEntry& seven = *FindScenario(7);
    EXPECT_EQ(seven.options[std::size_t(seven.defaultOption)].endYear, 2200);
    // Hands each text back unchanged, so the objective below is compared in the scenario's own
    // wording.
    const auto same = [](const std::string& text) { return text; };
    EXPECT_EQ(LinesOfScenario(seven, false, same).objectives[1],
              "All players together must spend 5000000 on space fleet.");
    EXPECT_NE(LinesOfScenario(six, true, same).descr[0], LinesOfScenario(six, false, same).descr[0]);
    // Only scenario 6 tells the funded edition anything else.
    EXPECT_EQ(LinesOfScenario(one, true, same).descr, LinesOfScenario(one, false, same).descr);
}

TEST(GameFile, KeysInTheirOrder) {
    TempDir dir;
    const std::string file = GameFilePath(dir.Path(), "2026-01-02-10-00-00");
    EXPECT_EQ(file, dir.File("2026-01-02-10-00-00.qxv"));
    WriteGameFile(file, SinglePlayerGame(*FindScenario(6), 1950, 2200, 4, false, "Bo", "2026-01-02-10-00-00",
                                         "v1.2.3 build 4"));
    const auto doc = plat::IniDocument::Load(file);
    ASSERT_TRUE(doc.has_value());
    // Whole vectors are compared, so a key that is added, dropped or moved fails the test.
    EXPECT_EQ(doc->Keys("General"), (std::vector<std::string>{"Version", "Ready", "SessionID"}));
    EXPECT_EQ(doc->Keys("Game"),
              (std::vector<std::string>{"Players No.", "WorldPlay", "Scenario", "Year Start", "Year End",
                                        "IsTerrorism", "IsTrackPollutionPersistent", "Budget", "FF Reserves",
                                        "Oil Reserves", "Descr 1", "Descr 2", "Descr 3", "Descr 4",
                                        "Objective 1", "Objective 2", "Objective 3", "Objective 1 Color",
                                        "Objective 2 Color", "Objective 3 Color"}));
    const std::vector<std::string> regions = doc->Keys("Regions");
    // Eight slots with two keys each. The assertion stops the test before index 15 could reach
    // past a shorter list.
    ASSERT_EQ(regions.size(), 16u);
    EXPECT_EQ(regions[0], "R1");
    EXPECT_EQ(regions[1], "R1Player");
    EXPECT_EQ(regions[15], "R8Player");
    EXPECT_EQ(plat::ReadIni(file, "General", "Ready"), "1");
    // This 4 is the scenario's ffReservesChoice, not the region argument above, which happens to
    // be 4 too.
    EXPECT_EQ(plat::ReadIni(file, "Game", "FF Reserves"), "4");
    EXPECT_EQ(plat::ReadIni(file, "Game", "Objective 1 Color"), "2");
    EXPECT_EQ(plat::ReadIni(file, "Regions", "R1"), "4");
    // The player's slot 1 took region 4, so slot 5 gets region 0 in exchange and no region is
    // lost.
    EXPECT_EQ(plat::ReadIni(file, "Regions", "R5"), "0");
    EXPECT_EQ(plat::ReadIni(file, "Regions", "R5Player"), "AI");
}

// Every time option of every scenario builds, in regional and in world play.
TEST(GameFile, EveryScenarioOptionBuilds) {
    TempDir dir;
    WriteRegionFiles(dir.File("DataDefs"));
    auto model = std::make_unique<TfFunc>();
    TfInitGame builder(*model);
    builder.SetRegionDataDir(dir.File("DataDefs"));
    int n = 0;
    for (const ScenarioEntry& s : ScenarioCatalogue()) {
        for (std::size_t i = 0; i < s.options.size(); ++i) {
            // The default option is built in world play and the others in regional play, so each
            // option is built once.
            const bool world = int(i) == s.defaultOption;
            const std::string id = "g" + std::to_string(n);
            const std::string file = GameFilePath(dir.Path(), id);
            // n % 8 moves the player's region on with each game, from 0 to 7 and round again.
            WriteGameFile(file, SinglePlayerGame(s, s.options[i].startYear, s.options[i].endYear, n % 8, world,
                                                 "Tester", id, "v"));
            model->SetCurrentPlayer(1);
            SCOPED_TRACE(s.options[i].text);
            EXPECT_NO_THROW(builder.InitGameFromFile(file));
            EXPECT_EQ(model->StartYear, s.options[i].startYear);
            EXPECT_EQ(model->PlayingWorld, world ? 1 : 0);
            ++n;
        }
    }
}

}  // namespace
