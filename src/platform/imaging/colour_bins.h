// The occupied bins of a picture's colour cube (6 bits a channel): each bin that pixels fall
// in, with the moments of its pixels, in the order of the bins, and the bin of any pixel of
// the picture found through a table of every bin. One pass over the pixels makes them; the
// table's pages (1 MB in all) are touched only where the picture's colours fall, so the cost
// follows the picture, and the table and the list (up to kKeptBins bins) are kept for the
// thread's next picture. The variance split's bin list, the refinement's colour points and
// the picture's mapping all read them.
#pragma once

#include "platform/imaging/colour_histogram.h"
#include "platform/imaging/rgb_image.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// The bin of a pixel's colour: the top 6 bits of red, green and blue, red highest.
inline uint32_t ColourBinOf(const uint8_t* pixel) {
    return uint32_t(pixel[0] >> 2) << 12 | uint32_t(pixel[1] >> 2) << 6 | uint32_t(pixel[2] >> 2);
}
constexpr uint32_t kColourBins = uint32_t(1) << 18;
// The storage of at most this many bins is kept for a thread's next picture (a few MB).
constexpr size_t kKeptBins = 65536;

struct ColourBin {
    uint32_t bin = 0;  // ColourBinOf its pixels
    colour_histogram::Moments moments;
};

class ColourBins {
  public:
    explicit ColourBins(const RgbImageView& image);
    ~ColourBins();
    ColourBins(const ColourBins&) = delete;
    ColourBins& operator=(const ColourBins&) = delete;

    const std::vector<ColourBin>& Bins() const { return bins_; }
    // The index in Bins() of the pixel's bin, -1 when no pixel of the picture falls in it.
    int IndexOf(const uint8_t* pixel) const;

  private:
    std::unique_ptr<uint32_t, decltype(&std::free)> table_;  // each bin's index + 1, or 0
    std::vector<ColourBin> bins_;
};
