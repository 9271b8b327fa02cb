/*
 * Checks the helpers in numeric.h: rounding with saturation, a two-state random generator, the
 * text colour chosen for a swatch, swap and font-copy routines, plane geometry, and the pattern
 * metrics that turn tile counts into pixel lengths and back for each paving pattern. Most tests
 * are tables of inputs and expected results. The last two sweep every pattern, first to show that
 * PatternWidth and PatternColumnsIn undo each other, then to show that extreme tile sizes give
 * defined, saturated results.
 */
#include "model/raster/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RoundToInt, UsesTheConstantJustBelowAHalf) {
    const struct {
        double x;
        int expected;
    } cases[] = {
        {2.5, 2},     {2.5002, 3}, {-2.5, -2}, {-2.5002, -3},     {0.4, 0},           {0.0, 0},
        {2.50005, 2}, {7.6, 8},    {-0.6, -1}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
    };
    // 2.5 goes down and 2.5002 goes up, while 2.50005 still goes down: the added constant lies
    // just under a half, and negative values mirror the positive ones.
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
    // Values out of the int32 range saturate at its limits, and NaN gives 0.
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), INT32_MAX);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(3.14159, 2), 3.14);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-1.005, 1), -1.0);
}

TEST(NextRandom, FollowsTheCombinedGenerator) {
    // From states (1, 1), one step gives 40014 and 40692, and the result is their difference,
    // offset by 2147483562, scaled into (0, 1).
    int32_t s1 = 1, s2 = 1;
    const double r = NextRandom(s1, s2);
    EXPECT_EQ(s1, 40014);
    EXPECT_EQ(s2, 40692);
    EXPECT_DOUBLE_EQ(r, (40014.0 - 40692.0 + 2147483562.0) * 4.656613e-10);

    // A long run stays in (0, 1) and keeps both states non-negative.
    RandomState state{12345, 67890};
    for (int i = 0; i < 100000; ++i) {
        const double v = NextRandom(state);
        ASSERT_GT(v, 0.0);
        ASSERT_LT(v, 1.0);
        ASSERT_GE(state.state1, 0);
        ASSERT_GE(state.state2, 0);
    }
}

TEST(ContrastTextColour, PicksWhiteOverDarkSwatches) {
    // Black text (0) goes on swatches whose L is 145 or more and white (0xFFFFFF) below that; the
    // 154 and 153 greys pin the boundary.
    EXPECT_EQ(ContrastTextColour(MakeColorRef(0, 0, 0)), 0xFFFFFFu);
    EXPECT_EQ(ContrastTextColour(MakeColorRef(255, 255, 255)), 0u);
    EXPECT_EQ(ContrastTextColour(MakeColorRef(255, 0, 0)), 0xFFFFFFu);      // L = 120
    EXPECT_EQ(ContrastTextColour(MakeColorRef(192, 192, 192)), 0u);         // L = 181
    EXPECT_EQ(ContrastTextColour(MakeColorRef(154, 154, 154)), 0u);         // L = 145 exactly
    EXPECT_EQ(ContrastTextColour(MakeColorRef(153, 153, 153)), 0xFFFFFFu);  // L = 144
}

