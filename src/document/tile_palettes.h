// The rules of the tile palettes that need no document.
#pragma once

class C2Palette;

// The first command id of the Palette menu's palette-file items, and how many there are.
constexpr int kFirstPaletteFileCommand = 31923;
constexpr int kPaletteFileItems = 32;

// The tile colours in use: every entry up to the last one that is not black or has a
// reference, so a full palette counts 256 and a last colour that is black counts too.
int TileColourCount(const C2Palette& palette);
