// The painters of one tile on a laying grid: its whole outline, or the outline of each of its
// drawn pieces, in the joint pen, with the label rectangle of each, and the arc joints of the
// curved patterns. Coordinates are print units with y growing upward (points on the page have
// negative y).
//
// Labels are gathered rather than written at once: the page writes them after every outline of
// the sheet (DrawGridLabels), so that no later fill or white chord of an arc joint covers one.
#pragma once

#include "model/raster/numeric.h"
#include "model/raster/tile_raster.h"
#include "platform/drawing.h"
#include "view/print/grid_shapes.h"

#include <array>
#include <cstdint>
#include <vector>

// Where a tile is drawn: the top-left corner of its cell (stagger included), the pitch, and
// for triangles whether its row points down.
struct GridTileOrigin {
    int x = 0;
    int y = 0;
    int pitch = 0;
    bool pointsDown = true;
};

// A stroke with its coordinates worked out: the box of its circle (ellipse, pie, arc) and its
// points (polygon vertices, rectangle corners, start and end).
struct GridStroke {
    GridShapes::StrokeKind kind = GridShapes::StrokeKind::Polygon;
    CRect box;
    int count = 0;
    std::array<CPoint, GridShapes::kMaxStrokePoints> points = {};
};

struct GridShape {
    int count = 0;
    std::array<GridStroke, GridShapes::kMaxShapeStrokes> strokes = {};
    CRect label;
};

// The box (left, top, right, bottom) of a circle of diameter p of the tile at (x, y).
CRect GridCircleBox(GridShapes::Circle circle, int x, int y, int p);
GridShape ResolveGridShape(const GridShapes::ShapeSpec& spec, const GridTileOrigin& origin);

// The shape of a piece (0 = A .. 3 = D) of a division for a pattern; the whole tile for
// division 0 and for values past the last division.
const GridShapes::ShapeSpec& GridShapeSpec(PavingPattern pattern, bool pointsDown, int division,
                                           int piece);
// The pieces of a division in the order they are drawn.
struct GridDrawOrder {
    int count = 1;
    std::array<uint8_t, 4> pieces = {0, 0, 0, 0};
};
GridDrawOrder GridPieceDrawOrder(int division);

// The pens of the outlines: the joint pen, the white pen of the arc chords and the joint pen's
// width in print units.
struct GridPens {
    CPen joint;
    CPen white;
    int jointPenWidth = 0;
};

// An arc of a circle or scale outline in the current pen, from `from` to `to` counter-clockwise
// on the page, then the chord between them drawn in the white pen, shortened by
// 1.45 x jointPenWidth at both ends (nothing when the chord is no longer than that twice).
void DrawArcJoint(CDC& dc, const CRect& box, CPoint from, CPoint to, const GridPens& pens);

// A label to write: the rectangle it is centred in, the design colour it names and the label
// font slot (0 to 3) to write it in.
struct GridLabel {
    CRect rect;
    uint8_t colour = 0;
    uint8_t fontSlot = 0;
    friend bool operator==(const GridLabel&, const GridLabel&) = default;
};

// What the page decides for each piece: the brush its outline is filled with, and how its
// label is written.
class GridPieceStyle {
  public:
    virtual ~GridPieceStyle() = default;
    virtual CBrush PieceBrush(uint8_t colour) const = 0;
    virtual void DrawLabel(CDC& dc, const GridLabel& label) const = 0;
    // Writes the labels in their order, as DrawLabel does one by one (a style may do it
    // faster, with the same result).
    virtual void DrawLabels(CDC& dc, const std::vector<GridLabel>& labels) const {
        for (const GridLabel& label : labels) DrawLabel(dc, label);
    }
};

// Draws a tile in the joint pen: nothing for an absent tile; a whole tile's outline; or, for a
// divided tile, the outline of each piece its absent-pieces code keeps, in drawing order, each
// filled with the style's brush for its colour. The label of every drawn outline is appended
// to `labels` in the same order. The device context's pen and brush are given back.
void DrawGridTileOutlines(CDC& dc, const GridTileOrigin& origin, const TileRecord& tile,
                          PavingPattern pattern, const GridPens& pens, const GridPieceStyle& style,
                          std::vector<GridLabel>& labels);

// Writes the gathered labels in their order.
void DrawGridLabels(CDC& dc, const std::vector<GridLabel>& labels, const GridPieceStyle& style);
