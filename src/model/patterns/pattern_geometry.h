// One description per paving pattern: how its tiles are laid (shifted rows, overlapping rows,
// the cut border tiles), how long n columns or rows are, what the output holds before the tiles
// are drawn, the shape of a tile (its outline and cell masks) and how its labels are placed.
// Code that varies by pattern reads it here instead of switching over pattern numbers.
#pragma once

#include "model/raster/numeric.h"

class CTileRaster;
struct TileOutline;

// What the output of a drawing holds before the tiles are drawn over it.
enum class PatternPreFill {
    None,         // nothing: the tiles cover every pixel
    Background,   // the background colour
    Joint,        // the joint colour
    ScaleGround,  // the Scales1 ground colour
};

// How the labels of the symbol images are sized and placed.
enum class PatternLabels {
    Squares,    // a square tile
    Triangles,  // upward and downward triangles, one image set each
    Scales,     // the scales, labelled in their round part
};

struct PatternGeometry {
    PavingPattern pattern;

    // Laying. Offset rows: every other row is shifted by half a tile and the rows that are not
    // are one tile shorter; the right half of a shifted row's last tile lies beyond the design.
    bool offsetRows;
    bool halfFirstRow;        // the first visible row shows only its lower half
    bool cutsTopAndLastRows;  // the pattern edges cut the top and last rows into halves
    // Rows pair up in one band of a tile's height, a shifted row and the row below it: a
    // drawing that starts on the lower row of a pair starts at its upper row.
    bool pairedRows;

    // Metrics, for tile size s in pixels and the caller's trim t: the length of n columns or
    // rows, the count that fits in p pixels, the distance of two rows. Pattern-specific rules
    // (added or subtracted trims) are those of the stored designs and must stay as they are.
    double (*width)(double s, double n, int t);
    double (*height)(double s, double n, int t);
    int (*columnsIn)(double s, int p, int t);
    int (*rowsIn)(double s, int p, int t);
    double (*rowPitch)(double s);

    // Drawing: the output rows a tile row steps back over the row above it (h = half a tile).
    int (*rowOverlap)(int s, int h, bool newRowShifted);
    PatternPreFill preFill;
    bool jointLastRow;  // the output's last row takes the joint colour

    // The tile's shape: its outer and inner outline (null for shapes without one) and its
    // cell masks for set A (shifted rows) and B. B is a copy of A unless twoMaskSets.
    void (*outline)(double s, TileOutline& outer, TileOutline& inner);
    void (*masks)(CTileRaster& a, CTileRaster& b, int s, int jointHalfWidth,
                  const TileOutline& outer, const TileOutline& inner);
    bool twoMaskSets;

    PatternLabels labels;
};

// The distance of two tile rows as drawn at s pixels a tile (two rows per tile for Triangles).
// The rows step back over the row above by whole pixels (rowOverlap), so at the odd sizes of
// the patterns whose rows overlap by half a tile this is a little more than rowPitch.
double DrawnRowPitch(const PatternGeometry& g, int s);

// The tile row a drawing whose first visible row is firstRow starts at (of a design of `rows`
// rows): the upper row of its pair where rows pair up (the row below when that is the top row
// of an odd count, which the pattern edges cut), else firstRow itself.
int FirstDrawnRow(const PatternGeometry& g, int firstRow, int rows);

// The descriptions, in the order of the patterns.
extern const PatternGeometry kPatternGeometries[kPavingPatternCount];

// The description of a pattern; patterns outside the enumeration are none (null).
inline const PatternGeometry* FindPatternGeometry(int pattern) {
    return pattern >= 0 && pattern < kPavingPatternCount ? &kPatternGeometries[pattern] : nullptr;
}
// The description of a pattern of the enumeration (Squares for a value outside it).
inline const PatternGeometry& GeometryOf(PavingPattern pattern) {
    const PatternGeometry* g = FindPatternGeometry(int(pattern));
    return g ? *g : kPatternGeometries[0];
}
