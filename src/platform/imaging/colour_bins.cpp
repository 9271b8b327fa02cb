// The occupied bins of a picture's colour cube, made in one pass over its pixels.
#include "platform/imaging/colour_bins.h"

#include <algorithm>

ColourBins::ColourBins(const RgbImageView& image)
    : table_(static_cast<uint32_t*>(std::calloc(kColourBins, sizeof(uint32_t))), &std::free) {
    if (!table_ || image.IsEmpty()) return;
    uint32_t* table = table_.get();
    const size_t pixels = image.ByteCount() / 3;
    const uint8_t* p = image.pixels;
    for (size_t i = 0; i < pixels; ++i, p += 3) {
        const uint32_t bin = ColourBinOf(p);
        uint32_t& at = table[bin];
        if (at == 0) {
            bins_.push_back({bin, {}});
            at = uint32_t(bins_.size());
        }
        bins_[at - 1].moments.Add(p);
    }
    // In the order of the bins, whatever the order of the pixels.
    std::sort(bins_.begin(), bins_.end(),
              [](const ColourBin& a, const ColourBin& b) { return a.bin < b.bin; });
    for (size_t k = 0; k < bins_.size(); ++k) table[bins_[k].bin] = uint32_t(k + 1);
}

int ColourBins::IndexOf(const uint8_t* pixel) const {
    return table_ ? int(table_.get()[ColourBinOf(pixel)]) - 1 : -1;
}
