// Whole games played by the headless driver on fixture region data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"

using namespace vd;
using namespace vd::testing;

namespace {

class SimGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteRegionFiles(dir.File("DataDefs"));
        std::filesystem::create_directories(dir.File("Add"));
        plat::SetProgramDir(dir.Path());
    }
    void TearDown() override { plat::SetProgramDir(""); }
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
    TempDir dir;
};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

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

TEST_F(SimGameTest, KeepsThePlayersLastSavedGame) {
    const std::string settings = plat::settings::SettingsFile();
    plat::WriteIni(settings, "Games", "0S", "/somewhere/mine.qxv");
    sim::SimOptions o = Options();
    o.scenario = 1;
    o.endYear = 1925;
    Play(o);
    EXPECT_EQ(plat::ReadIni(settings, "Games", "0S"), "/somewhere/mine.qxv");

    plat::DeleteIniKey(settings, "Games", "0S");
    Play(o);
    EXPECT_EQ(plat::ReadIni(settings, "Games", "0S"), "");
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
    };
    for (const Case& c : cases) {
        sim::SimOptions o;
        c.change(o);
        EXPECT_THROW(sim::CheckOptions(o), std::invalid_argument) << c.what;
    }
    EXPECT_NO_THROW(sim::CheckOptions(sim::SimOptions{}));
}

}  // namespace
