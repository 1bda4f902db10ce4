/*
 * Converts colours between three 8-bit channels and one 24-bit number, also in constant
 * expressions.
 */
#pragma once

#include <cstdint>

namespace fw {

// A 24-bit colour: red in bits 16 to 23, green 8 to 15, blue 0 to 7.
struct Color {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    constexpr Color() = default;
    // Each channel keeps the low 8 bits of its argument, so 256 becomes 0 and -1 becomes 255.
    constexpr Color(int red, int green, int blue)
        : Red(static_cast<std::uint8_t>(red)), Green(static_cast<std::uint8_t>(green)),
          Blue(static_cast<std::uint8_t>(blue)) {}
    static constexpr Color FromHex(std::uint32_t rrggbb) {
        // 0x336699 gives 51, 102 and 153; bits above 23 are dropped.
        return Color((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
    }
    constexpr std::uint32_t Hex() const {
        return (std::uint32_t{Red} << 16) | (std::uint32_t{Green} << 8) | Blue;
    }
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color RGB(int red, int green, int blue) {
    return Color(red, green, blue);
}

} // namespace fw
