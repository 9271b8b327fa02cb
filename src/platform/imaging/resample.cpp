// Bicubic resizing (separable, Catmull-Rom) and quarter turns.
#include "platform/imaging/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The Catmull-Rom cubic (Keys, a = -0.5): 1 at 0, 0 at every other whole number.
double CubicWeight(double x) {
    x = std::fabs(x);
    if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

// The source pixels and weights that make one target pixel along one axis.
struct Contributions {
    std::vector<int> first;     // per target pixel: where its taps begin in the lists below
    std::vector<int> source;    // the source index of each tap (edges repeated)
    std::vector<float> weight;  // normalised to a sum of 1 per target pixel
};

Contributions Taps(int sourceLength, int targetLength) {
    Contributions c;
    const double scale = double(sourceLength) / targetLength;
    const double stretch = std::max(scale, 1.0);  // the filter widens when shrinking
    const double support = 2.0 * stretch;
    c.first.reserve(size_t(targetLength) + 1);
    for (int t = 0; t < targetLength; ++t) {
        c.first.push_back(int(c.source.size()));
        const double centre = (t + 0.5) * scale - 0.5;
        const int from = int(std::ceil(centre - support));
        const int to = int(std::floor(centre + support));
        double sum = 0.0;
        const size_t begin = c.weight.size();
        for (int s = from; s <= to; ++s) {
            const double w = CubicWeight((s - centre) / stretch);
            if (w == 0.0) continue;
            c.source.push_back(std::clamp(s, 0, sourceLength - 1));
            c.weight.push_back(float(w));
            sum += w;
        }
        for (size_t k = begin; k < c.weight.size(); ++k) c.weight[k] = float(c.weight[k] / sum);
    }
    c.first.push_back(int(c.source.size()));
    return c;
}

uint8_t ToByte(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Every source row resized across, in floats; then down the columns.
void ResizeRows(const RgbImageView& source, uint8_t* target, int newWidth, int newHeight) {
    const Contributions across = Taps(source.width, newWidth);
    const Contributions down = Taps(source.height, newHeight);
    std::vector<float> rows(size_t(source.height) * size_t(newWidth) * 3);
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* in = source.pixels + size_t(y) * source.width * 3;
        float* out = rows.data() + size_t(y) * newWidth * 3;
        for (int x = 0; x < newWidth; ++x) {
            float r = 0, g = 0, b = 0;
            for (int k = across.first[size_t(x)]; k < across.first[size_t(x) + 1]; ++k) {
                const uint8_t* p = in + size_t(across.source[size_t(k)]) * 3;
                const float w = across.weight[size_t(k)];
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
            }
            out[3 * x] = r;
            out[3 * x + 1] = g;
            out[3 * x + 2] = b;
        }
    }
    // Then down the columns.
    const size_t rowFloats = size_t(newWidth) * 3;
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < newHeight; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = down.first[size_t(y)]; k < down.first[size_t(y) + 1]; ++k) {
            const float* in = rows.data() + size_t(down.source[size_t(k)]) * rowFloats;
            const float w = down.weight[size_t(k)];
            for (size_t i = 0; i < rowFloats; ++i) sum[i] += w * in[i];
        }
        uint8_t* out = target + size_t(y) * rowFloats;
        for (size_t i = 0; i < rowFloats; ++i) out[i] = ToByte(sum[i]);
    }
}

}  // namespace

bool ResizeBicubicInto(const RgbImageView& source, uint8_t* target, int newWidth, int newHeight) {
    if (source.IsEmpty() || target == nullptr || newWidth <= 0 || newHeight <= 0) return false;
    try {
        ResizeRows(source, target, newWidth, newHeight);
    } catch (const std::bad_alloc&) {
        return false;  // no memory for the working rows
    }
    return true;
}

RgbImage ResizeBicubic(const RgbImageView& source, int newWidth, int newHeight) {
    if (source.IsEmpty() || newWidth <= 0 || newHeight <= 0) return {};
    RgbImage result(newWidth, newHeight);
    ResizeBicubicInto(source, result.pixels.data(), newWidth, newHeight);
    return result;
}

void RotateQuarterTurnsInto(const RgbImageView& source, int turns, uint8_t* target) {
    if (source.IsEmpty() || target == nullptr) return;
    const int w = source.width;
    const int h = source.height;
    turns = ((turns % 4) + 4) % 4;
    if (turns == 0) {
        std::memcpy(target, source.pixels, source.ByteCount());
        return;
    }
    // Walk the target row by row and fetch each pixel from where it was.
    const int targetWidth = turns == 2 ? w : h;
    const int targetHeight = turns == 2 ? h : w;
    uint8_t* out = target;
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x, out += 3) {
            int sx = 0, sy = 0;
            if (turns == 1) {  // a quarter turn clockwise
                sx = y;
                sy = h - 1 - x;
            } else if (turns == 2) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else {  // three quarters clockwise: a quarter anticlockwise
                sx = w - 1 - y;
                sy = x;
            }
            const uint8_t* in = source.pixels + (size_t(sy) * w + sx) * 3;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}

RgbImage RotateQuarterTurns(const RgbImageView& source, int turns) {
    if (source.IsEmpty()) return {};
    const bool sideways = ((turns % 4) + 4) % 4 % 2 == 1;
    RgbImage result(sideways ? source.height : source.width,
                    sideways ? source.width : source.height);
    RotateQuarterTurnsInto(source, turns, result.pixels.data());
    return result;
}
