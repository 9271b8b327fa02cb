/*
 * Implements the drawing context on a QPainter: each figure, text or fill call converts its
 * logical coordinates to device pixels through LogicalToDevice and DeviceSpan, then sets the pen,
 * brush, font and composition mode it needs before drawing. State changes reach StateChanged,
 * which applies the clip at once and marks the cached font stale on a font or mapping-mode change.
 * DeviceFont rebuilds that cache on first use. The painter is either begun and ended here, or
 * borrowed from the caller with its state saved on construction and restored on destruction. Texts
 * in boxes go through the optional layout cache when one was given.
 */
#include "platform/drawing_painter.h"

#include "platform/text_layout_cache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// Only the red, green and blue bytes are taken, so the colour is always fully opaque.
QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Qt measures arcs in degrees counter-clockwise from three o'clock, on the circle that the
// ellipse is squashed from; a radial point gives the angle at which its ray from the centre
// meets the ellipse.
double EllipseAngle(double cx, double cy, double a, double b, double px, double py) {
    const double dx = px - cx;
    const double dy = cy - py;  // device y grows downward
    // A point at the centre has no direction; it is given angle 0.
    if (dx == 0 && dy == 0) return 0;
    // Dividing by the semi-axes maps the point onto the unit circle. On a box with a = 100 and b =
    // 50, the point 50 right and 50 up of the centre gives atan2(1, 0.5), about 63.4 degrees, not
    // 45. A zero semi-axis leaves its offset unscaled.
    const double t = std::atan2(b > 0 ? dy / b : dy, a > 0 ? dx / a : dx);
    // The result lies in (-180, 180] degrees.
    return t * 180.0 / std::numbers::pi;
}

}  // namespace

CPainterDC::CPainterDC(QPaintDevice& device)
    : owned_(std::make_unique<QPainter>(&device)), painter_(owned_.get()) {
    // Setup runs on a painter just begun on the device, so there is no prior state to keep.
    Setup();
}

CPainterDC::CPainterDC(QPainter& painter, TextLayoutCache* texts)
    : painter_(&painter), texts_(texts) {
    // Saved before Setup, so the destructor's restore also undoes the render hints and clipping
    // changed here.
    painter_->save();
    Setup();
}

CPainterDC::~CPainterDC() {
    // A painter that failed to begin is not active and is not ended.
    if (owned_) {
        if (owned_->isActive()) owned_->end();
    } else {
        painter_->restore();
    }
}

void CPainterDC::Setup() {
    // Antialiasing and smooth scaling are off, so outlines and scaled rasters stay on whole
    // pixels.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A raster keeps its pixels on every device: without this the PDF engine (a PDF file and,
    // through the print system, a printer) stores it as a JPEG, whose colours shift and bleed.
    painter_->setRenderHint(QPainter::LosslessImageRendering, true);
    // No clip to start with; StateChanged applies one when a clip is selected.
    painter_->setClipping(false);
}

bool CPainterDC::IsActive() const {
    return painter_->isActive();
}

int CPainterDC::GetDeviceCaps(int index) const {
    const QPaintDevice* device = painter_->device();
    // Without a device, every capability reads as 0; an index not listed below also gives 0.
    if (device == nullptr) return 0;
    switch (index) {
        case HORZRES:
            return device->width();
        case VERTRES:
            return device->height();
        case HORZSIZE:
            return device->widthMM();
        case VERTSIZE:
            return device->heightMM();
        case LOGPIXELSX:
            return device->logicalDpiX();
        case LOGPIXELSY:
            return device->logicalDpiY();
        default:
            return 0;
    }
}

void CPainterDC::StateChanged(State state) {
    switch (state) {
        case State::Font:
        case State::MapMode:
            // The font's pixel size depends on PixelsPerUnitY, so a change of mapping mode
            // invalidates the cached font as well as a change of font.
            fontValid_ = false;
            break;
        case State::Clip:
            if (const CRect* clip = ClipRect()) {
                const PixelSpan s = DeviceSpan(*clip);
                // The clip is replaced by the device span of the logical clip rectangle, not
                // intersected with the previous one.
                painter_->setClipRect(QRect(s.x0, s.y0, s.Width(), s.Height()));
            } else {
                painter_->setClipping(false);
            }
            break;
        default:
            break;
    }
}

