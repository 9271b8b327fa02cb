// Flood fill by side neighbours on a mode-0 raster.
#pragma once

#include "model/raster/tile_raster.h"

// Every cell of value b connected to a cell of value a through cells of value b (side
// neighbours only) becomes a. Runs in time linear in the raster and ends for every input; with
// a equal to b, or either outside 0..255, nothing changes.
void GrowRegion(CTileRaster& raster, int a, int b);
