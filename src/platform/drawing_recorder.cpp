/*
 * Records drawing calls instead of drawing them. Add appends a DrawCall with the current pen,
 * brush, font and text colour. StateChanged and each Do method fill in the fields for their kind.
 * Describe turns one call into a line of text, and the two Trace methods collect those lines in
 * recorded order. Device capabilities come from the Device settings, and text sizes are computed
 * from the font height only, through LineHeight.
 */
#include "platform/drawing_recorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QString Colour(COLORREF c) {
    // Prints the stored value with at least six hex digits: 255 gives 0x0000ff.
    return QString::asprintf("0x%06x", unsigned(c));
}

QString Point(CPoint p) {
    return QString::asprintf("%d,%d", p.x, p.y);
}

QString Box(const CRect& r) {
    return QString::asprintf("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
}

QString PenStyle(int style) {
    switch (style) {
        case PS_SOLID:
            return QStringLiteral("solid");
        case PS_DOT:
            return QStringLiteral("dot");
        case PS_NULL:
            return QStringLiteral("null");
        case PS_INSIDEFRAME:
            return QStringLiteral("insideframe");
        default:
            // A pen style with no name here is printed as its number.
            return QString::number(style);
    }
}

// The first listed name whose value matches is used; a value with no name is printed in decimal.
QString Mode(int value, std::initializer_list<std::pair<int, const char*>> names) {
    for (const auto& [v, name] : names) {
        if (v == value) return QString::fromLatin1(name);
    }
    return QString::number(value);
}

}  // namespace

