// The repaint's copy of the screen raster onto the window: StretchDrawRgb 1:1 of a
// 1600 x 1000 RGB raster, against the painter's own drawImage of the same bytes.
#include "bench_support.h"
#include "platform/drawing_painter.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

void BM_StretchDrawRgb(benchmark::State& state) {
    std::vector<uint8_t> raster(size_t(kWidth) * kHeight * 3);
    for (size_t i = 0; i < raster.size(); ++i) raster[i] = uint8_t(i * 7);
    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    const bool bottomUp = state.range(0) != 0;
    const QImage wrapped(raster.data(), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888);
    MeasureAgainstBaseline(
        state,
        [&] {
            CPainterDC dc(window);
            dc.StretchDrawRgb({raster.data(), kWidth, kHeight, bottomUp},
                              CRect{0, 0, kWidth, kHeight});
        },
        [&] {
            QPainter painter(&window);
            painter.drawImage(0, 0, wrapped);
        });
    state.SetBytesProcessed(state.iterations() * int64_t(raster.size()));
}
BENCHMARK(BM_StretchDrawRgb)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
