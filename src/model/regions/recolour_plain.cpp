// The smoothing and the diagonal halves in their plain form: column by column, every tile read
// and written through GetTile and SetTile, the colours of a window counted in eight slots. The
// walks of recolour.cpp must write the same bytes; the tests hold them to it.
#include "model/regions/recolour.h"
#include "model/regions/recolour_rules.h"

#include <algorithm>

using RecolourRules::Side;

void SmoothIntoPlain(const CTileRaster& source, CTileRaster& target, int window, int columns,
                     int rows) {
    if (!source.Holds(0) || !target.Holds(0)) return;
    const int radius = window / 2;
    // Positions the source does not hold are skipped like those outside the design.
    const int inColumns = std::min(columns, source.TileColumns());
    const int inRows = std::min(rows, source.TileRows());
    auto firstColour = [&](int x, int y) {
        // The first piece colour sits at byte 2 of the tile's block row 0.
        return source.data[size_t(4 * y) * source.width + 4 * x + 2];
    };
    TileRecord tile;
    for (int c = 0; c < inColumns; ++c) {
        for (int r = 0; r < inRows; ++r) {
            uint8_t value[8];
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
            // Only a strictly greater count replaces the choice, so ties keep the earlier slot:
            // met in the order 5, 7, 7, 5, the counts are 2 and 2 and 5 is chosen. An empty window
            // gives 0.
            uint8_t chosen = used > 0 ? value[0] : 0;
            int best = count[0];
            for (int s = 1; s < used; ++s) {
                if (count[s] > best) {
                    best = count[s];
                    chosen = value[s];
                }
            }
            source.GetTile(c, r, tile);
            const uint8_t absent = RecolourRules::WholeTileAbsent(tile.division, tile.absent);
            // The target tile becomes a whole tile (division 0) with all four colours the chosen
            // one and zero textures.
            target.SetTile(c, r, TileRecord{absent, 0, {chosen, chosen, chosen, chosen}, {}});
        }
    }
}

void GenerateTrianglesPlain(CTileRaster& design) {
    if (!design.Holds(0)) return;
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    auto facing = [](const TileRecord& n, Side side) {
        return RecolourRules::FacingColour(n.division, n.colour[0], n.colour[1], side);
    };
    TileRecord t, above, below, left, right;
    // The walk cuts in place, column by column. When tile (x, y) is tested, its left and upper
    // neighbours already carry this pass's cuts, while the lower and right ones do not yet. Border
    // tiles are never changed.
    for (int x = 1; x < columns - 1; ++x) {
        for (int y = 1; y < rows - 1; ++y) {
            design.GetTile(x, y - 1, above);
            design.GetTile(x, y + 1, below);
            design.GetTile(x - 1, y, left);
            design.GetTile(x + 1, y, right);
            RecolourRules::DiagonalCut cut;
            if (!RecolourRules::CutFor(facing(above, Side::Above), facing(below, Side::Below),
                                       facing(left, Side::Left), facing(right, Side::Right), cut))
                continue;
            design.GetTile(x, y, t);
            // The absent code is translated before the division is overwritten, because Translate
            // reads the old division.
            t.absent = AbsentPieces::Translate(t.division, t.absent, int(cut.division));
            t.division = uint8_t(cut.division);
            t.colour[0] = cut.pieceA;
            t.colour[1] = cut.pieceB;
            // Only colour[0] and colour[1] take the cut's colours; colour[2] and colour[3] keep
            // the values GetTile read.
            design.SetTile(x, y, t);
        }
    }
}
