// The weighted colour points of a picture, from its occupied bins or by sorting its pixels.
#include "platform/imaging/colour_points.h"

#include "platform/imaging/colour_bins.h"

#include <algorithm>

namespace {

ColourPoint PointOf(const colour_histogram::Moments& s, uint32_t bin) {
    // Rounded mean, (sum + weight / 2) / weight; every occupied bin or group holds at least one
    // pixel, so weight is never 0.
    const auto mean = [&](int64_t sum) { return uint8_t((sum + s.weight / 2) / s.weight); };
    return {LabOf(mean(s.red), mean(s.green), mean(s.blue)), float(s.weight), bin};
}

std::vector<ColourPoint> SortedPoints(const RgbImageView& image) {
    const size_t pixels = image.ByteCount() / 3;
    std::vector<uint64_t> keyed(pixels);  // the bin key above the pixel's colour
    const uint8_t* p = image.pixels;
    // The bin sits above bit 24 with the colour below, so sorting groups pixels by bin; (200, 100,
    // 50) has bin 50 << 12 | 25 << 6 | 12.
    for (size_t i = 0; i < pixels; ++i, p += 3)
        keyed[i] = uint64_t(ColourBinOf(p)) << 24 | uint64_t(p[0]) << 16 |
                   uint64_t(p[1]) << 8 | p[2];
    std::sort(keyed.begin(), keyed.end());
    std::vector<ColourPoint> points;
    for (size_t i = 0; i < pixels;) {
        colour_histogram::Moments s;
        const uint64_t key = keyed[i] >> 24;
        // A group is every pixel sharing key >> 24, its bin; the low 24 bits give the pixel back.
        for (; i < pixels && keyed[i] >> 24 == key; ++i) {
            const uint8_t pixel[3] = {uint8_t(keyed[i] >> 16), uint8_t(keyed[i] >> 8),
                                      uint8_t(keyed[i])};
            s.Add(pixel);
        }
        // Points come out in bin order, the same order ColourPointsOf(bins) gives.
        points.push_back(PointOf(s, uint32_t(key)));
    }
    return points;
}

}  // namespace

std::vector<ColourPoint> ColourPointsOf(const ColourBins& bins) {
    std::vector<ColourPoint> points;
    points.reserve(bins.Bins().size());
    for (const ColourBin& bin : bins.Bins()) points.push_back(PointOf(bin.moments, bin.bin));
    return points;
}

std::vector<ColourPoint> ColourPointsOf(const RgbImageView& image) {
    return ColourPointsWith(PointForm::Bins, image);
}

std::vector<ColourPoint> ColourPointsWith(PointForm form, const RgbImageView& image) {
    if (image.IsEmpty()) return {};
    // The temporary ColourBins lives until the points are made, then hands its table back for the
    // thread's next picture.
    return form == PointForm::Sorted ? SortedPoints(image) : ColourPointsOf(ColourBins(image));
}
