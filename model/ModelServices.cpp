// Default model services for headless use, and the display number format.
#include "ModelServices.h"

#include <cstdio>

#include "platform/DisplayNumbers.h"

namespace vd {

int ModelServices::MessageBox(const std::string& text, int, int) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

ModelServices& DefaultModelServices() {
    static ModelServices services;
    return services;
}

void SetDisplayDecimalSeparator(char separator) { plat::SetDecimalSeparator(std::string(1, separator)); }

std::string FormatDisplayReal(double x, int decimals) { return plat::FormatFixed(x, decimals); }

}  // namespace vd