CPainterDC::PixelSpan CPainterDC::DeviceSpan(const CRect& box) const {
    const CPoint a = LogicalToDevice({box.left, box.top});
    const CPoint b = LogicalToDevice({box.right, box.bottom});
    // The corners are sorted because a mapping mode may turn an axis around. Corners mapping to
    // (10,40) and (30,5) give the span 10,5 to 30,40, which is 20 wide and 35 high.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int CPainterDC::DevicePenWidth() const {
    const int width = GetCurrentPen().width;
    // A width of 0 or less draws one device pixel, whatever the scale.
    if (width <= 0) return 1;
    // The scaled width is capped at 1e6 before rounding, which keeps it within int. A width of 3
    // at 0.5 pixels per unit rounds 1.5 to 2.
    return std::max(1, int(std::lround(std::min(width * PixelsPerUnitX(), 1e6))));
}

void CPainterDC::PrepareFigure(bool filled) {
    const CPen& pen = GetCurrentPen();
    if (pen.style == PS_NULL) {
        painter_->setPen(Qt::NoPen);
    } else {
        const int width = DevicePenWidth();
        QPen qpen(ToQColor(pen.colour));
        qpen.setWidth(width);
        if (width <= 1) {
            // One pixel wide: GDI leaves out a line's last pixel, as a flat cap does here.
            qpen.setCapStyle(Qt::FlatCap);
            // Only a one-pixel pen gets the dash pattern; a wider PS_DOT pen takes the
            // round-capped branch below with no pattern set.
            if (pen.style == PS_DOT) qpen.setDashPattern({1.0, 1.0});
        } else if (pen.style == PS_INSIDEFRAME) {
            // Square caps and mitred joins fill the corners fully, matching the inset that
            // FigureOutline gives an inside-frame pen.
            qpen.setCapStyle(Qt::SquareCap);
            qpen.setJoinStyle(Qt::MiterJoin);
        } else {
            qpen.setCapStyle(Qt::RoundCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        }
        painter_->setPen(qpen);
    }
    const CBrush& brush = GetCurrentBrush();
    // Lines and open arcs pass filled = false, so they never fill, whatever brush is selected.
    if (filled && !brush.hollow) {
        painter_->setBrush(ToQColor(brush.colour));
    } else {
        painter_->setBrush(Qt::NoBrush);
    }
    // The composition mode is set on each figure because text and solid fills reset it to
    // SourceOver.
    painter_->setCompositionMode(GetROP2() == R2_NOT ? QPainter::RasterOp_NotDestination
                                                     : QPainter::CompositionMode_SourceOver);
}

std::optional<QRectF> CPainterDC::FigureOutline(const CRect& box) const {
    const PixelSpan span = DeviceSpan(box);
    if (span.Width() <= 0 || span.Height() <= 0) return std::nullopt;
    // An outline one pixel wide covers x .. x + w of its path, so a path one pixel inside
    // the span's right and bottom edges keeps the figure within the span.
    double x = span.x0;
    double y = span.y0;
    double w = span.Width() - 1;
    double h = span.Height() - 1;
    const int width = DevicePenWidth();
    // An inside-frame pen with width 4 gives before = 2 and after = 1. A span 10..20 then has its
    // path at x 12 with w = 9 − 3 = 6, and the stroke, 2 pixels either side, stays within the
    // span.
    if (GetCurrentPen().style == PS_INSIDEFRAME && width > 1) {
        const int before = width / 2;
        const int after = (width - 1) / 2;
        x += before;
        y += before;
        w = std::max(0.0, w - before - after);
        h = std::max(0.0, h - before - after);
    }
    return QRectF(x, y, w, h);
}

void CPainterDC::DoLineTo(CPoint from, CPoint to) {
    PrepareFigure(false);
    const CPoint a = LogicalToDevice(from);
    const CPoint b = LogicalToDevice(to);
    painter_->drawLine(a.x, a.y, b.x, b.y);
}

void CPainterDC::DoRectangle(const CRect& box) {
    // An empty box draws nothing and leaves the painter's pen and brush as they were.
    if (const auto outline = FigureOutline(box)) {
        PrepareFigure(true);
        painter_->drawRect(*outline);
    }
}

void CPainterDC::DoEllipse(const CRect& box) {
    if (const auto outline = FigureOutline(box)) {
        PrepareFigure(true);
        painter_->drawEllipse(*outline);
    }
}

void CPainterDC::DoPolygon(const CPoint* points, int count) {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
        const CPoint p = LogicalToDevice(points[i]);
        polygon.setPoint(i, p.x, p.y);
    }
    PrepareFigure(true);
    // With odd-even fill, areas a self-crossing polygon covers twice stay unfilled.
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

void CPainterDC::DoArc(const CRect& box, CPoint start, CPoint end, bool pie) {
    const auto outline = FigureOutline(box);
    if (!outline) return;
    const QRectF rect = *outline;
    const double cx = rect.center().x();
    const double cy = rect.center().y();
    const double a = rect.width() / 2;
    const double b = rect.height() / 2;
    const CPoint s = LogicalToDevice(start);
    const CPoint e = LogicalToDevice(end);
    const double from = EllipseAngle(cx, cy, a, b, s.x, s.y);
    const double to = EllipseAngle(cx, cy, a, b, e.x, e.y);
    // From 90 to 0 degrees, fmod gives −90, which becomes a 270-degree sweep counter-clockwise
    // from twelve o'clock round to three o'clock.
    double sweep = std::fmod(to - from, 360.0);
    if (sweep <= 1e-9) sweep += 360.0;  // counter-clockwise, a full turn when the rays agree

    QPainterPath path;
    if (pie) {
        // The pie runs from the centre to the arc's start, along the arc, and closes back to the
        // centre.
        path.moveTo(cx, cy);
        path.arcTo(rect, from, sweep);
        path.closeSubpath();
    } else {
        // arcMoveTo starts the path at the arc without a line from the origin.
        path.arcMoveTo(rect, from);
        path.arcTo(rect, from, sweep);
    }
    PrepareFigure(pie);
    painter_->drawPath(path);
}

const QFont& CPainterDC::DeviceFont() const {
    // The font is rebuilt only after a font or mapping-mode change has cleared fontValid_.
    if (fontValid_) return font_;
    const LogFontRecord& record = GetCurrentFont();
    QFont font;
    const QString face = record.FaceName();
    if (!face.isEmpty()) font.setFamily(face);
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    if (record.lfQuality == NONANTIALIASED_QUALITY) {
        font.setStyleStrategy(QFont::NoAntialias);
    } else if (record.lfQuality == ANTIALIASED_QUALITY) {
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    // A weight of 0 or less keeps Qt's default weight; others are clamped to 1..1000.
    if (record.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(record.lfWeight, 1, 1000)));

    const double unitsY = PixelsPerUnitY();
    const double height = std::min(std::abs(double(record.lfHeight)) * unitsY, 1e5);
    double em = height;
    // A positive height is a cell height. If the font at 1000 px has ascent plus descent 1150, a
    // cell of 20 px gives an em of 20 × 1000 / 1150, about 17.4, so 17 px.
    if (record.lfHeight > 0) {
        // A cell height: ascent plus descent, of which the character height is a part.
        QFont reference = font;
        reference.setPixelSize(1000);
        const QFontMetricsF metrics(reference);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) em = height * 1000.0 / cell;
    } else if (record.lfHeight == 0) {
        // Height 0 is 12 points at the device's vertical DPI: 16 px at 96 dpi. A negative height
        // is used as the em directly.
        em = 12.0 * GetDeviceCaps(LOGPIXELSY) / 72.0;
    }
    font.setPixelSize(std::max(1, int(std::lround(em))));
    if (record.lfWidth > 0) {
        const double average = QFontMetricsF(font).averageCharWidth();
        const double wanted = std::min(record.lfWidth * PixelsPerUnitX(), 1e5);
        if (average > 0)
            font.setStretch(std::clamp(int(std::lround(100 * wanted / average)), 1, 4000));
    }
    font_ = font;
    fontValid_ = true;
    return font_;
}

