// The one helper that writes numbers for display: fixed decimals, the user's decimal separator,
// no grouping. Files never use it (they write "." through std::to_chars).
#pragma once

#include <string>

namespace plat {

// x with exactly `decimals` decimals (0..15), rounded half away from zero on the number's
// shortest decimal form and to at most 12 significant digits. Numbers with more than 12 digits
// before the separator are written in exponent form. No thousands separator.
std::string FormatFixed(double x, int decimals);

// The separator of FormatFixed: taken from the system locale at first use unless set.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string separator);
// Takes the separator from the system locale again (what the program does at start).
void UseSystemDecimalSeparator();

}  // namespace plat
