// A photo-like test picture for the import and reduction benchmarks: smooth light, waves of
// texture, two hard-edged shapes and sensor noise, so it holds many thousand colours as a
// photograph does. Its features scale with the width (2000 pixels is the reference size).
#pragma once

#include "platform/imaging/imaging.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

inline RgbImage PhotoLikePicture(int width, int height) {
    RgbImage image(width, height);
    const double k = 2000.0 / width;  // reference pixels per pixel
    uint32_t state = 2024;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double X = x * k, Y = y * k;
            double r = 60 + 150 * u + 20 * std::sin(X * 0.05) * std::cos(Y * 0.03);
            double g = 90 + 100 * v + 25 * std::sin((X + Y) * 0.02);
            double b = 140 + 80 * (1 - u) * v + 15 * std::cos(X * 0.013 + Y * 0.021);
            const double dx = X - 1300.0, dy = Y - 600.0;
            if (dx * dx + dy * dy < 250.0 * 250.0) r = 220 - 0.1 * dy, g = 60, b = 40 + 0.1 * dx;
            if (X > 300 && X < 800 && Y > 900 && Y < 1300) r = 30, g = 140 + 0.1 * (X - 300), b = 50;
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 28) - 8;
            uint8_t* p = image.PixelAt(x, y);
            p[0] = uint8_t(std::clamp(int(r) + noise, 0, 255));
            p[1] = uint8_t(std::clamp(int(g) + noise / 2, 0, 255));
            p[2] = uint8_t(std::clamp(int(b) - noise / 2, 0, 255));
        }
    }
    return image;
}
