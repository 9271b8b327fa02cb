#include "view/view/screen_copy.h"

#include "model/parallel.h"
#include "model/tile_raster.h"
#include "view/view/widen_triples.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The rows of one band. Bands are handed out one at a time to the threads free to take them,
// so there are several for each thread: one that waits for its core holds up little.
constexpr int kRowsPerBand = 16;

// A run of one surface row to fill: surface row y, columns x0 .. x1 - 1.
struct Span {
    int y, x0, x1;
};

// The image the painter paints on, when the raster can be widened straight into it; the
// translation from the painter's coordinates to its pixels in dx, dy.
QImage* StraightTarget(QPainter& painter, int& dx, int& dy) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (image->devicePixelRatio() != 1.0) return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate) return nullptr;
    if (t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy())) return nullptr;
    dx = int(t.dx());
    dy = int(t.dy());
    return image;
}

bool CopyStraight(QPainter& painter, const CTileRaster& screen) {
    int dx = 0, dy = 0;
    QImage* target = StraightTarget(painter, dx, dy);
    if (!target) return false;
    // Where the painter may paint, in the target's pixels.
    QRegion area = QRegion(dx, dy, screen.width, screen.height) & QRegion(target->rect());
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty()) area &= system;
    if (painter.hasClipping()) area &= painter.deviceTransform().map(painter.clipRegion());
    std::vector<Span> spans;
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y) spans.push_back({y, r.left(), r.right() + 1});
    if (spans.empty()) return true;
    // Writing the bits below the painter: it must have nothing of its own pending there.
    painter.paintEngine()->syncState();
    uchar* bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    const size_t perBand = kRowsPerBand;
    const int bands = int((spans.size() + perBand - 1) / perBand);
    RunInParallel(bands, [&](int band) {
        const size_t end = std::min(spans.size(), (size_t(band) + 1) * perBand);
        for (size_t i = size_t(band) * perBand; i < end; ++i) {
            const Span& s = spans[i];
            const uint8_t* from =
                screen.data + (size_t(s.y - dy) * size_t(screen.width) + size_t(s.x0 - dx)) * 3;
            WidenTriples(from, reinterpret_cast<uint32_t*>(bits + s.y * stride) + s.x0, s.x1 - s.x0);
        }
    });
    return true;
}

}  // namespace

ScreenCopy DrawScreenRaster(QPainter& painter, const CTileRaster& screen, bool allowStraight) {
    if (!screen.data || screen.mode != 1 || screen.width <= 0 || screen.height <= 0)
        return ScreenCopy::Plain;
    if (allowStraight && CopyStraight(painter, screen)) return ScreenCopy::Straight;
    const QImage image(screen.data, screen.width, screen.height, qsizetype(screen.width) * 3,
                       QImage::Format_RGB888);
    painter.drawImage(0, 0, image);
    return ScreenCopy::Plain;
}
