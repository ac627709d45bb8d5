// Tests of the player state file: its lines, its number format, and reading it back.
#include <clocale>
#include <fstream>
#include <locale>
#include <sstream>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "platform/Errors.h"
#include "platform/TextFile.h"

using namespace storetest;

namespace {

std::string Key(const std::string& line) { return line.substr(0, line.find('=')); }
std::string Value(const std::string& line) { return line.substr(line.find('=') + 1); }

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Compares every value of the state file of the slot at the year in two models.
void ExpectSameRegionYear(TfFunc& a, TfFunc& b, int p, int y) {
    using namespace vd::state;
    for (const Field& fd : Fields()) {
        if (fd.scope == Scope::YearLine) continue;
        const int count = fd.scope == Scope::Cohort ? y - 1700 + 1 : fd.Count();
        const void* x = fd.at(a, p, y);
        const void* z = fd.at(b, p, y);
        std::size_t size = fd.type == ValType::I32 ? 4 : 8;
        EXPECT_EQ(std::memcmp(x, z, std::size_t(count) * size), 0) << fd.key;
    }
}

}  // namespace

TEST(PlayerStateFile, LineCountFollowsTheCohortBlock) {
    struct Case {
        int year;
        int lines;
        const char* firstCohort;
    };
    const Case cases[] = {{1900, 576, "PopulationBornAlive1700"},
                          {1925, 601, "PopulationBornAlive1700"},
                          {1950, 626, "PopulationBornAlive1700"},
                          {2100, 626, "PopulationBornAlive1850"},
                          {2200, 626, "PopulationBornAlive1950"}};
    auto f = MakeModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        f->CurrentYear = c.year;
        f->WritePlayerState(1, "");  // an empty name still builds the lines
        f->TakeStateLines();
        ASSERT_EQ(int(f->FileLines.size()), c.lines);
        EXPECT_EQ(TfFunc::PlayerStateLineCount(c.year), c.lines);
        EXPECT_EQ(Key(f->FileLines[237]), c.firstCohort);
        EXPECT_EQ(Key(f->FileLines[std::size_t(c.lines - 138 - 1)]), "PopulationBornAlive" + std::to_string(c.year));
    }
}

// The order of the lines is the format: other players' programs read by position.
TEST(PlayerStateFile, KeysStandAtTheirPositions) {
    auto f = MakeModel();
    f->CurrentYear = 1950;
    f->WritePlayerState(2, "");
    f->TakeStateLines();
    const auto& L = f->FileLines;
    const int k = 237 + 251;
    const std::pair<int, const char*> expected[] = {
        {0, "CurrentYear"}, {1, "AgriculturalPracticesReq"}, {4, "ContentmentModCrises"},
        {10, "ContentmentModWelfare"}, {11, "DateNuclearStart"}, {12, "Debt"},
        {15, "EcosystemServicesLossBase"}, {20, "EnergyLiquids1"}, {21, "EnergyOther1"},
        {38, "EnergyLiquids10"}, {39, "EnergyOther10"}, {43, "EvacuateCoast"}, {44, "Extraction0"},
        {54, "Extraction10"}, {55, "ExtractionBuilt1"}, {64, "ExtractionBuilt10"}, {65, "ExtinctSpecies"},
        {79, "GHG_CO2_Em"}, {86, "LiquidsConvCapacity_GTL"}, {93, "NuclearSecurity108"},
        {94, "NuclearSecurity208"}, {97, "NuclearSecurity508"}, {98, "NuclearSecurity109"},
        {207, "NuclearSecurity530"}, {208, "NuclearWar"}, {212, "OzoneTreatySigned"},
        {213, "PointsSpentThisYear1"}, {225, "PollutionIntensity_OtherGHG0"}, {228, "PollutionIntensity_Water"},
        {232, "PollutionOtherGHGIntensityChange_Turn0"}, {235, "PollutionPersistentBase"},
        {236, "PopulationBorn"}, {k, "PopulationInYear"}, {k + 2, "PRegion"}, {k + 3, "Price0"},
        {k + 7, "PriceBuild0"}, {k + 15, "ProtectionDrought"}, {k + 17, "ResearchBan0"},
        {k + 22, "Reserves101"}, {k + 23, "Reserves201"}, {k + 24, "Reserves301"}, {k + 25, "Reserves102"},
        {k + 111, "Reserves330"}, {k + 112, "ReservesUsed1"}, {k + 115, "RunFactoriesWhenEnergyAvailable"},
        {k + 120, "TechnologyLevel0"}, {k + 121, "TechnologySpendPts0"}, {k + 129, "TechnologySpendPts4"},
        {k + 130, "Traded0"}, {k + 134, "WarOnTerror"}, {k + 137, "WelfareForcedRise"}};
    ASSERT_EQ(L.size(), 626u);
    for (const auto& [line, key] : expected) EXPECT_EQ(Key(L[std::size_t(line)]), key) << "line " << line;
}

