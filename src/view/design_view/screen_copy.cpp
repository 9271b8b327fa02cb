#include "view/design_view/screen_copy.h"

#include "model/parallel/parallel.h"
#include "model/raster/tile_raster.h"
#include "view/design_view/widen_triples.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The rows of one band of DrawScreenRaster. Bands are handed out one at a time to the threads
// free to take them, so there are several for each thread: one that waits for its core holds
// up little.
constexpr int kRowsPerBand = 16;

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

}  // namespace

StraightScreenCopy::StraightScreenCopy(QPainter& painter, int width, int height)
    : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    target_ = StraightTarget(painter, dx_, dy_);
    if (!target_) return;
    // Where the painter may paint, in the target's pixels.
    QRegion area = QRegion(dx_, dy_, width, height) & QRegion(target_->rect());
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty()) area &= system;
    if (painter.hasClipping()) area &= painter.deviceTransform().map(painter.clipRegion());
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y) spans_.push_back({y, r.left(), r.right() + 1});
    std::stable_sort(spans_.begin(), spans_.end(),
                     [](const Span& a, const Span& b) { return a.y < b.y; });
    if (spans_.empty()) return;
    // Writing the bits below the painter: it must have nothing of its own pending there.
    painter.paintEngine()->syncState();
    bits_ = target_->bits();
    stride_ = target_->bytesPerLine();
}

void StraightScreenCopy::CopyRows(const CTileRaster& screen, int first, int end) const {
    if (!screen.data || screen.mode != 1 || screen.width != width_ || screen.height != height_)
        return;
    first = std::max(first, 0);
    CopyRows(screen.data + size_t(first) * size_t(width_) * 3, first, end);
}

void StraightScreenCopy::CopyRows(const uint8_t* bytes, int first, int end) const {
    if (!bytes) return;
    first = std::max(first, 0);
    end = std::min(end, height_);
    const auto from = std::lower_bound(spans_.begin(), spans_.end(), first + dy_,
                                       [](const Span& s, int y) { return s.y < y; });
    for (auto s = from; s != spans_.end() && s->y < end + dy_; ++s) {
        const uint8_t* rgb =
            bytes + (size_t(s->y - dy_ - first) * size_t(width_) + size_t(s->x0 - dx_)) * 3;
        WidenTriples(rgb, reinterpret_cast<uint32_t*>(bits_ + s->y * stride_) + s->x0,
                     s->x1 - s->x0);
    }
}

ScreenCopy DrawScreenRaster(QPainter& painter, const CTileRaster& screen, bool allowStraight) {
    if (!screen.data || screen.mode != 1 || screen.width <= 0 || screen.height <= 0)
        return ScreenCopy::Plain;
    if (allowStraight) {
        const StraightScreenCopy copy(painter, screen.width, screen.height);
        if (copy.Ready()) {
            const int bands = (screen.height + kRowsPerBand - 1) / kRowsPerBand;
            RunInParallel(bands, [&](int band) {
                copy.CopyRows(screen, band * kRowsPerBand,
                              std::min(screen.height, (band + 1) * kRowsPerBand));
            });
            return ScreenCopy::Straight;
        }
    }
    const QImage image(screen.data, screen.width, screen.height, qsizetype(screen.width) * 3,
                       QImage::Format_RGB888);
    painter.drawImage(0, 0, image);
    return ScreenCopy::Plain;
}
