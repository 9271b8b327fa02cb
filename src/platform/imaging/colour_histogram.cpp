// The colour histogram in its two forms: the cumulative cube, and the list of occupied bins.
#include "platform/imaging/colour_histogram.h"

#include "platform/imaging/colour_bins.h"

#include <algorithm>

namespace colour_histogram {

// ---- The cumulative cube -------------------------------------------------------------------

CubeHistogram::CubeHistogram(const RgbImageView& image) : m_(new Moments[kCells]()) {
    // Each pixel adds to its cell at bins 1..64; the planes at 0 stay zero.
    const size_t pixels = size_t(image.width) * size_t(image.height);
    const uint8_t* p = image.pixels;
    for (size_t i = 0; i < pixels; ++i, p += 3)
        m_[Cell(BinOf(p[0]), BinOf(p[1]), BinOf(p[2]))].Add(p);
    // Every cell becomes the sum of the cells at or below it on all three axes.
    std::array<Moments, kSide> area;
    // Plane 0 is never written, so plane r - 1 already holds finished sums when plane r is
    // reached.
    for (int r = 1; r < kSide; ++r) {
        area.fill({});
        for (int g = 1; g < kSide; ++g) {
            Moments line;
            for (int b = 1; b < kSide; ++b) {
                Moments& cell = m_[Cell(r, g, b)];
                line += cell;
                area[size_t(b)] += line;
                // line sums b' ≤ b at this r and g, area[b] sums g' ≤ g and b' ≤ b on plane r, and
                // the previous plane's cell adds every r' < r.
                cell = m_[Cell(r - 1, g, b)];
                cell += area[size_t(b)];
            }
        }
    }
}

Box CubeHistogram::Whole() const {
    return {0, kSide - 1, 0, kSide - 1, 0, kSide - 1};
}

Moments CubeHistogram::Sum(const Box& x) const {
    // Inclusion and exclusion over the eight corners, each lower bound exclusive: r0 = 3, r1 = 5
    // keeps red planes 4 and 5.
    Moments v = m_[Cell(x.r1, x.g1, x.b1)];
    v -= m_[Cell(x.r1, x.g1, x.b0)];
    v -= m_[Cell(x.r1, x.g0, x.b1)];
    v += m_[Cell(x.r1, x.g0, x.b0)];
    v -= m_[Cell(x.r0, x.g1, x.b1)];
    v += m_[Cell(x.r0, x.g1, x.b0)];
    v += m_[Cell(x.r0, x.g0, x.b1)];
    v -= m_[Cell(x.r0, x.g0, x.b0)];
    return v;
}

void CubeHistogram::SumsBelow(const Box& box, Axis axis, Moments* lower) const {
    Box part = box;
    // Moves the box's upper bound to each i in turn, eight look-ups apiece; lower[Low] and
    // lower[High] are left untouched.
    for (int i = box.Low(axis) + 1; i < box.High(axis); ++i) {
        part.High(axis) = i;
        lower[i] = Sum(part);
    }
}

// ---- The list of occupied bins -------------------------------------------------------------

BinListHistogram::BinListHistogram(const ColourBins& bins) {
    bins_.reserve(bins.Bins().size());
    for (const ColourBin& bin : bins.Bins()) {
        // ColourBinOf: red, green, blue 6 bits each, red highest; here 1..64.
        const std::array<uint8_t, 3> at{uint8_t((bin.bin >> 12) + 1),
                                        uint8_t((bin.bin >> 6 & 63) + 1),
                                        uint8_t((bin.bin & 63) + 1)};
        bins_.push_back({at, bin.moments});
    }
}

Box BinListHistogram::Whole() const {
    Box box{0, kSide - 1, 0, kSide - 1, 0, kSide - 1};
    box.last = uint32_t(bins_.size());
    return box;
}

Moments BinListHistogram::Sum(const Box& box) const {
    Moments sum;
    // Only the box's run is read, so the cost follows its length, not its volume.
    for (uint32_t k = box.first; k < box.last; ++k) sum += bins_[k].moments;
    return sum;
}

void BinListHistogram::SumsBelow(const Box& box, Axis axis, Moments* lower) const {
    // slice[i] gathers the run's moments on plane i; the run's bins all lie above Low, so the
    // running sum from Low + 1 covers every bin at or below i.
    std::array<Moments, kSide> slice{};
    for (uint32_t k = box.first; k < box.last; ++k)
        slice[bins_[k].at[size_t(axis)]] += bins_[k].moments;
    Moments below;
    for (int i = box.Low(axis) + 1; i < box.High(axis); ++i) {
        below += slice[size_t(i)];
        lower[i] = below;
    }
}

void BinListHistogram::ShareBins(Box& below, Box& above, Axis axis) {
    const int cut = below.High(axis);
    // Bins at or below the cut go first; their order inside each half changes, which no sum
    // depends on, and other boxes' runs lie outside the range.
    const auto middle =
        std::partition(bins_.begin() + below.first, bins_.begin() + below.last,
                       [&](const Bin& bin) { return int(bin.at[size_t(axis)]) <= cut; });
    below.last = above.first = uint32_t(middle - bins_.begin());
}

}  // namespace colour_histogram
