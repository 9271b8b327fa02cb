// The moments of a picture's pixels over the bins of the colour cube (6 bits per channel), as
// the variance split asks for them: their sums over a box of bins, and over the part of a box
// below each plane across one axis.
//
// Two forms give the same sums. The cube holds the cumulative sums of every bin, so that a
// box costs eight look-ups; making it costs the whole cube (65^3 cells, 11 MB) whatever the
// picture. The bin list holds only the bins that pixels fall in (colour_bins.h), each box
// owning a run of them; its cost follows the number of occupied bins, which makes it the
// cheaper form unless the picture fills much of the cube.
#pragma once

#include "platform/imaging/rgb_image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ColourBins;

namespace colour_histogram {

constexpr int kBits = 6;                 // precision per channel
constexpr int kSide = (1 << kBits) + 1;  // bins 1..64, 0 the zero plane of the sums

// The moments of the pixels of a bin or of a box of bins.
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
    void Add(const uint8_t* pixel) {
        weight += 1;
        red += pixel[0];
        green += pixel[1];
        blue += pixel[2];
        square += pixel[0] * pixel[0] + pixel[1] * pixel[1] + pixel[2] * pixel[2];
    }
};

enum Axis { kRed, kGreen, kBlue };

// Bins r0+1..r1, g0+1..g1, b0+1..b1. In the bin list, the box's bins are first..last-1.
struct Box {
    int r0 = 0, r1 = 0, g0 = 0, g1 = 0, b0 = 0, b1 = 0;
    uint32_t first = 0, last = 0;

    int Volume() const { return (r1 - r0) * (g1 - g0) * (b1 - b0); }
    int& Low(Axis axis) { return axis == kRed ? r0 : axis == kGreen ? g0 : b0; }
    int& High(Axis axis) { return axis == kRed ? r1 : axis == kGreen ? g1 : b1; }
    int Low(Axis axis) const { return axis == kRed ? r0 : axis == kGreen ? g0 : b0; }
    int High(Axis axis) const { return axis == kRed ? r1 : axis == kGreen ? g1 : b1; }
};

// The bin of a channel's value, 1..64.
inline int BinOf(uint8_t value) {
    return (value >> (8 - kBits)) + 1;
}

class Histogram {
  public:
    virtual ~Histogram() = default;

    // The box of every bin.
    virtual Box Whole() const = 0;
    // The moments of the pixels in the box.
    virtual Moments Sum(const Box& box) const = 0;
    // For each plane i strictly inside the box's bounds on the axis, lower[i] becomes the
    // moments of the part of the box at or below plane i. lower has kSide entries.
    virtual void SumsBelow(const Box& box, Axis axis, Moments* lower) const = 0;
    // The box was cut across the axis: below holds the bounds of its lower part, above those of
    // its upper part, and both still hold the box's run of bins, which is shared out here.
    virtual void ShareBins(Box& below, Box& above, Axis axis) {}
};

class CubeHistogram final : public Histogram {
  public:
    explicit CubeHistogram(const RgbImageView& image);

    Box Whole() const override;
    Moments Sum(const Box& box) const override;
    void SumsBelow(const Box& box, Axis axis, Moments* lower) const override;

  private:
    static constexpr int kCells = kSide * kSide * kSide;
    static constexpr int Cell(int r, int g, int b) { return (r * kSide + g) * kSide + b; }

    std::unique_ptr<Moments[]> m_;
};

class BinListHistogram final : public Histogram {
  public:
    explicit BinListHistogram(const ColourBins& bins);

    Box Whole() const override;
    Moments Sum(const Box& box) const override;
    void SumsBelow(const Box& box, Axis axis, Moments* lower) const override;
    void ShareBins(Box& below, Box& above, Axis axis) override;

  private:
    struct Bin {
        std::array<uint8_t, 3> at;  // its bin on each axis, 1..64
        Moments moments;
    };
    std::vector<Bin> bins_;
};

}  // namespace colour_histogram
