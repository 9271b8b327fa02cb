// How far a picture's colours stand from the picture they stand for: the CIE76 colour
// difference (the distance in CIE L*a*b*, sRGB with the D65 white) per pixel, its mean and its
// largest value.
#pragma once

#include "platform/imaging/imaging.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

struct ColourError {
    double mean = -1;  // -1 when the pictures differ in size
    double max = -1;
};

namespace colour_error_detail {

struct Lab {
    double l, a, b;
};

inline double Linear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double LabF(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

inline Lab ToLab(const uint8_t* rgb) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (int v = 0; v < 256; ++v) table[size_t(v)] = Linear(v);
        return table;
    }();
    const double r = linear[rgb[0]], g = linear[rgb[1]], b = linear[rgb[2]];
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace colour_error_detail

inline ColourError MeasureColourError(const RgbImage& result, const RgbImage& picture) {
    using namespace colour_error_detail;
    ColourError error;
    if (result.width != picture.width || result.height != picture.height || picture.pixels.empty())
        return error;
    double sum = 0, worst = 0;
    const size_t pixels = picture.pixels.size() / 3;
    for (size_t i = 0; i < pixels; ++i) {
        const Lab p = ToLab(&picture.pixels[3 * i]);
        const Lab q = ToLab(&result.pixels[3 * i]);
        const double d = std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                                   (p.b - q.b) * (p.b - q.b));
        sum += d;
        worst = std::max(worst, d);
    }
    error.mean = sum / double(pixels);
    error.max = worst;
    return error;
}

// The counters <prefix>_dE_mean and <prefix>_dE_max beside the benchmark's time.
inline void ReportColourError(benchmark::State& state, const std::string& prefix,
                              const ColourError& error) {
    state.counters[prefix + "_dE_mean"] = error.mean;
    state.counters[prefix + "_dE_max"] = error.max;
}
