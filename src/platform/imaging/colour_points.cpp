// The weighted colour points of a picture, by a table of every bin or by sorting.
#include "platform/imaging/colour_points.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kBins = kColourBins;

uint32_t BinKey(const uint8_t* p) {
    return ColourBinOf(p);
}

// The sums of a bin's pixels: 32 bits hold them for pictures of fewer than 2^24 pixels (a
// table of half the size, half the pages touched), 64 bits for larger ones.
template <typename Sum>
struct BinSums {
    Sum count, red, green, blue;
};

template <typename Sum>
ColourPoint PointOf(const BinSums<Sum>& s, uint32_t bin) {
    const auto mean = [&](Sum sum) { return uint8_t((sum + s.count / 2) / s.count); };
    return {LabOf(mean(s.red), mean(s.green), mean(s.blue)), float(s.count), bin};
}

template <typename Sum>
std::vector<ColourPoint> DensePoints(const RgbImageView& image) {
    // calloc: the table's pages are touched only where the picture's colours fall.
    std::unique_ptr<BinSums<Sum>, decltype(&std::free)> table(
        static_cast<BinSums<Sum>*>(std::calloc(kBins, sizeof(BinSums<Sum>))), &std::free);
    if (!table) return {};
    BinSums<Sum>* bins = table.get();
    const size_t pixels = image.ByteCount() / 3;
    const uint8_t* p = image.pixels;
    for (size_t i = 0; i < pixels; ++i, p += 3) {
        BinSums<Sum>& s = bins[BinKey(p)];
        ++s.count;
        s.red += p[0];
        s.green += p[1];
        s.blue += p[2];
    }
    std::vector<ColourPoint> points;
    for (uint32_t key = 0; key < kBins; ++key)
        if (bins[key].count > 0) points.push_back(PointOf(bins[key], key));
    return points;
}

std::vector<ColourPoint> SortedPoints(const RgbImageView& image) {
    const size_t pixels = image.ByteCount() / 3;
    std::vector<uint64_t> keyed(pixels);  // the bin key above the pixel's colour
    const uint8_t* p = image.pixels;
    for (size_t i = 0; i < pixels; ++i, p += 3)
        keyed[i] = uint64_t(BinKey(p)) << 24 | uint64_t(p[0]) << 16 | uint64_t(p[1]) << 8 | p[2];
    std::sort(keyed.begin(), keyed.end());
    std::vector<ColourPoint> points;
    for (size_t i = 0; i < pixels;) {
        BinSums<uint64_t> s{};
        const uint64_t key = keyed[i] >> 24;
        for (; i < pixels && keyed[i] >> 24 == key; ++i) {
            ++s.count;
            s.red += keyed[i] >> 16 & 0xFF;
            s.green += keyed[i] >> 8 & 0xFF;
            s.blue += keyed[i] & 0xFF;
        }
        points.push_back(PointOf(s, uint32_t(key)));
    }
    return points;
}

}  // namespace

std::vector<ColourPoint> ColourPointsOf(const RgbImageView& image) {
    const int64_t pixels = int64_t(image.ByteCount() / 3);
    return ColourPointsWith(pixels <= kSortedPointPixels ? PointForm::Sorted : PointForm::Dense,
                            image);
}

std::vector<ColourPoint> ColourPointsWith(PointForm form, const RgbImageView& image) {
    if (image.IsEmpty()) return {};
    if (form == PointForm::Sorted) return SortedPoints(image);
    const bool narrow = image.ByteCount() / 3 < (size_t(1) << 24);
    return narrow ? DensePoints<uint32_t>(image) : DensePoints<uint64_t>(image);
}
