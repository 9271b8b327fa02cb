// Reduction of an RGB picture to an index raster and a palette of at most 256 colours, and the
// bitmap information header fields of the 8-bit picture that results.
//
// Deterministic and without dithering: a picture of no more colours than asked keeps every
// colour exactly (the palette lists them in the order they first occur, reading rows from the
// top); a picture of more is reduced by splitting the colour cube where the variance falls most
// (Wu's method, on 6 bits per channel) into parts whose mean colours begin the palette; the
// colours are then refined as the eye compares colours, so that small rare colours keep a
// colour near them (palette_refinement.h), and each pixel takes the nearest of them in CIE
// L*a*b* (nearest_indices.h). Colours that no pixel takes are left out.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/rgb_image.h"

#include <array>
#include <cstdint>
#include <vector>

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;          // one palette index per pixel, top row first
    std::array<RgbColour, 256> palette{};  // entries from colourCount on are black
    int colourCount = 0;                   // palette entries in use
};

// maxColours is held to 1..256. An empty picture gives an empty result.
IndexedPicture QuantisePicture(const RgbImageView& image, int maxColours = 256);

// The forms of the colour histogram that the variance split reads (colour_histogram.h): the
// cumulative cube, whose cost is fixed, and the list of occupied bins, whose cost follows the
// number of bins. QuantisePicture takes the list for pictures of up to kBinListBins occupied
// bins and the cube for those that fill more of it; QuantisePictureWith takes the form given.
// Both give the same result.
enum class HistogramForm { Cube, BinList };
constexpr int64_t kBinListBins = 65536;
IndexedPicture QuantisePictureWith(HistogramForm form, const RgbImageView& image,
                                   int maxColours = 256);

// The fields of a BITMAPINFOHEADER that describe an 8-bit picture with a 256-entry colour
// table, as the document file stores them.
struct DibHeaderFields {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 8;
    uint32_t biCompression = 0;   // uncompressed
    uint32_t biSizeImage = 0;     // width x height: one byte per pixel
    int32_t biXPelsPerMeter = 0;  // no resolution given
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 256;     // the colour table always holds 256 entries
    uint32_t biClrImportant = 0;  // every colour
};

DibHeaderFields IndexedDibHeader(const IndexedPicture& picture);
