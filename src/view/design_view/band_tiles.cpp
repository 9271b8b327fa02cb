#include "view/design_view/band_tiles.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

namespace {

CRect Normalized(CRect t) {
    t.NormalizeRect();
    return t;
}

// The tiles that decide where the outline runs: those of the block's first and last rows and
// columns, and the tiles around them (rows overlap their neighbours up to three rows away).
// Inner rows and columns repeat what these show, shifted by whole tiles.
constexpr int kEdgeTiles = 3;

class BandFit {
  public:
    BandFit(const BandTiles& g, const CRect& tiles) : g_(g), tiles_(tiles) {
        whole_.size = g.tileSize;
        whole_.pixels.assign(size_t(g.tileSize) * g.tileSize, 1);
        whole_.left = whole_.top = 0;
        whole_.right = whole_.bottom = g.tileSize - 1;
        const auto near = [](int first, int end, int limit, std::vector<int>& out) {
            for (int i = first - kEdgeTiles; i < end + kEdgeTiles; ++i)
                if (i >= 0 && i < limit && (i < first + kEdgeTiles || i >= end - kEdgeTiles))
                    out.push_back(i);
        };
        near(tiles.left, tiles.right, g.columns, columns_);
        near(tiles.top, tiles.bottom, g.rows, rows_);
    }

    // The box of the pixels the block shows, both ends included.
    CRect Shown() const {
        CRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int r : rows_)
            for (int c : columns_) {
                if (!InBlock(c, r)) continue;
                const ShownTile& t = TileOf(r);
                const int x = g_.layout.Left(c, r), y = g_.layout.Top(r);
                box = {std::min<int>(box.left, x + t.left), std::min<int>(box.top, y + t.top),
                       std::max<int>(box.right, x + t.right),
                       std::max<int>(box.bottom, y + t.bottom)};
            }
        return box;
    }

    // An outline along these pixel columns and rows holds every tile of the block and no
    // other: a tile is held when it shows nothing beyond the outline and at least half of what
    // it shows strictly inside (the outline runs over the rest).
    bool Fits(const CRect& o) const {
        for (int r : rows_)
            for (int c : columns_) {
                const ShownTile& t = TileOf(r);
                const int x0 = g_.layout.Left(c, r), y0 = g_.layout.Top(r);
                int shown = 0, strict = 0;
                bool beyond = false;
                for (int y = t.top; y <= t.bottom && !beyond; ++y)
                    for (int x = t.left; x <= t.right; ++x) {
                        if (!t.Has(x, y)) continue;
                        const int X = x0 + x, Y = y0 + y;
                        if (X < o.left || X > o.right || Y < o.top || Y > o.bottom) {
                            beyond = true;
                            break;
                        }
                        ++shown;
                        strict += X > o.left && X < o.right && Y > o.top && Y < o.bottom;
                    }
                const bool held = !beyond && 2 * strict >= shown;
                if (held != InBlock(c, r)) return false;
            }
        return true;
    }

  private:
    bool InBlock(int c, int r) const {
        return c >= tiles_.left && c < tiles_.right && r >= tiles_.top && r < tiles_.bottom;
    }
    // What tile (c, r) shows: what was measured for its kind of row, its whole cell where
    // nothing was.
    const ShownTile& TileOf(int r) const {
        const ShownTile& t = r == g_.rows - 1       ? g_.shown.last
                             : g_.layout.Shifted(r) ? g_.shown.shifted
                                                    : g_.shown.plain;
        return t.Empty() || t.size != g_.tileSize ? whole_ : t;
    }

    const BandTiles& g_;
    CRect tiles_;
    ShownTile whole_;
    std::vector<int> columns_;
    std::vector<int> rows_;
};

}  // namespace

CRect WithWholeDrawnRows(const BandTiles& g, CRect tiles) {
    tiles = Normalized(tiles);
    if (tiles.IsRectEmpty()) return tiles;
    tiles.top = FirstRowOfDrawnBand(g, tiles.top);
    while (tiles.bottom < g.rows && g.layout.Top(tiles.bottom) == g.layout.Top(tiles.bottom - 1))
        ++tiles.bottom;
    return tiles;
}

int FirstRowOfDrawnBand(const BandTiles& g, int row) {
    while (row > 0 && row < g.rows && g.layout.Top(row - 1) == g.layout.Top(row)) --row;
    return row;
}

CRect BandOverTiles(const BandTiles& g, CRect tiles) {
    tiles = Normalized(tiles);
    if (tiles.IsRectEmpty() || g.tileSize <= 0) return {};
    const BandFit fit(g, tiles);
    const CRect shown = fit.Shown();
    if (shown.left > shown.right) return {};
    // Each edge one pixel out, or along the block's outermost pixels where a tile beside it
    // would otherwise lie inside; the more edges out the better.
    for (int out = 4; out >= 0; --out)
        for (int edges = 0; edges < 16; ++edges) {
            if (std::popcount(unsigned(edges)) != out) continue;
            const CRect o{shown.left - (edges & 1), shown.top - (edges >> 1 & 1),
                          shown.right + (edges >> 2 & 1), shown.bottom + (edges >> 3 & 1)};
            if (fit.Fits(o)) return {o.left, o.top, o.right + 1, o.bottom + 1};
        }
    return {shown.left - 1, shown.top - 1, shown.right + 2, shown.bottom + 2};
}

CRect TilesAfterArrow(const BandTiles& g, ArrowKey key, CRect tiles) {
    tiles = Normalized(tiles);
    CRect moved = tiles;
    switch (key) {
        case ArrowKey::Left:
            moved.OffsetRect(-1, 0);
            break;
        case ArrowKey::Right:
            moved.OffsetRect(1, 0);
            break;
        case ArrowKey::Up:
            moved.OffsetRect(0, FirstRowOfDrawnBand(g, tiles.top - 1) - tiles.top);
            break;
        case ArrowKey::Down: {
            // The first row of the next drawn band.
            int row = tiles.top + 1;
            while (row < g.rows && g.layout.Top(row) == g.layout.Top(tiles.top)) ++row;
            moved.OffsetRect(0, row - tiles.top);
            break;
        }
    }
    const bool inside =
        moved.left >= 0 && moved.top >= 0 && moved.right <= g.columns && moved.bottom <= g.rows;
    return inside ? moved : tiles;
}
