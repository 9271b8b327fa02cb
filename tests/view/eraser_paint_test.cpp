// The eraser's fast paint, which re-makes the border cuts only where the block reaches the
// border, against the plain one that re-makes them for the whole design on every step.
#include "model/patterns/pattern_edges.h"
#include "view/design_view/eraser_paint.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A design of mixed divisions, absent pieces and absent tiles, cut as its pattern says.
void Mixed(CTileRaster& design, PavingPattern pattern, int columns, int rows) {
    design.Create(0, 4 * columns, 4 * rows);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const int k = c * 31 + r * 17;
            design.SetTile(c, r, k % 11 == 0 ? AbsentPieces::WholeTile : k % 3, k % 7, k % 5,
                           k % 9, k % 4, k % 6, k % 4, k % 8, k % 12, k % 3);
        }
    ApplyPatternEdges(design, int(pattern), columns, rows, -1, -1);
}

bool Same(const CTileRaster& a, const CTileRaster& b) {
    return a.ByteCount() == b.ByteCount() && std::memcmp(a.data, b.data, a.ByteCount()) == 0;
}

TEST(EraserPaint, FastStrokesEqualPlainOnes) {
    constexpr int kColumns = 12, kRows = 9;
    // Through the inside, along the border rows and columns, at the corners and beyond.
    const int path[][2] = {{5, 4}, {6, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 8}, {11, 8},
                           {11, 7}, {6, 3}, {5, 2}, {4, 1}, {3, 0}, {0, 0}, {0, 4}, {1, 4},
                           {2, 4}, {12, 4}, {-1, 3}, {4, 4}};
    for (int p = 0; p < kPavingPatternCount; ++p) {
        const PavingPattern pattern = PavingPattern(p);
        CTileRaster plain, fast;
        Mixed(plain, pattern, kColumns, kRows);
        Mixed(fast, pattern, kColumns, kRows);
        bool first = true;
        for (const auto& at : path) {
            PaintEraserBlock(plain, pattern, kColumns, kRows, at[0], at[1], 3, true);
            PaintEraserBlock(fast, pattern, kColumns, kRows, at[0], at[1], 3, first);
            first = false;
            ASSERT_TRUE(Same(plain, fast)) << "pattern " << p << " at " << at[0] << "," << at[1];
        }
    }
}

}  // namespace
