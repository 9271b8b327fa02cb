// 24-bit BMP (our own encoder) and JPEG (the image library's) files, written atomically.
#include "platform/imaging/picture_writer.h"

#include "platform/atomic_file.h"
#include "platform/imaging/imaging_internal.h"

#include <Magick++.h>

#include <algorithm>
#include <cstring>

namespace {

// Little-endian, as BMP stores its fields: the low byte first.
void Put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

// The encoders give an empty array when they fail, so a failed encoding writes no file and returns
// false.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    return !bytes.isEmpty() && WriteFileAtomically(path, bytes);
}

}  // namespace

QByteArray EncodeBmp24(const RgbImageView& image) {
    if (image.IsEmpty()) return {};
    constexpr int kHeaders = 14 + 40;
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, (15 + 3) & ~3 =
    // 16, so a 5 by 2 picture totals 54 + 32 = 86 bytes.
    const size_t stride = (size_t(image.width) * 3 + 3) & ~size_t(3);
    const size_t total = kHeaders + stride * size_t(image.height);
    if (total > 0x7FFFFFFFu) return {};  // beyond what the header's size fields hold
    // The zero fill leaves the compression (none), resolution and colour-count fields at 0 and the
    // row padding blank.
    QByteArray bytes(qsizetype(total), '\0');
    auto* b = reinterpret_cast<uint8_t*>(bytes.data());
    b[0] = 'B';
    b[1] = 'M';
    Put32(b + 2, uint32_t(total));
    Put32(b + 10, kHeaders);
    Put32(b + 14, 40);
    Put32(b + 18, uint32_t(image.width));
    Put32(b + 22, uint32_t(image.height));  // positive: bottom row first
    Put16(b + 26, 1);
    Put16(b + 28, 24);
    Put32(b + 34, uint32_t(stride * size_t(image.height)));
    for (int y = 0; y < image.height; ++y) {
        // File row y takes picture row height - 1 - y, and each pixel is stored blue, green, red.
        const uint8_t* in = image.pixels + size_t(image.height - 1 - y) * image.width * 3;
        uint8_t* out = b + kHeaders + size_t(y) * stride;
        for (int x = 0; x < image.width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return bytes;
}

QByteArray EncodeJpeg(const RgbImageView& image, int quality) {
    if (image.IsEmpty()) return {};
    EnsureImagingStarted();
    try {
        Magick::Image picture(size_t(image.width), size_t(image.height), "RGB",
                              MagickCore::CharPixel, image.pixels);
        picture.quality(size_t(std::clamp(quality, 1, 100)));
        // Sampling factors of 1x1 for all three channels keep the colour at full resolution.
        if (quality >= 90) picture.defineValue("jpeg", "sampling-factor", "1x1,1x1,1x1");
        picture.magick("JPEG");
        Magick::Blob blob;
        picture.write(&blob);
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    } catch (const std::exception&) {
        return {};
    }
}

bool WriteBmp24File(const QString& path, const RgbImageView& image) {
    return WriteWhole(path, EncodeBmp24(image));
}

bool WriteJpegFile(const QString& path, const RgbImageView& image, int quality) {
    return WriteWhole(path, EncodeJpeg(image, quality));
}
