// The screen raster reaches the surface the same way whether it is widened straight into a
// 32-bit image or drawn as an image of triples: a table of surfaces, offsets and clips; and
// the vector widening of a row gives the words of the plain one.
#include "model/raster/tile_raster.h"
#include "support/test_folders.h"
#include "view/design_view/screen_copy.h"
#include "view/design_view/widen_triples.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

CTileRaster NoisyScreen(int width, int height) {
    CTileRaster screen;
    screen.Create(1, width, height);
    uint32_t state = 99;
    for (size_t i = 0; i < screen.ByteCount(); ++i) {
        state = state * 1103515245u + 12345u;
        screen.data[i] = uint8_t(state >> 23);
    }
    return screen;
}

struct Target {
    QImage image;
    ScreenCopy way;
};

Target Paint(const CTileRaster& screen, QImage::Format format, QPoint offset, QRect clip,
             qreal scale, bool allowStraight) {
    Target t{QImage(60, 40, format), ScreenCopy::Plain};
    t.image.fill(QColor(255, 0, 255));
    QPainter painter(&t.image);
    painter.translate(offset);
    painter.scale(scale, scale);
    if (!clip.isEmpty()) painter.setClipRect(clip);
    t.way = DrawScreenRaster(painter, screen, allowStraight);
    painter.end();
    t.image = t.image.convertToFormat(QImage::Format_RGB32);
    return t;
}

TEST(ScreenCopy, VectorWideningWritesTheWordsOfThePlainOneAndNoMore) {
    // Widths around the vector's 16 pixels and its 4-pixel groups, onto words at each place
    // within 16 bytes (the vector stores start at a 16-byte boundary); the triples sit in a
    // buffer of exactly their size (the sanitizer build sees a read past it).
    for (const int width : {0, 1, 3, 4, 5, 15, 16, 17, 19, 20, 31, 32, 33, 47, 48, 50, 64, 101}) {
        for (const int at : {1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " at word " << at);
            std::vector<uint8_t> triples(size_t(width) * 3);
            for (size_t i = 0; i < triples.size(); ++i) triples[i] = uint8_t(i * 37 + 11);
            constexpr uint32_t kGuard = 0x12345678u;
            std::vector<uint32_t> fast(size_t(width) + 8, kGuard), plain(size_t(width) + 8, kGuard);
            WidenTriples(triples.data(), fast.data() + at, width);
            WidenTriplesPlain(triples.data(), plain.data() + at, width);
            EXPECT_EQ(fast, plain);
            for (int k = 0; k < at; ++k) EXPECT_EQ(fast[size_t(k)], kGuard);
            EXPECT_EQ(fast[size_t(at + width)], kGuard);
            if (width == 0) continue;
            // The last pixel, red in bits 16 to 23 and blue lowest.
            const uint8_t* last = triples.data() + triples.size() - 3;
            EXPECT_EQ(plain[size_t(at + width - 1)],
                      0xff000000u | uint32_t(last[0]) << 16 | uint32_t(last[1]) << 8 | last[2]);
        }
    }
}

TEST(ScreenCopy, StraightWideningGivesThePixelsOfThePlainDrawing) {
    const CTileRaster screen = NoisyScreen(37, 23);
    const struct {
        const char* name;
        QImage::Format format;
        QPoint offset;
        QRect clip;
        qreal scale;
        ScreenCopy expected;
    } cases[] = {
        {"32-bit surface", QImage::Format_RGB32, {0, 0}, {}, 1, ScreenCopy::Straight},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, {0, 0}, {}, 1,
         ScreenCopy::Straight},
        {"offset", QImage::Format_RGB32, {5, 3}, {}, 1, ScreenCopy::Straight},
        {"past the surface's edge", QImage::Format_RGB32, {40, 30}, {}, 1, ScreenCopy::Straight},
        {"clipped", QImage::Format_RGB32, {2, 1}, {3, 2, 20, 10}, 1, ScreenCopy::Straight},
        {"clipped to an odd run", QImage::Format_RGB32, {0, 0}, {1, 0, 17, 5}, 1,
         ScreenCopy::Straight},
        {"left of the surface", QImage::Format_RGB32, {-6, -4}, {}, 1, ScreenCopy::Straight},
        {"3-byte surface", QImage::Format_RGB888, {1, 1}, {}, 1, ScreenCopy::Plain},
        {"scaled", QImage::Format_RGB32, {0, 0}, {}, 1.5, ScreenCopy::Plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Target plain = Paint(screen, c.format, c.offset, c.clip, c.scale, false);
        const Target straight = Paint(screen, c.format, c.offset, c.clip, c.scale, true);
        EXPECT_EQ(plain.way, ScreenCopy::Plain);
        EXPECT_EQ(straight.way, c.expected);
        EXPECT_EQ(straight.image, plain.image);
        if (straight.image != plain.image) {
            plain.image.save(TestBinFolder() + "/../screen_copy_plain.png");
            straight.image.save(TestBinFolder() + "/../screen_copy_straight.png");
        }
    }
    // Spot checks that the plain drawing itself is the raster.
    const Target plain = Paint(screen, QImage::Format_RGB32, {5, 3}, {}, 1, false);
    for (const QPoint p : {QPoint(0, 0), QPoint(36, 22), QPoint(11, 7)}) {
        const uint8_t* rgb = screen.data + (size_t(p.y()) * 37 + size_t(p.x())) * 3;
        EXPECT_EQ(plain.image.pixelColor(p + QPoint(5, 3)), QColor(rgb[0], rgb[1], rgb[2]));
    }
    EXPECT_EQ(plain.image.pixelColor(2, 2), QColor(255, 0, 255));
}

}  // namespace
