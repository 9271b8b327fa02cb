/*
 * Tests a device-context style painter (CPainterDC) that draws on Qt paint devices, and a recorder
 * (CRecordingDC) that logs each call as text together with the drawing state in effect. Painter
 * tests make a white canvas at a chosen resolution, draw, and then check single pixels or the
 * bounding box of everything drawn. Most of them draw inside an inner scope so the DC is gone
 * before pixels are read. Resolutions are picked so that one logical unit of the mapping mode
 * under test is a whole number of pixels, which keeps expected rectangles exact.
 */
#include "platform/drawing_painter.h"
#include "platform/drawing_recorder.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// In the recorder's trace a COLORREF prints with red in the low byte, so kRed appears as 0x0000ff.
constexpr COLORREF kRed = MakeColorRef(255, 0, 0);
constexpr COLORREF kGreen = MakeColorRef(0, 255, 0);
// The background every ink check compares against.
const QRgb kWhite = qRgb(255, 255, 255);

// A white canvas at the given resolution: at 2540 dpi a hundredth of a millimetre is one
// pixel, at 1000 dpi a thousandth of an inch.
QImage Canvas(int width, int height, int dpi = 96, QRgb fill = kWhite) {
    // Format_RGB32 makes pixel() return opaque values that compare directly with qRgb results.
    QImage image(width, height, QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254. For example, 2540 dpi gives exactly 100000, while 96 dpi
    // gives 3779.53, which rounds to 3780.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(fill);
    return image;
}

// Any colour other than pure white counts as ink, including grey, black and antialiased edges.
bool Inked(const QImage& image, int x, int y) {
    return image.pixel(x, y) != kWhite;
}

// Whether any pixel within `radius` of (x, y) differs from white.
bool InkNear(const QImage& image, int x, int y, int radius = 1) {
    // The neighbourhood is a square of side 2 * radius + 1, so radius 1 probes a 3 by 3 block;
    // points off the image are skipped by valid().
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (image.valid(x + dx, y + dy) && Inked(image, x + dx, y + dy)) return true;
        }
    }
    return false;
}

