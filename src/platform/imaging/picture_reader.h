// Reading pictures to 8-bit RGB, top row first, with no colour-profile or gamma change.
//
// The kind of a picture is decided by its first bytes where the kind has a signature (JPEG,
// PNG, BMP, TIFF, PSD, PhotoCD), else by the file name's extension (Targa, WBMP and PCX have
// none that can be relied on). Only those nine decoders are ever run: no other decoder of the
// image library sees the bytes, whatever they hold.
#pragma once

#include "platform/imaging/rgb_image.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

enum class PictureKind { Jpeg, Bmp, Tiff, Pcx, Psd, PhotoCd, Png, Targa, Wbmp };
constexpr int kPictureKindCount = 9;

// Why a picture was not read.
enum class PictureError {
    None,
    CannotOpen,   // the file does not exist or cannot be opened for reading
    UnknownKind,  // not one of the nine kinds, or the image library here cannot decode it
    Damaged,      // the kind is known but the bytes do not decode to a picture
    TooLarge,     // more pixels than the limit, a side too long, or no memory for it
};

struct PictureReadResult {
    PictureError error = PictureError::None;
    RgbImage image;  // empty unless error is None

    bool Ok() const { return error == PictureError::None; }
};

// Reads the file at path (passed whole, any characters). Never throws.
PictureReadResult ReadPictureFile(const QString& path);
// Decodes a picture held in memory; fileName only serves to name the kind of a picture whose
// bytes carry no signature. Never throws.
PictureReadResult DecodePicture(const uint8_t* bytes, size_t size, const QString& fileName = {});

// The kind of a picture from its first bytes and its file name, or none.
std::optional<PictureKind> DetectPictureKind(const uint8_t* bytes, size_t size,
                                             const QString& fileName);
// The image library's name of a kind ("JPEG", "PCD", ...).
const char* PictureKindCoder(PictureKind kind);
// Whether the image library here can decode that kind.
bool CanReadPictureKind(PictureKind kind);
