// Numeric core of the world model: checked arrays, the model's range error, rounding and checked arithmetic.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

namespace vd {

// The model's range error: an index outside a member's range, an integer overflow, or an
// arithmetic error (division by zero, logarithm of a value <= 0, ...) that ends a computation.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void ThrowIndexError(int index, int lo, int hi, int dimension);
[[noreturn]] void ThrowModelError(std::string_view what);

// An inclusive index range of one dimension.
template <int Lo, int Hi>
struct R {
    static_assert(Lo <= Hi);
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    static constexpr std::size_t n = std::size_t(Hi - Lo + 1);
};

// Fixed-size array with a lower bound per dimension; every access is checked. The storage is
// inline and value-initialised, so an array is zero when its owner is value-initialised.
// The last dimension varies fastest.
template <typename T, typename... Rs>
class Arr {
public:
    static constexpr std::size_t rank = sizeof...(Rs);
    static constexpr std::size_t size = (Rs::n * ...);

    template <typename... I>
        requires(sizeof...(I) == rank)
    T& operator()(I... i) { return data_[Offset(int(i)...)]; }

    template <typename... I>
        requires(sizeof...(I) == rank)
    const T& operator()(I... i) const { return data_[Offset(int(i)...)]; }

    // The range of dimension D (1-based), and the distance in the storage between neighbouring
    // indices of it.
    template <std::size_t D>
    using Dim = std::tuple_element_t<D - 1, std::tuple<Rs...>>;
    template <std::size_t D>
    static constexpr std::size_t Stride() {
        constexpr std::size_t n[] = {Rs::n...};
        std::size_t s = 1;
        for (std::size_t d = D; d < rank; ++d) s *= n[d];
        return s;
    }

    // Flat offset of an index tuple; checks every index.
    template <typename... I>
    static std::size_t Offset(I... i) {
        std::size_t off = 0;
        int dim = 0;
        ((off = off * Rs::n + Check<Rs>(i, ++dim)), ...);
        return off;
    }

    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    void Fill(const T& v) { data_.fill(v); }

private:
    template <typename Rg>
    static std::size_t Check(int i, int dim) {
        if (i < Rg::lo || i > Rg::hi) ThrowIndexError(i, Rg::lo, Rg::hi, dim);
        return std::size_t(i - Rg::lo);
    }
    // Without an initializer of its own: a value-initialised array (`Arr<...> a{}`, a member
    // with `{}`, make_unique) is zero, a default-initialised one of numbers is not, so that the
    // model's state can be made without writing it.
    std::array<T, size> data_;
};

// ---- Rounding: nearest with halves to even, truncation toward zero, checked narrowing ----

// Nearest integer value, halves to the even neighbour (default rounding mode).
inline double RoundHalfEven(double x) { return std::nearbyint(x); }

// An already rounded or truncated value narrowed to an integer type; ModelError when it does not fit.
// Inline: every rounding of the model goes through them.
inline int32_t ToInt32(double v) {
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) [[unlikely]]
        ThrowModelError("value outside the 32-bit range");
    return int32_t(v);
}
inline int64_t ToInt64(double v) {
    // 2^63 is exactly representable; every double below it fits.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) [[unlikely]]
        ThrowModelError("value outside the 64-bit range");
    return int64_t(v);
}
inline int32_t Round32(double x) { return ToInt32(std::nearbyint(x)); }
inline int64_t Round64(double x) { return ToInt64(std::nearbyint(x)); }
inline int32_t Trunc32(double x) { return ToInt32(std::trunc(x)); }
inline int64_t Trunc64(double x) { return ToInt64(std::trunc(x)); }

