// RGB pictures as the imaging functions pass them: three bytes per pixel (red, green, blue),
// rows packed one after another without padding, the top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels owned by someone else (a picture, a mode-1 tile raster's data).
struct RgbImageView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    size_t ByteCount() const { return IsEmpty() ? 0 : size_t(width) * size_t(height) * 3; }
};

// A picture that owns its pixels.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height x 3 bytes

    RgbImage() = default;
    // A black picture of the given size; nothing for a side of 0 or less.
    RgbImage(int w, int h) {
        if (w > 0 && h > 0) {
            width = w;
            height = h;
            pixels.assign(size_t(w) * size_t(h) * 3, 0);
        }
    }

    bool IsEmpty() const { return pixels.empty(); }
    RgbImageView View() const { return {pixels.empty() ? nullptr : pixels.data(), width, height}; }
    uint8_t* PixelAt(int x, int y) { return pixels.data() + (size_t(y) * width + x) * 3; }
    const uint8_t* PixelAt(int x, int y) const {
        return pixels.data() + (size_t(y) * width + x) * 3;
    }
};
