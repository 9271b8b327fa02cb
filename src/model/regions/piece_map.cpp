/*
 * Moves a tile design into and out of the piece map and acts on its marked region.
 * ExpandToPieceMap paints each tile's piece colours into its 4 x 4 block and clears every mark.
 * MarkRegion and GrowRegion then mark a connected area of one colour, which ReplaceMarked
 * recolours or ToggleRegionPieces turns into absent pieces. CollectFromPieceMap writes the colours
 * back into the design. Each routine that touches the design first cuts columns and rows down to
 * the tiles that both the design and the map hold, then walks column by column.
 */
#include "model/regions/piece_map.h"

#include "model/regions/piece_cells.h"

#include <algorithm>

bool PieceMap::Create(int columns, int rows) {
    Free();
    // The cell count is 16 x columns x rows and must fit an int, so it is checked in 64 bits:
    // 12000 x 12000 tiles gives 2,304,000,000 cells, above INT32_MAX, and is refused.
    if (columns < 0 || rows < 0 || int64_t(columns) * rows * 16 > INT32_MAX) return false;
    // A fresh raster's buffer starts zeroed: colours 0, nothing marked.
    if (colours.Create(0, 4 * columns, 4 * rows) && marks.Create(0, 4 * columns, 4 * rows))
        return true;
    // Freeing again means a map whose second plane failed holds neither plane, so the two planes
    // are either the same size or both empty.
    Free();
    return false;
}

void PieceMap::Free() {
    colours.Free();
    marks.Free();
}

void PieceMap::ReplaceMarked(uint8_t colour) {
    if (!colours.data || !marks.data) return;
    // Takes the smaller count of the two planes, clamped at 0, so a size mismatch never reads or
    // writes past either buffer.
    const size_t n = size_t(std::max(std::min(colours.count, marks.count), 0));
    uint8_t* c = colours.data;
    const uint8_t* m = marks.data;
    for (size_t i = 0; i < n; ++i) c[i] = m[i] ? colour : c[i];
}

uint16_t PieceMap::BlockMarks(int column, int row) const {
    if (!marks.data || column < 0 || row < 0 || column >= TileColumns() || row >= TileRows())
        return 0;
    uint16_t cells = 0;
    for (int i = 0; i < 4; ++i) {
        // Block row i of tile (column, row) is raster row 4 row + i, and the block starts at byte
        // 4 column of that row.
        const uint8_t* p = marks.data + size_t(4 * row + i) * marks.width + 4 * column;
        for (int k = 0; k < 4; ++k) {
            if (p[k]) cells |= uint16_t(1u << (4 * i + k));
        }
    }
    return cells;
}

uint8_t PieceMap::MarkedPieces(int column, int row, int division) const {
    const uint16_t cells = BlockMarks(column, row);
    return cells ? PieceCells::PiecesCoveredBy(division, cells) : 0;
}

namespace {

// The tiles that both the design and the map hold, within columns x rows.
void LimitToBoth(const CTileRaster& design, const PieceMap& map, int& columns, int& rows) {
    columns = std::min({columns, design.TileColumns(), map.TileColumns()});
    rows = std::min({rows, design.TileRows(), map.TileRows()});
}

uint8_t* BlockRow(CTileRaster& raster, int column, int row, int i) {
    return raster.data + size_t(4 * row + i) * raster.width + 4 * column;
}

const uint8_t* BlockRow(const CTileRaster& raster, int column, int row, int i) {
    return raster.data + size_t(4 * row + i) * raster.width + 4 * column;
}

}  // namespace

void ExpandToPieceMap(const CTileRaster& design, PieceMap& map, int columns, int rows) {
    if (!design.data || !map.colours.data) return;
    // The marks are cleared across the whole map, including blocks this walk skips.
    map.ClearMarks();
    LimitToBoth(design, map, columns, rows);
    TileRecord t;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            design.GetTile(x, y, t);
            if (t.division >= kTileDivisionCount) continue;
            for (int i = 0; i < 4; ++i) {
                uint8_t* p = BlockRow(map.colours, x, y, i);
                // Cell 4 i + k takes the colour of the piece that covers it: in Quarters, cell 0
                // lies in piece B and takes colour[1].
                for (int k = 0; k < 4; ++k)
                    p[k] = t.colour[PieceCells::PieceAt(t.division, 4 * i + k)];
            }
        }
    }
}

