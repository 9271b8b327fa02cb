/*
 * Checks a selection shape's geometry, drawing and storage: its default state, eight handle
 * rectangles derived from rect and a border width, and the figure drawn by the rectangle and
 * ellipse subclasses. It also covers how rect maps between tile sizes per pattern, how it shifts
 * on scroll, and its 21-byte stored form. Drawing is observed through CRecordingDC, whose Trace
 * lists each figure and each pen or brush selection. Loading goes through a CArchive over a
 * MemorySource. ComputeHandles fills the handles array that Draw and DrawHandles paint, so tests
 * read handles after those calls to build the traces they expect.
 */
#include "model/selection/shape.h"
#include "platform/archive.h"
#include "platform/drawing_recorder.h"
#include "support/fixture_archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Handles = std::array<CRect, 8>;

// The load test below shows that showHandles, set here, is not restored from storage.
TEST(CShape, StartsEmptyHollowAndShowingHandles) {
    const CShpRectangle shape;
    EXPECT_TRUE(shape.rect.IsRectNull());
    EXPECT_EQ(shape.hollow, 1);
    EXPECT_EQ(shape.userValue, 0);
    EXPECT_EQ(shape.showHandles, 1);
    EXPECT_EQ(shape.pattern, 0);
}

TEST(CShape, ComputesHandlesFromTheBorderWidth) {
    CShape shape;
    shape.rect = {100, 100, 200, 150};
    // With width 1 the top-left handle spans x 97 to 104 around the corner at 100, and the top
    // middle one spans 147 to 153 around 150. The order is the four corners clockwise from
    // top-left, then the middles of the top, right, bottom and left edges; corner handles keep
    // their top below their bottom.
    shape.ComputeHandles(1);
    const Handles thin = {{{97, 103, 104, 96},
                           {196, 103, 203, 96},
                           {196, 154, 203, 147},
                           {97, 154, 104, 147},
                           {147, 103, 153, 96},
                           {196, 122, 203, 128},
                           {147, 154, 153, 147},
                           {97, 122, 104, 128}}};
    EXPECT_EQ(shape.handles, thin);

    // At width 2 the outer edges move out (97 becomes 90, and the middle handles widen from
    // 147..153 to 143..157) while the inner edge at 104 stays put.
    shape.ComputeHandles(2);
    const Handles wide = {{{90, 110, 104, 96},
                           {196, 110, 210, 96},
                           {196, 154, 210, 140},
                           {90, 154, 104, 140},
                           {143, 110, 157, 96},
                           {196, 118, 210, 132},
                           {143, 154, 157, 140},
                           {90, 118, 104, 132}}};
    EXPECT_EQ(shape.handles, wide);
}

// Expected DrawHandles trace for the given handles: the pen and brush it selects first, then one
// Rectangle per handle in array order.
QStringList HandleTrace(const Handles& handles) {
    QStringList lines = {"Pen insideframe 0 0x000000", "Brush solid 0x00000d"};
    for (const CRect& h : handles) {
        lines << QString::asprintf("Rectangle %d,%d,%d,%d", h.left, h.top, h.right, h.bottom);
    }
    return lines;
}

TEST(CShape, DrawsItsFigureAndHandlesOnlyWhenBothAskForThem) {
    CShpRectangle rectangle;
    CShpEllipse ellipse;
    for (CShape* shape : std::vector<CShape*>{&rectangle, &ellipse}) {
        shape->rect = {10, 20, 60, 80};
        const QString figure =
            shape == &rectangle ? "Rectangle 10,20,60,80" : "Ellipse 10,20,60,80";
        for (const bool withHandles : {false, true}) {
            for (const int show : {0, 1}) {
                shape->showHandles = show;
                CRecordingDC dc;
                const CPen pen(PS_DOT, 0, 0);
                dc.SelectObject(pen);
                dc.SelectObject(CBrush::Hollow());
                // Clearing after the two selections keeps them out of the trace, so the trace
                // starts with the figure.
                dc.Clear();
                shape->Draw(dc, withHandles);
                QStringList expected = {figure};
                if (withHandles && show) {
                    // Draw computes the handles at the system border width, so recomputing them
                    // here gives the rectangles it painted.
                    shape->ComputeHandles(GetSystemBorderWidth());
                    expected << HandleTrace(shape->handles);
                    // After the handles, the caller's dotted pen and hollow brush are selected
                    // back, which is why the trace ends with them.
                    expected << "Pen dot 0 0x000000"
                             << "Brush hollow";
                }
                EXPECT_EQ(dc.Trace(), expected) << figure.toStdString() << withHandles << show;
                // The figure itself is drawn with the caller's pen and brush.
                EXPECT_EQ(dc.Calls().front().pen, pen);
                EXPECT_TRUE(dc.Calls().front().brush.hollow);
            }
        }
    }
}

