// Names for the cases of parameterised tests, made from the values that tell them apart.
#pragma once

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

// The text as a case name: letters and digits stay, "-" reads "Minus", "+" "Plus", a blank
// "Blank", anything else "_"; an empty text is "Empty".
inline std::string CaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (c == '-')
            name += "Minus";
        else if (c == '+')
            name += "Plus";
        else if (c == ' ')
            name += "Blank";
        else
            name += '_';
    }
    return name;
}

// A number as a case name, in its shortest exact form: -2.5 is "Minus2_5", 1.5e15 "1_5ePlus15".
inline std::string CaseName(double x) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, x).ptr;
    return CaseName(std::string_view(digits, std::size_t(end - digits)));
}
