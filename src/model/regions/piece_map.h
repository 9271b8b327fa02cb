// The piece map of the region tools: 4 x 4 cells per tile, each holding the colour of the piece
// that covers it, and beside it a mark plane that holds the region. Keeping the mark apart from
// the colours lets a region of any colour, 255 included, be marked, filled and toggled without
// touching cells of the same colour elsewhere.
#pragma once

#include "model/raster/tile_raster.h"

#include <cstdint>

class PieceMap {
  public:
    CTileRaster colours;  // mode 0: a design colour index per cell
    CTileRaster marks;    // mode 0, the same size: 1 for a marked cell, else 0

    // A map of 4 x columns by 4 x rows cells, colours 0 and nothing marked. Returns false (and
    // holds nothing) when the size is negative or too large.
    bool Create(int columns, int rows);
    void Free();

    int Width() const { return colours.data ? colours.width : 0; }
    int Height() const { return colours.data ? colours.height : 0; }
    // Tiles whose whole block the map holds.
    int TileColumns() const { return Width() / 4; }
    int TileRows() const { return Height() / 4; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    // Cell access; callers stay inside the map.
    uint8_t Colour(int x, int y) const { return colours.GetByte(x, y); }
    bool IsMarked(int x, int y) const { return marks.GetByte(x, y) != 0; }
    void Mark(int x, int y) { marks.SetByte(x, y, 1); }
    void ClearMarks() { marks.FillBytes(0); }

    // Every marked cell takes the colour (the fill of a marked region).
    void ReplaceMarked(uint8_t colour);

    // The marked cells of the block of tile (column, row) as a cell mask (bit 4 i + k for
    // block row i, column k; see piece_cells.h). 0 outside the map.
    uint16_t BlockMarks(int column, int row) const;
    bool BlockHasMark(int column, int row) const { return BlockMarks(column, row) != 0; }
    // The pieces of a tile of this division whose cells are all marked (bit 0 = A .. 3 = D).
    uint8_t MarkedPieces(int column, int row, int division) const;
};

// Writes the piece colours of every tile (x, y) with x < columns and y < rows of the design into
// the map and clears every mark. A tile whose division is above 6 leaves its block as it was.
// Columns and rows are limited to what both the design and the map hold.
void ExpandToPieceMap(const CTileRaster& design, PieceMap& map, int columns, int rows);

// Spreads the mark from every marked cell over the cells of the given colour connected to it
// through side neighbours of that colour. Ends in time linear in the map, for any colour.
void GrowRegion(PieceMap& map, int colour);

// Marks the region of cell (x, y): that cell and every cell of its colour connected to it
// through side neighbours. Returns false (marking nothing) when the cell lies outside the map.
bool MarkRegion(PieceMap& map, int x, int y);

// The design takes its piece colours back from the map: a tile whose pieces each hold one value
// in the map takes those values; a tile with a piece of mixed values keeps its colours.
void CollectFromPieceMap(CTileRaster& design, const PieceMap& map, int columns, int rows);

// Removes or restores the pieces of each tile that the marked region covers: a whole tile
// toggles between present and absent; a divided tile toggles between every piece present and
// only the unmarked pieces present, or between only the marked pieces and none.
void ToggleRegionPieces(CTileRaster& design, const PieceMap& map, int columns, int rows);
