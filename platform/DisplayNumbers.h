// The one helper that writes numbers for display: fixed decimals, the player's decimal separator,
// no grouping. Files never use it (they write "." through std::to_chars).
#pragma once

#include <string>

namespace plat {

// x with exactly `decimals` decimals (0..15), rounded half away from zero on the number's
// shortest decimal form and to at most 12 significant digits. Numbers with more than 12 digits
// before the separator are written in exponent form. No thousands separator.
std::string FormatFixed(double x, int decimals);

// The separator of FormatFixed: the one given to SetDecimalSeparator if any, else the system
// locale's (the user's, in every language of the game).
std::string DecimalSeparator();
void SetDecimalSeparator(std::string separator);
// Forgets a separator given to SetDecimalSeparator: the system locale's again (what the program
// does at start).
void UseSystemDecimalSeparator();

}  // namespace plat
