// The nearest colour of a palette for every pixel of a picture: the smallest squared distance in
// red, green and blue, and on equal distances the lowest palette index.
//
// NearestColourLookup answers through a table of candidate colours per cell of the colour cube;
// NearestColourIndicesPlain measures every pixel against every colour. Both give the same index
// for every pixel.
#pragma once

#include "platform/colour.h"
#include "platform/imaging/rgb_image.h"

#include <climits>
#include <cstdint>
#include <vector>

class NearestColourLookup {
  public:
    // count is held to 1..256: with no colour given, every answer is 0.
    NearestColourLookup(const RgbColour* palette, int count);

    uint8_t Nearest(uint8_t red, uint8_t green, uint8_t blue) {
        const int cell = (red >> kCellBits) << (2 * kSideBits) | (green >> kCellBits) << kSideBits |
                         (blue >> kCellBits);
        if (cells_[size_t(cell)].count == 0) BuildCell(cell);
        const Candidate* list = candidates_.data() + cells_[size_t(cell)].start;
        const Candidate* end = list + cells_[size_t(cell)].count;
        int best = INT32_MAX;
        uint8_t bestIndex = 0;
        // From the candidates nearest the cell outward: once a candidate's nearest point of the
        // cell lies farther than the best distance found, no later one can be nearer (an equal
        // one may still tie with a lower index).
        for (; list != end && list->near <= best; ++list) {
            const int dr = int(list->red) - red, dg = int(list->green) - green,
                      db = int(list->blue) - blue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < best || (d == best && list->index < bestIndex)) {
                best = d;
                bestIndex = list->index;
            }
        }
        return bestIndex;
    }

  private:
    static constexpr int kCellBits = 3;  // a cell spans 8 values of each channel
    static constexpr int kSideBits = 8 - kCellBits;
    static constexpr int kSpans = 1 << kSideBits;  // cells along each channel
    static constexpr int kCells = 1 << (3 * kSideBits);

    // A colour that may be the nearest to some point of a cell, and its distance (squared)
    // to the cell's nearest point: no pixel of the cell is nearer to it than that.
    struct Candidate {
        int32_t near;
        uint8_t red, green, blue, index;
    };
    struct Cell {
        uint32_t start = 0;  // of the cell's list in candidates_
        uint32_t count = 0;  // 0 until the list is made
    };

    // Lists the colours that can be nearest to some point of the cell: every colour whose
    // distance to the cell's nearest point does not exceed the smallest distance, over all
    // colours, to the cell's farthest point. The list runs from the nearest of them.
    void BuildCell(int cell);

    // The first of the palette's entries for a channel (0 red, 1 green, 2 blue) and a span of
    // cells along it in spanNear_ and spanFar_.
    size_t SpanRow(int channel, int span) const {
        return (size_t(channel) * kSpans + size_t(span)) * palette_.size();
    }

    std::vector<RgbColour> palette_;
    // For each channel, span of cells and colour: the squared distance of the colour's value
    // to the span's nearest and farthest value.
    std::vector<uint16_t> spanNear_, spanFar_;
    std::vector<Cell> cells_;
    std::vector<Candidate> candidates_;
};

// For each pixel, top row first, the index of its nearest palette colour, by the lookup.
std::vector<uint8_t> NearestColourIndices(const RgbImageView& image, const RgbColour* palette,
                                          int count);
// The same, every pixel measured against every colour.
std::vector<uint8_t> NearestColourIndicesPlain(const RgbImageView& image, const RgbColour* palette,
                                               int count);
