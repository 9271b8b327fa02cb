// The pictures that the quantiser's benchmarks measure colour error on: the photo-like picture,
// two pictures made here that hold small rare colours as photographs do (a star field: small
// bright stars and one coloured lamp on a dark, faintly glowing sky; a meadow of fine coloured
// details: flowers of a few pixels, thin wires and a small sign on soft greens), and every .png
// and .jpg of the folder that PAVELOR_BENCH_PHOTOS names (real photographs, kept outside the
// project), each under its file's name.
#pragma once

#include "photo_like.h"
#include "platform/imaging/imaging.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench_pictures {

inline uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

inline void Put(RgbImage& image, int x, int y, double r, double g, double b, double alpha = 1) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = image.PixelAt(x, y);
    const auto mix = [&](uint8_t old, double v) {
        return uint8_t(std::clamp(int(std::lround(old + (v - old) * alpha)), 0, 255));
    };
    p[0] = mix(p[0], r), p[1] = mix(p[1], g), p[2] = mix(p[2], b);
}

// A night sky: a dark blue-black ground with a faint glow and sensor noise, some thousand
// stars of one to a few pixels (white, blue, yellow, orange; a few bright ones with a soft
// halo), and one small red lamp and one green one.
inline RgbImage StarField(int width, int height) {
    RgbImage image(width, height);
    uint32_t state = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double glow = 14 * std::exp(-((u - 0.6) * (u - 0.6) + (v - 0.4) * (v - 0.4)) * 9);
            const int noise = int(Next(state) % 7) - 3;
            Put(image, x, y, 4 + glow * 0.8 + noise, 6 + glow * 0.5 + noise, 16 + glow + noise);
        }
    const int stars = width * height / 600;
    const double tints[][3] = {{255, 255, 255}, {190, 210, 255}, {255, 240, 180}, {255, 190, 120},
                               {255, 150, 110}};
    for (int s = 0; s < stars; ++s) {
        const int x = int(Next(state) % uint32_t(width)), y = int(Next(state) % uint32_t(height));
        const double* tint = tints[Next(state) % 5];
        const double brightness = 0.25 + (Next(state) % 1000) / 1333.0;
        const int radius = Next(state) % 40 == 0 ? 3 : Next(state) % 6 == 0 ? 1 : 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const double fall = std::exp(-(dx * dx + dy * dy) / (0.6 + radius * 0.8));
                Put(image, x + dx, y + dy, tint[0] * brightness, tint[1] * brightness,
                    tint[2] * brightness, fall);
            }
    }
    // The lamps: a few pixels each, far from every other colour of the picture.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            Put(image, width / 5 + dx, height * 4 / 5 + dy, 235, 20, 30);
            Put(image, width * 4 / 5 + dx, height / 6 + dy, 40, 230, 70);
        }
    return image;
}

// A meadow: soft greens and browns in waves, under a pale sky band; scattered flowers of two
// to six pixels in a dozen saturated colours, each colour rare; two thin wires across the
// sky, one blue and one yellow; and a small sign of orange and violet.
inline RgbImage Meadow(int width, int height) {
    RgbImage image(width, height);
    uint32_t state = 11;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const int noise = int(Next(state) % 9) - 4;
            if (v < 0.25) {
                Put(image, x, y, 170 + 40 * v + noise, 195 + 30 * v + noise, 230 - 20 * u + noise);
            } else {
                const double wave = std::sin(x * 0.07 + std::sin(y * 0.05) * 2) * 18;
                Put(image, x, y, 70 + wave + 40 * u + noise, 110 + wave * 0.8 + 30 * v + noise,
                    40 + wave * 0.3 + noise);
            }
        }
    const double flowers[][3] = {{230, 30, 60},  {250, 220, 20}, {240, 240, 250}, {150, 40, 200},
                                 {250, 120, 20}, {30, 80, 230},  {240, 90, 180},  {20, 200, 220},
                                 {180, 0, 40},   {255, 170, 200}, {100, 0, 120},  {200, 255, 60}};
    const int count = width * height / 1500;
    for (int f = 0; f < count; ++f) {
        const int x = int(Next(state) % uint32_t(width));
        const int y = height / 4 + int(Next(state) % uint32_t(height - height / 4));
        const double* c = flowers[Next(state) % 12];
        const int petals = 2 + int(Next(state) % 5);
        for (int k = 0; k < petals; ++k)
            Put(image, x + int(Next(state) % 3) - 1, y + int(Next(state) % 3) - 1, c[0], c[1], c[2]);
    }
    for (int x = 0; x < width; ++x) {
        Put(image, x, height / 10 + x / 12, 40, 60, 200);
        Put(image, x, height / 6 + x / 20, 240, 210, 30);
    }
    for (int y = 0; y < height / 30; ++y)
        for (int x = 0; x < width / 25; ++x) {
            const bool edge = y < 2 || x < 2 || y >= height / 30 - 2 || x >= width / 25 - 2;
            Put(image, width * 2 / 3 + x, height / 2 + y, edge ? 120 : 250, edge ? 30 : 110,
                edge ? 180 : 10);
        }
    return image;
}

inline bool WritePng(const std::string& path, const RgbImage& image) {
    const QImage png(image.pixels.data(), image.width, image.height, image.width * 3,
                     QImage::Format_RGB888);
    return png.save(QString::fromStdString(path), "PNG");
}

// A picture of the list: its name, and how to write it into a file of the folder given (the
// file's path, empty when it could not be written); a photograph gives its own path.
struct BenchPicture {
    std::string name;
    std::function<QString(const QString& folder)> file;
};

inline std::vector<BenchPicture> Pictures(int photoLikeSide) {
    std::vector<BenchPicture> pictures;
    // Made here: a PNG, or a JPEG of quality 92 for the photo-like picture, as a camera
    // gives it.
    const auto made = [](std::string name, bool jpeg, std::function<RgbImage()> make) {
        return BenchPicture{name, [name, jpeg, make](const QString& folder) {
                                const QString path = QDir(folder).filePath(
                                    QString::fromStdString(name) + (jpeg ? ".jpg" : ".png"));
                                const bool written = jpeg ? WriteJpegFile(path, make().View(), 92)
                                                          : WritePng(path.toStdString(), make());
                                return written ? path : QString();
                            }};
    };
    pictures.push_back(made("photo_like", true, [photoLikeSide] {
        return PhotoLikePicture(photoLikeSide, photoLikeSide * 3 / 4);
    }));
    pictures.push_back(made("star_field", false, [] { return StarField(1200, 800); }));
    pictures.push_back(made("meadow", false, [] { return Meadow(1200, 800); }));
    const QByteArray folder = qgetenv("PAVELOR_BENCH_PHOTOS");
    if (!folder.isEmpty()) {
        const QDir dir(QString::fromLocal8Bit(folder));
        for (const QString& file :
             dir.entryList({"*.png", "*.jpg", "*.jpeg"}, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(file);
            pictures.push_back({QFileInfo(file).completeBaseName().toStdString(),
                                [path](const QString&) { return path; }});
        }
    }
    return pictures;
}

}  // namespace bench_pictures