void CPainterDC::PrepareText() {
    // Reset because R2_NOT left by a figure would otherwise invert the text.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setFont(DeviceFont());
    painter_->setPen(ToQColor(GetTextColor()));
    painter_->setBrush(Qt::NoBrush);
}

void CPainterDC::DoTextOut(CPoint at, const QString& text) {
    PrepareText();
    // The metrics are taken on the painter's device, so a printer's resolution is used for
    // measurement.
    const QFontMetricsF metrics(DeviceFont(), painter_->device());
    const CPoint p = LogicalToDevice(at);
    if (GetBkMode() == OPAQUE) {
        painter_->fillRect(QRectF(p.x, p.y, metrics.horizontalAdvance(text), metrics.height()),
                           ToQColor(GetBkColor()));
    }
    // The point is the top-left corner of the text cell; the baseline is placed one ascent below
    // it.
    painter_->drawText(QPointF(p.x, p.y + metrics.ascent()), text);
}

int CPainterDC::DoDrawText(const QString& text, const CRect& rect, unsigned format) {
    PrepareText();
    const PixelSpan span = DeviceSpan(rect);
    const QRectF box(span.x0, span.y0, span.Width(), span.Height());
    // Clipping, when wanted, is done here rather than by the painter's text layout.
    int flags = Qt::TextDontClip;
    // DT_CENTER takes precedence over DT_RIGHT when both are set.
    if (format & DT_CENTER) {
        flags |= Qt::AlignHCenter;
    } else if (format & DT_RIGHT) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER) {
            flags |= Qt::AlignVCenter;
        } else if (format & DT_BOTTOM) {
            flags |= Qt::AlignBottom;
        } else {
            flags |= Qt::AlignTop;
        }
    } else {
        // Vertical centring and bottom alignment apply only to single-line text; several lines
        // always start at the top.
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    const QRectF bounds =
        texts_ ? texts_->Bounds(DeviceFont(), painter_->device(), box, flags, text)
               : QFontMetricsF(DeviceFont(), painter_->device()).boundingRect(box, flags, text);

    // The clip set here is intersected with the current clip and lasts only until the restore
    // below.
    painter_->save();
    if (!(format & DT_NOCLIP)) painter_->setClipRect(box, Qt::IntersectClip);
    if (GetBkMode() == OPAQUE) painter_->fillRect(bounds, ToQColor(GetBkColor()));
    if (texts_) {
        texts_->Draw(*painter_, box, flags, text);
    } else {
        painter_->drawText(box, flags, text);
    }
    painter_->restore();
    const double unitsY = PixelsPerUnitY();
    // The height is returned in logical units: bounds 40 px high at 2 px per unit gives 20.
    return unitsY > 0 ? int(std::lround(bounds.height() / unitsY)) : 0;
}

