// The main road end to end: a square photo-like PNG of 0.5, 2, 3.5 or 8 megapixels (724, 1448,
// 1870 and 2896 pixels a side, the last the largest design) imported into a design and its colours
// reduced to the 60 colours of the Ceramique tile palette, against ImageMagick's
// `convert in.png -dither None -remap palette.png out.png` of the same picture and palette
// (undithered, as ours is). Beside the times, each result's colour error against the picture:
// the mean and largest CIE76 difference (ours_dE_*, convert_dE_*). BM_ReduceTo60TileColours
// does the same for each picture of bench_pictures.h (photo-like, star field, meadow and the
// photographs of the folder PAVELOR_BENCH_PHOTOS names).
#include "bench_pictures.h"
#include "bench_support.h"
#include "colour_error.h"
#include "convert_run.h"
#include "document/dialogs/colour_choice.h"
#include "document/dialogs/dialog.h"
#include "document/pavelor_doc.h"
#include "offscreen_main.h"
#include "photo_like.h"
#include "platform/grid/grid_ctrl.h"
#include "platform/imaging/imaging.h"
#include "platform/profile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const char* const kPalette = "Ceramique.pal";

RgbImage PhotoLike(int side) {
    return PhotoLikePicture(side, side);
}

bool WritePngFile(const QString& path, const RgbImage& image) {
    return bench_pictures::WritePng(path.toStdString(), image);
}

// The design's tiles as a picture, each in its design colour.
RgbImage DesignPicture(const CPavelorDoc& doc) {
    RgbImage image(doc.columns, doc.rows);
    for (int r = 0; r < doc.rows; ++r)
        for (int c = 0; c < doc.columns; ++c) {
            TileRecord t;
            doc.designRaster.GetTile(c, r, t);
            const PaletteEntry& e = doc.designPalette.colours[t.colour[0]];
            uint8_t* p = image.PixelAt(c, r);
            p[0] = e.red, p[1] = e.green, p[2] = e.blue;
        }
    return image;
}

// Imports the picture file, reduces its colours to the 60 tile colours and measures the time
// and the colour error against convert's remap of the same file.
void ImportAndReduce(benchmark::State& state, const std::function<QString(const QString&)>& file) {
    if (!QFileInfo::exists(kConvertTool)) {
        state.SkipWithError("no /usr/bin/convert (install imagemagick)");
        return;
    }
    ImagingStartup();
    MemoryProfile profile;
    SetCurrentProfile(&profile);
    CPavelorDoc doc;
    doc.settings.palettefile = QString::fromLatin1(kPalette);
    doc.LoadTilePalette(false, false, doc.settings.palettefile);
    if (doc.tileColourCount != 60) {
        state.SkipWithError("the Ceramique palette was not found beside the program");
        return;
    }
    QTemporaryDir dir;
    const QString in = file(dir.path());
    RgbImage paletteImage(doc.tileColourCount, 1);
    for (int j = 0; j < doc.tileColourCount; ++j) {
        const PaletteEntry& e = doc.tilePalette.colours[size_t(j)];
        uint8_t* p = paletteImage.PixelAt(j, 0);
        p[0] = e.red, p[1] = e.green, p[2] = e.blue;
    }
    if (in.isEmpty() || !WritePngFile(dir.filePath("palette.png"), paletteImage)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    const RgbImage picture = ReadPictureFile(in).image;
    ConvertRun convert(Quoted(in.toStdString()) + " -dither None -remap " +
                       Quoted(dir.filePath("palette.png").toStdString()) + " " +
                       Quoted(dir.filePath("out.png").toStdString()));
    // Every tile colour chosen in the colour choice.
    ScopedDialogScript script([](CDialog& d) {
        dynamic_cast<CSelCouleurs&>(d).OnSelectAll();
        return IDOK;
    });
    MeasureAgainstBaseline(
        state,
        [&] {
            if (!doc.OnOpenDocument(in)) state.SkipWithError("import failed");
            doc.OnReduceColours();
            benchmark::DoNotOptimize(doc.designRaster.data);
        },
        [&] {
            if (!convert()) state.SkipWithError("convert failed");
        });
    state.counters["design_colours"] = doc.designColourCount;
    ReportColourError(state, "ours", MeasureColourError(DesignPicture(doc), picture));
    ReportColourError(state, "convert",
                      MeasureColourError(ReadPictureFile(dir.filePath("out.png")).image, picture));
    convert.Report(state);
    SetCurrentProfile(nullptr);
}

void BM_ImportAndReduceTo60TileColours(benchmark::State& state) {
    const int side = int(state.range(0));
    ImportAndReduce(state, [side](const QString& folder) {
        const QString path = QDir(folder).filePath("in.png");
        return WritePngFile(path, PhotoLike(side)) ? path : QString();
    });
}

BENCHMARK(BM_ImportAndReduceTo60TileColours)
    ->ArgNames({"side"})
    ->Arg(724)
    ->Arg(1448)
    ->Arg(1870)
    ->Arg(2896)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// BM_ReduceTo60TileColours/<picture>: the same for each picture of bench_pictures.h.
void RegisterReduceTo60TileColours() {
    for (const bench_pictures::BenchPicture& picture : bench_pictures::Pictures(1448)) {
        benchmark::RegisterBenchmark(("BM_ReduceTo60TileColours/" + picture.name).c_str(),
                                     [picture](benchmark::State& state) {
                                         ImportAndReduce(state, picture.file);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The colour choice builds its grid on widgets.
    RegisterReduceTo60TileColours();
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