bool MarkRegion(PieceMap& map, int x, int y) {
    if (!map.Contains(x, y) || !map.marks.data) return false;
    map.Mark(x, y);
    // Marks set before this call also spread over this colour, because growth starts from every
    // marked cell.
    GrowRegion(map, map.Colour(x, y));
    return true;
}

void CollectFromPieceMap(CTileRaster& design, const PieceMap& map, int columns, int rows) {
    if (!design.data || !map.colours.data) return;
    LimitToBoth(design, map, columns, rows);
    TileRecord t;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            design.GetTile(x, y, t);
            if (t.division < kTileDivisionCount) {
                // The value of each piece, or -1 once its cells disagree.
                int value[4] = {-2, -2, -2, -2};
                bool uniform = true;
                for (int cell = 0; cell < 16 && uniform; ++cell) {
                    const int p = PieceCells::PieceAt(t.division, cell);
                    const int v = BlockRow(map.colours, x, y, cell / 4)[cell % 4];
                    if (value[p] == -2) value[p] = v;
                    uniform = value[p] == v;
                }
                if (uniform) {
                    // Two-piece divisions keep A in colour[0] and colour[2] and B in colour[1] and
                    // colour[3]. A whole tile repeats its one value in all four.
                    switch (AbsentPieces::PieceCount(t.division)) {
                        case 1:
                            std::fill(t.colour, t.colour + 4, uint8_t(value[0]));
                            break;
                        case 2:
                            t.colour[0] = t.colour[2] = uint8_t(value[0]);
                            t.colour[1] = t.colour[3] = uint8_t(value[1]);
                            break;
                        default:
                            for (int p = 0; p < 4; ++p) t.colour[p] = uint8_t(value[p]);
                    }
                }
            }
            // Every tile is written back, including those left unchanged (a division above 6 or
            // mixed cells), with the record GetTile read.
            design.SetTile(x, y, t);
        }
    }
}

namespace {

// The new absent code of a divided tile that the region covers in part: `marked` are the pieces
// whose cells are all marked.
uint8_t ToggledCode(int division, uint8_t absent, uint8_t marked) {
    const int n = AbsentPieces::PieceCount(division);
    const uint8_t all = uint8_t((1u << n) - 1);
    const uint8_t unmarked = uint8_t(all & ~marked);
    const int markedCode = AbsentPieces::CodeFor(division, marked);
    const int unmarkedCode = AbsentPieces::CodeFor(division, unmarked);
    // Nothing changes when no piece or every piece is marked, or when either set has no code, as
    // with {A, D} of Quarters.
    if (marked == 0 || unmarked == 0 || markedCode < 0 || unmarkedCode < 0) return absent;
    const uint8_t present = AbsentPieces::PresentMask(division, absent);
    // With A of a half tile marked: all present gives B only, B only gives all, A only gives none,
    // and none gives A only. The tile swaps between all and the unmarked pieces, or between the
    // marked pieces and none.
    if (present == all) return uint8_t(unmarkedCode);
    if (present == unmarked) return AbsentPieces::None;
    if (present == marked) return AbsentPieces::WholeTile;
    if (present == 0) return uint8_t(markedCode);
    return absent;
}

}  // namespace

void ToggleRegionPieces(CTileRaster& design, const PieceMap& map, int columns, int rows) {
    if (!design.data || !map.marks.data) return;
    LimitToBoth(design, map, columns, rows);
    TileRecord t;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const uint16_t cells = map.BlockMarks(x, y);
            if (cells == 0) continue;
            design.GetTile(x, y, t);
            // A whole tile flips between none absent and wholly absent, however much of its block
            // is marked. Any other code becomes wholly absent.
            if (t.division == uint8_t(TileDivision::Whole)) {
                t.absent = t.absent == AbsentPieces::WholeTile ? AbsentPieces::None
                                                               : AbsentPieces::WholeTile;
            } else if (cells == PieceCells::kAllCells) {
                // A fully marked divided tile swaps only between the two extremes; a partial
                // absent code stays as it is.
                if (t.absent == AbsentPieces::None)
                    t.absent = AbsentPieces::WholeTile;
                else if (t.absent == AbsentPieces::WholeTile)
                    t.absent = AbsentPieces::None;
            } else {
                t.absent = ToggledCode(t.division, t.absent,
                                       PieceCells::PiecesCoveredBy(t.division, cells));
            }
            design.SetTile(x, y, t);
        }
    }
}
