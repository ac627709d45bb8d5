// Fixed-point display texts in the user's decimal separator.
#include "platform/DisplayNumbers.h"

#include "platform/SystemServices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace plat {

namespace {

// Works on a number's decimal digits rather than on its binary value, so rounding follows the
// digits a reader would see. FormatFixed takes the digits from ShortestDecimal, cuts them with
// RoundDigits and lays them out around the separator. That separator comes from one optional
// shared by the whole process: SetDecimalSeparator fills it, UseSystemDecimalSeparator empties it,
// and while it is empty DecimalSeparator answers with the system's.
std::optional<std::string>& SeparatorStorage() {
    static std::optional<std::string> separator;
    return separator;
}

// Decimal digits d1 d2 ... dn and exponent e such that the value is 0.d1d2...dn x 10^e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Without a precision, to_chars gives the fewest digits that read back as the same double. The
// magnitude must be finite and not negative; FormatFixed sees to both.
Decimal ShortestDecimal(double magnitude) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits += c;
    int exp10 = 0;
    std::string_view expText = text.substr(e + 1);
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
    // Scientific form has one digit before the point and Decimal has none, hence the 1: 123.4 is
    // 1.234e+02, kept as "1234" with exponent 3.
    d.exponent = exp10 + 1;
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero; keep <= 0 rounds to 0 or to one
// unit in the first dropped place.
void RoundDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits = "0";
        return;
    }
    // With keep 0 the first digit decides alone: 0.06 to one decimal is "6" with exponent -1, and
    // becomes "1" with exponent 0, so 0.1.
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // The carry ran through every kept digit: 9.99 to one decimal goes from "99" to "00"
            // to "100", and the exponent from 1 to 2, giving 10.0.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    if (d.digits.empty()) d.digits = "0";
}

}  // namespace

std::string DecimalSeparator() {
    if (SeparatorStorage()) return *SeparatorStorage();
    // Asked once per process; a later change of the system's locale is not noticed.
    static const std::string system = [] {
        const std::string point = sys::DecimalPoint();
        return point.empty() ? std::string(".") : point;
    }();
    return system;
}

void SetDecimalSeparator(std::string separator) { SeparatorStorage() = std::move(separator); }

void UseSystemDecimalSeparator() { SeparatorStorage().reset(); }

std::string FormatFixed(double x, int decimals) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    const bool negative = std::signbit(x);
    Decimal d = x == 0 ? Decimal{"0", 1} : ShortestDecimal(std::fabs(x));
    constexpr int kSignificant = 12;
    const std::string separator = DecimalSeparator();

    // The decimals asked for play no part here: 1234567890123 becomes 1.23456789012E+12.
    if (d.exponent > kSignificant) {
        RoundDigits(d, kSignificant);
        std::string mantissa = d.digits.substr(0, 1);
        std::string rest = d.digits.substr(1);
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
        if (!rest.empty()) mantissa += separator + rest;
        return (negative ? "-" : "") + mantissa + "E+" + std::to_string(d.exponent - 1);
    }

    // 1234.5678 to two decimals has exponent 4, so 6 digits are kept: 1234.57.
    RoundDigits(d, std::min(kSignificant, d.exponent + decimals));
    // Lay the digits out around the separator; digit i stands for 10^(exponent - 1 - i).
    std::string intPart, fracPart;
    const int n = static_cast<int>(d.digits.size());
    auto digitAt = [&](int index) { return (index >= 0 && index < n) ? d.digits[static_cast<size_t>(index)] : '0'; };
    if (d.exponent <= 0) {
        intPart = "0";
    } else {
        for (int i = 0; i < d.exponent; ++i) intPart += digitAt(i);
    }
    for (int k = 0; k < decimals; ++k) fracPart += digitAt(d.exponent + k);

    // A negative number that rounds to zero loses its sign: -0.001 to two decimals is 0.00.
    const bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                         fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !allZero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += separator + fracPart;
    return out;
}

}  // namespace plat
