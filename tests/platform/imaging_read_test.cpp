#include "imaging_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

using namespace imaging_test;

namespace {

struct KindCase {
    PictureKind kind;
    const char* coder;
    const char* fileName;
    int tolerance;  // largest channel difference accepted: 0 for the lossless kinds
};

const KindCase kKindCases[] = {
    {PictureKind::Jpeg, "JPEG", "picture.jpg", 6}, {PictureKind::Bmp, "BMP", "picture.bmp", 0},
    {PictureKind::Tiff, "TIFF", "picture.tif", 0}, {PictureKind::Pcx, "PCX", "picture.pcx", 0},
    {PictureKind::Psd, "PSD", "picture.psd", 0},   {PictureKind::Png, "PNG", "picture.png", 0},
    {PictureKind::Targa, "TGA", "picture.tga", 0},
};

class ReadPicture : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = Path(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
};

// Every true-colour kind comes back at its size, top row first, red first; the lossless ones
// byte for byte. The picture has a colour per pixel for those, a smooth one for JPEG.
TEST_F(ReadPicture, EveryTrueColourKindReadsToItsRgb) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.coder);
        const RgbImage source = c.tolerance == 0 ? Scrambled(13, 7) : Gradient(40, 24);
        const QString path = Write(c.fileName, EncodeAs(source, c.coder));
        EXPECT_EQ(DetectPictureKind(nullptr, 0, path), c.kind);
        const PictureReadResult result = ReadPictureFile(path);
        ASSERT_TRUE(result.Ok()) << int(result.error);
        const int worst = CompareOrDump(result.image, source, c.tolerance, c.coder);
        EXPECT_GE(worst, 0) << "size " << result.image.width << " x " << result.image.height;
        EXPECT_LE(worst, c.tolerance);
    }
}

// WBMP holds black and white only.
TEST_F(ReadPicture, WirelessBitmapReadsItsBlackAndWhite) {
    RgbImage source(11, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 11; ++x)
            if ((x * 3 + y * 5) % 7 < 3) std::fill_n(source.PixelAt(x, y), 3, uint8_t(255));
    const QString path = Write("bits.wbmp", EncodeAs(source, "WBMP"));
    const PictureReadResult result = ReadPictureFile(path);
    ASSERT_TRUE(result.Ok()) << int(result.error);
    EXPECT_EQ(CompareOrDump(result.image, source, 0, "wbmp"), 0);
}

// PhotoCD holds its base picture at 768 x 512 in its own colour space (PhotoYCC): it comes
// back as RGB at that size, each flat quarter flat and of its own hue. (The library's PhotoCD
// writer and reader do not agree on the colour transform, so the colours are not compared.)
TEST_F(ReadPicture, PhotoCdReadsItsBasePictureAsRgb) {
    if (!CanReadPictureKind(PictureKind::PhotoCd)) GTEST_SKIP() << "no PhotoCD decoder here";
    const RgbColour quarters[4] = {{200, 40, 40}, {40, 180, 60}, {50, 60, 200}, {230, 230, 90}};
    RgbImage source(768, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 768; ++x) {
            const RgbColour c = quarters[(y / 256) * 2 + x / 384];
            uint8_t* p = source.PixelAt(x, y);
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
    const QString path = Write("photo.pcd", EncodeAs(source, "PCD"));
    const PictureReadResult result = ReadPictureFile(path);
    ASSERT_TRUE(result.Ok()) << int(result.error);
    ASSERT_EQ(result.image.width, 768);
    ASSERT_EQ(result.image.height, 512);
    const auto at = [&](int q, int dx, int dy) {
        return result.image.PixelAt((q % 2) * 384 + 192 + dx, (q / 2) * 256 + 128 + dy);
    };
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const uint8_t* p = at(q, 0, 0);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(q, 100, -60)[c], p[c], 2);
        const int r = p[0], g = p[1], b = p[2];
        const bool hue[4] = {r > g + 60 && r > b + 60, g > r + 60 && g > b + 60,
                             b > r + 60 && b > g + 60, r > b + 60 && g > b + 60};
        EXPECT_TRUE(hue[q]) << r << " " << g << " " << b;
    }
}

