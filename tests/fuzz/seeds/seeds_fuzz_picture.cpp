#include "platform/imaging/imaging.h"
#include "seed_writer.h"

#include <Magick++.h>

#include <string>

namespace {

// A small picture of smooth colour with a hard edge, as a file of the given kind, after the
// byte that makes the fuzz target name it by the kind's extension.
QByteArray Seed(char selector, const std::string& coder, int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = x > y ? 200 : 30;
        }
    Magick::Image picture(size_t(width), size_t(height), "RGB", MagickCore::CharPixel,
                          image.pixels.data());
    picture.depth(8);
    picture.type(coder == "WBMP" ? MagickCore::BilevelType : MagickCore::TrueColorType);
    picture.magick(coder);
    Magick::Blob blob;
    picture.write(&blob);
    QByteArray bytes(1, selector);
    bytes.append(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    return bytes;
}

}  // namespace

FUZZ_SEEDS(fuzz_picture) {
    ImagingStartup();
    // Selectors as the target reads them: 1 .jpg, 2 .bmp, ... 9 .wbmp.
    const struct {
        char selector;
        const char* coder;
    } kinds[] = {{1, "JPEG"}, {2, "BMP"}, {3, "TIFF"}, {4, "PCX"}, {5, "PSD"},
                 {6, "PCD"},  {7, "PNG"}, {8, "TGA"},  {9, "WBMP"}};
    for (const auto& kind : kinds) {
        try {
            QByteArray seed = Seed(kind.selector, kind.coder, 12, 9);
            // A PhotoCD file is 768 x 512 at least and slow to decode: its header part
            // only, which the decoder reads before it finds the file cut short.
            if (kind.selector == 6) seed.truncate(1 + 4096);
            seeds.Add(seed);
        } catch (const std::exception&) {
            // a kind this image library cannot write gets no seed
        }
    }
    // A palette PNG and an older BMP header: other paths of two decoders.
    seeds.Add(Seed(7, "PNG8", 12, 9));
    seeds.Add(Seed(2, "BMP3", 5, 3));
}
