/*
 * Checks the masks PreparePatternMasks builds for each paving pattern. Each pattern has a raster
 * slot in set a and in set b, with byte 0 outside the tile, 1 inside and 2 on the joint, and only
 * the slot of the requested pattern is filled. Snapshots fix whole masks at several sizes and
 * joint widths. Other tests check the joint half-width, that the two triangle masks tile a band,
 * the limits on tile size and pattern, that a rebuild frees the old slot, and the outline,
 * point-in-polygon and drawing helpers.
 */
#include "model/patterns/pattern_masks.h"
#include "model/raster/limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A mask drawn top row first: '.' outside, '#' inside, '+' joint, '?' anything else.
std::vector<std::string> Picture(const CTileRaster& mask) {
    std::vector<std::string> rows;
    // A slot that was never built, or was freed, gives no rows, which is what the tests below
    // compare against.
    if (!mask.data) return rows;
    // The top row, y = height - 1, comes first, so row 0 of the picture is the mask's highest y.
    for (int y = mask.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < mask.width; ++x) {
            const uint8_t v = mask.GetByte(x, y);
            row += v < 3 ? ".#+"[v] : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct MaskSets {
    // One raster per slot, kPatternMaskSlots of each, in the form PreparePatternMasks takes them.
    CTileRaster a[kPatternMaskSlots];
    CTileRaster b[kPatternMaskSlots];
};

struct Snapshot {
    PavingPattern pattern;
    // tileSize is the mask's width and height in pixels; jointWidth and lengthTileSize are the two
    // arguments that follow it in PreparePatternMasks.
    int tileSize;
    int jointWidth;
    int lengthTileSize;
    std::vector<std::string> a;
    std::vector<std::string> b;  // empty: the same as a
};

// clang-format off
const Snapshot kSnapshots[] = {
    {PavingPattern::Squares, 8, 160, 2500,
     {
         "++++++++",
         "+######+",
         "+######+",
         "+######+",
         "+######+",
         "+######+",
         "+######+",
         "++++++++",
     },
     {}},
    {PavingPattern::Squares45, 8, 160, 2500,
     {
         "...++...",
         "..+##+..",
         ".+####+.",
         "+######+",
         ".+####+.",
         "..+##+..",
         "...++...",
         "........",
     },
     {}},
    {PavingPattern::Circles, 8, 160, 2500,
     {
         "...+++..",
         "..+###+.",
         ".+#####+",
         ".+#####+",
         ".+#####+",
         "..+###+.",
         "...+++..",
         "........",
     },
     {}},
    {PavingPattern::Triangles, 8, 160, 2500,
     {
         "....+...",
         "...+#...",
         "...##+..",
         "..+###..",
         "..####+.",
         ".+#####.",
         ".######+",
         "++++++++",
     },
     {
         ".+++++++",
         ".+#####.",
         "..####+.",
         "..+###..",
         "...##+..",
         "...+#...",
         "....+...",
         "........",
     }},
    {PavingPattern::Hexagons, 8, 160, 2500,
     {
         "...+++..",
         "..+###+.",
         "+######+",
         "+######+",
         "+######+",
         "..+###+.",
         "...+++..",
         "........",
     },
     {}},
    {PavingPattern::Scales1, 8, 160, 2500,
     {
         "########",
         "########",
         "########",
         "########",
         ".+#####+",
         ".+#####+",
         "..+###+.",
         "...+++..",
     },
     {}},
    {PavingPattern::Scales2, 8, 160, 2500,
     {
         "...+++..",
         "..+###+.",
         ".+#####+",
         ".+#####+",
         "########",
         "########",
         "########",
         "########",
     },
     {}},
    {PavingPattern::CrossedJoints, 8, 160, 2500,
     {
         "++++++++",
         "+######+",
         "+######+",
         "+######+",
         "+######+",
         "+######+",
         "+######+",
         "++++++++",
     },
     {}},
    {PavingPattern::Squares45, 11, 160, 2500,
     {
         ".....++....",
         "....+##+...",
         "...+####+..",
         "..+######+.",
         ".+########+",
         ".+########+",
         "..+######+.",
         "...+####+..",
         "....+##+...",
         ".....++....",
         "...........",
     },
     {}},
    {PavingPattern::Circles, 11, 160, 2500,
     {
         "...+++++...",
         "..+#####+..",
         ".+#######+.",
         "+#########+",
         "+#########+",
         "+#########+",
         "+#########+",
         "+#########+",
         ".+#######+.",
         "..+#####+..",
         "...+++++...",
     },
     {}},
    {PavingPattern::Triangles, 11, 160, 2500,
     {
         ".....+.....",
         "....+#.....",
         "....##+....",
         "...+###....",
         "...####+...",
         "..+#####...",
         "..######+..",
         ".+#######..",
         ".########+.",
         "+#########.",
         "+++++++++++",
     },
     {
         ".++++++++++",
         ".+########.",
         "..#######+.",
         "..+######..",
         "...#####+..",
         "...+####...",
         "....###+...",
         "....+##....",
         ".....#+....",
         ".....+.....",
         "...........",
     }},
    {PavingPattern::Hexagons, 11, 160, 2500,
     {
         "....+++....",
         "..+#####+..",
         "+#########+",
         "+#########+",
         "+#########+",
         "+#########+",
         "+#########+",
         "+#########+",
         "..+#####+..",
         "....+++....",
         "...........",
     },
     {}},
    {PavingPattern::Scales1, 11, 160, 2500,
     {
         "###########",
         "###########",
         "###########",
         "###########",
         "###########",
         "+#########+",
         "+#########+",
         "+#########+",
         ".+#######+.",
         "..+#####+..",
         "...+++++...",
     },
     {}},
    {PavingPattern::Scales2, 11, 160, 2500,
     {
         "...+++++...",
         "..+#####+..",
         ".+#######+.",
         "+#########+",
         "+#########+",
         "+#########+",
         "###########",
         "###########",
         "###########",
         "###########",
         "###########",
     },
     {}},
    {PavingPattern::Hexagons, 16, 160, 2500,
     {
         ".......+++......",
         ".....++###++....",
         "....+#######+...",
         "..+###########+.",
         "+##############+",
         "+##############+",
         "+##############+",
         "+##############+",
         "+##############+",
         "+##############+",
         "+##############+",
         "..+###########+.",
         "....+#######+...",
         ".....++###++....",
         ".......+++......",
         "................",
     },
     {}},
    {PavingPattern::Squares, 10, 1000, 2500,
     {
         "++++++++++",
         "++++++++++",
         "++######++",
         "++######++",
         "++######++",
         "++######++",
         "++######++",
         "++######++",
         "++++++++++",
         "++++++++++",
     },
     {}},
    {PavingPattern::CrossedJoints, 6, 9000, 2500,
     {
         "++++++",
         "++++++",
         "++++++",
         "++++++",
         "++++++",
         "++++++",
     },
     {}},
    {PavingPattern::Squares, 3, 160, 0,
     {
         "+++",
         "+#+",
         "+++",
     },
     {}},
    {PavingPattern::Circles, 2, 160, 2500,
     {
         "##",
         "##",
     },
     {}},
    {PavingPattern::Triangles, 3, 160, 2500,
     {
         ".+.",
         "+#.",
         "+++",
     },
     {
         ".++",
         ".+.",
         "...",
     }},
};
// clang-format on

TEST(PatternMasks, Snapshots) {
    // Each snapshot builds into a fresh set, so the slots of every other pattern must stay null.
    for (const Snapshot& s : kSnapshots) {
        MaskSets sets;
        const int p = int(s.pattern);
        PreparePatternMasks(sets.a, sets.b, p, s.tileSize, s.jointWidth, s.lengthTileSize);
        SCOPED_TRACE(testing::Message() << "pattern " << p << " size " << s.tileSize << " joint "
                                        << s.jointWidth << "/" << s.lengthTileSize);
        EXPECT_EQ(Picture(sets.a[p]), s.a);
        EXPECT_EQ(Picture(sets.b[p]), s.b.empty() ? s.a : s.b);
        for (int slot = 0; slot < kPatternMaskSlots; ++slot) {
            if (slot == p) continue;
            EXPECT_EQ(sets.a[slot].data, nullptr);
            EXPECT_EQ(sets.b[slot].data, nullptr);
        }
    }
}

TEST(PatternMasks, JointHalfWidthFollowsTheJointOfTheSquarePatterns) {
    struct Case {
        int tileSize, jointWidth, lengthTileSize, expected;
    };
    // The cases fit j = tileSize * jointWidth / lengthTileSize, halved: 40 * 500 / 2500 = 8 gives
    // 4, 144 from the 9000 joint is capped to 39, and 10 * 160 / 2500 = 0 rises to 1. The last
    // product, 2 * 10^14, needs more than 32 bits.
    const Case cases[] = {
        {10, 160, 2500, 1},                        // j = 0: the thinnest joint
        {40, 500, 2500, 4},                        // j = 8
        {40, 9000, 2500, 39},                      // a joint wider than the tile
        {10, 160, 0, 1},                           // no tile length: no division
        {10, 160, -5, 1},     {1, 5000, 2500, 0},  // a one-pixel tile has no room for a frame
        {0, 5000, 2500, 1},   {100000, 2000000000, 3, 99999},  // the product does not overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JointHalfWidth(c.tileSize, c.jointWidth, c.lengthTileSize), c.expected)
            << c.tileSize << " " << c.jointWidth << " " << c.lengthTileSize;
    }
    MaskSets sets;
    PreparePatternMasks(sets.a, sets.b, 0, 40, 500, 2500);
    const std::vector<std::string> square = Picture(sets.a[0]);
    // Picture row 3 is y = 36, the last row of the 4-pixel joint at the top; row 4 has 4 joint
    // pixels at each side.
    EXPECT_EQ(square[3], std::string(40, '+'));
    EXPECT_EQ(square[4], std::string(4, '+') + std::string(32, '#') + std::string(4, '+'));
}

TEST(PatternMasks, OnlyTheSquarePatternsFollowTheJointWidth) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        MaskSets thin, wide;
        PreparePatternMasks(thin.a, thin.b, p, 12, 160, 2500);
        PreparePatternMasks(wide.a, wide.b, p, 12, 1500, 2500);
        // At tile size 12, joints of 160 and 1500 give j of 0 and 7, so only these two patterns
        // may draw different masks.
        const bool square =
            p == int(PavingPattern::Squares) || p == int(PavingPattern::CrossedJoints);
        EXPECT_EQ(Picture(thin.a[p]) != Picture(wide.a[p]), square) << "pattern " << p;
        EXPECT_EQ(Picture(thin.b[p]) != Picture(wide.b[p]), square) << "pattern " << p;
    }
}

