// The occupied bins of a picture's colour cube, made in one pass over its pixels.
#include "platform/imaging/colour_bins.h"

#include <algorithm>

namespace {

// The table and the list of the last bins a thread let go, every entry of the table back to
// 0: the next picture finds their pages mapped already, where fresh ones would cost a page
// fault each.
thread_local std::unique_ptr<uint32_t, decltype(&std::free)> keptTable(nullptr, &std::free);
thread_local std::vector<ColourBin> keptList;

}  // namespace

ColourBins::ColourBins(const RgbImageView& image)
    : table_(std::move(keptTable)), bins_(std::move(keptList)) {
    bins_.clear();
    if (!table_) table_.reset(static_cast<uint32_t*>(std::calloc(kColourBins, sizeof(uint32_t))));
    if (!table_ || image.IsEmpty()) return;
    uint32_t* table = table_.get();
    const size_t pixels = image.ByteCount() / 3;
    // Room for every bin the picture may fill: the list never moves as it grows.
    bins_.reserve(std::min(pixels, size_t(kColourBins)));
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

ColourBins::~ColourBins() {
    if (!table_) return;
    for (const ColourBin& bin : bins_) table_.get()[bin.bin] = 0;
    keptTable = std::move(table_);
    if (bins_.size() <= kKeptBins) keptList = std::move(bins_);
}

int ColourBins::IndexOf(const uint8_t* pixel) const {
    return table_ ? int(table_.get()[ColourBinOf(pixel)]) - 1 : -1;
}
