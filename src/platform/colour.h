// Colours: RGB triples stored red first in rasters and palettes, and the 32-bit colour value of
// the drawing calls (red in the low byte, then green, then blue).
#pragma once

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
    return COLORREF(red) | COLORREF(green) << 8 | COLORREF(blue) << 16;
}
constexpr uint8_t GetRValue(COLORREF c) {
    return uint8_t(c);
}
constexpr uint8_t GetGValue(COLORREF c) {
    return uint8_t(c >> 8);
}
constexpr uint8_t GetBValue(COLORREF c) {
    return uint8_t(c >> 16);
}

struct RgbColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    constexpr COLORREF ToColorRef() const { return MakeColorRef(red, green, blue); }
    static constexpr RgbColour FromColorRef(COLORREF c) {
        return {GetRValue(c), GetGValue(c), GetBValue(c)};
    }
    friend constexpr bool operator==(const RgbColour&, const RgbColour&) = default;
};