// A band of triangles: the upward ones of a row at whole tiles, the downward ones of the row
// that shares the band half a tile (s div 2) on. Between them they cover every pixel of the
// band once, at odd sizes as at even ones: no gap shows the background, no triangle hides a
// part of its neighbour.
TEST(PatternMasks, TheTwoTriangleRowsOfABandCoverItOnce) {
    const int p = int(PavingPattern::Triangles);
    for (int s = 1; s <= 64; ++s) {
        MaskSets sets;
        ASSERT_TRUE(PreparePatternMasks(sets.a, sets.b, p, s, 160, 2500));
        const CTileRaster& up = sets.a[p];
        const CTileRaster& down = sets.b[p];
        const auto covers = [s](const CTileRaster& mask, int x, int y) {
            // Pixels to the left or right of a mask count as uncovered, so the seven candidate
            // tiles can be summed without bounds checks.
            return x >= 0 && x < s && mask.GetByte(x, y) != 0;
        };
        int wrong = 0;
        for (int y = 0; y < s; ++y)
            for (int x = 2 * s; x < 5 * s; ++x) {
                int times = 0;
                for (int c = 0; c < 7; ++c)
                    times += covers(up, x - c * s, y) + covers(down, x - c * s - s / 2, y);
                wrong += times != 1;
            }
        EXPECT_EQ(wrong, 0) << "tile size " << s;
    }
}

