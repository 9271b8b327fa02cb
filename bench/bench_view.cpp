// One full repaint of a 1920 x 1080 view of a 1000 x 1000-tile design at tile sizes 4, 10 and
// 32, in every pattern: the drawing of the visible tiles onto the widget's 32-bit surface, against
// the renderer alone into the screen raster (the same tiles and masks).
//
// BM_FirstRepaint: the first repaint of a 1920 x 1080 view of the largest design (4096 x 2048
// tiles) after File Open of it (after:0, the open not timed, the design saved at the tile size
// it is shown at, so that the open prepares its drawing) or a zoom step with its repaint
// (after:1, in and out in turn), in colours (display:0, tile size 10 and 12) or in colours and
// symbols (display:2, 20 and 22), against the steady repaint of the same view. Between zoom
// steps the events are processed, as the program does while it waits for the next click.
#include "bench_support.h"
#include "design_file.h"
#include "offscreen_main.h"
#include "document/document_window.h"
#include "document/pavelor_doc.h"
#include "platform/profile.h"
#include "view/design_view/pavelor_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kTiles = 1000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The window the document is shown in: the view follows the document as in the main frame.
class ViewWindow final : public NullDocumentWindow {
  public:
    CPavelorView* view = nullptr;
    void RefreshViews() override {
        if (view) view->OnUpdate();
    }
    void ResetViewOrigin() override {
        if (!view) return;
        view->firstColumn = view->firstRow = 0;
        view->OnUpdate();
    }
    void PrepareViews() override {
        if (view) view->PrepareDrawing(view->viewport()->width(), view->viewport()->height());
    }
};

// A document shown in a 1920 x 1080 view, and the surface the view paints on.
struct ViewSetup {
    MemoryProfile profile;
    ViewWindow window;
    std::unique_ptr<CPavelorDoc> doc;
    std::unique_ptr<CPavelorView> view;
    QImage surface{kWidth, kHeight, QImage::Format_RGB32};

    ViewSetup() {
        SetCurrentProfile(&profile);
        doc = std::make_unique<CPavelorDoc>(&window);
        view = std::make_unique<CPavelorView>(*doc);
        view->resize(kWidth, kHeight);
        window.view = view.get();
    }
};

struct Setup : ViewSetup {
    Setup() {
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
    ->ArgsProduct({benchmark::CreateDenseRange(0, kPavingPatternCount - 1, 1), {4, 10, 32}})
    ->ArgNames({"pattern", "s"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The largest design the program holds, saved; the view shows nothing until it is opened.
struct LargestDesign : ViewSetup {
    static constexpr int kColumns = 4096;
    static constexpr int kRows = 2048;
    QTemporaryDir dir;
    // Saved at the tile sizes it is opened at: 10 for the colours, 20 for the symbols.
    QString PathAt(int tileSize) const {
        return dir.filePath(QStringLiteral("largest_%1.pv2").arg(tileSize));
    }

    LargestDesign() {
        CPavelorDoc saved;
        LayBenchDesign(saved, kColumns, kRows);
        for (int tileSize : {10, 20}) {
            saved.zoom = tileSize;
            SaveBenchDesign(saved, PathAt(tileSize));
        }
    }
};

LargestDesign& Largest() {
    static LargestDesign largest;
    return largest;
}

void BM_FirstRepaint(benchmark::State& state) {
    LargestDesign& l = Largest();
    const bool afterOpen = state.range(0) == 0;
    const int display = int(state.range(1));
    const int tileSize = display == 0 ? 10 : 20;
    // The display is the window's own; an open keeps it.
    l.doc->settings.affichage = display;
    const auto open = [&] {
        if (!l.doc->OnOpenDocument(l.PathAt(tileSize))) std::abort();
    };
    open();
    QWidget& viewport = *l.view->viewport();
    viewport.render(&l.surface);
    bool zoomIn = true;
    // A zoom step is timed with its repaint: what it leaves to build is the user's wait too.
    const auto zoom = [&] {
        if (zoomIn)
            l.doc->OnZoomIn();
        else
            l.doc->OnZoomOut();
        zoomIn = !zoomIn;
    };
    MeasureAgainstBaseline(
        state,
        [&] {
            if (!afterOpen) zoom();
            viewport.render(&l.surface);
        },
        [&] { viewport.render(&l.surface); },
        [&] {
            // Between two zoom steps the program waits for the user, and makes then what the
            // next step is expected to need.
            if (afterOpen)
                open();
            else
                QCoreApplication::processEvents();
        });
}

BENCHMARK(BM_FirstRepaint)
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->ArgNames({"after", "display"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
