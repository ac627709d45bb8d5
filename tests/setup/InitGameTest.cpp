// The initial state of a game built from a game file and region data files.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

#include "RegionFileFixture.h"
#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "setup/TfInitGame.h"
#include "setup/TurnEvents.h"

using namespace vd;
using namespace vd::testing;

namespace {

// Builds a model's initial state from plausible region data with a few values changed, and checks
// the figures that come out. A test edits the region tables in memory first; Build and WriteGame
// then write them with a game file into the temporary folder, so later edits reach no build until
// the next write. Tests that need unusual game keys change the written file and call the builder
// themselves. Many expected values are read back from the same tables. Regions count from 0 and
// slots from 1: region 1 is slot 2 unless the game file says otherwise.
class InitGameTest : public ::testing::Test {
protected:
    // No file is written here; the folder name is merely handed to the builder, so a test can
    // still change the tables. Slot and host role are set before the build, which keeps them.
    void SetUp() override {
        for (int r = 0; r < 8; ++r) regions[std::size_t(r)] = RegionData::Plausible(r);
        builder.SetRegionDataDir(dir.File("DataDefs"));
        model->SetCurrentPlayer(1);
        model->SetIsHost(true);
    }

    // Writes the region files as they stand and the game file; returns the game file's path.
    std::string WriteGame(const GameFileOptions& o = {}) {
        // An existing folder is no error here, so a test may call this several times. Each call
        // writes the eight region files and the game file anew, which undoes edits made to them on
        // disk.
        std::filesystem::create_directories(dir.File("DataDefs"));
        for (int r = 0; r < 8; ++r) regions[std::size_t(r)].Write(dir.File("DataDefs/R" + std::to_string(r) + ".txt"));
        const std::string file = dir.File(o.sessionId + ".qxv");
        WriteSinglePlayerGameFile(file, o);
        return file;
    }
    void Build(const GameFileOptions& o = {}) { builder.InitGameFromFile(WriteGame(o)); }
    // The options not named here keep their defaults, among them the session ID, so games made
    // through this helper share one file name and one game folder.
    static GameFileOptions Start(int year, int scenario = 5) {
        GameFileOptions o;
        o.scenario = scenario;
        o.startYear = year;
        return o;
    }
    static GameFileOptions World(int year = 1900, int scenario = 5) {
        GameFileOptions o = Start(year, scenario);
        o.world = true;
        return o;
    }

    // The whole number a region file holds for a key.
    long long Value(int region, const std::string& section, const std::string& key) const {
        // A missing key is recorded as a failure and read as 0. The fatal ASSERT form cannot be
        // used in a function that returns a value, hence the check before the dereference.
        const std::string* v = regions[std::size_t(region)].Find(section, key);
        EXPECT_NE(v, nullptr) << section << " " << key;
        return v ? std::stoll(*v) : 0;
    }
    long long Decade(int region, const std::string& section, int year) const {
        return Value(region, section, std::to_string(year));
    }
    // Blanks the dates of levels 1 to 30 in one research area, so that the dates a test sets
    // afterwards decide alone. It has to come before those Set calls, or it wipes them.
    void ClearTechnology(int region, const std::string& letter) {
        for (int n = 1; n <= 30; ++n)
            regions[std::size_t(region)].Set("Technology", "Tech" + letter + "_" + std::to_string(n) + "_Date", "");
    }
    // Habitat protection has a key of its own beside the twenty numbered ones and must be blanked
    // separately.
    void ClearProtection(int region) {
        for (int n = 1; n <= 20; ++n) regions[std::size_t(region)].Set("Prot", "Prot" + std::to_string(n) + "Date", "");
        regions[std::size_t(region)].Set("Prot", "ProtHabitatsDate", "");
    }

    TempDir dir;
    std::array<RegionData, 8> regions;
    // Kept on the heap because of its size: the cohort table alone takes 501 rows of 503 doubles
    // per slot, about 2 MB. It must be declared before f and builder, since members are
    // initialised in the order of declaration and both refer to it.
    std::unique_ptr<TfFunc> model = std::make_unique<TfFunc>();
    TfFunc& f = *model;
    TfInitGame builder{*model};
};

// ---- Game file ----

TEST_F(InitGameTest, GameFileSetsTheSessionAndItsSwitches) {
    const std::string file = WriteGame(Start(1950));
    // Two switches are removed to see their defaults, which differ: a missing WorldPlay means 0, a
    // missing IsTerrorism means 1. The third is written as 0 to see that a value in the file is
    // taken.
    plat::DeleteIniKey(file, "Game", "WorldPlay");
    plat::DeleteIniKey(file, "Game", "IsTerrorism");
    plat::WriteIni(file, "Game", "IsTrackPollutionPersistent", "0");
    builder.InitGameFromFile(file);

    EXPECT_EQ(f.GameName, "2026-01-02-10-00-00");
    // GameDir is the folder that holds the game file, with a slash at its end. The folder named
    // after the session lies inside it and is created by the build.
    EXPECT_EQ(f.GameDir, dir.Path() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("2026-01-02-10-00-00")));
    EXPECT_EQ(f.PlayingWorld, 0);
    EXPECT_EQ(f.IsTerrorism, 1);
    EXPECT_EQ(f.IsTrackPollutionPersistent, 0);
    EXPECT_EQ(f.Scenario, 5);
    EXPECT_EQ(f.StartYear, 1950);
    EXPECT_EQ(f.CurrentYear, 1950);
    EXPECT_EQ(f.EndYear, 2200);
    EXPECT_EQ(f.GameMode, 1);
    EXPECT_EQ(f.LoansAllowed, 1);
    EXPECT_EQ(f.BankruptcyAllowed, 1);
    EXPECT_EQ(f.SpaceDefencesRequired, 5000000);
    EXPECT_EQ(f.InitBusy, 0);
    EXPECT_EQ(f.PlayerNames(1), "Tester");
    EXPECT_EQ(f.PlayerNames(2), "AI");
    // In the file's normal order slot p plays region p - 1, which the other tests rely on when
    // they edit region 1 and read slot 2.
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(f.PRegion(p), p - 1);
}

