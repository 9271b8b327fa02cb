/*
 * Rewrites the piece colours of a mode-0 design in place: swapping one colour for another,
 * smoothing each tile to the most common first colour around it, and turning tiles into diagonal
 * halves where the edges of their four neighbours agree. The routines read and write tile records
 * through GetTile and SetTile, or touch the colour bytes of each 4 x 4 block directly.
 */
#include "model/recolour.h"

#include "model/piece_cells.h"

#include <algorithm>

// Only the four colour bytes of each tile are compared; absent, division and texture bytes are
// left alone, and to is stored as its low byte.
void ReplacePieceColour(CTileRaster& design, int from, int to) {
    if (!design.data || from < 0 || from > 255) return;
    const uint8_t f = uint8_t(from);
    const uint8_t t = uint8_t(to);
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // colour[0], colour[1] end block row 0; colour[2], colour[3] start block row 1.
            uint8_t* r0 = design.data + size_t(4 * r) * design.width + 4 * c;
            uint8_t* colour[4] = {r0 + 2, r0 + 3, r0 + design.width, r0 + design.width + 1};
            for (uint8_t* p : colour) {
                if (*p == f) *p = t;
            }
        }
    }
}

void SmoothInto(const CTileRaster& source, CTileRaster& target, int window, int columns, int rows) {
    if (!source.data || !target.data) return;
    // The window is centred on the tile: window 3 gives radius 1, so up to 3 x 3 tiles; window 4
    // gives radius 2, so 5 x 5. The window is cut at the edges of the region.
    const int radius = window / 2;
    // Positions the source does not hold are skipped like those outside the design.
    const int inColumns = std::min(columns, source.TileColumns());
    const int inRows = std::min(rows, source.TileRows());
    auto firstColour = [&](int x, int y) {
        return source.data[size_t(4 * y) * source.width + 4 * x + 2];
    };
    TileRecord tile;
    for (int c = 0; c < inColumns; ++c) {
        for (int r = 0; r < inRows; ++r) {
            uint8_t value[8];
            // At most eight distinct colours are counted. A ninth distinct colour in the window is
            // dropped, not counted.
            int count[8] = {0, 0, 0, 0, 0, 0, 0, 0};
            int used = 0;
            const int x0 = std::max(c - radius, 0), x1 = std::min(c + radius, inColumns - 1);
            const int y0 = std::max(r - radius, 0), y1 = std::min(r + radius, inRows - 1);
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y) {
                    const uint8_t v = firstColour(x, y);
                    int s = 0;
                    while (s < used && value[s] != v) ++s;
                    if (s < used) {
                        ++count[s];
                    } else if (used < 8) {
                        value[used] = v;
                        count[used++] = 1;
                    }
                }
            }
            // Ties keep the colour seen first, with columns scanned left to right and the rows
            // within each. For a corner window holding 5, 7, 5, 7, the result is 5 because it came
            // first.
            uint8_t chosen = used > 0 ? value[0] : 0;
            int best = count[0];
            for (int s = 1; s < used; ++s) {
                if (count[s] > best) {
                    best = count[s];
                    chosen = value[s];
                }
            }
            source.GetTile(c, r, tile);
            // The tile becomes Whole, so its absent code is translated from its old division into
            // the code for a whole tile, and its textures are cleared.
            const uint8_t absent =
                AbsentPieces::Translate(tile.division, tile.absent, int(TileDivision::Whole));
            target.SetTile(c, r, TileRecord{absent, 0, {chosen, chosen, chosen, chosen}, {}});
        }
    }
}

namespace {

enum class Side { Above, Below, Left, Right };

// The colour of a neighbour's edge that faces the tile, or -1 when its division has no single
// colour along that edge.
int FacingColour(const TileRecord& n, Side side) {
    const int a = n.colour[0];
    const int b = n.colour[1];
    switch (TileDivision(n.division)) {
        case TileDivision::Whole:
            return a;
        case TileDivision::HalvesRising:
            return side == Side::Above || side == Side::Left ? a : b;
        case TileDivision::HalvesFalling:
            return side == Side::Below || side == Side::Left ? a : b;
        default:
            return -1;
    }
}

}  // namespace

void GenerateTriangles(CTileRaster& design) {
    if (!design.data) return;
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    TileRecord t, above, below, left, right;
    // Border tiles are skipped because each tile needs all four neighbours.
    for (int x = 1; x < columns - 1; ++x) {
        for (int y = 1; y < rows - 1; ++y) {
            // This runs in place. The tiles at y - 1 and x - 1 have already been rewritten in this
            // pass, so a tile split here can decide its neighbours' splits.
            design.GetTile(x, y - 1, above);
            design.GetTile(x, y + 1, below);
            design.GetTile(x - 1, y, left);
            design.GetTile(x + 1, y, right);
            const int u = FacingColour(above, Side::Above);
            const int d = FacingColour(below, Side::Below);
            const int l = FacingColour(left, Side::Left);
            const int r = FacingColour(right, Side::Right);
            if (u < 0 || d < 0 || l < 0 || r < 0) continue;
            TileDivision division;
            int pieceA, pieceB;
            // Example: above and left are whole 3, right and below are whole 9. The tile becomes
            // HalvesRising with A (lower right) = 9 and B = 3. Four equal colours change nothing.
            if (u == l && r == d && u != r) {
                division = TileDivision::HalvesRising;
                pieceA = r;
                pieceB = u;
            } else if (u == r && l == d && u != l) {
                division = TileDivision::HalvesFalling;
                pieceA = u;
                pieceB = l;
            } else {
                continue;
            }
            design.GetTile(x, y, t);
            // The code is translated before division is overwritten, because Translate maps from
            // the old division. colour[2] and colour[3] are kept.
            t.absent = AbsentPieces::Translate(t.division, t.absent, int(division));
            t.division = uint8_t(division);
            t.colour[0] = uint8_t(pieceA);
            t.colour[1] = uint8_t(pieceB);
            design.SetTile(x, y, t);
        }
    }
}
