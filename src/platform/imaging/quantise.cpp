// Colour quantisation: the exact palette of a picture of few colours, else Wu's variance-based
// splitting of the colour cube. Both are deterministic and neither dithers.
#include "platform/imaging/quantise.h"

#include "platform/imaging/nearest_colour.h"

#include <algorithm>
#include <memory>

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

// ---- Many colours: Wu's quantiser -----------------------------------------------------------

constexpr int kBits = 6;                 // histogram precision per channel
constexpr int kSide = (1 << kBits) + 1;  // bins 1..64, 0 the zero plane of the sums
constexpr int kCells = kSide * kSide * kSide;

constexpr int Cell(int r, int g, int b) {
    return (r * kSide + g) * kSide + b;
}

// The moments of the pixels of a bin, made cumulative over the cube before the splitting.
struct Moments {
    int64_t weight = 0;
    int64_t red = 0;
    int64_t green = 0;
    int64_t blue = 0;
    int64_t square = 0;  // sum of red^2 + green^2 + blue^2

    Moments& operator+=(const Moments& m) {
        weight += m.weight;
        red += m.red;
        green += m.green;
        blue += m.blue;
        square += m.square;
        return *this;
    }
    Moments& operator-=(const Moments& m) {
        weight -= m.weight;
        red -= m.red;
        green -= m.green;
        blue -= m.blue;
        square -= m.square;
        return *this;
    }
};

// Bins r0+1..r1, g0+1..g1, b0+1..b1.
struct Box {
    int r0 = 0, r1 = 0, g0 = 0, g1 = 0, b0 = 0, b1 = 0;
    int Volume() const { return (r1 - r0) * (g1 - g0) * (b1 - b0); }
};

enum Axis { kRed, kGreen, kBlue };

class WuQuantiser {
  public:
    explicit WuQuantiser(const RgbImageView& image) : m_(new Moments[kCells]()) {
        const size_t pixels = size_t(image.width) * size_t(image.height);
        const uint8_t* p = image.pixels;
        for (size_t i = 0; i < pixels; ++i, p += 3) {
            Moments& m = m_[Cell((p[0] >> (8 - kBits)) + 1, (p[1] >> (8 - kBits)) + 1,
                                 (p[2] >> (8 - kBits)) + 1)];
            m.weight += 1;
            m.red += p[0];
            m.green += p[1];
            m.blue += p[2];
            m.square += p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        }
        Accumulate();
    }

    // Splits the cube into at most maxColours boxes; gives the boxes' mean colours as the
    // palette.
    int Split(int maxColours, std::array<RgbColour, 256>& palette) {
        std::vector<Box> boxes(static_cast<size_t>(maxColours));
        std::vector<double> variance(static_cast<size_t>(maxColours), 0.0);
        boxes[0] = {0, kSide - 1, 0, kSide - 1, 0, kSide - 1};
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
            const Box& box = boxes[size_t(k)];
            const Moments m = Volume(box);
            const auto mean = [&](int64_t sum) { return uint8_t((sum + m.weight / 2) / m.weight); };
            palette[size_t(k)] = {mean(m.red), mean(m.green), mean(m.blue)};
        }
        return count;
    }

  private:
    std::unique_ptr<Moments[]> m_;

    // Every cell becomes the sum of the cells at or below it on all three axes.
    void Accumulate() {
        std::array<Moments, kSide> area;
        for (int r = 1; r < kSide; ++r) {
            area.fill({});
            for (int g = 1; g < kSide; ++g) {
                Moments line;
                for (int b = 1; b < kSide; ++b) {
                    Moments& cell = m_[Cell(r, g, b)];
                    line += cell;
                    area[size_t(b)] += line;
                    cell = m_[Cell(r - 1, g, b)];
                    cell += area[size_t(b)];
                }
            }
        }
    }

    Moments Volume(const Box& x) const {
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

    // The part of the box below the plane at position on the axis (the plane's own bins in).
    Moments Below(const Box& x, Axis axis, int position) const {
        Box part = x;
        if (axis == kRed) part.r1 = position;
        if (axis == kGreen) part.g1 = position;
        if (axis == kBlue) part.b1 = position;
        return Volume(part);
    }

    double Variance(const Box& x) const {
        if (x.Volume() <= 1) return 0.0;
        const Moments m = Volume(x);
        const double r = double(m.red), g = double(m.green), b = double(m.blue);
        return double(m.square) - (r * r + g * g + b * b) / double(m.weight);
    }

    static double Spread(const Moments& m) {
        const double r = double(m.red), g = double(m.green), b = double(m.blue);
        return (r * r + g * g + b * b) / double(m.weight);
    }

    // The best plane to cut the box on one axis: the one that leaves the most of the sum of
    // squares explained by the two halves' means. Gives -1 when no cut leaves both halves
    // holding pixels.
    double Maximise(const Box& x, Axis axis, int first, int last, int& cut,
                    const Moments& whole) const {
        double best = 0.0;
        cut = -1;
        for (int i = first; i < last; ++i) {
            const Moments lower = Below(x, axis, i);
            if (lower.weight == 0) continue;
            Moments upper = whole;
            upper -= lower;
            if (upper.weight == 0) continue;
            const double score = Spread(lower) + Spread(upper);
            if (score > best) {
                best = score;
                cut = i;
            }
        }
        return best;
    }

    bool Cut(Box& a, Box& b) const {
        const Moments whole = Volume(a);
        int cutR = -1, cutG = -1, cutB = -1;
        const double maxR = Maximise(a, kRed, a.r0 + 1, a.r1, cutR, whole);
        const double maxG = Maximise(a, kGreen, a.g0 + 1, a.g1, cutG, whole);
        const double maxB = Maximise(a, kBlue, a.b0 + 1, a.b1, cutB, whole);
        Axis axis;
        if (maxR >= maxG && maxR >= maxB) {
            if (cutR < 0) return false;
            axis = kRed;
        } else {
            axis = maxG >= maxB ? kGreen : kBlue;
        }
        b = a;
        if (axis == kRed) a.r1 = b.r0 = cutR;
        if (axis == kGreen) a.g1 = b.g0 = cutG;
        if (axis == kBlue) a.b1 = b.b0 = cutB;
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

void QuantiseByVariance(const RgbImageView& image, int maxColours, IndexedPicture& out) {
    out.colourCount = WuQuantiser(image).Split(maxColours, out.palette);
    // Each pixel takes the nearest of the colours, not the mean of its part of the cube: a
    // colour at the edge of a large part may lie far from that part's mean and near another.
    out.indices = NearestColourIndices(image, out.palette.data(), out.colourCount);
    DropUnusedColours(out);
}

}  // namespace

IndexedPicture QuantisePicture(const RgbImageView& image, int maxColours) {
    IndexedPicture out;
    if (image.IsEmpty()) return out;
    maxColours = std::clamp(maxColours, 1, 256);
    out.width = image.width;
    out.height = image.height;
    out.indices.assign(size_t(image.width) * size_t(image.height), 0);
    if (!QuantiseExactly(image, maxColours, out)) {
        out.palette.fill({});
        QuantiseByVariance(image, maxColours, out);
    }
    return out;
}

DibHeaderFields IndexedDibHeader(const IndexedPicture& picture) {
    DibHeaderFields header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biSizeImage = uint32_t(picture.width) * uint32_t(picture.height);
    return header;
}
