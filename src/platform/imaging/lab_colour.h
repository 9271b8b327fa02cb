// Colours as the eye compares them: CIE L*a*b* of sRGB colours (the D65 white), where the
// straight distance between two colours (CIE76) follows how different they look, and the way
// back to the nearest RGB colour.
#pragma once

#include "platform/colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

struct LabColour {
    float l = 0, a = 0, b = 0;
};

inline float LabDistanceSquared(const LabColour& p, const LabColour& q) {
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// A distance (not squared) a little larger, and one a little smaller, than the one given:
// bounds that add and subtract distances, each rounded on its own, stay on their side.
inline float DistanceAbove(float d) {
    return d * (1.0f + 1e-5f) + 1e-5f;
}
inline float DistanceBelow(float d) {
    return d * (1.0f - 1e-5f) - 1e-5f;
}

namespace lab_colour_detail {

constexpr double kDelta = 6.0 / 29.0;
constexpr double kWhiteX = 0.95047, kWhiteZ = 1.08883;

// The linear light of each 8-bit sRGB value.
inline const std::array<double, 256>& LinearOfValue() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            t[size_t(v)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The cube root of t > 0, much cheaper than std::cbrt (which matters for the millions of
// pixels a picture may hold), within 1e-9 of it: far finer than the float a Lab colour holds.
// A first guess, then a step of Halley's method, which cubes the relative error. For t in
// 2^-7..2 (every t a colour gives) the guess is the root at the middle of the range of t
// that shares its exponent and first 8 bits (within 7e-4), else a third of its exponent
// (within a few per cent) and a second step.
inline double CubeRoot(double t) {
    constexpr int kLowExponent = 1023 - 7, kExponents = 8, kFraction = 8;
    static const std::array<double, (kExponents << kFraction)> guesses = [] {
        std::array<double, (kExponents << kFraction)> g{};
        for (size_t i = 0; i < g.size(); ++i) {
            const double start = std::ldexp(1.0 + double(i & 0xFF) / 256.0, int(i >> 8) - 7);
            g[i] = std::cbrt(start * (1.0 + 0.5 / (256.0 + double(i & 0xFF))));
        }
        return g;
    }();
    uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    const int exponent = int(bits >> 52);
    double y;
    int steps = 1;
    if (exponent >= kLowExponent && exponent < kLowExponent + kExponents) {
        y = guesses[size_t(exponent - kLowExponent) << kFraction | size_t(bits >> 44 & 0xFF)];
    } else {
        bits = bits / 3 + 0x2A9F7893782DA1CEull;
        std::memcpy(&y, &bits, sizeof y);
        steps = 3;
    }
    for (int step = 0; step < steps; ++step) {
        const double y3 = y * y * y;
        y *= (y3 + 2 * t) / (2 * y3 + t);
    }
    return y;
}

inline double Forward(double t) {
    return t > kDelta * kDelta * kDelta ? CubeRoot(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

inline double Backward(double f) {
    return f > kDelta ? f * f * f : 3 * kDelta * kDelta * (f - 4.0 / 29.0);
}

inline uint8_t ValueOfLinear(double linear) {
    const double c = linear <= 0.0031308 ? 12.92 * linear
                                         : 1.055 * std::pow(std::max(linear, 0.0), 1 / 2.4) - 0.055;
    return uint8_t(std::clamp(std::lround(c * 255.0), 0L, 255L));
}

}  // namespace lab_colour_detail

inline LabColour LabOf(uint8_t red, uint8_t green, uint8_t blue) {
    using namespace lab_colour_detail;
    const std::array<double, 256>& linear = LinearOfValue();
    const double r = linear[red], g = linear[green], b = linear[blue];
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = Forward(x), fy = Forward(y), fz = Forward(z);
    return {float(116 * fy - 16), float(500 * (fx - fy)), float(200 * (fy - fz))};
}

inline LabColour LabOf(const RgbColour& c) {
    return LabOf(c.red, c.green, c.blue);
}

// The RGB colour of a Lab colour, each channel rounded and held to 0..255 (a Lab colour
// outside the sRGB gamut gets a colour near it).
inline RgbColour RgbOfLab(const LabColour& lab) {
    using namespace lab_colour_detail;
    const double fy = (lab.l + 16) / 116.0;
    const double fx = fy + lab.a / 500.0, fz = fy - lab.b / 200.0;
    const double x = Backward(fx) * kWhiteX, y = Backward(fy), z = Backward(fz) * kWhiteZ;
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {ValueOfLinear(r), ValueOfLinear(g), ValueOfLinear(b)};
}
