// Design-wide rewrites of the tiles of a design raster: colour replacement, the mode-filter
// smoothing and the diagonal halves where neighbours meet along a diagonal. The smoothing and
// the halves walk the raster row by row; their plain forms, column by column through GetTile
// and SetTile, write the same bytes and serve as the reference.
#pragma once

#include "model/raster/tile_raster.h"

// Every piece colour equal to `from` becomes `to`, in every tile.
void ReplacePieceColour(CTileRaster& design, int from, int to);

// Writes into `target` the mode filter of the first piece colours of `source` over
// window x window tiles (radius window / 2), for columns x rows tiles: each target tile becomes a
// whole tile of the colour met most often (the first met on ties, at most eight distinct
// colours counted), with textures 0 and the source tile's absent code carried over to the whole
// tile (present only when the source tile showed all of itself). `source` is only read; tiles
// outside it are not counted. A target that is the source itself is smoothed by the plain form.
void SmoothInto(const CTileRaster& source, CTileRaster& target, int window, int columns, int rows);
void SmoothIntoPlain(const CTileRaster& source, CTileRaster& target, int window, int columns,
                     int rows);

// Turns every inner tile whose neighbours above and left share one facing colour and whose
// neighbours below and right share another into a rising diagonal half tile, and with above and
// right against left and below into a falling one, in place: a tile sees the tiles above and to
// its left as this pass has cut them. A changed tile keeps the pieces it showed as far as the
// new halves allow.
void GenerateTriangles(CTileRaster& design);
void GenerateTrianglesPlain(CTileRaster& design);
