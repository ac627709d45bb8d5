// Colours given as one number with red in the lowest byte, then green, then blue.
#pragma once

#include <cstdint>

namespace plat {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb RgbFromNumber(std::uint32_t number) {
    return Rgb{static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>((number >> 8) & 0xFF),
               static_cast<std::uint8_t>((number >> 16) & 0xFF)};
}

constexpr std::uint32_t NumberFromRgb(Rgb c) {
    return static_cast<std::uint32_t>(c.red) | (static_cast<std::uint32_t>(c.green) << 8) |
           (static_cast<std::uint32_t>(c.blue) << 16);
}

}  // namespace plat
