// Paste and the two mirrors of a 1000 x 1000-tile block on a design of 1010 x 1010 tiles (16 MB
// of cells), end to end through the document's commands: the commit of the previous edit (a
// copy of the design into the undo copy), then the block written 10 tiles right and down of
// where it was, or turned over in place. The baseline is one CopyCellsTo of the design.
// Aim: under 4x.
#include "bench_support.h"
#include "document/pavelor_doc.h"
#include "platform/profile.h"

#include <memory>

namespace {

constexpr int kTiles = 1010;
constexpr int kBlock = 1000;

struct Fixture {
    MemoryProfile profile;
    std::unique_ptr<CPavelorDoc> doc;
    CTileRaster baselineTarget;

    Fixture() {
        SetCurrentProfile(&profile);
        doc = std::make_unique<CPavelorDoc>();
        doc->columns = doc->rows = kTiles;
        doc->designLoaded = 1;
        // Every eighth tile divided, so the mirrors turn real records over.
        for (CTileRaster* raster : {&doc->undoRaster, &doc->designRaster}) {
            raster->Create(0, 4 * kTiles, 4 * kTiles);
            for (int row = 0; row < kTiles; ++row)
                for (int column = 0; column < kTiles; ++column) {
                    const uint8_t c = uint8_t(column * 7 + row * 3);
                    TileRecord tile = TileRecord::WholeTile(c);
                    if ((column + row) % 8 == 0) {
                        tile.division = uint8_t((column / 8) % kTileDivisionCount);
                        tile.colour[1] = uint8_t(c + 1);
                    }
                    raster->SetTile(column, row, tile);
                }
        }
        baselineTarget.Create(0, 4 * kTiles, 4 * kTiles);
        doc->Tool(EditTool::Selection) = 1;
        doc->selectionCopied = 1;
        doc->copiedSelection = CRect{0, 0, kBlock, kBlock};
        doc->currentSelection = CRect{kTiles - kBlock, kTiles - kBlock, kTiles, kTiles};
    }
    ~Fixture() {
        doc.reset();
        SetCurrentProfile(nullptr);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void Measure(benchmark::State& state, void (CPavelorDoc::*command)()) {
    Fixture& f = TheFixture();
    MeasureAgainstBaseline(
        state, [&] { (f.doc.get()->*command)(); },
        [&] { f.doc->designRaster.CopyCellsTo(f.baselineTarget); });
    state.SetItemsProcessed(state.iterations() * int64_t(kBlock) * kBlock);
}

void BM_Paste(benchmark::State& state) {
    Measure(state, &CPavelorDoc::OnEditPaste);
}
void BM_MirrorHorizontal(benchmark::State& state) {
    Measure(state, &CPavelorDoc::OnMirrorHorizontal);
}
void BM_MirrorVertical(benchmark::State& state) {
    Measure(state, &CPavelorDoc::OnMirrorVertical);
}

BENCHMARK(BM_Paste)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorHorizontal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorVertical)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
