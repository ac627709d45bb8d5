// Numeric core of the world model: range errors, checked arithmetic and the file number format.
#include "Numeric.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <cstdio>

namespace vd {

void ThrowIndexError(int index, int lo, int hi, int dimension) {
    throw ModelError("index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                     std::to_string(hi) + " (dimension " + std::to_string(dimension) + ")");
}

void ThrowModelError(std::string_view what) { throw ModelError(std::string(what)); }

void ThrowIntegerOverflow() { ThrowModelError("integer overflow"); }

int32_t Div32(int32_t a, int32_t b) {
    if (b == 0) ThrowModelError("division by zero");
    if (a == std::numeric_limits<int32_t>::min() && b == -1) ThrowModelError("integer overflow");
    return a / b;
}
int32_t Mod32(int32_t a, int32_t b) {
    if (b == 0) ThrowModelError("division by zero");
    if (b == -1) return 0;
    return a % b;
}
int64_t Div64(int64_t a, int64_t b) {
    if (b == 0) ThrowModelError("division by zero");
    if (a == std::numeric_limits<int64_t>::min() && b == -1) ThrowModelError("integer overflow");
    return a / b;
}
int32_t Narrow32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        ThrowModelError("value outside the 32-bit range");
    return int32_t(v);
}

double Ln(double x) {
    if (!(x > 0.0)) ThrowModelError("logarithm of a value that is not positive");
    return Finite(PortableLog(x));
}
double Log10(double x) {
    if (!(x > 0.0)) ThrowModelError("logarithm of a value that is not positive");
    return Finite(PortableLog10(x));
}
double Sqrt(double x) {
    if (!(x >= 0.0)) ThrowModelError("square root of a negative value");
    return Finite(std::sqrt(x));
}
double Pow(double base, double e) {
    if (base < 0.0 && std::trunc(e) != e) ThrowModelError("power of a negative base");
    if (base == 0.0 && e < 0.0) ThrowModelError("division by zero");
    return Finite(PortablePow(base, e));
}
double Exp(double x) { return Finite(PortableExp(x)); }

// ---- File number format ----

namespace {

// The powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal exponent of |x| after rounding to 12 significant digits. Most values lie well
// inside their decade and the exponent follows from comparisons alone; near the upper edge of a
// decade (where the rounding may carry into the next) and far out, a conversion tells.
int RoundedExponent(double x) {
    const double a = std::fabs(x);
    // Below this no rounding reaches 1E5, and every exponent up to 4 writes the same decimals.
    if (a < 99999.0) return 4;
    if (a < 1e22) {
        int e = 4;
        while (a >= kPow10[e + 1]) ++e;
        // Rounded to 12 digits the value reaches the next decade from 9.999999999995E(e) on.
        if (a < kPow10[e + 1] * (1 - 6e-13)) return e;
    }
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 11);
    const std::string_view sci(buf, std::size_t(r.ptr - buf));
    return std::atoi(std::string(sci.substr(sci.find('e') + 1)).c_str());
}

constexpr uint64_t kPow10Int[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// |x| times 10^decimals (0..7) rounded to an integer exactly as a full decimal conversion
// rounds it: to the nearest, a tie to the even neighbour. With x = m * 2^-shift the product is
// m * 10^decimals / 2^shift, whose numerator 128 bits hold (m < 2^53, 10^7 < 2^24). |x| must be
// below 2^40, so that shift is positive.
uint64_t ScaledRound(double x, int decimals) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int biased = int((bits >> 52) & 0x7ff);
    uint64_t m = bits & ((uint64_t(1) << 52) - 1);
    int shift = 1074;  // subnormal
    if (biased != 0) {
        m |= uint64_t(1) << 52;
        shift = 1075 - biased;
    }
    // Below 2^-75 the value is far under half a unit of the seventh decimal.
    if (shift >= 128) return 0;
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * kPow10Int[decimals];
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const unsigned __int128 rest = n & ((half << 1) - 1);
    uint64_t q = uint64_t(n >> shift);
    if (rest > half || (rest == half && (q & 1))) ++q;
    return q;
}

}  // namespace

