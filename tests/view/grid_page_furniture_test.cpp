/*
 * Checks the furniture drawn around a laying-grid print page: the three fonts picked from tile
 * size and text unit, the header band, the numbered neighbour boxes with their arrows, and the
 * ruler numbers. Each drawing test draws into a CRecordingDC and compares its recorded calls
 * (kind, text, rect, format, font) with expected values. Fonts are told apart only by face name,
 * so Fonts() gives each slot a face named after it. kA4 is the shared frame for the header and
 * neighbour tests.
 */
#include "view/print/grid_page_furniture.h"
#include "platform/drawing_recorder.h"
#include "view/print/grid_layout.h"

#include <gtest/gtest.h>

namespace {

// A4 in hundredths of a millimetre, pitch 2660.
const GridPageFrame kA4 = {21000, 29700, 1000, 1064, 600};

// Fonts are told apart by their face names here.
QString Face(const LogFontRecord& font) {
    return font.FaceName();
}

// Margin, date and label slots, each with a distinct face, so a recorded call's font shows which
// slot it came from.
GridPageFonts Fonts() {
    return {MakeLogFont(1000, "margin", true), MakeLogFont(400, "date"), MakeLogFont(562, "label")};
}

TEST(GridPageFurniture, FontsForTileSizeAndTextUnit) {
    // With tile size 2500 and text unit 600 the margin font is 1000 high and the date font 400,
    // while the label font passed in comes back unchanged at 562.
    const GridPageFonts metric = GridPageFontsFor(2500, 600, MakeLogFont(562, "label"));
    EXPECT_EQ(metric.margin.lfHeight, 1000);
    EXPECT_EQ(metric.margin.lfItalic, 1);
    EXPECT_EQ(metric.margin.FaceName(), "Arial Unicode MS");
    EXPECT_EQ(metric.date.lfHeight, 400);
    EXPECT_EQ(metric.date.lfItalic, 0);
    EXPECT_EQ(metric.label.lfHeight, 562);
    // A smaller tile and text unit shrink both the margin and date heights, and an empty label
    // font is accepted.
    const GridPageFonts imperial = GridPageFontsFor(1001, 236, {});
    EXPECT_EQ(imperial.margin.lfHeight, 400);  // 500 x 0.8
    EXPECT_EQ(imperial.date.lfHeight, 157);
}

TEST(GridPageFurniture, HeaderAndDateLine) {
    EXPECT_EQ(GridPageHeaderText("Grid", 3, 5), "Grid 3 (5)");
    EXPECT_EQ(GridPageDateText("Garden", QDateTime(QDate(2026, 3, 7), QTime(9, 5))),
              "Garden - 07/03/26 09:05");

    CRecordingDC dc;
    const GridPageFonts fonts = Fonts();
    DrawGridPageHeader(dc, kA4, fonts, "Grid 3 (5)", "Garden - 07/03/26 09:05");
    const auto texts = dc.Calls(DrawCall::Kind::DrawText);
    ASSERT_EQ(texts.size(), 2u);
    // The band fills the top margin, y 0 down to -1000 (y falls downwards), from x 2564 to the
    // page's right edge at 21000; both texts share it.
    const CRect band{1500 + 1064, 0, 21000, -1000};
    EXPECT_EQ(texts[0].rect, band);
    EXPECT_EQ(texts[0].format, DT_SINGLELINE);
    EXPECT_EQ(Face(texts[0].font), "margin");
    EXPECT_EQ(texts[1].rect, band);
    // The title is left-aligned in the margin font and the date line right-aligned in the date
    // font.
    EXPECT_EQ(texts[1].format, DT_SINGLELINE | DT_RIGHT);
    EXPECT_EQ(Face(texts[1].font), "date");
    // The header is expected to leave the label font selected when it returns.
    EXPECT_EQ(Face(dc.GetCurrentFont()), "label");
}

// Each mark is a box plus an arrow (shaft start, tip and two head points). For Left, the box spans
// the frame margin 1000 to 1000 + 1064 and is centred on the page's mid-height -14850. The arrow
// lies below it at y -16050 and points outwards to x 1133, with heads 400 above and below x 1487.
TEST(GridPageFurniture, NeighbourBoxesAndArrows) {
    struct Case {
        GridSide side;
        GridNeighbourMark mark;
    };
    const Case cases[] = {
        {GridSide::Left,
         {{1000, -14250, 2064, -15450},
          {1931, -16050},
          {1133, -16050},
          {1487, -15650},
          {1487, -16450}}},
        {GridSide::Right,
         {{19936, -14250, 21000, -15450},
          {20069, -16050},
          {20867, -16050},
          {20513, -15650},
          {20513, -16450}}},
        {GridSide::Up,
         {{9900, -1000, 11100, -2064}, {9300, -1914}, {9300, -850}, {8900, -1204}, {9700, -1204}}},
        {GridSide::Down,
         {{9900, -28636, 11100, -29700},
          {9300, -28786},
          {9300, -29550},
          {8900, -29196},
          {9700, -29196}}},
    };
    for (const Case& c : cases) {
        const GridNeighbourMark mark = GridNeighbourMarkOf(kA4, c.side);
        // The side is cast to int so a failing expectation names the case.
        const int side = int(c.side);
        EXPECT_EQ(mark.box, c.mark.box) << side;
        EXPECT_EQ(mark.shaftStart, c.mark.shaftStart) << side;
        EXPECT_EQ(mark.tip, c.mark.tip) << side;
        EXPECT_EQ(mark.head1, c.mark.head1) << side;
        EXPECT_EQ(mark.head2, c.mark.head2) << side;
    }
}

// A neighbour number of -1, or an empty set, draws nothing on that side; the drawn numbers keep
// the given side order.
TEST(GridPageFurniture, OnlyExistingNeighboursAreMarked) {
    struct Case {
        GridNeighbours neighbours;
        QStringList numbers;
    };
    const Case cases[] = {
        {{4, 6, 2, 8}, {"4", "6", "2", "8"}},
        {{-1, 2, -1, 4}, {"2", "4"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        CRecordingDC dc;
        const GridPageFonts fonts = Fonts();
        DrawGridNeighbours(dc, kA4, fonts, c.neighbours);
        QStringList numbers;
        for (const DrawCall& call : dc.Calls(DrawCall::Kind::DrawText)) {
            numbers << call.text;
            EXPECT_EQ(Face(call.font), "margin");
            EXPECT_EQ(call.format, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
        EXPECT_EQ(numbers, c.numbers);
        // Each drawn mark costs three LineTo calls (shaft and two head strokes): four neighbours
        // give 12.
        EXPECT_EQ(dc.Calls(DrawCall::Kind::LineTo).size(), size_t(3 * c.numbers.size()));
    }
}

TEST(GridPageFurniture, RulerNumbersCountFromOne) {
    // The plate starts at column 12 and row 0, and the page covers columns 12 to 14 and rows 0 to
    // 1. The page therefore touches the plate's first row and first column, so both rulers are
    // drawn.
    const GridPageWalk walk{PavingPattern::Squares, LayingMethod::Indirect, 12, 2660, 1000, 1064,
                            {12, 0, 24, 12},        {12, 0, 15, 2}};
    CRecordingDC dc;
    DrawGridRulers(dc, WalkGridPage(walk), Fonts());
    QStringList numbers;
    for (const DrawCall& call : dc.Calls(DrawCall::Kind::DrawText)) numbers << call.text;
    // Column by column: over column 12 its number, beside it rows 0 and 1; then columns 13, 14.
    EXPECT_EQ(numbers, (QStringList{"13", "1", "2", "14", "15"}));
}

}  // namespace
