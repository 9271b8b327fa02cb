// The screen raster reaches the surface the same way whether it is widened straight into a
// 32-bit image or drawn as an image of triples: a table of surfaces, offsets and clips.
#include "model/tile_raster.h"
#include "view/view/screen_copy.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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
            plain.image.save(QStringLiteral(PAVELOR_BIN_DIR "/../screen_copy_plain.png"));
            straight.image.save(QStringLiteral(PAVELOR_BIN_DIR "/../screen_copy_straight.png"));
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
