// Piece colours of a design raster taken as a whole: which design colours its tiles use, and
// one pass that gives every piece colour a new index by a table.
#pragma once

#include "model/raster/tile_raster.h"

#include <array>
#include <cstdint>

using ColourFlags = std::array<bool, 256>;
using ColourMap = std::array<uint8_t, 256>;

// The identity table.
ColourMap IdentityColourMap();
// Sets the flag of every colour that one of the four piece colours of a tile holds, for the
// tiles of columns x rows that the raster has. Absent pieces count: a tile restored later
// must find its colour where it left it.
void MarkUsedColours(const CTileRaster& design, int columns, int rows, ColourFlags& used);
// Every piece colour c of the tiles of columns x rows becomes map[c]. The same as one
// ReplacePieceColour per changed entry applied in any order, when no entry's target is
// itself changed by the table.
void RemapPieceColours(CTileRaster& design, int columns, int rows, const ColourMap& map);