TEST_F(InitGameTest, SettingChoicesGiveTheirFactors) {
    struct Case {
        const char* budget;  // nullptr: key missing
        const char* reserves;
        double budgetFactor;
        double reserveFactor;
    };
    // The last two rows hold the fallbacks: a missing budget key and the text x both give 1.0, and
    // so does reserve choice 7, which lies past the last listed choice 5. These settings are not
    // refused, unlike an unreadable Scenario.
    const Case cases[] = {{"0", "0", 0.8, 0.2}, {"1", "1", 0.9, 0.5}, {"2", "2", 1.0, 1.0},
                          {"3", "3", 1.1, 2.0}, {"4", "4", 1.2, 5.0}, {nullptr, "5", 1.0, 10.0},
                          {"x", "7", 1.0, 1.0}};
    for (const Case& c : cases) {
        const std::string file = WriteGame();
        if (c.budget) plat::WriteIni(file, "Game", "Budget", c.budget);
        else plat::DeleteIniKey(file, "Game", "Budget");
        plat::WriteIni(file, "Game", "FF Reserves", c.reserves);
        plat::WriteIni(file, "Game", "Oil Reserves", c.reserves);
        builder.InitGameFromFile(file);
        EXPECT_DOUBLE_EQ(f.BudgetFactor, c.budgetFactor) << c.reserves;
        EXPECT_DOUBLE_EQ(f.FFReservesFactor, c.reserveFactor) << c.reserves;
        EXPECT_DOUBLE_EQ(f.OilReservesFactor, c.reserveFactor) << c.reserves;
    }
}

TEST_F(InitGameTest, OzoneTreatyCountsFrom1991) {
    // A start must fall on a turn year, so 1990 and 1995 are the nearest starts on either side of
    // the limit. What is stored is the year 1990, not a plain yes.
    Build(Start(1990, 3));
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(f.OzoneTreatySigned(p), 0);
    Build(Start(1995, 3));
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(f.OzoneTreatySigned(p), 1990);
}

// ---- Region series ----

TEST_F(InitGameTest, YearsBetweenDecadesLieOnTheLine) {
    RegionData& r = regions[1];  // slot 2, run by the computer
    r.Set("FoodEff", "1900", 80);
    r.Set("FoodEff", "1910", 90);
    // Soil quality keeps the file's scale, while food efficiency is divided by 100. Half way
    // between 60 and 81 lies 60 + 21 * 5 / 10 = 70.5.
    r.Set("Soil Quality", "2190", 60);
    r.Set("Soil Quality", "2200", 81);
    // Debt is held in the file as a percentage of GDP and in the model as an amount: 40% of 2000
    // is 800.
    r.Set("Debt", "1900", 40);
    r.Set("GDP", "1900", 2000);
    Build();

    EXPECT_DOUBLE_EQ(f.FoodIntensity(2, 1905), 0.85);
    // Three tenths of the way from 0.8 to 0.9, so 0.83.
    EXPECT_DOUBLE_EQ(f.FoodIntensity(2, 1903), (0.9 - 0.8) * 3 / 10 + 0.8);
    EXPECT_DOUBLE_EQ(f.SoilQuality(2, 2195), 70.5);
    EXPECT_DOUBLE_EQ(f.SoilQuality(2, 2200), 81);
    EXPECT_DOUBLE_EQ(f.Debt(2, 1900), 800);
    const double p1900 = double(Decade(1, "Population", 1900));
    const double p1910 = double(Decade(1, "Population", 1910));
    EXPECT_DOUBLE_EQ(f.PopulationInYear(2, 1905), (p1910 - p1900) * 5 / 10 + p1900);
    const double g1910 = double(Decade(1, "GDP", 1910));
    EXPECT_DOUBLE_EQ(f.GDP(2, 1907), (g1910 - 2000) * 7 / 10 + 2000);
}

TEST_F(InitGameTest, MedicalProtectionHoldsForItsDecade) {
    regions[1].Set("Medic", "1900", 3);
    regions[1].Set("Medic", "1910", 4);
    Build();
    // Protection is a level and is not interpolated: it stays at 3 through 1909 and steps to 4 in
    // 1910, where other series would climb year by year.
    for (int y = 1900; y <= 1909; ++y) EXPECT_EQ(f.MedicalPersistentPollutionProtection(2, y), 3) << y;
    EXPECT_EQ(f.MedicalPersistentPollutionProtection(2, 1910), 4);
}

TEST_F(InitGameTest, TechnologyDatesSetLevelsFromTheirYear) {
    ClearTechnology(1, "C");
    regions[1].Set("Technology", "TechC_5_Date", 1950);
    ClearTechnology(1, "N");
    regions[1].Set("Technology", "TechN_9_Date", 2300);  // after the game: ignored
    ClearTechnology(2, "N");
    regions[2].Set("Technology", "TechN_5_Date", 1900);
    ClearTechnology(3, "F");
    regions[3].Set("Technology", "TechF_1_Date", 1950);
    regions[3].Set("Technology", "TechF_2_Date", 1920);
    Build();

    EXPECT_EQ(f.TechnologyLevel(2, 1949, kResearchCoal), 0);
    for (int y : {1950, 2000, 2200}) EXPECT_EQ(f.TechnologyLevel(2, y, kResearchCoal), 5) << y;
    // With no usable date nuclear research stands at 8 from 1900, while coal stands at 0 until its
    // first date. Slot 3 shows that a dated level replaces that 8 even when it is lower.
    for (int y : {1900, 2000, 2200}) EXPECT_EQ(f.TechnologyLevel(2, y, kResearchNuclear), 8) << y;
    for (int y : {1900, 2200}) EXPECT_EQ(f.TechnologyLevel(3, y, kResearchNuclear), 5) << y;
    // The levels are applied in increasing order: a higher level dated earlier than a lower
    // one overwrites it from its own date on.
    EXPECT_EQ(f.TechnologyLevel(4, 1919, kResearchBiotech), 0);
    EXPECT_EQ(f.TechnologyLevel(4, 1920, kResearchBiotech), 2);
    EXPECT_EQ(f.TechnologyLevel(4, 1950, kResearchBiotech), 2);
}