// The bytes decide over the name where the kind has a signature; the name decides for kinds
// without one; neither gives an unknown kind, and no other decoder is tried.
TEST_F(ReadPicture, KindFromSignatureElseFromName) {
    const RgbImage source = Scrambled(6, 4);
    const QByteArray png = EncodeAs(source, "PNG");
    const QByteArray tga = EncodeAs(source, "TGA");
    const QByteArray gif = EncodeAs(source, "GIF");
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
        "<rect width='4' height='4' fill='red'/></svg>";
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureError error;
    };
    const Case cases[] = {
        {"png-named.jpg", png, PictureError::None},
        {"png-unnamed", png, PictureError::None},
        {"targa.tga", tga, PictureError::None},
        {"targa.TGA", tga, PictureError::None},
        {"targa-unnamed", tga, PictureError::UnknownKind},
        {"animation.gif", gif, PictureError::UnknownKind},
        {"drawing.svg", svg, PictureError::UnknownKind},
        {"drawing-as.png", svg, PictureError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureReadResult result = ReadPictureFile(Write(c.name, c.bytes));
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.image.IsEmpty(), c.error != PictureError::None);
        if (result.Ok()) {
            EXPECT_EQ(result.image.pixels, source.pixels);
        }
    }
}

// Paths reach the file whole: characters beyond 8 bits, and the image library's own path
// syntax (a kind prefix, a frame range, a number pattern) taken as plain characters.
TEST_F(ReadPicture, PathsAreTakenWhole) {
    const RgbImage source = Scrambled(5, 3);
    const QByteArray png = EncodeAs(source, "PNG");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QString::fromUtf8("Zoë ∂ 漢字")));
    const QString names[] = {
        QString::fromUtf8("Zoë ∂ 漢字/café ☕.png"),
        "frame[1].png",
        "number%d.png",
        "jpeg:prefix.png",
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const PictureReadResult result = ReadPictureFile(Write(name, png));
        ASSERT_TRUE(result.Ok()) << int(result.error);
        EXPECT_EQ(result.image.pixels, source.pixels);
    }
}

// A valid small PNG whose header claims another size.
QByteArray PngClaiming(uint32_t width, uint32_t height) {
    return PictureClaimingSize(PictureKind::Png, width, height);
}

// What cannot be read says why, and gives no picture.
TEST_F(ReadPicture, FailuresSayWhy) {
    const QByteArray png = EncodeAs(Scrambled(32, 32), "PNG");
    const QByteArray bmp = EncodeAs(Scrambled(32, 32), "BMP");
    QByteArray noise(3000, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919) >> 3);
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureError error;
    };
    const Case cases[] = {
        {"empty.png", {}, PictureError::Empty},
        {"empty", {}, PictureError::Empty},
        {"half.png", png.left(png.size() / 2), PictureError::Damaged},
        {"header-only.png", png.left(40), PictureError::Damaged},
        {"half.bmp", bmp.left(bmp.size() / 2), PictureError::Damaged},
        {"noise.jpg", noise, PictureError::Damaged},
        {"noise.tga", noise, PictureError::Damaged},
        {"noise", noise, PictureError::UnknownKind},
        // Headers that claim more than the limits: refused from the size alone.
        {"area.png", PngClaiming(12000, 9000), PictureError::TooLarge},
        // A width of 63 bits in WBMP's variable-length numbers.
        {"huge.wbmp", QByteArray("\0\0\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\x45\x0C\0\0", 14),
         PictureError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureReadResult result = ReadPictureFile(Write(c.name, c.bytes));
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.image.IsEmpty());
    }
    // Too wide for the library: refused while reading the header (the decoder says no more).
    EXPECT_FALSE(ReadPictureFile(Write("wide.png", PngClaiming(200000, 2))).Ok());
    EXPECT_EQ(ReadPictureFile(Path("missing.png")).error, PictureError::CannotOpen);
    EXPECT_EQ(ReadPictureFile(dir_.path()).error, PictureError::CannotOpen);
    EXPECT_EQ(DecodePicture(nullptr, 0).error, PictureError::Empty);
    EXPECT_EQ(DecodePicture(nullptr, 0, "empty.tga").error, PictureError::Empty);
}