TEST(PatternMasks, TinyAndOddSizesBuildWithoutFault) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        for (int s : {0, 1, 2, 3}) {
            for (int lengthTileSize : {0, 1, 2500}) {
                MaskSets sets;
                PreparePatternMasks(sets.a, sets.b, p, s, 160, lengthTileSize);
                // A mask is s rows tall (no rows for size 0) and holds no byte other than 0, 1 or
                // 2.
                EXPECT_EQ(int(Picture(sets.a[p]).size()), s);
                for (const std::string& row : Picture(sets.a[p]))
                    EXPECT_EQ(row.find('?'), row.npos);
            }
        }
    }
    MaskSets sets;
    // Patterns 8 and -1 lie outside the enumeration and -4 is no size, so none of the three calls
    // may fill a slot.
    PreparePatternMasks(sets.a, sets.b, 8, 10, 160, 2500);
    PreparePatternMasks(sets.a, sets.b, -1, 10, 160, 2500);
    PreparePatternMasks(sets.a, sets.b, 0, -4, 160, 2500);
    for (int slot = 0; slot < kPatternMaskSlots; ++slot) EXPECT_EQ(sets.a[slot].data, nullptr);
}

TEST(PatternMasks, TileSizesPastTheLimitBuildNothingAndFail) {
    MaskSets sets;
    // kMaxTilePixels is the largest size that still builds.
    EXPECT_TRUE(PreparePatternMasks(sets.a, sets.b, 3, kMaxTilePixels, 160, 2500));
    EXPECT_EQ(sets.a[3].width, kMaxTilePixels);
    for (int s : {0, kMaxTilePixels + 1, 200000, 2000000000}) {
        // A failing call also frees the slot-3 masks built just before, and size 0 fails here as
        // well.
        EXPECT_FALSE(PreparePatternMasks(sets.a, sets.b, 3, s, 160, 2500)) << s;
        EXPECT_EQ(sets.a[3].data, nullptr) << s;
        EXPECT_EQ(sets.b[3].data, nullptr) << s;
    }
    EXPECT_FALSE(PreparePatternMasks(sets.a, sets.b, 8, 10, 160, 2500));
}

