// Picture import: reading a 2000 x 1500 photo-like JPEG and quantising it to 256 colours,
// against ImageMagick's own `convert in.jpg -colors 256 +dither out.bmp` on the same file.
#include "bench_support.h"
#include "platform/imaging/imaging.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace {

// The mean difference per channel between a picture and what stands for it.
double MeanError(const RgbImage& a, const RgbImage& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return -1;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / double(a.pixels.size());
}

constexpr int kWidth = 2000;
constexpr int kHeight = 1500;
const char* const kConvert = "/usr/bin/convert";

// Smooth light, some waves of texture, a few hard-edged shapes and sensor noise: many
// thousand colours, as a photograph has.
RgbImage PhotoLike() {
    RgbImage image(kWidth, kHeight);
    uint32_t state = 2024;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double u = double(x) / kWidth, v = double(y) / kHeight;
            double r = 60 + 150 * u + 20 * std::sin(x * 0.05) * std::cos(y * 0.03);
            double g = 90 + 100 * v + 25 * std::sin((x + y) * 0.02);
            double b = 140 + 80 * (1 - u) * v + 15 * std::cos(x * 0.013 + y * 0.021);
            const double dx = x - 1300.0, dy = y - 600.0;
            if (dx * dx + dy * dy < 250.0 * 250.0) r = 220 - 0.1 * dy, g = 60, b = 40 + 0.1 * dx;
            if (x > 300 && x < 800 && y > 900 && y < 1300)
                r = 30, g = 140 + 0.1 * (x - 300), b = 50;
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

void BM_ImportReadAndQuantise(benchmark::State& state) {
    if (!QFileInfo::exists(kConvert)) {
        state.SkipWithError("no /usr/bin/convert (install imagemagick)");
        return;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath("in.jpg");
    if (!WriteJpegFile(in, PhotoLike().View(), 92)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const std::string command = std::string(kConvert) + " '" + in.toStdString() +
                                "' -colors 256 +dither '" + dir.filePath("out.bmp").toStdString() +
                                "'";
    IndexedPicture indexed;
    MeasureAgainstBaseline(
        state,
        [&] {
            const PictureReadResult picture = ReadPictureFile(in);
            indexed = QuantisePicture(picture.image.View());
            benchmark::DoNotOptimize(indexed.indices.data());
        },
        [&] {
            if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
        });
    // How close each result stays to the decoded picture.
    const RgbImage decoded = ReadPictureFile(in).image;
    RgbImage ours(indexed.width, indexed.height);
    for (size_t i = 0; i < indexed.indices.size(); ++i) {
        const RgbColour c = indexed.palette[indexed.indices[i]];
        ours.pixels[3 * i] = c.red;
        ours.pixels[3 * i + 1] = c.green;
        ours.pixels[3 * i + 2] = c.blue;
    }
    state.counters["colours"] = indexed.colourCount;
    state.counters["error_ours"] = MeanError(ours, decoded);
    state.counters["error_convert"] =
        MeanError(ReadPictureFile(dir.filePath("out.bmp")).image, decoded);
}

BENCHMARK(BM_ImportReadAndQuantise)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
