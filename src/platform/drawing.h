// The drawing interface of the program: a device context with a current pen, brush and font,
// text colour, background mode, raster operation, mapping mode and current position, and the
// figures, text and raster calls that the view, the palette bars and the printed pages use.
//
// Coordinates are logical units of the mapping mode: device pixels (MM_TEXT, y down), or
// hundredths of a millimetre (MM_HIMETRIC) and thousandths of an inch (MM_HIENGLISH), both
// with the origin at the device's top-left corner and y growing upward, so that points on a
// page have negative y. A figure's box covers its left..right-1 and top..bottom-1 device pixels
// (the right and bottom edges are left out), whichever way round its corners are given.
//
// Pens, brushes and fonts are plain values: selecting one gives back the previous one, which
// the caller selects again when done. Nothing needs deleting.
//
// Two implementations: CPainterDC (drawing_painter.h) draws with a QPainter on a widget, a QImage,
// a printer or any other paint device; CRecordingDC (drawing_recorder.h) keeps the calls for tests.
#pragma once

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/logfont.h"

#include <QString>

#include <cstdint>

// The constants keep the values of the system's drawing interface, so that code and stored
// settings that carry them mean the same here.
#ifndef _WINGDI_
// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;  // a wide pen drawn inside the figure's box
// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Raster operations of pens and brushes.
constexpr int R2_NOT = 6;  // invert what lies under the pen or brush
constexpr int R2_COPYPEN = 13;
// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_HIENGLISH = 5;
// DrawText formats.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;  // single lines only
constexpr unsigned DT_BOTTOM = 0x8;   // single lines only
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
// Font qualities (lfQuality): glyph edges drawn hard, or smoothed.
constexpr uint8_t NONANTIALIASED_QUALITY = 3;
constexpr uint8_t ANTIALIASED_QUALITY = 4;
// Device capabilities.
constexpr int HORZSIZE = 4;  // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;  // pixels
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;  // pixels per inch
constexpr int LOGPIXELSY = 90;
#endif

struct CPen {
    int style = PS_SOLID;
    int width = 0;  // logical units; 0: one device pixel
    COLORREF colour = 0;

    CPen() = default;
    CPen(int penStyle, int penWidth, COLORREF penColour)
        : style(penStyle), width(penWidth), colour(penColour) {}
    // WHITE_PEN, BLACK_PEN or NULL_PEN; anything else gives the black pen.
    static CPen Stock(int object);
    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
    bool hollow = false;
    COLORREF colour = MakeColorRef(255, 255, 255);

    static CBrush Solid(COLORREF colour) { return {false, colour}; }
    static CBrush Hollow() { return {true, 0}; }
    // WHITE_BRUSH, BLACK_BRUSH or NULL_BRUSH; anything else gives the white brush.
    static CBrush Stock(int object);
    friend bool operator==(const CBrush&, const CBrush&) = default;
};

// A font record with the given height (negative: character height, positive: cell height,
// 0: the default size), face name and italic flag; every other attribute 0.
LogFontRecord MakeLogFont(int height, const QString& faceName = {}, bool italic = false);

// An RGB raster to draw: three bytes per pixel, red first, rows packed one after another.
struct RgbRasterView {
    const uint8_t* bytes = nullptr;
    int width = 0;
    int height = 0;
    bool bottomUp = false;  // true when the first row in memory is the bottom one
};

// The width of a window border in pixels, from which the selection handles take their size.
int GetSystemBorderWidth();

class CDC {
  public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Selections and settings; each gives back the previous value.
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    LogFontRecord SelectObject(const LogFontRecord& font);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    int SetROP2(int mode);
    int SetMapMode(int mode);
    // A clip rectangle in logical units; a null pointer removes the clip.
    void SelectClipRect(const CRect* rect);

