// Colour quantisation: the exact palette of a picture of few colours, else Wu's variance-based
// splitting of the colour cube, its colours then refined. Both are deterministic and neither
// dithers.
#include "platform/imaging/quantise.h"

#include "platform/imaging/colour_bins.h"
#include "platform/imaging/colour_histogram.h"
#include "platform/imaging/colour_points.h"
#include "platform/imaging/nearest_indices.h"
#include "platform/imaging/palette_refinement.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// ---- Few colours: the exact palette ---------------------------------------------------------

// Gives every pixel the index of its colour, the colours numbered as they first occur. Returns
// false as soon as the picture shows more than maxColours colours.
bool QuantiseExactly(const RgbImageView& image, int maxColours, IndexedPicture& out) {
    // Open addressing over the 24-bit colour keys; a quarter full at most.
    constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    constexpr size_t kSlots = 1024;
    std::array<uint32_t, kSlots> keys;
    std::array<uint8_t, kSlots> slotIndex{};
    keys.fill(kEmpty);
    int count = 0;
    uint32_t lastKey = kEmpty;
    uint8_t lastIndex = 0;
    const size_t pixels = size_t(image.width) * size_t(image.height);
    const uint8_t* p = image.pixels;
    for (size_t i = 0; i < pixels; ++i, p += 3) {
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (key != lastKey) {
            size_t slot = (key * 2654435761u) >> 22;  // the top 10 bits
            while (keys[slot] != kEmpty && keys[slot] != key) slot = (slot + 1) & (kSlots - 1);
            if (keys[slot] == kEmpty) {
                if (count == maxColours) return false;
                keys[slot] = key;
                slotIndex[slot] = uint8_t(count);
                out.palette[size_t(count)] = {p[0], p[1], p[2]};
                ++count;
            }
            lastKey = key;
            lastIndex = slotIndex[slot];
        }
        out.indices[i] = lastIndex;
    }
    out.colourCount = count;
    return true;
}

// ---- Many colours: Wu's variance split ------------------------------------------------------

using namespace colour_histogram;

class VarianceSplit {
  public:
    explicit VarianceSplit(Histogram& histogram) : histogram_(histogram) {}

    // Splits the cube into at most maxColours boxes; gives the boxes' mean colours as the
    // palette.
    int Split(int maxColours, std::array<RgbColour, 256>& palette) {
        std::vector<Box> boxes(static_cast<size_t>(maxColours));
        std::vector<double> variance(static_cast<size_t>(maxColours), 0.0);
        boxes[0] = histogram_.Whole();
        int count = 1;
        int next = 0;
        while (count < maxColours) {
            if (Cut(boxes[size_t(next)], boxes[size_t(count)])) {
                variance[size_t(next)] = Variance(boxes[size_t(next)]);
                variance[size_t(count)] = Variance(boxes[size_t(count)]);
                ++count;
            } else {
                variance[size_t(next)] = 0.0;
            }
            next = 0;
            double largest = variance[0];
            for (int k = 1; k < count; ++k) {
                if (variance[size_t(k)] > largest) {
                    largest = variance[size_t(k)];
                    next = k;
                }
            }
            if (largest <= 0.0) break;
        }
        for (int k = 0; k < count; ++k) {
            const Moments m = histogram_.Sum(boxes[size_t(k)]);
            const auto mean = [&](int64_t sum) { return uint8_t((sum + m.weight / 2) / m.weight); };
            palette[size_t(k)] = {mean(m.red), mean(m.green), mean(m.blue)};
        }
        return count;
    }

  private:
    Histogram& histogram_;

    double Variance(const Box& x) const {
        if (x.Volume() <= 1) return 0.0;
        const Moments m = histogram_.Sum(x);
        const double r = double(m.red), g = double(m.green), b = double(m.blue);
        return double(m.square) - (r * r + g * g + b * b) / double(m.weight);
    }

    static double Spread(const Moments& m) {
        const double r = double(m.red), g = double(m.green), b = double(m.blue);
        return (r * r + g * g + b * b) / double(m.weight);
    }

