// The rules of the tile palettes that need no document.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class C2Palette;

// The first command id of the Palette menu's palette-file items, and how many there are.
constexpr int kFirstPaletteFileCommand = 31923;
constexpr int kPaletteFileItems = 32;

// The tile colours in use: every entry up to the last one that is not black or has a
// reference, so a full palette counts 256 and a last colour that is black counts too.
int TileColourCount(const C2Palette& palette);

// The tile colours a choice among them is made from: the count and each colour's reference
// and red, green and blue, in palette order. Ticks made among one set of colours mean nothing
// among another.
struct TileColourSet {
    std::vector<QString> references;
    std::vector<uint32_t> colours;  // 0xRRGGBB

    friend bool operator==(const TileColourSet&, const TileColourSet&) = default;
};
TileColourSet TileColoursOf(const C2Palette& palette, int count);