TEST_F(InitGameTest, ProtectionDatesSetProtectionFromTheirYear) {
    ClearProtection(1);
    // The number in the key is the level it gives: from 2000 on, this one date raises the
    // protection against drought and against flash floods to 2. Habitat protection stays
    // untouched, as it follows its own key and goes from 0 to 1.
    regions[1].Set("Prot", "Prot2Date", 2000);
    ClearProtection(2);
    regions[2].Set("Prot", "ProtHabitatsDate", 1960);
    Build();

    EXPECT_EQ(f.ProtectionDrought(2, 1999), 0);
    EXPECT_EQ(f.ProtectionFlashFloods(2, 1999), 0);
    for (int y : {2000, 2200}) {
        EXPECT_EQ(f.ProtectionDrought(2, y), 2);
        EXPECT_EQ(f.ProtectionFlashFloods(2, y), 2);
    }
    EXPECT_EQ(f.HabitatProtection(2, 2200), 0);
    EXPECT_EQ(f.HabitatProtection(3, 1959), 0);
    EXPECT_EQ(f.HabitatProtection(3, 1960), 1);
    EXPECT_EQ(f.ProtectionDrought(3, 2200), 0);
}

TEST_F(InitGameTest, ReserveGradesSpreadOverTheirTiers) {
    regions[1].Set("Resources", "ResCE", 100);
    regions[1].Set("Resources", "ResCU", 58);
    regions[1].Set("Resources", "ResOE", 100);
    Build();
    // The first coal grade is shared out in the proportion 1 : 2 : 3 : 4, so 100 becomes 10, 20,
    // 30 and 40.
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(f.Reserves(2, t, 1), 10 * t);
    EXPECT_EQ(f.Reserves(2, 13, 1), 13);
    EXPECT_EQ(f.Reserves(2, 29, 1), 29);
    // Tier 30 holds the same amount for each slot and each of the three fuels, whatever the region
    // files say.
    for (int p = 1; p <= 8; ++p)
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.Reserves(p, 30, r), 200000000);

    // The resource choices scale every grade before it is spread.
    const std::string file = WriteGame();
    // Choice 0 is the factor 0.2 and choice 4 the factor 5. The 100 of coal becomes 20, spread as
    // 2, 4, 6, 8; the 100 of oil becomes 500, spread as 50, 100, 150, 200.
    plat::WriteIni(file, "Game", "FF Reserves", "0");
    plat::WriteIni(file, "Game", "Oil Reserves", "4");
    builder.InitGameFromFile(file);
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(f.Reserves(2, t, 1), 2 * t);
        EXPECT_EQ(f.Reserves(2, t, 2), 50 * t);
    }
}

TEST_F(InitGameTest, UnitsOfTheStartYearWereBuiltInTheFiftyYearsBefore) {
    // A region that extracts no gas must get no gas units, which the zero sum below checks.
    regions[1].SetAllDecades("ExtrG", 0);
    Build(Start(2000, 2));
    const int p = 2;
    // Adds up the full range of years, so units placed outside the expected fifty years would
    // spoil the total.
    auto sum = [&](int kind) {
        int32_t s = 0;
        for (int y = 1800; y <= 2200; ++y) s += f.ExtractionBuilt(p, y, kind);
        return s;
    };
    // Units fall on the ten turn years from 1950 to 1995. The start year itself gets none, because
    // its building is still to be decided in the first turn.
    for (int y = 1950; y <= 1995; y += 5) EXPECT_GT(f.ExtractionBuilt(p, y, ukCoal), 0) << y;
    EXPECT_EQ(f.ExtractionBuilt(p, 1945, ukCoal), 0);
    EXPECT_EQ(f.ExtractionBuilt(p, 2000, ukCoal), 0);
    // The total comes to the extraction times 10 / 11, cut to a whole number. The tiny addend
    // keeps a whole result from being cut one too low: an extraction of 110 gives about 100.00009
    // and so 100.
    const double x = (f.Extraction(p, 2000, ukCoal) / 10.0 + 0.00001) * 10 / 11;
    EXPECT_EQ(sum(ukCoal), int32_t(10 * x));
    // Hydro keeps no reserve: its units add up to the start year's extraction.
    EXPECT_EQ(sum(ukHydro), f.Extraction(p, 2000, ukHydro));
    EXPECT_EQ(sum(ukGas), 0);

    const int32_t e = f.Extraction(p, 2000, ukNuclear);
    // With 3 or less, e / 4 would be 0 and the checks below would pass on no reactors at all.
    ASSERT_GT(e, 3);
    for (int y : {1980, 1985, 1990}) EXPECT_EQ(f.ExtractionBuilt(p, y, ukNuclear), e / 4) << y;
    // The last of the four turns takes what the whole-number division leaves: 10 reactors are
    // built as 2, 2, 2 and 4.
    EXPECT_EQ(f.ExtractionBuilt(p, 1995, ukNuclear), e - 3 * (e / 4));
    EXPECT_EQ(f.ExtractionBuilt(p, 1975, ukNuclear), 0);
    // Reactors of this history are recorded under level 9 at the lowest, even where research of
    // that year stood lower, so the lookup has to use the same floor.
    const int level = std::max<int32_t>(9, f.GetResearchLevel(p, 1980, kResearchNuclear));
    EXPECT_EQ(f.NuclearSecurity(p, 1980, level, 3), e / 4);
}

TEST_F(InitGameTest, NoReactorsBeforeAStartIn1900) {
    Build();
    for (int p = 1; p <= 8; ++p) {
        // The fifty years before a 1900 start are 1850 to 1895, where coal units do appear.
        // Nuclear units must be absent from the whole range, not merely from those years.
        for (int y = 1800; y <= 2200; ++y) EXPECT_EQ(f.ExtractionBuilt(p, y, ukNuclear), 0);
        EXPECT_GT(f.ExtractionBuilt(p, 1850, ukCoal), 0);
        EXPECT_GT(f.ExtractionBuilt(p, 1895, ukCoal), 0);
    }
}

TEST_F(InitGameTest, HistoryBeforeTheStartUsedReservesAndTraded) {
    Build(Start(1950));
    const int p = 2;
    // Each year up to and including the start year has used what it extracted; from 1951 on
    // nothing has been used yet.
    for (int y : {1900, 1949, 1950})
        EXPECT_EQ(f.ReservesUsed(p, y, 1), f.Extraction(p, y, 1)) << y;
    EXPECT_EQ(f.ReservesUsed(p, 1951, 1), 0);
    // Extraction after the start year is loaded too, so the later decades of the files are in the
    // model from the first turn.
    EXPECT_EQ(f.Extraction(p, 1960, ukCoal), Decade(1, "ExtrC", 1960));
    // Oil that a region uses beyond its own extraction counts as bought, and a surplus would come
    // out negative as sold. Food has no such history and stays at 0.
    EXPECT_EQ(f.Traded(p, 1960, GoodOil), Decade(1, "EnUseO", 1960) - Decade(1, "ExtrO", 1960));
    EXPECT_EQ(f.Traded(p, 1960, GoodFood), 0);
    EXPECT_EQ(f.DateNuclearStart(p), 9999);
    EXPECT_TRUE(f.SLVisibleAction.Exists(p, 1955));
}

