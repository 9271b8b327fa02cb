/*
 * Tests how a single tile's pieces are outlined for printing and how arc joints are drawn. Draw
 * runs DrawGridTileOutlines on a CRecordingDC with fixed pens and collects the labels it returns
 * in Recorded. Tests then check both the recorded figures (rectangles, polygons, pies, arcs) and
 * the label boxes, colours and font slots. The cases cover exact vertices per pattern, integer
 * truncation of pitch fractions, the pieces drawn and their order for each absent code, and
 * whether the tile hands back the pen and brush it found. The DrawArcJoint tests check that each
 * arc is followed by a shortened chord in the white pen.
 */
#include "grid_test_support.h"

#include "platform/drawing_recorder.h"
#include "view/print/grid_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const CPen kJointPen(PS_SOLID, 80, 0);
const CPen kWhitePen(PS_SOLID, 108, MakeColorRef(255, 255, 255));
// The arc joint tests below derive their shortening of 116 from the width 80 given here.
const GridPens kPens = {kJointPen, kWhitePen, 80};

// A tile whose pieces A to D have the design colours 0 to 3.
TileRecord Divided(int division, int absent = 0) {
    // Pieces A to D get colours 0 to 3, so a fill or label colour shows which piece it came from.
    return TileRecord{uint8_t(absent), uint8_t(division), {0, 1, 2, 3}, {0, 0, 0, 0}};
}

struct Recorded {
    CRecordingDC dc;
    std::vector<GridLabel> labels;
};

void Draw(Recorded& out, PavingPattern pattern, const TileRecord& tile, GridTileOrigin origin,
          const GridPieceStyle& style) {
    // Labels are appended to out.labels rather than written, so text placement is checked through
    // the label records.
    DrawGridTileOutlines(out.dc, origin, tile, pattern, kPens, style, out.labels);
}

std::string Name(PavingPattern pattern, int division, bool down) {
    return "pattern " + std::to_string(int(pattern)) + " division " + std::to_string(division) +
           (down ? " down" : " up");
}

// ---------------------------------------------------------------------------------------------
// The drawn calls for the cases the tables spell out.

TEST(GridOutlines, SquareQuarterIsItsRectangleAndCentresItsLabelThere) {
    Recorded r;
    const LetterStyle style;
    // Origin fields are x, y, pitch and whether the row points down. Division 5 with code 8 keeps
    // only D, the upper-right quarter from y -2000 down to -3330.
    Draw(r, PavingPattern::Squares, Divided(5, 8), {1000, -2000, 2660, true}, style);  // D only
    ASSERT_EQ(r.dc.Calls(DrawCall::Kind::Rectangle).size(), 1u);
    EXPECT_EQ(r.dc.Calls(DrawCall::Kind::Rectangle)[0].rect,
              (CRect{1000 + 1330, -2000, 1000 + 2660, -2000 - 1330}));
    ASSERT_EQ(r.labels.size(), 1u);
    EXPECT_EQ(r.labels[0].rect, (CRect{1000 + 1330, -2000, 1000 + 2660, -2000 - 1330}));
    // The label takes the piece's own box and the piece's colour index, 3.
    EXPECT_EQ(r.labels[0].colour, 3);
}

TEST(GridOutlines, FractionsOfAnOddPitchTruncate) {
    // p = 2661: p/2 = 1330, p/4 = 665, 3p/4 = 1995.
    Recorded r;
    const LetterStyle style;
    Draw(r, PavingPattern::Squares45, Divided(1, 2), {0, 0, 2661, true}, style);  // A only
    const auto polygons = r.dc.Calls(DrawCall::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points,
              (std::vector<CPoint>{{665, -1995}, {1995, -665}, {2661, -1330}, {1330, -2661}}));
    // The label box runs from the tile centre at 1330 to the 3p/4 point at 1995 on both axes.
    EXPECT_EQ(r.labels.at(0).rect, (CRect{1330, -1330, 1995, -1995}));
}

