// Pictures for the imaging tests, made in code, and their files written by the image library.
#pragma once

#include "platform/imaging/imaging.h"
#include "support/fixture_pictures.h"

#include <Magick++.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace imaging_test {

// A smooth picture: red across, green down, blue along the diagonal.
inline RgbImage Gradient(int w, int h) {
    RgbImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.PixelAt(x, y);
            p[0] = uint8_t(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = uint8_t(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = uint8_t((x + y) * 255 / (w + h > 2 ? w + h - 2 : 1));
        }
    }
    return image;
}

// Every pixel a colour of its own (see fixture_pictures.h).
inline RgbImage Scrambled(int w, int h) {
    return ScrambledPicture(w, h);
}

inline RgbImage Filled(int w, int h, RgbColour colour) {
    RgbImage image(w, h);
    for (int i = 0; i < w * h; ++i) {
        image.pixels[size_t(i) * 3] = colour.red;
        image.pixels[size_t(i) * 3 + 1] = colour.green;
        image.pixels[size_t(i) * 3 + 2] = colour.blue;
    }
    return image;
}

// The picture as a file of the given image-library kind ("PNG", "TGA", ...), written in true
// colour at 8 bits (or in black and white for WBMP).
inline QByteArray EncodeAs(const RgbImage& image, const std::string& coder) {
    return EncodePicture(image, coder);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The largest difference of one channel between two pictures of the same size (-1 when the
// sizes differ). On a difference above the tolerance both pictures are written as PNG files
// into imaging_failures/ of the working folder.
inline int CompareOrDump(const RgbImage& actual, const RgbImage& expected, int tolerance,
                         const QString& name) {
    if (actual.width != expected.width || actual.height != expected.height) return -1;
    int worst = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(actual.pixels[i]) - int(expected.pixels[i])));
    if (worst > tolerance) {
        QDir().mkpath("imaging_failures");
        WriteBytes("imaging_failures/" + name + "-actual.png", EncodeAs(actual, "PNG"));
        WriteBytes("imaging_failures/" + name + "-expected.png", EncodeAs(expected, "PNG"));
    }
    return worst;
}

}  // namespace imaging_test
