#include "model/plates/plate.h"
#include "model/raster/numeric.h"
#include "platform/drawing_recorder.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = MakeColorRef(255, 0, 0);
constexpr COLORREF kGreen = MakeColorRef(0, 255, 0);

CPlaque MakePlate(int pattern, double firstColumn, double firstRow, double endColumn,
                  double endRow) {
    CPlaque plate;
    plate.pattern = pattern;
    plate.firstColumn = firstColumn;
    plate.firstRow = firstRow;
    plate.endColumn = endColumn;
    plate.endRow = endRow;
    return plate;
}

// The outline as (x1, y1, x2, y2) from the recorded MoveTo and the LineTo to the far corner.
CRect Outline(const CRecordingDC& dc) {
    const auto moves = dc.Calls(DrawCall::Kind::MoveTo);
    const auto lines = dc.Calls(DrawCall::Kind::LineTo);
    if (moves.size() != 1 || lines.size() != 4) return {-1, -1, -1, -1};
    return {moves[0].points[0].x, moves[0].points[0].y, lines[1].points[0].x, lines[1].points[0].y};
}

TEST(CPlaque, StartsWithItsInitialValues) {
    const CPlaque plate;
    EXPECT_EQ(plate.number, 0);
    EXPECT_EQ(plate.outlineColour, kRed);
    EXPECT_EQ(plate.pattern, 0);
    EXPECT_EQ(plate.firstPage, -1);
    EXPECT_EQ(plate.lastPage, -1);
    EXPECT_EQ(plate.firstColumn, 0);
    EXPECT_EQ(plate.endColumn, 0);
    EXPECT_EQ(plate.firstRow, 0);
    EXPECT_EQ(plate.endRow, 0);
}

TEST(CPlaque, DrawsItsOutlineWithAPenItGivesBack) {
    CPlaque plate = MakePlate(0, 0, 0, 12, 12);
    plate.outlineColour = kGreen;
    CRecordingDC dc;
    EXPECT_EQ(plate.Draw(dc, 10, 12, 12, false, false, 0, 0, 0, 0, false, 1), 1);
    const QStringList expected = {
        "Pen solid 2 0x00ff00", "MoveTo 1,1",          "LineTo 119,1",        "LineTo 119,119",
        "LineTo 1,119",         "LineTo 1,1",          "TextColour 0x00ff00", "BkMode transparent",
        "Pen solid 0 0x000000", "TextColour 0x000000",
    };
    EXPECT_EQ(dc.Trace(), expected);
}

// A plate covering the whole 12 x 12 design at tile size 10, in every pattern: the offset
// patterns stop at column 11 and, all but two, at row 11, whose bottom edge then lies just
// below the last row's start; everywhere else the edge stays inside the plate.
TEST(CPlaque, OutlinesTheWholeDesignInEveryPattern) {
    const struct {
        int pattern;
        CRect thin;
        CRect thick;
    } cases[] = {
        {0, {1, 1, 119, 119}, {2, 2, 118, 118}}, {1, {1, 1, 109, 56}, {2, 2, 108, 57}},
        {2, {1, 1, 109, 100}, {2, 2, 108, 101}}, {3, {1, 1, 109, 59}, {2, 2, 108, 58}},
        {4, {1, 1, 109, 78}, {2, 2, 108, 79}},   {5, {1, 1, 109, 56}, {2, 2, 108, 57}},
        {6, {1, 1, 109, 56}, {2, 2, 108, 57}},   {7, {1, 1, 109, 119}, {2, 2, 108, 118}},
    };
    for (const auto& c : cases) {
        CPlaque plate = MakePlate(c.pattern, 0, 0, 12, 12);
        for (const bool thick : {false, true}) {
            CRecordingDC dc;
            plate.Draw(dc, 10, 12, 12, false, false, 0, 0, 0, 0, thick, 1);
            EXPECT_EQ(Outline(dc), thick ? c.thick : c.thin)
                << "pattern " << c.pattern << (thick ? " thick" : " thin");
            EXPECT_EQ(dc.Calls(DrawCall::Kind::Pen).front().pen.width, thick ? 4 : 2);
        }
    }
}

// A thick outline at the bottom of a square design stays above the design's last pixel row
// (the outline is 4 pixels wide and centred on its edge).
TEST(CPlaque, KeepsAThickOutlineInsideTheDesignAtItsBottomEdge) {
    for (const int pattern : {0, 3, 7}) {
        CPlaque plate = MakePlate(pattern, 0, 6, 6, 12);
        CRecordingDC dc;
        plate.Draw(dc, 10, 12, 12, false, false, 0, 0, 0, 0, true, 1);
        const int designHeight = PatternHeight(pattern, 10, 12, 0);
        EXPECT_LE(Outline(dc).bottom + 2, designHeight) << pattern;
    }
}

