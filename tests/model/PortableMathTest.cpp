// Tests of the model's own exponential, logarithms and power: correctly rounded against values
// worked out to 200 bits elsewhere, within their stated error against the C library's long double
// functions over wide sweeps, and the C library's rules at zeros, infinities and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/Numeric.h"

using namespace vd;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Turns a table row's function name into a call, so one table can mix one-argument and
// two-argument functions. b is ignored for the exponential and the logarithms, whose rows just
// carry a 0 there. There is no check of the name: a string that is not one of the four compared
// ends up in PortablePow, so a new function needs its own branch above that return.
double Call(const std::string& f, double a, double b) {
    if (f == "exp") return PortableExp(a);
    if (f == "log") return PortableLog(a);
    if (f == "log2") return PortableLog2(a);
    if (f == "log10") return PortableLog10(a);
    return PortablePow(a, b);
}

// |r - ref| in units of the last place of a double next to ref (subnormals: the smallest unit).
long double UlpError(double r, long double ref) {
    // The true result is exactly zero only in cases such as the logarithm of 1. ilogbl has no
    // usable exponent for 0, so the case is decided here: a zero is free of error, while a nonzero
    // result counts as infinitely wrong and exceeds every bound.
    if (ref == 0) return r == 0 ? 0 : std::numeric_limits<long double>::infinity();
    // ilogbl gives e with 2^e <= |ref| < 2^(e+1), and a double in that range has its last place at
    // 2^(e-52). For ref near 1.5, e is 0, so a result 2^-53 away has an error of 0.5.
    int e = ilogbl(ref);
    // Below 2^-1022 the spacing of doubles stops shrinking. Holding e at -1022 keeps the unit at
    // 2^-1074, the smallest subnormal; without it the error of a subnormal result would be
    // measured in units finer than a double can hold.
    if (e < -1022) e = -1022;
    // r is widened before the subtraction so that the difference is taken in long double. In
    // double, ref would first be rounded and the fraction of a unit being measured would be lost.
    return fabsl(static_cast<long double>(r) - ref) / ldexpl(1.0L, e - 52);
}