// The smallest rectangle holding every pixel that differs from the background.
QRect InkBounds(const QImage& image, QRgb background = kWhite) {
    // A null QRect united with a pixel gives that pixel, so the result stays null (isEmpty) when
    // nothing was drawn.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Lets tests compare a COLORREF used for drawing with the QRgb that pixel() returns.
QRgb Rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(CPainterDC, FiguresCoverTheirBoxWithoutTheRightAndBottomEdges) {
    const struct {
        const char* name;
        bool ellipse;
        CPen pen;
        CRect box;
        // expected is QRect(x, y, width, height), while box is CRect(left, top, right, bottom).
        // For example, box {2, 3, 12, 9} covers columns 2 to 11 and rows 3 to 8, which is QRect(2,
        // 3, 10, 6).
        QRect expected;
    } cases[] = {
        {"rectangle", false, {}, {2, 3, 12, 9}, {2, 3, 10, 6}},
        {"corners reversed", false, {}, {12, 9, 2, 3}, {2, 3, 10, 6}},
        {"ellipse", true, {}, {0, 0, 12, 12}, {0, 0, 12, 12}},
        {"inside frame", false, {PS_INSIDEFRAME, 3, 0}, {4, 4, 14, 14}, {4, 4, 10, 10}},
        {"inside frame ellipse", true, {PS_INSIDEFRAME, 4, 0}, {4, 4, 24, 24}, {4, 4, 20, 20}},
        {"two pixels", false, {}, {5, 5, 7, 7}, {5, 5, 2, 2}},
    };
    // The inside-frame cases check that a wide PS_INSIDEFRAME pen stays within the box: a width 3
    // pen on {4, 4, 14, 14} inks exactly 10 by 10 pixels from (4, 4).
    for (const auto& c : cases) {
        QImage image = Canvas(30, 30);
        {
            CPainterDC dc(image);
            dc.SelectObject(c.pen);
            if (c.ellipse) {
                dc.Ellipse(c.box);
            } else {
                dc.Rectangle(c.box);
            }
        }
        // The case name tags a failure with the case that produced it.
        EXPECT_EQ(InkBounds(image), c.expected) << c.name;
    }
}

TEST(CPainterDC, FillsWithTheBrushInsideThePen) {
    QImage image = Canvas(30, 20);
    {
        CPainterDC dc(image);
        dc.SelectObject(CBrush::Solid(kRed));
        dc.Rectangle(2, 2, 10, 10);
        // Without a pen the fill stops a pixel short of the right and bottom edges.
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.Rectangle(12, 2, 20, 10);
        dc.SelectObject(CPen::Stock(BLACK_PEN));
        dc.SelectObject(CBrush::Stock(NULL_BRUSH));
        dc.Rectangle(22, 2, 30, 10);
    }
    // With the default pen and a red brush, the left edge at x 2 is black, the inside is red, and
    // x 9 is the last black column because right 10 is left out.
    EXPECT_EQ(image.pixel(2, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), Rgb(kRed));
    EXPECT_EQ(image.pixel(9, 5), qRgb(0, 0, 0));
    // The copy starts at device x 11, so local x 1 is device x 12. A width and height of 7 mean
    // columns 12 to 18 and rows 2 to 8: without a pen the fill also leaves out x 19 and y 9.
    EXPECT_EQ(InkBounds(image.copy(11, 0, 10, 20)), QRect(1, 2, 7, 7));
    // NULL_BRUSH leaves the interior untouched.
    EXPECT_EQ(image.pixel(25, 5), kWhite);
}

TEST(CPainterDC, DrawsLinesFromTheCurrentPositionLeavingOutTheLastPixel) {
    QImage image = Canvas(12, 12);
    {
        CPainterDC dc(image);
        // MoveTo returns the previous position, which is (0, 0) on a fresh DC.
        EXPECT_EQ(dc.MoveTo(1, 1), (CPoint{0, 0}));
        dc.LineTo(8, 1);
        EXPECT_EQ(dc.GetCurrentPosition(), (CPoint{8, 1}));
    }
    // Columns 1 to 7 are inked and the end point x 8 is not, as the next assertion checks.
    for (int x = 1; x < 8; ++x) EXPECT_TRUE(Inked(image, x, 1)) << x;
    EXPECT_FALSE(Inked(image, 8, 1));
    EXPECT_FALSE(Inked(image, 0, 1));
}

TEST(CPainterDC, FillsPolygonsWithTheBrush) {
    QImage image = Canvas(30, 30);
    {
        CPainterDC dc(image);
        dc.SelectObject(CBrush::Solid(kRed));
        const CPoint triangle[] = {{2, 2}, {26, 2}, {2, 26}};
        dc.Polygon(triangle, 3);
    }
    // The hypotenuse runs from (26, 2) to (2, 26), so points with x + y below 28 are inside: (8,
    // 8) sums to 16 and (22, 22) to 44. (2, 14) lies on the left edge, which the pen draws.
    EXPECT_EQ(image.pixel(8, 8), Rgb(kRed));
    EXPECT_EQ(image.pixel(22, 22), kWhite);
    EXPECT_TRUE(Inked(image, 2, 14));
}

// The four quadrants of a circle of radius 20 around (20, 20): upper right, upper left,
// lower left, lower right as seen on the device.
const CPoint kQuadrantProbes[4] = {{30, 10}, {10, 10}, {10, 30}, {30, 30}};

TEST(CPainterDC, DrawsPiesCounterClockwiseFromStartToEnd) {
    const CPoint east{40, 20}, north{20, 0}, west{0, 20}, south{20, 40};
    const struct {
        CPoint start, end;
        std::vector<bool> filled;  // by quadrant, as kQuadrantProbes
    } cases[] = {
        {east, north, {true, false, false, false}},
        {north, east, {false, true, true, true}},
        {west, south, {false, false, true, false}},
        {south, north, {true, false, false, true}},
        {east, east, {true, true, true, true}},
        // Radial points far outside the box count by their direction.
        {{400, 20}, {20, -400}, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        QImage image = Canvas(41, 41);
        {
            CPainterDC dc(image);
            dc.SelectObject(CBrush::Solid(kRed));
            // Counter-clockwise as seen on the device: east to north covers only the upper-right
            // quadrant, north to east goes the long way through three quadrants, and equal start
            // and end points give a full circle.
            dc.Pie(CRect{0, 0, 41, 41}, c.start, c.end);
        }
        for (int q = 0; q < 4; ++q) {
            const CPoint p = kQuadrantProbes[q];
            // Checks whether each probe is red against the expected flag for its quadrant.
            EXPECT_EQ(image.pixel(p.x, p.y) == Rgb(kRed), c.filled[q])
                << "from " << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y
                << " quadrant " << q;
        }
    }
}

TEST(CPainterDC, DrawsArcsCounterClockwiseWithoutRadii) {
    QImage image = Canvas(41, 41);
    {
        CPainterDC dc(image);
        // Going counter-clockwise from west to south sweeps only the lower-left quarter of the
        // circle.
        dc.Arc(CRect{0, 0, 41, 41}, CPoint{0, 20}, CPoint{20, 40});  // west to south
    }
    // On the circle at 45 degrees into each quadrant.
    EXPECT_TRUE(InkNear(image, 6, 34));       // lower left: on the arc
    EXPECT_FALSE(InkNear(image, 34, 6));      // upper right
    EXPECT_FALSE(InkNear(image, 6, 6));       // upper left
    EXPECT_FALSE(InkNear(image, 34, 34));     // lower right
    // A five-pixel radius around the centre would catch the radial lines a pie draws.
    EXPECT_FALSE(InkNear(image, 20, 20, 5));  // no radius towards the centre
}

TEST(CPainterDC, MapsHundredthsOfAMillimetreAndThousandthsOfAnInchWithYUp) {
    const struct {
        int mode;
        int dpi;
        CRect box;
        QRect expected;
    } cases[] = {
        {MM_HIMETRIC, 2540, {10, -10, 30, -40}, {10, 10, 20, 30}},
        {MM_HIMETRIC, 1270, {100, -100, 200, -300}, {50, 50, 50, 100}},
        {MM_HIENGLISH, 1000, {10, -10, 30, -40}, {10, 10, 20, 30}},
        {MM_HIENGLISH, 500, {100, -40, 160, -100}, {50, 20, 30, 30}},
        {MM_TEXT, 500, {10, 10, 30, 40}, {10, 10, 20, 30}},
    };
    for (const auto& c : cases) {
        QImage image = Canvas(200, 200, c.dpi);
        {
            CPainterDC dc(image);
            // SetMapMode returns the previous mode, which is MM_TEXT on a fresh DC.
            EXPECT_EQ(dc.SetMapMode(c.mode), MM_TEXT);
            dc.Rectangle(c.box);
        }
        EXPECT_EQ(InkBounds(image), c.expected) << c.mode << " at " << c.dpi;
    }
}

TEST(CPainterDC, TurnsArcsAsSeenOnThePageWithYUp) {
    QImage image = Canvas(41, 41, 2540);
    {
        CPainterDC dc(image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SelectObject(CBrush::Solid(kRed));
        // From the east to the north of the page: north has the larger y.
        dc.Pie(CRect{0, 0, 41, -41}, CPoint{40, -20}, CPoint{20, 0});
    }
    EXPECT_EQ(image.pixel(30, 10), Rgb(kRed));
    EXPECT_EQ(image.pixel(10, 10), kWhite);
    EXPECT_EQ(image.pixel(30, 30), kWhite);
}

TEST(CPainterDC, ScalesPenWidthsAndFontsWithTheMappingMode) {
    QImage image = Canvas(200, 200, 1270);
    CSize extent;
    {
        CPainterDC dc(image);
        dc.SetMapMode(MM_HIMETRIC);
        // At 1270 dpi one logical unit is half a pixel: the line at y -100 lands on device row 50,
        // and column 100 is logical x 200, inside the line's span of 0 to 300.
        dc.SelectObject(CPen(PS_SOLID, 8, 0));  // 8 hundredths of a millimetre: 4 pixels
        dc.MoveTo(0, -100);
        dc.LineTo(300, -100);
        dc.SelectObject(MakeLogFont(60));  // a cell of 60 units: 30 pixels
        extent = dc.GetTextExtent("Hg");
    }
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) rows += Inked(image, 100, y) ? 1 : 0;
    EXPECT_EQ(rows, 4);
    // GetTextExtent reports logical units, so a 30-pixel cell reads back as about 60.
    EXPECT_NEAR(extent.cy, 60, 2);
}

// A positive height asks for the cell height and a negative one for the character height. A
// character of 30 is therefore a larger font than a cell of 30. A height of 0 still picks a usable
// default.
TEST(CPainterDC, ReadsFontHeightsAsCharacterOrCellHeights) {
    QImage image = Canvas(10, 10);
    CPainterDC dc(image);
    dc.SelectObject(MakeLogFont(30));
    const CSize cell = dc.GetTextExtent("Hg");
    dc.SelectObject(MakeLogFont(-30));
    const CSize character = dc.GetTextExtent("Hg");
    dc.SelectObject(MakeLogFont(0));
    const CSize standard = dc.GetTextExtent("Hg");
    EXPECT_NEAR(cell.cy, 30, 1);
    EXPECT_GT(character.cy, cell.cy);
    EXPECT_GT(character.cx, cell.cx);
    EXPECT_GT(standard.cy, 8);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);
}

TEST(CPainterDC, DrawsHardEdgedTextForANonAntialiasedFont) {
    QImage image = Canvas(80, 40);
    {
        CPainterDC dc(image);
        LogFontRecord font = MakeLogFont(-24);
        font.lfQuality = NONANTIALIASED_QUALITY;
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, "Aw8");
    }
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Any grey pixel would mean antialiasing. The text colour is left at its default,
            // which must be black for this check to pass.
            ASSERT_TRUE(p == kWhite || p == qRgb(0, 0, 0)) << x << "," << y;
            black += p == kWhite ? 0 : 1;
        }
    }
    EXPECT_GT(black, 30);
}

