// What a user sees of the design's shapes: absent tiles and pieces leave their neighbours whole,
// the borders of the offset patterns are closed by joints, and the drawn width is the one the
// pattern metric gives. Every pattern is drawn with its own masks and pattern edges.
#include "model/raster/numeric.h"
#include "model/patterns/pattern_edges.h"
#include "model/render/render.h"

#include "model/render/render_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace RenderTest;

constexpr int kColumns = 12;
constexpr int kRows = 8;
constexpr int kSize = 24;

const PavingPattern kPatterns[] = {
    PavingPattern::Squares,  PavingPattern::Squares45, PavingPattern::Circles,
    PavingPattern::Triangles, PavingPattern::Hexagons, PavingPattern::Scales1,
    PavingPattern::Scales2,  PavingPattern::CrossedJoints,
};

// A 12 x 8 design of whole tiles in colours 0 to 35 by position, with the pattern's edges.
struct Laid {
    Scene scene;
    explicit Laid(PavingPattern pattern) : scene(kColumns, kRows, kSize, pattern) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                scene.SetTile(c, r, TileRecord::WholeTile(uint8_t((r * kColumns + c) % 36)));
        scene.Output((kColumns + 1) * kSize, (kRows + 1) * kSize);
    }
    std::vector<std::string> Draw() {
        ApplyPatternEdges(scene.design, int(scene.in.pattern), kColumns, kRows, -1, -1);
        return scene.Draw();
    }
};

char ColourChar(int k) {
    return k < 10 ? char('0' + k) : char('a' + k - 10);
}

// A tile left out, or one of its pieces, changes only the pixels it drew itself (its colour
// and its joint ring): its neighbours keep every pixel.
TEST(RenderPicture, AbsentTilesAndPiecesKeepTheirNeighboursWhole) {
    const struct {
        const char* what;
        TileRecord tile;
    } variants[] = {
        {"whole tile absent", TileRecord{16, 0, {5, 5, 5, 5}, {0, 0, 0, 0}}},
        {"whole tile, other code", TileRecord{3, 0, {5, 5, 5, 5}, {0, 0, 0, 0}}},
        {"upper half absent", TileRecord{3, 3, {5, 5, 5, 5}, {0, 0, 0, 0}}},
        {"lower half absent", TileRecord{4, 3, {5, 5, 5, 5}, {0, 0, 0, 0}}},
        {"quarters, lower left only", TileRecord{5, 5, {5, 5, 5, 5}, {0, 0, 0, 0}}},
        {"triangles, bottom only", TileRecord{6, 6, {5, 5, 5, 5}, {0, 0, 0, 0}}},
    };
    const int c = 5, r = 3;  // colour 5; no tile near it shares the colour
    for (PavingPattern pattern : kPatterns) {
        Laid whole(pattern);
        const auto before = whole.Draw();
        for (const auto& v : variants) {
            SCOPED_TRACE(testing::Message() << "pattern " << int(pattern) << ", " << v.what);
            Laid cut(pattern);
            cut.scene.SetTile(c, r, v.tile);
            const auto after = cut.Draw();
            int changed = 0;
            for (size_t y = 0; y < before.size(); ++y)
                for (size_t x = 0; x < before[y].size(); ++x) {
                    if (before[y][x] == after[y][x]) continue;
                    ++changed;
                    ASSERT_TRUE(before[y][x] == ColourChar(5) || before[y][x] == '#')
                        << "pixel (" << x << ", " << y << ") was '" << before[y][x]
                        << "', now '" << after[y][x] << "'";
                }
            EXPECT_GT(changed, 0);
        }
    }
}

// The top edge of a triangles design is one joint line, without a gap between two triangles.
TEST(RenderPicture, TrianglesTopEdgeIsAClosedJoint) {
    Laid laid(PavingPattern::Triangles);
    const auto grid = laid.Draw();
    const int width = PatternWidth(PavingPattern::Triangles, kSize, kColumns, 1);
    EXPECT_EQ(grid[0].substr(0, size_t(width)), std::string(size_t(width), '#'));
}

// The left and right edges of a hexagons design are joint on every output row of the design.
TEST(RenderPicture, HexagonsSideBordersAreClosedJoints) {
    Laid laid(PavingPattern::Hexagons);
    const auto grid = laid.Draw();
    const int width = PatternWidth(PavingPattern::Hexagons, kSize, kColumns, 1);
    int height = 0;  // the rows the design reaches, down to its last tile row
    while (grid[size_t(height)][size_t(width / 2)] != '~') ++height;
    ASSERT_GT(height, (kRows - 1) * kSize / 2);
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(grid[size_t(y)][0], '#') << "row " << y;
        EXPECT_EQ(grid[size_t(y)][size_t(width - 1)], '#') << "row " << y;
    }
}

// A view sized by the pattern metric shows no strip of the outside colour: the first outside
// pixel of every row of the design is where the trimmed width ends.
TEST(RenderPicture, DrawnWidthIsThePatternWidth) {
    for (PavingPattern pattern : kPatterns) {
        SCOPED_TRACE(int(pattern));
        Laid laid(pattern);
        const auto grid = laid.Draw();
        const size_t width = size_t(PatternWidth(pattern, kSize, kColumns, 1));
        for (int y = kSize; y < 3 * kSize; ++y) {
            const std::string& row = grid[size_t(y)];
            EXPECT_EQ(row.find('~'), width) << "row " << y << ": " << row;
        }
    }
}

}  // namespace