TEST(SmallRoutines, SwapAndCopyFont) {
    uint8_t a = 1, b = 2;
    SwapBytes(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    int32_t i = -5, j = 9;
    SwapInts(i, j);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(j, -5);

    LogFontRecord source;
    source.lfHeight = -14;
    source.lfWeight = 700;
    source.lfItalic = 1;
    source.lfPitchAndFamily = 0x22;
    source.SetFaceName("Serif");
    LogFontRecord target;
    target.SetFaceName("A much longer face name");
    // A short face name is copied over a longer one, so the copy has to clear the old name's tail,
    // checked here at byte 10.
    CopyLogFont(source, target);
    EXPECT_EQ(target.lfHeight, -14);
    EXPECT_EQ(target.lfWeight, 700);
    EXPECT_EQ(target.lfItalic, 1);
    EXPECT_EQ(target.lfPitchAndFamily, 0x22);
    EXPECT_EQ(target.FaceName(), "Serif");
    EXPECT_EQ(target.lfFaceName[10], 0);  // no tail of the old name survives
}

TEST(PlaneGeometry, LinesPointsAndCircles) {
    double slope = 0, dx = 0, intercept = 42;
    // Points whose x differ by only 0.0005 count as a vertical line: slope becomes kVerticalSlope,
    // dx becomes 0 and intercept keeps its earlier 42.
    LineThroughPoints(1, 2, 1.0005, 7, slope, dx, intercept);
    EXPECT_EQ(slope, kVerticalSlope);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(intercept, 42);
    // Through (0, 1) and (2, 5): the slope is 4 / 2 = 2 and the intercept is 1 at x = 0.
    LineThroughPoints(0, 1, 2, 5, slope, dx, intercept);
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_DOUBLE_EQ(intercept, 1);

    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5);
    // A distance this small comes back as exactly 0.
    EXPECT_EQ(PointDistance(1, 1, 1 + 1e-7, 1), 0);
    // NearerPoint returns whichever of the last two points lies closer to the first, in either
    // argument order.
    EXPECT_EQ(NearerPoint(0, 0, 1, 0, 5, 0), (PointD{1, 0}));
    EXPECT_EQ(NearerPoint(0, 0, 5, 0, 1, 0), (PointD{1, 0}));
    EXPECT_EQ(NearerPoint(0, 0, -2, 0, 2, 0), (PointD{2, 0}));  // a tie gives b

    PointD p1, p2;
    IntersectLineCircle(0, 0, 0, 0, 4, p1, p2);  // y = 0 through a circle of radius 2
    EXPECT_DOUBLE_EQ(p1.x, -2);
    EXPECT_DOUBLE_EQ(p2.x, 2);
    EXPECT_DOUBLE_EQ(p1.y, 0);
    IntersectLineCircle(0, 2, 0, 0, 4, p1, p2);  // tangent at (0, 2)
    EXPECT_DOUBLE_EQ(p1.x, 0);
    EXPECT_DOUBLE_EQ(p2.x, 0);
    EXPECT_DOUBLE_EQ(p1.y, 2);
    IntersectLineCircle(0, 10, 0, 0, 4, p1, p2);  // misses
    // With no intersection, both outputs are set to (-1, -1).
    EXPECT_EQ(p1, (PointD{-1, -1}));
    EXPECT_EQ(p2, (PointD{-1, -1}));
}

TEST(PatternMetrics, OverlapsAndHeights) {
    EXPECT_EQ(CircleOverlap(12), 2);
    EXPECT_EQ(HexagonOverlap(8), 3);
    EXPECT_EQ(HexagonOverlap(12), 3);
    EXPECT_EQ(PatternHeight(PavingPattern::Circles, 12, 5, 0), 50);
    EXPECT_EQ(PatternHeight(PavingPattern::Hexagons, 8, 4, 0), 20);
    // For triangles at tile size 10, a seventh row adds no height to six.
    EXPECT_EQ(PatternHeight(PavingPattern::Triangles, 10, 7, 0),
              PatternHeight(PavingPattern::Triangles, 10, 6, 0));
    // Zero columns give 0, and negative counts are not clamped: -2 squares of 10 give -20.
    EXPECT_EQ(PatternWidth(PavingPattern::Squares45, 10, 0, 0), 0);
    EXPECT_EQ(PatternWidth(PavingPattern::Squares, 10, -2, 0), -20);
}