TEST(CPainterDC, PlacesTextOutByItsTopLeftCorner) {
    QImage image = Canvas(100, 100, 2540);
    CSize extent;
    {
        CPainterDC dc(image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(MakeLogFont(-20));
        // At 2540 dpi in MM_HIMETRIC the logical point (10, -30) is device pixel (10, 30), and
        // extents equal pixels, so the ink must fit inside the text box hanging from that corner.
        dc.TextOut(10, -30, "H");
        extent = dc.GetTextExtent("H");
    }
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 10);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.right(), 10 + extent.cx);
    EXPECT_LE(ink.bottom(), 30 + extent.cy);
}

TEST(CPainterDC, FillsTheTextBoxInOpaqueMode) {
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        QImage image = Canvas(60, 40);
        {
            CPainterDC dc(image);
            // The previous background mode is OPAQUE on every fresh DC. In opaque mode the text
            // box, starting at its top-left corner (5, 5), is filled with the background colour.
            EXPECT_EQ(dc.SetBkMode(mode), OPAQUE);
            dc.SetBkColor(kGreen);
            dc.SelectObject(MakeLogFont(-16));
            dc.TextOut(5, 5, "Ag");
        }
        EXPECT_EQ(image.pixel(5, 5) == Rgb(kGreen), mode == OPAQUE) << mode;
    }
}

