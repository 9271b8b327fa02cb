// The nine kinds of picture the program reads, and how a file's kind is told.
//
// The kind of a picture is decided by its first bytes where the kind has a signature (JPEG,
// PNG, BMP, TIFF, PSD, PhotoCD), else by the file name's extension (Targa, WBMP and PCX have
// none that can be relied on). Only those nine decoders are ever run: no other decoder of the
// image library sees the bytes, whatever they hold.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

enum class PictureKind { Jpeg, Bmp, Tiff, Pcx, Psd, PhotoCd, Png, Targa, Wbmp };
constexpr int kPictureKindCount = 9;

// The bytes that DetectPictureKind may look at: the PhotoCD signature lies furthest in.
constexpr size_t kPictureSignatureBytes = 2052;

// The kind of a picture from its first bytes and its file name, or none.
std::optional<PictureKind> DetectPictureKind(const uint8_t* bytes, size_t size,
                                             const QString& fileName);
// The width and height that a PNG file's header declares, when the bytes begin with one. (The
// library's PNG decoder refuses a picture wider or higher than it allows without a word.)
std::optional<std::pair<uint32_t, uint32_t>> PngDeclaredSize(const uint8_t* bytes, size_t size);

// The image library's name of a kind ("JPEG", "PCD", ...).
const char* PictureKindCoder(PictureKind kind);
// Whether the image library here can decode that kind.
bool CanReadPictureKind(PictureKind kind);