TEST(PlayerStateFile, NumberFormats) {
    auto f = MakeModel();
    f->CurrentYear = 2000;
    f->Debt(1, 2000) = 1234567.89012345;
    f->GDP(1, 2000) = -0.5;
    f->AgriculturalPracticesReq(1, 2000) = -3;
    f->Reserves(1, 1, 1) = 5000000000LL;
    f->Outlook(1, 2000) = 2.5e15;
    f->WritePlayerState(1, "");
    f->TakeStateLines();
    const auto& L = f->FileLines;
    EXPECT_EQ(L[12], "Debt=1234567.8901200");
    EXPECT_EQ(L[75], "GDP=-0.5000000");
    EXPECT_EQ(L[1], "AgriculturalPracticesReq=-3");
    EXPECT_EQ(L[0], "CurrentYear=2000");
    EXPECT_EQ(L[2], "AgriculturalPractices=0.0000000");
    EXPECT_EQ(L[237 + 251 + 22], "Reserves101=5000000000");
    EXPECT_EQ(Value(L[209]).find_first_of(","), std::string::npos);
    double outlook = 0;
    ASSERT_TRUE(vd::ParseFileReal(Value(L[209]), outlook));
    EXPECT_EQ(outlook, 2.5e15);
}

TEST(PlayerStateFile, WrittenFileReadsBackToTheSameState) {
    TempDir dir;
    const std::string file = dir.File("3-1950.ini");
    auto a = MakeModel();
    a->CurrentYear = 1950;
    FillRegionYear(*a, 3, 1950, 42);
    a->Reserves(3, 30, 3) = 3000000000LL;  // beyond int32 on both sides of the file
    a->WritePlayerState(3, file);

    // The file's 12-digit rounding is the state both programs then hold.
    auto b = MakeModel();
    ASSERT_TRUE(b->ReadPlayerState(3, 1950, file));
    auto c = MakeModel();
    c->CurrentYear = 1950;
    b->CurrentYear = 1950;
    b->WritePlayerState(3, dir.File("again.ini"));
    ASSERT_TRUE(c->ReadPlayerState(3, 1950, dir.File("again.ini")));
    ExpectSameRegionYear(*b, *c, 3, 1950);
    EXPECT_EQ(plat::ReadFileBytes(file), plat::ReadFileBytes(dir.File("again.ini")));

    EXPECT_EQ(b->Reserves(3, 30, 3), 3000000000LL);
    EXPECT_EQ(b->PRegion(3), a->PRegion(3));
    double rounded = 0;
    ASSERT_TRUE(vd::ParseFileReal(vd::FormatFileReal(a->GDP(3, 1950)), rounded));
    EXPECT_EQ(b->GDP(3, 1950), rounded);
    EXPECT_NEAR(b->PopulationBornAlive(3, 1950, 1700), a->PopulationBornAlive(3, 1950, 1700), 1e-6);
    EXPECT_EQ(b->TechnologyLevel(3, 1950, 4), a->TechnologyLevel(3, 1950, 4));
    EXPECT_EQ(b->NuclearSecurity(3, 1950, 30, 5), a->NuclearSecurity(3, 1950, 30, 5));
    // Only the slot and year read are touched.
    EXPECT_EQ(b->GDP(2, 1950), 0.0);
    EXPECT_EQ(b->GDP(3, 1955), 0.0);
    // The file's lines stay in the buffer for the callers that read them.
    EXPECT_EQ(b->FileLines.size(), 626u);
}

