// Default model services for headless use, and the display number format.
#include "ModelServices.h"

#include <charconv>
#include <cstdio>

namespace vd {

int ModelServices::MessageBox(const std::string& text, int, int) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

ModelServices& DefaultModelServices() {
    static ModelServices services;
    return services;
}

namespace {
char gDecimalSeparator = '.';
}

void SetDisplayDecimalSeparator(char separator) { gDecimalSeparator = separator; }
char DisplayDecimalSeparator() { return gDecimalSeparator; }

std::string FormatDisplayReal(double x, int decimals) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    std::string s(buf, r.ptr);
    if (s.size() > 1 && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    if (auto dot = s.find('.'); dot != std::string::npos) s[dot] = gDecimalSeparator;
    return s;
}

}  // namespace vd