TEST(GridOutlines, ShiftedOriginMovesEveryVertex) {
    // A crossed-joints tile on a shifted row is drawn entirely from the shifted x.
    const int p = 2660;
    for (const int x : {0, p / 2}) {
        Recorded r;
        const LetterStyle style;
        Draw(r, PavingPattern::CrossedJoints, Divided(1), {x, -500, p, true}, style);
        const auto polygons = r.dc.Calls(DrawCall::Kind::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        // Piece A, the lower-right triangle, is drawn before piece B, the upper-left one, and
        // every vertex moves with x.
        EXPECT_EQ(polygons[0].points,
                  (std::vector<CPoint>{{x + p, -500}, {x + p, -500 - p}, {x, -500 - p}}));
        EXPECT_EQ(polygons[1].points,
                  (std::vector<CPoint>{{x, -500}, {x + p, -500}, {x, -500 - p}}));
    }
}

TEST(GridOutlines, TriangleHalvesSwapShapesBetweenRowOrientations) {
    // Horizontal halves: lower half first; on a row pointing down it is the small triangle.
    const LetterStyle style(true);
    for (const bool down : {true, false}) {
        Recorded r;
        Draw(r, PavingPattern::Triangles, Divided(3), {0, 0, 2660, down}, style);
        const auto polygons = r.dc.Calls(DrawCall::Kind::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        EXPECT_EQ(polygons[0].brush.colour, LetterStyle::ColourOf(1)) << "lower half first";
        // Division 3 draws B, the lower half, before A. Pointing down, the lower half is the
        // 3-point triangle and the upper half has 4 points; pointing up, they swap.
        EXPECT_EQ(polygons[0].points.size(), down ? 3u : 4u) << "lower half";
        EXPECT_EQ(polygons[1].points.size(), down ? 4u : 3u) << "upper half";
    }
}

TEST(GridOutlines, CircleHalvesArePiesWithLabelsBetweenCentreAndDiagonal) {
    // p = 2660: r = 1330 / sqrt(2) = 940.45, so D3 = (390, -2270) and D1 = (2270, -390).
    Recorded r;
    const LetterStyle style;
    Draw(r, PavingPattern::Circles, Divided(1, 2), {0, 0, 2660, true}, style);  // A: lower right
    const auto pies = r.dc.Calls(DrawCall::Kind::Pie);
    ASSERT_EQ(pies.size(), 1u);
    // The pie's box is the whole tile, and its two radial ends are the diagonal points D3 and D1.
    EXPECT_EQ(pies[0].rect, (CRect{0, 0, 2660, -2660}));
    EXPECT_EQ(pies[0].points, (std::vector<CPoint>{{390, -2270}, {2270, -390}}));
    // The label box reaches from the centre (1330, -1330) out to D1's x and D3's y.
    EXPECT_EQ(r.labels.at(0).rect, (CRect{1330, -1330, 2270, -2270}));
}

TEST(GridOutlines, ScalesDrawOnlyArcsAndLinesSoNothingIsFilled) {
    for (const PavingPattern pattern : {PavingPattern::Scales1, PavingPattern::Scales2}) {
        for (int division = 0; division <= 6; ++division) {
            Recorded r;
            const LetterStyle style(true);
            Draw(r, pattern, Divided(division), {0, 0, 2660, true}, style);
            // Every division of both scale patterns is checked, and each must still draw at least
            // one arc.
            for (const DrawCall& call : r.dc.Calls()) {
                EXPECT_TRUE(call.kind != DrawCall::Kind::Polygon &&
                            call.kind != DrawCall::Kind::Rectangle &&
                            call.kind != DrawCall::Kind::Ellipse &&
                            call.kind != DrawCall::Kind::Pie)
                    << Name(pattern, division, true) << ": " << call.Describe().toStdString();
            }
            EXPECT_FALSE(r.dc.Calls(DrawCall::Kind::Arc).empty());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Which pieces are drawn, in which order, in which brush and label font.

TEST(GridOutlines, PiecesFollowTheDrawingOrderAndTheAbsentCodes) {
    struct Case {
        int division;
        int absent;
        std::vector<int> pieces;  // drawn, in order (A = 0)
    };
    // Division 5 draws D, C, A, B, and division 6 draws C, A, B, D, while absent codes drop pieces
    // from these orders. Some codes, such as 5 for division 1 or 16 for division 5, drop every
    // piece, and division 9 draws only piece A.
    const Case cases[] = {
        {0, 0, {0}},       {0, 3, {}},     {1, 0, {0, 1}},       {1, 1, {1}},
        {1, 2, {0}},       {1, 5, {}},     {2, 4, {0}},          {2, 3, {1}},
        {3, 0, {1, 0}},    {3, 4, {0}},    {4, 2, {1}},          {5, 0, {3, 2, 0, 1}},
        {5, 9, {3, 2, 1}}, {5, 3, {2, 0}}, {6, 0, {2, 0, 1, 3}}, {6, 11, {0, 1, 3}},
        {6, 13, {}},       {5, 16, {}},    {9, 0, {0}},
    };
    const LetterStyle style(true);
    for (const Case& c : cases) {
        Recorded r;
        Draw(r, PavingPattern::Squares, Divided(c.division, c.absent), {0, 0, 2660, true}, style);
        std::vector<int> filled;
        for (const DrawCall& call : r.dc.Calls()) {
            if (call.kind != DrawCall::Kind::Polygon && call.kind != DrawCall::Kind::Rectangle)
                continue;
            for (int colour = 0; colour < 4; ++colour) {
                // The fill colour is traced back to its piece through Divided's colours 0 to 3.
                if (call.brush.colour == LetterStyle::ColourOf(uint8_t(colour)))
                    filled.push_back(colour);
            }
            // Every filled piece is outlined with the joint pen.
            EXPECT_EQ(call.pen, kJointPen);
        }
        std::vector<int> labelled;
        for (const GridLabel& label : r.labels) labelled.push_back(label.colour);
        EXPECT_EQ(filled, c.pieces) << "division " << c.division << " code " << c.absent;
        // Labels come in the same order and number as the fills.
        EXPECT_EQ(labelled, c.pieces) << "division " << c.division << " code " << c.absent;
    }
}

TEST(GridOutlines, TileGivesBackThePenAndBrushItFound) {
    CRecordingDC dc;
    const CPen pagePen(PS_SOLID, 7, MakeColorRef(1, 2, 3));
    const CBrush pageBrush = CBrush::Solid(MakeColorRef(4, 5, 6));
    dc.SelectObject(pagePen);
    dc.SelectObject(pageBrush);
    std::vector<GridLabel> labels;
    DrawGridTileOutlines(dc, {0, 0, 2660, true}, Divided(6), PavingPattern::Scales2, kPens,
                         LetterStyle(true), labels);
    // Scales2 with division 6 changes pen and brush while drawing, yet the page pen and brush
    // selected beforehand must be current again afterwards.
    EXPECT_EQ(dc.GetCurrentPen(), pagePen);
    EXPECT_EQ(dc.GetCurrentBrush(), pageBrush);
}

TEST(GridOutlines, LabelFontSlotsFollowPatternAndPieceCount) {
    struct Case {
        PavingPattern pattern;
        int whole, two, four;
    };
    // Divisions 2 and 4 have two pieces, and 5 and 6 have four. The slot never falls as pieces get
    // smaller: it runs from 0 for a whole tile (1 for scales) up to 3 for four-piece triangles and
    // scales.
    const Case cases[] = {
        {PavingPattern::Squares, 0, 1, 1},   {PavingPattern::CrossedJoints, 0, 1, 1},
        {PavingPattern::Squares45, 0, 1, 2}, {PavingPattern::Hexagons, 0, 1, 2},
        {PavingPattern::Circles, 0, 1, 2},   {PavingPattern::Triangles, 0, 1, 3},
        {PavingPattern::Scales1, 1, 2, 3},   {PavingPattern::Scales2, 1, 2, 3},
    };
    const LetterStyle style;
    for (const Case& c : cases) {
        const std::pair<int, int> divisions[] = {
            {0, c.whole}, {2, c.two}, {4, c.two}, {5, c.four}, {6, c.four}};
        for (const auto& [division, slot] : divisions) {
            Recorded r;
            Draw(r, c.pattern, Divided(division), {0, 0, 2660, true}, style);
            ASSERT_FALSE(r.labels.empty());
            for (const GridLabel& label : r.labels)
                EXPECT_EQ(label.fontSlot, slot) << Name(c.pattern, division, true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Arc joints.

TEST(DrawArcJoint, DrawsTheArcThenTheChordShortenedInWhite) {
    struct Case {
        CPoint from, to;
        CPoint q1, q2;
    };
    // d = 80 x 1.45 = 116.
    const Case cases[] = {
        {{2660, -1330}, {0, -1330}, {2544, -1330}, {116, -1330}},  // horizontal
        {{500, 0}, {500, -1000}, {500, -116}, {500, -884}},        // vertical
        {{0, 0}, {1000, -1000}, {82, -82}, {918, -918}},           // slanted
        {{1000, -1000}, {0, 0}, {918, -918}, {82, -82}},           // and back
    };
    // On the slanted chord, 116 at 45 degrees moves 116 / sqrt(2) = 82 on each axis, giving (82,
    // -82) and (918, -918).
    for (const Case& c : cases) {
        CRecordingDC dc;
        dc.SelectObject(kJointPen);
        // Clearing the record after selecting the joint pen leaves the arc as the first recorded
        // call.
        dc.Clear();
        const CRect box{0, 0, 2660, -2660};
        DrawArcJoint(dc, box, c.from, c.to, kPens);
        const auto& calls = dc.Calls();
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[0].kind, DrawCall::Kind::Arc);
        EXPECT_EQ(calls[0].rect, box);
        EXPECT_EQ(calls[0].points, (std::vector<CPoint>{c.from, c.to}));
        EXPECT_EQ(calls[0].pen, kJointPen);
        const auto lines = dc.Calls(DrawCall::Kind::LineTo);
        const auto moves = dc.Calls(DrawCall::Kind::MoveTo);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(moves.size(), 1u);
        // The white chord runs from q1 to q2, each 116 in from its end.
        EXPECT_EQ(moves[0].points.at(0), c.q1);
        EXPECT_EQ(lines[0].points.at(0), c.q2);
        EXPECT_EQ(lines[0].pen, kWhitePen);
        // The joint pen is selected again after the white chord.
        EXPECT_EQ(dc.GetCurrentPen(), kJointPen);
    }
}

TEST(DrawArcJoint, ChordNoLongerThanTheTwoEndsKeepsItsInk) {
    // Shortening a chord of 200 by 116 at either end would turn it round.
    CRecordingDC dc;
    // The chord here is 200 long, not more than 2 x 116 = 232, so only the arc is drawn.
    DrawArcJoint(dc, {0, 0, 400, -400}, {0, -200}, {200, -200}, kPens);
    EXPECT_EQ(dc.Calls(DrawCall::Kind::Arc).size(), 1u);
    EXPECT_TRUE(dc.Calls(DrawCall::Kind::LineTo).empty());
}

}  // namespace