// A run of reads that leaves FileLines alone ends with the lines of its last good file there,
// as a run of ordinary reads would: a bad file after it changes nothing, a write after it wins.
TEST(PlayerStateFile, ReadsOfValuesOnlyLeaveTheLastGoodFilesLinesToBeTaken) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    a->GDP(1, 1950) = 1.5;
    a->WritePlayerState(1, dir.File("first.ini"));
    a->GDP(1, 1950) = 2.5;
    a->WritePlayerState(1, dir.File("second.ini"));
    a->TakeStateLines();
    const std::vector<std::string> second = a->FileLines;
    WriteText(dir.File("bad.ini"), "GDP=1\r\n");

    auto b = MakeModel();
    b->FileLines = {"kept"};
    ASSERT_TRUE(b->ReadPlayerStateValues(1, 1950, dir.File("first.ini")));
    ASSERT_TRUE(b->ReadPlayerStateValues(1, 1950, dir.File("second.ini")));
    EXPECT_FALSE(b->ReadPlayerStateValues(1, 1950, dir.File("bad.ini")));
    EXPECT_FALSE(b->ReadPlayerStateValues(1, 1950, dir.File("missing.ini")));
    EXPECT_EQ(b->GDP(1, 1950), 2.5);
    EXPECT_EQ(b->FileLines, std::vector<std::string>{"kept"});
    b->TakeStateLines();
    EXPECT_EQ(b->FileLines, second);

    ASSERT_TRUE(b->ReadPlayerStateValues(1, 1950, dir.File("first.ini")));
    b->CurrentYear = 1900;
    b->WritePlayerState(1, dir.File("1900.ini"));
    b->TakeStateLines();
    ASSERT_EQ(b->FileLines.size(), 576u);
    EXPECT_EQ(plat::JoinLines(b->FileLines), *plat::ReadFileBytes(dir.File("1900.ini")));

    // An ordinary read puts its lines in place at once and leaves none to be taken.
    b->WritePlayerState(1, "");
    ASSERT_TRUE(b->ReadPlayerState(1, 1950, dir.File("second.ini")));
    b->TakeStateLines();
    EXPECT_EQ(b->FileLines, second);
}

// A region's file written again is the file a full build makes of the model as it stands: the
// same when nothing changed or the model holds what the file reads back to (a real of more than
// seven decimals), another once one value changed, in a region or a year of its own, and back to
// the first when the value is put back.
TEST(PlayerStateFile, AFileWrittenAgainIsTheFileOfTheModelAsItStands) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    FillRegionYear(*a, 2, 1950, 42);
    a->GDP(2, 1950) = 1.23456789012345;
    a->Debt(2, 1950) = 7;
    auto write = [&](const std::string& name) {
        a->WritePlayerState(2, dir.File(name));
        return *plat::ReadFileBytes(dir.File(name));
    };
    const std::string first = write("first.ini");
    EXPECT_EQ(write("again.ini"), first);
    ASSERT_TRUE(a->ReadPlayerState(2, 1950, dir.File("first.ini")));
    EXPECT_NE(a->GDP(2, 1950), 1.23456789012345);
    EXPECT_EQ(write("read-back.ini"), first);
    a->Debt(2, 1950) = 8;
    const std::string changed = write("changed.ini");
    EXPECT_NE(changed.find("\r\nDebt=8.0000000\r\n"), std::string::npos);
    a->WritePlayerState(3, dir.File("other-region.ini"));
    a->CurrentYear = 1955;
    a->WritePlayerState(2, dir.File("other-year.ini"));
    a->CurrentYear = 1950;
    EXPECT_EQ(write("changed-again.ini"), changed);
    // In order: back to the file's values, the raw and the rounded real; reals that are neither
    // the value the file was built of nor the one it reads back to, with the same text; then
    // ones whose text is another, and back.
    double& gdp = a->GDP(2, 1950);
    double& debt = a->Debt(2, 1950);
    const struct {
        double* field;
        double value;
        bool same;
    } steps[] = {{&debt, 7, true},           {&gdp, 1.23456789012345, true}, {&gdp, 1.2345679, true},
                 {&gdp, 1.23456791, true},   {&gdp, 1.23456786, true},       {&gdp, 1.2345678500001, true},
                 {&gdp, 1.2345678, false},   {&gdp, 1.23456791, true},       {&debt, 7.00000004, true},
                 {&debt, 7.0000001, false}};
    int n = 0;
    for (const auto& step : steps) {
        *step.field = step.value;
        EXPECT_EQ(write("step" + std::to_string(++n) + ".ini") == first, step.same)
            << (step.field == &gdp ? "GDP " : "Debt ") << step.value;
    }
}

