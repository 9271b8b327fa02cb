// The symbol images of 60 design colours, every division in use, at tile sizes of 16, 32 and
// 64 pixels (the view rebuilds them after every zoom change), against a baseline that draws
// each label once into an image of the tile's size, without any fitting.
#include "bench_support.h"
#include "offscreen_main.h"
#include "model/palette/palette.h"
#include "model/palette/symbol_images.h"
#include "model/palette/symbol_label_memo.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>

namespace {

constexpr int kColours = 60;

CTileRaster FullMask(int s) {
    CTileRaster m;
    m.Create(0, s, s);
    m.FillBytes(1);
    return m;
}

void BM_BuildSymbolImages(benchmark::State& state) {
    const int s = int(state.range(0));
    static C2Palette design;
    static C2Palette tiles;
    for (int i = 0; i < kColours; ++i) {
        design.colours[i] = PaletteEntry{uint8_t(i * 4), uint8_t(255 - i * 4), uint8_t(i * 9), 0};
        tiles.colours[i] = design.colours[i];
    }
    std::array<int, 256> used{};
    for (int i = 0; i < kColours; ++i) used[i] = 1;
    const SymbolPieceCounts counts{used.data(), used.data(), used.data(), used.data(), used.data()};
    const CTileRaster mask = FullMask(s);
    // The labels as the view draws them: through the memo of the last few.
    QtSymbolRasteriser rasteriser;
    SymbolLabelMemo labels(rasteriser);

    QImage plain(s, s, QImage::Format_RGB32);
    QFont font = FontFromLogFont(design.symbolFonts[0]);
    font.setPixelSize(std::max(1, s / 3));
    MeasureAgainstBaseline(
        state,
        [&] {
            design.BuildSymbolImages(SymbolDisplay::ColoursAndSymbols, kColours, s,
                                     PrintLabelMode::TileNumber, tiles, kColours,
                                     PavingPattern::Squares, mask, mask, counts, labels);
        },
        [&] {
            for (int i = 0; i < kColours; ++i) {
                for (int d = 0; d < kTileDivisionCount; ++d) {
                    plain.fill(Qt::white);
                    QPainter painter(&plain);
                    painter.setFont(font);
                    painter.drawText(QPoint(0, s / 2), QString::number(i));
                }
            }
        });
}

BENCHMARK(BM_BuildSymbolImages)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
