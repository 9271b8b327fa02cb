// Reading pictures through the image library: the kind decided here, the bytes decoded by that
// kind's decoder only, the pixels taken out as 8-bit RGB.
#include "platform/imaging/picture_reader.h"

#include "platform/imaging/imaging.h"
#include "platform/imaging/imaging_internal.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>
#include <new>

namespace {

// Files above this size are not read into memory: no picture of the pixel limit needs more.
constexpr qint64 kMaxPictureFileBytes = qint64(1) << 30;

struct KindInfo {
    PictureKind kind;
    const char* coder;
    std::array<const char*, 4> extensions;  // lower case, unused slots null
};

constexpr std::array<KindInfo, kPictureKindCount> kKinds = {{
    {PictureKind::Jpeg, "JPEG", {"jpg", "jpeg", "jpe", "jfif"}},
    {PictureKind::Bmp, "BMP", {"bmp", "dib", nullptr, nullptr}},
    {PictureKind::Tiff, "TIFF", {"tif", "tiff", nullptr, nullptr}},
    {PictureKind::Pcx, "PCX", {"pcx", nullptr, nullptr, nullptr}},
    {PictureKind::Psd, "PSD", {"psd", nullptr, nullptr, nullptr}},
    {PictureKind::PhotoCd, "PCD", {"pcd", nullptr, nullptr, nullptr}},
    {PictureKind::Png, "PNG", {"png", nullptr, nullptr, nullptr}},
    {PictureKind::Targa, "TGA", {"tga", "icb", "vda", "vst"}},
    {PictureKind::Wbmp, "WBMP", {"wbmp", "wbm", nullptr, nullptr}},
}};

bool StartsWith(const uint8_t* bytes, size_t size, size_t offset, const char* magic,
                size_t length) {
    return size >= offset + length && std::memcmp(bytes + offset, magic, length) == 0;
}

// Kinds whose first bytes say what they are.
std::optional<PictureKind> KindFromSignature(const uint8_t* b, size_t n) {
    if (StartsWith(b, n, 0, "\xFF\xD8\xFF", 3)) return PictureKind::Jpeg;
    if (StartsWith(b, n, 0, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::Png;
    if (StartsWith(b, n, 0, "BM", 2)) return PictureKind::Bmp;
    if (StartsWith(b, n, 0, "II*\0", 4) || StartsWith(b, n, 0, "MM\0*", 4) ||
        StartsWith(b, n, 0, "II+\0", 4) || StartsWith(b, n, 0, "MM\0+", 4))
        return PictureKind::Tiff;
    if (StartsWith(b, n, 0, "8BPS", 4)) return PictureKind::Psd;
    if (StartsWith(b, n, 2048, "PCD_", 4)) return PictureKind::PhotoCd;
    return std::nullopt;
}

std::optional<PictureKind> KindFromExtension(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty()) return std::nullopt;
    for (const KindInfo& info : kKinds) {
        for (const char* extension : info.extensions) {
            if (extension != nullptr && suffix == QLatin1String(extension)) return info.kind;
        }
    }
    return std::nullopt;
}

// A PCX header: the maker byte, a known version, no or run-length encoding, 1 to 8 bits.
bool LooksLikePcx(const uint8_t* b, size_t n) {
    if (n < 128 || b[0] != 0x0A || b[1] > 5 || b[1] == 1 || b[2] > 1) return false;
    return b[3] == 1 || b[3] == 2 || b[3] == 4 || b[3] == 8;
}

PictureReadResult Failure(PictureError error) {
    PictureReadResult result;
    result.error = error;
    return result;
}

// The colour spaces whose channels are already red, green and blue (or grey), taken as they
// are: no profile and no gamma is applied.
bool ChannelsAreRgb(MagickCore::ColorspaceType space) {
    switch (space) {
        case MagickCore::UndefinedColorspace:
        case MagickCore::RGBColorspace:
        case MagickCore::sRGBColorspace:
        case MagickCore::scRGBColorspace:
        case MagickCore::GRAYColorspace:
        case MagickCore::LinearGRAYColorspace:
        case MagickCore::TransparentColorspace:
            return true;
        default:
            return false;
    }
}

bool WithinLimits(const Magick::Image& image, int64_t pixelLimit) {
    const size_t width = image.columns();
    const size_t height = image.rows();
    return width <= size_t(kMaxPictureSide) && height <= size_t(kMaxPictureSide) &&
           width * height <= uint64_t(pixelLimit);
}

void PrepareImage(Magick::Image& image, PictureKind kind) {
    image.quiet(true);  // warnings (stray bytes, unknown tags) do not refuse a picture
    if (kind != PictureKind::PhotoCd) {
        // The first picture of the file only (the merged picture of a layered PSD); a PhotoCD
        // file takes the range to choose among its resolutions instead.
        image.subImage(0);
        image.subRange(1);
    }
    image.magick(PictureKindCoder(kind));
}

// The size a header declares, when the decoder can tell it without the pixels. The library's
// limits refuse an oversized picture in any case, but some decoders then say only that no
// picture came out.
bool DeclaresTooLarge(const Magick::Blob& blob, PictureKind kind, int64_t pixelLimit) {
    try {
        Magick::Image image;
        PrepareImage(image, kind);
        image.ping(blob);
        return !WithinLimits(image, pixelLimit);
    } catch (const std::exception&) {
        return false;  // the read says what is wrong
    }
}

PictureReadResult DecodeBlob(const Magick::Blob& blob, PictureKind kind, int64_t pixelLimit) {
    PictureReadResult result;
    if (DeclaresTooLarge(blob, kind, pixelLimit)) return Failure(PictureError::TooLarge);
    try {
        Magick::Image image;
        PrepareImage(image, kind);
        image.read(blob);
        if (image.columns() == 0 || image.rows() == 0) return Failure(PictureError::Damaged);
        if (!WithinLimits(image, pixelLimit)) return Failure(PictureError::TooLarge);
        const int width = int(image.columns());
        const int height = int(image.rows());
        if (!ChannelsAreRgb(image.colorSpace())) image.colorSpace(MagickCore::sRGBColorspace);
        result.image = RgbImage(width, height);
        image.write(0, 0, size_t(width), size_t(height), "RGB", MagickCore::CharPixel,
                    result.image.pixels.data());
    } catch (const Magick::ErrorResourceLimit&) {
        return Failure(PictureError::TooLarge);
    } catch (const std::bad_alloc&) {
        return Failure(PictureError::TooLarge);
    } catch (const std::exception&) {
        return Failure(PictureError::Damaged);
    }
    return result;
}

// Decodes bytes whose kind is known, after the checks that need no decoder.
PictureReadResult DecodeKnown(const Magick::Blob& blob, PictureKind kind) {
    const int64_t pixelLimit = EnsureImagingStarted();
    if (!CanReadPictureKind(kind)) return Failure(PictureError::UnknownKind);
    return DecodeBlob(blob, kind, pixelLimit);
}

}  // namespace

const char* PictureKindCoder(PictureKind kind) {
    return kKinds[size_t(kind)].coder;
}

bool CanReadPictureKind(PictureKind kind) {
    EnsureImagingStarted();
    try {
        const Magick::CoderInfo info(PictureKindCoder(kind));
        return info.isReadable();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<PictureKind> DetectPictureKind(const uint8_t* bytes, size_t size,
                                             const QString& fileName) {
    if (const auto kind = KindFromSignature(bytes, size)) return kind;
    if (const auto kind = KindFromExtension(fileName)) return kind;
    if (LooksLikePcx(bytes, size)) return PictureKind::Pcx;
    return std::nullopt;
}

PictureReadResult DecodePicture(const uint8_t* bytes, size_t size, const QString& fileName) {
    const auto kind = DetectPictureKind(bytes, size, fileName);
    if (!kind) return Failure(PictureError::UnknownKind);
    if (size == 0) return Failure(PictureError::Damaged);
    try {
        return DecodeKnown(Magick::Blob(bytes, size), *kind);
    } catch (const std::bad_alloc&) {
        return Failure(PictureError::TooLarge);
    }
}

PictureReadResult ReadPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Failure(PictureError::CannotOpen);
    const qint64 size = file.size();
    if (size > kMaxPictureFileBytes) return Failure(PictureError::TooLarge);
    // The bytes go to the library's own memory, which the blob then owns: no second copy.
    void* data = size > 0 ? MagickCore::AcquireMagickMemory(size_t(size)) : nullptr;
    if (size > 0 && data == nullptr) return Failure(PictureError::TooLarge);
    Magick::Blob blob;
    if (data != nullptr) blob.updateNoCopy(data, size_t(size), Magick::Blob::MallocAllocator);
    if (size > 0 && file.read(static_cast<char*>(data), size) != size)
        return Failure(PictureError::CannotOpen);
    const auto* bytes = static_cast<const uint8_t*>(blob.data());
    const auto kind = DetectPictureKind(bytes, blob.length(), path);
    if (!kind) return Failure(PictureError::UnknownKind);
    if (size == 0) return Failure(PictureError::Damaged);
    return DecodeKnown(blob, *kind);
}
