#include "document/edit/block_moves.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The three cell rows of a tile row that hold its records: absent, division and two colours;
// two colours and two textures; two textures (the first two cells of each tile).
struct RecordRows {
    uint8_t* r0;
    uint8_t* r1;
    uint8_t* r2;
};

RecordRows RowsOf(CTileRaster& design, int tileRow, int column) {
    uint8_t* r0 = design.data + size_t(4 * tileRow) * design.width + 4 * size_t(column);
    return {r0, r0 + design.width, r0 + 2 * size_t(design.width)};
}

// What MirrorTile does to a record, by division and absent code: the new division and absent
// code, and for each piece slot the slot its colour comes from. Read off MirrorTile itself
// once per call, so that the two cannot differ.
class MirrorRemap {
  public:
    explicit MirrorRemap(TileMirror mode) : mode_(mode) {
        for (int d = 0; d < kDivisions; ++d)
            for (int a = 0; a < kAbsentCodes; ++a) {
                const TileRecord m = MirrorTile(
                    TileRecord{uint8_t(a), uint8_t(d), {0, 1, 2, 3}, {0, 0, 0, 0}}, mode);
                const bool same = m.absent == a && m.division == d && m.colour[0] == 0 &&
                                  m.colour[1] == 1 && m.colour[2] == 2 && m.colour[3] == 3;
                entries_[size_t(d * kAbsentCodes + a)] = {
                    m.absent, m.division, {m.colour[0], m.colour[1], m.colour[2], m.colour[3]},
                    same};
            }
    }
    // Turns over the record whose first cells are at r0 (absent, division, colours A, B) and r1
    // (colours C, D).
    void Apply(uint8_t* r0, uint8_t* r1) const {
        const uint8_t colours[4] = {r0[2], r0[3], r1[0], r1[1]};
        if (r0[1] < kDivisions && r0[0] < kAbsentCodes) {
            const Entry& e = entries_[size_t(r0[1] * kAbsentCodes + r0[0])];
            if (e.same) return;
            r0[0] = e.absent;
            r0[1] = e.division;
            r0[2] = colours[e.from[0]];
            r0[3] = colours[e.from[1]];
            r1[0] = colours[e.from[2]];
            r1[1] = colours[e.from[3]];
            return;
        }
        TileRecord t{r0[0], r0[1], {colours[0], colours[1], colours[2], colours[3]}, {}};
        t = MirrorTile(t, mode_);
        r0[0] = t.absent;
        r0[1] = t.division;
        r0[2] = t.colour[0];
        r0[3] = t.colour[1];
        r1[0] = t.colour[2];
        r1[1] = t.colour[3];
    }

  private:
    static constexpr int kDivisions = kTileDivisionCount;
    static constexpr int kAbsentCodes = 17;
    struct Entry {
        uint8_t absent, division;
        uint8_t from[4];
        bool same;  // the record stays as it is
    };
    TileMirror mode_;
    std::array<Entry, size_t(kDivisions * kAbsentCodes)> entries_{};
};

template <size_t N>
void SwapBytes(uint8_t* a, uint8_t* b) {
    uint8_t t[N];
    std::memcpy(t, a, N);
    std::memcpy(a, b, N);
    std::memcpy(b, t, N);
}

}  // namespace

void MoveTilesWithin(CTileRaster& design, const CRect& block, int left, int top) {
    if (!design.Holds(0) || block.IsRectEmpty()) return;
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    // The part of the block whose destination lies on the design.
    const int64_t dx = int64_t(left) - block.left;
    const int64_t dy = int64_t(top) - block.top;
    const int c0 = int(std::max<int64_t>(block.left, -dx));
    const int c1 = int(std::min<int64_t>(block.right, columns - dx));
    const int j0 = int(std::max<int64_t>(block.top, -dy));
    const int j1 = int(std::min<int64_t>(block.bottom, rows - dy));
    if (c0 >= c1 || j0 >= j1 || (dx == 0 && dy == 0)) return;
    const size_t n = size_t(c1 - c0);
    std::vector<uint8_t> texture(4 * n);
    // Rows in the order that reads every source row before it is overwritten.
    for (int k = 0; k < j1 - j0; ++k) {
        const int j = dy > 0 ? j1 - 1 - k : j0 + k;
        const RecordRows from = RowsOf(design, j, c0);
        const RecordRows to = RowsOf(design, int(j + dy), int(c0 + dx));
        std::memmove(to.r0, from.r0, 4 * n);
        std::memmove(to.r1, from.r1, 4 * n);
        std::memcpy(texture.data(), from.r2, 4 * n);
        for (size_t i = 0; i < 4 * n; i += 4) std::memcpy(to.r2 + i, texture.data() + i, 2);
    }
}

void MirrorTilesInPlace(CTileRaster& design, const CRect& block, TileMirror mode) {
    if (!design.Holds(0) || block.IsRectEmpty() || mode == TileMirror::None) return;
    if (block.left < 0 || block.top < 0 || block.right > design.TileColumns() ||
        block.bottom > design.TileRows())
        return;
    const MirrorRemap remap(mode);
    // Exchanges two tiles' records and turns both over; the middle tile is only turned over.
    auto exchange = [&remap](const RecordRows& a, const RecordRows& b, size_t i, size_t k) {
        if (a.r0 + i != b.r0 + k) {
            SwapBytes<4>(a.r0 + i, b.r0 + k);
            SwapBytes<4>(a.r1 + i, b.r1 + k);
            SwapBytes<2>(a.r2 + i, b.r2 + k);
            remap.Apply(b.r0 + k, b.r1 + k);
        }
        remap.Apply(a.r0 + i, a.r1 + i);
    };
    const int w = block.Width();
    const int h = block.Height();
    if (mode == TileMirror::LeftToRight) {
        for (int j = block.top; j < block.bottom; ++j) {
            const RecordRows row = RowsOf(design, j, block.left);
            for (int i = 0, m = w - 1; i <= m; ++i, --m)
                exchange(row, row, 4 * size_t(i), 4 * size_t(m));
        }
        return;
    }
    for (int j = 0, m = h - 1; j <= m; ++j, --m) {
        const RecordRows a = RowsOf(design, block.top + j, block.left);
        const RecordRows b = RowsOf(design, block.top + m, block.left);
        if (j < m) {
            for (size_t i = 0; i < 4 * size_t(w); i += 4) exchange(a, b, i, i);
        } else {
            for (size_t i = 0; i < 4 * size_t(w); i += 4) remap.Apply(a.r0 + i, a.r1 + i);
        }
    }
}
