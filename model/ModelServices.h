// What the world model needs from outside itself: translation, the message box, the nuclear
// build dialog's security level. The program installs its own; the defaults serve headless use.
#pragma once

#include <string>

namespace vd {

class ModelServices {
public:
    virtual ~ModelServices() = default;
    // The translation of an English text of the program (identity when no language is loaded).
    virtual std::string Translate(const std::string& text) { return text; }
    // The program's message box: kind 0 warning, 1 error, 2/3 confirm; buttons 4 OK, 3 Yes/No.
    // Returns 6 (Yes), 7 (No) or 1 (OK). The default writes the text to stderr and answers 1.
    virtual int MessageBox(const std::string& text, int kind, int buttons);
    // The nuclear build dialog's security level 1..5; 1 until the player moves it.
    virtual int NuclearSecurityLevel() { return 1; }
};

// The services used by a model that was given none.
ModelServices& DefaultModelServices();

// Display text of a real with a fixed number of decimals, in the user's decimal separator and
// without grouping: the program's one display-number helper.
std::string FormatDisplayReal(double x, int decimals);
void SetDisplayDecimalSeparator(char separator);

}  // namespace vd