QString DrawCall::Describe() const {
    using K = Kind;
    switch (kind) {
        case K::Pen:
            return QStringLiteral("Pen %1 %2 %3")
                .arg(PenStyle(pen.style))
                .arg(pen.width)
                .arg(Colour(pen.colour));
        case K::Brush:
            return brush.hollow ? QStringLiteral("Brush hollow")
                                : QStringLiteral("Brush solid %1").arg(Colour(brush.colour));
        case K::Font: {
            // Only the height, the face name and italic are shown, so two fonts differing in
            // weight describe alike.
            QString s = QStringLiteral("Font %1").arg(font.lfHeight);
            if (!font.FaceName().isEmpty()) s += QStringLiteral(" '%1'").arg(font.FaceName());
            if (font.lfItalic) s += QStringLiteral(" italic");
            return s;
        }
        case K::TextColour:
            return QStringLiteral("TextColour %1").arg(Colour(colour));
        case K::BkColour:
            return QStringLiteral("BkColour %1").arg(Colour(colour));
        case K::BkMode:
            return QStringLiteral("BkMode ") +
                   Mode(value, {{TRANSPARENT, "transparent"}, {OPAQUE, "opaque"}});
        case K::Rop:
            return QStringLiteral("Rop ") + Mode(value, {{R2_NOT, "not"}, {R2_COPYPEN, "copypen"}});
        case K::MapMode:
            return QStringLiteral("MapMode ") + Mode(value, {{MM_TEXT, "text"},
                                                             {MM_HIMETRIC, "himetric"},
                                                             {MM_HIENGLISH, "hienglish"}});
        case K::Clip:
            return value ? QStringLiteral("Clip ") + Box(rect) : QStringLiteral("Clip none");
        case K::MoveTo:
            return QStringLiteral("MoveTo ") + Point(points.at(0));
        case K::LineTo:
            return QStringLiteral("LineTo ") + Point(points.at(0));
        case K::Rectangle:
            return QStringLiteral("Rectangle ") + Box(rect);
        case K::Ellipse:
            return QStringLiteral("Ellipse ") + Box(rect);
        case K::Polygon: {
            QString s = QStringLiteral("Polygon");
            for (const CPoint& p : points) s += QLatin1Char(' ') + Point(p);
            return s;
        }
        case K::Arc:
        case K::Pie:
            return QStringLiteral("%1 %2 %3 %4")
                .arg(kind == K::Arc ? QStringLiteral("Arc") : QStringLiteral("Pie"), Box(rect),
                     Point(points.at(0)), Point(points.at(1)));
        case K::TextOut:
            return QStringLiteral("TextOut %1 \"%2\"").arg(Point(points.at(0)), text);
        case K::DrawText:
            return QStringLiteral("DrawText \"%1\" %2 0x%3")
                .arg(text, Box(rect))
                .arg(format, 0, 16);
        case K::FillSolidRect:
            return QStringLiteral("FillSolidRect %1 %2").arg(Box(rect), Colour(colour));
        case K::StretchDrawRgb:
            return QStringLiteral("StretchDrawRgb %1x%2 %3")
                .arg(rasterSize.cx)
                .arg(rasterSize.cy)
                .arg(Box(rect));
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

std::vector<DrawCall> CRecordingDC::Calls(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    // Copies the matching calls in recorded order.
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [kind](const DrawCall& c) { return c.kind == kind; });
    return out;
}

QStringList CRecordingDC::Trace() const {
    QStringList lines;
    for (const DrawCall& call : calls_) lines << call.Describe();
    return lines;
}

QStringList CRecordingDC::Trace(std::initializer_list<DrawCall::Kind> kinds) const {
    QStringList lines;
    for (const DrawCall& call : calls_) {
        // The lines follow the recorded order, not the order in which the kinds are listed.
        if (std::find(kinds.begin(), kinds.end(), call.kind) != kinds.end()) {
            lines << call.Describe();
        }
    }
    return lines;
}

int CRecordingDC::GetDeviceCaps(int index) const {
    switch (index) {
        case HORZRES:
            return device_.width;
        case VERTRES:
            return device_.height;
        case HORZSIZE:
            // The size in millimetres is derived from pixels and DPI: 1000 px at 96 dpi is 264.58,
            // truncated to 264. A DPI of 0 gives 0.
            return device_.dpiX > 0 ? int(device_.width * 25.4 / device_.dpiX) : 0;
        case VERTSIZE:
            return device_.dpiY > 0 ? int(device_.height * 25.4 / device_.dpiY) : 0;
        case LOGPIXELSX:
            return device_.dpiX;
        case LOGPIXELSY:
            return device_.dpiY;
        default:
            return 0;
    }
}

// The returned reference lasts only until the next append, which may reallocate calls_; every
// caller fills it at once.
DrawCall& CRecordingDC::Add(DrawCall::Kind kind) {
    DrawCall& call = calls_.emplace_back();
    call.kind = kind;
    call.pen = GetCurrentPen();
    call.brush = GetCurrentBrush();
    call.font = GetCurrentFont();
    call.textColour = GetTextColor();
    return call;
}

void CRecordingDC::StateChanged(State state) {
    using K = DrawCall::Kind;
    switch (state) {
        case State::Pen:
            // Pen, brush and font changes need no extra fields, because Add already stores the
            // state in effect.
            Add(K::Pen);
            break;
        case State::Brush:
            Add(K::Brush);
            break;
        case State::Font:
            Add(K::Font);
            break;
        case State::TextColour:
            Add(K::TextColour).colour = GetTextColor();
            break;
        case State::BkColour:
            Add(K::BkColour).colour = GetBkColor();
            break;
        case State::BkMode:
            Add(K::BkMode).value = GetBkMode();
            break;
        case State::Rop:
            Add(K::Rop).value = GetROP2();
            break;
        case State::MapMode:
            Add(K::MapMode).value = GetMapMode();
            break;
        case State::Clip: {
            DrawCall& call = Add(K::Clip);
            call.value = ClipRect() ? 1 : 0;
            if (ClipRect()) call.rect = *ClipRect();
            break;
        }
    }
}

void CRecordingDC::DoMoveTo(CPoint to) {
    Add(DrawCall::Kind::MoveTo).points = {to};
}

// The start point is dropped; the trace shows only the end point of each line.
void CRecordingDC::DoLineTo(CPoint, CPoint to) {
    Add(DrawCall::Kind::LineTo).points = {to};
}

void CRecordingDC::DoRectangle(const CRect& box) {
    Add(DrawCall::Kind::Rectangle).rect = box;
}

void CRecordingDC::DoEllipse(const CRect& box) {
    Add(DrawCall::Kind::Ellipse).rect = box;
}

void CRecordingDC::DoPolygon(const CPoint* points, int count) {
    Add(DrawCall::Kind::Polygon).points.assign(points, points + count);
}

void CRecordingDC::DoArc(const CRect& box, CPoint start, CPoint end, bool pie) {
    DrawCall& call = Add(pie ? DrawCall::Kind::Pie : DrawCall::Kind::Arc);
    call.rect = box;
    call.points = {start, end};
}

void CRecordingDC::DoTextOut(CPoint at, const QString& text) {
    DrawCall& call = Add(DrawCall::Kind::TextOut);
    call.points = {at};
    call.text = text;
}

int CRecordingDC::DoDrawText(const QString& text, const CRect& rect, unsigned format) {
    DrawCall& call = Add(DrawCall::Kind::DrawText);
    call.text = text;
    call.rect = rect;
    call.format = format;
    // Lines are counted by newlines; word wrapping is not counted. For example, "a\nb" with a font
    // height of −20 returns 2 × 20 = 40.
    const int lines = (format & DT_SINGLELINE) ? 1 : int(text.count(QLatin1Char('\n'))) + 1;
    return lines * LineHeight();
}

int CRecordingDC::LineHeight() const {
    // Kept within a range where the extents below cannot overflow.
    const int64_t height =
        std::min<int64_t>(std::llabs(int64_t(GetCurrentFont().lfHeight)), 1 << 20);
    // The height is the font height's absolute value, capped at 1048576, with 16 for height 0.
    return height == 0 ? 16 : int(height);
}

CSize CRecordingDC::DoGetTextExtent(const QString& text) const {
    // Five characters at height 16 give a width of 40. The cap on the length keeps the product
    // below 2^40, and the result is then clamped to INT32_MAX.
    const int64_t width = std::min<int64_t>(text.size(), 1 << 20) * LineHeight() / 2;
    return {int(std::min<int64_t>(width, INT32_MAX)), LineHeight()};
}

void CRecordingDC::DoFillSolidRect(const CRect& rect, COLORREF colour) {
    DrawCall& call = Add(DrawCall::Kind::FillSolidRect);
    call.rect = rect;
    call.colour = colour;
}

void CRecordingDC::DoStretchDrawRgb(const RgbRasterView& raster, const CRect& target) {
    DrawCall& call = Add(DrawCall::Kind::StretchDrawRgb);
    call.rect = target;
    // Only the raster's size and the target are kept, not its pixels.
    call.rasterSize = {raster.width, raster.height};
}
