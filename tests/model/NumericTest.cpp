// Tests of the model's numeric core: checked arrays, rounding, checked arithmetic, file numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>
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

// A sum over a run of values gives what adding them one after the other with Add32 gives, and
// fails wherever that fails, also where the partial sums come back into range later.
TEST(CheckedArithmetic, SumsOfRunsAgreeWithAddingOneByOne) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const std::vector<std::vector<int32_t>> runs = {
        {},
        {7},
        {1, -2, 3, -4, 5, -6, 7},
        {kMax},
        {kMin, 0, 0, 0, 0},
        {kMax / 2, kMax / 2, 1},           // reaches the top exactly: beyond the quick bound
        {kMax / 2, kMax / 2, 1, 1},        // one past the top
        {kMax, 1, -1},                     // leaves the range on the way and comes back
        {kMin, -1, 1, 5, 6},               // the same below
        {kMax, -5, -kMax, kMax, 3},        // a long way round that stays in range
        {1000, 2000, 3000, -4000, 5000, 6000, 7000, 8000, 9000},
    };
    for (const std::vector<int32_t>& run : runs) {
        bool expectThrow = false;
        int32_t expected = 0;
        try {
            for (int32_t v : run) expected = Add32(expected, v);
        } catch (const ModelError&) {
            expectThrow = true;
        }
        // Both the contiguous run and the same values every third element.
        std::vector<int32_t> spread(run.size() * 3, 99);
        for (std::size_t i = 0; i < run.size(); ++i) spread[i * 3] = run[i];
        const int n = int(run.size());
        if (expectThrow) {
            EXPECT_THROW(SumChecked32(run.data(), n, 1), ModelError) << n << " values";
            EXPECT_THROW(SumChecked32(spread.data(), n, 3), ModelError) << n << " values";
        } else {
            EXPECT_EQ(SumChecked32(run.data(), n, 1), expected) << n << " values";
            EXPECT_EQ(SumChecked32(spread.data(), n, 3), expected) << n << " values";
        }
    }
}

TEST(FileNumbers, FormatOfReals) {
    struct { double x; const char* text; } cases[] = {
        {1234567.89012345, "1234567.8901200"}, {-0.5, "-0.5000000"}, {0.0, "0.0000000"},
        {0.123456789, "0.1234568"}, {12345678901.2345, "12345678901.2000000"},
        {123456789012.9, "123456789013.0000000"}, {1.5e15, "1.5E15"}, {-1e-12, "0.0000000"},
        // Values exactly halfway between two last decimals round to the even one.
        {0.00390625, "0.0039062"}, {0.01171875, "0.0117188"}, {-0.00390625, "-0.0039062"},
        {123456.0078125, "123456.0078120"}, {99999999999.25, "99999999999.2000000"},
        {1234567.00390625, "1234567.0039100"},
        // Zeros of every kind, the smallest and the largest values.
        {-0.0, "0.0000000"}, {5e-324, "0.0000000"}, {-4e-8, "0.0000000"}, {-2.5e15, "-2.5E15"},
        {1e22, "1E22"}, {1.7976931348623157e308, "1.79769313486E308"}};
    for (auto c : cases) EXPECT_EQ(FormatFileReal(c.x), c.text) << c.x;
}

