// Picture files of the nine kinds the program reads, built in code: encoded by the image
// library, then given transparency, cut short, or given a header that claims another size.
#pragma once

#include "platform/imaging/imaging.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

struct PictureKindFile {
    PictureKind kind;
    const char* coder;      // the image library's name of the kind
    const char* extension;  // a file name's extension for it
};

// Every pixel a colour of its own, neighbours far apart: a wrong channel order, a flipped row
// or a shifted column shows at once. The same picture for the same size, every time.
RgbImage ScrambledPicture(int width, int height);

// The nine kinds, in the order of PictureKind.
const std::vector<PictureKindFile>& PictureKindFiles();

// The picture as a file of the given image-library kind ("PNG", "TGA", ...), written in true
// colour at 8 bits (black and white for WBMP). A PhotoCD file holds its own base size, 768 x 512,
// whatever the picture's.
QByteArray EncodePicture(const RgbImage& image, const std::string& coder);
// The same with an alpha channel (0 transparent, 255 opaque), one value per pixel.
QByteArray EncodePictureWithAlpha(const RgbImage& image, const std::vector<uint8_t>& alpha,
                                  const std::string& coder);
// The picture in CMYK inks (for the kinds that hold them: JPEG, TIFF, PSD).
QByteArray EncodePictureAsCmyk(const RgbImage& image, const std::string& coder);

// A small picture of the kind whose header declares width x height pixels: its data stays
// that of the small picture. Empty for PhotoCD, whose header holds no size.
QByteArray PictureClaimingSize(PictureKind kind, uint32_t width, uint32_t height);

// An 8-bit RGB PNG file written without the image library, so that it may be of a size the
// library here would refuse to make.
QByteArray BuildPlainPng(const RgbImage& image);

// A JPEG file with bytes that belong to no segment before its end marker: the decoder skips
// them and loses no pixel.
QByteArray JpegWithStrayBytes(const RgbImage& image);
