// Writing RGB pictures as 24-bit BMP and JPEG files. The file is written beside its final name
// and renamed into place only when the whole write succeeded, so a failed write leaves the
// previous file as it was. Paths are passed whole.
#pragma once

#include "platform/imaging/rgb_image.h"

#include <QByteArray>
#include <QString>

// An uncompressed bottom-up 24-bit BMP with a 40-byte information header.
QByteArray EncodeBmp24(const RgbImageView& image);
// A JPEG of the given quality (1..100), without chroma subsampling at 90 and above.
QByteArray EncodeJpeg(const RgbImageView& image, int quality = 100);

// Return false when the picture is empty or the file cannot be written.
bool WriteBmp24File(const QString& path, const RgbImageView& image);
bool WriteJpegFile(const QString& path, const RgbImageView& image, int quality = 100);