TEST_F(InitGameTest, WelfareFollowsWealthAndIsNeverNegative) {
    // The level is ln(GDP per head) / ln(1.3), rounded, and never below 0.
    regions[1].Set("GDP", "1900", 100);  // 100 / 120 = 0.83 per head: ln 0.83 < 0
    regions[1].Set("Population", "1900", 120);
    regions[2].Set("GDP", "1950", 2400);  // 2.4 per head: 0.875469 / 0.262364 = 3.34 -> 3
    regions[2].Set("Population", "1950", 1000);
    regions[3].Set("GDP", "1950", 10000);  // 10 per head: 2.302585 / 0.262364 = 8.78 -> 9
    regions[3].Set("Population", "1950", 1000);
    Build();
    // Slot 3 reads region 2. If these inputs did not arrive unchanged, the welfare levels below
    // would say nothing about the formula.
    ASSERT_EQ(f.PopulationInYear(3, 1950), 1000);
    ASSERT_EQ(f.GDP(3, 1950), 2400);
    EXPECT_EQ(f.Welfare(2, 1900), 0);
    EXPECT_EQ(f.Welfare(3, 1950), 3);
    EXPECT_EQ(f.Welfare(4, 1950), 9);
}

// ---- World initial state ----

// Every program of a game builds every region's cohorts, whichever slot it plays, so that all
// of them hold the same history.
TEST_F(InitGameTest, EveryRegionGetsThePopulationHistoryWhicheverSlotThisMachinePlays) {
    // Replaces the slot chosen in SetUp and has to come before the build, which must leave it as
    // it is.
    f.SetCurrentPlayer(3);
    Build(Start(1950));
    EXPECT_EQ(f.CurrentPlayer, 3);
    EXPECT_EQ(f.IsHost, 1);
    for (int p = 1; p <= 8; ++p) {
        // The tolerance allows for the rounding of a count that is added up from cohorts of
        // decimal numbers.
        EXPECT_NEAR(f.GetPopulation(p, 1950), double(Decade(p - 1, "Population", 1950)), 1e-6) << p;
        EXPECT_GT(f.PopulationBornAlive(p, 1950, 1930), 0) << p;
    }
    auto other = std::make_unique<TfFunc>();
    // This model plays another slot and is not made host, so equal histories show that neither
    // setting enters into them.
    other->SetCurrentPlayer(5);
    TfInitGame otherBuilder(*other);
    otherBuilder.SetRegionDataDir(dir.File("DataDefs"));
    otherBuilder.InitGameFromFile(WriteGame(Start(1950)));
    // The same cohorts and population in every year of the game (the years after it are the
    // snapshot slots of this machine's own turn).
    constexpr std::size_t kRows = 2200 - 1700 + 1;
    for (int p = 1; p <= 8; ++p) {
        // One comparison covers all the years of a slot: from year 1700 and birth year 1700 it
        // runs over 501 rows of 503 birth years, 1700 to 2202. It relies on the table lying in
        // memory row by row without gaps, and it asks for equality to the last bit.
        EXPECT_EQ(0, std::memcmp(&f.PopulationBornAlive(p, 1700, 1700), &other->PopulationBornAlive(p, 1700, 1700),
                                 kRows * (2202 - 1700 + 1) * sizeof(double))) << p;
        EXPECT_EQ(0, std::memcmp(&f.PopulationInYear(p, 1700), &other->PopulationInYear(p, 1700), kRows * sizeof(double)))
            << p;
    }
}

TEST_F(InitGameTest, SlotsOfTheSameRegionGetTheSameSeries) {
    const std::string file = WriteGame(Start(1950));
    // Slots 2 and 3 now both name region 1. A repeated region is accepted, and each slot gets a
    // full set of the same series.
    plat::WriteIni(file, "Regions", "R3", "1");
    builder.InitGameFromFile(file);
    EXPECT_EQ(f.PRegion(3), 1);
    for (int y : {1900, 1955, 2200}) {
        EXPECT_EQ(f.GDP(3, y), f.GDP(2, y));
        EXPECT_EQ(f.EnergyIntensity(3, y), f.EnergyIntensity(2, y));
        EXPECT_EQ(f.Extraction(3, y, ukOil), f.Extraction(2, y, ukOil));
    }
    for (int t = 1; t <= 30; ++t) EXPECT_EQ(f.Reserves(3, t, 2), f.Reserves(2, t, 2));
}

TEST_F(InitGameTest, ClimateRunsToTheLaterOfStartAnd2030) {
    Build();
    EXPECT_DOUBLE_EQ(f.CO2Conc(1799), 277.0);
    // With a start in 1900 the later of the two years is 2030, so 2030 is filled in and 2031 is
    // still 0.
    EXPECT_NE(f.TempChange(2030), 0);
    EXPECT_EQ(f.TempChange(2031), 0);
    for (int p = 1; p <= 8; ++p) EXPECT_DOUBLE_EQ(f.LiquidsShareAtStart(p), 1.0);
    // Emissions before the region files begin also lie on a line between decades: half way from
    // 1008 to 1011 is 1009.5.
    EXPECT_DOUBLE_EQ(f.GHG_CO2_Em(1, 1805), (1011.0 - 1008.0) * 5 / 10 + 1008.0);
}

TEST_F(InitGameTest, APastYearsClimateFileInTheGameFolderIsTaken) {
    const std::string file = WriteGame(Start(1950));
    builder.InitGameFromFile(file);
    const double computed = f.TempChange(1920);
    // The first build must come before this, since it creates the game folder that the saved
    // climate goes to. 0.25 has an exact binary form, so it can be compared without a tolerance
    // after the reload.
    f.TempChange(1920) = 0.25;
    f.SaveClimateState(1920);
    builder.InitGameFromFile(file);
    EXPECT_EQ(f.TempChange(1920), 0.25);
    // Had the model computed 0.25 by itself, the check above would hold without the file being
    // read.
    EXPECT_NE(computed, 0.25);
}