// Draws text on a 2540 dpi canvas, where both MM_TEXT and MM_HIMETRIC map one unit to one pixel,
// and returns the bounds of the ink.
QRect DrawTextInk(const CRect& rect, unsigned format, int mode = MM_TEXT, int height = -20,
                  const QString& text = "8") {
    QImage image = Canvas(120, 120, 2540);
    {
        CPainterDC dc(image);
        dc.SetMapMode(mode);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(MakeLogFont(height));
        dc.DrawText(text, rect, format);
    }
    return InkBounds(image);
}

TEST(CPainterDC, AlignsDrawTextByItsFormat) {
    const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const QRect middle = DrawTextInk({0, 0, 100, 60}, centred);
    EXPECT_NEAR(middle.center().x(), 50, 3);
    EXPECT_NEAR(middle.center().y(), 30, 3);

    // With y up, {0, 0, 100, -60} covers the same pixels as {0, 0, 100, 60} in MM_TEXT, so the
    // centre is again (50, 30).
    const QRect upward = DrawTextInk({0, 0, 100, -60}, centred, MM_HIMETRIC);
    EXPECT_NEAR(upward.center().x(), 50, 3);
    EXPECT_NEAR(upward.center().y(), 30, 3);

    const QRect right = DrawTextInk({0, 0, 100, 60}, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
    EXPECT_GE(right.right(), 88);
    EXPECT_GE(right.bottom(), 50);

    const QRect topLeft = DrawTextInk({0, 0, 100, 60}, DT_SINGLELINE);
    EXPECT_LE(topLeft.left(), 6);
    EXPECT_LE(topLeft.top(), 10);

    // Vertical centring applies to single lines only.
    const QRect multi = DrawTextInk({0, 0, 100, 60}, DT_VCENTER);
    EXPECT_LE(multi.top(), 10);
}

TEST(CPainterDC, ClipsDrawTextToItsRectangleUnlessAskedNotTo) {
    const CRect small{50, 50, 60, 60};
    const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // Three 40-unit characters are far wider than the 10-unit box, so a box that contains all the
    // ink shows clipping.
    const QRect clipped = DrawTextInk(small, centred, MM_TEXT, -40, "WWW");
    EXPECT_TRUE(QRect(50, 50, 10, 10).contains(clipped)) << clipped.x() << "," << clipped.y();
    // With DT_NOCLIP the centred text spills past both sides of the box.
    const QRect free = DrawTextInk(small, centred | DT_NOCLIP, MM_TEXT, -40, "WWW");
    EXPECT_LT(free.left(), 40);
    EXPECT_GT(free.right(), 70);
}

TEST(CPainterDC, BreaksLinesAtWordsWhenAsked) {
    QImage image = Canvas(200, 200);
    CPainterDC dc(image);
    dc.SelectObject(MakeLogFont(-12));
    const int line = dc.GetTextExtent("x").cy;
    const QString text = "one two three four five";
    // DrawText returns the height of what it drew: one line when the text is single-line, and at
    // least three lines when words wrap inside a width of 50.
    EXPECT_EQ(dc.DrawText(text, CRect{0, 0, 50, 200}, DT_SINGLELINE), line);
    EXPECT_GE(dc.DrawText(text, CRect{0, 0, 50, 200}, DT_WORDBREAK), 3 * line);
}

TEST(CPainterDC, StretchesAnRgbRasterIntoTheTarget) {
    // Three bytes per pixel, row after row; bottomUp means the first row in memory is the bottom
    // of the picture.
    const uint8_t pixels[] = {255, 0, 0,   0,   255, 0,  // top row: red, green
                              0,   0, 255, 255, 255, 255};
    const QRgb grey = qRgb(128, 128, 128);
    for (const bool bottomUp : {false, true}) {
        // A grey canvas lets InkBounds count white raster pixels as ink.
        QImage image = Canvas(30, 30, 96, grey);
        {
            CPainterDC dc(image);
            dc.StretchDrawRgb({pixels, 2, 2, bottomUp}, CRect{4, 4, 24, 24});
        }
        const QRgb upperLeft = bottomUp ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        const QRgb lowerLeft = bottomUp ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        EXPECT_EQ(image.pixel(4, 4), upperLeft) << bottomUp;
        // 2 by 2 pixels stretched to 20 by 20 gives cells of 10, so device 4 to 13 is the first
        // cell and 14 to 23 the second. (13, 13), (14, 13) and (13, 14) straddle the borders
        // between cells.
        EXPECT_EQ(image.pixel(13, 13), upperLeft) << bottomUp;
        EXPECT_EQ(image.pixel(14, 13), bottomUp ? kWhite : qRgb(0, 255, 0)) << bottomUp;
        EXPECT_EQ(image.pixel(13, 14), lowerLeft) << bottomUp;
        EXPECT_EQ(InkBounds(image, grey), QRect(4, 4, 20, 20)) << bottomUp;
    }

    QImage page = Canvas(60, 60, 2540, grey);
    {
        CPainterDC dc(page);
        dc.SetMapMode(MM_HIMETRIC);
        // In MM_HIMETRIC at 2540 dpi, {10, -10, 50, -30} covers x 10 to 50 and y 10 to 30. Red at
        // (10, 10) shows that the raster's top row stays at the top of the page even though y is
        // flipped.
        dc.StretchDrawRgb({pixels, 2, 2, false}, CRect{10, -10, 50, -30});
    }
    EXPECT_EQ(InkBounds(page, grey), QRect(10, 10, 40, 20));
    EXPECT_EQ(page.pixel(10, 10), qRgb(255, 0, 0));
}

TEST(CPainterDC, InvertsWithRopNotSoThatTwoDrawingsCancel) {
    QImage image = Canvas(40, 40);
    {
        QPainter half(&image);
        // Half black and half white, so inversion can be seen in both directions.
        half.fillRect(0, 0, 20, 40, Qt::black);
    }
    const QImage before = image.copy();
    {
        CPainterDC dc(image);
        dc.SelectObject(CBrush::Hollow());
        dc.SelectObject(CPen(PS_DOT, 0, 0));
        // SetROP2 returns the previous mix, R2_COPYPEN by default. The hollow brush keeps the
        // interior out of the inversion.
        EXPECT_EQ(dc.SetROP2(R2_NOT), R2_COPYPEN);
        dc.Rectangle(5, 5, 35, 35);
        EXPECT_NE(image, before);
        EXPECT_EQ(image.pixel(5, 10) == kWhite, before.pixel(5, 10) != kWhite);
        // Inverting the same pixels a second time restores them, so the image must equal its copy
        // from before.
        dc.Rectangle(5, 5, 35, 35);
    }
    EXPECT_EQ(image, before);
}

TEST(CPainterDC, ClipsToTheSelectedRectangle) {
    QImage image = Canvas(200, 100, 2540);
    CPainterDC dc(image);
    dc.SetMapMode(MM_HIMETRIC);
    // The whole 200 by 100 pixel device reads as {0, 0, 200, -100} in logical units with y up.
    EXPECT_EQ(dc.GetClipBox(), (CRect{0, 0, 200, -100}));
    const CRect clip{20, -20, 60, -50};
    dc.SelectClipRect(&clip);
    EXPECT_EQ(dc.GetClipBox(), clip);
    dc.FillSolidRect(CRect{0, 0, 200, -100}, kRed);
    // nullptr removes the clip, so the later green fill lands outside the earlier clip box.
    dc.SelectClipRect(nullptr);
    dc.FillSolidRect(CRect{150, -80, 160, -90}, kGreen);
    EXPECT_EQ(dc.GetClipBox(), (CRect{0, 0, 200, -100}));
    // Only the left half is examined, which keeps the green square at x 150 out of the red bounds.
    EXPECT_EQ(InkBounds(image.copy(0, 0, 100, 100)), QRect(20, 20, 40, 30));
    EXPECT_EQ(image.pixel(155, 85), Rgb(kGreen));
}

TEST(CPainterDC, ReportsTheDeviceCapabilities) {
    QImage image = Canvas(254, 127, 254);
    CPainterDC dc(image);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 254);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 127);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 254);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 254);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 25);
    // 254 pixels at 254 dpi is 25.4 mm, reported as 25; 127 pixels is 12.7 mm, reported as 13.
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 13);  // 12.7, rounded
}