// The trim t: added to pattern 1's height, subtracted for 4, 5 and 6, unused for the others;
// in tiles for widths, in pixels for heights.
TEST(PatternMetrics, TrimPerPattern) {
    const double s = 10;
    const struct {
        int pattern;
        int width;   // of 6 columns, trim 1
        int height;  // of 6 rows, trim 1
    } cases[] = {
        {0, 60, 60}, {1, 50, 31}, {2, 50, 54}, {3, 50, 30},
        {4, 50, 41}, {5, 50, 29}, {6, 50, 29}, {7, 50, 60},
    };
    // Pattern 0 is the only one whose 6 columns fill the full 60 pixels; the heights vary with
    // each pattern's row pitch and its use of the trim.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(PatternWidth(c.pattern, s, 6, 1), c.width);
        EXPECT_EQ(PatternHeight(c.pattern, s, 6, 1), c.height);
    }
}

TEST(PatternMetrics, CountsThatFitInPixels) {
    const double s = 10;
    const struct {
        int pattern;
        int columns;  // in 95 pixels, trim 1
        int rows;     // in 95 pixels, trim 1
    } cases[] = {
        {0, 9, 9},  {1, 8, 18}, {2, 9, 10}, {3, 9, 18},
        {4, 9, 12}, {5, 9, 18}, {6, 9, 18}, {7, 10, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(PatternColumnsIn(c.pattern, s, 95, 1), c.columns);
        EXPECT_EQ(PatternRowsIn(c.pattern, s, 95, 1), c.rows);
    }
    // Pattern numbers outside the known range give a count of 0.
    EXPECT_EQ(PatternColumnsIn(8, s, 95, 0), 0);
    EXPECT_EQ(PatternRowsIn(-1, s, 95, 0), 0);
}

// A counted length converted back to a count gives the count again: the view, the plates and
// printing rely on the two directions agreeing.
TEST(PatternMetrics, CountsAndLengthsAgree) {
    // Only trim 0 is checked: the width measured for n columns, with n from 2 to 38 in steps of 3,
    // must give back exactly n.
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        for (double s : {4.0, 10.0, 13.0, 32.0}) {
            for (int n = 2; n < 40; n += 3) {
                const int w = PatternWidth(pattern, s, n, 0);
                ASSERT_EQ(PatternColumnsIn(pattern, s, w, 0), n) << pattern << " " << s;
            }
        }
    }
}

// Degenerate tile sizes never divide by zero or convert an infinite value.
TEST(PatternMetrics, DegenerateTileSizesGiveDefinedResults) {
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        // Zero, tiny, negative and huge tile sizes are each tried in every pattern.
        for (double s : {0.0, 1.0, 1e-300, -3.0, 1e300}) {
            SCOPED_TRACE(testing::Message() << pattern << " " << s);
            const int columns = PatternColumnsIn(pattern, s, 1000, 1);
            const int rows = PatternRowsIn(pattern, s, 1000, 1);
            const int width = PatternWidth(pattern, s, 1000000, 1);
            const int height = PatternHeight(pattern, s, 1000000, 1);
            if (s == 0) {
                EXPECT_EQ(columns, 0);
                EXPECT_EQ(rows, 0);
            }
            // Lengths beyond the int range saturate rather than wrap (the sanitizer build also
            // checks that no conversion overflows on the way).
            if (s == 1e300) {
                EXPECT_EQ(width, INT32_MAX);
                EXPECT_EQ(height, INT32_MAX);
            }
            if (s == 1e-300) {
                // At a tile size of 1e-300, 1000 pixels hold more columns than an int can count,
                // so the count saturates.
                EXPECT_EQ(columns, INT32_MAX);
            }
            // Widths stay non-negative for non-negative sizes; with a negative size they may go as
            // low as INT32_MIN.
            EXPECT_GE(width, s < 0 ? INT32_MIN : 0);
        }
    }
    // A zero row pitch gives no rows rather than a division by zero.
    EXPECT_EQ(PatternRowsIn(PavingPattern::Hexagons, 1, 100, 0), 0);  // pitch 1 - 1
    EXPECT_EQ(PatternRowsIn(PavingPattern::Squares, 1e-300, 100, 0), INT32_MAX);
}

}  // namespace