// A file read once more (the same bytes: a second name of it, or the file again) puts the values
// back that the model changed since, for its slot and year only; the same bytes for another year
// are read for that year, and other bytes for the slot are read as they stand.
TEST(PlayerStateFile, TheSameFileReadAgainPutsItsValuesBack) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    FillRegionYear(*a, 3, 1950, 42);
    a->WritePlayerState(3, dir.File("first.ini"));
    a->GDP(3, 1950) += 1;
    a->WritePlayerState(3, dir.File("second.ini"));

    auto b = MakeModel();
    ASSERT_TRUE(b->ReadPlayerStateValues(3, 1950, dir.File("first.ini")));
    const double gdp = b->GDP(3, 1950);
    const double born = b->PopulationBornAlive(3, 1950, 1900);
    b->GDP(3, 1950) = -1;
    b->PopulationBornAlive(3, 1950, 1900) = -1;
    b->Reserves(3, 30, 3) = -1;
    ASSERT_TRUE(b->ReadPlayerState(3, 1950, dir.File("first.ini")));
    EXPECT_EQ(b->GDP(3, 1950), gdp);
    EXPECT_EQ(b->PopulationBornAlive(3, 1950, 1900), born);
    EXPECT_EQ(b->Reserves(3, 30, 3), a->Reserves(3, 30, 3));
    EXPECT_EQ(b->FileLines.size(), 626u);

    ASSERT_TRUE(b->ReadPlayerStateValues(3, 1950, dir.File("second.ini")));
    EXPECT_EQ(b->GDP(3, 1950), gdp + 1);
    // The bytes of a 1950 file hold too few lines for 1900: refused, and nothing taken.
    b->GDP(3, 1900) = 5;
    EXPECT_FALSE(b->ReadPlayerStateValues(3, 1900, dir.File("second.ini")));
    EXPECT_EQ(b->GDP(3, 1900), 5);
    ASSERT_TRUE(b->ReadPlayerStateValues(4, 1950, dir.File("second.ini")));
    EXPECT_EQ(b->GDP(4, 1950), gdp + 1);
    EXPECT_EQ(b->GDP(3, 1950), gdp + 1);
}

TEST(PlayerStateFile, FileHasCrLfLineEndsAndReadsAnyLineEnd) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1900;
    a->GDP(1, 1900) = 7.25;
    a->WritePlayerState(1, dir.File("crlf.ini"));
    const std::string bytes = *plat::ReadFileBytes(dir.File("crlf.ini"));
    EXPECT_EQ(bytes.substr(0, 18), "CurrentYear=1900\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::string lf;
    for (char ch : bytes)
        if (ch != '\r') lf += ch;
    WriteText(dir.File("lf.ini"), lf);
    auto b = MakeModel();
    ASSERT_TRUE(b->ReadPlayerState(1, 1900, dir.File("lf.ini")));
    EXPECT_EQ(b->GDP(1, 1900), 7.25);

    // Any line end, also a last line without one, is read alike by both reads; one line end too
    // many makes a line too many.
    std::string cr, mixed;
    const std::vector<std::string> lines = plat::SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cr += lines[i] + "\r";
        mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    struct Case {
        const char* name;
        std::string text;
        bool sound;
    };
    const Case cases[] = {
        {"CR LF", bytes, true},
        {"LF", lf, true},
        {"CR", cr, true},
        {"mixed", mixed, true},
        {"no last line end", bytes.substr(0, bytes.size() - 2), true},
        {"a line end too many", bytes + "\n", false},
        {"an empty line", bytes.substr(0, 18) + "\r\n" + bytes.substr(18), false},
    };
    for (const bool valuesOnly : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (valuesOnly ? ", values only" : ""));
            WriteText(dir.File("ends.ini"), c.text);
            RecordingServices services;
            auto m = MakeModel(&services);
            const bool read = valuesOnly ? m->ReadPlayerStateValues(1, 1900, dir.File("ends.ini"))
                                         : m->ReadPlayerState(1, 1900, dir.File("ends.ini"));
            EXPECT_EQ(read, c.sound);
            if (c.sound) ExpectSameRegionYear(*a, *m, 1, 1900);
        }
}

