// The renderer's per-pixel rules, straight from their tables: the joint lines along the cuts of
// divided tiles, the rules that trim the tiles at the design's border, the Scales1 condition and
// the pieces of each division.
#include "model/render/render_rules.h"

#include "model/render/render_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace RenderTest;
using RenderRules::TilePlace;

// Joint and border rules, straight from their tables.
TEST(RenderRules, TwoPieceCutLines) {
    using RenderRules::TwoPieceCutIsJoint;
    // A default TilePlace stands for a tile away from every border of the design; the braced
    // places below set its four flags, and the tests' names read them as first row, last row and
    // last column, with a fourth flag set beside last column in the place named shiftedLast.
    const TilePlace inner;
    const TilePlace lastRowAndColumn{false, true, true, false};
    // Every pixel of a 10 x 10 tile is checked, with s = 10 and a half of 5 as the arguments
    // before x and y.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            // Division 1 cuts along the rising diagonal and division 2 along the falling one. The
            // falling line's offset depends on the pattern: at x = 0 it sits at y = 8 in Squares
            // and Hexagons but at y = 9 in Circles.
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Squares, 1, inner, 10, 5, x, y), y == x);
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Squares, 2, inner, 10, 5, x, y),
                      x + y == 8);
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Circles, 2, inner, 10, 5, x, y),
                      x + y == 9);
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Hexagons, 2, inner, 10, 5, x, y),
                      x + y == 8);
            // Division 3 cuts horizontally at y = half inside the design and one pixel lower, at y
            // = 4, in the last row and column.
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Circles, 3, inner, 10, 5, x, y), y == 5);
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Circles, 3, lastRowAndColumn, 10, 5, x, y),
                      y == 4);
            // Division 4 cuts vertically at x = half for Scales1 and moves to x = 4 at the last
            // row and column, while Hexagons uses x = 4 even for an inner tile.
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Scales1, 4, inner, 10, 5, x, y), x == 5);
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Scales1, 4, lastRowAndColumn, 10, 5, x, y),
                      x == 4);
            EXPECT_EQ(TwoPieceCutIsJoint(PavingPattern::Hexagons, 4, inner, 10, 5, x, y), x == 4);
        }
}

