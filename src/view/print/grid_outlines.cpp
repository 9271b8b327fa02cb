/*
 * Resolves GridShapes' pattern tables into page coordinates and draws them. Each stroke's offsets
 * are resolved against a tile's origin and pitch, then the stroke is drawn by its kind.
 * DrawGridTileOutlines takes a tile's pieces in the division's drawing order and skips the absent
 * ones. It fills each drawn piece with the style's brush and appends its label to a list, which
 * DrawGridLabels later hands to the style. An arc joint draws its arc, then whitens the chord
 * except near its ends.
 */
#include "view/print/grid_outlines.h"

#include <cmath>
#include <cstdint>

using namespace GridShapes;

namespace {

// r = (p x 0.5) / sqrt(2): the half diagonal of the square inscribed in the tile's circle.
double RadiusOffset(int p) {
    // Pitch 40 gives 20 / 1.414, about 14.14.
    return (p * 0.5) / std::sqrt(2.0);
}

// origin + direction x (num p / den) + rTimes x r; direction +1 along x, -1 down the page.
int Coordinate(int origin, int direction, Offset o, int p, double r) {
    if (!o.realFraction && o.rTimes == 0) {
        // Pure integer offsets stay integer: num 1, den 3 and pitch 40 give 13, truncated. int64_t
        // keeps num x p from overflowing.
        return origin + direction * int((int64_t(o.num) * p) / o.den);
    }
    const double fraction =
        o.realFraction ? double(o.num) * p / o.den : double((int64_t(o.num) * p) / o.den);
    return RoundToInt(origin + direction * fraction + o.rTimes * r);
}

CPoint Resolve(PointSpec spec, const GridTileOrigin& at, double r) {
    // x uses direction +1 and y uses -1, so the same offsets move right and down the page.
    return {Coordinate(at.x, 1, spec.x, at.pitch, r), Coordinate(at.y, -1, spec.y, at.pitch, r)};
}

CRect Resolve(const RectSpec& spec, const GridTileOrigin& at, double r) {
    return {Coordinate(at.x, 1, spec.left, at.pitch, r),
            Coordinate(at.y, -1, spec.top, at.pitch, r),
            Coordinate(at.x, 1, spec.right, at.pitch, r),
            Coordinate(at.y, -1, spec.bottom, at.pitch, r)};
}

// Moves `from` by d toward `to` along the line through both, on a line that is neither
// horizontal nor vertical.
PointD StepAlongSlant(double slope, double intercept, CPoint from, CPoint to, double d) {
    PointD a;
    PointD b;
    // The circle of radius d around `from` (d x d is the squared radius) meets the line at two
    // points, and NearerPoint keeps the one on the side of `to`.
    IntersectLineCircle(slope, intercept, from.x, from.y, d * d, a, b);
    return NearerPoint(to.x, to.y, a.x, a.y, b.x, b.y);
}

double Towards(int from, int to) {
    // This is the sign of the step from one coordinate toward the other, 0 when they are equal.
    return to > from ? 1.0 : to < from ? -1.0 : 0.0;
}

void DrawStroke(CDC& dc, const GridStroke& stroke, const GridPens& pens) {
    const CPoint* p = stroke.points.data();
    switch (stroke.kind) {
        case StrokeKind::Polygon:
            dc.Polygon(p, stroke.count);
            break;
        case StrokeKind::Rect:
            // Points 0 and 1 are opposite corners of the rectangle.
            dc.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        case StrokeKind::Ellipse:
            dc.Ellipse(stroke.box);
            break;
        case StrokeKind::Pie:
            dc.Pie(stroke.box, p[0], p[1]);
            break;
        case StrokeKind::Arc:
            // Arcs need the pens as well, to whiten the chord after the arc.
            DrawArcJoint(dc, stroke.box, p[0], p[1], pens);
            break;
        case StrokeKind::Line:
            dc.MoveTo(p[0]);
            dc.LineTo(p[1]);
            break;
    }
}

uint8_t FontSlot(const PatternGeometry& geometry, int division) {
    // Divisions with two or four pieces use the pattern's slots for that count; any other count
    // uses the whole tile's slot.
    switch (AbsentPieces::PieceCount(division)) {
        case 2:
            return geometry.fonts.twoPieces;
        case 4:
            return geometry.fonts.fourPieces;
        default:
            return geometry.fonts.whole;
    }
}

}  // namespace

CRect GridCircleBox(Circle circle, int x, int y, int p) {
    // h is half the pitch, truncated. Each corner circle is centred on a corner of the cell: x 0,
    // y 0, p 20 and TopRight give {10, 10, 30, -10}.
    const int h = p / 2;
    switch (circle) {
        case Circle::TopLeft:
            return {x - h, y + h, x + h, y - h};
        case Circle::TopRight:
            return {x + p - h, y + h, x + p + h, y - h};
        case Circle::BottomLeft:
            return {x - h, y - p + h, x + h, y - p - h};
        case Circle::BottomRight:
            return {x + p - h, y - p + h, x + p + h, y - p - h};
        case Circle::Tile:
            break;
    }
    // Circle::Tile gives the tile cell itself.
    return {x, y, x + p, y - p};
}

