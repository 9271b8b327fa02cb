// Picture import: reading a 2000 x 1500 photo-like JPEG and quantising it to 256 colours,
// against ImageMagick's own `convert in.jpg -colors 256 +dither out.bmp` on the same file.
#include "bench_support.h"
#include "photo_like.h"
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

RgbImage PhotoLike() {
    return PhotoLikePicture(kWidth, kHeight);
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
