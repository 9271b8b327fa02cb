// The drawn layout against the walk itself: every pattern drawn from several first columns and
// rows, each tile's pixels looked up by its colour.
#include "model/render/drawn_layout.h"
#include "model/render/render.h"

#include "model/render/render_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace RenderTest;

// Seven columns keep the tile numbers low: 10 rows give tiles 0 to 69, so the red channel 140 + k
// stays within 140 to 209 and never wraps.
constexpr int kColumns = 7;

// Tile k of the drawing in a colour of its own, no channel shared with the render colours.
PaletteEntry TileColour(int k) {
    return {uint8_t(140 + k), 9, 201, 0};
}

// The tile drawn at each output pixel, -1 where none.
std::vector<int> TilesDrawn(const CTileRaster& out, int tiles) {
    // One entry per output pixel, row-major, so pixel (x, y) sits at y * width + x, as in the
    // test's own loop.
    std::vector<int> drawn(size_t(out.width) * out.height, -1);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The output is read as three bytes per pixel with rows packed width * 3 bytes apart.
            const uint8_t* p = out.data + (size_t(y) * out.width + x) * 3;
            const int k = p[0] - 140;
            // Green 9 and blue 201 must both match, so a render colour whose red alone falls in
            // 140 to 140 + tiles - 1 is not taken for a tile.
            if (p[1] == 9 && p[2] == 201 && k >= 0 && k < tiles)
                drawn[size_t(y) * out.width + x] = k;
        }
    return drawn;
}

