// Pictures of each of the nine kinds cut short, transparent, claiming a huge size, empty, or of
// another kind than their name says: each is refused for its reason, or read right.
#include "imaging_test_support.h"
#include "support/fixture_pictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// The design's limits, as the import asks for them.
const PictureLimits kDesignLimits = {16'384, 8'388'608};

PictureReadResult Decode(const QByteArray& bytes, const QString& name,
                         const PictureLimits& limits = {}) {
    return DecodePicture(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                         name, limits);
}

QString NameFor(const PictureKindFile& kind) {
    return QStringLiteral("picture.") + QLatin1String(kind.extension);
}

// The picture of each kind the tests cut and compare: smooth, so that JPEG keeps it close.
RgbImage Source(const PictureKindFile& kind) {
    return kind.kind == PictureKind::PhotoCd ? Gradient(768, 512) : Gradient(40, 30);
}

// A file cut short is refused as damaged, or, where the cut took nothing the decoder needs
// (the layers that follow a PSD file's merged picture), read with every pixel of the whole.
TEST(DamagedPicture, EveryKindCutShortIsRefusedAsDamagedOrReadWhole) {
    for (const PictureKindFile& kind : PictureKindFiles()) {
        SCOPED_TRACE(kind.coder);
        if (!CanReadPictureKind(kind.kind)) continue;
        const QByteArray whole = EncodePicture(Source(kind), kind.coder);
        const PictureReadResult full = Decode(whole, NameFor(kind));
        ASSERT_TRUE(full.Ok()) << int(full.error);
        int refused = 0;
        for (const double part : {0.1, 0.25, 0.5, 0.75, 0.9, 0.99}) {
            SCOPED_TRACE(part);
            const qsizetype cut = std::max<qsizetype>(1, qsizetype(whole.size() * part));
            const PictureReadResult read = Decode(whole.left(cut), NameFor(kind));
            if (read.Ok()) {
                EXPECT_EQ(read.image.pixels, full.image.pixels);
            } else {
                EXPECT_EQ(read.error, PictureError::Damaged);
                EXPECT_TRUE(read.image.IsEmpty());
                ++refused;
            }
        }
        // Cut in half or more, no kind survives.
        EXPECT_GE(refused, 3);
    }
}

// A JPEG file cut short was read with its lower part grey: the decoder's warning of the
// premature end now refuses it. Stray bytes before the end marker lose nothing: read.
TEST(DamagedPicture, JpegWarningsOfLostDataRefuseItAndStrayBytesDoNot) {
    const RgbImage source = Gradient(64, 48);
    const QByteArray jpeg = EncodePicture(source, "JPEG");
    EXPECT_EQ(Decode(jpeg.left(jpeg.size() / 2), "half.jpg").error, PictureError::Damaged);
    EXPECT_EQ(Decode(jpeg.left(jpeg.size() - 2), "no-end.jpg").error, PictureError::Damaged);
    const PictureReadResult stray = Decode(JpegWithStrayBytes(source), "stray.jpg");
    ASSERT_TRUE(stray.Ok()) << int(stray.error);
    EXPECT_EQ(stray.image.pixels, Decode(jpeg, "whole.jpg").image.pixels);
}

// The pixels of a transparent test picture laid over white.
RgbImage OverWhite(const RgbImage& hidden, const std::vector<uint8_t>& alpha) {
    RgbImage image = hidden;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const int a = alpha[i / 3];
        image.pixels[i] = uint8_t((hidden.pixels[i] * a + 255 * (255 - a) + 127) / 255);
    }
    return image;
}

// Transparent pixels are laid over white, as a picture viewer shows them: fully transparent
// ones are white whatever colour they hide, half transparent ones halfway to white. (The
// library's PSD writer stores half transparent colours its own way: only whole transparency
// is compared there.)
TEST(TransparentPicture, EveryKindThatHoldsTransparencyIsLaidOverWhite) {
    const RgbImage hidden = Scrambled(9, 4);
    for (const char* coder : {"PNG", "TGA", "TIFF", "PSD", "BMP"}) {
        SCOPED_TRACE(coder);
        const bool halfway = std::string(coder) != "PSD";
        std::vector<uint8_t> alpha(36);
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = i % 3 == 0 ? 0 : i % 3 == 1 && halfway ? 128 : 255;
        const QByteArray file = EncodePictureWithAlpha(hidden, alpha, coder);
        const PictureReadResult read =
            Decode(file, QStringLiteral("alpha.") + QString::fromLatin1(coder).toLower());
        ASSERT_TRUE(read.Ok()) << int(read.error);
        EXPECT_LE(CompareOrDump(read.image, OverWhite(hidden, alpha), 1,
                                QStringLiteral("alpha-") + coder),
                  1);
    }
}

