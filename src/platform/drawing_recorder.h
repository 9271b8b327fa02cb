// A device context that draws nothing and keeps every call, with the pen, brush, font and text
// colour in effect, for tests of drawing code. Coordinates are kept as given (logical units).
//
// Text extents are synthetic and independent of the installed fonts: a line is as high as the
// font's height (16 for height 0) and every character half as wide.
#pragma once

#include "platform/drawing.h"

#include <QStringList>

#include <vector>

struct DrawCall {
    enum class Kind {
        Pen,
        Brush,
        Font,
        TextColour,
        BkColour,
        BkMode,
        Rop,
        MapMode,
        Clip,
        MoveTo,
        LineTo,
        Rectangle,
        Ellipse,
        Polygon,
        Arc,
        Pie,
        TextOut,
        DrawText,
        FillSolidRect,
        StretchDrawRgb,
    };
    Kind kind = Kind::MoveTo;
    // MoveTo, LineTo, TextOut: the point; Polygon: the vertices; Arc, Pie: start and end.
    std::vector<CPoint> points;
    // Figures: the box; DrawText, FillSolidRect, StretchDrawRgb, Clip: the rectangle.
    CRect rect;
    QString text;
    unsigned format = 0;
    // BkMode, Rop, MapMode: the new mode; Clip: 1 with a rectangle, 0 without.
    int value = 0;
    COLORREF colour = 0;  // TextColour, BkColour, FillSolidRect
    CSize rasterSize;     // StretchDrawRgb
    // The device context's state when the call was made.
    CPen pen;
    CBrush brush;
    LogFontRecord font;
    COLORREF textColour = 0;

    // One line: the call's name and arguments, e.g. "LineTo 119,1" or "Pen solid 2 0x0000ff".
    QString Describe() const;
};

class CRecordingDC final : public CDC {
  public:
    struct Device {
        int width = 1000;  // pixels
        int height = 1000;
        int dpiX = 96;
        int dpiY = 96;
    };
    CRecordingDC() = default;
    explicit CRecordingDC(const Device& device) : device_(device) {}

    const std::vector<DrawCall>& Calls() const { return calls_; }
    std::vector<DrawCall> Calls(DrawCall::Kind kind) const;
    // Describe() of every call, or of the calls of the given kinds.
    QStringList Trace() const;
    QStringList Trace(std::initializer_list<DrawCall::Kind> kinds) const;
    void Clear() { calls_.clear(); }

    int GetDeviceCaps(int index) const override;

  protected:
    void StateChanged(State state) override;
    void DoMoveTo(CPoint to) override;
    void DoLineTo(CPoint from, CPoint to) override;
    void DoRectangle(const CRect& box) override;
    void DoEllipse(const CRect& box) override;
    void DoPolygon(const CPoint* points, int count) override;
    void DoArc(const CRect& box, CPoint start, CPoint end, bool pie) override;
    void DoTextOut(CPoint at, const QString& text) override;
    int DoDrawText(const QString& text, const CRect& rect, unsigned format) override;
    CSize DoGetTextExtent(const QString& text) const override;
    void DoFillSolidRect(const CRect& rect, COLORREF colour) override;
    void DoStretchDrawRgb(const RgbRasterView& raster, const CRect& target) override;

  private:
    DrawCall& Add(DrawCall::Kind kind);
    int LineHeight() const;

    Device device_;
    std::vector<DrawCall> calls_;
};