namespace {

// WriteFileReal, and with Read the value that reading the text gives: the integer of its digits
// over the power of ten of its decimals, as ParseFileReal takes the text, or the text itself read
// for exponent notation.
template <bool Read>
char* WriteReal(char* out, double x, double* read) {
    Finite(x);
    if (x == 0.0) {
        std::memcpy(out, "0.0000000", 9);
        if constexpr (Read) *read = 0.0;
        return out + 9;
    }
    const int exp10 = RoundedExponent(x);
    if (exp10 + 1 > 12) {
        // Exponent notation: 12 significant digits, trailing zeros dropped, e.g. 1.5E15.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 11);
        char* end = std::find(buf, r.ptr, 'e');
        if (std::find(buf, end, '.') != end) {
            while (end[-1] == '0') --end;
            if (end[-1] == '.') --end;
        }
        const std::size_t n = std::size_t(end - buf);
        char* const begin = out;
        std::memcpy(out, buf, n);
        out += n;
        *out++ = 'E';
        out = std::to_chars(out, out + 8, exp10).ptr;
        if constexpr (Read) ParseFileReal(std::string_view(begin, std::size_t(out - begin)), *read);
        return out;
    }
    // Keep no more decimals than 12 significant digits allow, then pad to seven. Rounded to 12
    // digits the value is below 10^12, and a value that rounds to zero has no sign.
    const int decimals = std::min(7, 11 - exp10);
    const uint64_t q = ScaledRound(x, decimals);
    const bool negative = q != 0 && std::signbit(x);
    if (negative) *out++ = '-';
    // The text's value is q / 10^decimals, whose q below 10^12 a double holds exactly.
    if constexpr (Read) *read = negative ? -(double(q) / kPow10[decimals]) : double(q) / kPow10[decimals];
    // The whole part and the decimals; seven decimals, the common case, divide by a constant.
    const uint64_t whole = decimals == 7 ? q / kPow10Int[7] : q / kPow10Int[decimals];
    const uint32_t fraction = uint32_t((q - whole * kPow10Int[decimals]) * kPow10Int[7 - decimals]);
    out = std::to_chars(out, out + 20, whole).ptr;
    out[0] = '.';
    // The seven decimals in two independent halves, two digits at a time.
    const uint32_t high = fraction / 10000;  // three digits
    const uint32_t low = fraction % 10000;   // four digits
    out[1] = char('0' + high / 100);
    std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
    return out + 8;
}

}  // namespace

char* WriteFileReal(char* out, double x) { return WriteReal<false>(out, x, nullptr); }

char* WriteFileReal(char* out, double x, double& read) { return WriteReal<true>(out, x, &read); }

void AppendFileReal(std::string& out, double x) {
    char buf[kFileRealChars];
    out.append(buf, WriteFileReal(buf, x));
}

std::string FormatFileReal(double x) {
    std::string s;
    AppendFileReal(s, x);
    return s;
}

std::string FormatFileInt(int64_t v) { return std::to_string(v); }

bool ParseFileReal(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') return false;
    // The form the files are written in, [-]digits[.digits] with at most 15 digits, read
    // directly: the digits make an integer that a double holds exactly, and dividing it by the
    // power of ten of its decimals, itself exact, rounds the quotient once to the nearest double,
    // ties to even, as from_chars rounds the decimal: the same bits, without its general reading.
    {
        const char* p = b;
        const bool negative = *p == '-';
        if (negative) ++p;
        const char* const whole = p;
        uint64_t q = 0;
        for (; p != e && unsigned(*p - '0') < 10; ++p) q = q * 10 + unsigned(*p - '0');
        const auto digits = p - whole;
        // The seven decimals that the files hold, read eight bytes at once: the point, taken as
        // a leading zero, and the digits, each byte checked to be one.
        if (e - p == 8 && *p == '.' && digits > 0 && digits <= 8) {
            uint64_t v;
            std::memcpy(&v, p, sizeof v);
            if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
            v = (v & ~uint64_t(0xff)) | uint64_t('0');
            if ((v & 0xf0f0f0f0f0f0f0f0ULL) == 0x3030303030303030ULL &&
                ((v + 0x0606060606060606ULL) & 0xf0f0f0f0f0f0f0f0ULL) == 0x3030303030303030ULL) {
                v = (v & 0x0f0f0f0f0f0f0f0fULL) * 2561 >> 8;
                v = (v & 0x00ff00ff00ff00ffULL) * 6553601 >> 16;
                v = (v & 0x0000ffff0000ffffULL) * 42949672960001ULL >> 32;
                const double r = double(q * 10000000 + v) / kPow10[7];
                out = negative ? -r : r;
                return true;
            }
        }
        long decimals = 0;
        if (p != e && *p == '.' && digits > 0) {
            const char* const fraction = ++p;
            for (; p != e && unsigned(*p - '0') < 10; ++p) q = q * 10 + unsigned(*p - '0');
            // "1." is left to the general reading.
            decimals = p == fraction ? -1 : p - fraction;
        }
        if (p == e && digits > 0 && decimals >= 0 && digits + decimals <= 15) {
            const double v = double(q) / kPow10[decimals];
            out = negative ? -v : v;
            return true;
        }
    }
    double v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

template <typename T>
static bool ParseInt(std::string_view s, T& out) {
    if (s.empty()) return false;
    T v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool ParseFileInt32(std::string_view s, int32_t& out) { return ParseInt(s, out); }
bool ParseFileInt64(std::string_view s, int64_t& out) { return ParseInt(s, out); }

}  // namespace vd