// TwoPieceJointRule returns a pixel code to paint, or kKeep to leave the pixel as the colour pass
// drew it.
TEST(RenderRules, TwoPieceEdgesAndBorders) {
    using RenderRules::kKeep;
    using RenderRules::TwoPieceBorderRule;
    using RenderRules::TwoPieceJointRule;
    // The pixel codes are compared as ints because the rules return int.
    const int bg = int(PixelCode::Background);
    const int joint = int(PixelCode::Joint);
    const int outside = int(PixelCode::Outside);
    const TilePlace lastColumn{false, false, true, false};
    const TilePlace lastRow{false, true, false, false};
    const TilePlace firstRow{true, false, false, false};
    const TilePlace shiftedLast{false, false, true, true};
    const TilePlace inner;
    // Vertical halves at the right edge of a Squares45 design.
    EXPECT_EQ(
        TwoPieceJointRule(PavingPattern::Squares45, 4, 0, 0, lastColumn, false, true, 10, 5, 6, 3),
        bg);
    // At the right edge of a Squares45 design, the vertical halves turn x = 6 into background and
    // keep x = 5, so the tile is trimmed just past its half.
    EXPECT_EQ(
        TwoPieceJointRule(PavingPattern::Squares45, 4, 0, 0, lastColumn, false, true, 10, 5, 5, 3),
        kKeep);
    // The seam beside a cut neighbour, and the cut line only when joints are shown and the
    // Scales1 condition holds.
    EXPECT_EQ(TwoPieceJointRule(PavingPattern::Squares, 4, 1, 3, inner, false, true, 10, 5, 0, 3),
              joint);
    // Only the fourth argument differs from the case above, and with 0 instead of 3 the left
    // column at x = 0 is no longer painted as joint.
    EXPECT_EQ(TwoPieceJointRule(PavingPattern::Squares, 4, 1, 0, inner, false, true, 10, 5, 0, 3),
              kKeep);
    // With both flags true, a pixel on the rising cut (3, 3) is joint.
    EXPECT_EQ(TwoPieceJointRule(PavingPattern::Squares, 1, 0, 0, inner, true, true, 10, 5, 3, 3),
              joint);
    // The second flag false keeps the cut pixel, even with joints shown.
    EXPECT_EQ(TwoPieceJointRule(PavingPattern::Scales1, 1, 0, 0, inner, true, false, 10, 5, 3, 3),
              kKeep);
    // The first flag false keeps the cut pixel: no cut line is drawn when joints are hidden.
    EXPECT_EQ(TwoPieceJointRule(PavingPattern::Squares, 1, 0, 0, inner, false, true, 10, 5, 3, 3),
              kKeep);

    // Each case calls TwoPieceBorderRule with the tile's division, its absent code and its place,
    // a half of 5 and one pixel.
    struct Case {
        PavingPattern pattern;
        int division, absent;
        TilePlace place;
        int x, y, want;
    };
    // In the last row only Squares45 marks y = 4 below the horizontal cut as outside; Squares,
    // Triangles and CrossedJoints keep it.
    const Case cases[] = {
        {PavingPattern::Squares45, 3, 0, lastRow, 2, 4, outside},
        {PavingPattern::Squares45, 3, 0, lastRow, 2, 5, kKeep},
        {PavingPattern::Squares, 3, 0, lastRow, 2, 4, kKeep},
        {PavingPattern::Triangles, 3, 0, lastRow, 2, 4, kKeep},
        {PavingPattern::CrossedJoints, 3, 0, lastRow, 2, 4, kKeep},
        {PavingPattern::Circles, 3, 3, firstRow, 2, 6, bg},
        {PavingPattern::Circles, 3, 3, firstRow, 2, 5, kKeep},
        {PavingPattern::Hexagons, 3, 3, firstRow, 2, 6, kKeep},
        {PavingPattern::Circles, 3, 4, lastRow, 2, 3, outside},
        {PavingPattern::Scales2, 4, 1, shiftedLast, 5, 0, outside},
        {PavingPattern::Scales2, 4, 2, lastColumn, 5, 0, bg},
        {PavingPattern::Scales2, 4, 2, lastColumn, 4, 0, kKeep},
        {PavingPattern::Hexagons, 4, 2, lastColumn, 5, 0, kKeep},
    };
    // The message names the pattern, division and pixel, so a failing row of the table can be
    // found.
    for (const Case& c : cases)
        EXPECT_EQ(TwoPieceBorderRule(c.pattern, c.division, c.absent, c.place, 5, c.x, c.y), c.want)
            << int(c.pattern) << " " << c.division << " " << c.x << "," << c.y;
}

// The pixels of a 10 x 10 tile on which a rule holds, top row first ('#').
template <typename Rule>
std::vector<std::string> Lines(Rule rule) {
    // One string per tile row, built from y = 9 down so the first string is the top row; a test
    // reads pixel (x, y) back as rows[9 - y][x].
    std::vector<std::string> rows;
    for (int y = 9; y >= 0; --y) {
        std::string row;
        // '#' marks a pixel where the rule holds and '-' one where it does not.
        for (int x = 0; x < 10; ++x) row += rule(x, y) ? '#' : '-';
        rows.push_back(row);
    }
    return rows;
}