// The pixel limit holds for real pictures too, the library's part of it included; it can be
// lowered and comes back.
TEST_F(ReadPicture, PixelLimitRefusesLargerPictures) {
    const QByteArray png = EncodeAs(Scrambled(40, 30), "PNG");  // 1200 pixels
    SetPicturePixelLimit(1199);
    EXPECT_EQ(PicturePixelLimit(), 1199);
    EXPECT_EQ(
        DecodePicture(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())).error,
        PictureError::TooLarge);
    SetPicturePixelLimit(1200);
    EXPECT_TRUE(
        DecodePicture(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())).Ok());
    SetPicturePixelLimit(0);
    EXPECT_EQ(PicturePixelLimit(), kMaxPicturePixels);
}

// Start-up and shut-down may come in any number and order; reading works after each.
TEST_F(ReadPicture, StartupAndShutdownRepeat) {
    const RgbImage source = Scrambled(3, 3);
    const QString path = Write("p.png", EncodeAs(source, "PNG"));
    ImagingShutdown();
    ImagingShutdown();
    EXPECT_TRUE(ReadPictureFile(path).Ok());
    ImagingStartup();
    ImagingStartup();
    EXPECT_EQ(ReadPictureFile(path).image.pixels, source.pixels);
    ImagingShutdown();
    ImagingStartup();
    EXPECT_EQ(ReadPictureFile(path).image.pixels, source.pixels);
}

// A layered PSD gives its merged picture, the first one of the file.
TEST_F(ReadPicture, LayeredPsdGivesTheMergedPicture) {
    const RgbImage merged = Scrambled(8, 6);
    ImagingStartup();
    std::vector<Magick::Image> frames;
    for (const RgbImage& image : {merged, Filled(8, 6, {9, 9, 9}), Filled(8, 6, {250, 1, 2})}) {
        frames.emplace_back(8, 6, "RGB", MagickCore::CharPixel, image.pixels.data());
        frames.back().depth(8);
        frames.back().type(MagickCore::TrueColorType);
    }
    Magick::Blob blob;
    frames.front().magick("PSD");
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    const PictureReadResult result =
        DecodePicture(static_cast<const uint8_t*>(blob.data()), blob.length(), "layers.psd");
    ASSERT_TRUE(result.Ok()) << int(result.error);
    EXPECT_EQ(result.image.pixels, merged.pixels);
}

}  // namespace

namespace {

// A picture stored in CMYK (as print shops send TIFF and JPEG files) comes back as the RGB it
// stands for, not as its raw ink channels.
TEST(ReadPictureColourSpace, CmykComesBackAsRgb) {
    const RgbImage source = Gradient(16, 8);
    ImagingStartup();
    Magick::Image picture(16, 8, "RGB", MagickCore::CharPixel, source.pixels.data());
    picture.depth(8);
    picture.colorSpace(MagickCore::CMYKColorspace);
    picture.magick("TIFF");
    Magick::Blob blob;
    picture.write(&blob);
    const PictureReadResult result =
        DecodePicture(static_cast<const uint8_t*>(blob.data()), blob.length());
    ASSERT_TRUE(result.Ok()) << int(result.error);
    EXPECT_LE(CompareOrDump(result.image, source, 2, "cmyk"), 2);
}

}  // namespace
