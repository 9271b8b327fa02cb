// Operations that move the tiles of mode-0 rasters as wholes: shifting every cell by whole rows
// or columns (the design commands shift by 4 cells, one tile), resampling a design to another
// number of tiles, and copying a rectangle of tiles into a design straight or mirrored, each
// mirrored tile turned over with its pieces.
#pragma once

#include "model/raster/tile_raster.h"

// How a block of tiles is copied, and how a single tile is turned over.
enum class TileMirror : int {
    None = 0,         // straight
    LeftToRight = 1,  // mirrored left to right
    TopToBottom = 2,  // mirrored top to bottom
};

// Cell shifts of a mode-0 raster. n <= 0 changes nothing; n at or beyond the height (rows) or
// the width (columns) makes every cell 0. Rasters without cells or of another mode are left as
// they are.
// Removes the first n cell rows: the rest moves up, the last n rows become 0.
void DropLeadingRows(CTileRaster& raster, int n);
// Removes the first n cells of every row: the rest moves left, the last n of the row become 0.
void DropLeadingColumns(CTileRaster& raster, int n);
// Moves every cell down by n rows (the last n rows are lost); the first n rows become 0.
void InsertLeadingRows(CTileRaster& raster, int n);
// Moves the cells of every row right by n (the last n are lost); the first n become 0.
void InsertLeadingColumns(CTileRaster& raster, int n);

// Fills the first columns x rows tiles of `target` (as far as it holds them) with whole present
// tiles, textures 0, each of the first piece colour of a source tile: target tile (i, j) reads
// source tile (ceil(i x factor), ceil(j x factor)) when direction is 1, else
// (ceil(i / factor), ceil(j / factor)), rounded up with a tolerance of 0.0001 and limited to the
// source's last column and row. Returns false, changing nothing, for a factor that is not a
// finite number above 0, a source without tiles, a target without cells, a raster of another
// mode, or a target that is the source itself.
bool ResampleFrom(CTileRaster& target, const CTileRaster& source, int columns, int rows,
                  double factor, int direction);

// The record of a tile mirrored left to right or top to bottom: its division, the order of its
// piece colours and its absent code remapped so that it shows the mirror image, with exactly
// the same pieces present; textures are kept. Mirroring twice in one mode gives the record back;
// TileMirror::None, an unknown mode or an unknown division give it back as it is.
TileRecord MirrorTile(const TileRecord& tile, TileMirror mode);

// Copies the tiles of the source rectangle left..right - 1 by top..bottom - 1 into `target`,
// source tile (left + i, top + j) going to (targetLeft + i, targetTop + j) straight,
// (targetRight - 1 - i, targetTop + j) mirrored left to right, or
// (targetLeft + i, targetBottom - 1 - j) mirrored top to bottom, each record remapped by
// MirrorTile. A pair whose source tile lies outside the source or whose target tile lies outside
// the target is skipped. When source and target are one raster the tiles are copied one by one,
// column by column (column outer, row inner), reading what earlier copies wrote. Returns false,
// changing nothing, for an unknown mode or a raster without cells or of another mode; an empty
// rectangle copies nothing and succeeds.
bool BlitTiles(const CTileRaster& source, CTileRaster& target, int left, int top, int right,
               int bottom, int targetLeft, int targetTop, int targetRight, int targetBottom,
               TileMirror mode);
