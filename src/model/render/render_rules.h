// The per-pixel rules of the renderer, as small pure functions: which piece a pixel belongs
// to, the joint lines along the cuts of divided tiles, and the rules that trim the tiles at the
// border of a design so that the laid surface ends in straight edges. s is the tile size, h the
// half size; x runs from the tile's left, y from its bottom row.
#pragma once

#include "model/raster/numeric.h"
#include "model/patterns/pattern_geometry.h"
#include "model/render/render.h"

#include <cstdint>

namespace RenderRules {

// Where a tile lies in the design.
struct TilePlace {
    bool firstRow = false;    // r = 0
    bool lastRow = false;     // r = R - 1
    bool lastColumn = false;  // c = C - 1
    bool shifted = false;     // (R - 1 - r) odd
    bool firstColumn = false; // c = 0
};

// No rule applies: the pixel keeps its code.
constexpr int kKeep = INT32_MIN;

// The piece (0 = A .. 3 = D) of a tile of the division that holds (x, y). Divisions without
// pieces of their own are whole tiles.
inline int PieceAt(int division, int s, int h, int x, int y) {
    switch (division) {
        case 1:
            return y < x ? 0 : 1;
        case 2:
            return x + y >= s - 1 ? 0 : 1;
        case 3:
            return y >= h ? 0 : 1;
        case 4:
            return x >= h ? 0 : 1;
        case 5:
            return (x >= h ? 2 : 0) + (y >= h ? 1 : 0);
        case 6: {
            const bool aboveRising = y >= x;
            const bool aboveFalling = x + y >= s - 1;
            if (!aboveRising) return aboveFalling ? 0 : 1;
            return aboveFalling ? 2 : 3;
        }
        default:
            return 0;
    }
}

// The Scales1 condition over the pixel as drawn so far (red, green, blue): true for every other
// pattern; for Scales1, false where the pixel shares a channel with either ink, or is not
// exactly the scale ground in the tile's upper half (the scale of the row above stays on top).
inline bool ScalesConditionHolds(PavingPattern pattern, const uint8_t* drawn,
                                 const RenderColours& colours, int y, int h) {
    if (pattern != PavingPattern::Scales1) return true;
    const RgbColour& dark = colours.darkInk;
    const RgbColour& light = colours.lightInk;
    if (drawn[0] == dark.red || drawn[1] == dark.green || drawn[2] == dark.blue) return false;
    if (drawn[0] == light.red || drawn[1] == light.green || drawn[2] == light.blue) return false;
    const RgbColour& ground = colours.scaleGround;
    const bool isGround =
        drawn[0] == ground.red && drawn[1] == ground.green && drawn[2] == ground.blue;
    return isGround || y < h;
}

// Whole tiles with every piece present, after the piece colour and the mask joint.
inline int WholeBorderRule(PavingPattern pattern, const TilePlace& place, int row, int h, int x) {
    if (pattern == PavingPattern::Triangles && place.lastColumn && row == 1 && x >= h)
        return int(PixelCode::Background);
    return kKeep;
}

// The first tile of a shifted Hexagons row: only its right half (x >= h) is drawn, so its
// vertical cut lies on its first drawn pixel, the left border of the design, not one before.
inline bool HexagonsLeftBorder(PavingPattern pattern, const TilePlace& place) {
    return pattern == PavingPattern::Hexagons && place.shifted && place.firstColumn;
}

// The cut of a two-piece tile (divisions 1 to 4) as a joint line.
inline bool TwoPieceCutIsJoint(PavingPattern pattern, int division, const TilePlace& place, int s,
                               int h, int x, int y) {
    const bool squares = pattern == PavingPattern::Squares;
    const bool hexagons = pattern == PavingPattern::Hexagons;
    switch (division) {
        case 1:
            return y == x;
        case 2:
            return x + y == s - (squares || hexagons ? 2 : 1);
        case 3:
            return y == (squares || place.lastRow ? h - 1 : h);
        case 4:
            if (HexagonsLeftBorder(pattern, place)) return x == h;
            return x == (squares || hexagons || place.lastColumn ? h - 1 : h);
        default:
            return false;
    }
}

// Two-piece tiles, pixels inside the mask: the vertical halves at the right edge of a
// Squares45 design, the seam of a Squares half tile beside a cut neighbour, and the cut line.
// leftAbsent is the left neighbour's absent code when seam joints are drawn, else 0;
// scalesHold is the Scales1 condition.
inline int TwoPieceJointRule(PavingPattern pattern, int division, int absent, int leftAbsent,
                             const TilePlace& place, bool jointsShown, bool scalesHold, int s,
                             int h, int x, int y) {
    int code = kKeep;
    if (division == 4) {
        if (pattern == PavingPattern::Squares45 && place.lastColumn && x > s / 2)
            code = int(PixelCode::Background);
        if (pattern == PavingPattern::Squares && absent == 1 && x == 0 && leftAbsent != 0)
            code = int(PixelCode::Joint);
    }
    if (jointsShown && scalesHold && TwoPieceCutIsJoint(pattern, division, place, s, h, x, y))
        code = int(PixelCode::Joint);
    return code;
}

// Two-piece tiles, every pixel of the tile: the halves that end the design. The lower half of
// a last-row tile lies beyond the design's straight edge only in the patterns whose edges cut
// the last row into halves; where the last row is laid whole (Triangles, CrossedJoints) both
// halves of a tile cut there are drawn.
inline int TwoPieceBorderRule(PavingPattern pattern, int division, int absent,
                              const TilePlace& place, int h, int x, int y) {
    if (pattern == PavingPattern::Squares) return kKeep;
    if (division == 3) {
        if (place.lastRow && y < h && GeometryOf(pattern).cutsTopAndLastRows)
            return int(PixelCode::Outside);
        if (pattern == PavingPattern::Circles && ((place.firstRow && absent == 3 && y > h) ||
                                                  (place.lastRow && absent == 4 && y < h - 1)))
            return int(PixelCode::Background);
    } else if (division == 4) {
        if (place.shifted && place.lastColumn && x >= h) return int(PixelCode::Outside);
        const bool rounded = pattern == PavingPattern::Circles ||
                             pattern == PavingPattern::Scales1 || pattern == PavingPattern::Scales2;
        if (rounded && place.lastColumn && absent == 2 && x >= h) return int(PixelCode::Background);
    }
    return kKeep;
}

// The joint lines of a quarters tile (division 5) for its absent code.
inline bool QuartersJoint(PavingPattern pattern, int absent, const TilePlace& place, int h, int x,
                          int y) {
    const bool squares = pattern == PavingPattern::Squares;
    const bool narrow = squares || pattern == PavingPattern::Hexagons || place.lastColumn;
    const int xv = HexagonsLeftBorder(pattern, place) ? h : narrow ? h - 1 : h;
    const int yh = squares ? h - 1 : h;
    const bool vertical = x == xv;
    const bool horizontal = y == yh;
    switch (absent) {
        case 0:
        case 9:
        case 10:
        case 11:
        case 12:
            return vertical || horizontal;
        case 1:
            return vertical || (horizontal && x < xv);
        case 2:
            return vertical || (horizontal && x > xv);
        case 3:
            return (vertical && y <= yh) || horizontal;
        case 4:
            return horizontal || (vertical && y > yh);
        case 5:
            return (vertical && y <= yh) || (horizontal && x < xv) || (x == 0 && y <= yh) ||
                   (squares && y == 0 && x < xv);
        case 6:
            return (vertical && y > yh) || (horizontal && x < xv) || (squares && x == 0 && y > yh);
        case 7:
            return (vertical && y < yh) || (horizontal && x >= xv) || (squares && y == 0 && x > xv);
        case 8:
            return (vertical && y >= yh) || (horizontal && x >= xv);
        default:
            return false;
    }
}

// The joint lines of a quarter-triangles tile (division 6) for its absent code.
inline bool TrianglesJoint(PavingPattern pattern, int absent, int s, int x, int y) {
    const bool squares = pattern == PavingPattern::Squares;
    const int e = squares ? 0 : 1;
    const int f = squares ? s - 2 : pattern == PavingPattern::Scales2 ? s : s - 1;
    const bool rising = y == x + e;
    const bool falling = x + y == f;
    const bool leftOfRising = x < y - e;
    const bool rightOfRising = x > y - e;
    const bool aboveFalling = y > f - x;
    const bool belowFalling = y < f - x;
    switch (absent) {
        case 0:
        case 9:
        case 10:
        case 11:
        case 12:
            return rising || falling;
        case 1:
            return rising || (falling && rightOfRising) || (squares && y == 0);
        case 2:
            return rising || (falling && leftOfRising) || (squares && x == 0);
        case 3:
            return falling || (rising && aboveFalling);
        case 4:
            return falling || (rising && belowFalling) || (squares && (x == 0 || y == 0));
        case 5:
            return (rising && !belowFalling) || (falling && !leftOfRising);
        case 6:
            return (rising && !aboveFalling) || (falling && !leftOfRising) || (squares && y == 0);
        case 7:
            return (rising && !belowFalling) || (falling && !rightOfRising);
        case 8:
            return (rising && !aboveFalling) || (falling && !rightOfRising) || (squares && x == 0);
        default:
            return false;
    }
}

// Quarters tiles, every pixel of the tile: the corner tiles at the top of a Circles or
// Hexagons design, and the lower quarters of a last-row tile where the edges cut the last row
// into halves (a straight-halves cut there splits the half that shows into quarters), which lie
// beyond the design's straight edge as the lower half does.
inline int QuartersBorderRule(PavingPattern pattern, int absent, const TilePlace& place, int h,
                              int x, int y) {
    if (place.lastRow && y < h && GeometryOf(pattern).cutsTopAndLastRows)
        return int(PixelCode::Outside);
    const bool circles = pattern == PavingPattern::Circles;
    if (!place.firstRow || !(circles || pattern == PavingPattern::Hexagons)) return kKeep;
    const int t = h - 1;
    if (place.lastColumn && x > t) return int(PixelCode::Outside);
    if (circles && ((absent == 5 && x > t) || (absent == 7 && x < t)))
        return int(PixelCode::Background);
    return kKeep;
}

// Patterns of offset rows: the right half of a shifted row's last tile lies beyond the design.
inline bool BeyondShiftedRowEnd(PavingPattern pattern, const TilePlace& place, int h, int x) {
    return GeometryOf(pattern).offsetRows && place.shifted && place.lastColumn && x >= h;
}

// How many output rows a tile row steps back over the row above it.
inline int RowOverlap(PavingPattern pattern, int s, int h, bool newRowShifted) {
    return GeometryOf(pattern).rowOverlap(s, h, newRowShifted);
}

}  // namespace RenderRules
