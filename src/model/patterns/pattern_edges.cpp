/*
 * Cuts and restores the border tiles of a design laid in an offset pattern. ApplyPatternEdges and
 * ClearPatternEdges both pass every tile through RewriteTiles, which reads the tile, may force its
 * division and absent code, lets a per-tile rule change it and writes it back. Cutting picks a
 * division and absent code from the tile's column, its row, whether the row is shifted, and the
 * pattern's flags. Clearing restores the tiles that IsEdgeTile selects. Squares and unknown
 * pattern numbers are left alone.
 */
#include "model/patterns/pattern_edges.h"

#include "model/raster/numeric.h"
#include "model/patterns/pattern_geometry.h"

namespace {

bool IsOffsetPattern(int pattern) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    return g && g->offsetRows;
}

// Patterns whose top and last rows are cut into halves (the others apply only the column
// rules, on every row).
bool CutsTopAndLastRows(int pattern) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    return g && g->cutsTopAndLastRows;
}

// Colour 0 also goes into colour 1, and into colours 2 and 3 when allFromA is set.
void SetCut(TileRecord& t, TileDivision division, uint8_t absent, bool allFromA) {
    t.division = uint8_t(division);
    t.absent = absent;
    t.colour[1] = t.colour[0];
    if (allFromA) t.colour[2] = t.colour[3] = t.colour[0];
}

void CutTile(TileRecord& t, int pattern, int i, int j, int columns, int rows) {
    const bool last = i == columns - 1;
    // A one-column design takes only the last-column rules.
    const bool first = i == 0 && !last;
    const bool shifted = IsShiftedRow(j, rows);
    const bool evenRows = rows % 2 == 0;
    // Triangles with an odd row count lose their whole top row before any other rule applies.
    if (PavingPattern(pattern) == PavingPattern::Triangles && !evenRows && j == 0) {
        SetCut(t, TileDivision::Whole, AbsentPieces::WholeTile, false);
        return;
    }
    if (CutsTopAndLastRows(pattern)) {
        if (j == 0) {
            // Row 0 is shifted when rows is even. With 4 rows and 5 columns, tile (0,0) keeps
            // quarter 7, (4,0) keeps quarter 5, and tiles 1 to 3 keep their lower half.
            if (first && evenRows)
                SetCut(t, TileDivision::Quarters, 7, true);  // lower-right quarter
            else if (last && evenRows)
                SetCut(t, TileDivision::Quarters, 5, true);  // lower-left quarter
            else if (last)
                SetCut(t, TileDivision::Whole, AbsentPieces::WholeTile, false);
            else
                SetCut(t, TileDivision::HalvesHorizontal, 3, false);  // lower half
            return;
        }
        if (j == rows - 1) {
            if (last)
                SetCut(t, TileDivision::Whole, AbsentPieces::WholeTile, false);
            else
                SetCut(t, TileDivision::HalvesHorizontal, 4, false);  // upper half
            return;
        }
    }
    // With 4 rows and 5 columns, shifted row 2 keeps the left half of tile 4 and the right half of
    // tile 0, while row 1 loses tile 4; other tiles keep the division they had or were forced to.
    if (last && shifted)
        SetCut(t, TileDivision::HalvesVertical, 2, false);  // left half
    else if (last)
        SetCut(t, TileDivision::Whole, AbsentPieces::WholeTile, false);
    else if (first && shifted)
        SetCut(t, TileDivision::HalvesVertical, 1, false);  // right half
}

// Whether ClearPatternEdges makes the tile whole and present.
bool IsEdgeTile(int pattern, int i, int j, int columns, int rows) {
    const bool triangles = PavingPattern(pattern) == PavingPattern::Triangles;
    // For Triangles with 4 rows, row 0 counts only at column 0 and column columns - 1, since it is
    // shifted, and row 3 counts only at column columns - 1.
    if (j == 0 && (!triangles || rows % 2 != 0)) return true;
    if (j == rows - 1 && !triangles) return true;
    return i == columns - 1 || (i == 0 && IsShiftedRow(j, rows));
}

// Reads every tile of the columns x rows, forces its division and absent code when both are
// given, lets `change` rewrite it and writes it back.
template <class Change>
void RewriteTiles(CTileRaster& design, int columns, int rows, int forcedDivision, int forcedAbsent,
                  Change change) {
    // A -1 in either value leaves each tile's own division and absent code.
    const bool forced = forcedDivision != -1 && forcedAbsent != -1;
    TileRecord t;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // A tile GetTile cannot read is skipped and not written.
            if (!design.GetTile(i, j, t)) continue;
            if (forced) {
                t.division = uint8_t(forcedDivision);
                t.absent = uint8_t(forcedAbsent);
            }
            // Forcing comes first, so the edge rules override the forced values on the border
            // tiles.
            change(t, i, j);
            design.SetTile(i, j, t);
        }
    }
}

}  // namespace

void ApplyPatternEdges(CTileRaster& design, int pattern, int columns, int rows, int forcedDivision,
                       int forcedAbsent) {
    if (!IsOffsetPattern(pattern) || columns < 1) return;
    RewriteTiles(design, columns, rows, forcedDivision, forcedAbsent,
                 [&](TileRecord& t, int i, int j) { CutTile(t, pattern, i, j, columns, rows); });
}

void ClearPatternEdges(CTileRaster& design, int pattern, int columns, int rows, int forcedDivision,
                       int forcedAbsent) {
    if (!IsOffsetPattern(pattern)) return;
    const bool triangles = PavingPattern(pattern) == PavingPattern::Triangles;
    RewriteTiles(design, columns, rows, forcedDivision, forcedAbsent,
                 [&](TileRecord& t, int i, int j) {
                     if (!IsEdgeTile(pattern, i, j, columns, rows)) return;
                     t.division = uint8_t(TileDivision::Whole);
                     t.absent = AbsentPieces::None;
                     if (triangles && j == 0) t.colour[1] = t.colour[0];
                 });
}