TEST(CShape, DrawsHandlesAtTheGivenBorderWidth) {
    CShape shape;
    shape.rect = {100, 100, 200, 150};
    CRecordingDC dc;
    // DrawHandles computes the handles itself at the given width, so handles[0] equals the width-2
    // corner above; the trailing pen and brush are the ones the fresh recorder had selected.
    shape.DrawHandles(dc, 2);
    QStringList expected = HandleTrace(shape.handles);
    expected << "Pen solid 0 0x000000"
             << "Brush solid 0xffffff";
    EXPECT_EQ(dc.Trace(), expected);
    EXPECT_EQ(shape.handles[0], (CRect{90, 110, 104, 96}));
}

// Rescaling from tile size 10 to 20 and from 20 to 10, in every pattern, by the edges' tiles.
TEST(CShape, RescalesThroughTilePositions) {
    // In pattern 0 left and top edges go by the tile they start in, so 20 is tile 2 of size 10 and
    // becomes 40. Right and bottom edges go by the tile of the pixel before them, plus one: 41
    // becomes 81, while 40 ends tile 3 and becomes 61. Pattern 7 matches pattern 0 here; patterns
    // 1 to 6 move the left edge to 0, each with its own vertical result.
    const struct {
        int pattern;
        int from, to;
        CRect before, after;
    } cases[] = {
        {0, 10, 20, {0, 0, 41, 21}, {0, 0, 81, 41}},
        {0, 10, 20, {0, 0, 40, 20}, {0, 0, 61, 21}},
        {0, 10, 20, {20, 30, 61, 51}, {40, 60, 121, 101}},
        {0, 20, 10, {40, 40, 101, 81}, {20, 20, 51, 41}},
        {1, 10, 20, {20, 30, 61, 51}, {0, 51, 81, 92}},
        {1, 20, 10, {40, 40, 101, 81}, {0, 16, 31, 37}},
        {2, 10, 20, {20, 30, 61, 51}, {0, 51, 81, 86}},
        {2, 20, 10, {40, 40, 101, 81}, {0, 18, 31, 37}},
        {3, 10, 20, {20, 30, 61, 51}, {0, 60, 81, 101}},
        {3, 20, 10, {40, 40, 101, 81}, {0, 20, 31, 41}},
        {4, 10, 20, {20, 30, 61, 51}, {0, 44, 81, 90}},
        {4, 20, 10, {40, 40, 101, 81}, {0, 6, 31, 28}},
        {5, 10, 20, {20, 30, 61, 51}, {0, 49, 81, 90}},
        {5, 20, 10, {40, 40, 101, 81}, {0, 14, 31, 35}},
        {6, 10, 20, {20, 30, 61, 51}, {0, 49, 81, 90}},
        {6, 20, 10, {40, 40, 101, 81}, {0, 14, 31, 35}},
        {7, 10, 20, {20, 30, 61, 51}, {40, 60, 121, 101}},
        {7, 20, 10, {40, 40, 101, 81}, {20, 20, 51, 41}},
    };
    for (const auto& c : cases) {
        CShape shape;
        shape.pattern = c.pattern;
        shape.rect = c.before;
        shape.Rescale(c.from, c.to);
        EXPECT_EQ(shape.rect, c.after) << "pattern " << c.pattern << " " << c.from << "->" << c.to;
    }
}

// The sizes are equal here, and below the rects have zero width or height; either way rect is left
// as it was, in every pattern.
TEST(CShape, KeepsTheRectangleAtAnUnchangedTileSizeAndWithoutArea) {
    const CRect rects[] = {{0, 0, 41, 21}, {20, 30, 61, 51}, {3, 7, 118, 93}};
    const CRect empty[] = {{0, 0, 0, 0}, {30, 40, 30, 90}, {30, 40, 80, 40}};
    for (int pattern = 0; pattern < 8; ++pattern) {
        for (const int size : {2, 10, 24}) {
            for (const CRect& r : rects) {
                CShape shape;
                shape.pattern = pattern;
                shape.rect = r;
                shape.Rescale(size, size);
                EXPECT_EQ(shape.rect, r) << "pattern " << pattern << " size " << size;
            }
        }
        for (const CRect& r : empty) {
            CShape shape;
            shape.pattern = pattern;
            shape.rect = r;
            shape.Rescale(10, 20);
            EXPECT_EQ(shape.rect, r) << "pattern " << pattern;
        }
    }
}

