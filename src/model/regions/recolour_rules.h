// The rules that the smoothing and the diagonal halves share between their row-by-row walks
// (recolour.cpp) and the plain column-by-column forms they must equal (recolour_plain.cpp).
#pragma once

#include "model/regions/piece_cells.h"
#include "model/raster/tile_raster.h"

namespace RecolourRules {

// The side of a tile on which a neighbour lies.
enum class Side { Above, Below, Left, Right };

// The colour of a neighbour's edge that faces the tile, from the neighbour's division and its
// first two piece colours; -1 when its division has no single colour along that edge.
inline int FacingColour(int division, int a, int b, Side side) {
    switch (TileDivision(division)) {
        case TileDivision::Whole:
            return a;
        case TileDivision::HalvesRising:  // A lower right, B upper left
            return side == Side::Above || side == Side::Left ? a : b;
        case TileDivision::HalvesFalling:  // A upper right, B lower left
            return side == Side::Below || side == Side::Left ? a : b;
        default:
            return -1;
    }
}

// The diagonal half tile that the facing colours above (u), below (d), left (l) and right (r)
// call for: rising when above and left meet right and below, falling when above and right meet
// left and below. False when they call for none (a colour of -1 included).
struct DiagonalCut {
    TileDivision division = TileDivision::Whole;
    uint8_t pieceA = 0;
    uint8_t pieceB = 0;
};
inline bool CutFor(int u, int d, int l, int r, DiagonalCut& cut) {
    if (u < 0 || d < 0 || l < 0 || r < 0) return false;
    if (u == l && r == d && u != r) {
        cut = {TileDivision::HalvesRising, uint8_t(r), uint8_t(u)};
        return true;
    }
    if (u == r && l == d && u != l) {
        cut = {TileDivision::HalvesFalling, uint8_t(u), uint8_t(l)};
        return true;
    }
    return false;
}

// The absent code of the whole tile that a smoothed tile becomes: present only when the source
// tile showed all of itself.
inline uint8_t WholeTileAbsent(int division, int absent) {
    return division == 0 && absent == 0
               ? uint8_t(0)
               : AbsentPieces::Translate(division, absent, int(TileDivision::Whole));
}

}  // namespace RecolourRules
