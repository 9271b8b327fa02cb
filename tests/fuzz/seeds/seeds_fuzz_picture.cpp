#include "platform/imaging/imaging.h"
#include "seed_writer.h"
#include "support/fixture_pictures.h"

#include <string>

namespace {

// The byte before a file that makes the fuzz target name it by its kind's extension:
// 1 .jpg, 2 .bmp, ... 9 .wbmp, in the order of PictureKind; PictureKind(-1) gives 0, no name.
char Selector(PictureKind kind) {
    return char(1 + int(kind));
}

QByteArray Named(PictureKind kind, const QByteArray& file) {
    return QByteArray(1, Selector(kind)) + file;
}

// A small picture of smooth colour with a hard edge.
RgbImage Smooth(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = x > y ? 200 : 30;
        }
    return image;
}

// Many colours close together, as in a photo of one surface: quantised, they give cells of the
// colour cube with long candidate lists for the nearest colour.
RgbImage Clustered(int width, int height) {
    RgbImage image(width, height);
    uint32_t state = 2024;
    for (uint8_t& byte : image.pixels) {
        state = state * 1103515245u + 12345u;
        byte = uint8_t(112 + ((state >> 16) & 31));
    }
    return image;
}

}  // namespace

FUZZ_SEEDS(fuzz_picture) {
    ImagingStartup();
    const RgbImage smooth = Smooth(12, 9);
    std::vector<uint8_t> alpha(12 * 9);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(i * 29);
    const auto add = [&](PictureKind kind, auto make) {
        try {
            seeds.Add(Named(kind, make()));
        } catch (const std::exception&) {
            // a kind this image library cannot write gets no seed
        }
    };
    for (const PictureKindFile& kind : PictureKindFiles()) {
        const std::string coder = kind.coder;
        add(kind.kind, [&] {
            QByteArray file = EncodePicture(smooth, coder);
            // A PhotoCD file is 768 x 512 at least and slow to decode: its header part only,
            // which the decoder reads before it finds the file cut short.
            if (kind.kind == PictureKind::PhotoCd) file.truncate(4096);
            return file;
        });
        if (kind.kind != PictureKind::PhotoCd)
            add(kind.kind, [&] { return PictureClaimingSize(kind.kind, 300, 300); });
    }
    // Transparency, inks, many colours, and files cut short or padded.
    for (const PictureKindFile& kind : PictureKindFiles()) {
        if (kind.kind == PictureKind::Png || kind.kind == PictureKind::Targa ||
            kind.kind == PictureKind::Tiff || kind.kind == PictureKind::Psd ||
            kind.kind == PictureKind::Bmp)
            add(kind.kind, [&] { return EncodePictureWithAlpha(smooth, alpha, kind.coder); });
    }
    add(PictureKind::Jpeg, [&] { return EncodePictureAsCmyk(smooth, "JPEG"); });
    add(PictureKind::Tiff, [&] { return EncodePictureAsCmyk(smooth, "TIFF"); });
    // More colours than the quantiser keeps exactly: its variance split and nearest colours.
    add(PictureKind::Png, [&] { return EncodePicture(ScrambledPicture(24, 20), "PNG"); });
    add(PictureKind::Jpeg, [&] { return JpegWithStrayBytes(Smooth(16, 16)); });
    add(PictureKind::Jpeg, [&] {
        const QByteArray jpeg = EncodePicture(Smooth(16, 16), "JPEG");
        return jpeg.left(jpeg.size() * 3 / 4);
    });
    // One pixel, and the quantiser's most exact colours (256 in 16 x 16 pixels).
    for (const PictureKindFile& kind : PictureKindFiles()) {
        if (kind.kind == PictureKind::PhotoCd) continue;
        add(kind.kind, [&] { return EncodePicture(Smooth(1, 1), kind.coder); });
    }
    add(PictureKind::Png, [&] { return EncodePicture(ScrambledPicture(16, 16), "PNG"); });
    add(PictureKind::Png, [&] { return EncodePicture(Clustered(22, 22), "PNG"); });
    add(PictureKind::Jpeg, [&] { return EncodePicture(Clustered(22, 22), "JPEG"); });
    // Kinds known by their signature alone, and a name that says another kind.
    add(PictureKind(-1), [&] { return EncodePicture(smooth, "PNG"); });
    add(PictureKind(-1), [&] { return EncodePicture(smooth, "JPEG"); });
    add(PictureKind::Bmp, [&] { return EncodePicture(smooth, "PNG"); });
    // A palette PNG and an older BMP header: other paths of two decoders.
    add(PictureKind::Png, [&] { return EncodePicture(smooth, "PNG8"); });
    add(PictureKind::Bmp, [&] { return EncodePicture(Smooth(5, 3), "BMP3"); });
}
