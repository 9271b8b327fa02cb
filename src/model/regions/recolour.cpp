// The design-wide rewrites, walked along the raster's own rows: each tile row's records are
// read and written in memory order. None of the results depends on the order of the walk (the
// smoothing reads one raster and writes another; a diagonal cut reads the tiles above and to
// the left, which a row-by-row walk has passed as a column-by-column one has), so these write
// the bytes of the plain column-by-column forms in recolour_plain.cpp.
#include "model/regions/recolour.h"
#include "model/regions/recolour_rules.h"

#include <algorithm>

using RecolourRules::Side;

namespace {

// Byte offsets inside a tile's 4 x 4 block, row 0: absent, division, colour[0], colour[1].
constexpr int kAbsent = 0;
constexpr int kDivision = 1;
constexpr int kColourA = 2;
constexpr int kColourB = 3;

// The mode filter of one window, with a count per colour value: the colours in the order they
// are met, at most eight (later new colours are not counted), each with its count; the choice
// is the first met of those counted most often. The counts are back at 0 after each window.
class WindowCount {
  public:
    void Add(uint8_t v) {
        if (count_[v] > 0) {
            ++count_[v];
        } else if (used_ < 8) {
            count_[v] = 1;
            met_[used_++] = v;
        }
    }
    // The chosen colour (0 for an empty window); resets the counts.
    uint8_t TakeChoice() {
        uint8_t chosen = 0;
        int best = 0;
        for (int s = 0; s < used_; ++s) {
            const uint8_t v = met_[s];
            if (count_[v] > best) {
                best = count_[v];
                chosen = v;
            }
            count_[v] = 0;
        }
        used_ = 0;
        return chosen;
    }

  private:
    int count_[256] = {};
    uint8_t met_[8] = {};
    int used_ = 0;
};

}  // namespace

void ReplacePieceColour(CTileRaster& design, int from, int to) {
    if (!design.data || from < 0 || from > 255) return;
    const uint8_t f = uint8_t(from);
    const uint8_t t = uint8_t(to);
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    for (int r = 0; r < rows; ++r) {
        // colour[0], colour[1] end block row 0; colour[2], colour[3] start block row 1.
        uint8_t* r0 = design.data + size_t(4 * r) * design.width;
        uint8_t* r1 = r0 + design.width;
        for (int c = 0; c < columns; ++c) {
            uint8_t* colour[4] = {r0 + 4 * c + 2, r0 + 4 * c + 3, r1 + 4 * c, r1 + 4 * c + 1};
            for (uint8_t* p : colour) {
                if (*p == f) *p = t;
            }
        }
    }
}

void SmoothInto(const CTileRaster& source, CTileRaster& target, int window, int columns, int rows) {
    if (!source.Holds(0) || !target.Holds(0)) return;
    // Written over its own input, the result would depend on the walk: the plain form's.
    if (source.data == target.data) return SmoothIntoPlain(source, target, window, columns, rows);
    const int radius = window / 2;
    // The window counts what the source holds; the target takes what it has room for.
    const int inColumns = std::min(columns, source.TileColumns());
    const int inRows = std::min(rows, source.TileRows());
    const int outColumns = std::min(inColumns, target.TileColumns());
    const int outRows = std::min(inRows, target.TileRows());
    const size_t sourceRow = size_t(4) * source.width;  // bytes from a tile row to the next
    const size_t targetWidth = size_t(target.width);
    WindowCount count;
    for (int r = 0; r < outRows; ++r) {
        const int y0 = std::max(r - radius, 0), y1 = std::min(r + radius, inRows - 1);
        const uint8_t* own = source.data + size_t(r) * sourceRow;
        // (A window of negative radius is empty and reads nothing.)
        const uint8_t* top = source.data + (y0 <= y1 ? size_t(y0) * sourceRow : 0) + kColourA;
        uint8_t* t0 = target.data + size_t(4 * r) * targetWidth;
        uint8_t* t1 = t0 + targetWidth;
        uint8_t* t2 = t1 + targetWidth;
        for (int c = 0; c < outColumns; ++c) {
            const int x0 = std::max(c - radius, 0), x1 = std::min(c + radius, inColumns - 1);
            // Column by column, each from the window's top row down, as the plain form meets
            // the colours (ties go to the first met).
            for (int x = x0; x <= x1; ++x) {
                const uint8_t* p = top + size_t(4) * x;
                for (int y = y0; y <= y1; ++y, p += sourceRow) count.Add(*p);
            }
            const uint8_t chosen = count.TakeChoice();
            const size_t b = size_t(4) * c;
            t0[b + kAbsent] = RecolourRules::WholeTileAbsent(own[b + kDivision], own[b + kAbsent]);
            t0[b + kDivision] = uint8_t(TileDivision::Whole);
            t0[b + kColourA] = chosen;
            t0[b + kColourB] = chosen;
            t1[b] = chosen;  // colour[2], colour[3], texture[0], texture[1]
            t1[b + 1] = chosen;
            t1[b + 2] = 0;
            t1[b + 3] = 0;
            t2[b] = 0;  // texture[2], texture[3]
            t2[b + 1] = 0;
        }
    }
}

void GenerateTriangles(CTileRaster& design) {
    if (!design.Holds(0)) return;
    const int columns = design.TileColumns();
    const int rows = design.TileRows();
    const size_t tileRow = size_t(4) * design.width;
    auto facing = [](const uint8_t* record, Side side) {
        return RecolourRules::FacingColour(record[kDivision], record[kColourA], record[kColourB],
                                           side);
    };
    for (int y = 1; y < rows - 1; ++y) {
        uint8_t* row = design.data + size_t(y) * tileRow;  // block row 0 of the tile row
        const uint8_t* above = row - tileRow;
        const uint8_t* below = row + tileRow;
        for (int x = 1; x < columns - 1; ++x) {
            const size_t b = size_t(4) * x;
            RecolourRules::DiagonalCut cut;
            if (!RecolourRules::CutFor(
                    facing(above + b, Side::Above), facing(below + b, Side::Below),
                    facing(row + b - 4, Side::Left), facing(row + b + 4, Side::Right), cut))
                continue;
            uint8_t* t = row + b;
            t[kAbsent] = AbsentPieces::Translate(t[kDivision], t[kAbsent], int(cut.division));
            t[kDivision] = uint8_t(cut.division);
            t[kColourA] = cut.pieceA;
            t[kColourB] = cut.pieceB;
        }
    }
}
