// One run of the image library's decoder of a kind over bytes in memory, and what its reports
// mean for the picture. Used by the picture reader only.
#pragma once

#include "platform/imaging/picture_kind.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace MagickCore {
struct _Image;
}

// What the decoder's reports say of the picture, worst last.
enum class DecoderVerdict {
    Fine,         // nothing reported, or only what loses no pixel
    Damaged,      // an error, or a warning that data is corrupt or missing
    UnknownKind,  // the library here has no decoder for the kind, or may not use it
    TooLarge,     // past a resource limit of the library
};

struct DecodedPictureDeleter {
    void operator()(MagickCore::_Image* image) const;
};
using DecodedPicture = std::unique_ptr<MagickCore::_Image, DecodedPictureDeleter>;

struct DecoderRun {
    DecodedPicture picture;  // the first picture of the file, or none
    DecoderVerdict verdict = DecoderVerdict::Fine;
};

// Runs the decoder of the kind on the bytes: the header alone (the size, no pixels) or the
// whole picture. The bytes are read where they lie, not copied.
DecoderRun RunPictureDecoder(const uint8_t* bytes, size_t size, PictureKind kind, bool headerOnly);

// What one report of the decoder means. reason is the report's text, as the library gives it.
DecoderVerdict VerdictOfReport(int severity, const char* reason, PictureKind kind);
