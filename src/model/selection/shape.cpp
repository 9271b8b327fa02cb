#include "model/selection/shape.h"

#include "model/raster/numeric.h"
#include "platform/archive.h"

namespace {

int32_t ReadLittleEndian32(const uint8_t* bytes) {
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24);
}

}  // namespace

void CShape::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteInt32(rect.left);
        archive.WriteInt32(rect.top);
        archive.WriteInt32(rect.right);
        archive.WriteInt32(rect.bottom);
        archive.WriteByte(hollow ? 1 : 0);
        archive.WriteInt32(userValue);
        return;
    }
    // Everything is read before anything is changed, so a damaged archive leaves the shape.
    uint8_t raw[16];
    archive.ReadBytes(raw, sizeof raw);
    const uint8_t loadedHollow = archive.ReadByte();
    const int32_t loadedUserValue = archive.ReadInt32();
    rect.SetRect(ReadLittleEndian32(raw), ReadLittleEndian32(raw + 4), ReadLittleEndian32(raw + 8),
                 ReadLittleEndian32(raw + 12));
    hollow = loadedHollow ? 1 : 0;
    userValue = loadedUserValue;
    showHandles = 0;
}

void CShape::Draw(CDC&, bool) {}

void CShape::DrawFigure(CDC& dc, bool ellipse, bool withHandles) {
    if (ellipse) {
        dc.Ellipse(rect);
    } else {
        dc.Rectangle(rect);
    }
    if (withHandles && showHandles) DrawHandles(dc);
}

void CShpRectangle::Draw(CDC& dc, bool withHandles) {
    DrawFigure(dc, false, withHandles);
}

void CShpEllipse::Draw(CDC& dc, bool withHandles) {
    DrawFigure(dc, true, withHandles);
}

void CShape::ComputeHandles(int borderWidth) {
    const int b = 7 * borderWidth;
    const int a = 7 * borderWidth / 2;
    const int L = rect.left;
    const int T = rect.top;
    const int R = rect.right;
    const int B = rect.bottom;
    const int cx = (L - b) + ((R + b) - (L - b)) / 2;
    const int cy = (T + b) + ((B - b) - (T + b)) / 2;
    handles = {{
        {L - b + 4, T + b - 4, L + 4, T - 4},
        {R - 4, T + b - 4, R + b - 4, T - 4},
        {R - 4, B + 4, R + b - 4, B - b + 4},
        {L - b + 4, B + 4, L + 4, B - b + 4},
        {cx - a, T + b - 4, cx + a, T - 4},
        {R - 4, cy - a, R + b - 4, cy + a},
        {cx - a, B + 4, cx + a, B - b + 4},
        {L - b + 4, cy - a, L + 4, cy + a},
    }};
}

void CShape::DrawHandles(CDC& dc, int borderWidth) {
    ComputeHandles(borderWidth);
    const CPen oldPen = dc.SelectObject(CPen(PS_INSIDEFRAME, 0, 0));
    const CBrush oldBrush = dc.SelectObject(CBrush::Solid(MakeColorRef(13, 0, 0)));
    for (const CRect& handle : handles) dc.Rectangle(handle);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CShape::Rescale(int oldTileSize, int newTileSize) {
    // The conversion through tile positions does not give back the pixels it started from
    // in every pattern, so an unchanged tile size leaves the rectangle as it is; so does a
    // rectangle without area, which would otherwise grow to a one-pixel selection.
    if (oldTileSize == newTileSize || rect.Width() == 0 || rect.Height() == 0) return;
    const int p = pattern;
    const double from = oldTileSize;
    const double to = newTileSize;
    const CRect r = rect;
    rect.top = PatternHeight(p, to, PatternRowsIn(p, from, r.top, 1), 1);
    rect.bottom = PatternHeight(p, to, PatternRowsIn(p, from, r.bottom - 1, 1), 1) + 1;
    rect.right = PatternWidth(p, to, PatternColumnsIn(p, from, r.right - 1, 1), 1) + 1;
    rect.left = PatternWidth(p, to, PatternColumnsIn(p, from, r.left, 1), 1);
}

void CShape::ShiftForHScroll(int a, int b, int tileSize, int pavingPattern) {
    // The tiles move by the left edges of the scroll columns, which is what the untrimmed
    // width gives in every pattern (the trimmed one of the offset patterns counts the first
    // column as nothing and would leave the shape a tile behind them).
    const int dx =
        PatternWidth(pavingPattern, tileSize, a, 0) - PatternWidth(pavingPattern, tileSize, b, 0);
    rect.left += dx;
    rect.right += dx;
}

void CShape::ShiftForVScroll(int a, int b, int tileSize, int pavingPattern) {
    const int dy =
        PatternHeight(pavingPattern, tileSize, a, 1) - PatternHeight(pavingPattern, tileSize, b, 1);
    rect.top += dy;
    rect.bottom += dy;
}
