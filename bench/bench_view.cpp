// One full repaint of a 1920 x 1080 view of a 1000 x 1000-tile design at tile sizes 4, 10 and
// 32, in Squares and Hexagons: the renderer into the screen raster plus the copy onto the
// widget's surface, against the renderer alone (the same tiles, masks and raster).
#include "bench_support.h"
#include "offscreen_main.h"
#include "document/pavelor_doc.h"
#include "platform/profile.h"
#include "view/view/pavelor_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr int kTiles = 1000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Setup {
    MemoryProfile profile;
    std::unique_ptr<CPavelorDoc> doc;
    std::unique_ptr<CPavelorView> view;
    QImage surface{kWidth, kHeight, QImage::Format_RGB32};

    Setup() {
        SetCurrentProfile(&profile);
        doc = std::make_unique<CPavelorDoc>();
        doc->columns = doc->rows = kTiles;
        doc->designRaster.Create(0, 4 * kTiles, 4 * kTiles);
        for (int r = 0; r < kTiles; ++r)
            for (int c = 0; c < kTiles; ++c) {
                const int colour = (c * 7 + r * 13) % 200;
                const int division = (c + r) % 8 == 0 ? 1 + (c % 6) : 0;
                doc->designRaster.SetTile(c, r, 0, division, colour, colour + 1, colour + 2,
                                          colour + 3, 0, 0, 0, 0);
            }
        for (int k = 0; k < 256; ++k)
            doc->designPalette.colours[size_t(k)] = {uint8_t(k), uint8_t(255 - k), uint8_t(k * 3), 0};
        doc->designColourCount = 200;
        doc->designLoaded = 1;
        doc->platesUpToDate = 1;  // no plates to draw: the paint is the tiles alone
        view = std::make_unique<CPavelorView>(*doc);
        view->resize(kWidth, kHeight);
        view->firstColumn = view->firstRow = 10;
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_ViewRepaint(benchmark::State& state) {
    Setup& setup = Shared();
    setup.doc->pavingPattern = PavingPattern(state.range(0));
    setup.doc->zoom = int(state.range(1));
    setup.doc->jointsShown = 1;
    QWidget& viewport = *setup.view->viewport();
    MeasureAgainstBaseline(
        state, [&] { viewport.render(&setup.surface); },
        [&] { setup.view->RenderVisibleTiles(viewport.width(), viewport.height()); });
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

BENCHMARK(BM_ViewRepaint)
    ->ArgsProduct({{int(PavingPattern::Squares), int(PavingPattern::Hexagons)}, {4, 10, 32}})
    ->ArgNames({"pattern", "s"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
