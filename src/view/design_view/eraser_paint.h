// The eraser's paint: the present tiles of the 3 x 3 block around a tile become whole tiles
// of one colour, with the pattern's border cuts made again around them.
#pragma once

#include "model/raster/numeric.h"
#include "model/raster/tile_raster.h"
#include "platform/geometry.h"

// Paints around (column, row) of the design when that tile is present. The plain form clears
// and re-makes the border cuts of the whole design; the fast form does so only when the block
// reaches the border ring, and equals the plain one once the ring is cut as the pattern says
// (after any plain paint, such as the one of the stroke's click). Returns the tiles it may have
// written (half-open): the block, the whole design when it made the border cuts again, none
// when the tile is absent.
CRect PaintEraserBlock(CTileRaster& design, PavingPattern pattern, int columns, int rows,
                       int column, int row, int colour, bool plain);
