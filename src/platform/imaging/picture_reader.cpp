// Reading pictures through the image library: the kind decided here, the size checked from the
// header, the bytes decoded by that kind's decoder only, the pixels taken out as 8-bit RGB over
// white.
#include "platform/imaging/picture_reader.h"

#include "platform/imaging/imaging.h"
#include "platform/imaging/imaging_internal.h"
#include "platform/imaging/picture_decoder.h"

#include <Magick++.h>

#include <QFile>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// A file that cannot be mapped is read into memory, up to this size: no picture of the pixel
// limit needs more.
constexpr qint64 kMaxUnmappedFileBytes = qint64(1) << 30;
// Rows of a transparent picture taken out of the library at once, to be laid over white.
constexpr int kBandRows = 64;

PictureReadResult Failure(PictureError error) {
    PictureReadResult result;
    result.error = error;
    return result;
}

PictureError ErrorOf(DecoderVerdict verdict) {
    switch (verdict) {
        case DecoderVerdict::Fine:
            return PictureError::None;
        case DecoderVerdict::Damaged:
            return PictureError::Damaged;
        case DecoderVerdict::UnknownKind:
            return PictureError::UnknownKind;
        case DecoderVerdict::TooLarge:
            return PictureError::TooLarge;
    }
    return PictureError::Damaged;
}

// The lowest of the caller's limits, the program's and the image library's.
PictureLimits LimitsInForce(const PictureLimits& wanted) {
    const ImagingLimits program = EnsureImagingStarted();
    return {std::min(wanted.side, program.side), std::min(wanted.pixels, program.pixels)};
}

// Refused for its size alone, before the decoder could say it.
PictureReadResult TooLarge(const PictureLimits& wanted) {
    PictureReadResult result = Failure(PictureError::TooLarge);
    result.limits = LimitsInForce(wanted);
    return result;
}

bool WithinLimits(size_t width, size_t height, const PictureLimits& limits) {
    return width <= size_t(limits.side) && height <= size_t(limits.side) &&
           uint64_t(width) * uint64_t(height) <= uint64_t(limits.pixels);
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

// A channel of a pixel of the given opacity laid over white.
uint8_t OverWhite(uint8_t channel, uint8_t alpha) {
    return uint8_t((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// The decoded picture's pixels as 8-bit RGB, transparent ones laid over white.
bool TakePixels(MagickCore::Image* picture, RgbImage& out) {
    if (!ChannelsAreRgb(picture->colorspace) &&
        MagickCore::TransformImageColorspace(picture, MagickCore::sRGBColorspace) !=
            MagickCore::MagickTrue)
        return false;
    const size_t width = picture->columns;
    const size_t height = picture->rows;
    out = RgbImage(int(width), int(height));
    MagickCore::ExceptionInfo* reports = MagickCore::AcquireExceptionInfo();
    bool taken = reports != nullptr;
    if (taken && picture->matte == MagickCore::MagickFalse) {
        taken = MagickCore::ExportImagePixels(picture, 0, 0, width, height, "RGB",
                                              MagickCore::CharPixel, out.pixels.data(),
                                              reports) == MagickCore::MagickTrue;
    } else if (taken) {
        std::vector<uint8_t> band(width * kBandRows * 4);
        for (size_t y = 0; taken && y < height; y += kBandRows) {
            const size_t rows = std::min(size_t(kBandRows), height - y);
            taken = MagickCore::ExportImagePixels(picture, 0, ssize_t(y), width, rows, "RGBA",
                                                  MagickCore::CharPixel, band.data(),
                                                  reports) == MagickCore::MagickTrue;
            uint8_t* target = out.PixelAt(0, int(y));
            for (size_t i = 0; i < width * rows; ++i) {
                const uint8_t* p = &band[4 * i];
                target[3 * i] = OverWhite(p[0], p[3]);
                target[3 * i + 1] = OverWhite(p[1], p[3]);
                target[3 * i + 2] = OverWhite(p[2], p[3]);
            }
        }
    }
    if (reports) MagickCore::DestroyExceptionInfo(reports);
    if (!taken) out = RgbImage();
    return taken;
}

// Decodes bytes whose kind is known: the header first, the pixels only when its size is
// within the limits.
PictureReadResult DecodeKnown(const uint8_t* bytes, size_t size, PictureKind kind,
                              const PictureLimits& wanted) {
    PictureReadResult result;
    result.limits = LimitsInForce(wanted);
    if (!CanReadPictureKind(kind)) {
        result.error = PictureError::UnknownKind;
        return result;
    }
    for (const bool headerOnly : {true, false}) {
        DecoderRun run = RunPictureDecoder(bytes, size, kind, headerOnly);
        result.error = ErrorOf(run.verdict);
        if (!result.Ok()) return result;
        size_t width = 0, height = 0;
        if (run.picture) {
            width = run.picture->columns;
            height = run.picture->rows;
        } else if (const auto declared =
                       kind == PictureKind::Png ? PngDeclaredSize(bytes, size) : std::nullopt) {
            // No picture and no word: the PNG decoder's way of refusing a size past the
            // library's limits. The header still tells the size.
            width = declared->first;
            height = declared->second;
            result.error = WithinLimits(width, height, result.limits) ? PictureError::Damaged
                                                                      : PictureError::TooLarge;
        }
        if (width == 0 || height == 0) result.error = PictureError::Damaged;
        result.declaredWidth = int(std::min(width, size_t(INT32_MAX)));
        result.declaredHeight = int(std::min(height, size_t(INT32_MAX)));
        if (result.Ok() && !WithinLimits(width, height, result.limits))
            result.error = PictureError::TooLarge;
        if (!result.Ok()) return result;
        if (!headerOnly && !TakePixels(run.picture.get(), result.image))
            result.error = PictureError::Damaged;
    }
    return result;
}

PictureReadResult DecodeNamed(const uint8_t* bytes, size_t size, const QString& fileName,
                              const PictureLimits& limits) {
    if (size == 0) return Failure(PictureError::Empty);
    const auto kind = DetectPictureKind(bytes, size, fileName);
    if (!kind) return Failure(PictureError::UnknownKind);
    try {
        return DecodeKnown(bytes, size, *kind, limits);
    } catch (const std::bad_alloc&) {
        return TooLarge(limits);
    }
}

}  // namespace

PictureReadResult DecodePicture(const uint8_t* bytes, size_t size, const QString& fileName,
                                const PictureLimits& limits) {
    return DecodeNamed(bytes, size, fileName, limits);
}

PictureReadResult ReadPictureFile(const QString& path, const PictureLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Failure(PictureError::CannotOpen);
    const qint64 size = file.size();
    if (size == 0) return Failure(PictureError::Empty);
    // Mapped, the file costs memory only for the pages that the kind test, the header and the
    // decoder touch: a huge file of garbage is refused having loaded a few of them.
    if (const uchar* mapped = file.map(0, size))
        return DecodeNamed(mapped, size_t(size), path, limits);
    if (size > kMaxUnmappedFileBytes) return TooLarge(limits);
    try {
        const QByteArray bytes = file.readAll();
        if (bytes.size() != size) return Failure(PictureError::CannotOpen);
        return DecodeNamed(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(size), path,
                           limits);
    } catch (const std::bad_alloc&) {
        return TooLarge(limits);
    }
}
