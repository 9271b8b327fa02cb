// The nearest palette colour of each pixel: by candidate lists per cell of the colour cube, and
// plainly, every colour tried.
#include "platform/imaging/nearest_colour.h"

#include <algorithm>
#include <climits>

namespace {

int DistanceSquared(const RgbColour& c, int red, int green, int blue) {
    const int dr = int(c.red) - red, dg = int(c.green) - green, db = int(c.blue) - blue;
    return dr * dr + dg * dg + db * db;
}

// The distance of a value to the span lo..hi of one channel: to its nearest and its farthest
// end.
int Nearer(int value, int lo, int hi) {
    return value < lo ? lo - value : value > hi ? value - hi : 0;
}
int Farther(int value, int lo, int hi) {
    return std::max(value - lo, hi - value);
}

}  // namespace

NearestColourLookup::NearestColourLookup(const RgbColour* palette, int count)
    : palette_(palette, palette + std::clamp(count, 0, 256)), cells_(size_t(kCells)) {
    if (palette_.empty()) palette_.push_back({});
}

void NearestColourLookup::BuildCell(int cell) {
    constexpr int kMask = (1 << kSideBits) - 1;
    constexpr int kSpan = (1 << kCellBits) - 1;
    const int red0 = (cell >> (2 * kSideBits)) << kCellBits;
    const int green0 = ((cell >> kSideBits) & kMask) << kCellBits;
    const int blue0 = (cell & kMask) << kCellBits;
    const int red1 = red0 + kSpan, green1 = green0 + kSpan, blue1 = blue0 + kSpan;
    const auto square = [](int v) { return v * v; };
    // The smallest distance that some colour keeps to every point of the cell.
    int bound = INT_MAX;
    for (const RgbColour& c : palette_) {
        const int far = square(Farther(c.red, red0, red1)) +
                        square(Farther(c.green, green0, green1)) +
                        square(Farther(c.blue, blue0, blue1));
        bound = std::min(bound, far);
    }
    const size_t first = candidates_.size();
    for (size_t j = 0; j < palette_.size(); ++j) {
        const RgbColour& c = palette_[j];
        const int near = square(Nearer(c.red, red0, red1)) +
                         square(Nearer(c.green, green0, green1)) +
                         square(Nearer(c.blue, blue0, blue1));
        // A colour farther than the bound from every point of the cell is never the nearest;
        // one at the bound may tie, and is kept so that the lowest index wins as in the plain
        // search.
        if (near <= bound) candidates_.push_back({near, c.red, c.green, c.blue, uint8_t(j)});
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