TEST(DrawnLayout, TilesLieInTheirCellsAndShowTheMeasuredPixels) {
    for (int p = 0; p < kPavingPatternCount; ++p)
        for (int s : {2, 3, 5, 12})
            for (int rows : {9, 10})
                for (int firstRow : {0, 1, 2})
                    for (int firstColumn : {0, 1, kColumns - 2, kColumns - 1}) {
                        // Each failure inside the loops reports which pattern, size, row count and
                        // scroll it came from.
                        SCOPED_TRACE(testing::Message()
                                     << "pattern " << p << ", s " << s << ", " << rows
                                     << " rows from column " << firstColumn << " row " << firstRow);
                        Scene scene(kColumns, rows, s, PavingPattern(p));
                        scene.in.jointsShown = false;
                        scene.in.firstColumn = firstColumn;
                        scene.in.firstRow = firstRow;
                        for (int r = 0; r < rows; ++r)
                            for (int c = 0; c < kColumns; ++c) {
                                // Tiles are numbered row-major: column 3 of row 2 is 3 + 7 * 2 =
                                // 17, and the pixel loop gets back 17 % 7 = 3 and 17 / 7 = 2.
                                const int k = c + kColumns * r;
                                scene.palette[size_t(k)] = TileColour(k);
                                scene.SetTile(c, r, TileRecord::WholeTile(uint8_t(k)));
                            }
                        // The output is one cell wider and taller than the design: at s 5 with 9
                        // rows, 40 by 50 pixels.
                        scene.Output((kColumns + 1) * s, (rows + 1) * s);
                        scene.Draw();
                        const std::vector<int> drawn = TilesDrawn(scene.out, kColumns * rows);
                        const DrawnLayout layout(PavingPattern(p), s, kColumns, rows, firstColumn,
                                                 firstRow);
                        const ShownTiles shown = MeasureShownTiles(scene.in);
                        // Rows above the first one drawn keep the steps of a view that draws them.
                        const DrawnLayout fromTop(PavingPattern(p), s, kColumns, rows, firstColumn,
                                                  0);
                        // Only the steps between rows are compared, so the two layouts may place
                        // these rows at different heights.
                        for (int r = 0; r < firstRow; ++r)
                            EXPECT_EQ(layout.Top(r + 1) - layout.Top(r),
                                      fromTop.Top(r + 1) - fromTop.Top(r))
                                << "row " << r;

                        // Each tile's pixels, from its cell's corner as the layout places it.
                        std::vector<std::vector<uint8_t>> pixels(
                            size_t(kColumns * rows), std::vector<uint8_t>(size_t(s) * s, 0));
                        // A value of kColumns (or rows, for firstDrawnRow) means nothing of that
                        // row (or of the design) was drawn.
                        std::vector<int> firstDrawnColumn(size_t(rows), kColumns);
                        int firstDrawnRow = rows;
                        for (int y = 0; y < scene.out.height; ++y)
                            for (int x = 0; x < scene.out.width; ++x) {
                                const int k = drawn[size_t(y) * scene.out.width + x];
                                if (k < 0) continue;
                                const int c = k % kColumns, r = k / kColumns;
                                // A pixel outside its s by s cell stops the whole test, since
                                // later lookups into pixels would index out of the mask.
                                const int dx = x - layout.Left(c, r), dy = y - layout.Top(r);
                                ASSERT_TRUE(dx >= 0 && dx < s && dy >= 0 && dy < s)
                                    << "tile " << c << "," << r << " at " << x << "," << y;
                                pixels[size_t(k)][size_t(dy) * s + dx] = 1;
                                firstDrawnColumn[size_t(r)] =
                                    std::min(firstDrawnColumn[size_t(r)], c);
                                firstDrawnRow = std::min(firstDrawnRow, r);
                            }

                        // Rows above the first drawn row and columns left of each row's first
                        // drawn column are skipped; a tile that shows no pixel is skipped below.
                        for (int r = firstDrawnRow; r < rows; ++r)
                            for (int c = firstDrawnColumn[size_t(r)]; c < kColumns; ++c) {
                                const std::vector<uint8_t>& mine = pixels[size_t(c + kColumns * r)];
                                // The hit test on the tile's first pixel reports its place.
                                const auto at = std::find(mine.begin(), mine.end(), 1);
                                if (at == mine.end()) continue;
                                // i indexes the s by s mask row-major: at s 5, i 7 is the pixel 2
                                // across and 1 down from the cell's corner.
                                const int i = int(at - mine.begin());
                                // The probe copies the scene's inputs and turns on locating, so
                                // Render writes its answer into result instead of leaving the
                                // picture as the check.
                                RenderInputs probe = scene.in;
                                LocateResult result;
                                probe.locate = true;
                                probe.located = &result;
                                probe.probeX = layout.Left(c, r) + i % s;
                                probe.probeY = layout.Top(r) + i / s;
                                scene.out.Render(probe);
                                EXPECT_EQ(result.column, c) << "row " << r;
                                EXPECT_EQ(result.row, r) << "column " << c;
                                EXPECT_EQ(result.x, layout.Left(c, r)) << c << "," << r;
                                EXPECT_EQ(result.top, layout.Top(r)) << c << "," << r;

                                // A tile with drawn neighbours on every side shows what the
                                // measure found for its kind of row; one of the last row, with
                                // both neighbours drawn, what it found there.
                                const bool sides = c > firstDrawnColumn[size_t(r)] &&
                                                   c < kColumns - 1 && r > firstDrawnRow;
                                if (!sides) continue;
                                // The last row is checked against shown.last; other rows against
                                // shown.shifted or shown.plain, as layout.Shifted chooses.
                                const ShownTile& kind = r == rows - 1       ? shown.last
                                                        : layout.Shifted(r) ? shown.shifted
                                                                            : shown.plain;
                                // The rows above and, unless this is the last row, below must each
                                // have a drawn tile further left than c, or the tile is skipped.
                                if (c <= firstDrawnColumn[size_t(r - 1)] ||
                                    (r < rows - 1 && c <= firstDrawnColumn[size_t(r + 1)]))
                                    continue;
                                // The whole mask is compared, so any pixel too many or missing
                                // fails.
                                EXPECT_EQ(mine, kind.pixels) << "tile " << c << "," << r;
                            }
                    }
}

}  // namespace
