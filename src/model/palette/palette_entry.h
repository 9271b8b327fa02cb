// One colour of a palette's colour table: red, green, blue and a reserved byte (kept 0).
// Colours are compared by red, green and blue only.
#pragma once

#include <array>
#include <cstdint>

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t reserved = 0;

    bool SameColour(const PaletteEntry& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

using PaletteTable = std::array<PaletteEntry, 256>;

// How many texture variants each colour of a palette's tile range has: none (the palette
// loads no texture images), 25, 10 or 1.
enum class PaletteKind : int32_t {
    Custom = 0,
    Textured25 = 1,
    Textured10 = 2,
    Textured1 = 3,
};
