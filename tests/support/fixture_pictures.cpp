/*
 * Produces picture files for reader tests: ImageMagick encodes an RgbImage through LibraryPicture
 * and Written, and the helpers then patch fixed header offsets in place, so a small file claims
 * another size, or they add alpha, CMYK inks or stray bytes. BuildPlainPng writes a PNG without
 * the library, framing each chunk with its length and CRC. The Put helpers write over bytes the
 * encoded header already holds, so every offset they are given must lie inside it.
 */
#include "support/fixture_pictures.h"

#include <Magick++.h>

namespace {

QByteArray BytesOf(const Magick::Blob& blob) {
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

// ImagingStartup runs before any image object is made. WBMP is set to bilevel, since the kind
// holds one bit per pixel; every other kind is set to true colour.
Magick::Image LibraryPicture(const RgbImage& image, const std::string& coder) {
    ImagingStartup();
    Magick::Image picture(size_t(image.width), size_t(image.height), "RGB", MagickCore::CharPixel,
                          image.pixels.data());
    picture.depth(8);
    picture.type(coder == "WBMP" ? MagickCore::BilevelType : MagickCore::TrueColorType);
    picture.quality(100);
    picture.magick(coder);
    return picture;
}

QByteArray Written(Magick::Image& picture) {
    Magick::Blob blob;
    picture.write(&blob);
    return BytesOf(blob);
}

void PutBigEndian16(QByteArray& bytes, qsizetype at, uint32_t value) {
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}
void PutBigEndian32(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = char(value >> (24 - 8 * k));
}
void PutLittleEndian16(QByteArray& bytes, qsizetype at, uint32_t value) {
    bytes[at] = char(value);
    bytes[at + 1] = char(value >> 8);
}
void PutLittleEndian32(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = char(value >> (8 * k));
}
// Reads size bytes lowest first: the bytes 10 00 00 00 at offset 4 give 16.
uint32_t LittleEndian(const QByteArray& bytes, qsizetype at, int size) {
    uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k) value = value << 8 | uint8_t(bytes[at + k]);
    return value;
}

// The CRC-32 of PNG chunks.
uint32_t Crc32(const char* data, size_t size) {
    // Bitwise reflected CRC-32: start from all ones, xor in each byte, shift eight times with the
    // polynomial applied when the low bit is 1, and invert at the end.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A WBMP number: 7 bits a byte, the first byte the highest, each but the last with its top bit.
QByteArray WbmpNumber(uint32_t value) {
    // Example: 300 (binary 10 0101100) gives 82 2C, with the low seven bits 0x2C last and 0x82
    // carrying the continuation bit.
    QByteArray bytes(1, char(value & 0x7F));
    for (value >>= 7; value != 0; value >>= 7) bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

// The position of the first start-of-frame segment of a JPEG file (a baseline, extended or
// progressive frame), or -1.
qsizetype JpegFrameSegment(const QByteArray& jpeg) {
    // Starts after the start-of-image marker at 0 and jumps segment by segment; each length counts
    // its own two bytes but not the marker. A byte other than FF where a marker should be ends the
    // walk with -1.
    for (qsizetype i = 2; i + 4 < jpeg.size();) {
        if (uint8_t(jpeg[i]) != 0xFF) return -1;
        const uint8_t marker = uint8_t(jpeg[i + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) return i;
        i += 2 + qsizetype(uint8_t(jpeg[i + 2]) << 8 | uint8_t(jpeg[i + 3]));
    }
    return -1;
}

// Sets the width and length entries of the first directory of a little-endian TIFF file, as
// 32-bit values.
void SetTiffSize(QByteArray& tiff, uint32_t width, uint32_t height) {
    // Offset 4 holds the first directory's position. Each entry is 12 bytes after a 2-byte count:
    // tag, type, count, value.
    const qsizetype directory = qsizetype(LittleEndian(tiff, 4, 4));
    const int entries = int(LittleEndian(tiff, directory, 2));
    for (int e = 0; e < entries; ++e) {
        const qsizetype at = directory + 2 + 12 * e;
        const uint32_t tag = LittleEndian(tiff, at, 2);
        // Tags 256 and 257 are ImageWidth and ImageLength; both are rewritten as one LONG (type
        // 4), so sizes above 65535 fit in the 4-byte value field.
        if (tag != 256 && tag != 257) continue;
        PutLittleEndian16(tiff, at + 2, 4);  // LONG
        PutLittleEndian32(tiff, at + 4, 1);
        PutLittleEndian32(tiff, at + 8, tag == 256 ? width : height);
    }
}

}  // namespace

RgbImage ScrambledPicture(int width, int height) {
    RgbImage image(width, height);
    // A fixed seed and a linear congruential step give the same bytes for the same size. Bits 16
    // to 23 of the state are used, because the lowest bits of a power-of-two generator cycle
    // quickly.
    uint32_t state = 12345;
    for (uint8_t& byte : image.pixels) {
        state = state * 1103515245u + 12345u;
        byte = uint8_t(state >> 16);
    }
    return image;
}

const std::vector<PictureKindFile>& PictureKindFiles() {
    // The order must follow PictureKind, since callers rely on the header's promise of that order.
    static const std::vector<PictureKindFile> kinds = {
        {PictureKind::Jpeg, "JPEG", "jpg"},  {PictureKind::Bmp, "BMP", "bmp"},
        {PictureKind::Tiff, "TIFF", "tif"},  {PictureKind::Pcx, "PCX", "pcx"},
        {PictureKind::Psd, "PSD", "psd"},    {PictureKind::PhotoCd, "PCD", "pcd"},
        {PictureKind::Png, "PNG", "png"},    {PictureKind::Targa, "TGA", "tga"},
        {PictureKind::Wbmp, "WBMP", "wbmp"},
    };
    return kinds;
}

QByteArray EncodePicture(const RgbImage& image, const std::string& coder) {
    Magick::Image picture = LibraryPicture(image, coder);
    return Written(picture);
}

QByteArray EncodePictureWithAlpha(const RgbImage& image, const std::vector<uint8_t>& alpha,
                                  const std::string& coder) {
    ImagingStartup();
    std::vector<uint8_t> rgba;
    // The loop runs over alpha, so alpha must hold width x height entries; that keeps pixels[3 *
    // i] inside the image and lets the RGBA buffer fill the picture.
    rgba.reserve(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i)
        rgba.insert(rgba.end(), {image.pixels[3 * i], image.pixels[3 * i + 1],
                                 image.pixels[3 * i + 2], alpha[i]});
    Magick::Image picture(size_t(image.width), size_t(image.height), "RGBA", MagickCore::CharPixel,
                          rgba.data());
    picture.depth(8);
    picture.type(MagickCore::TrueColorMatteType);
    picture.magick(coder);
    return Written(picture);
}

QByteArray EncodePictureAsCmyk(const RgbImage& image, const std::string& coder) {
    Magick::Image picture = LibraryPicture(image, coder);
    picture.colorSpace(MagickCore::CMYKColorspace);
    return Written(picture);
}

QByteArray PictureClaimingSize(PictureKind kind, uint32_t width, uint32_t height) {
    // An 8 x 6 picture whose byte i holds i * 37 mod 256 supplies real pixel data; each case
    // changes only the declared size.
    RgbImage small(8, 6);
    for (size_t i = 0; i < small.pixels.size(); ++i) small.pixels[i] = uint8_t(i * 37);
    switch (kind) {
        case PictureKind::Jpeg: {
            QByteArray jpeg = EncodePicture(small, "JPEG");
            const qsizetype frame = JpegFrameSegment(jpeg);
            if (frame < 0) return {};
            // In a frame segment the height sits 5 bytes after the marker's FF and the width 7,
            // after the length and the precision byte.
            PutBigEndian16(jpeg, frame + 5, height);
            PutBigEndian16(jpeg, frame + 7, width);
            return jpeg;
        }
        case PictureKind::Bmp: {
            // BMP3 gives the 40-byte info header, which follows the 14-byte file header, so width
            // and height fall at 18 and 22.
            QByteArray bmp = EncodePicture(small, "BMP3");
            PutLittleEndian32(bmp, 18, width);
            PutLittleEndian32(bmp, 22, height);
            return bmp;
        }
        case PictureKind::Tiff: {
            QByteArray tiff = EncodePicture(small, "TIFF");
            SetTiffSize(tiff, width, height);
            return tiff;
        }
        case PictureKind::Pcx: {
            QByteArray pcx = EncodePicture(small, "PCX");
            // PCX stores bounds, not sizes: the minima at 4 and 6 become 0 and the maxima size
            // minus 1, so a width of 1000 is written as 999.
            PutLittleEndian16(pcx, 4, 0);
            PutLittleEndian16(pcx, 6, 0);
            PutLittleEndian16(pcx, 8, width - 1);
            PutLittleEndian16(pcx, 10, height - 1);
            return pcx;
        }
        case PictureKind::Psd: {
            QByteArray psd = EncodePicture(small, "PSD");
            // After the signature, version, six reserved bytes and channel count, the PSD header
            // holds the height at 14 and the width at 18, big-endian.
            PutBigEndian32(psd, 14, height);
            PutBigEndian32(psd, 18, width);
            return psd;
        }
        case PictureKind::PhotoCd:
            return {};
        case PictureKind::Png: {
            QByteArray png = EncodePicture(small, "PNG");
            PutBigEndian32(png, 16, width);
            PutBigEndian32(png, 20, height);
            // IHDR data starts at 16, after the 8-byte signature, the length and the type. Its CRC
            // covers the type and the 13 data bytes (17 bytes from 12) and sits at 29.
            PutBigEndian32(png, 29, Crc32(png.constData() + 12, 17));
            return png;
        }
        case PictureKind::Targa: {
            QByteArray tga = EncodePicture(small, "TGA");
            // A TGA header keeps width and height as 16-bit little-endian values at 12 and 14.
            PutLittleEndian16(tga, 12, width);
            PutLittleEndian16(tga, 14, height);
            return tga;
        }
        case PictureKind::Wbmp: {
            const QByteArray wbmp = EncodePicture(small, "WBMP");
            // Type 0 and a header byte 0, then the two numbers the small picture's fit in one
            // byte each, then its rows.
            return QByteArray(2, '\0') + WbmpNumber(width) + WbmpNumber(height) + wbmp.mid(4);
        }
    }
    // Reached only for a kind value outside the listed enumerators.
    return {};
}

QByteArray BuildPlainPng(const RgbImage& image) {
    // Each chunk is a 4-byte big-endian data length, the type, the data, then a CRC over the type
    // and data only.
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray bytes(4, '\0');
        PutBigEndian32(bytes, 0, uint32_t(data.size()));
        const QByteArray typed = QByteArray(type, 4) + data;
        QByteArray crc(4, '\0');
        PutBigEndian32(crc, 0, Crc32(typed.constData(), size_t(typed.size())));
        return bytes + typed + crc;
    };
    QByteArray header(13, '\0');
    PutBigEndian32(header, 0, uint32_t(image.width));
    PutBigEndian32(header, 4, uint32_t(image.height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    QByteArray rows;
    for (int y = 0; y < image.height; ++y) {
        // Each scanline is filter byte 0 followed by width x 3 bytes read from PixelAt(0, y).
        rows.append('\0');  // no filter
        rows.append(reinterpret_cast<const char*>(image.PixelAt(0, y)), qsizetype(image.width) * 3);
    }
    // qCompress gives a zlib stream after a 4-byte length of its own.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", {});
}

QByteArray JpegWithStrayBytes(const RgbImage& image) {
    QByteArray jpeg = EncodePicture(image, "JPEG");
    // Before the end marker, after the last entropy-coded byte.
    jpeg.insert(jpeg.size() - 2, QByteArray(5, '\x17'));
    return jpeg;
}