TEST(RenderRules, QuarterJointLines) {
    // QuartersJoint takes the pattern, the tile's absent code, its place, the half and a pixel.
    const TilePlace inner;
    // Quarters with only A (lower left) in Squares: xv = 4, yh = 4.
    EXPECT_EQ(Join(Lines([&](int x, int y) {
                  return RenderRules::QuartersJoint(PavingPattern::Squares, 5, inner, 5, x, y);
              })),
              "----------\n"
              "----------\n"
              "----------\n"
              "----------\n"
              "----------\n"
              "#####-----\n"
              "#---#-----\n"
              "#---#-----\n"
              "#---#-----\n"
              "#####-----\n");
    // Every piece in Circles: xv = yh = 5; in the last column xv = 4.
    EXPECT_EQ(Lines([&](int x, int y) {
                  // Index 4 is y = 5: the horizontal joint runs across the whole tile.
                  return RenderRules::QuartersJoint(PavingPattern::Circles, 0, inner, 5, x, y);
              })[4],
              "##########");
    EXPECT_EQ(Lines([&](int x, int y) {
                  // Index 0 is y = 9: only the vertical joint at x = 5 reaches the top row.
                  return RenderRules::QuartersJoint(PavingPattern::Circles, 0, inner, 5, x, y);
              })[0],
              "-----#----");
    // In the last column the vertical joint moves one pixel left, to x = 4.
    const TilePlace last{false, false, true, false};
    EXPECT_EQ(Lines([&](int x, int y) {
                  return RenderRules::QuartersJoint(PavingPattern::Circles, 0, last, 5, x, y);
              })[0],
              "----#-----");
    // Codes without pieces draw no line.
    EXPECT_FALSE(RenderRules::QuartersJoint(PavingPattern::Squares, 13, inner, 5, 4, 4));
}

TEST(RenderRules, TriangleJointLines) {
    // Scales2, every piece: rising y = x + 1, falling x + y = s.
    const auto all = Lines([](int x, int y) {
        // TrianglesJoint takes the pattern, the tile's absent code, s and a pixel; code 0 draws
        // every piece.
        return RenderRules::TrianglesJoint(PavingPattern::Scales2, 0, 10, x, y);
    });
    // Row 9 - y of the picture holds tile row y. At x = 3, for example, the rising line is at y =
    // 4 and the falling one at y = 7.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ(all[9 - y][x] == '#', y == x + 1 || x + y == 10) << x << "," << y;
    // Squares, only the bottom piece (B): the rising line on or below the falling one, the
    // falling line right of the rising one, and the bottom edge.
    EXPECT_EQ(Join(Lines([](int x, int y) {
                  return RenderRules::TrianglesJoint(PavingPattern::Squares, 6, 10, x, y);
              })),
              "----------\n"
              "----------\n"
              "----------\n"
              "----------\n"
              "----------\n"
              "----#-----\n"
              "---#-#----\n"
              "--#---#---\n"
              "-#-----#--\n"
              "##########\n");
}

TEST(RenderRules, QuarterBordersAndTheShiftedRowEnd) {
    using RenderRules::kKeep;
    using RenderRules::QuartersBorderRule;
    const TilePlace firstRow{true, false, false, false};
    const TilePlace firstRowLast{true, false, true, false};
    const int bg = int(PixelCode::Background);
    const int outside = int(PixelCode::Outside);
    // In the first row, code 5 in Circles turns (5, 7) into background but keeps (4, 7); code 7
    // already does so at x = 3, and Hexagons keeps that pixel.
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Circles, 5, firstRow, 5, 5, 7), bg);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Circles, 5, firstRow, 5, 4, 7), kKeep);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Circles, 7, firstRow, 5, 3, 7), bg);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Hexagons, 7, firstRow, 5, 3, 7), kKeep);
    // At the end of the first row, the same pixel becomes outside for Hexagons and Circles but is
    // kept for Squares45.
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Hexagons, 5, firstRowLast, 5, 5, 7), outside);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Circles, 7, firstRowLast, 5, 5, 7), outside);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Squares45, 5, firstRowLast, 5, 5, 7), kKeep);
    // An inner tile keeps the pixel whatever its code.
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Circles, 5, TilePlace{}, 5, 5, 7), kKeep);
    // The lower quarters of a last-row tile lie beyond the edge where the last row is cut.
    const TilePlace lastRow{false, true, false, false};
    // Squares45 cuts its last row at the half: y = 4 is outside and y = 5 kept, while Triangles
    // keeps y = 4.
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Squares45, 0, lastRow, 5, 2, 4), outside);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Squares45, 0, lastRow, 5, 2, 5), kKeep);
    EXPECT_EQ(QuartersBorderRule(PavingPattern::Triangles, 0, lastRow, 5, 2, 4), kKeep);

    const TilePlace shiftedLast{false, false, true, true};
    // With a half of 5, x = 5 lies past the end of a shifted Hexagons row and x = 4 does not;
    // Squares reports false for the same place.
    EXPECT_TRUE(RenderRules::BeyondShiftedRowEnd(PavingPattern::Hexagons, shiftedLast, 5, 5));
    EXPECT_FALSE(RenderRules::BeyondShiftedRowEnd(PavingPattern::Hexagons, shiftedLast, 5, 4));
    EXPECT_FALSE(RenderRules::BeyondShiftedRowEnd(PavingPattern::Squares, shiftedLast, 5, 5));
}

