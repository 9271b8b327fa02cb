// Picture import: reading a picture and quantising it to 256 colours, against ImageMagick's own
// `convert in -dither None -colors 256 out.bmp` on the same file (undithered, as ours is), for
// each picture of bench_pictures.h (a 2000 x 1500 photo-like JPEG, a star field, a meadow of
// fine coloured details, and the photographs of the folder PAVELOR_BENCH_PHOTOS names). Beside the times, each result's colour error against the decoded
// picture: the mean and largest CIE76 difference (ours_dE_*, convert_dE_*).
//
// BM_ImportPicture: the whole import of a square photo-like JPEG of 0.22, 0.87 and 3.49
// megapixels (469, 933 and 1868 pixels a side) into a document just made, as File Import does
// it (OnOpenDocument: read, quantise, lay the tiles, the common end of every open), against the
// same `convert` of the same file, so that the times show how the import grows with the tiles.
//
// BM_RefuseHugeGarbage reads a 900 MB file of garbage named .tga: refused from its header, it
// should cost a few pages, not the file's size. Its counter peak_rss_mb is the process's
// largest resident size so far: run it alone (--benchmark_filter=Garbage) to read it.
#include "bench_pictures.h"
#include "bench_support.h"
#include "colour_error.h"
#include "convert_run.h"
#include "offscreen_main.h"
#include "photo_like.h"
#include "document/pavelor_doc.h"
#include "platform/imaging/imaging.h"
#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

namespace {

constexpr int kWidth = 2000;

RgbImage Rebuilt(const IndexedPicture& indexed) {
    RgbImage image(indexed.width, indexed.height);
    for (size_t i = 0; i < indexed.indices.size(); ++i) {
        const RgbColour c = indexed.palette[indexed.indices[i]];
        image.pixels[3 * i] = c.red;
        image.pixels[3 * i + 1] = c.green;
        image.pixels[3 * i + 2] = c.blue;
    }
    return image;
}

// Read and quantise one picture of the list (bench_pictures.h), against convert of the same
// file.
void ImportReadAndQuantise(benchmark::State& state, const bench_pictures::BenchPicture& picture) {
    if (!QFileInfo::exists(kConvertTool)) {
        state.SkipWithError("no /usr/bin/convert (install imagemagick)");
        return;
    }
    QTemporaryDir dir;
    const QString in = picture.file(dir.path());
    if (in.isEmpty()) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const QString out = dir.filePath("out.bmp");
    ConvertRun convert(Quoted(in.toStdString()) + " -dither None -colors 256 " +
                       Quoted(out.toStdString()));
    IndexedPicture indexed;
    MeasureAgainstBaseline(
        state,
        [&] {
            const PictureReadResult read = ReadPictureFile(in);
            indexed = QuantisePicture(read.image.View());
            benchmark::DoNotOptimize(indexed.indices.data());
        },
        [&] {
            if (!convert()) state.SkipWithError("convert failed");
        });
    // How close each result stays to the decoded picture.
    const RgbImage decoded = ReadPictureFile(in).image;
    state.counters["colours"] = indexed.colourCount;
    state.counters["megapixels"] = double(decoded.width) * decoded.height / 1e6;
    ReportColourError(state, "ours", MeasureColourError(Rebuilt(indexed), decoded));
    ReportColourError(state, "convert", MeasureColourError(ReadPictureFile(out).image, decoded));
    convert.Report(state);
}

// BM_ImportReadAndQuantise/<picture>, one for each picture of the list.
void RegisterImportReadAndQuantise() {
    for (const bench_pictures::BenchPicture& picture : bench_pictures::Pictures(kWidth)) {
        benchmark::RegisterBenchmark(("BM_ImportReadAndQuantise/" + picture.name).c_str(),
                                     [picture](benchmark::State& state) {
                                         ImportReadAndQuantise(state, picture);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(8);
    }
}

void BM_ImportPicture(benchmark::State& state) {
    if (!QFileInfo::exists(kConvertTool)) {
        state.SkipWithError("no /usr/bin/convert (install imagemagick)");
        return;
    }
    const int side = int(state.range(0));
    QTemporaryDir dir;
    const QString in = dir.filePath("in.jpg");
    if (!WriteJpegFile(in, PhotoLikePicture(side, side).View(), 92)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    ConvertRun convert(Quoted(in.toStdString()) + " -dither None -colors 256 " +
                       Quoted(dir.filePath("out.bmp").toStdString()));
    MemoryProfile profile;
    SetCurrentProfile(&profile);
    auto doc = std::make_unique<CPavelorDoc>();
    MeasureAgainstBaseline(
        state,
        [&] {
            if (!doc->OnOpenDocument(in)) state.SkipWithError("import failed");
        },
        [&] {
            if (!convert()) state.SkipWithError("convert failed");
        },
        [&] {
            doc.reset();
            doc = std::make_unique<CPavelorDoc>();
        });
    state.counters["megatiles"] = double(side) * side / 1e6;
    convert.Report(state);
    doc.reset();
    SetCurrentProfile(nullptr);
}

BENCHMARK(BM_ImportPicture)
    ->ArgNames({"side"})
    ->Arg(469)
    ->Arg(933)
    ->Arg(1868)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// 900 MB of bytes that no picture decoder takes for pixels, written once per run.
bool WriteGarbage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk(1 << 20, '\0');
    uint32_t state = 99;
    for (char& c : chunk) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    for (int k = 0; k < 900; ++k) {
        chunk[0] = char(k);
        if (file.write(chunk) != chunk.size()) return false;
    }
    return true;
}

void BM_RefuseHugeGarbage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("garbage.tga");
    if (!WriteGarbage(path)) {
        state.SkipWithError("cannot write 900 MB into the temporary folder");
        return;
    }
    PictureError error = PictureError::None;
    for (auto _ : state) {
        error = ReadPictureFile(path).error;
        benchmark::DoNotOptimize(error);
    }
    if (error == PictureError::None) state.SkipWithError("the garbage was read as a picture");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["error"] = int(error);
}

BENCHMARK(BM_RefuseHugeGarbage)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    // The import finds the tile palette beside the program.
    RegisterImportReadAndQuantise();
    return RunBenchmarksOffscreen<QCoreApplication>(argc, argv);
}