// Sideways the shape moves with the tiles, a tile width per column in every pattern, also
// from and to the first column.
TEST(CShape, ShiftsWithTheScrollPosition) {
    // a and b are the old and new scroll positions, with tiles 10 wide. Sideways every pattern
    // moves by (a - b) * 10, so 3 to 5 gives -20 and 1 to 0 gives +10. The vertical step depends
    // on the pattern: the full step in patterns 0 and 7, half of it in pattern 1.
    const struct {
        int pattern;
        int a, b;
        int dx, dy;
    } cases[] = {
        {0, 3, 5, -20, -20}, {1, 3, 5, -20, -10}, {2, 3, 5, -20, -18},
        {4, 3, 5, -20, -14}, {7, 3, 5, -20, -20}, {0, 0, 2, -20, -20},
        {1, 0, 2, -20, -10}, {4, 0, 2, -20, -14}, {5, 5, 3, 20, 10},
        {7, 0, 3, -30, -30}, {3, 1, 0, 10, 0},
    };
    for (const auto& c : cases) {
        CShape shape;
        shape.rect = {100, 200, 150, 260};
        shape.ShiftForHScroll(c.a, c.b, 10, c.pattern);
        EXPECT_EQ(shape.rect, (CRect{100 + c.dx, 200, 150 + c.dx, 260})) << c.pattern;
        // The vertical shift acts on the already shifted rect, so the expectation adds both
        // offsets.
        shape.ShiftForVScroll(c.a, c.b, 10, c.pattern);
        EXPECT_EQ(shape.rect, (CRect{100 + c.dx, 200 + c.dy, 150 + c.dx, 260 + c.dy})) << c.pattern;
    }
}

TEST(CShape, StoresRectHollowAndUserValue) {
    CShpRectangle shape;
    shape.rect = {1, -2, 300, 4};
    shape.hollow = 1;
    shape.userValue = 7;
    // Little-endian: left, top, right and bottom as 32-bit values (-2 is fe ff ff ff, 300 is 2c 01
    // 00 00), the hollow byte at offset 16, then userValue in 32 bits.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 0x2c, 1, 0,
                                           0, 4, 0, 0, 0,    1,    7,    0,    0,    0};
    EXPECT_EQ(Stored(shape), expected);

    // Both subclasses share this layout. showHandles is not stored, so it comes back as 0.
    CShpEllipse loaded;
    MemorySource source(expected);
    CArchive archive(source);
    loaded.Serialize(archive);
    EXPECT_EQ(loaded.rect, shape.rect);
    EXPECT_EQ(loaded.hollow, 1);
    EXPECT_EQ(loaded.userValue, 7);
    EXPECT_EQ(loaded.showHandles, 0);
}

TEST(CShape, LoadsAnyNonZeroHollowByteAsOne) {
    std::vector<uint8_t> bytes(21, 0);
    // Only the hollow byte at offset 16 is set, and 5 loads as 1.
    bytes[16] = 5;
    CShape shape;
    MemorySource source(bytes);
    CArchive archive(source);
    shape.Serialize(archive);
    EXPECT_EQ(shape.hollow, 1);
}

TEST(CShape, LeavesItselfAsItWasWhenTheArchiveIsShort) {
    // The sizes cut the data inside the rect, right after it, after the hollow byte and one byte
    // short of the end. Each throws ArchiveError and leaves every field at its earlier value.
    for (const size_t size : {0u, 10u, 16u, 17u, 20u}) {
        CShape shape;
        shape.rect = {5, 6, 7, 8};
        shape.userValue = 3;
        std::vector<uint8_t> bytes(size, 0x11);
        MemorySource source(bytes);
        CArchive archive(source);
        EXPECT_THROW(shape.Serialize(archive), ArchiveError) << size;
        EXPECT_EQ(shape.rect, (CRect{5, 6, 7, 8}));
        EXPECT_EQ(shape.hollow, 1);
        EXPECT_EQ(shape.userValue, 3);
        EXPECT_EQ(shape.showHandles, 1);
    }
}

}  // namespace
