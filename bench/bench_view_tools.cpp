// The view's tools on a 1000 x 1000-tile design in a 1920 x 1080 view: a cut click (its hit
// test, commit and tile change) against one locate-mode drawing of the view, and an eraser
// move step against a full repaint of the view's tiles.
#include "bench_support.h"
#include "offscreen_main.h"
#include "document/pavelor_doc.h"
#include "platform/profile.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/design_view/pavelor_view.h"

#include <QApplication>

#include <memory>

namespace {

constexpr int kTiles = 1000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Setup {
    MemoryProfile profile;
    std::unique_ptr<CPavelorDoc> doc;
    std::unique_ptr<CMainFrame> frame;

    Setup() {
        SetCurrentProfile(&profile);
        doc = std::make_unique<CPavelorDoc>();
        frame = std::make_unique<CMainFrame>(*doc);
        doc->SetWindow(frame.get());
        doc->columns = doc->rows = kTiles;
        for (CTileRaster* raster : {&doc->designRaster, &doc->undoRaster}) {
            raster->Create(0, 4 * kTiles, 4 * kTiles);
            for (int r = 0; r < kTiles; ++r)
                for (int c = 0; c < kTiles; ++c) {
                    const int colour = (c * 7 + r * 13) % 200;
                    raster->SetTile(c, r, 0, 0, colour, colour, colour, colour, 0, 0, 0, 0);
                }
        }
        for (int k = 0; k < 256; ++k)
            doc->designPalette.colours[size_t(k)] = {uint8_t(k), uint8_t(255 - k), uint8_t(k * 3), 0};
        doc->designColourCount = 200;
        doc->designLoaded = 1;
        doc->platesUpToDate = 1;
        doc->zoom = 10;
        frame->ShowDesignPalette();
        frame->OnPaletteButton(frame->DesignPaletteBar(), frame->DesignPaletteBar().FirstCommand() + 3);
        View().firstColumn = View().firstRow = 10;
        View().RenderVisibleTiles(kWidth, kHeight);
    }
    CPavelorView& View() { return frame->View(); }
    void Only(EditTool tool) {
        doc->tools.fill(0);
        doc->Tool(tool) = 1;
        doc->cutDivision = int(TileDivision::Quarters);
        doc->screenWidth = kWidth;
        doc->screenHeight = kHeight;
    }
};

// Made once and kept to the end: the window must not outlive the application.
Setup& Shared() {
    static Setup* setup = new Setup;
    return *setup;
}

void BM_CutClick(benchmark::State& state) {
    Setup& setup = Shared();
    setup.doc->pavingPattern = PavingPattern(state.range(0));
    setup.Only(EditTool::CutQuarters);
    CPavelorView& view = setup.View();
    const CPoint p{kWidth / 2 + 3, kHeight / 2 + 3};
    MeasureAgainstBaseline(
        state, [&] { view.OnLButtonDown(p); }, [&] { view.HitTest(p); });
}

void BM_EraserMove(benchmark::State& state) {
    Setup& setup = Shared();
    setup.doc->pavingPattern = PavingPattern(state.range(0));
    setup.Only(EditTool::Eraser);
    CPavelorView& view = setup.View();
    view.OnLButtonDown({400, 300});
    int x = 400;
    MeasureAgainstBaseline(
        state,
        [&] {
            x = x >= 1500 ? 400 : x + 7;
            view.OnMouseMove({x, 300});
        },
        [&] { view.RenderVisibleTiles(kWidth, kHeight); });
    view.OnLButtonUp({x, 300});
}

BENCHMARK(BM_CutClick)
    ->Arg(int(PavingPattern::Squares))
    ->Arg(int(PavingPattern::Hexagons))
    ->ArgName("pattern")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// A move step is so much shorter than the repaint it is compared with that the run is held
// to a fixed number of steps.
BENCHMARK(BM_EraserMove)
    ->Arg(int(PavingPattern::Squares))
    ->Arg(int(PavingPattern::Hexagons))
    ->ArgName("pattern")
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