TEST_F(InitGameTest, IntensitiesToThe2010sAreTakenWithoutTheOutlook) {
    regions[1].SetAllDecades("Outlook", 80);
    Build(Start(1950));
    auto use = [&](int year) {
        double u = 0;
        for (const char* s : {"EnUseC", "EnUseO", "EnUseG", "EnUseN", "EnUseH", "EnUseR", "EnUseB"})
            u += double(Decade(1, s, year));
        return u;
    };
    // An outlook of 80 lies 30 above the middle of 50 and gives 30 * 0.3 / 100 + 1 = 1.09. The
    // 1960 intensity is divided by it, the 2020 one is not.
    const double outlook = (80 - 50) * 0.3 / 100 + 1;
    EXPECT_DOUBLE_EQ(f.EnergyIntensity(2, 1960), use(1960) / f.GDP(2, 1960) / outlook);
    EXPECT_DOUBLE_EQ(f.EnergyIntensity(2, 2020), use(2020) / f.GDP(2, 2020));
    EXPECT_DOUBLE_EQ(f.EnergyLiqIntensity(2, 1960), double(Decade(1, "EnUseO", 1960)) / f.GDP(2, 1960) / outlook);
    // The region's transport counts the one-time events that it has met itself, whoever plays here.
    f.SLDisplayedInfo.Clear();
    f.SetCurrentPlayer(2);
    for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways"}) (void)f.EventHappens(2, 1950, e);
    EXPECT_DOUBLE_EQ(f.LiquidsShareAtStart(2),
                     f.EnergyLiqIntensity(2, 1950) / (f.TransportFactor(2, 1950) * f.EnergyIntensity(2, 1950)));
    // Land use counts at 83% for a region.
    EXPECT_DOUBLE_EQ(f.LandUseCO2(2, 1960), double(Decade(1, "Deforest", 1960)) * 0.83);
}

TEST_F(InitGameTest, NuclearAccidentRatesAndPastAccidents) {
    Build();
    EXPECT_DOUBLE_EQ(f.NuclearAccidentRateTable(8), 0.005);
    // The rate falls from 0.005 at index 8 to 0.000005 at 19, and reads 0 at 20 and at 30.
    EXPECT_DOUBLE_EQ(f.NuclearAccidentRateTable(19), 0.0005 / 100);
    EXPECT_EQ(f.NuclearAccidentRateTable(20), 0);
    EXPECT_EQ(f.NuclearAccidentRateTable(30), 0);
    EXPECT_EQ(f.Ev_Nuclear_Accident(1, 1980), 1);
    EXPECT_EQ(f.Ev_Nuclear_Accident(5, 1985), 1);
    EXPECT_EQ(f.Ev_Nuclear_Accident(1, 2010), 1);
    EXPECT_EQ(f.Ev_Nuclear_Accident(2, 1980), 0);
}

TEST_F(InitGameTest, ResearchCostTableByPlayAndScenario) {
    struct Case {
        GameFileOptions options;
        std::array<int64_t, 4> firstLevels;
        int64_t level29;
    };
    // World play costs four times as much, and scenario 7 takes off a seventh in whole numbers:
    // 200 - 200 / 7 = 200 - 28 = 172. The factor four comes first: 800 - 114 = 686, where 4 * 172
    // would give 688.
    const Case cases[] = {
        {Start(1900, 5), {200, 300, 500, 700}, 500000000},
        {World(1900, 5), {800, 1200, 2000, 2800}, 2000000000},
        {Start(1900, 7), {172, 258, 429, 600}, 500000000 - 500000000 / 7},
        {World(1900, 7), {686, 1029, 1715, 2400}, 2000000000 - 2000000000 / 7},
    };
    for (const Case& c : cases) {
        Build(c.options);
        for (int a = 0; a <= 4; ++a) {
            for (int level = 1; level <= 4; ++level)
                EXPECT_EQ(f.ResearchCostTable(a, level), c.firstLevels[std::size_t(level - 1)]) << level;
            EXPECT_EQ(f.ResearchCostTable(a, 29), c.level29);
            // The last level costs the same in all four cases; neither world play nor the scenario
            // scales it. The amount does not fit into 32 bits.
            EXPECT_EQ(f.ResearchCostTable(a, 30), 10000000000000);
        }
    }
}

TEST_F(InitGameTest, ResearchBasePointsOfTheLevelsReached) {
    ClearTechnology(0, "F");
    for (int n = 1; n <= 3; ++n) regions[0].Set("Technology", "TechF_" + std::to_string(n) + "_Date", 1940);
    ClearTechnology(0, "R");
    for (int n = 1; n <= 30; ++n) regions[0].Set("Technology", "TechC_" + std::to_string(n) + "_Date", 1900);
    Build(Start(1950));
    // The three levels reached count in full, and half the cost of the next is added: 700 / 2 =
    // 350, in all 1350. An area without any level gets 0, not half of the first.
    EXPECT_EQ(f.ResearchBasePoints(kResearchBiotech), 200 + 300 + 500 + 350);
    EXPECT_EQ(f.ResearchBasePoints(kResearchRenewables), 0);
    // At the last level there is no next one to be half way to.
    int64_t all = 0;
    for (int level = 1; level <= 30; ++level) all += f.ResearchCostTable(kResearchCoal, level);
    EXPECT_EQ(f.ResearchBasePoints(kResearchCoal), all);
}

TEST_F(InitGameTest, ReferenceSeriesEqualTheLiveSeriesAfterTheBuild) {
    Build(Start(1950));
    for (int p = 1; p <= 8; ++p) {
        // The reference series of slot p are kept in slot p + 8 of the same tables, so slots 9 to
        // 16 are copies and not players.
        const int q = p + 8;
        for (int y = 1900; y <= 2200; ++y) {
            // ASSERT ends the test at the first difference; otherwise one wrong series could
            // report hundreds of years for each slot.
            ASSERT_EQ(f.PopulationInYear(q, y), f.PopulationInYear(p, y));
            ASSERT_EQ(f.GDP(q, y), f.GDP(p, y));
            ASSERT_EQ(f.EnergyIntensity(q, y), f.EnergyIntensity(p, y));
            ASSERT_EQ(f.EnergyLiqIntensity(q, y), f.EnergyLiqIntensity(p, y));
            for (int a = 0; a <= 4; ++a) ASSERT_EQ(f.TechnologyLevel(q, y, a), f.TechnologyLevel(p, y, a));
            for (int k = 0; k <= 9; ++k) ASSERT_EQ(f.Extraction(q, y, k), f.Extraction(p, y, k));
            ASSERT_EQ(f.PollutionIntensity_Air(q, y), f.PollutionIntensity_Air(p, y));
            ASSERT_EQ(f.PollutionIntensity_Water(q, y), f.PollutionIntensity_Water(p, y));
            ASSERT_EQ(f.PollutionIntensity_Persistent(q, y), f.PollutionIntensity_Persistent(p, y));
            for (int g = 0; g <= 2; ++g)
                ASSERT_EQ(f.PollutionIntensity_OtherGHG(q, y, g), f.PollutionIntensity_OtherGHG(p, y, g));
            // The two derived series are indexed by the live slot p, not by q.
            ASSERT_EQ(f.ReferenceEnergyUse(p, y), f.GDP(p, y) * f.EnergyIntensity(p, y));
            ASSERT_EQ(f.ReferenceCO2Emissions(p, y), f.GHG_CO2_Em(p, y) + f.LandUseCO2(p, y));
        }
        EXPECT_EQ(f.DebtAtStart(p), f.Debt(p, 1950));
    }
}