// A region's file read after another of its year (an end-of-turn file after the new-year file),
// whatever lines the two have alike, reads as it reads alone: taken or refused alike, with the
// same message; and the first file read again after it reads back its own values.
TEST(PlayerStateFile, AFileReadAfterAnotherOfItsYearReadsAsItReadsAlone) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    FillRegionYear(*a, 2, 1950, 11);
    a->WritePlayerState(2, dir.File("first.ini"));
    a->GDP(2, 1950) += 1;
    a->PopulationBornAlive(2, 1950, 1900) *= 2;
    a->Reserves(2, 30, 3) += 5;
    a->WritePlayerState(2, dir.File("second.ini"));
    const std::string first = *plat::ReadFileBytes(dir.File("first.ini"));
    const std::string second = *plat::ReadFileBytes(dir.File("second.ini"));
    const std::vector<std::string> lines = plat::SplitLines(first);
    ASSERT_EQ(lines.size(), 626u);
    auto with = [&](std::size_t line, const std::string& text) {
        auto l = lines;
        l[line] = text;
        return plat::JoinLines(l);
    };
    std::string mixed;
    for (std::size_t i = 0; i < lines.size(); ++i) mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    auto shorter = lines;
    shorter.pop_back();
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"values changed", second},
        {"the same bytes", first},
        {"the year line changed", with(0, "CurrentYear=1951")},
        {"the last line changed", with(625, Key(lines[625]) + "=3")},
        {"a value's length changed", with(12, Key(lines[12]) + "=12345678")},
        {"a key changed", with(12, "Dept=" + Value(lines[12]))},
        {"LF ends", plat::JoinLines(plat::SplitLines(second), "\n")},
        {"CR ends", plat::JoinLines(lines, "\r")},
        {"mixed ends", mixed},
        {"no last line end", first.substr(0, first.size() - 2)},
        {"not a number", with(12, Key(lines[12]) + "=abc")},
        {"not a number in the last line", with(625, Key(lines[625]) + "=x")},
        {"a line missing", plat::JoinLines(shorter)},
        {"a line too many", first + "Extra=1\r\n"},
        {"an empty line", with(300, "")},
    };
    const std::string file = dir.File("next.ini");
    // The first file as this program read it, or as it wrote it.
    for (const bool written : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (written ? ", after its own file" : ", after a file read"));
            WriteText(file, c.text);
            RecordingServices aloneServices;
            auto alone = MakeModel(&aloneServices);
            const bool taken = alone->ReadPlayerStateValues(2, 1950, file);

            RecordingServices services;
            auto m = MakeModel(&services);
            if (written) {
                m->CurrentYear = 1950;
                FillRegionYear(*m, 2, 1950, 11);
                m->WritePlayerState(2, dir.File("own.ini"));
            } else {
                ASSERT_TRUE(m->ReadPlayerStateValues(2, 1950, dir.File("first.ini")));
            }
            const StateCopy before(*m);
            EXPECT_EQ(m->ReadPlayerStateValues(2, 1950, file), taken);
            if (taken)
                ExpectSameRegionYear(*alone, *m, 2, 1950);
            else
                EXPECT_TRUE(before.Same(*m));
            EXPECT_EQ(services.messages, aloneServices.messages);

            auto firstAlone = MakeModel();
            ASSERT_TRUE(firstAlone->ReadPlayerStateValues(2, 1950, dir.File("first.ini")));
            ASSERT_TRUE(m->ReadPlayerStateValues(2, 1950, dir.File("first.ini")));
            ExpectSameRegionYear(*firstAlone, *m, 2, 1950);
        }
}

TEST(PlayerStateFile, LastFileReadSetsTheYearsWorldPrices) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 2000;
    for (int g = 0; g < 4; ++g) a->Price(2000, g) = 10 + g;
    a->WritePlayerState(1, dir.File("1-2000.ini"));
    for (int g = 0; g < 4; ++g) a->Price(2000, g) = 20 + g;
    a->WritePlayerState(2, dir.File("2-2000.ini"));
    auto b = MakeModel();
    ASSERT_TRUE(b->ReadPlayerState(1, 2000, dir.File("1-2000.ini")));
    EXPECT_EQ(b->Price(2000, 3), 13.0);
    ASSERT_TRUE(b->ReadPlayerState(2, 2000, dir.File("2-2000.ini")));
    for (int g = 0; g < 4; ++g) EXPECT_EQ(b->Price(2000, g), 20.0 + g);
}

