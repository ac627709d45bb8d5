// Tests of the model's numeric core: checked arrays, rounding, checked arithmetic, file numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "model/Numeric.h"
#include "model/TfFunc.h"

using namespace vd;

TEST(CheckedArray, ValidBoundsAndOutOfRange) {
    auto a = std::make_unique<Arr<double, R<1, 8>, R<1700, 2202>, R<1700, 2202>>>();
    (*a)(1, 1700, 1700) = 3;
    (*a)(8, 2202, 2202) = 4;
    EXPECT_EQ((*a)(1, 1700, 1700), 3);
    EXPECT_THROW((*a)(0, 1900, 1900), ModelError);
    EXPECT_THROW((*a)(9, 1900, 1900), ModelError);
    EXPECT_THROW((*a)(1, 1699, 1900), ModelError);
    EXPECT_THROW((*a)(1, 1900, 2203), ModelError);
}

TEST(ModelState, IndexRangesOfTheMembers) {
    auto f = std::make_unique<TfFunc>();
    EXPECT_NO_THROW(f->PopulationBornAlive(1, 1700, 1700));
    EXPECT_NO_THROW(f->TechnologyLevel(1, 1899, 0));
    EXPECT_NO_THROW(f->LiquidsConvCapacity_GTL(1, 1000));
    EXPECT_NO_THROW(f->GDP(16, 2202));  // reference series
    EXPECT_THROW(f->GDP(1, 1899), ModelError);
    EXPECT_THROW(f->Debt(9, 1900), ModelError);
    EXPECT_EQ(f->EventNames.size(), 44u);
    EXPECT_EQ(f->EventNames.front(), "Drought");
    EXPECT_EQ(f->EventNames.back(), "MassExtinction");
}

TEST(ModelState, EventListsExistOnlyForCreatedTurnYears) {
    TurnYearLists l;
    EXPECT_THROW(l.At(1, 1900), ModelError);
    l.Create(1, 1900);
    l.At(1, 1900).push_back("War");
    EXPECT_EQ(l.At(1, 1900).size(), 1u);
    EXPECT_THROW(l.Create(1, 1903), ModelError);
    EXPECT_THROW(l.Create(9, 1900), ModelError);
    EXPECT_FALSE(l.Exists(1, 1903));
}

TEST(ModelState, DisplayedInfoIgnoresCaseAndDuplicates) {
    SortedStringList s;
    EXPECT_TRUE(s.Add("OzoneHole"));
    EXPECT_FALSE(s.Add("ozonehole"));
    EXPECT_TRUE(s.Add("AirPollution"));
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_EQ(s.Items().front(), "AirPollution");
    EXPECT_TRUE(s.Contains("OZONEHOLE"));
}

TEST(Rounding, HalvesToEvenAndNarrowing) {
    struct { double x; int32_t r; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}};
    for (auto c : cases) EXPECT_EQ(Round32(c.x), c.r) << c.x;
    EXPECT_EQ(Trunc32(-2.7), -2);
    EXPECT_THROW(Round32(3e9), ModelError);
    EXPECT_THROW(Round32(std::nan("")), ModelError);
    EXPECT_EQ(Round64(3e9), 3000000000LL);
}

TEST(CheckedArithmetic, ErrorsEndTheComputation) {
    EXPECT_THROW(Add32(std::numeric_limits<int32_t>::max(), 1), ModelError);
    EXPECT_THROW(Mul32(70000, 70000), ModelError);
    EXPECT_EQ(Div32(-7, 2), -3);
    EXPECT_THROW(Div32(1, 0), ModelError);
    EXPECT_THROW(Div(1.0, 0.0), ModelError);
    EXPECT_THROW(Ln(0.0), ModelError);
    EXPECT_THROW(Sqrt(-1.0), ModelError);
    EXPECT_THROW(Pow(-2.0, 0.5), ModelError);
    EXPECT_DOUBLE_EQ(Pow(-2.0, 3.0), -8.0);
    EXPECT_THROW(Exp(1000.0), ModelError);
}

TEST(FileNumbers, FormatOfReals) {
    struct { double x; const char* text; } cases[] = {
        {1234567.89012345, "1234567.8901200"}, {-0.5, "-0.5000000"}, {0.0, "0.0000000"},
        {0.123456789, "0.1234568"}, {12345678901.2345, "12345678901.2000000"},
        {123456789012.9, "123456789013.0000000"}, {1.5e15, "1.5E15"}, {-1e-12, "0.0000000"}};
    for (auto c : cases) EXPECT_EQ(FormatFileReal(c.x), c.text) << c.x;
}

// The parsers take the file's own format alone, whatever the user's locale.
static void ExpectStrictParsers() {
    double d = 0;
    EXPECT_TRUE(ParseFileReal("1234567.8901200", d));
    EXPECT_DOUBLE_EQ(d, 1234567.89012);
    EXPECT_TRUE(ParseFileReal("1.5E15", d));
    EXPECT_EQ(d, 1.5e15);
    EXPECT_EQ(FormatFileReal(2.5), "2.5000000");
    EXPECT_FALSE(ParseFileReal("1,5", d));
    EXPECT_FALSE(ParseFileReal(" 1.5", d));
    EXPECT_FALSE(ParseFileReal("", d));
    int32_t i = 0;
    EXPECT_TRUE(ParseFileInt32("-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(ParseFileInt32("4294967296", i));
    EXPECT_FALSE(ParseFileInt32("1.0", i));
    int64_t l = 0;
    EXPECT_TRUE(ParseFileInt64("4294967296", l));
    EXPECT_EQ(l, 4294967296);
}

TEST(FileNumbers, ParsersAreStrict) { ExpectStrictParsers(); }

TEST(FileNumbers, ParsersIgnoreAGermanLocale) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ExpectStrictParsers();
    std::setlocale(LC_ALL, old.c_str());
}
