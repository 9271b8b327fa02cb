// The nearest palette colour of each pixel: by candidate lists per cell of the colour cube, and
// plainly, every colour tried.
#include "platform/imaging/nearest_colour.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

int DistanceSquared(const RgbColour& c, int red, int green, int blue) {
    const int dr = int(c.red) - red, dg = int(c.green) - green, db = int(c.blue) - blue;
    return dr * dr + dg * dg + db * db;
}

// The distance of a value to the span lo..hi of one channel: to its nearest and its farthest
// end.
int Nearer(int value, int lo, int hi) {
    const int below = lo - value, above = value - hi;  // lo <= hi: one at most is > 0
    return (below > 0 ? below : 0) + (above > 0 ? above : 0);
}
int Farther(int value, int lo, int hi) {
    return std::max(value - lo, hi - value);
}

}  // namespace

NearestColourLookup::NearestColourLookup(const RgbColour* palette, int count)
    : palette_(palette, palette + std::clamp(count, 0, 256)), cells_(size_t(kCells)) {
    if (palette_.empty()) palette_.push_back({});
    // Per channel and span of a cell, each colour's squared distance to the span's nearest and
    // farthest value: a cell's distances are then three sums of these.
    const size_t n = palette_.size();
    spanNear_.resize(3 * kSpans * n);
    spanFar_.resize(3 * kSpans * n);
    for (int channel = 0; channel < 3; ++channel) {
        for (int span = 0; span < kSpans; ++span) {
            const int lo = span << kCellBits, hi = lo + (1 << kCellBits) - 1;
            uint16_t* nearOut = &spanNear_[SpanRow(channel, span)];
            uint16_t* farOut = &spanFar_[SpanRow(channel, span)];
            for (size_t j = 0; j < n; ++j) {
                const RgbColour& c = palette_[j];
                const int value = channel == 0 ? c.red : channel == 1 ? c.green : c.blue;
                const int near = Nearer(value, lo, hi), far = Farther(value, lo, hi);
                nearOut[j] = uint16_t(near * near);
                farOut[j] = uint16_t(far * far);
            }
        }
    }
}

void NearestColourLookup::BuildCell(int cell) {
    constexpr int kMask = kSpans - 1;
    const int red = cell >> (2 * kSideBits), green = (cell >> kSideBits) & kMask,
              blue = cell & kMask;
    const uint16_t* nearRed = &spanNear_[SpanRow(0, red)];
    const uint16_t* nearGreen = &spanNear_[SpanRow(1, green)];
    const uint16_t* nearBlue = &spanNear_[SpanRow(2, blue)];
    const uint16_t* farRed = &spanFar_[SpanRow(0, red)];
    const uint16_t* farGreen = &spanFar_[SpanRow(1, green)];
    const uint16_t* farBlue = &spanFar_[SpanRow(2, blue)];
    // Each colour's distance to the cell's nearest point, and the smallest distance that some
    // colour keeps to every point of the cell, in one pass.
    const size_t n = palette_.size();
    std::array<int, 256> nearest;
    int bound = INT_MAX;
    for (size_t j = 0; j < n; ++j) {
        nearest[j] = int(nearRed[j]) + int(nearGreen[j]) + int(nearBlue[j]);
        bound = std::min(bound, int(farRed[j]) + int(farGreen[j]) + int(farBlue[j]));
    }
    const size_t first = candidates_.size();
    for (size_t j = 0; j < n; ++j) {
        // A colour farther than the bound from every point of the cell is never the nearest;
        // one at the bound may tie, and is kept so that the lowest index wins as in the plain
        // search.
        if (nearest[j] <= bound) {
            const RgbColour& c = palette_[j];
            candidates_.push_back({nearest[j], c.red, c.green, c.blue, uint8_t(j)});
        }
    }
    std::sort(candidates_.begin() + ptrdiff_t(first), candidates_.end(),
              [](const Candidate& a, const Candidate& b) {
                  return a.near != b.near ? a.near < b.near : a.index < b.index;
              });
    cells_[size_t(cell)] = {uint32_t(first), uint32_t(candidates_.size() - first)};
}

std::vector<uint8_t> NearestColourIndices(const RgbImageView& image, const RgbColour* palette,
                                          int count) {
    std::vector<uint8_t> indices(image.ByteCount() / 3, 0);
    NearestColourLookup lookup(palette, count);
    const uint8_t* p = image.pixels;
    // Neighbouring pixels often share their colour: the last answer is kept.
    uint32_t lastKey = UINT32_MAX;
    uint8_t lastIndex = 0;
    for (uint8_t& index : indices) {
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (key != lastKey) {
            lastIndex = lookup.Nearest(p[0], p[1], p[2]);
            lastKey = key;
        }
        index = lastIndex;
        p += 3;
    }
    return indices;
}

std::vector<uint8_t> NearestColourIndicesPlain(const RgbImageView& image, const RgbColour* palette,
                                               int count) {
    std::vector<uint8_t> indices(image.ByteCount() / 3, 0);
    count = std::clamp(count, 0, 256);
    const uint8_t* p = image.pixels;
    for (uint8_t& index : indices) {
        int best = INT_MAX;
        for (int j = 0; j < count; ++j) {
            const int d = DistanceSquared(palette[j], p[0], p[1], p[2]);
            if (d < best) {
                best = d;
                index = uint8_t(j);
            }
        }
        p += 3;
    }
    return indices;
}
