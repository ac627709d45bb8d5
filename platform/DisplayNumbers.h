// The one helper that writes numbers for display: fixed decimals, the player's decimal separator,
// no grouping. Files never use it (they write "." through std::to_chars).
#pragma once

#include <string>

namespace plat {

// x with exactly `decimals` decimals (0..15), rounded half away from zero on the number's
// shortest decimal form and to at most 12 significant digits. Numbers with more than 12 digits
// before the separator are written in exponent form. No thousands separator.
std::string FormatFixed(double x, int decimals);

// The translation entry in which a language names its decimal separator ("," in German). A
// language without one leaves the separator to the system locale.
inline constexpr const char* kDecimalSeparatorKey = "Decimal separator";

// The separator of FormatFixed: the one given to SetDecimalSeparator if any; else the one the
// active translation names, so that a German game writes "3,5" whatever the machine's locale;
// else the system locale's.
std::string DecimalSeparator();
void SetDecimalSeparator(std::string separator);
// Forgets a separator given to SetDecimalSeparator: the language's or the system locale's again
// (what the program does at start).
void UseSystemDecimalSeparator();

}  // namespace plat