    const CPen& GetCurrentPen() const { return pen_; }
    const CBrush& GetCurrentBrush() const { return brush_; }
    const LogFontRecord& GetCurrentFont() const { return font_; }
    COLORREF GetTextColor() const { return textColour_; }
    COLORREF GetBkColor() const { return bkColour_; }
    int GetBkMode() const { return bkMode_; }
    int GetROP2() const { return rop_; }
    int GetMapMode() const { return mapMode_; }
    CPoint GetCurrentPosition() const { return position_; }

    // Lines from the current position, which LineTo moves to its end point.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }

    // Figures outlined with the pen and filled with the brush.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // Closed through the first point again; filled by the even-odd rule.
    bool Polygon(const CPoint* points, int count);
    // Arc and Pie take the box of the ellipse and two points that give, through the rays from
    // the box's centre, where the curve starts and ends. The curve runs counter-clockwise as
    // seen on the device from start to end; equal rays give the whole ellipse. Pie adds the two
    // radii and fills the wedge.
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Arc(const CRect& box, CPoint start, CPoint end) {
        return Arc(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    }
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Pie(const CRect& box, CPoint start, CPoint end) {
        return Pie(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    }

    // Text in the current font and text colour, on a box of the background colour when the
    // background mode is OPAQUE. TextOut places the top-left corner of the text at (x, y).
    bool TextOut(int x, int y, const QString& text);
    // Lays the text out in the rectangle by the DT_ format; gives the text's height.
    int DrawText(const QString& text, const CRect& rect, unsigned format);
    // Width of the text and height of a line in the current font, in logical units.
    CSize GetTextExtent(const QString& text) const;

    // Fills a rectangle (all of it, right and bottom edges excluded) with a colour.
    void FillSolidRect(const CRect& rect, COLORREF colour);
    // Draws the raster scaled to fill the target rectangle, pixel for pixel without smoothing;
    // on a page (a PDF file, a printer) its pixels keep their colours exactly.
    void StretchDrawRgb(const RgbRasterView& raster, const CRect& target);

    // The clip rectangle, or the whole device, in logical units.
    CRect GetClipBox() const;
    virtual int GetDeviceCaps(int index) const = 0;

    // Device pixels per logical unit in the current mapping mode.
    double PixelsPerUnitX() const;
    double PixelsPerUnitY() const;
    // Logical units to device pixels (rounded) and back.
    CPoint LogicalToDevice(CPoint p) const;
    CPoint DeviceToLogical(CPoint p) const;

  protected:
    enum class State { Pen, Brush, Font, TextColour, BkColour, BkMode, Rop, MapMode, Clip };
    virtual void StateChanged(State) {}

    const CRect* ClipRect() const { return hasClip_ ? &clip_ : nullptr; }

    // What the implementations draw; the state above is current when they are called.
    virtual void DoMoveTo(CPoint) {}
    virtual void DoLineTo(CPoint from, CPoint to) = 0;
    virtual void DoRectangle(const CRect& box) = 0;
    virtual void DoEllipse(const CRect& box) = 0;
    virtual void DoPolygon(const CPoint* points, int count) = 0;
    virtual void DoArc(const CRect& box, CPoint start, CPoint end, bool pie) = 0;
    virtual void DoTextOut(CPoint at, const QString& text) = 0;
    virtual int DoDrawText(const QString& text, const CRect& rect, unsigned format) = 0;
    virtual CSize DoGetTextExtent(const QString& text) const = 0;
    virtual void DoFillSolidRect(const CRect& rect, COLORREF colour) = 0;
    virtual void DoStretchDrawRgb(const RgbRasterView& raster, const CRect& target) = 0;

  private:
    CPen pen_;
    CBrush brush_;
    LogFontRecord font_;
    COLORREF textColour_ = 0;
    COLORREF bkColour_ = MakeColorRef(255, 255, 255);
    int bkMode_ = OPAQUE;
    int rop_ = R2_COPYPEN;
    int mapMode_ = MM_TEXT;
    CPoint position_;
    CRect clip_;
    bool hasClip_ = false;
};
