// Numeric core of the world model: range errors, checked arithmetic and the file number format.
#include "Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

std::string ToChars(double x, std::chars_format fmt, int precision) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, fmt, precision);
    return std::string(buf, r.ptr);
}

bool AllZeroDigits(std::string_view s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

}  // namespace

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

}  // namespace

void AppendFileReal(std::string& out, double x) {
    Finite(x);
    if (x == 0.0) {
        out += "0.0000000";
        return;
    }
    const int exp10 = RoundedExponent(x);
    if (exp10 + 1 > 12) {
        // Exponent notation: 12 significant digits, trailing zeros dropped, e.g. 1.5E15.
        std::string mant = ToChars(x, std::chars_format::scientific, 11);
        mant.erase(mant.find('e'));
        if (mant.find('.') != std::string::npos) {
            while (mant.back() == '0') mant.pop_back();
            if (mant.back() == '.') mant.pop_back();
        }
        out += mant;
        out += 'E';
        out += std::to_string(exp10);
        return;
    }
    // Keep no more decimals than 12 significant digits allow, then pad to seven.
    const int decimals = std::min(7, 11 - exp10);
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string_view s(buf, std::size_t(r.ptr - buf));
    if (s[0] == '-' && AllZeroDigits(s)) s.remove_prefix(1);
    out += s;
    if (decimals == 0) out += '.';
    out.append(std::size_t(7 - decimals), '0');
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
