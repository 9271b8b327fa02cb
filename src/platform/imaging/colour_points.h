// A picture's colours as weighted points for the refinement of a palette: the pixels of each
// occupied bin of the colour cube (6 bits a channel) stand at their mean colour, in CIE
// L*a*b*, weighted by their number. Every colour of the picture lies within a bin's width of
// its point, however few pixels it has, and a picture gives at most 2^18 points whatever its
// size.
//
// Two forms give the same points, in the order of the bins: one takes the picture's occupied
// bins (colour_bins.h), made in one pass over the pixels; the plain one sorts the pixels by
// their bins.
#pragma once

#include "platform/imaging/lab_colour.h"
#include "platform/imaging/rgb_image.h"

#include <cstdint>
#include <vector>

struct ColourPoint {
    LabColour lab;
    float weight = 0;  // pixels
    uint32_t bin = 0;  // ColourBinOf its pixels (colour_bins.h)
};

class ColourBins;

// One point for each of the bins, in their order.
std::vector<ColourPoint> ColourPointsOf(const ColourBins& bins);
std::vector<ColourPoint> ColourPointsOf(const RgbImageView& image);
enum class PointForm { Bins, Sorted };
std::vector<ColourPoint> ColourPointsWith(PointForm form, const RgbImageView& image);