TEST(CPlaque, FollowsTheScrollPositionOffsetsAndDivisor) {
    const struct {
        int pattern;
        double firstColumn, firstRow, endColumn, endRow;
        int a, firstVisibleColumn, firstVisibleRow, xOffset, yOffset, divisor;
        CRect expected;
    } cases[] = {
        {0, 12, 12, 24, 24, 10, 5, 3, 0, 0, 1, {71, 91, 189, 209}},
        {0, 12, 12, 24, 24, 10, 5, 3, 7, -4, 1, {78, 87, 196, 205}},
        {0, 12, 12, 24, 24, 20, 5, 3, 0, 0, 2, {71, 91, 189, 209}},
        // Squares45 rows are half a tile apart; the plate ends above the last row.
        {1, 0, 12, 12, 18, 10, 0, 10, 0, 0, 1, {1, 11, 119, 39}},
        // A plate reaching past the design in an offset pattern stops at column C - 1.
        {4, 12, 0, 30, 12, 10, 0, 0, 0, 0, 1, {121, 1, 229, 83}},
        // Scrolled partly off the left, the plate's left edge lies off the view too.
        {4, 0, 0, 12, 12, 10, 3, 0, 0, 0, 1, {-29, 1, 89, 83}},
        {7, 0, 0, 12, 12, 10, 5, 0, 0, 0, 1, {-49, 1, 69, 119}},
    };
    for (const auto& c : cases) {
        CPlaque plate = MakePlate(c.pattern, c.firstColumn, c.firstRow, c.endColumn, c.endRow);
        CRecordingDC dc;
        plate.Draw(dc, c.a, 24, 24, false, false, c.firstVisibleColumn, c.firstVisibleRow,
                   c.xOffset, c.yOffset, false, c.divisor);
        EXPECT_EQ(Outline(dc), c.expected) << c.pattern << " a=" << c.a;
    }
}

TEST(CPlaque, WritesItsNumberCentredInTheOutline) {
    CPlaque plate = MakePlate(0, 0, 0, 12, 12);
    plate.number = 7;
    CRecordingDC dc;
    const LogFontRecord before = dc.GetCurrentFont();
    plate.Draw(dc, 10, 12, 12, false, true, 0, 0, 0, 0, false, 1);
    const auto fonts = dc.Calls(DrawCall::Kind::Font);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font.lfHeight, 25);
    EXPECT_EQ(fonts[0].font.FaceName(), QString());
    EXPECT_EQ(fonts[0].font.lfWeight, 0);
    EXPECT_EQ(fonts[1].font.lfHeight, before.lfHeight);
    const auto texts = dc.Calls(DrawCall::Kind::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Describe(), "DrawText \"7\" 1,1,119,119 0x125");
    EXPECT_EQ(texts[0].textColour, kRed);
    EXPECT_EQ(texts[0].font.lfHeight, 25);
}

TEST(CPlaque, DrawsEverythingInBlackWhenAsked) {
    CPlaque plate = MakePlate(0, 0, 0, 12, 12);
    plate.outlineColour = kGreen;
    CRecordingDC dc;
    plate.Draw(dc, 10, 12, 12, true, true, 0, 0, 0, 0, false, 1);
    EXPECT_EQ(dc.Calls(DrawCall::Kind::Pen).front().pen.colour, 0u);
    EXPECT_EQ(dc.Calls(DrawCall::Kind::DrawText).front().textColour, 0u);
}

// Plates that start at the last column or row an offset pattern draws (or beyond the design)
// hold no tile to outline.
TEST(CPlaque, DrawsNothingForAPlateWithoutDrawableTiles) {
    const struct {
        int pattern;
        double firstColumn, firstRow, endColumn, endRow;
    } cases[] = {
        {1, 11, 0, 12, 12},                      // Squares45 stops at column 11
        {1, 0, 11, 12, 12},                      // and at row 11
        {4, 11, 0, 12, 12}, {3, 0, 12, 12, 13},  // triangles run to row 12 of 12
        {0, 12, 0, 13, 12},                      // beyond a square design
    };
    for (const auto& c : cases) {
        CPlaque plate = MakePlate(c.pattern, c.firstColumn, c.firstRow, c.endColumn, c.endRow);
        CRecordingDC dc;
        EXPECT_EQ(plate.Draw(dc, 10, 12, 12, false, true, 0, 0, 0, 0, false, 1), 1);
        EXPECT_TRUE(dc.Calls().empty()) << c.pattern << ": " << dc.Trace().join("; ").toStdString();
    }
    // The last column of a square design is still a plate of its own.
    CPlaque last = MakePlate(0, 11, 0, 12, 12);
    CRecordingDC dc;
    last.Draw(dc, 10, 12, 12, false, false, 0, 0, 0, 0, false, 1);
    EXPECT_EQ(Outline(dc), (CRect{111, 1, 119, 119}));
}

}  // namespace