// The computer-run regions converge on the players' carbon intensity from their reference of the
// start year (when it is after 2015); that reference is made at the end of the build, so the
// emissions of the start year that it copies are those of the regions' fuel, not a convergence
// on a reference not yet made (which left them nothing but their land use).
TEST_F(InitGameTest, ComputerRunRegionsStartFromTheEmissionsOfTheirFuelAfter2015) {
    Build(Start(2030));
    for (int p = 2; p <= 8; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(f.IsComputerRun(p));
        double fuel = 0;
        // Index 0 is a filler, so that the index is the fuel's kind from 1 to 3. A region burns
        // what it extracts plus what it buys, hence the sum of extraction and trade below.
        const double weight[4] = {0, 1.08, 0.84, 0.64};
        for (int k = 1; k <= 3; ++k) fuel += weight[k] * (f.GetExtraction(p, 2030, k) + f.GetTraded(p, 2030, k));
        // With no fuel burnt, land use alone would satisfy the comparison below, which is the very
        // state this test has to tell apart.
        EXPECT_GT(fuel, 0);
        EXPECT_DOUBLE_EQ(f.ReferenceCO2Emissions(p, 2030), fuel + f.LandUseCO2(p, 2030));
        // The first turn's emissions of the start year are the reference's.
        f.ComputeEmissions(2030);
        EXPECT_DOUBLE_EQ(f.GHG_CO2_Em(p, 2030), f.ReferenceCO2Emissions(p, 2030));
        EXPECT_GT(f.GetEmissions(p, 2030, "CO2", true), 0);
    }
}

TEST_F(InitGameTest, StartEventsAreAskedWithoutBeingListed) {
    Build(Start(1910));
    // The one-time event of 1910 has been seen by the player and never comes again.
    EXPECT_TRUE(f.SLDisplayedInfo.Contains("OilVis"));
    EXPECT_TRUE(f.SLVisibleAction.At(1, 1910).empty());

    // Listed, the events of the turn go to the human's list with an empty response each.
    f.SLDisplayedInfo.Clear();
    PrepareTurnEvents(f, true);
    const StringList& list = f.SLVisibleAction.At(1, 1910);
    EXPECT_NE(std::find(list.begin(), list.end(), "OilVis"), list.end());
    // The events and their responses are parallel lists, so both must have the same length for an
    // index to fit both.
    EXPECT_EQ(f.SLVisibleActionT.At(1, 1910).size(), list.size());
    for (int p = 2; p <= 8; ++p) EXPECT_TRUE(f.SLVisibleAction.At(p, 1910).empty());
    EXPECT_FALSE(f.StateDiffersFromSnapshot(1));
}

// ---- World play ----

TEST_F(InitGameTest, TheWorldIsTheSumOfItsRegions) {
    // Five regions with 2 and three with 1 add up to 13.
    for (int r = 0; r < 8; ++r) regions[std::size_t(r)].Set("Medic", "1950", r < 5 ? 2 : 1);
    Build(World());
    const int y = 1950;
    double gdp = 0, population = 0, landUse = 0, debt = 0, outlook = 0;
    for (int r = 0; r < 8; ++r) {
        gdp += double(Decade(r, "GDP", y));
        population += double(Decade(r, "Population", y));
        landUse += double(Decade(r, "Deforest", y));
        // Each region's percentage is turned into an amount with its own GDP before adding; adding
        // the percentages would give no meaningful debt.
        debt += double(Decade(r, "Debt", y)) * double(Decade(r, "GDP", y)) / 100;
        outlook += double(Decade(r, "Outlook", y));
    }
    EXPECT_DOUBLE_EQ(f.GDP(1, y), gdp);
    EXPECT_DOUBLE_EQ(f.PopulationInYear(1, y), population);
    EXPECT_DOUBLE_EQ(f.LandUseCO2(1, y), landUse);  // the World keeps all of it
    EXPECT_NEAR(f.Debt(1, y), debt, 1e-6);
    // The mean outlook is rounded to a full ten: 57 gives 60. nearbyint sends a half to the even
    // neighbour by default, so 45 gives 40 and 55 gives 60.
    EXPECT_DOUBLE_EQ(f.Outlook(1, y), 10 * std::nearbyint(outlook / 8 / 10));
    EXPECT_EQ(f.MedicalPersistentPollutionProtection(1, y), 2);  // (2 + 13) / 8 rounds to 2
    // Slots 2 to 8 keep their regions.
    EXPECT_DOUBLE_EQ(f.GDP(2, y), double(Decade(1, "GDP", y)));
    EXPECT_DOUBLE_EQ(f.LandUseCO2(2, y), double(Decade(1, "Deforest", y)));
    EXPECT_EQ(f.Extraction(1, y, ukCoal), f.Extraction(9, y, ukCoal));  // the reference copy
    EXPECT_GT(f.Extraction(1, y, ukCoal), f.Extraction(2, y, ukCoal));
    // Eight times the 200000000 of a single region, which still fits into a signed 32-bit number.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.Reserves(1, 30, r), 1600000000);
    EXPECT_EQ(f.AgriculturalPracticesReq(1, 1900), 2);
    // Oil that one region sells another buys, and the World as a single player has no partner to
    // trade with.
    EXPECT_EQ(f.Traded(1, y, GoodOil), 0);
}

