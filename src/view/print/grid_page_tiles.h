// The painter of the tiles of one laying-grid page, over the places the page walk gives
// (grid_layout.h).
#pragma once

#include "model/raster/numeric.h"
#include "view/print/grid_layout.h"
#include "view/print/grid_outlines.h"
#include "view/print/print_types.h"

#include <vector>

class CDC;
class CTileRaster;

// Draws the tiles of a page from the design (the committed design raster; each tile mirrored
// under the indirect method): every outline first, then every label, so that nothing drawn
// later on the sheet (fills, white chords of arc joints) covers a label.
void DrawGridPageTiles(CDC& dc, const std::vector<GridTilePlace>& places, const CTileRaster& design,
                       PavingPattern pattern, LayingMethod method, const GridPens& pens,
                       const GridPieceStyle& style);
// The same, gathering the labels in `labels` (emptied first), whose storage is kept from page
// to page.
void DrawGridPageTiles(CDC& dc, const std::vector<GridTilePlace>& places, const CTileRaster& design,
                       PavingPattern pattern, LayingMethod method, const GridPens& pens,
                       const GridPieceStyle& style, std::vector<GridLabel>& labels);