// A header that claims more than the limits is refused as too large from the header alone,
// with the size it claims and the limits it broke; the data behind it is never decoded.
TEST(HugePicture, EveryKindClaimingTooMuchIsRefusedFromItsHeader) {
    struct Claim {
        uint32_t width, height;
    };
    for (const PictureKindFile& kind : PictureKindFiles()) {
        SCOPED_TRACE(kind.coder);
        if (!CanReadPictureKind(kind.kind) || kind.kind == PictureKind::PhotoCd) continue;
        // A side beyond the limit, and sides within it whose product is not.
        for (const Claim claim : {Claim{20'000, 20}, Claim{4'000, 3'000}}) {
            SCOPED_TRACE(testing::Message() << claim.width << " x " << claim.height);
            const QByteArray file = PictureClaimingSize(kind.kind, claim.width, claim.height);
            ASSERT_FALSE(file.isEmpty());
            const PictureReadResult read = Decode(file, NameFor(kind), kDesignLimits);
            EXPECT_EQ(read.error, PictureError::TooLarge);
            EXPECT_TRUE(read.image.IsEmpty());
            // The library may stop at the side it cannot hold before it tells the size.
            if (read.declaredWidth != 0) {
                EXPECT_EQ(read.declaredWidth, int(claim.width));
                EXPECT_EQ(read.declaredHeight, int(claim.height));
            }
            EXPECT_EQ(read.limits.side, std::min(kDesignLimits.side, PictureSideLimit()));
            EXPECT_EQ(read.limits.pixels, kDesignLimits.pixels);
        }
    }
}

// Empty files say so, whatever their name; files of a kind the program does not read say so;
// a picture named as another kind is read by its signature where it has one.
TEST(WrongKindPicture, EmptyUnknownAndMisnamedFiles) {
    const RgbImage source = Scrambled(6, 4);
    const QByteArray gif = EncodePicture(source, "GIF");
    for (const PictureKindFile& kind : PictureKindFiles()) {
        SCOPED_TRACE(kind.coder);
        EXPECT_EQ(Decode({}, NameFor(kind)).error, PictureError::Empty);
        // A GIF picture under this kind's name is no picture of this kind.
        EXPECT_EQ(Decode(gif, NameFor(kind)).error, PictureError::Damaged);
    }
    EXPECT_EQ(Decode({}, "no-name").error, PictureError::Empty);
    EXPECT_EQ(Decode(gif, "picture.gif").error, PictureError::UnknownKind);
    EXPECT_EQ(Decode(EncodePicture(source, "TGA"), "targa.png").error, PictureError::Damaged);
    for (const char* coder : {"PNG", "BMP", "TIFF", "PSD"}) {
        SCOPED_TRACE(coder);
        const PictureReadResult read = Decode(EncodePicture(source, coder), "misnamed.tga");
        ASSERT_TRUE(read.Ok()) << int(read.error);
        EXPECT_EQ(read.image.pixels, source.pixels);
    }
}

// The longest side the library here allows is read; one pixel more is refused as too large,
// with that side as the limit. (The system's policy may set it below the design's 16,384.)
TEST(HugePicture, TheLibrarysOwnSideLimitIsTheLimitInForce) {
    const int side = std::min(kDesignLimits.side, PictureSideLimit());
    for (const int width : {side, side + 1}) {
        SCOPED_TRACE(width);
        const RgbImage row = Gradient(width, 1);
        const PictureReadResult read = Decode(BuildPlainPng(row), "row.png", kDesignLimits);
        EXPECT_EQ(read.limits.side, side);
        if (width <= side) {
            ASSERT_TRUE(read.Ok()) << int(read.error);
            EXPECT_EQ(read.image.pixels, row.pixels);
        } else {
            EXPECT_EQ(read.error, PictureError::TooLarge);
        }
    }
}

}  // namespace
