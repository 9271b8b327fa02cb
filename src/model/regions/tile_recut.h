// Cutting a tile that may be cut already: the pieces of the new division take the colours
// the tile shows where they lie, the pieces under the pointer take the chosen colour, and the
// part of the tile that shows (its absent pieces left out) stays exactly as it was.
//
// The shapes are compared as the renderer draws them (a pixel grid of a reference size), not
// as the piece map's 4 x 4 cells, which only approximate the diagonal cuts.
#pragma once

#include "model/raster/tile_raster.h"

#include <bitset>
#include <cstdint>

namespace PieceShapes {

// The reference tile: kSide x kSide pixels, pixel (x, y) is bit y * kSide + x (y from the
// bottom row, as inside a tile).
constexpr int kSide = 15;
constexpr int kPixels = kSide * kSide;
using Area = std::bitset<kPixels>;

// The pixels of a piece (0 = A .. 3 = D) of a division; none for a piece it lacks. A division
// outside 0..6 is taken as a whole tile.
const Area& PixelsOf(int division, int piece);
// The pixels of a set of pieces (bit 0 = A .. bit 3 = D).
Area PixelsOfPieces(int division, uint8_t pieces);
// The pixels a tile shows: its pieces that its absent code keeps.
Area ShownPixels(int division, int absentCode);
// The pieces of a division whose pixels all lie inside `area`.
uint8_t PiecesInside(int division, const Area& area);
// Every piece of `finer` lies inside one piece of `coarser`.
bool Refines(int finer, int coarser);

}  // namespace PieceShapes

// The piece sets of RecutTile: every piece of the new division.
constexpr uint8_t kEveryPiece = 0x0F;

// `tile` cut into `division`; the pieces in `painted` (bit 0 = A .. 3 = D of that division)
// take `colour`, every other piece the colour the tile showed over most of it. The pixels the
// tile shows stay the ones it showed: when the new division cannot leave out exactly the
// absent part, the tile takes the coarsest division that refines it and can (a shown half cut
// crosswise becomes quarters with the hidden two absent); when no division both draws the cut
// and leaves out that part (a straight half cut along a diagonal), what shows takes `colour`
// in the shape it has. Textures stay as they are; a tile that shows nothing is returned as it
// is.
TileRecord RecutTile(const TileRecord& tile, int division, uint8_t painted, uint8_t colour);
