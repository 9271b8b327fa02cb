/*
 * Erases around a tile by rewriting each present tile of the 3 x 3 block as a whole tile of the
 * given colour that keeps its own texture. When the border cuts must be redone, ClearPatternEdges
 * runs before the rewrite and ApplyPatternEdges after it, so the cuts are made again over the new
 * tiles.
 */
#include "view/design_view/eraser_paint.h"

#include "model/patterns/pattern_edges.h"
#include "view/design_view/tool_rules.h"

#include <algorithm>
#include <iterator>

CRect PaintEraserBlock(CTileRaster& design, PavingPattern pattern, int columns, int rows,
                       int column, int row, int colour, bool plain) {
    // A position counts as present only inside the design, when GetTile succeeds, and when the
    // tile is not absent as a whole.
    const auto present = [&](int c, int r, TileRecord& tile) {
        return c >= 0 && r >= 0 && c < columns && r < rows && design.GetTile(c, r, tile) &&
               tile.absent != AbsentPieces::WholeTile;
    };
    TileRecord centre;
    if (!present(column, row, centre)) return {};
    // The border cuts lie in the outer ring of tiles; a block inside it leaves them alone.
    const bool reachesBorder =
        column - 1 < 1 || row - 1 < 1 || column + 1 > columns - 2 || row + 1 > rows - 2;
    const bool edges = plain || reachesBorder;
    const int p = int(pattern);
    if (edges && ToolTraitsOf(pattern).cutsBorders) ClearPatternEdges(design, p, columns, rows, -1, -1);
    static constexpr int kOffsets[9][2] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {-1, 1},
                                           {1, -1}, {1, 1},  {-1, -1}, {0, 0}};
    for (const auto& offset : kOffsets) {
        const int c = column + offset[0], r = row + offset[1];
        TileRecord tile;
        if (!present(c, r, tile)) continue;
        TileRecord whole = TileRecord::WholeTile(uint8_t(colour));
        // Only the colour and pieces are reset; the tile's texture carries over into the whole
        // tile.
        std::copy(std::begin(tile.texture), std::end(tile.texture), whole.texture);
        design.SetTile(c, r, whole);
    }
    if (edges) {
        ApplyPatternEdges(design, p, columns, rows, -1, -1);
        return CRect{0, 0, columns, rows};
    }
    // Clamped to the design, so a paint at (0, 0) reports {0, 0, 2, 2}.
    return CRect{std::max(column - 1, 0), std::max(row - 1, 0), std::min(column + 2, columns),
                 std::min(row + 2, rows)};
}