TEST_F(InitGameTest, WorldIntensitiesAreWeightedByGDP) {
    for (int r = 0; r < 8; ++r) {
        regions[std::size_t(r)].Set("Pollution Air", "1950", 100 + 20 * r);
        regions[std::size_t(r)].Set("FoodEff", "1950", 100 - 5 * r);
    }
    Build(World());
    const int y = 1950;
    double w = 0, air = 0, food = 0;
    for (int r = 0; r < 8; ++r) {
        // Slot 1 weighs with the world's GDP, which it already holds.
        const double g = r == 0 ? f.GDP(1, y) : double(Decade(r, "GDP", y));
        w += g;
        air += g * (100 + 20 * r) / 100.0;
        food += g * (100 - 5 * r) / 100.0;
    }
    // As the world's GDP is already the sum of all eight, slot 1 carries more than half of the
    // total weight w. Changing the order in which GDP and intensities are summed would therefore
    // change the result. The air figure carries a further factor that food does not.
    EXPECT_NEAR(f.PollutionIntensity_Air(1, y), air / w * 1.48, 1e-12);
    EXPECT_NEAR(f.FoodIntensity(1, y), food / w, 1e-12);
    EXPECT_EQ(f.PollutionIntensity_OtherGHG(1, y, 1), f.PollutionIntensity_OtherGHG(1, y, 0));
}

TEST_F(InitGameTest, WorldWithLittleResearchHasTheFirstReactors) {
    for (int r = 0; r < 8; ++r) {
        for (const char* a : {"F", "C", "O", "N", "R"}) ClearTechnology(r, a);
        regions[std::size_t(r)].Set("Technology", "TechF_29_Date", 1950);
        regions[std::size_t(r)].Set("Technology", "TechN_12_Date", 1950);
        regions[std::size_t(r)].Set("Technology", "TechF_30_Date", 2000);
    }
    Build(World());
    // While the other four areas add up to less than 30, the World's nuclear level is held at 8,
    // although 12 is dated from 1950. Slot 2 keeps its own 12, so the rule touches the World
    // alone.
    EXPECT_EQ(f.TechnologyLevel(1, 1950, kResearchNuclear), 8);  // the others sum to 29
    EXPECT_EQ(f.TechnologyLevel(1, 2000, kResearchNuclear), 12);  // they sum to 30
    EXPECT_EQ(f.TechnologyLevel(2, 1950, kResearchNuclear), 12);
}

// ---- Refused input ----

TEST_F(InitGameTest, BadInputIsRefusedNamingTheFileAndKey) {
    struct Case {
        const char* what;
        bool inRegionFile;  // region 3's file, else the game file
        const char* section;
        const char* key;
        const char* value;  // nullptr: the key is removed
        // Not necessarily the key that was changed: a Year End of 1940 lies before the start in
        // 1950, and Year Start is the key reported.
        const char* reportedKey;
    };
    // The cases start from a valid game from 1950 to 2200 and spoil one thing each. Starts and
    // ends must fall on five-year turns, which 1903 and 2198 do not, and the start must lie before
    // the end, not on it.
    const Case cases[] = {
        {"missing game key", false, "Game", "Year Start", nullptr, "[Game] Year Start"},
        {"not a number", false, "Game", "Scenario", "five", "[Game] Scenario"},
        {"start before 1900", false, "Game", "Year Start", "1850", "[Game] Year Start"},
        {"end after 2200", false, "Game", "Year End", "2300", "[Game] Year End"},
        {"start after end", false, "Game", "Year End", "1940", "[Game] Year Start"},
        {"start in the end year", false, "Game", "Year End", "1950", "[Game] Year Start"},
        {"start between two turns", false, "Game", "Year Start", "1903", "[Game] Year Start"},
        {"end between two turns", false, "Game", "Year End", "2198", "[Game] Year End"},
        {"region out of range", false, "Regions", "R4", "9", "[Regions] R4"},
        {"players out of range", false, "Game", "Players No.", "0", "[Game] Players No."},
        {"slot without a player", false, "Regions", "R6Player", nullptr, "[Regions] R6Player"},
        {"unsafe game name", false, "General", "SessionID", "../escape", "[General] SessionID"},
        {"missing region key", true, "GDP", "1950", nullptr, "[GDP] 1950"},
        {"decimal region value", true, "Population", "1900", "12.5", "[Population] 1900"},
        {"zero GDP", true, "GDP", "2000", "0", "[GDP] 2000"},
        {"GDP beyond what the model computes with", true, "GDP", "1900", "2147483647", "[GDP] 1900"},
        {"population beyond what the model computes with", true, "Population", "2200", "1000001", "[Population] 2200"},
        {"negative energy use", true, "EnUseG", "1950", "-1", "[EnUseG] 1950"},
        {"medical protection above its levels", true, "Medic", "1950", "5", "[Medic] 1950"},
        {"negative reserves", true, "Resources", "ResCE", "-5", "[Resources] ResCE"},
        {"missing resource", true, "Resources", "ResGU", nullptr, "[Resources] ResGU"},
        {"bad technology date", true, "Technology", "TechO_3_Date", "soon", "[Technology] TechO_3_Date"},
        {"technology before 1899", true, "Technology", "TechO_3_Date", "1850", "[Technology] TechO_3_Date"},
        {"protection before 1900", true, "Prot", "Prot4Date", "1899", "[Prot] Prot4Date"},
    };
    const std::string regionFile = dir.File("DataDefs/R3.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes both kinds of file anew, so the damage of the previous case is gone and the error
        // can come from this case alone.
        const std::string gameFile = WriteGame(Start(1950));
        const std::string file = c.inRegionFile ? regionFile : gameFile;
        if (c.value) plat::WriteIni(file, c.section, c.key, c.value);
        else plat::DeleteIniKey(file, c.section, c.key);
        try {
            builder.InitGameFromFile(gameFile);
            // Records the failure without throwing, so the loop goes on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const SetupError& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_EQ(e.Key(), c.reportedKey);
            EXPECT_NE(std::string(e.what()).find(c.reportedKey), std::string::npos) << e.what();
            // A removed key has no value that the message could quote.
            if (c.value) {
                EXPECT_NE(std::string(e.what()).find(c.value), std::string::npos) << e.what();
            }
        }
        // A refused build has to wind up like a completed one: the busy flag is down and the INI
        // cache closed before the next case edits its files.
        EXPECT_EQ(f.InitBusy, 0);
        EXPECT_FALSE(plat::IniCacheOpen());
    }
    // The session ID must be refused before it is used as a folder name, so nothing may appear
    // beside the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/../escape"));
}