TEST(PatternMasks, RebuildingFreesTheMasksOfTheOldPattern) {
    MaskSets sets;
    PreparePatternMasks(sets.a, sets.b, 3, 12, 160, 2500);
    ASSERT_NE(sets.b[3].data, nullptr);
    // Building pattern 2 frees both masks of pattern 3 before it fills slot 2.
    PreparePatternMasks(sets.a, sets.b, 2, 9, 160, 2500);
    EXPECT_EQ(sets.a[3].data, nullptr);
    EXPECT_EQ(sets.b[3].data, nullptr);
    EXPECT_EQ(sets.a[2].width, 9);
}

TEST(PatternMasks, HexagonOutlineHasItsSideVerticesAtTheOverlap) {
    TileOutline outer, inner;
    // The hexagon's first polygon has its side vertices at x = 0, y 5 and 11, a point at (8,16),
    // and repeats its first point at index 6 to close.
    BuildTileOutline(4, 16, outer, inner);
    EXPECT_EQ(outer.polygon[0][0], (PointD{0, 5}));
    EXPECT_EQ(outer.polygon[0][1], (PointD{0, 11}));
    EXPECT_EQ(outer.polygon[0][2], (PointD{8, 16}));
    EXPECT_EQ(outer.polygon[0][6], outer.polygon[0][0]);
    EXPECT_EQ(inner.polygon[0][3], (PointD{15, 11}));
    // Circles and scales have no outline: it stays as it was.
    TileOutline untouched;
    untouched.polygon[1][2] = {7, 7};
    BuildTileOutline(2, 16, untouched, untouched);
    EXPECT_EQ(untouched.polygon[0][0], (PointD{0, 0}));
    EXPECT_EQ(untouched.polygon[1][2], (PointD{7, 7}));
}

TEST(PatternMasks, PointInPolygonUsesTheEvenOddRuleOnHalfOpenEdges) {
    TileOutline square, unused;
    // Pattern 0 at size 10 gives a square outline running from 0 to 10 on both axes.
    BuildTileOutline(0, 10, square, unused);
    struct Case {
        double x, y;
        int inside;
    };
    // Points on the low edges, such as (0,0), count as inside, and points on the high edges,
    // (10,5) and (5,10), as outside, so neighbouring squares never both claim an edge.
    const Case cases[] = {{5, 5, 1},  {0, 0, 1},    {9.99, 9.99, 1}, {10, 5, 0},
                          {5, 10, 0}, {-0.1, 5, 0}, {5, -0.1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(0, c.x, c.y, square, 5), c.inside) << c.x << ", " << c.y;
    // Polygon index 2, or a point count of 17 or 0, gives 0 even for the centre.
    EXPECT_EQ(PointInPolygon(2, 5, 5, square, 5), 0);
    EXPECT_EQ(PointInPolygon(0, 5, 5, square, 17), 0);
    EXPECT_EQ(PointInPolygon(0, 5, 5, square, 0), 0);
}

TEST(PatternMasks, DiscsFramesAndFlipsStayInsideTheMask) {
    CTileRaster mask;
    mask.Create(0, 7, 5);
    mask.FillBytes(0);
    // Only pixels inside the 7 x 5 mask are written; the parts of the disc that reach past its
    // corner fall outside.
    DrawDisc(mask, 6, 4, 3, 2);  // a disc around the top right corner
    EXPECT_EQ(Picture(mask), (std::vector<std::string>{
                                 "...+###",
                                 "...+###",
                                 "....+##",
                                 ".....++",
                                 ".......",
                             }));
    // FlipVertical swaps the rows, so the bottom row becomes the top.
    FlipVertical(mask);
    EXPECT_EQ(Picture(mask)[0], ".......");
    EXPECT_EQ(Picture(mask)[4], "...+###");
    mask.FillBytes(1);
    // With every byte set to 1 first, a frame of value 2, two pixels wide, leaves only the 3 x 1
    // centre at 1.
    DrawFrame(mask, 2, 2);
    EXPECT_EQ(Picture(mask), (std::vector<std::string>{
                                 "+++++++",
                                 "+++++++",
                                 "++###++",
                                 "+++++++",
                                 "+++++++",
                             }));
    // A frame wider than the mask writes every byte, here with 0.
    DrawFrame(mask, 0, 50);
    EXPECT_EQ(Picture(mask), std::vector<std::string>(5, "......."));
    DrawDiscWithBand(mask, 3, 9, 1, 2);  // centre above the mask: the band covers it all
    EXPECT_EQ(Picture(mask), std::vector<std::string>(5, "#######"));
}

}  // namespace
