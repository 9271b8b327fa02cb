// A picture's colours as weighted points for the refinement of a palette: the pixels of each
// occupied bin of the colour cube (6 bits a channel) stand at their mean colour, in CIE
// L*a*b*, weighted by their number. Every colour of the picture lies within a bin's width of
// its point, however few pixels it has, and a picture gives at most 2^18 points whatever its
// size.
//
// Two forms give the same points, in the order of the bins: the dense one sums the pixels
// into a table of every bin (cost fixed, for large pictures), the sorted one sorts the pixels'
// bins (cost following the picture, for small ones). ColourPointsOf chooses by size.
#pragma once

#include "platform/imaging/lab_colour.h"
#include "platform/imaging/rgb_image.h"

#include <cstdint>
#include <vector>

struct ColourPoint {
    LabColour lab;
    float weight = 0;  // pixels
    uint32_t bin = 0;  // ColourBinOf its pixels
};

// The bin of a pixel's colour: the top 6 bits of red, green and blue, red highest.
inline uint32_t ColourBinOf(const uint8_t* pixel) {
    return uint32_t(pixel[0] >> 2) << 12 | uint32_t(pixel[1] >> 2) << 6 | uint32_t(pixel[2] >> 2);
}
constexpr uint32_t kColourBins = uint32_t(1) << 18;

enum class PointForm { Dense, Sorted };
constexpr int64_t kSortedPointPixels = 65536;

std::vector<ColourPoint> ColourPointsOf(const RgbImageView& image);
std::vector<ColourPoint> ColourPointsWith(PointForm form, const RgbImageView& image);