TEST(PlayerStateFile, KeysAreNotLookedAt) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1900;
    a->Debt(1, 1900) = 99.5;
    a->WritePlayerState(1, "");
    a->TakeStateLines();
    std::string text;
    for (const std::string& line : a->FileLines) text += "Misspelt" + line.substr(line.find('=')) + "\r\n";
    WriteText(dir.File("odd.ini"), text);
    auto b = MakeModel();
    ASSERT_TRUE(b->ReadPlayerState(1, 1900, dir.File("odd.ini")));
    EXPECT_EQ(b->Debt(1, 1900), 99.5);

    // The first line is not read at all: the caller names the year the values belong to.
    text.replace(0, text.find("\r\n"), "CurrentYear=unknown");
    WriteText(dir.File("noyear.ini"), text);
    auto c = MakeModel();
    ASSERT_TRUE(c->ReadPlayerState(1, 1900, dir.File("noyear.ini")));
    EXPECT_EQ(c->Debt(1, 1900), 99.5);
}

// The file format is the same whatever the user's locale: no "," for the decimal point.
TEST(PlayerStateFile, GermanLocaleWritesAndReadsTheSameFile) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    const std::locale oldGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    a->GDP(1, 1950) = 1234.5;
    a->Reserves(1, 2, 2) = 1234567;
    a->WritePlayerState(1, dir.File("de.ini"));
    auto b = MakeModel();
    const bool read = b->ReadPlayerState(1, 1950, dir.File("de.ini"));
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, old.c_str());
    ASSERT_TRUE(read);
    a->TakeStateLines();
    EXPECT_EQ(a->FileLines[75], "GDP=1234.5000000");
    EXPECT_EQ(b->GDP(1, 1950), 1234.5);
    EXPECT_EQ(b->Reserves(1, 2, 2), 1234567);
}

// A bad file leaves the model exactly as it was and names the stage and line.
TEST(PlayerStateFile, MalformedFilesChangeNothingAndAreReported) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    FillRegionYear(*a, 1, 1950, 7);
    a->WritePlayerState(1, "");
    a->TakeStateLines();
    const std::vector<std::string> good = a->FileLines;

    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* where;
    };
    auto with = [&](int line, const std::string& text) {
        auto l = good;
        l[std::size_t(line)] = text;
        return l;
    };
    auto shorter = good;
    shorter.resize(575);
    auto longer = good;
    longer.push_back("Extra=1");
    const Case cases[] = {
        {"short", shorter, "L-575"},
        {"long", longer, "L-626"},
        {"empty", {}, "L-0"},
        {"not a number", with(12, "Debt=abc"), "V-12"},
        {"decimal comma", with(12, "Debt=1,5"), "V-12"},
        {"int32 overflow", with(13, "DebtTakenThisYear=2147483648"), "V-13"},
        {"real for int", with(13, "DebtTakenThisYear=1.0"), "V-13"},
        {"no equals sign", with(300, "PopulationBornAlive1763"), "V-300"},
        {"blank value", with(625, "WelfareForcedRise="), "V-625"},
        {"bad reserve", with(237 + 251 + 40, "Reserves=9223372036854775808"), "V-528"},
    };
    // The read that keeps the file's lines and the one that takes only its values, as a replay
    // reads, refuse alike.
    for (const bool valuesOnly : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (valuesOnly ? ", values only" : ""));
            RecordingServices services;
            auto b = MakeModel(&services);
            b->GDP(1, 1950) = 5;
            b->Reserves(1, 1, 1) = 6;
            b->FileLines = {"kept"};
            const StateCopy before(*b);
            const std::string file = dir.File("bad.ini");
            WriteText(file, plat::JoinLines(c.lines));
            EXPECT_FALSE(valuesOnly ? b->ReadPlayerStateValues(1, 1950, file) : b->ReadPlayerState(1, 1950, file));
            EXPECT_TRUE(before.Same(*b));
            EXPECT_EQ(b->FileLines, std::vector<std::string>{"kept"});
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], "<Invalid file format>\r\r" + file + "\r\r" + c.where);
            EXPECT_EQ(services.kinds[0], 0);
            EXPECT_EQ(services.buttonSets[0], 4);
        }
}

