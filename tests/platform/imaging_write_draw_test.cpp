#include "imaging_test_support.h"

#include "platform/drawing_painter.h"
#include "platform/drawing_recorder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

uint32_t Get32(const QByteArray& b, int at) {
    return uint8_t(b[at]) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// 24 bits, a 40-byte header, rows bottom first in blue-green-red, each padded to 4 bytes; it
// reads back exactly.
TEST(WriteBmp, TwentyFourBitsBottomRowFirst) {
    const RgbImage source = Scrambled(5, 3);  // 15 bytes a row, padded to 16
    const QByteArray bmp = EncodeBmp24(source.View());
    ASSERT_EQ(bmp.size(), 54 + 16 * 3);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(Get32(bmp, 2), uint32_t(bmp.size()));
    EXPECT_EQ(Get32(bmp, 10), 54u);
    EXPECT_EQ(Get32(bmp, 14), 40u);
    EXPECT_EQ(Get32(bmp, 18), 5u);
    EXPECT_EQ(Get32(bmp, 22), 3u);
    EXPECT_EQ(uint8_t(bmp[28]), 24);
    // The first stored pixel is the bottom-left one, blue first.
    const uint8_t* bottomLeft = source.PixelAt(0, 2);
    EXPECT_EQ(uint8_t(bmp[54]), bottomLeft[2]);
    EXPECT_EQ(uint8_t(bmp[56]), bottomLeft[0]);
    const PictureReadResult back =
        DecodePicture(reinterpret_cast<const uint8_t*>(bmp.constData()), size_t(bmp.size()));
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.image.pixels, source.pixels);
}

TEST(WriteJpeg, QualityHundredReadsBackClose) {
    const RgbImage source = Gradient(48, 32);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("vérif ☕.jpg"));
    ASSERT_TRUE(WriteJpegFile(path, source.View()));
    const PictureReadResult back = ReadPictureFile(path);
    ASSERT_TRUE(back.Ok());
    EXPECT_LE(CompareOrDump(back.image, source, 4, "jpeg100"), 4);
    EXPECT_GE(CompareOrDump(back.image, source, 4, "jpeg100"), 0);
}

// A write that cannot happen returns false and leaves the file that was there.
TEST(WritePicture, FailedWriteKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.bmp");
    const RgbImage first = Scrambled(4, 4);
    ASSERT_TRUE(WriteBmp24File(path, first.View()));
    EXPECT_FALSE(WriteBmp24File(path, RgbImageView{}));
    EXPECT_FALSE(WriteJpegFile(path, RgbImageView{}));
    EXPECT_FALSE(WriteBmp24File(dir.filePath("no/such/folder.bmp"), first.View()));
    EXPECT_EQ(ReadPictureFile(path).image.pixels, first.pixels);
    // A successful write replaces it whole, and leaves no temporary file behind.
    const RgbImage second = Scrambled(6, 2);
    ASSERT_TRUE(WriteBmp24File(path, second.View()));
    EXPECT_EQ(ReadPictureFile(path).image.pixels, second.pixels);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.bmp"});
}

TEST(DrawRgb, RecordsOneStretchIntoTheTarget) {
    const RgbImage image = Scrambled(4, 3);
    CRecordingDC dc;
    DrawRgbScaled(dc, image.View(), CRect{10, 20, 50, 80});
    DrawRgbScaled(dc, RgbImageView{}, CRect{0, 0, 5, 5});
    const auto calls = dc.Calls(DrawCall::Kind::StretchDrawRgb);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, (CRect{10, 20, 50, 80}));
    EXPECT_EQ(calls[0].rasterSize, (CSize{4, 3}));
}

// On a real surface each source pixel covers its share of the target, top row at the top.
TEST(DrawRgb, StretchesPixelsOntoAPainter) {
    RgbImage image(2, 2);
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i) {
        image.pixels[size_t(i) * 3] = uint8_t(colours[i].red());
        image.pixels[size_t(i) * 3 + 1] = uint8_t(colours[i].green());
        image.pixels[size_t(i) * 3 + 2] = uint8_t(colours[i].blue());
    }
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        CPainterDC dc(canvas);
        DrawRgbScaled(dc, image.View(), CRect{10, 10, 30, 30});
    }
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(12, 12), colours[0]);
    EXPECT_EQ(canvas.pixelColor(27, 12), colours[1]);
    EXPECT_EQ(canvas.pixelColor(12, 27), colours[2]);
    EXPECT_EQ(canvas.pixelColor(27, 27), colours[3]);
    EXPECT_EQ(canvas.pixelColor(31, 31), QColor(Qt::white));
}

// The screen's QImage reads the picture's own bytes.
TEST(DrawRgb, QImageSharesTheBytes) {
    RgbImage image = Scrambled(5, 4);
    const QImage view = RgbImageAsQImage(image.View());
    EXPECT_EQ(view.constBits(), image.pixels.data());
    const uint8_t* p = image.PixelAt(3, 2);
    EXPECT_EQ(view.pixelColor(3, 2), QColor(p[0], p[1], p[2]));
    EXPECT_TRUE(RgbImageAsQImage(RgbImageView{}).isNull());
}

}  // namespace
