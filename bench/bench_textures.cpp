// The texture images of the shipped 60-colour set at a tile size of 20: a cold build of every
// colour, variant and turn against decoding the same files; a warm pass over 1000 x 1000
// tiles (nothing to make again) against one copy of the design's cells; and a textured
// drawing of 1920 x 1080 pixels against the same drawing without textures (x_untextured), in
// bands on the processor's cores (bands:0) and by one thread (bands:1).
#include "bench_support.h"
#include "document/pavelor_doc.h"
#include "model/patterns/pattern_masks.h"
#include "offscreen_main.h"
#include "platform/imaging/imaging.h"
#include "platform/profile.h"
#include "platform/program_folder.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// Times tile texture building and textured drawing against baselines, all on one shared document.
// The constructor loads the palette once, counts its used references and variants, and gives the
// design palette the tile colours. EveryTexture or RandomDesign then lays a design into that same
// document, so each benchmark lays the design it needs before building. BM_ColdBuild frees the
// textures before every build, while BM_WarmPass builds once beforehand. BM_RenderTextured draws
// one screen raster with and without texturesShown.
constexpr int kSize = 20;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Setup {
    MemoryProfile profile;
    std::unique_ptr<CPavelorDoc> doc;
    // Count of leading non-empty references, found in the constructor: it stops at the first empty
    // one or at 256.
    int used = 0;
    int variants = 0;

    Setup() {
        SetCurrentProfile(&profile);
        doc = std::make_unique<CPavelorDoc>();
        const QString file = ProgramFolder() + QStringLiteral("Palettes/Terre cuite.pal");
        // A failed load is only reported; the benchmarks still run on whatever the palette then
        // holds.
        if (doc->tilePalette.LoadFile(file) != PaletteFileResult::Done)
            std::fprintf(stderr, "bench_textures: cannot read %s\n", qPrintable(file));
        while (used < 256 && !doc->tilePalette.references[used].isEmpty()) ++used;
        variants = TextureVariantCount(doc->tilePalette.kind);
        // Design colour c is tile colour c, so the colour indexes in the laid tiles pick the
        // palette's own tiles.
        doc->designPalette.colours = doc->tilePalette.colours;
        doc->designColourCount = used;
    }
    // Every colour (columns), variant and turn (rows).
    void EveryTexture() {
        // Four cells per tile each way. With 2 variants, rows 0 to 7 carry texture values 0 to 7
        // and the raster is 4 * used by 32 cells.
        doc->designRaster.Create(0, 4 * used, 4 * 4 * variants);
        doc->designRaster.FillBytes(0);
        for (int c = 0; c < used; ++c)
            for (int r = 0; r < 4 * variants; ++r) {
                TileRecord tile = TileRecord::WholeTile(uint8_t(c));
                tile.texture[0] = uint8_t(r);
                doc->designRaster.SetTile(c, r, tile);
            }
        doc->columns = used;
        doc->rows = 4 * variants;
    }
    // tiles x tiles whole tiles of random colours and texture values.
    void RandomDesign(int tiles) {
        doc->designRaster.Create(0, 4 * tiles, 4 * tiles);
        // Fixed seeds give the same design, and so the same textures, on every run.
        RandomState random{12345, 67890};
        for (int c = 0; c < tiles; ++c)
            for (int r = 0; r < tiles; ++r) {
                doc->designRaster.SetTile(
                    c, r, TileRecord::WholeTile(uint8_t(int(NextRandom(random) * used) % used)));
                RandomizeTileTextures(doc->designRaster, c, r, random, doc->tilePalette.kind);
            }
        doc->columns = tiles;
        doc->rows = tiles;
    }
};

Setup& Shared() {
    // Built on the first call and shared by every benchmark, which is why each one lays its own
    // design again.
    static Setup setup;
    return setup;
}

