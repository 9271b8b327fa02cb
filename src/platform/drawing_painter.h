// The drawing interface over a QPainter: onto a widget in its paint event, a QImage (memory
// bitmaps, tests), a printer or a PDF writer. Figures are drawn without smoothing, so that
// outlines land on whole pixels as the callers compute them; text keeps the painter's own
// rendering.
#pragma once

#include "platform/drawing.h"

#include <QFont>
#include <QRectF>

#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class TextLayoutCache;

class CPainterDC final : public CDC {
  public:
    // Begins a painter of its own on the device and ends it when destroyed.
    explicit CPainterDC(QPaintDevice& device);
    // Draws with a painter that the caller has begun (a paint event, a printer page); the
    // painter's state is saved here and given back when the context is destroyed. Texts
    // written in boxes are kept laid out in `texts` when given (it outlives the context), so
    // that a page of texts written before is written at less cost, and the same.
    explicit CPainterDC(QPainter& painter, TextLayoutCache* texts = nullptr);
    ~CPainterDC() override;

    bool IsActive() const;
    int GetDeviceCaps(int index) const override;

  protected:
    void StateChanged(State state) override;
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
    void Setup();
    // The pixels [x0, x1) x [y0, y1) that a box covers on the device, corners in any order.
    struct PixelSpan {
        int x0, y0, x1, y1;
        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
    };
    PixelSpan DeviceSpan(const CRect& box) const;
    int DevicePenWidth() const;
    // Selects the pen, the brush (or none) and the raster operation for a figure.
    void PrepareFigure(bool filled);
    // The path of a figure's outline within the pixels its box covers; none for an empty box.
    std::optional<QRectF> FigureOutline(const CRect& box) const;
    void PrepareText();
    const QFont& DeviceFont() const;

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_ = nullptr;
    TextLayoutCache* texts_ = nullptr;
    mutable QFont font_;
    mutable bool fontValid_ = false;
};