// Bits compared, so that -0 differs from 0 and NaN equals NaN.
bool SameBits(double a, double b) {
    // NaN is settled before the bytes are compared, because its sign and payload may differ
    // between two NaNs that are equally right.
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// The nearest double to the true value, from 200-bit arithmetic: the model's own arguments
// (decay rates, cost curves, ocean pH, CFC phase-out), exact powers, the ends of the range and
// subnormals.
TEST(PortableMath, MatchesCorrectlyRoundedValues) {
    struct Case {
        const char* f;
        double a, b, want;
    };
    // Hexadecimal literals name each double exactly, so no decimal conversion can shift an
    // argument or a wanted value by a bit. 0x0.0000000000001p-1022 is the smallest subnormal,
    // 2^-1074, and its log2 row accordingly wants -0x1.0c8p+10, which is -1074. The wanted value
    // of a new row has to come from arithmetic well beyond long double, since a result one last
    // place off fails.
    const Case cases[] = {
    {"exp", 0x1.0000000000000p+0, 0x0.0p+0, 0x1.5bf0a8b145769p+1},
    {"exp", -0x1.0000000000000p+0, 0x0.0p+0, 0x1.78b56362cef38p-2},
    {"exp", 0x1.0000000000000p-1, 0x0.0p+0, 0x1.a61298e1e069cp+0},
    {"exp", -0x1.0000000000000p-1, 0x0.0p+0, 0x1.368b2fc6f960ap-1},
    {"exp", 0x1.b7cdfd9d7bdbbp-34, 0x0.0p+0, 0x1.000000006df38p+0},
    {"exp", -0x1.56e1fc2f8f359p-997, 0x0.0p+0, 0x1.0000000000000p+0},
    {"exp", 0x1.cd2b297d889bcp-56, 0x0.0p+0, 0x1.0000000000000p+0},
    {"exp", 0x1.62e42fefa39efp-2, 0x0.0p+0, 0x1.6a09e667f3bccp+0},
    {"exp", 0x1.4000000000000p+3, 0x0.0p+0, 0x1.5829dcf950560p+14},
    {"exp", -0x1.4000000000000p+4, 0x0.0p+0, 0x1.1b48655f37267p-29},
    {"exp", 0x1.9200000000000p+6, 0x0.0p+0, 0x1.fcc37a76f9e76p+144},
    {"exp", 0x1.5e00000000000p+9, 0x0.0p+0, 0x1.d945df4f8ec8ep+1009},
    {"exp", 0x1.62e3d70a3d70ap+9, 0x0.0p+0, 0x1.fe9ce5c4c52b4p+1023},
    {"exp", -0x1.5e00000000000p+9, 0x0.0p+0, 0x1.14f2b0fb9307fp-1010},
    {"exp", -0x1.6233333333333p+9, 0x0.0p+0, 0x0.ff15b469edf89p-1022},
    {"exp", -0x1.6800000000000p+9, 0x0.0p+0, 0x0.0000993b4dc95p-1022},
    {"exp", -0x1.7440000000000p+9, 0x0.0p+0, 0x0.0000000000001p-1022},
    {"exp", 0x1.999999999999ap-4, 0x0.0p+0, 0x1.1aec7b35a00d4p+0},
    {"exp", -0x1.26bb1bbb55515p+1, 0x0.0p+0, 0x1.999999999999bp-4},
    {"exp", 0x1.5555555555555p-2, 0x0.0p+0, 0x1.6546db1ba2d13p+0},
    {"exp", 0x1.6666666666666p-1, 0x0.0p+0, 0x1.01c2a61268987p+1},
    {"exp", -0x1.18f5c28f5c28fp+0, 0x0.0p+0, 0x1.55b694a708b01p-2},
    {"log", 0x1.4cccccccccccdp+0, 0x0.0p+0, 0x1.0ca937be1b9dcp-2},
    {"log2", 0x1.4cccccccccccdp+0, 0x0.0p+0, 0x1.83988d0c1f60dp-2},
    {"log10", 0x1.4cccccccccccdp+0, 0x0.0p+0, 0x1.d2b643bc124f5p-4},
    {"log", 0x1.8000000000000p+1, 0x0.0p+0, 0x1.193ea7aad030bp+0},
    {"log2", 0x1.8000000000000p+1, 0x0.0p+0, 0x1.95c01a39fbd68p+0},
    {"log10", 0x1.8000000000000p+1, 0x0.0p+0, 0x1.e8927964fd5fdp-2},
    {"log", 0x1.4000000000000p+2, 0x0.0p+0, 0x1.9c041f7ed8d33p+0},
    {"log2", 0x1.4000000000000p+2, 0x0.0p+0, 0x1.2934f0979a371p+1},
    {"log10", 0x1.4000000000000p+2, 0x0.0p+0, 0x1.65df657b04301p-1},
    {"log", 0x1.fae147ae147aep-1, 0x0.0p+0, -0x1.495453e6fd4bcp-7},
    {"log2", 0x1.fae147ae147aep-1, 0x0.0p+0, -0x1.db1f34d2c386dp-7},
    {"log10", 0x1.fae147ae147aep-1, 0x0.0p+0, -0x1.1e0d4874f92f2p-8},
    {"log", 0x1.0000000000000p+1, 0x0.0p+0, 0x1.62e42fefa39efp-1},
    {"log2", 0x1.0000000000000p+1, 0x0.0p+0, 0x1.0000000000000p+0},
    {"log10", 0x1.0000000000000p+1, 0x0.0p+0, 0x1.34413509f79ffp-2},
    {"log", 0x1.0000000000000p-1, 0x0.0p+0, -0x1.62e42fefa39efp-1},
    {"log2", 0x1.0000000000000p-1, 0x0.0p+0, -0x1.0000000000000p+0},
    {"log10", 0x1.0000000000000p-1, 0x0.0p+0, -0x1.34413509f79ffp-2},
    {"log", 0x1.4000000000000p+3, 0x0.0p+0, 0x1.26bb1bbb55516p+1},
    {"log2", 0x1.4000000000000p+3, 0x0.0p+0, 0x1.a934f0979a371p+1},
    {"log10", 0x1.4000000000000p+3, 0x0.0p+0, 0x1.0000000000000p+0},
    {"log", 0x1.56e1fc2f8f359p-997, 0x0.0p+0, -0x1.5963447f87fb5p+9},
    {"log2", 0x1.56e1fc2f8f359p-997, 0x0.0p+0, -0x1.f24a09f1a8b89p+9},
    {"log10", 0x1.56e1fc2f8f359p-997, 0x0.0p+0, -0x1.2c00000000000p+8},
    {"log", 0x0.0000000000001p-1022, 0x0.0p+0, -0x1.74385446d71c3p+9},
    {"log2", 0x0.0000000000001p-1022, 0x0.0p+0, -0x1.0c80000000000p+10},
    {"log10", 0x0.0000000000001p-1022, 0x0.0p+0, -0x1.434e6420f4374p+8},
    {"log", 0x1.0000000000000p-1022, 0x0.0p+0, -0x1.6232bdd7abcd2p+9},
    {"log2", 0x1.0000000000000p-1022, 0x0.0p+0, -0x1.ff00000000000p+9},
    {"log10", 0x1.0000000000000p-1022, 0x0.0p+0, -0x1.33a7146f72a42p+8},
    {"log", 0x1.fffffffffffffp+1023, 0x0.0p+0, 0x1.62e42fefa39efp+9},
    {"log2", 0x1.fffffffffffffp+1023, 0x0.0p+0, 0x1.0000000000000p+10},
    {"log10", 0x1.fffffffffffffp+1023, 0x0.0p+0, 0x1.34413509f79ffp+8},
    {"log", 0x1.0000000000001p+0, 0x0.0p+0, 0x1.fffffffffffffp-53},
    {"log2", 0x1.0000000000001p+0, 0x0.0p+0, 0x1.71547652b82fdp-52},
    {"log10", 0x1.0000000000001p+0, 0x0.0p+0, 0x1.bcb7b1526e50dp-54},
    {"log", 0x1.fffffffffffffp-1, 0x0.0p+0, -0x1.0000000000000p-53},
    {"log2", 0x1.fffffffffffffp-1, 0x0.0p+0, -0x1.71547652b82fep-53},
    {"log10", 0x1.fffffffffffffp-1, 0x0.0p+0, -0x1.bcb7b1526e50fp-55},
    {"log", 0x1.6a09e667f3bcdp+0, 0x0.0p+0, 0x1.62e42fefa39f0p-2},
    {"log2", 0x1.6a09e667f3bcdp+0, 0x0.0p+0, 0x1.0000000000001p-1},
    {"log10", 0x1.6a09e667f3bcdp+0, 0x0.0p+0, 0x1.34413509f7a00p-3},
    {"log", 0x1.6a09e667f3bcdp-1, 0x0.0p+0, -0x1.62e42fefa39eep-2},
    {"log2", 0x1.6a09e667f3bcdp-1, 0x0.0p+0, -0x1.ffffffffffffep-2},
    {"log10", 0x1.6a09e667f3bcdp-1, 0x0.0p+0, -0x1.34413509f79fep-3},
    {"log", 0x1.e240c9fbe76c9p+16, 0x0.0p+0, 0x1.77281cad8a844p+3},
    {"log2", 0x1.e240c9fbe76c9p+16, 0x0.0p+0, 0x1.0e9e4bf2a1cb2p+4},
    {"log10", 0x1.e240c9fbe76c9p+16, 0x0.0p+0, 0x1.45db61a282512p+2},
    {"log", 0x1.0f0cf064dd592p+73, 0x0.0p+0, 0x1.95414621954fep+5},
    {"log2", 0x1.0f0cf064dd592p+73, 0x0.0p+0, 0x1.245465683a05ep+6},
    {"log10", 0x1.0f0cf064dd592p+73, 0x0.0p+0, 0x1.6000000000000p+4},
    {"log", 0x1.3a92a30553261p-14, 0x0.0p+0, -0x1.2fefccc3efbf2p+3},
    {"log2", 0x1.3a92a30553261p-14, 0x0.0p+0, -0x1.b67ced505abc4p+3},
    {"log10", 0x1.3a92a30553261p-14, 0x0.0p+0, -0x1.07feff0aef1e0p+2},
    {"pow", 0x1.f0a3d70a3d70ap-1, 0x1.2800000000000p+5, 0x1.4bc8726cce53dp-2},
    {"pow", 0x1.f0a3d70a3d70ap-1, 0x1.6800000000000p+7, 0x1.10841c64ab12fp-8},
    {"pow", 0x1.999999999999ap-2, 0x1.0f5c28f5c28f6p+0, 0x1.83b0665174457p-2},
    {"pow", 0x1.b333333333333p+0, 0x1.0f5c28f5c28f6p+0, 0x1.c147585fee0e9p+0},
    {"pow", 0x1.4000000000000p+3, -0x1.999999999999ap-4, 0x1.96b230bcdc434p-1},
    {"pow", 0x1.4000000000000p+3, -0x1.a9fbe76c8b439p-7, 0x1.f0e6aeb385d77p-1},
    {"pow", 0x1.3333333333333p+1, 0x1.6666666666666p-2, 0x1.5bc995fc9e913p+0},
    {"pow", 0x1.8000000000000p+0, 0x1.8000000000000p+1, 0x1.b000000000000p+1},
    {"pow", 0x1.d70a3d70a3d71p-1, -0x1.c000000000000p+2, 0x1.cae853319ffb7p+0},
    {"pow", 0x1.d70a3d70a3d71p-1, 0x1.0800000000000p+5, 0x1.056e840665f1bp-4},
    {"pow", 0x1.6147ae147ae14p+0, 0x1.0000000000000p+2, 0x1.d038fecf28719p+1},
    {"pow", 0x1.8000000000000p+1, 0x1.8cccccccccccdp+0, 0x1.5f5509210d2ccp+2},
    {"pow", 0x1.f400000000000p+7, 0x1.6666666666666p+0, 0x1.1c7691706174ap+11},
    {"pow", 0x1.3333333333333p-2, 0x1.0cccccccccccdp+1, 0x1.46d31151c9bbfp-4},
    {"pow", 0x1.81ccccccccccdp+13, 0x1.ccccccccccccdp-1, 0x1.2cc644f705a8bp+12},
    {"pow", 0x1.0000000000000p+1, 0x1.0000000000000p-1, 0x1.6a09e667f3bcdp+0},
    {"pow", 0x1.0624dd2f1a9fcp-10, 0x1.8000000000000p+0, 0x1.09456549be1bdp-15},
    {"pow", 0x1.c000000000000p+2, -0x1.2c80000000000p+8, 0x1.4f6cc55bc0bebp-844},
    {"pow", 0x1.000001ad7f29bp+0, 0x1.dcd6500000000p+29, 0x1.349445c228792p+144},
    {"pow", 0x1.fffffca501acbp-1, -0x1.dcd6500000000p+30, 0x1.73f6ffdbb7b7cp+288},
    {"pow", -0x1.0000000000000p+1, 0x1.9400000000000p+6, -0x1.0000000000000p+101},
    {"pow", -0x1.8000000000000p+1, -0x1.c000000000000p+2, -0x1.df75680feb65fp-12},
    {"pow", 0x1.4000000000000p+3, 0x1.3400000000000p+8, 0x1.1ccf385ebc8a0p+1023},
    {"pow", 0x1.4000000000000p+3, -0x1.4300000000000p+8, 0x0.0000000000002p-1022},
    {"pow", 0x1.0000000000000p+1, -0x1.0c80000000000p+10, 0x0.0000000000001p-1022},
    {"pow", 0x1.8000000000000p+0, 0x1.a900000000000p+10, 0x1.5a63b3b6d05e3p+994},
    {"pow", 0x1.0000000000000p-1, 0x1.0ca0000000000p+10, 0x0.0000000000001p-1022},
    {"pow", 0x0.0000000000001p-1022, 0x1.0000000000000p-1, 0x1.0000000000000p-537},
    {"pow", 0x1.fffffffffffffp+1023, 0x1.ff7ced916872bp-1, 0x1.f78d9576fb57dp+1022},
    };
    for (const Case& c : cases) {
        const double got = Call(c.f, c.a, c.b);
        // hexfloat stays set on the stream, so the arguments, the result and the wanted value all
        // print as exact bits; in short decimals a miss of one last place could show two equal
        // numbers.
        EXPECT_TRUE(SameBits(got, c.want)) << c.f << "(" << std::hexfloat << c.a << ", " << c.b << ") = " << got
                                           << ", not " << c.want;
    }
}

TEST(PortableMath, ExactResults) {
    EXPECT_EQ(PortableExp(0), 1);
    EXPECT_EQ(PortableLog(1), 0);
    EXPECT_EQ(PortableLog2(1), 0);
    EXPECT_EQ(PortableLog10(1), 0);
    // These are all the powers of two a double can hold, the subnormal ones from 2^-1074 to
    // 2^-1023 included. The logarithm of each is a whole number, so no rounding excuses a
    // difference.
    for (int n = -1074; n <= 1023; ++n) EXPECT_EQ(PortableLog2(std::ldexp(1.0, n)), n) << n;
    // Multiplying by 10 keeps p exact up to 10^22, because 5^22 is still below 2^53 and the
    // remaining factor 2^22 only moves the exponent. 10^23 no longer fits, so the loop cannot
    // simply be extended.
    double p = 1;
    for (int n = 0; n <= 22; ++n, p *= 10) {
        EXPECT_EQ(PortableLog10(p), n) << n;
        EXPECT_EQ(PortablePow(10, n), p) << n;
        EXPECT_EQ(PortablePow(10, -n), 1 / p) << n;  // 1/p is the nearest double to 10^-n here
    }
    // 1e-5 has no exact double, but its error moves the logarithm by less than 5e-17, far below
    // half a last place of 5 (about 4.4e-16). The nearest double is therefore exactly -5.
    EXPECT_EQ(PortableLog10(1e-5), -5);
    EXPECT_EQ(PortablePow(2, 10), 1024);
    EXPECT_EQ(PortablePow(2, -1074), std::ldexp(1.0, -1074));
    EXPECT_EQ(PortablePow(-2, 3), -8);
    EXPECT_EQ(PortablePow(-2, 101), -std::ldexp(1.0, 101));
    // 3^33 is below 2^53 (about 9.007e15) and so is an exact double; 3^34 is not below it.
    EXPECT_EQ(PortablePow(3, 33), 5559060566555523.0);
    EXPECT_EQ(PortablePow(1.5, 3), 3.375);
    EXPECT_EQ(PortablePow(4, 0.5), 2);
    // A fractional exponent with an exact answer: 0.25^-1.5 = 4^1.5 = 8.
    EXPECT_EQ(PortablePow(0.25, -1.5), 8);
    EXPECT_EQ(PortablePow(7, 0), 1);
    EXPECT_EQ(PortablePow(7, 1), 7);
}

// The C library's rules for zeros, infinities, NaN and negative bases.
TEST(PortableMath, SpecialValues) {
    // denorm_min is 2^-1074, the last step before zero; numeric_limits::min would be the smallest
    // normal number instead. Squaring tiny must give 0 and squaring big must give infinity.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double big = std::numeric_limits<double>::max();
    struct Case {
        const char* f;
        double a, b, want;
    };
    // The exponential rows sit on both sides of its limits. e^710 is past the largest double;
    // e^-745 is about 0.57 of the smallest subnormal and rounds up to it, while e^-746 is less
    // than half of it and rounds to 0. For negative bases the parity of the exponent gives the
    // sign, and doubles from 2^53 on are all even: 0x1p53 + 1 itself rounds to 2^53, so -1 raised
    // to it is 1.
    const Case cases[] = {
        {"exp", kNaN, 0, kNaN},       {"exp", kInf, 0, kInf},          {"exp", -kInf, 0, 0},
        {"exp", -0.0, 0, 1},          {"exp", 710, 0, kInf},           {"exp", -746, 0, 0},
        {"exp", -745, 0, tiny},       {"exp", 1e-300, 0, 1},           {"exp", -1e-300, 0, 1},
        {"log", 0, 0, -kInf},         {"log", -0.0, 0, -kInf},         {"log", -1, 0, kNaN},
        {"log", -tiny, 0, kNaN},      {"log", kInf, 0, kInf},          {"log", kNaN, 0, kNaN},
        {"log", -kInf, 0, kNaN},      {"log2", 0, 0, -kInf},           {"log2", -2, 0, kNaN},
        {"log2", kInf, 0, kInf},      {"log10", 0, 0, -kInf},          {"log10", -10, 0, kNaN},
        {"log10", kInf, 0, kInf},     {"pow", kNaN, 0, 1},             {"pow", 1, kNaN, 1},
        {"pow", kNaN, 1, kNaN},       {"pow", 2, kNaN, kNaN},          {"pow", -1, kInf, 1},
        {"pow", -1, -kInf, 1},        {"pow", 0.5, kInf, 0},           {"pow", 0.5, -kInf, kInf},
        {"pow", 2, kInf, kInf},       {"pow", 2, -kInf, 0},            {"pow", 0, 3, 0},
        {"pow", -0.0, 3, -0.0},       {"pow", -0.0, 2, 0},             {"pow", -0.0, 2.5, 0},
        {"pow", 0, -1, kInf},         {"pow", -0.0, -1, -kInf},        {"pow", -0.0, -2, kInf},
        {"pow", kInf, 2, kInf},       {"pow", kInf, -2, 0},            {"pow", -kInf, 3, -kInf},
        {"pow", -kInf, 2, kInf},      {"pow", -kInf, -3, -0.0},        {"pow", -kInf, -2, 0},
        {"pow", -2, 0.5, kNaN},       {"pow", -8, 1.0 / 3, kNaN},      {"pow", -2, 1e300, kInf},
        {"pow", -2, 0x1p53 + 2, kInf}, {"pow", -0.5, 0x1p60, 0},       {"pow", 10, 309, kInf},
        {"pow", 10, -400, 0},         {"pow", big, 2, kInf},           {"pow", tiny, 2, 0},
        {"pow", 1.0000000000000002, 1e300, kInf}, {"pow", 0.9999999999999999, 1e300, 0},
        {"pow", -1, 0x1p53 + 1, 1},   {"pow", -1, 1e300, 1},
    };
    for (const Case& c : cases) {
        const double got = Call(c.f, c.a, c.b);
        // EXPECT_EQ would not do here: it takes -0.0 for 0 and never finds NaN equal to NaN, and
        // both occur among the wanted values.
        EXPECT_TRUE(SameBits(got, c.want)) << c.f << "(" << c.a << ", " << c.b << ") = " << got << ", not " << c.want;
    }
}

// Wide sweeps against the C library's long double functions, eleven more bits than a double.
TEST(PortableMath, WithinTheirErrorOverWideSweeps) {
    // The fixed seed makes a failure repeat on the same toolchain. All arguments come from this
    // one generator, so adding or removing a draw in the loop changes every argument after it.
    std::mt19937_64 gen(2195);
    std::uniform_real_distribution<double> u(0, 1);
    // Worst errors by slot: 0 for the exponential, 1 for the exponential below -708, 2 for the
    // three logarithms together, 3 for the power. worstArg holds the argument that gave each.
    long double worst[5] = {};
    double worstArg[5] = {};
    auto note = [&](int i, long double e, double a) {
        // The comma puts both assignments under the if; as two statements without braces, the
        // second would run on each call and worstArg would hold the latest argument instead of the
        // worst.
        if (e > worst[i]) worst[i] = e, worstArg[i] = a;
    };
    // The remainders by 3, 2 and 5 choose the ranges independently. Having no common factor, they
    // meet in every combination within 30 rounds, so whole exponents, for instance, occur with
    // both the wide and the narrow range of y.
    for (int i = 0; i < 200000; ++i) {
        // Exponential over the normal results, near zero, and into the subnormals.
        const double a = i % 3 == 0 ? (u(gen) * 2 - 1) * 709 : i % 3 == 1 ? (u(gen) * 2 - 1) * 0.5 : -708 - 37 * u(gen);
        // Results turn subnormal at about -708.4. The split at -708 lies just before that, so slot
        // 0 holds normal results only, including when the wide first range draws an argument
        // between -709 and -708.
        note(a < -708 ? 1 : 0, UlpError(PortableExp(a), expl(a)), a);
        // Logarithms over every binade, and densely near 1 where the logarithm is smallest.
        const double x = i % 2 ? std::ldexp(0.5 + u(gen) / 2, int(u(gen) * 2098) - 1074) : 0.5 + u(gen) * 1.5;
        // The three logarithms share x and slot, so a failure reports the argument but not which
        // of them was worst.
        note(2, UlpError(PortableLog(x), logl(x)), x);
        note(2, UlpError(PortableLog2(x), log2l(x)), x);
        note(2, UlpError(PortableLog10(x), log10l(x)), x);
        // Powers: moderate and large exponents, whole and fractional, over results of the normal range.
        const double b = std::ldexp(0.5 + u(gen) / 2, int(u(gen) * 40) - 20);
        // Each third round takes exponents up to 700 either way, which lets an error in the
        // logarithm of the base grow several hundredfold in the result; the others stay within 10.
        double y = (u(gen) * 2 - 1) * (i % 3 == 0 ? 700 : 10);
        if (i % 5 == 0) y = std::floor(y);
        const long double ref = powl(b, y);
        // Large exponents often leave the range of a double, as 2^18 to the 700th is 2^12600, and
        // those are skipped. The limits stay well inside about 2.2e-308 and 1.8e308, so both
        // results are finite and normal. Only the base is noted, not the exponent.
        if (ref < 1e300L && ref > 1e-300L) note(3, UlpError(PortablePow(b, y), ref), b);
    }
    EXPECT_LE(worst[0], 0.55) << "exp " << worst[0] << " at " << worstArg[0];
    EXPECT_LE(worst[1], 1.0) << "exp (subnormal) " << worst[1] << " at " << worstArg[1];
    // Correct rounding means at most 0.5. The reference is rounded too, and its last place is
    // 2^-11, about 0.0005, of a double's, so a bound of exactly 0.5 could reject a correctly
    // rounded result.
    EXPECT_LE(worst[2], 0.501) << "logarithms " << worst[2] << " at " << worstArg[2];
    EXPECT_LE(worst[3], 0.6) << "pow " << worst[3] << " at base " << worstArg[3];
}

// Results are remembered by their arguments' bits: asked again, in another order and after
// other arguments have taken their places, every result is the one first computed, and
// arguments that differ only in their sign keep their own results.
TEST(PortableMath, RememberedResultsAreTheComputedOnes) {
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> u(-3, 3);
    struct Case {
        double a, b, exp, log, pow;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 3000; ++i) {
        const double a = i % 7 == 0 ? std::floor(u(gen) * 100) : u(gen) * 10;
        const double b = i % 3 == 0 ? std::floor(u(gen) * 500) : u(gen);
        // The first results are stored as the reference for both passes below. The logarithm takes
        // |a| because a is negative about half the time and would give NaN; the power keeps the
        // sign, so a negative a with a fractional b does store a NaN.
        cases.push_back({a, b, PortableExp(a), PortableLog(std::fabs(a)), PortablePow(a, b)});
    }
    // Stricter than SameBits: a remembered NaN must come back with the very bits it was first
    // given.
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            // The first pass runs backwards, the second in strides of 7919. As 7919 has no factor
            // in common with 3000, the strides reach each case exactly once, in the order 0, 1919,
            // 838 and so on; a different number of cases must keep that property.
            const Case& c = cases[pass == 0 ? cases.size() - 1 - k : (k * 7919) % cases.size()];
            ASSERT_TRUE(same(PortableExp(c.a), c.exp)) << "exp " << c.a;
            ASSERT_TRUE(same(PortableLog(std::fabs(c.a)), c.log)) << "log " << c.a;
            ASSERT_TRUE(same(PortablePow(c.a, c.b), c.pow)) << "pow " << c.a << " " << c.b;
        }
    }
    // Odd whole exponents beyond the exact squarings: the sign of the base decides the result's.
    for (double y : {1025.0, 2049.0}) {
        // The order of the three calls matters. The negative base comes right after its positive
        // twin, so a lookup that ignored the sign would return plus; the positive base is then
        // asked again to show that the negative result has not taken its place.
        const double plus = PortablePow(1.0001, y);
        EXPECT_EQ(PortablePow(-1.0001, y), -plus);
        EXPECT_EQ(PortablePow(1.0001, y), plus);
    }
    // 0.0 and -0.0 compare equal but differ in their bits, so they count as two arguments, and
    // both must give 1.
    EXPECT_EQ(PortableExp(0.0), 1.0);
    EXPECT_EQ(PortableExp(-0.0), 1.0);
}