void BM_ColdBuild(benchmark::State& state) {
    Setup& setup = Shared();
    setup.EveryTexture();
    QStringList files;
    const QString folder = ProgramFolder() + QStringLiteral("Palettes/Terre cuite/");
    // One path per colour and variant 1 to variants, under the colour's reference, for the
    // decoding baseline.
    for (int c = 0; c < setup.used; ++c)
        for (int v = 1; v <= setup.variants; ++v)
            files.append(folder + setup.doc->tilePalette.references[c] + u'/' + QString::number(v) +
                         QStringLiteral(".bmp"));
    // Results are ANDed over all runs, so one failed build is enough to mark the benchmark.
    int result = 1;
    MeasureAgainstBaseline(
        state,
        [&] {
            // Freeing first makes every timed build a cold one.
            setup.doc->FreeTextures();
            result &= setup.doc->BuildTileTextures(kSize);
        },
        [&] {
            for (const QString& file : files) benchmark::DoNotOptimize(ReadPictureFile(file));
        });
    if (!result) state.SkipWithError("a texture did not load");
}

void BM_WarmPass(benchmark::State& state) {
    Setup& setup = Shared();
    setup.RandomDesign(1000);
    setup.doc->FreeTextures();
    // This untimed build leaves the timed passes nothing to make.
    setup.doc->BuildTileTextures(kSize);
    CTileRaster copy;
    // Sized and made outside the timing, so the baseline times only the copy of the cells.
    copy.Create(0, setup.doc->designRaster.width, setup.doc->designRaster.height);
    int result = 1;
    MeasureAgainstBaseline(
        state, [&] { result &= setup.doc->BuildTileTextures(kSize); },
        [&] { setup.doc->designRaster.CopyCellsTo(copy); });
    if (!result) state.SkipWithError("a texture did not load");
}

void BM_RenderTextured(benchmark::State& state) {
    Setup& setup = Shared();
    // The arguments are, in order, the pattern, the tile size (which here replaces kSize) and the
    // band count.
    const PavingPattern pattern = PavingPattern(state.range(0));
    const int s = int(state.range(1));
    setup.RandomDesign(300);
    setup.doc->BuildTileTextures(s);
    // Masks are prepared for every pattern slot; only the chosen pattern's pair is passed on.
    CTileRaster setA[kPatternMaskSlots], setB[kPatternMaskSlots];
    PreparePatternMasks(setA, setB, int(pattern), s, setup.doc->tilePalette.jointWidth,
                        setup.doc->tilePalette.tileSize);
    bool named[256];
    // named[k] holds whether design colour k has a texture name.
    for (int k = 0; k < 256; ++k) named[k] = !setup.doc->designPalette.textureNames[k].isEmpty();
    CTileRaster screen;
    screen.Create(1, kWidth, kHeight);
    RenderInputs in;
    in.design = &setup.doc->designRaster;
    in.tileSize = s;
    in.columns = setup.doc->columns;
    in.rows = setup.doc->rows;
    in.pattern = pattern;
    in.maskA = &setA[int(pattern)];
    in.maskB = &setB[int(pattern)];
    in.textureTiles = setup.doc->textureCache.Tile(0);
    in.textureTileCount = TextureCache::kTileEntries;
    in.designColours = &setup.doc->designPalette.colours;
    in.tileColours = &setup.doc->tilePalette.colours;
    in.paletteKind = setup.doc->designPalette.kind;
    in.textureNamed = named;
    in.bands = int(state.range(2));
    // Copied before texturesShown is set, so the baseline differs from the timed drawing in that
    // field alone.
    RenderInputs flat = in;
    in.texturesShown = true;
    MeasureAgainstBaseline(
        state, [&] { screen.Render(in); }, [&] { screen.Render(flat); });
    // The baseline is the same drawing without textures: the counter says so.
    state.counters["x_untextured"] = state.counters["x_baseline"];
    // Removed so that the renamed counter is the only one reported.
    state.counters.erase("x_baseline");
}

BENCHMARK(BM_ColdBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmPass)->UseManualTime()->Unit(benchmark::kMillisecond);
// Two patterns, two tile sizes and two band settings give 8 runs.
BENCHMARK(BM_RenderTextured)
    ->ArgsProduct({{int(PavingPattern::Squares), int(PavingPattern::Hexagons)}, {10, 32}, {0, 1}})
    ->ArgNames({"pattern", "s", "bands"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
