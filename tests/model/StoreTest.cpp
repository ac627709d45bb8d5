// Tests of the player and scenario names and of the keyed store.
#include <filesystem>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "platform/Paths.h"

using namespace storetest;

// Checks the texts that name players and scenarios, and the store that reads and writes model
// members by a text key with a player and a year. RecordingServices puts translated texts in angle
// brackets and keeps the messages, so the tests can tell what was translated and what was
// reported. The store has two kinds of failure: a key it does not serve gives a message, with
// -9999 returned by a read and nothing stored by a write, while an index out of range raises
// ModelError without a message. The scenario tests point the program folder at a temporary one,
// because the names depend on a settings file there.
TEST(StoreNames, ComputerRunSlotShowsItsRegionUnlessRaw) {
    RecordingServices services;
    auto f = MakeModel(&services);
    f->PlayerNames(3) = "AI";
    f->PRegion(3) = 6;
    f->PlayerNames(4) = "Alice";
    f->PlayerNames(5) = "ai";  // only the exact mark counts
    std::string name;
    // Region 6 gives the short name, and the brackets show that it was translated. The raw form
    // returns the stored mark instead.
    f->GetPlayerName(3, false, name);
    EXPECT_EQ(name, "<Latin Am.>");
    f->GetPlayerName(3, true, name);
    EXPECT_EQ(name, "AI");
    f->GetPlayerName(4, false, name);
    EXPECT_EQ(name, "Alice");  // a human name is never translated
    f->GetPlayerName(5, false, name);
    EXPECT_EQ(name, "ai");
    // Player slots end at 8.
    EXPECT_THROW(f->GetPlayerName(9, false, name), vd::ModelError);
}

TEST(StoreNames, PlayingTextByRegionOrWorld) {
    RecordingServices services;
    auto f = MakeModel(&services);
    f->CurrentPlayer = 2;
    f->PRegion(2) = 1;
    std::string text;
    f->PlayingText(text);
    // One pair of brackets surrounds the whole phrase: it is translated as one text, not put
    // together from a translated region name.
    EXPECT_EQ(text, "<playing Northern America>");
    // The region is still set, so this shows that PlayingWorld comes first.
    f->PlayingWorld = 1;
    f->PlayingText(text);
    EXPECT_EQ(text, "<playing the World>");
}

class StoreScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is shared by the whole process, so the old one is kept for TearDown;
        // otherwise later tests would look in this test's folder.
        saved_ = plat::ProgramDir();
        plat::SetProgramDir(dir_.Path());
        // Opening a file for writing does not create its folder, so WriteSettings needs this one
        // to exist.
        std::filesystem::create_directories(dir_.File("Add"));
    }
    void TearDown() override { plat::SetProgramDir(saved_); }
    void WriteSettings(const std::string& content) {
        // Binary mode keeps the CR LF as given. The file is replaced whole and closed at the end
        // of the statement, so the model can read it at once.
        std::ofstream(dir_.File("Add/QXVSettings.ini"), std::ios::binary) << content;
    }
    TempDir dir_;
    std::string saved_;
};

TEST_F(StoreScenario, NamesOfBothEditions) {
    auto f = MakeModel();
    std::string name;
    f->ScenarioName(7, false, name);
    EXPECT_EQ(name, "Nemesis");  // no settings file at all
    // The same model gives another name after the file changes, so the setting is read again and
    // not kept from the first call. Scenario 7 changes from Nemesis to Asteroid impact with VT=1.
    WriteSettings("[General]\r\nVT=1\r\n");
    f->ScenarioName(7, false, name);
    EXPECT_EQ(name, "Asteroid impact");
    f->ScenarioName(6, false, name);
    EXPECT_EQ(name, "Zederid Izidi");
    f->ScenarioName(2, false, name);
    EXPECT_EQ(name, "Oil crisis");
    WriteSettings("[General]\r\nVT=2\r\n");
    f->ScenarioName(6, false, name);
    EXPECT_EQ(name, "Dr Apocalypse");
    // Scenario 7 is accepted above, so 8 is the first number past the end.
    EXPECT_THROW(f->ScenarioName(8, false, name), vd::ModelError);
}

