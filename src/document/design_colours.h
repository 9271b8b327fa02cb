// Piece colours of a design raster taken as a whole: which design colours its tiles show, and
// one pass that gives every piece colour a new index by a table.
#pragma once

#include "model/raster/tile_raster.h"

#include <array>
#include <cstdint>

using ColourFlags = std::array<bool, 256>;
using ColourMap = std::array<uint8_t, 256>;
// Indexed by division, then absent code: bit k set for piece k (A = 0 .. D = 3).
using PieceTable = std::array<std::array<uint8_t, 256>, 256>;

// The pieces of a tile that show their colour, and that the counts count: the present pieces
// of its division. A whole tile counts its one piece whatever its code, a wholly absent tile
// none, a division outside 0..6 none. The slots of the pieces a division lacks (C and D of two
// halves, B to D of a whole tile) show nothing.
const PieceTable& CountedPieces();

// The identity table.
ColourMap IdentityColourMap();
// Sets the flag of every colour that a counted piece of a tile shows, for the tiles of
// columns x rows that the raster has. A colour held only in the slots of absent pieces, or of
// pieces the division lacks, is not in use: no piece shows it.
void MarkShownColours(const CTileRaster& design, int columns, int rows, ColourFlags& used);
// Every piece colour c of the tiles of columns x rows becomes map[c], in all four slots. The
// same as one ReplacePieceColour per changed entry applied in any order, when no entry's
// target is itself changed by the table.
void RemapPieceColours(CTileRaster& design, int columns, int rows, const ColourMap& map);
