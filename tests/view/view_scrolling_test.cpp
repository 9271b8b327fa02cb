// Scrolling in tiles: the bars for a design and a client area, the steps of each scroll code,
// and the re-centring after a zoom step out.
#include "view/design_view/view_scrolling.h"
#include "model/raster/numeric.h"

#include <gtest/gtest.h>

namespace {

// A Squares design 100 tiles wide and 80 high in a 400 x 300 client at zoom 10.
ViewGeometry Wide() {
    ViewGeometry g;
    g.pattern = PavingPattern::Squares;
    g.zoom = 10;
    g.columns = 100;
    g.rows = 80;
    g.clientWidth = 400;
    g.clientHeight = 300;
    return g;
}

// The thumb stops where the last page fits: 40 of the 100 columns are seen at a time, so the
// first visible column goes up to 60; a view further on is brought back there.
TEST(ViewScrolling, BarsOfADesignWiderThanTheView) {
    const ViewGeometry g = Wide();
    EXPECT_EQ(HorizontalBar(g, 50), (ScrollBarSetting{true, 60, 40, 50}));
    EXPECT_EQ(HorizontalBar(g, 70), (ScrollBarSetting{true, 60, 40, 60}));
    EXPECT_EQ(VerticalBar(g, 5), (ScrollBarSetting{true, 50, 30, 5}));
}

// A design that fits hides the bars, and the view goes back to its first column and row, so
// that no part of the design stays out of sight without a bar to reach it.
TEST(ViewScrolling, ADesignSmallerThanTheViewHidesTheBarsAndGoesHome) {
    ViewGeometry g = Wide();
    g.columns = 30;
    g.rows = 20;
    EXPECT_EQ(HorizontalBar(g, 12), ScrollBarSetting{});
    EXPECT_EQ(VerticalBar(g, 7), ScrollBarSetting{});
}

struct StepCase {
    ScrollCode code;
    int from;
    int thumb;
    int expected;
};

TEST(ViewScrolling, HorizontalStepsOfTheWideDesign) {
    const ViewGeometry g = Wide();
    const StepCase cases[] = {
        {ScrollCode::LineUp, 0, 0, 0},       {ScrollCode::LineUp, 5, 0, 4},
        {ScrollCode::LineDown, 59, 0, 60},   {ScrollCode::LineDown, 60, 0, 60},
        {ScrollCode::PageUp, 30, 0, 0},      {ScrollCode::PageUp, 50, 0, 10},
        {ScrollCode::PageDown, 10, 0, 50},   {ScrollCode::PageDown, 50, 0, 60},
        {ScrollCode::ThumbTrack, 3, 42, 42}, {ScrollCode::ThumbPosition, 3, 17, 17},
        {ScrollCode::Top, 44, 0, 0},         {ScrollCode::Bottom, 3, 0, 60},
        {ScrollCode::EndScroll, 33, 0, 33},  {ScrollCode::ThumbTrack, 3, 500, 60},
        {ScrollCode::LineUp, 60, 0, 59},     {ScrollCode::LineDown, 99, 0, 60},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(ScrollColumn(g, c.code, c.from, c.thumb), c.expected)
            << int(c.code) << " from " << c.from;
}

TEST(ViewScrolling, VerticalStepsStopEarlierForOverlappingRows) {
    ViewGeometry squares = Wide();
    ViewGeometry hexagons = Wide();
    hexagons.pattern = PavingPattern::Hexagons;
    ASSERT_TRUE(HasOverlappingRows(hexagons.pattern));
    ASSERT_FALSE(HasOverlappingRows(squares.pattern));
    const int lastSquares = ScrollRow(squares, ScrollCode::LineDown, 79, 0);
    EXPECT_EQ(lastSquares, 80 - 30);
    // Hexagon rows overlap, so more of them fit: the step down stops at rows - V1 - 1.
    const int visible = RoundToInt(PatternRowsIn(hexagons.pattern, 10, 300, 1));
    EXPECT_EQ(ScrollRow(hexagons, ScrollCode::LineDown, 79, 0), 80 - visible - 1);
    EXPECT_EQ(ScrollRow(hexagons, ScrollCode::Bottom, 0, 0), 80 - visible - 1);
    EXPECT_EQ(ScrollRow(squares, ScrollCode::Bottom, 0, 0), 80 - 30);
    EXPECT_EQ(VerticalBar(hexagons, 0).maximum, 80 - visible - 1);
    EXPECT_EQ(ScrollRow(squares, ScrollCode::PageDown, 0, 0), 30);
}

// A design shorter than the view: no step leads below row 0 or past the last row.
TEST(ViewScrolling, StepsNeverLeaveTheDesign) {
    for (PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons,
                                  PavingPattern::Circles, PavingPattern::Scales2}) {
        ViewGeometry g = Wide();
        g.pattern = pattern;
        g.rows = 3;
        g.columns = 2;
        for (int code = 0; code <= int(ScrollCode::EndScroll); ++code)
            for (int from : {0, 1, 2}) {
                const int row = ScrollRow(g, ScrollCode(code), from, 7);
                const int column = ScrollColumn(g, ScrollCode(code), from, -4);
                EXPECT_GE(row, 0);
                EXPECT_LE(row, 2);
                EXPECT_GE(column, 0);
                EXPECT_LE(column, 1);
            }
    }
    ViewGeometry empty = Wide();
    empty.columns = empty.rows = 0;
    EXPECT_EQ(ScrollRow(empty, ScrollCode::Bottom, 0, 0), 0);
    EXPECT_EQ(ScrollColumn(empty, ScrollCode::Bottom, 0, 0), 0);
}

TEST(ViewScrolling, ZoomOutKeepsTheRightEdge) {
    ViewGeometry g = Wide();
    // From zoom 12 to 10: 33 columns were visible, now 40.
    EXPECT_EQ(RecentreAfterZoomOut(g, {70, 20}).column, 70 + 33 - 40);
    // Clamped at the design's start.
    EXPECT_EQ(RecentreAfterZoomOut(g, {3, 2}).column, 0);
    EXPECT_EQ(RecentreAfterZoomOut(g, {3, 2}).row, 0);
}

}  // namespace