TEST_F(StoreScenario, DetailsGiveYearsAndRegion) {
    RecordingServices services;
    auto f = MakeModel(&services);
    f->StartYear = 1950;
    f->EndYear = 2100;
    f->CurrentPlayer = 1;
    f->PRegion(1) = 0;
    std::string text;
    // With details the name is followed by the years and the playing text. The name and the
    // playing text are translated separately, and the years stay outside the brackets.
    f->ScenarioName(2, true, text);
    EXPECT_EQ(text, "<Oil crisis> [1950-2100]; <playing Europe>");
}

// Each key addresses its member at the indices it uses; ignored indices may hold anything.
TEST(StoreKeyed, IntegerKeysUseTheirIndexForms) {
    RecordingServices services;
    auto f = MakeModel(&services);
    struct Case {
        const char* key;
        int player, year;
        // Gives the member itself by reference, so the test can read and write it without going
        // through the store.
        int32_t& (*member)(TfFunc&);
    };
    const Case cases[] = {
        {"Welfare", 3, 1950, [](TfFunc& g) -> int32_t& { return g.Welfare(3, 1950); }},
        {"DefaultOnDebt", 8, 2202, [](TfFunc& g) -> int32_t& { return g.DefaultOnDebt(8, 2202); }},
        {"EvacuateCoast", 2, 0, [](TfFunc& g) -> int32_t& { return g.EvacuateCoast(2); }},
        {"OzoneTreatySigned", 5, -7, [](TfFunc& g) -> int32_t& { return g.OzoneTreatySigned(5); }},
        {"RestoreNo", 0, 0, [](TfFunc& g) -> int32_t& { return g.RestoreNo; }},
        {"RestoreNoMax", 99, 99, [](TfFunc& g) -> int32_t& { return g.RestoreNoMax; }},
        {"ProtectionsVis", -1, 5000, [](TfFunc& g) -> int32_t& { return g.ProtectionsVis; }},
        {"SeaLevelAbruptRise", 0, 2010, [](TfFunc& g) -> int32_t& { return g.SeaLevelAbruptRise(2010); }},
        {"WelfareForcedRise", 1, 1900, [](TfFunc& g) -> int32_t& { return g.WelfareForcedRise(1, 1900); }},
    };
    // Values rise by 10 per case, and a case uses v and v + 1: 11 and 12, then 21 and 22. A key
    // that reached another case's member would show a wrong number.
    int32_t v = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Writes through the store and reads the member, then the other way round, so both
        // directions must find the same place.
        f->SetValI(c.player, c.year, c.key, v);
        EXPECT_EQ(c.member(*f), v);
        c.member(*f) = v + 1;
        EXPECT_EQ(f->GetValI(c.player, c.year, c.key), v + 1);
        v += 10;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST(StoreKeyed, ReadOnlyKeysReachTheirLongerYearRanges) {
    RecordingServices services;
    auto f = MakeModel(&services);
    // These years lie before 1900, where the years of Welfare begin, so a shared lower limit for
    // all keys would fail here.
    f->LiquidsConvCapacity_GTL(4, 1000) = 17;
    f->LiquidsConvCapacity_CTL(4, 1800) = 18;
    f->ExtractionCCSBuilt(4, 1850) = 19;
    EXPECT_EQ(f->GetValI(4, 1000, "LiquidsConvCapacity_GTL"), 17);
    EXPECT_EQ(f->GetValI(4, 1800, "LiquidsConvCapacity_CTL"), 18);
    EXPECT_EQ(f->GetValI(4, 1850, "ExtractionCCSBuilt"), 19);
    // 1800 was read just above, so 1799 is the first year below this key's range.
    EXPECT_THROW(f->GetValI(4, 1799, "LiquidsConvCapacity_CTL"), vd::ModelError);
    // Written through the store: reported, nothing stored.
    f->SetValI(4, 1850, "ExtractionCCSBuilt", 5);
    EXPECT_EQ(f->ExtractionCCSBuilt(4, 1850), 19);
    // A single message is expected, made of the method and the key. Its kind and button set are
    // checked as well.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "SetValI:ExtractionCCSBuilt");
    EXPECT_EQ(services.kinds[0], 1);
    EXPECT_EQ(services.buttonSets[0], 4);
}

TEST(StoreKeyed, RealKeys) {
    RecordingServices services;
    auto f = MakeModel(&services);
    f->SetValD(0, 1850, "CH4_CO2", 1.25);  // player ignored, years from 1799
    EXPECT_EQ(f->CH4_CO2(1850), 1.25);
    EXPECT_EQ(f->GetValD(-3, 1850, "CH4_CO2"), 1.25);
    f->SetValD(2, 2000, "Debt", -12.5);
    EXPECT_EQ(f->Debt(2, 2000), -12.5);
    EXPECT_EQ(f->GetValD(2, 2000, "Debt"), -12.5);
    f->SetValD(2, 2000, "ProtectionDrought", 3.5);
    EXPECT_EQ(f->ProtectionDrought(2, 2000), 3.5);
    EXPECT_TRUE(services.messages.empty());
    // Writable but not readable through the store.
    EXPECT_EQ(f->GetValD(2, 2000, "ProtectionDrought"), -9999.0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "GetValD:ProtectionDrought");
    // The key and the indices are valid; the value is refused because it is not a number.
    EXPECT_THROW(f->SetValD(2, 2000, "Debt", std::nan("")), vd::ModelError);
}

TEST(StoreKeyed, UnknownKeysAreReportedAndChangeNothing) {
    RecordingServices services;
    auto f = MakeModel(&services);
    // If letter case were ignored, the first read would return this 4 instead of -9999.
    f->Welfare(1, 1950) = 4;
    const StateCopy before(*f);
    EXPECT_EQ(f->GetValI(1, 1950, "welfare"), -9999);  // keys keep their letter case
    // The trailing space makes it another key: keys are not trimmed.
    f->SetValI(1, 1950, "Welfare ", 7);
    // GDP is a member of the model, but that alone does not make it a key of the store.
    EXPECT_EQ(f->GetValD(1, 1950, "GDP"), -9999.0);
    f->SetValD(1, 1950, "Outlook", 1.0);
    EXPECT_EQ(services.messages,
              (std::vector<std::string>{"GetValI:welfare", "SetValI:Welfare ", "GetValD:GDP", "SetValD:Outlook"}));
    EXPECT_TRUE(before.Same(*f));
}

TEST(StoreKeyed, StoredMinus9999IsAnOrdinaryValue) {
    RecordingServices services;
    auto f = MakeModel(&services);
    // A read of an unknown key returns -9999 too, so a caller cannot tell the two apart by the
    // value. The absence of a message is what shows that the key was found.
    f->SetValI(1, 2000, "Stability", -9999);
    EXPECT_EQ(f->GetValI(1, 2000, "Stability"), -9999);
    f->SetValD(1, 2000, "SeaDefences", -9999.0);
    EXPECT_EQ(f->GetValD(1, 2000, "SeaDefences"), -9999.0);
    EXPECT_TRUE(services.messages.empty());
}

TEST(StoreKeyed, IndexOutsideTheRangeRaisesTheRangeError) {
    RecordingServices services;
    auto f = MakeModel(&services);
    // Players run from 1 to 8, and Welfare's years from 1900 to 2202; the values tried are the
    // first ones outside.
    EXPECT_THROW(f->GetValI(9, 2000, "Welfare"), vd::ModelError);
    EXPECT_THROW(f->GetValI(0, 2000, "Welfare"), vd::ModelError);
    EXPECT_THROW(f->SetValI(1, 1899, "Welfare", 1), vd::ModelError);
    EXPECT_THROW(f->SetValI(1, 2203, "Welfare", 1), vd::ModelError);
    // Year 0 is ignored for this key, so the error comes from player 9.
    EXPECT_THROW(f->GetValI(9, 0, "EvacuateCoast"), vd::ModelError);
    // Here the year is the index in use, and it is checked against its own lower limit.
    EXPECT_THROW(f->GetValI(1, 1899, "SeaLevelAbruptRise"), vd::ModelError);
    EXPECT_THROW(f->GetValD(1, 1798, "CH4_CO2"), vd::ModelError);
    EXPECT_TRUE(services.messages.empty());
}

// The whole model fits in 64 MB.
static_assert(sizeof(TfFunc) < (std::size_t(64) << 20));
