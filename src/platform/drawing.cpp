/*
 * Keeps the device context's shared state and turns its public calls into the implementation's Do
 * hooks. Each setter swaps in the new value, tells the implementation through StateChanged, then
 * returns the old value so the caller can restore it. Drawing calls keep the current position and
 * forward logical coordinates unchanged. The clip box and the coordinate conversions scale by the
 * device's pixels per inch in the metric mapping modes.
 */
#include "platform/drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// NaN becomes 0, and the value is clamped to the int range before rounding so llround cannot
// overflow. For example, 3e10 gives INT_MAX and -0.5 rounds away from zero to -1.
int RoundClamped(double v) {
    if (std::isnan(v)) return 0;
    return int(std::llround(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

}  // namespace

// BLACK_PEN and every unknown number fall to the default case: a solid black pen one device pixel
// wide.
CPen CPen::Stock(int object) {
    switch (object) {
        case WHITE_PEN:
            return {PS_SOLID, 0, MakeColorRef(255, 255, 255)};
        case NULL_PEN:
            return {PS_NULL, 0, 0};
        default:
            return {PS_SOLID, 0, 0};
    }
}

// WHITE_BRUSH shares the default case with unknown numbers.
CBrush CBrush::Stock(int object) {
    switch (object) {
        case BLACK_BRUSH:
            return Solid(0);
        case NULL_BRUSH:
            return Hollow();
        default:
            return Solid(MakeColorRef(255, 255, 255));
    }
}

LogFontRecord MakeLogFont(int height, const QString& faceName, bool italic) {
    LogFontRecord font;
    font.lfHeight = height;
    font.lfItalic = italic ? 1 : 0;
    font.SetFaceName(faceName);
    return font;
}

int GetSystemBorderWidth() {
    return 1;
}

CPen CDC::SelectObject(const CPen& pen) {
    CPen old = std::exchange(pen_, pen);
    StateChanged(State::Pen);
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush) {
    CBrush old = std::exchange(brush_, brush);
    StateChanged(State::Brush);
    return old;
}

LogFontRecord CDC::SelectObject(const LogFontRecord& font) {
    LogFontRecord old = std::exchange(font_, font);
    StateChanged(State::Font);
    return old;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    COLORREF old = std::exchange(textColour_, colour);
    StateChanged(State::TextColour);
    return old;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    COLORREF old = std::exchange(bkColour_, colour);
    StateChanged(State::BkColour);
    return old;
}

int CDC::SetBkMode(int mode) {
    int old = std::exchange(bkMode_, mode);
    StateChanged(State::BkMode);
    return old;
}

int CDC::SetROP2(int mode) {
    int old = std::exchange(rop_, mode);
    StateChanged(State::Rop);
    return old;
}

int CDC::SetMapMode(int mode) {
    // An unsupported mode returns 0 and leaves the mode and the implementation untouched.
    if (mode != MM_TEXT && mode != MM_HIMETRIC && mode != MM_HIENGLISH) return 0;
    int old = std::exchange(mapMode_, mode);
    StateChanged(State::MapMode);
    return old;
}

// Removing the clip also resets clip_ to an empty rectangle, so no old clip is left behind in it.
void CDC::SelectClipRect(const CRect* rect) {
    hasClip_ = rect != nullptr;
    clip_ = rect ? *rect : CRect{};
    StateChanged(State::Clip);
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = position_;
    position_ = {x, y};
    DoMoveTo(position_);
    return old;
}

// The position moves before DoLineTo, so the implementation already sees the end point as current.
bool CDC::LineTo(int x, int y) {
    const CPoint from = position_;
    position_ = {x, y};
    DoLineTo(from, position_);
    return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
    DoRectangle({left, top, right, bottom});
    return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
    DoEllipse({left, top, right, bottom});
    return true;
}

// A null array or fewer than two points draws nothing and returns false.
bool CDC::Polygon(const CPoint* points, int count) {
    if (points == nullptr || count < 2) return false;
    DoPolygon(points, count);
    return true;
}

bool CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
              int yEnd) {
    DoArc({left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd}, false);
    return true;
}

bool CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
              int yEnd) {
    DoArc({left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd}, true);
    return true;
}

bool CDC::TextOut(int x, int y, const QString& text) {
    DoTextOut({x, y}, text);
    return true;
}

int CDC::DrawText(const QString& text, const CRect& rect, unsigned format) {
    return DoDrawText(text, rect, format);
}

CSize CDC::GetTextExtent(const QString& text) const {
    return DoGetTextExtent(text);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour) {
    DoFillSolidRect(rect, colour);
}

void CDC::StretchDrawRgb(const RgbRasterView& raster, const CRect& target) {
    DoStretchDrawRgb(raster, target);
}

// Without a clip, the device's pixel extent is mapped back to logical units. At 96 pixels per inch
// in MM_HIMETRIC, 960 by 480 pixels gives (0, 0, 25400, -12700).
CRect CDC::GetClipBox() const {
    if (hasClip_) return clip_;
    const CPoint topLeft = DeviceToLogical({0, 0});
    const CPoint bottomRight = DeviceToLogical({GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// At 600 pixels per inch in MM_HIENGLISH this gives 0.6 pixels per thousandth of an inch. MM_TEXT
// is always 1.
double CDC::PixelsPerUnitX() const {
    switch (mapMode_) {
        case MM_HIMETRIC:
            return GetDeviceCaps(LOGPIXELSX) / 2540.0;
        case MM_HIENGLISH:
            return GetDeviceCaps(LOGPIXELSX) / 1000.0;
        default:
            return 1.0;
    }
}

double CDC::PixelsPerUnitY() const {
    switch (mapMode_) {
        case MM_HIMETRIC:
            return GetDeviceCaps(LOGPIXELSY) / 2540.0;
        case MM_HIENGLISH:
            return GetDeviceCaps(LOGPIXELSY) / 1000.0;
        default:
            return 1.0;
    }
}

// y changes sign in the metric modes because logical y grows upward there. At 96 pixels per inch
// in MM_HIMETRIC, (2540, -2540) becomes (96, 96).
CPoint CDC::LogicalToDevice(CPoint p) const {
    const double sign = mapMode_ == MM_TEXT ? 1.0 : -1.0;
    return {RoundClamped(p.x * PixelsPerUnitX()), RoundClamped(sign * p.y * PixelsPerUnitY())};
}

// A device that reports zero pixels per inch gives 0 on that axis instead of dividing by zero.
CPoint CDC::DeviceToLogical(CPoint p) const {
    const double sx = PixelsPerUnitX();
    const double sy = PixelsPerUnitY();
    const double sign = mapMode_ == MM_TEXT ? 1.0 : -1.0;
    return {sx > 0 ? RoundClamped(p.x / sx) : 0, sy > 0 ? RoundClamped(sign * p.y / sy) : 0};
}