// Values that parse but that the model cannot compute with, and the bounds that it can.
TEST(PlayerStateFile, ValuesBeyondWhatTheModelComputesWithAreRefusedWithTheirLine) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    a->WritePlayerState(1, "");
    a->TakeStateLines();
    const std::vector<std::string> good = a->FileLines;
    auto lineOf = [&](const std::string& key) {
        for (std::size_t i = 0; i < good.size(); ++i)
            if (Key(good[i]) == key) return int(i);
        ADD_FAILURE() << key;
        return 0;
    };
    struct Case {
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        {"NuclearWar=1073741824", false},  // 2 x war overflowed 32 bits in the fallout
        {"NuclearWar=100000000", true},
        {"DebtTakenThisYear=-100000001", false},
        {"DebtTakenThisYear=-100000000", true},
        {"Reserves301=1000000000000001", false},
        {"Reserves301=-1000000000000000", true},
        {"Debt=1e13", false},
        {"Debt=-1000000000000", true},
        {"TechnologyLevel0=31", false},
        {"TechnologyLevel0=30", true},
        {"PRegion=8", false},
        {"PRegion=-1", false},
        {"FinancialCrisis=2", false},
        {"MedicalPersistentPollutionProtection=-1", false},
        {"MedicalPersistentPollutionProtection=4", true},
        {"OzoneTreatySigned=10000", false},
        {"DateNuclearStart=9999", true},
        {"AgriculturalPracticesReq=5", false},
        {"AgriculturalPracticesReq=-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int at = lineOf(Key(c.line));
        auto lines = good;
        lines[std::size_t(at)] = c.line;
        RecordingServices services;
        auto b = MakeModel(&services);
        const StateCopy before(*b);
        const std::string file = dir.File("extreme.ini");
        WriteText(file, plat::JoinLines(lines));
        EXPECT_EQ(b->ReadPlayerState(1, 1950, file), c.taken);
        if (c.taken) {
            EXPECT_TRUE(services.messages.empty());
        } else {
            EXPECT_TRUE(before.Same(*b));
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], "<Invalid file format>\r\r" + file + "\r\rV-" + std::to_string(at));
        }
    }
}

// A link under a turn file's name is refused, however sound the file it leads to, and the message
// says so rather than calling the file malformed.
TEST(PlayerStateFile, ALinkedFileIsRefused) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    a->WritePlayerState(1, dir.File("sound.ini"));
    std::filesystem::create_symlink(dir.File("sound.ini"), dir.File("1-1950.ini"));
    RecordingServices services;
    auto b = MakeModel(&services);
    const StateCopy before(*b);
    EXPECT_FALSE(b->ReadPlayerState(1, 1950, dir.File("1-1950.ini")));
    EXPECT_TRUE(before.Same(*b));
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"<Cannot read the file>\r\r" + (dir.File("1-1950.ini")) +
                                       "\r\r<It is a link. The files of a game are never read through a link, which "
                                       "could lead anywhere.>"});
}

TEST(PlayerStateFile, MissingFileOrEmptyNameIsSilent) {
    TempDir dir;
    RecordingServices services;
    auto b = MakeModel(&services);
    const StateCopy before(*b);
    EXPECT_FALSE(b->ReadPlayerState(1, 1950, ""));
    EXPECT_FALSE(b->ReadPlayerState(1, 1950, dir.File("none.ini")));
    EXPECT_TRUE(before.Same(*b));
    EXPECT_TRUE(services.messages.empty());
}

TEST(PlayerStateFile, SlotOrYearOutsideTheRangeRaisesTheRangeError) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    a->WritePlayerState(1, dir.File("ok.ini"));
    EXPECT_THROW(a->WritePlayerState(9, ""), vd::ModelError);
    EXPECT_THROW(a->WritePlayerState(0, ""), vd::ModelError);
    a->CurrentYear = 1899;
    EXPECT_THROW(a->WritePlayerState(1, ""), vd::ModelError);
    auto b = MakeModel();
    const StateCopy before(*b);
    EXPECT_THROW(b->ReadPlayerState(0, 1950, dir.File("ok.ini")), vd::ModelError);
    EXPECT_THROW(b->ReadPlayerState(1, 1899, dir.File("ok.ini")), vd::ModelError);
    EXPECT_TRUE(before.Same(*b));
}

TEST(PlayerStateFile, FileThatCannotBeWrittenRaisesTheFileError) {
    TempDir dir;
    auto a = MakeModel();
    a->CurrentYear = 1950;
    EXPECT_THROW(a->WritePlayerState(1, dir.File("missing/1-1950.ini")), plat::FileError);
}