TEST_F(InitGameTest, MissingRegionFileIsNamed) {
    const std::string gameFile = WriteGame();
    // The game file itself stays valid, so the error has to name the region file and not the file
    // that was passed in.
    std::filesystem::remove(dir.File("DataDefs/R6.txt"));
    try {
        builder.InitGameFromFile(gameFile);
        ADD_FAILURE() << "accepted";
    } catch (const SetupError& e) {
        EXPECT_EQ(e.File(), dir.File("DataDefs/R6.txt"));
    }
}

// The game's folder and game file lie in the shared session directory: links there are refused,
// so that no file of the game can be sent elsewhere.
TEST_F(InitGameTest, ALinkedGameFolderOrGameFileIsRefused) {
    const GameFileOptions o;
    const std::string gameFile = WriteGame(o);
    std::filesystem::create_directory(dir.File("elsewhere"));
    // The link sits exactly where the build would create the game's folder, and its target exists,
    // so simply following it would work.
    std::filesystem::create_directory_symlink(dir.File("elsewhere"), dir.File(o.sessionId));
    EXPECT_THROW(builder.InitGameFromFile(gameFile), plat::FileError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("elsewhere")));

    // Removes the link itself, not the folder it points to, so that the second half meets a linked
    // game file and nothing else.
    std::filesystem::remove(dir.File(o.sessionId));
    std::filesystem::rename(gameFile, dir.File("elsewhere/game.qxv"));
    std::filesystem::create_symlink(dir.File("elsewhere/game.qxv"), gameFile);
    try {
        builder.InitGameFromFile(gameFile);
        ADD_FAILURE() << "a linked game file was taken";
    } catch (const SetupError& e) {
        // Said as it is, not as a key the file would lack.
        EXPECT_EQ(std::string(e.what()), gameFile + ": the game file is a link, which is never followed in a shared "
                                                    "directory; the game file itself is needed");
    }
    // The refusal comes before the game's folder is made, so a rejected file leaves no folder
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File(o.sessionId)));
}

TEST_F(InitGameTest, AMissingGameFileIsNamedAsMissing) {
    try {
        builder.InitGameFromFile(dir.File("none.qxv"));
        ADD_FAILURE() << "a missing game file was taken";
    } catch (const SetupError& e) {
        // The whole message is compared, so a complaint about a first missing key would not pass
        // for it.
        EXPECT_EQ(std::string(e.what()), dir.File("none.qxv") + ": the game file is missing");
    }
}

// ---- Nothing survives from one build to the next ----

bool SameState(const TfFunc& a, const TfFunc& b) {
    // Compares the plain data of the two models byte by byte. Padding between fields counts as
    // well, so both states must have been filled from the same zeroed or copied ground. Names and
    // event lists are compared by the tests themselves.
    const auto& x = static_cast<const TfFuncState&>(a);
    const auto& y = static_cast<const TfFuncState&>(b);
    return std::memcmp(&x, &y, sizeof(TfFuncState)) == 0;
}

TEST_F(InitGameTest, ABuildAfterOtherGamesEqualsOneInAFreshModel) {
    const std::string target = WriteGame(Start(1950));
    const std::string earlier = dir.File("earlier.qxv");
    WriteSinglePlayerGameFile(earlier, [] {
        GameFileOptions o = World(1900, 7);
        // Its own session ID gives this game a folder apart from the target's, where a build would
        // take up climate files of past years.
        o.sessionId = "earlier";
        return o;
    }());
    const std::string broken = dir.File("broken.qxv");
    WriteSinglePlayerGameFile(broken, GameFileOptions{"broken", 5, 1950, 2200, 0, false});
    plat::DeleteIniKey(broken, "Regions", "R8");

    builder.InitGameFromFile(earlier);
    // A mark left in a year before the target's start in 1950, where the later build would not
    // overwrite it by chance; the check on 1900 below shows that it was cleared.
    f.SLVisibleAction.At(1, 1900).push_back("War");
    // Stops a build on its missing R8, so the target is built over both a finished game and an
    // abandoned one.
    EXPECT_THROW(builder.InitGameFromFile(broken), SetupError);
    // Set after the two other builds and to the same seed as in the fresh model, so both builds of
    // the target draw the same random events.
    f.SetEventRandomSeed(3);
    builder.InitGameFromFile(target);

    auto fresh = std::make_unique<TfFunc>();
    fresh->SetCurrentPlayer(1);
    fresh->SetIsHost(true);
    fresh->SetEventRandomSeed(3);
    TfInitGame other(*fresh);
    other.SetRegionDataDir(dir.File("DataDefs"));
    other.InitGameFromFile(target);

    EXPECT_TRUE(SameState(f, *fresh));
    EXPECT_EQ(f.SLDisplayedInfo.Items(), fresh->SLDisplayedInfo.Items());
    EXPECT_TRUE(f.SLVisibleAction.At(1, 1900).empty());
    for (int p = 0; p <= 8; ++p) EXPECT_EQ(f.PlayerNames(p), fresh->PlayerNames(p));
}

TEST_F(InitGameTest, ResetStateGivesTheStateOfANewModel) {
    Build();
    f.CrisesHint = "hint";
    f.WritePlayerState(1, "");  // lines waiting to be taken
    f.ResetState();
    // This model has had neither SetCurrentPlayer nor SetIsHost called, so the reset is measured
    // against the defaults and not against what SetUp chose.
    const auto fresh = std::make_unique<TfFunc>();
    EXPECT_TRUE(SameState(f, *fresh));
    EXPECT_TRUE(f.GameName.empty());
    EXPECT_TRUE(f.GameDir.empty());
    EXPECT_TRUE(f.CrisesHint.empty());
    // Taken after the reset on purpose: lines still waiting from before it would turn up in
    // FileLines now.
    f.TakeStateLines();
    EXPECT_TRUE(f.FileLines.empty());
    EXPECT_TRUE(f.PlayerNames(1).empty());
    EXPECT_EQ(f.SLDisplayedInfo.Count(), 0u);
    EXPECT_FALSE(f.SLVisibleAction.Exists(1, 1900));
    // The table of event names is no part of a game and has to be complete after a reset, unlike
    // the lists above.
    EXPECT_EQ(f.EventNames.size(), std::size_t(TfFunc::kEventCount));
}

}  // namespace