    // The best plane to cut the box across the axis: the one that leaves the most of the sum
    // of squares explained by the two halves' means, the lowest of equals. Gives -1 when no cut
    // leaves both halves holding pixels.
    double Maximise(const Box& x, Axis axis, int& cut, const Moments& whole) const {
        std::array<Moments, kSide> lower;
        histogram_.SumsBelow(x, axis, lower.data());
        double best = 0.0;
        cut = -1;
        for (int i = x.Low(axis) + 1; i < x.High(axis); ++i) {
            if (lower[size_t(i)].weight == 0) continue;
            Moments upper = whole;
            upper -= lower[size_t(i)];
            if (upper.weight == 0) continue;
            const double score = Spread(lower[size_t(i)]) + Spread(upper);
            if (score > best) {
                best = score;
                cut = i;
            }
        }
        return best;
    }

    bool Cut(Box& a, Box& b) const {
        const Moments whole = histogram_.Sum(a);
        int cutR = -1, cutG = -1, cutB = -1;
        const double maxR = Maximise(a, kRed, cutR, whole);
        const double maxG = Maximise(a, kGreen, cutG, whole);
        const double maxB = Maximise(a, kBlue, cutB, whole);
        Axis axis;
        if (maxR >= maxG && maxR >= maxB) {
            if (cutR < 0) return false;
            axis = kRed;
        } else {
            axis = maxG >= maxB ? kGreen : kBlue;
        }
        b = a;
        a.High(axis) = b.Low(axis) = axis == kRed ? cutR : axis == kGreen ? cutG : cutB;
        histogram_.ShareBins(a, b, axis);
        return true;
    }
};

// Drops the palette entries that no pixel took, keeping the others in their order.
void DropUnusedColours(IndexedPicture& out) {
    std::array<bool, 256> used{};
    for (uint8_t index : out.indices) used[index] = true;
    std::array<uint8_t, 256> renumbered{};
    int kept = 0;
    for (int k = 0; k < out.colourCount; ++k) {
        if (!used[size_t(k)]) continue;
        renumbered[size_t(k)] = uint8_t(kept);
        out.palette[size_t(kept)] = out.palette[size_t(k)];
        ++kept;
    }
    if (kept == out.colourCount) return;
    for (int k = kept; k < 256; ++k) out.palette[size_t(k)] = {};
    for (uint8_t& index : out.indices) index = renumbered[index];
    out.colourCount = kept;
}

// form: the one given, else the one the number of occupied bins asks for.
void QuantiseByVariance(const HistogramForm* form, const RgbImageView& image, int maxColours,
                        IndexedPicture& out) {
    const ColourBins bins(image);
    // No bins when there was no memory for their table: the cube then.
    const bool list = form ? *form == HistogramForm::BinList
                           : !bins.Bins().empty() && int64_t(bins.Bins().size()) <= kBinListBins;
    if (list) {
        BinListHistogram histogram(bins);
        out.colourCount = VarianceSplit(histogram).Split(maxColours, out.palette);
    } else {
        CubeHistogram histogram(image);
        out.colourCount = VarianceSplit(histogram).Split(maxColours, out.palette);
    }
    // The split's colours are refined as the eye compares colours, and each pixel takes the
    // nearest of them, not the colour of its part of the cube: a colour at the edge of a large
    // part may lie far from that part's mean and near another.
    const std::vector<ColourPoint> points = ColourPointsOf(bins);
    const std::vector<PointNearest> nearest = RefinePalette(points, out.palette, out.colourCount);
    out.indices =
        LabNearestIndices(image, out.palette.data(), out.colourCount, bins, points, nearest);
    DropUnusedColours(out);
}

IndexedPicture Quantise(const HistogramForm* form, const RgbImageView& image, int maxColours) {
    IndexedPicture out;
    if (image.IsEmpty()) return out;
    maxColours = std::clamp(maxColours, 1, 256);
    out.width = image.width;
    out.height = image.height;
    out.indices.assign(size_t(image.width) * size_t(image.height), 0);
    if (!QuantiseExactly(image, maxColours, out)) {
        out.palette.fill({});
        QuantiseByVariance(form, image, maxColours, out);
    }
    return out;
}

}  // namespace

IndexedPicture QuantisePicture(const RgbImageView& image, int maxColours) {
    return Quantise(nullptr, image, maxColours);
}

IndexedPicture QuantisePictureWith(HistogramForm form, const RgbImageView& image, int maxColours) {
    return Quantise(&form, image, maxColours);
}

DibHeaderFields IndexedDibHeader(const IndexedPicture& picture) {
    DibHeaderFields header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biSizeImage = uint32_t(picture.width) * uint32_t(picture.height);
    return header;
}