TEST(CPainterDC, GivesABorrowedPainterBackAsItWas) {
    QImage image = Canvas(20, 20);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.setRenderHint(QPainter::Antialiasing, true);
    {
        // The DC borrows an existing painter. The checks after it show that pen, render hints,
        // clipping and composition mode come back as they were, even after a raster op and a clip
        // were set.
        CPainterDC dc(painter);
        dc.SelectObject(CPen(PS_SOLID, 1, kRed));
        dc.SetROP2(R2_NOT);
        const CRect clip{0, 0, 5, 5};
        dc.SelectClipRect(&clip);
        dc.Rectangle(1, 1, 4, 4);
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.pen().width(), 3);
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}

TEST(CPainterDC, PrintsAPageInPrintUnits) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        CPainterDC dc(writer);
        ASSERT_TRUE(dc.IsActive());
        dc.SetMapMode(MM_HIMETRIC);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        // The tolerance of 25 mm allows for page margins.
        EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 210, 25);  // less the printer's margins
        const CRect box = dc.GetClipBox();
        // In MM_HIMETRIC these bounds mean a printable area more than 150 mm wide and more than
        // 200 mm tall.
        EXPECT_GT(box.right, 15000);
        EXPECT_LT(box.bottom, -20000);
        dc.Rectangle(1000, -1000, 3000, -3000);
        dc.SelectObject(MakeLogFont(600, "Sans"));
        dc.TextOut(1000, -4000, "Plate 1");
    }
    // The DC is destroyed before the writer, and the writer before this check, so the buffer holds
    // a finished file.
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
}

