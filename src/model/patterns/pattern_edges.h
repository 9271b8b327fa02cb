// Cutting and restoring the border tiles of a design laid in an offset paving pattern, so that
// the laid surface ends in straight edges.
#pragma once

#include "model/raster/tile_raster.h"

// True when row j of a design with `rows` rows is shifted by half a tile in the offset
// patterns: j and rows have the same parity (so the last row never is).
inline bool IsShiftedRow(int j, int rows) {
    return (j - rows) % 2 == 0;
}

// Cuts the border tiles of the design for the pattern (nothing for squares or no columns).
// When both forced values are other than -1, every tile first takes that division and absent
// code.
void ApplyPatternEdges(CTileRaster& design, int pattern, int columns, int rows, int forcedDivision,
                       int forcedAbsent);
// Makes the border tiles that ApplyPatternEdges cuts whole present tiles again (nothing for
// squares).
void ClearPatternEdges(CTileRaster& design, int pattern, int columns, int rows, int forcedDivision,
                       int forcedAbsent);
