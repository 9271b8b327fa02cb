// The main road end to end: a square photo-like PNG of 0.5, 2, 3.5 or 8 megapixels (724, 1448,
// 1870 and 2896 pixels a side, the last the largest design) imported into a design and its colours
// reduced to the 60 colours of the Ceramique tile palette, against ImageMagick's
// `convert in.png -dither None -remap palette.png out.png` of the same picture and palette
// (undithered, as ours is). Beside the times, each result's colour error against the picture:
// the mean and largest CIE76 difference (ours_dE_*, convert_dE_*).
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

#include <Magick++.h>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const char* const kPalette = "Ceramique.pal";

RgbImage PhotoLike(int side) {
    return PhotoLikePicture(side, side);
}

bool WritePngFile(const QString& path, const RgbImage& image) {
    try {
        Magick::Image png(size_t(image.width), size_t(image.height), "RGB", MagickCore::CharPixel,
                          image.pixels.data());
        png.depth(8);
        png.magick("PNG");
        png.write(path.toStdString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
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

void BM_ImportAndReduceTo60TileColours(benchmark::State& state) {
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
    const QString in = dir.filePath("in.png");
    const RgbImage picture = PhotoLike(int(state.range(0)));
    RgbImage paletteImage(doc.tileColourCount, 1);
    for (int j = 0; j < doc.tileColourCount; ++j) {
        const PaletteEntry& e = doc.tilePalette.colours[size_t(j)];
        uint8_t* p = paletteImage.PixelAt(j, 0);
        p[0] = e.red, p[1] = e.green, p[2] = e.blue;
    }
    if (!WritePngFile(in, picture) || !WritePngFile(dir.filePath("palette.png"), paletteImage)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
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

BENCHMARK(BM_ImportAndReduceTo60TileColours)
    ->ArgNames({"side"})
    ->Arg(724)
    ->Arg(1448)
    ->Arg(1870)
    ->Arg(2896)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
    // The colour choice builds its grid on widgets.
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