TEST(CRecordingDC, KeepsCallsWithTheStateInEffect) {
    CRecordingDC dc;
    dc.SelectObject(CPen(PS_SOLID, 2, kRed));
    dc.SelectObject(CBrush::Solid(kGreen));
    dc.SetTextColor(kGreen);
    dc.SetMapMode(MM_HIENGLISH);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    const CPoint points[] = {{0, 0}, {5, 0}, {0, 5}};
    dc.Polygon(points, 3);
    dc.Pie(CRect{0, 0, 10, -10}, {10, -5}, {5, 0});
    dc.Arc(CRect{0, 0, 10, -10}, {5, 0}, {10, -5});
    dc.Ellipse(1, 2, 3, 4);
    dc.SelectObject(MakeLogFont(-12, "Sans", true));
    dc.TextOut(7, -8, "a");
    dc.FillSolidRect(CRect{0, 0, 2, 2}, kRed);
    const uint8_t rgb[12] = {};
    dc.StretchDrawRgb({rgb, 2, 2, false}, CRect{0, 0, 4, 4});
    dc.SetBkMode(TRANSPARENT);
    dc.SetROP2(R2_NOT);
    const CRect clip{1, 1, 2, 2};
    dc.SelectClipRect(&clip);
    dc.SelectClipRect(nullptr);
    const QStringList expected = {
        "Pen solid 2 0x0000ff",
        "Brush solid 0x00ff00",
        "TextColour 0x00ff00",
        "MapMode hienglish",
        "MoveTo 1,2",
        "LineTo 3,4",
        "Polygon 0,0 5,0 0,5",
        "Pie 0,0,10,-10 10,-5 5,0",
        "Arc 0,0,10,-10 5,0 10,-5",
        "Ellipse 1,2,3,4",
        "Font -12 'Sans' italic",
        "TextOut 7,-8 \"a\"",
        "FillSolidRect 0,0,2,2 0x0000ff",
        "StretchDrawRgb 2x2 0,0,4,4",
        "BkMode transparent",
        "Rop not",
        "Clip 1,1,2,2",
        "Clip none",
    };
    // Each trace line names the call and its arguments. Colours print as 0x00BBGGRR, and map
    // modes, background modes and raster ops print by name.
    EXPECT_EQ(dc.Trace(), expected);
    const DrawCall line = dc.Calls(DrawCall::Kind::LineTo).front();
    // Each recorded call carries copies of the pen, brush and text colour selected when it was
    // made.
    EXPECT_EQ(line.pen, CPen(PS_SOLID, 2, kRed));
    EXPECT_EQ(line.brush, CBrush::Solid(kGreen));
    EXPECT_EQ(line.textColour, kGreen);
    // Trace with a list of kinds keeps only calls of those kinds, in order.
    EXPECT_EQ(dc.Trace({DrawCall::Kind::MoveTo, DrawCall::Kind::LineTo}),
              (QStringList{"MoveTo 1,2", "LineTo 3,4"}));
}