TEST(RenderRules, ScalesConditionComparesChannelsWithTheInks) {
    // DistinctColours gives the inks distinct channel values, so a colour can be made to share
    // exactly one channel with an ink.
    const RenderColours colours = DistinctColours();
    const uint8_t ground[3] = {121, 122, 123};
    const uint8_t darkGreen[3] = {200, 72, 200};  // shares green with the dark ink
    const uint8_t other[3] = {200, 200, 200};
    EXPECT_TRUE(RenderRules::ScalesConditionHolds(PavingPattern::Scales1, ground, colours, 8, 5));
    // Sharing the green channel with the dark ink makes the Scales1 condition fail.
    EXPECT_FALSE(
        RenderRules::ScalesConditionHolds(PavingPattern::Scales1, darkGreen, colours, 1, 5));
    EXPECT_TRUE(RenderRules::ScalesConditionHolds(PavingPattern::Scales1, other, colours, 4, 5));
    // For the same colour, the fourth argument alone decides the result: 4 passes and 5 fails.
    EXPECT_FALSE(RenderRules::ScalesConditionHolds(PavingPattern::Scales1, other, colours, 5, 5));
    EXPECT_TRUE(
        RenderRules::ScalesConditionHolds(PavingPattern::Scales2, darkGreen, colours, 5, 5));
}

TEST(RenderRules, PiecesFollowTheTileGeometry) {
    using RenderRules::PieceAt;
    EXPECT_EQ(PieceAt(1, 10, 5, 3, 3), 1);  // the rising diagonal belongs to B
    EXPECT_EQ(PieceAt(1, 10, 5, 4, 3), 0);
    EXPECT_EQ(PieceAt(2, 10, 5, 4, 5), 0);  // x + y = s - 1: A
    EXPECT_EQ(PieceAt(2, 10, 5, 4, 4), 1);
    EXPECT_EQ(PieceAt(3, 10, 5, 0, 5), 0);
    EXPECT_EQ(PieceAt(4, 10, 5, 4, 0), 1);
    // Division 5 numbers the quarters lower left 0, upper left 1, lower right 2 and upper right 3,
    // split at the half: x or y of 5 and above count as the right or upper side.
    EXPECT_EQ(PieceAt(5, 10, 5, 4, 4), 0);
    EXPECT_EQ(PieceAt(5, 10, 5, 4, 5), 1);
    EXPECT_EQ(PieceAt(5, 10, 5, 5, 4), 2);
    EXPECT_EQ(PieceAt(5, 10, 5, 5, 5), 3);
    EXPECT_EQ(PieceAt(6, 10, 5, 9, 5), 0);  // right
    EXPECT_EQ(PieceAt(6, 10, 5, 5, 0), 1);  // bottom
    EXPECT_EQ(PieceAt(6, 10, 5, 5, 9), 2);  // top
    EXPECT_EQ(PieceAt(6, 10, 5, 0, 5), 3);  // left
}

}  // namespace