CSize CPainterDC::DoGetTextExtent(const QString& text) const {
    const QFontMetricsF metrics(DeviceFont(), painter_->device());
    const double unitsX = PixelsPerUnitX();
    const double unitsY = PixelsPerUnitY();
    // A scale that is zero or negative gives an empty extent instead of a division by zero.
    if (unitsX <= 0 || unitsY <= 0) return {};
    return {int(std::lround(metrics.horizontalAdvance(text) / unitsX)),
            int(std::lround(metrics.height() / unitsY))};
}

void CPainterDC::DoFillSolidRect(const CRect& rect, COLORREF colour) {
    const PixelSpan span = DeviceSpan(rect);
    // Neither pen nor brush is used, and the fill is never inverted by R2_NOT.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(QRect(span.x0, span.y0, span.Width(), span.Height()), ToQColor(colour));
}

void CPainterDC::DoStretchDrawRgb(const RgbRasterView& raster, const CRect& target) {
    if (raster.bytes == nullptr || raster.width <= 0 || raster.height <= 0) return;
    const PixelSpan span = DeviceSpan(target);
    if (span.Width() <= 0 || span.Height() <= 0) return;
    // The raster's bytes are read in place.
    const QImage image(raster.bytes, raster.width, raster.height, qsizetype(raster.width) * 3,
                       QImage::Format_RGB888);
    painter_->save();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (raster.bottomUp) {
        // After moving the origin to the span's bottom-left corner and flipping y, the raster's
        // first row lands at the bottom.
        painter_->translate(span.x0, span.y1);
        painter_->scale(1, -1);
        painter_->drawImage(QRectF(0, 0, span.Width(), span.Height()), image);
    } else {
        painter_->drawImage(QRectF(span.x0, span.y0, span.Width(), span.Height()), image);
    }
    painter_->restore();
}