TEST(CRecordingDC, MeasuresTextByTheFontHeight) {
    // The clip boxes below match a 400 by 200 pixel device at 200 dpi across and 100 dpi down: 400
    // / 200 and 200 / 100 are both 2 inches, which is 2000 thousandths.
    CRecordingDC dc({400, 200, 200, 100});
    // Text measures as many characters as the string holds, each half the font height wide: 4 × 8
    // = 32 by 16 with the initial font, and 20 by 10 at height -10.
    EXPECT_EQ(dc.GetTextExtent("abcd"), (CSize{32, 16}));
    dc.SelectObject(MakeLogFont(-10));
    EXPECT_EQ(dc.GetTextExtent("abcd"), (CSize{20, 10}));
    // Without DT_SINGLELINE the newline makes two lines of 10.
    EXPECT_EQ(dc.DrawText("a\nb", CRect{0, 0, 10, 10}, 0), 20);
    EXPECT_EQ(dc.DrawText("a\nb", CRect{0, 0, 10, 10}, DT_SINGLELINE), 10);
    // The clip box follows the device and the mapping mode.
    EXPECT_EQ(dc.GetClipBox(), (CRect{0, 0, 400, 200}));
    dc.SetMapMode(MM_HIENGLISH);
    EXPECT_EQ(dc.GetClipBox(), (CRect{0, 0, 2000, -2000}));
    // An unknown mapping mode is refused.
    EXPECT_EQ(dc.SetMapMode(42), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_HIENGLISH);
}

}  // namespace
