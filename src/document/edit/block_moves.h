// Tile blocks moved and turned over inside one design, without a scratch raster: the paste
// and the mirrors write their result straight into the working design. Each gives exactly what
// BlitTiles gives when it reads the design and writes into a copy of it (the plain form, kept
// equal by a test): the ten record bytes of each tile move, the other cells stay.
#pragma once

#include "model/regions/tile_moves.h"
#include "platform/geometry.h"

// Copies the tiles of `block` (which lies on the design) so that its top-left tile lands on
// (left, top), as they were before the copy even where source and destination overlap. Tiles
// landing outside the design are skipped.
void MoveTilesWithin(CTileRaster& design, const CRect& block, int left, int top);

// Turns the tiles of `block` (which lies on the design) over in place, left to right or top to
// bottom, each record turned over as MirrorTile does.
void MirrorTilesInPlace(CTileRaster& design, const CRect& block, TileMirror mode);