// The file form from a full decimal conversion of the value (the C library's, not the one the
// model uses): the exponent of the value rounded to 12 digits, then as many decimals as leaves.
static std::string FileRealByPrintf(double x) {
    if (x == 0.0) return "0.0000000";
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.11e", x);
    const int e = std::atoi(std::strchr(sci, 'e') + 1);
    if (e + 1 > 12) {
        std::string mant(sci, std::strchr(sci, 'e'));
        while (mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
        return mant + "E" + std::to_string(e);
    }
    const int decimals = std::min(7, 11 - e);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, x);
    std::string s = fixed;
    if (decimals == 0) s += '.';
    s.append(std::size_t(7 - decimals), '0');
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

// Values at and around every decade's rounding edge, where the twelfth digit carries into the
// next decade, and values spread over every magnitude, in both signs.
TEST(FileNumbers, RealsAgreeWithAFullConversionAtEveryDecade) {
    std::vector<double> values;
    for (int e = -12; e <= 25; ++e) {
        const double edge = 9.999999999995 * std::pow(10.0, e);
        double v = edge;
        for (int i = 0; i < 40; ++i) v = std::nextafter(v, 0.0);
        for (int i = 0; i < 80; ++i, v = std::nextafter(v, 1e300)) values.push_back(v);
        for (double m : {1.0, 1.5, 9.99999999999, 9.9999999999949, 9.99999999999951})
            values.push_back(m * std::pow(10.0, e));
    }
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-10, 24);
    for (int i = 0; i < 200000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Few binary digits after the point: many lie exactly halfway between two last decimals.
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::ldexp(double(random() >> (24 + random() % 40)), -int(random() % 41)));
    values.insert(values.end(), {99999.0, 99998.99999999, 99999.999999995, 99999.99999999, 1e22, 1e300,
                                 5e-324, -4.9e-8, -5e-8, -5.1e-8, 123456789012.5, 999999999999.5});
    int mismatches = 0;
    for (double v : values)
        for (double x : {v, -v})
            if (FormatFileReal(x) != FileRealByPrintf(x) && ++mismatches <= 10)
                ADD_FAILURE() << std::hexfloat << x << ": " << FormatFileReal(x) << " against " << FileRealByPrintf(x);
    EXPECT_EQ(mismatches, 0);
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

// A real is read to the bits that the general reading of its text gives, whatever form the text
// takes: the files' own, values the writer rounded, digits up to and past what a double holds
// exactly, and texts that are no number.
TEST(FileNumbers, ARealReadsToTheBitsOfItsDecimal) {
    auto general = [](const std::string& text, double& v) {
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
        return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(v) && text[0] != '+';
    };
    std::vector<std::string> texts = {"0", "-0", "0.0000000", "-0.0000000", "00", "7", "12.5", "-12.5",
                                      "999999999999999", "9999999999999999", "123456789.1234567", "0.1",
                                      "1.", ".5", "-.5", "-", "1.5.3", "1e5", "1.5E15", "--1", "1-", "1 ", "+1",
                                      "4503599627370497.5", "0.30000000000000004", "1.0000000000000002",
                                      "12345678.1234567", "-99999999.9999999", "1.123456:", "1.12345/7",
                                      "1.1234567", "1.123456 ", "-.1234567", "1.12E4567"};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> magnitude(-10, 14);
    int misread = 0;
    // Values at the edges of a decade and of the seventh decimal, where the rounding carries.
    const double edges[] = {99999.99999999, 99999.999999995, 9.999999999995e11, 999999999999.5, 0.00000005,
                            0.000000049999999, 1e12, 1e22, 5e-8, 123456.12345675};
    for (int i = 0; i < 20000; ++i) {
        const double x = i < int(std::size(edges)) ? edges[i] : std::pow(10.0, magnitude(random)) * ((i & 1) ? -1 : 1);
        texts.push_back(FormatFileReal(x));
        // The writer tells what its text reads back to.
        for (const double value : {x, i % 100 == 0 ? 0.0 : -x, i % 100 == 0 ? -0.0 : x}) {
            char buffer[kFileRealChars];
            double told = 0, read = 0;
            const char* end = WriteFileReal(buffer, value, told);
            ASSERT_TRUE(ParseFileReal(std::string_view(buffer, std::size_t(end - buffer)), read));
            if (std::memcmp(&told, &read, sizeof read) != 0 && ++misread <= 10)
                ADD_FAILURE() << std::hexfloat << value << " tells " << told << ", reads " << read;
            // What it reads back to is written as the same text: a state file built again from
            // the values read back from it is that file.
            char again[kFileRealChars];
            const char* againEnd = WriteFileReal(again, read);
            if (std::string_view(again, std::size_t(againEnd - again)) != std::string_view(buffer, std::size_t(end - buffer)) &&
                ++misread <= 10)
                ADD_FAILURE() << std::hexfloat << value << " reads back to " << read << ", written otherwise";
        }
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.*f", int(random() % 16), x);
        texts.push_back(digits);
    }
    int mismatches = 0;
    for (const std::string& text : texts) {
        double expected = 0, read = 0;
        const bool ok = general(text, expected);
        const bool parsed = ParseFileReal(text, read);
        if ((ok != parsed || (ok && std::memcmp(&expected, &read, sizeof read) != 0)) && ++mismatches <= 10)
            ADD_FAILURE() << text << ": " << std::hexfloat << read << " against " << expected;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(misread, 0);
}

TEST(FileNumbers, ParsersIgnoreAGermanLocale) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ExpectStrictParsers();
    std::setlocale(LC_ALL, old.c_str());
}
