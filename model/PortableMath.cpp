// The model's exponential, logarithms and power, built from IEEE additions, multiplications,
// divisions and exact scalings alone (no fused multiply-add: the build keeps -ffp-contract=off).
// The C library picks different routines on different CPUs (with and without FMA) and their last
// bits differ; these give the same bits on every x86-64 machine and C library.
//
// The exponential and the logarithms carry their result in two doubles and round once, so they
// are correctly rounded but for hard cases, and never off by more than 0.55 of a unit in the last
// place. The power takes whole exponents by exact repeated squaring in two doubles (exact wherever
// the result is representable) and the others as exp(y log x) with y log x in two doubles, so it
// stays within 0.6 of a unit even where y log x is large.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Numeric.h"

namespace vd {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln 2 in two parts; the high part has 32 significant bits, so k * kLn2Hi is exact for |k| < 2^21.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
// 1 / ln 2 and 1 / ln 10 in two parts each.
constexpr double kInvLn2Hi = 1.4426950408889634;
constexpr double kInvLn2Lo = 2.0355273740931033e-17;
constexpr double kInvLn10Hi = 0.4342944819032518;
constexpr double kInvLn10Lo = 1.098319650216765e-17;
// 2/3 in two parts.
constexpr double kTwoThirdsHi = 0.6666666666666666;
constexpr double kTwoThirdsLo = 3.700743415417188e-17;

// Beyond these the exponential overflows or is below the smallest subnormal.
constexpr double kExpMax = 7.09782712893383973096e+02;
constexpr double kExpMin = -7.45133219101941108420e+02;

uint64_t Bits(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double FromBits(uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// 2^k for a k of the normal range.
double Pow2(int k) { return FromBits(uint64_t(k + 1023) << 52); }

// Nearest whole number of |v| < 2^51, halves to even, without the C library.
double NearestWhole(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

// x * 2^k for x near 1 and |k| <= 1100, rounded once: a subnormal result is not rounded twice.
double Scale(double x, int k) {
    if (k > 1023) return x * 0x1p1023 * Pow2(k - 1023);
    if (k < -1022) return x * Pow2(k + 1000) * 0x1p-1000;
    return x * Pow2(k);
}

// ---- Two-double arithmetic (Dekker, Knuth): exact without FMA for the magnitudes used here ----

struct DD {
    double hi, lo;
};

// a + b exactly, when |a| >= |b| or a == 0.
DD FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, whatever the magnitudes.
DD TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a * b exactly for |a|, |b| < 2^995 and a product clear of the subnormal range.
DD TwoProd(double a, double b) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD Mul(DD a, DD b) {
    DD p = TwoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return FastTwoSum(p.hi, p.lo);
}

// The natural logarithm of a finite x > 0 as hi + lo, relative error about 2^-63.
DD LogDD(double x) {
    int k = 0;
    uint64_t b = Bits(x);
    if ((b >> 52) == 0) {  // subnormal: brought into the normal range first
        x *= 0x1p54;
        k -= 54;
        b = Bits(x);
    }
    k += int(b >> 52) - 1023;
    double m = FromBits((b & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++k;
    }
    // m in [sqrt(2)/2, sqrt(2)]: log m = 2 atanh(s), s = f / (2 + f), |s| <= 0.1716.
    const double f = m - 1.0;  // exact
    const DD u = FastTwoSum(2.0, f);
    const double sh = f / u.hi;
    const DD p = TwoProd(sh, u.hi);
    const double sl = (((f - p.hi) - p.lo) - sh * u.lo) / u.hi;
    // 2 atanh(s) = 2s + s^3 C(s^2), C(z) = 2/3 + 2/5 z + 2/7 z^2 + ...; the series to s^27 leaves
    // less than 2^-68 of log m.
    const double z = sh * sh;
    double t = 2.0 / 27;
    t = 2.0 / 25 + z * t;
    t = 2.0 / 23 + z * t;
    t = 2.0 / 21 + z * t;
    t = 2.0 / 19 + z * t;
    t = 2.0 / 17 + z * t;
    t = 2.0 / 15 + z * t;
    t = 2.0 / 13 + z * t;
    t = 2.0 / 11 + z * t;
    t = 2.0 / 9 + z * t;
    t = 2.0 / 7 + z * t;
    t = 2.0 / 5 + z * t;
    DD c = TwoSum(kTwoThirdsHi, z * t);
    c.lo += kTwoThirdsLo;
    DD s2 = TwoProd(sh, sh);
    s2.lo += 2 * sh * sl;
    DD s3 = TwoProd(s2.hi, sh);
    s3.lo += s2.lo * sh + s2.hi * sl;
    DD tail = TwoProd(s3.hi, c.hi);
    tail.lo += s3.hi * c.lo + s3.lo * c.hi;
    // log m = 2s + tail, then k ln 2 in front.
    DD lm = TwoSum(2 * sh, tail.hi);
    lm.lo += 2 * sl + tail.lo;
    lm = FastTwoSum(lm.hi, lm.lo);
    const double dk = k;
    DD r = TwoSum(dk * kLn2Hi, lm.hi);
    r.lo += dk * kLn2Lo + lm.lo;
    return FastTwoSum(r.hi, r.lo);
}

// e^(hi + lo) for |lo| at most an ulp of hi and hi within [kExpMin, kExpMax]. With r = hi + lo -
// k ln 2 in [-ln2/2, ln2/2], e^r = 1 + r + r^2/2 + r^3 Q(r) carried in two doubles and rounded once:
// the Taylor series to r^15 leaves less than 2^-68, so the result is correctly rounded but for hard
// cases, and within one unit in the last place in the subnormal range.
double ExpDD(double hi, double lo) {
    const double k = NearestWhole(hi * kInvLn2Hi);
    const double rh = hi - k * kLn2Hi;  // exact
    const DD r = TwoSum(rh, lo - k * kLn2Lo);
    const double s = r.hi;
    double q = 1.0 / 1307674368000;  // 1/15!
    q = 1.0 / 87178291200 + s * q;
    q = 1.0 / 6227020800 + s * q;
    q = 1.0 / 479001600 + s * q;
    q = 1.0 / 39916800 + s * q;
    q = 1.0 / 3628800 + s * q;
    q = 1.0 / 362880 + s * q;
    q = 1.0 / 40320 + s * q;
    q = 1.0 / 5040 + s * q;
    q = 1.0 / 720 + s * q;
    q = 1.0 / 120 + s * q;
    q = 1.0 / 24 + s * q;
    q = 1.0 / 6 + s * q;
    const double cube = s * s * s * q;
    const DD sq = TwoProd(s, s);
    const DD a = TwoSum(1.0, s);
    const DD b = TwoSum(a.hi, 0.5 * sq.hi);
    const double tail = a.lo + b.lo + (r.lo + (0.5 * sq.lo + s * r.lo + cube));
    return Scale(b.hi + tail, int(k));
}

bool IsInteger(double y) { return std::trunc(y) == y; }

bool IsOddInteger(double y) {
    if (!IsInteger(y) || !(std::fabs(y) < 0x1p53)) return false;  // every double this large is even
    const double half = y * 0.5;
    return std::trunc(half) != half;
}

// |x|^n for a whole n != 0 whose result and intermediate powers stay within 2^+-900: exact where
// the result is representable, else rounded once from a two-double product.
double WholePower(double x, int n) {
    unsigned e = unsigned(n < 0 ? -n : n);
    DD base{std::fabs(x), 0};
    DD result{1, 0};
    for (;;) {
        if (e & 1) result = Mul(result, base);
        e >>= 1;
        if (e == 0) break;
        base = Mul(base, base);
    }
    if (n > 0) return result.hi + result.lo;
    // 1 / (hi + lo) by one correction of the rounded quotient.
    const double q = 1 / result.hi;
    const DD p = TwoProd(q, result.hi);
    const double e1 = ((1 - p.hi) - p.lo) - q * result.lo;
    return q + q * e1;
}

// The results of the last arguments, by a hash of their bits. The model asks for the same
// exponentials, logarithms and powers many times in a turn's recalculation (the same region's
// pollution, soil and prosperity in every estimate of its food and growth), and a function of
// its arguments alone gives the same bits from memory as from the computation. The key of an
// empty entry is a NaN, which never reaches a lookup. One table per thread.
// Large enough that the few dozen arguments of a recalculation rarely share an entry.
constexpr int kMemoBits = 10;
constexpr uint64_t kNoKey = 0x7FF8DEADBEEF0001ull;
struct Memo1 {
    uint64_t key[1 << kMemoBits] = {};
    double value[1 << kMemoBits] = {};
    constexpr Memo1() {
        for (uint64_t& k : key) k = kNoKey;
    }
};
struct Memo2 {
    uint64_t key1[1 << kMemoBits] = {};
    uint64_t key2[1 << kMemoBits] = {};
    double value[1 << kMemoBits] = {};
    constexpr Memo2() {
        for (uint64_t& k : key1) k = kNoKey;
        for (uint64_t& k : key2) k = kNoKey;
    }
};
inline std::size_t Slot(uint64_t a, uint64_t b = 0) {
    const uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xD6E8FEB86659FD93ull;
    return std::size_t(h >> (64 - kMemoBits));
}
constinit thread_local Memo1 expMemo;
constinit thread_local Memo1 logMemo;
constinit thread_local Memo2 powMemo;

// |x|^y times the sign for the exponents that are not whole or not small.
double GeneralPower(double ax, double y, double sign) {
    // Beyond 2^64 every exponent overflows or underflows, as |log x| >= 2^-53 here.
    const DD l = LogDD(ax);
    if (std::fabs(y) >= 0x1p64) return (l.hi > 0) == (y > 0) ? sign * kInf : sign * 0.0;
    DD z = TwoProd(y, l.hi);
    z.lo += y * l.lo;
    z = FastTwoSum(z.hi, z.lo);
    if (z.hi > kExpMax) return sign * kInf;
    if (z.hi < kExpMin) return sign * 0.0;
    return sign * ExpDD(z.hi, z.lo);
}

}  // namespace

double PortableExp(double x) {
    if (x != x) return x;
    if (x > kExpMax) return kInf;
    if (x < kExpMin) return 0.0;
    const uint64_t k = Bits(x);
    Memo1& m = expMemo;
    const std::size_t i = Slot(k);
    if (m.key[i] == k) return m.value[i];
    const double r = ExpDD(x, 0.0);
    m.key[i] = k;
    m.value[i] = r;
    return r;
}

double PortableLog(double x) {
    if (x != x || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (x == kInf) return x;
    const uint64_t k = Bits(x);
    Memo1& m = logMemo;
    const std::size_t i = Slot(k);
    if (m.key[i] == k) return m.value[i];
    const DD l = LogDD(x);
    const double r = l.hi + l.lo;
    m.key[i] = k;
    m.value[i] = r;
    return r;
}

double PortableLog2(double x) {
    if (x != x || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (x == kInf) return x;
    const DD l = Mul(LogDD(x), DD{kInvLn2Hi, kInvLn2Lo});
    return l.hi + l.lo;
}

double PortableLog10(double x) {
    if (x != x || x < 0) return kNaN;
    if (x == 0) return -kInf;
    if (x == kInf) return x;
    const DD l = Mul(LogDD(x), DD{kInvLn10Hi, kInvLn10Lo});
    return l.hi + l.lo;
}

double PortablePow(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (x != x || y != y) return kNaN;
    const double ax = std::fabs(x);
    if (std::fabs(y) == kInf) {
        if (ax == 1) return 1;
        return (ax > 1) == (y > 0) ? kInf : 0.0;
    }
    const bool integral = IsInteger(y);
    const double sign = std::signbit(x) && IsOddInteger(y) ? -1.0 : 1.0;
    if (x < 0 && !integral) return kNaN;
    if (ax == 1) return sign;  // -1 to a whole power
    if (ax == 0) return y > 0 ? sign * 0.0 : sign * kInf;
    if (ax == kInf) return y > 0 ? sign * kInf : sign * 0.0;
    if (y == 1) return x;
    if (y == 0.5) return std::sqrt(x);  // x > 0 here
    // Whole exponents exactly, while no power on the way leaves 2^+-900.
    if (integral && std::fabs(y) <= 1024) {
        const int n = int(y);
        int ex = int(Bits(ax) >> 52) - 1023;
        if (ex == -1023) ex = -1075;  // subnormal: its bound
        const int reach = (ex < 0 ? -ex : ex + 1) * (n < 0 ? -n : n);
        if (reach <= 900) return sign * WholePower(ax, n);
    }
    const uint64_t kx = Bits(x);
    const uint64_t ky = Bits(y);
    Memo2& m = powMemo;
    const std::size_t i = Slot(kx, ky);
    if (m.key1[i] == kx && m.key2[i] == ky) return m.value[i];
    const double r = GeneralPower(ax, y, sign);
    m.key1[i] = kx;
    m.key2[i] = ky;
    m.value[i] = r;
    return r;
}

}  // namespace vd
