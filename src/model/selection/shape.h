// Selection shapes: the selection rectangle and the paste footprint drawn over the design in
// view pixels, with eight handles at the corners and edge middles by which they are dragged.
#pragma once

#include "platform/drawing.h"
#include "platform/geometry.h"

#include <array>
#include <cstdint>

class CArchive;

class CShape {
  public:
    CShape() = default;
    virtual ~CShape() = default;

    // Stores rect (left, top, right, bottom), hollow as one byte and userValue. Loading reads
    // the same; on a short read it throws ArchiveError and leaves the shape as it was.
    // A loaded shape shows no handles.
    virtual void Serialize(CArchive& archive);
    // The base shape draws nothing.
    virtual void Draw(CDC& dc, bool withHandles);

    // Fills handles: corners (L, T), (R, T), (R, B), (L, B), then the middles of the top,
    // right, bottom and left edges. Each is 7 border widths wide and reaches 4 pixels over
    // the shape's edge; the rectangles are not normalised.
    void ComputeHandles(int borderWidth = GetSystemBorderWidth());
    // Computes the handles and draws them as red-tinged squares with a thin black frame.
    void DrawHandles(CDC& dc, int borderWidth = GetSystemBorderWidth());

    // Moves rect from one tile size to another through the tile positions of its edges.
    void Rescale(int oldTileSize, int newTileSize);
    // Shifts rect by the pixels between scroll columns (rows) a and b.
    void ShiftForHScroll(int a, int b, int tileSize, int pavingPattern);
    void ShiftForVScroll(int a, int b, int tileSize, int pavingPattern);

    CRect rect;
    uint8_t hollow = 1;  // 1: drawn with the hollow brush, 0: with the white one
    int32_t userValue = 0;
    int32_t showHandles = 1;
    std::array<CRect, 8> handles{};
    std::array<CRect, 8> savedHandles{};
    int32_t pattern = 0;  // the PavingPattern used by Rescale

  protected:
    // Draws the rectangle or the ellipse of rect, then the handles when asked and shown.
    void DrawFigure(CDC& dc, bool ellipse, bool withHandles);
};

class CShpRectangle : public CShape {
  public:
    // The rectangle with the current pen and brush, then the handles when withHandles and
    // showHandles are both set.
    void Draw(CDC& dc, bool withHandles) override;
};

class CShpEllipse : public CShape {
  public:
    void Draw(CDC& dc, bool withHandles) override;
};