GridShape ResolveGridShape(const ShapeSpec& spec, const GridTileOrigin& origin) {
    // r is worked out once per shape and shared by every point in it.
    const double r = RadiusOffset(origin.pitch);
    GridShape shape;
    shape.count = spec.count;
    shape.label = Resolve(spec.label, origin, r);
    // Only the first count strokes, and each stroke's first count points, are set; the rest keep
    // their default values.
    for (int i = 0; i < spec.count; ++i) {
        const StrokeSpec& s = spec.strokes[i];
        GridStroke& out = shape.strokes[i];
        out.kind = s.kind;
        out.count = s.count;
        out.box = GridCircleBox(s.circle, origin.x, origin.y, origin.pitch);
        for (int k = 0; k < s.count; ++k) out.points[k] = Resolve(s.points[k], origin, r);
    }
    return shape;
}

const ShapeSpec& GridShapeSpec(PavingPattern pattern, bool pointsDown, int division, int piece) {
    const TileShapes& shapes = GeometryOf(pattern).Shapes(pointsDown);
    if (division < 1 || division > 6 || piece < 0 || piece > 3) return shapes.whole;
    // Division 1 is at index 0.
    return shapes.pieces[division - 1][piece];
}

GridDrawOrder GridPieceDrawOrder(int division) {
    // Only the pieces a division has are listed, count first; a later piece is drawn over an
    // earlier one where they meet.
    switch (division) {
        case 1:
        case 2:
        case 4:
            return {2, {0, 1}};
        case 3:
            return {2, {1, 0}};  // the lower half first
        case 5:
            return {4, {3, 2, 0, 1}};
        case 6:
            return {4, {2, 0, 1, 3}};
        default:
            return {1, {0}};
    }
}

void DrawArcJoint(CDC& dc, const CRect& box, CPoint from, CPoint to, const GridPens& pens) {
    // d is the length kept at each end: a pen width of 4 keeps 5.8 units.
    const double d = pens.jointPenWidth * 1.45;
    dc.Arc(box, from, to);

    // The chord is erased in white but for d at either end, where the arc meets its
    // neighbours; a chord too short for that keeps its ink.
    if (PointDistance(from.x, from.y, to.x, to.y) <= 2 * d) return;
    double slope = 0;
    double dx = 0;
    double intercept = 0;
    // LineThroughPoints marks a vertical line with kVerticalSlope, which needs its own case
    // because it has no finite slope.
    LineThroughPoints(from.x, from.y, to.x, to.y, slope, dx, intercept);
    PointD q1;
    PointD q2;
    // Vertical and horizontal chords are stepped along one axis; only slanted chords need the
    // line-circle intersection.
    if (slope == kVerticalSlope) {
        const double step = d * Towards(from.y, to.y);
        q1 = {double(from.x), from.y + step};
        q2 = {double(to.x), to.y - step};
    } else if (slope == 0) {
        const double step = d * Towards(from.x, to.x);
        q1 = {from.x + step, double(from.y)};
        q2 = {to.x - step, double(to.y)};
    } else {
        q1 = StepAlongSlant(slope, intercept, from, to, d);
        q2 = StepAlongSlant(slope, intercept, to, from, d);
    }
    // The white pen is selected only for the chord, then the pen it replaced goes back.
    const CPen previous = dc.SelectObject(pens.white);
    dc.MoveTo(RoundToInt(q1.x), RoundToInt(q1.y));
    dc.LineTo(RoundToInt(q2.x), RoundToInt(q2.y));
    dc.SelectObject(previous);
}

void DrawGridTileOutlines(CDC& dc, const GridTileOrigin& origin, const TileRecord& tile,
                          PavingPattern pattern, const GridPens& pens, const GridPieceStyle& style,
                          std::vector<GridLabel>& labels) {
    const int division = tile.division;
    const uint8_t present = AbsentPieces::PresentMask(division, tile.absent);
    // An absent-pieces code that keeps no piece draws nothing and adds no label.
    if (present == 0) return;

    const PatternGeometry& geometry = GeometryOf(pattern);
    const uint8_t slot = FontSlot(geometry, division);
    // Each piece's brush replaces the last one, so the caller's pen and brush are saved first and
    // restored after the loop.
    const CPen previousPen = dc.SelectObject(pens.joint);
    const CBrush previousBrush = dc.GetCurrentBrush();
    const GridDrawOrder order = GridPieceDrawOrder(division);
    for (int i = 0; i < order.count; ++i) {
        const int piece = order.pieces[i];
        // A clear bit for this piece in `present` means the piece is absent.
        if ((present & (1u << piece)) == 0) continue;
        const uint8_t colour = tile.colour[piece];
        const GridShape shape =
            ResolveGridShape(GridShapeSpec(pattern, origin.pointsDown, division, piece), origin);
        dc.SelectObject(style.PieceBrush(colour));
        for (int s = 0; s < shape.count; ++s) DrawStroke(dc, shape.strokes[s], pens);
        // The label only records the piece's colour and the division's font slot here; no text is
        // written yet.
        labels.push_back({shape.label, colour, slot});
    }
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
}

void DrawGridLabels(CDC& dc, const std::vector<GridLabel>& labels, const GridPieceStyle& style) {
    // The style decides how the list is written, so a style can batch font changes.
    style.DrawLabels(dc, labels);
}