// Checked 32-bit and 64-bit integer arithmetic. The additions and multiplications are inline:
// the model's sums over its history call them for every element.
[[noreturn]] void ThrowIntegerOverflow();
inline int32_t Add32(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]] ThrowIntegerOverflow();
    return r;
}
inline int32_t Sub32(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) [[unlikely]] ThrowIntegerOverflow();
    return r;
}
inline int32_t Mul32(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) [[unlikely]] ThrowIntegerOverflow();
    return r;
}
int32_t Div32(int32_t a, int32_t b);  // toward zero
// Sum of count values stride apart, added as Add32 adds them one after the other: the same result,
// and the same overflow error where a partial sum leaves the 32-bit range.
inline int32_t SumChecked32(const int32_t* p, int count, std::size_t stride) {
    if (stride == 1 && count > 0) {
        // No partial sum of count values can go beyond count times the largest value on either
        // side of zero: when that is within 32 bits, the values are added four at a time without
        // checking each.
        using V = int32_t __attribute__((vector_size(16)));
        using U = uint32_t __attribute__((vector_size(16)));
        U sum4 = {};
        V low4 = {};
        V high4 = {};
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            V v;
            std::memcpy(&v, p + i, sizeof v);
            sum4 += (U)v;
            const V below = v < low4;
            low4 = (v & below) | (low4 & ~below);
            const V above = v > high4;
            high4 = (v & above) | (high4 & ~above);
        }
        uint32_t sum = sum4[0] + sum4[1] + sum4[2] + sum4[3];
        int32_t low = std::min(std::min(low4[0], low4[1]), std::min(low4[2], low4[3]));
        int32_t high = std::max(std::max(high4[0], high4[1]), std::max(high4[2], high4[3]));
        for (; i < count; ++i) {
            sum += uint32_t(p[i]);
            low = std::min(low, p[i]);
            high = std::max(high, p[i]);
        }
        if (int64_t(low) * count >= std::numeric_limits<int32_t>::min() &&
            int64_t(high) * count <= std::numeric_limits<int32_t>::max())
            return int32_t(sum);
    }
    int64_t sum = 0;
    for (int i = 0; i < count; ++i, p += stride) {
        sum += *p;
        if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) [[unlikely]]
            ThrowIntegerOverflow();
    }
    return int32_t(sum);
}

// Sum over the years first..last of a 32-bit series whose second index is the year, the other
// indices fixed: the same result, overflow and index errors as adding a(player, t, rest...) with
// Add32 year by year, without checking the indices of every element.
template <typename A, typename... Rest>
int32_t SumOverYears32(const A& a, int player, int first, int last, Rest... rest) {
    if (first > last) return 0;
    using Year = typename A::template Dim<2>;
    const int32_t* p = &a(player, first, rest...);
    (void)a(player, last < Year::hi + 1 ? last : Year::hi + 1, rest...);
    return SumChecked32(p, last - first + 1, A::template Stride<2>());
}
int32_t Mod32(int32_t a, int32_t b);  // sign of the dividend
inline int64_t Add64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]] ThrowIntegerOverflow();
    return r;
}
inline int64_t Mul64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) [[unlikely]] ThrowIntegerOverflow();
    return r;
}
int64_t Div64(int64_t a, int64_t b);
int32_t Narrow32(int64_t v);

// ---- Elementary functions with the same bits on every CPU and C library ----
// Every exponential, logarithm and power of the model goes through these, never through the C
// library's, whose routines differ between machines in the last bits. They follow the C library's
// rules for zeros, infinities and NaN and are not checked: the checked forms below, or the caller,
// keep non-finite results out of stored values.
double PortableExp(double x);             // within 0.55 of a unit in the last place (normal results)
double PortableLog(double x);             // likewise
double PortableLog2(double x);            // likewise; exact for powers of two
double PortableLog10(double x);           // likewise; exact for the powers of ten a double holds
double PortablePow(double x, double y);   // within 0.6 of a unit; whole powers exact where representable

// ---- Checked real arithmetic: a result that is not finite is never stored ----

// x, or ModelError when x is inf or NaN. Inline with Div: the population's steps call them for
// every cohort.
inline double Finite(double x) {
    if (!std::isfinite(x)) [[unlikely]] ThrowModelError("result is not a finite number");
    return x;
}
// ModelError on b == 0 or a non-finite result.
inline double Div(double a, double b) {
    if (b == 0.0) [[unlikely]] ThrowModelError("division by zero");
    return Finite(a / b);
}
double Ln(double x);                     // x must be > 0
double Log10(double x);                  // x must be > 0
double Sqrt(double x);                   // x must be >= 0
double Pow(double base, double e);       // negative base needs an integral exponent; finite result
double Exp(double x);                    // finite result

// ---- Number text of the model's files: "." and no grouping, whatever the locale ----

// A real in the file format: at most 12 significant digits, exactly 7 decimals,
// exponent notation when more than 12 digits stand before the point.
std::string FormatFileReal(double x);
// The same appended to a text, for writers of many numbers.
void AppendFileReal(std::string& out, double x);
// The same written at out, which has room for kFileRealChars; returns the end of the number.
inline constexpr int kFileRealChars = 32;
char* WriteFileReal(char* out, double x);
// The same, and in read the value that ParseFileReal gives for the text written, to the bit.
char* WriteFileReal(char* out, double x, double& read);
std::string FormatFileInt(int64_t v);
// Strict parsers of a whole field; false on anything else (blanks, separators, trailing text).
bool ParseFileReal(std::string_view s, double& out);
bool ParseFileInt32(std::string_view s, int32_t& out);
bool ParseFileInt64(std::string_view s, int64_t& out);
// A field of a file's line without the blanks and tabs around it.
inline std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace vd
