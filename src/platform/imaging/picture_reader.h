// Reading pictures to 8-bit RGB, top row first, with no colour-profile or gamma change; a
// picture with transparency comes back laid over white, as a picture viewer shows it.
//
// A read first takes the kind from the first bytes and the name (picture_kind.h), then the size
// from the header alone, and decodes the pixels only when the size is within the limits. A
// picture whose decoder reports corrupt or missing data is refused as damaged, never returned
// with made-up pixels.
#pragma once

#include "platform/imaging/picture_kind.h"
#include "platform/imaging/rgb_image.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <limits>

// Why a picture was not read.
enum class PictureError {
    None,
    CannotOpen,   // the file does not exist or cannot be opened for reading
    Empty,        // the file holds no byte
    UnknownKind,  // not one of the nine kinds, or the image library here cannot decode it
    Damaged,      // the kind is known but its data is corrupt, cut short or gives no picture
    TooLarge,     // more pixels or a longer side than the limits allow, or no memory for it
};

// The largest picture a caller takes. The program's own limits (PicturePixelLimit,
// PictureSideLimit in imaging.h) hold as well.
struct PictureLimits {
    int side = std::numeric_limits<int>::max();
    int64_t pixels = std::numeric_limits<int64_t>::max();
};

struct PictureReadResult {
    PictureError error = PictureError::None;
    RgbImage image;  // empty unless error is None
    // The size the picture's header declares, once it has been read (0 before).
    int declaredWidth = 0;
    int declaredHeight = 0;
    // The limits the read was held to: the lowest of the caller's, the program's and the image
    // library's.
    PictureLimits limits;

    bool Ok() const { return error == PictureError::None; }
};

// Reads the file at path (passed whole, any characters). Never throws. The file is mapped, not
// read into memory: only the bytes that the decoder reads are loaded.
PictureReadResult ReadPictureFile(const QString& path, const PictureLimits& limits = {});
// Decodes a picture held in memory; fileName only serves to name the kind of a picture whose
// bytes carry no signature. Never throws.
PictureReadResult DecodePicture(const uint8_t* bytes, size_t size, const QString& fileName = {},
                                const PictureLimits& limits = {});
