// The art of the command images: simple shapes and letters on a 16 x 16 grid, scaled to the
// size asked for.
#include "view/commands/command_ids.h"
#include "view/commands/icon_strip.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

namespace C = CommandId;

const QColor kInk(40, 40, 48);
const QColor kPaper(255, 255, 255);
const QColor kBlue(42, 111, 219);
const QColor kRed(214, 52, 52);
const QColor kGreen(46, 160, 67);
const QColor kYellow(240, 184, 0);
const QColor kOrange(240, 128, 32);
const QColor kGrey(160, 160, 168);
const QColor kLight(222, 222, 228);

// Widths are in units of the 16 x 16 grid, because PaintCommandIcon scales the painter by size /
// 16 before any art runs. A width of 1.0 therefore covers 2 device pixels at size 32. The round
// joins and caps keep the ends of the short strokes from looking square.
QPen Pen(const QColor& colour, double width = 1.0) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Sets the brush and pen for the next filled shape, so each shape is drawn with whatever the last
// Shape call left. Passing an invalid QColor() as line removes the outline. The tiles do this so
// that neighbouring pieces meet without ink borders.
void Shape(QPainter& p, const QColor& fill, const QColor& line = kInk, double width = 1.0) {
    p.setBrush(fill);
    p.setPen(line.isValid() ? Pen(line, width) : QPen(Qt::NoPen));
}

// Lets the art write its points as an inline brace list.
QPolygonF Poly(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

// Uses the current brush and pen, so callers call Shape (or set both) first.
void Polygon(QPainter& p, std::initializer_list<QPointF> points) {
    p.drawPolygon(Poly(points));
}

// A bold letter or two, centred in the rectangle.
void Letters(QPainter& p, const QRectF& box, const QString& text, const QColor& colour,
             double pixels) {
    // Qt substitutes another family when this one is missing. The pixel size is in grid units and
    // must be a positive integer for setPixelSize, hence lround and the floor of 1. For example,
    // 11 units becomes 22 device pixels at size 32.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setStyleStrategy(QFont::PreferAntialias);
    p.setFont(font);
    // Text is drawn in the pen colour; the brush plays no part.
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A sheet with its top-right corner folded, 10 wide and 13 high from (x, y). The five-point
// outline cuts the corner off, and the polyline adds the fold from (x + 7, y) down 3 units and
// across to the right edge.
void Page(QPainter& p, double x, double y) {
    Shape(p, kPaper);
    Polygon(p, {{x, y}, {x + 7, y}, {x + 10, y + 3}, {x + 10, y + 13}, {x, y + 13}});
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(x + 7, y), QPointF(x + 7, y + 3), QPointF(x + 10, y + 3)}));
}

// A blank page with a yellow dot of radius 2.5 centred at (12, 12), overlapping the page's
// lower-right corner.
void New(QPainter& p) {
    Page(p, 2.5, 1.5);
    Shape(p, kYellow, kOrange);
    p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
}

// The back of the folder and its tab are drawn first. The yellow front is drawn after it so that
// it covers the back's lower part; swapping the two calls would hide the front.
void Open(QPainter& p) {
    Shape(p, QColor(214, 160, 64));
    Polygon(p, {{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}});
    Shape(p, kYellow);
    Polygon(p, {{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {13.5, 13.5}});
}

// The body, then the white label at the top, then the light shutter at the bottom. Each later
// shape paints over the body.
void Save(QPainter& p) {
    Shape(p, kBlue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    Shape(p, kPaper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    Shape(p, kLight);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

// Sheet, machine body, output sheet, and a small green light drawn without an outline.
void Print(QPainter& p) {
    Shape(p, kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    Shape(p, kGrey);
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    Shape(p, kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    Shape(p, kGreen, QColor());
    p.drawRect(QRectF(11.5, 8, 1.5, 1.5));
}

// The curved stroke needs no brush: with a brush, drawPath would also fill the closed region of
// the two curves.
void Undo(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kBlue, 2));
    QPainterPath arc;
    arc.moveTo(4, 6.5);
    arc.cubicTo(8, 2.5, 15, 4, 13.5, 10);
    arc.cubicTo(12.5, 13, 9.5, 14, 7, 13.5);
    p.drawPath(arc);
    // Filling and outlining in the same colour makes the arrowhead at the curve's start a solid
    // triangle, widened slightly by the pen.
    Shape(p, kBlue, kBlue);
    Polygon(p, {{1.5, 3}, {7, 2.5}, {5.5, 9}});
}

// The second page, drawn later and lower right, overlaps the first and so appears in front of it.
void Copy(QPainter& p) {
    Page(p, 1.5, 1.5);
    Page(p, 5.5, 2.5);
}

// The board, then its clip, then a page laid over the board's lower right.
void Paste(QPainter& p) {
    Shape(p, QColor(176, 120, 64));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    Shape(p, kGrey);
    p.drawRect(QRectF(4, 1.5, 5, 2.5));
    Page(p, 6.5, 5.5);
}

// The handle is drawn first so that the lens, drawn after it, covers the handle's inner end. The
// lens is centred at (6.5, 6.5) with radius 5. The bar spans 2.5 units either side of the centre,
// and the plus adds the upright bar.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(Pen(kInk, 2.5));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    Shape(p, QColor(220, 236, 255), kInk, 1.5);
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    p.setPen(Pen(kBlue, 1.5));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (plus) p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void ZoomIn(QPainter& p) {
    Magnifier(p, true);
}
void ZoomOut(QPainter& p) {
    Magnifier(p, false);
}

// The four tile colours. Tile and CutTile pick from them by index modulo 4.
const std::array<QColor, 4> kTileColours = {kBlue, kYellow, kRed, kGreen};

// A small tile in one of four colours.
void Tile(QPainter& p, const QRectF& box, int colour) {
    // The index wraps modulo 4, so 5 gives yellow, the same as 1.
    Shape(p, kTileColours[size_t(colour) % kTileColours.size()], QColor());
    p.drawRect(box);
}

// A grey ground with 3 x 3 tiles of 3.5 units on a 5-unit pitch, which leaves 1.5-unit grey
// joints. The colour cycles with i: i = 4, the centre tile at (6.5, 6.5), is blue again because 4
// % 4 is 0.
void Joints(QPainter& p) {
    Shape(p, kGrey, QColor());
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    for (int i = 0; i < 9; ++i) Tile(p, QRectF(1.5 + 5 * (i % 3), 1.5 + 5 * (i / 3), 3.5, 3.5), i);
}

// A 4 x 4 field of blue tiles on a 3.5 pitch. Two red frames split it into a left half and a right
// half, drawn with no brush so the tiles show through.
void Plates(QPainter& p) {
    for (int i = 0; i < 16; ++i) Tile(p, QRectF(1 + 3.5 * (i % 4), 1 + 3.5 * (i / 4), 3, 3), 0);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kRed, 1.2));
    p.drawRect(QRectF(0.5, 0.5, 7.5, 15));
    p.drawRect(QRectF(8, 0.5, 7.5, 15));
}

// A yellow square bearing the letter A.
void ColoursAndSymbols(QPainter& p) {
    Shape(p, kYellow);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    Letters(p, QRectF(1.5, 1.5, 13, 13), QStringLiteral("A"), kInk, 11);
}

// A dashed frame around a small blue square. The dash pattern {2, 2} is in pen widths: 2 units on,
// 2 off.
void Selection(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    QPen dashes(kInk, 1);
    dashes.setDashPattern({2, 2});
    p.setPen(dashes);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    Shape(p, kBlue, QColor());
    p.drawRect(QRectF(5, 5, 6, 6));
}

// A tile cut into pieces: each piece a polygon in the 16 x 16 square, coloured in turn.
void CutTile(QPainter& p, std::initializer_list<QPolygonF> pieces) {
    int colour = 0;
    for (const QPolygonF& piece : pieces) {
        Shape(p, kTileColours[size_t(colour++) % kTileColours.size()], QColor());
        p.drawPolygon(piece);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kInk));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
}

// One piece covering the whole 13 x 13 tile.
void CutWhole(QPainter& p) {
    CutTile(p, {Poly({{1.5, 1.5}, {14.5, 1.5}, {14.5, 14.5}, {1.5, 14.5}})});
}

// Two pieces meeting at y = 8, the middle of the tile.
void CutHalves(QPainter& p) {
    CutTile(p, {Poly({{1.5, 1.5}, {14.5, 1.5}, {14.5, 8}, {1.5, 8}}),
                Poly({{1.5, 8}, {14.5, 8}, {14.5, 14.5}, {1.5, 14.5}})});
}

// Two triangles meeting on the diagonal from top right to bottom left.
void CutDiagonal(QPainter& p) {
    CutTile(p, {Poly({{1.5, 1.5}, {14.5, 1.5}, {1.5, 14.5}}),
                Poly({{14.5, 1.5}, {14.5, 14.5}, {1.5, 14.5}})});
}

void CutQuarters(QPainter& p) {
    CutTile(p, {Poly({{1.5, 1.5}, {8, 1.5}, {8, 8}, {1.5, 8}}),
                Poly({{8, 1.5}, {14.5, 1.5}, {14.5, 8}, {8, 8}}),
                Poly({{8, 8}, {14.5, 8}, {14.5, 14.5}, {8, 14.5}}),
                Poly({{1.5, 8}, {8, 8}, {8, 14.5}, {1.5, 14.5}})});
}

// Four triangles, one per side, meeting at the centre (8, 8). They are coloured blue, yellow, red
// and green in the listed order: top, right, bottom, left.
void CutTriangles(QPainter& p) {
    const QPointF centre(8, 8);
    CutTile(p,
            {Poly({{1.5, 1.5}, {14.5, 1.5}, centre}), Poly({{14.5, 1.5}, {14.5, 14.5}, centre}),
             Poly({{14.5, 14.5}, {1.5, 14.5}, centre}), Poly({{1.5, 14.5}, {1.5, 1.5}, centre})});
}

// The table is read column by column, with index row + 4 * column. Column 0 takes entries 0 to 3,
// {0, 0, 0, 1}, and column 3 takes {1, 1, 1, 1}. The yellow count therefore grows 1, 2, 3, 4 from
// left to right.
void Blend(QPainter& p) {
    // Columns going from blue to yellow, with a few cells already of the other colour.
    static constexpr std::array<int, 16> yellow = {0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 16; ++i) {
        const int column = i % 4, row = i / 4;
        Tile(p, QRectF(0.5 + 4 * column, 0.5 + 4 * row, 3.5, 3.5),
             yellow[size_t(row + 4 * column)] ? 1 : 0);
    }
}

void RemoveRestore(QPainter& p) {
    for (int i = 0; i < 9; ++i) {
        if (i == 4) continue;
        Tile(p, QRectF(0.5 + 5.5 * (i % 3), 0.5 + 5.5 * (i / 3), 4.5, 4.5), 0);
    }
    p.setPen(Pen(kRed, 1.5));
    p.drawLine(QPointF(6.5, 6.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 6.5), QPointF(6.5, 9.5));
}

// A light bucket shape, its lower half painted over in blue, and a drop hanging at its right edge.
void Fill(QPainter& p) {
    Shape(p, kLight);
    Polygon(p, {{2, 7}, {8, 1.5}, {13.5, 7}, {7.5, 13}});
    Shape(p, kBlue, kBlue);
    Polygon(p, {{2, 7}, {13.5, 7}, {7.5, 13}});
    QPainterPath drop;
    drop.moveTo(13.5, 9);
    drop.cubicTo(12, 12, 12, 14.5, 13.5, 14.5);
    drop.cubicTo(15, 14.5, 15, 12, 13.5, 9);
    p.drawPath(drop);
}

// A red square at the top left, a blue square at the bottom right, and an arrow stroke with its
// head toward the upper right.
void Recolour(QPainter& p) {
    Shape(p, kRed);
    p.drawRect(QRectF(0.5, 0.5, 7, 7));
    Shape(p, kBlue);
    p.drawRect(QRectF(8.5, 8.5, 7, 7));
    p.setPen(Pen(kInk, 1.5));
    p.drawLine(QPointF(5, 11), QPointF(10, 5));
    Shape(p, kInk, kInk);
    Polygon(p, {{11.5, 3.5}, {11, 7.5}, {7.5, 5}});
}

// The pink eraser, then its white end drawn over the lower-left half.
void Eraser(QPainter& p) {
    Shape(p, QColor(244, 160, 176));
    Polygon(p, {{1.5, 10}, {9, 2.5}, {14.5, 8}, {7, 15.5}});
    Shape(p, kPaper);
    Polygon(p, {{1.5, 10}, {5, 6.5}, {10.5, 12}, {7, 15.5}});
}

// Uses its own serif font at a fixed 15 units instead of Letters, filling the whole 16 x 16
// square.
void Text(QPainter& p) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("T"));
}

// An arrow pointer, white with an ink outline.
void NoTool(QPainter& p) {
    Shape(p, kPaper, kInk, 1.2);
    Polygon(p, {{4, 1.5}, {4, 13}, {6.8, 10.5}, {8.8, 15}, {10.8, 14}, {8.8, 9.8}, {12.5, 9.8}});
}

// A double arrow between two end marks, across (horizontal) or down.
void Measure(QPainter& p, bool across) {
    auto at = [across](double along, double side) {
        return across ? QPointF(along, side) : QPointF(side, along);
    };
    p.setPen(Pen(kInk, 1.2));
    p.drawLine(at(1.5, 3.5), at(1.5, 12.5));
    p.drawLine(at(14.5, 3.5), at(14.5, 12.5));
    p.drawLine(at(3, 8), at(13, 8));
    Shape(p, kInk, kInk);
    Polygon(p, {at(2.5, 8), at(6, 5.5), at(6, 10.5)});
    Polygon(p, {at(13.5, 8), at(10, 5.5), at(10, 10.5)});
}

void MeasureWidth(QPainter& p) {
    Measure(p, true);
}
void MeasureHeight(QPainter& p) {
    Measure(p, false);
}

// A wood-coloured square with three grain lines, and a circular arrow over its lower right.
// drawArc takes sixteenths of a degree: the arc starts at the top (90 degrees) and turns 270
// degrees clockwise. Its head is placed at the arc's top, (11.25, 7.5).
void Texture(QPainter& p) {
    Shape(p, QColor(196, 150, 100));
    p.drawRect(QRectF(1.5, 1.5, 10, 10));
    p.setPen(Pen(QColor(140, 96, 56)));
    // Each grain line drops 1.5 units from left to right.
    for (double y : {4.0, 7.0, 10.0}) p.drawLine(QPointF(2.5, y), QPointF(10.5, y - 1.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(kBlue, 1.5));
    p.drawArc(QRectF(7.5, 7.5, 7.5, 7.5), 90 * 16, -270 * 16);
    Shape(p, kBlue, kBlue);
    Polygon(p, {{11.25, 5.5}, {13.5, 7.5}, {11.25, 9.5}});
}

// Paving patterns: a few pieces of the pattern.
void Squares(QPainter& p) {
    // The colour index is (i % 2) * 2, so even i gives 0 (blue) and odd i gives 2 (red).
    for (int i = 0; i < 9; ++i) Tile(p, QRectF(1 + 5 * (i % 3), 1 + 5 * (i / 3), 4, 4), i % 2 * 2);
}

// Five diamonds with a half-diagonal of 3.6. They alternate blue and red in the listed order, so
// the corners (4, 4) and (12, 12) and the centre are blue, and the other two corners are red.
void Squares45(QPainter& p) {
    int colour = 0;
    for (const QPointF& c :
         {QPointF(4, 4), QPointF(12, 4), QPointF(8, 8), QPointF(4, 12), QPointF(12, 12)}) {
        Shape(p, std::array{kBlue, kRed}[size_t(colour++) % 2], QColor());
        Polygon(p, {{c.x(), c.y() - 3.6},
                    {c.x() + 3.6, c.y()},
                    {c.x(), c.y() + 3.6},
                    {c.x() - 3.6, c.y()}});
    }
}

// Odd rows are shifted left by 2.5, half the 5-unit pitch, so their joints fall between those of
// the rows above and below. Four columns reach past the 16-unit square. The part outside is cut
// off by the clip that DrawIconStrip and CheckedCommandImage set.
void CrossedJoints(QPainter& p) {
    for (int row = 0; row < 3; ++row) {
        const double shift = row % 2 ? -2.5 : 0;
        for (int column = 0; column < 4; ++column)
            Tile(p, QRectF(1 + shift + 5 * column, 1 + 5 * row, 4, 4), (row + column) % 2 * 2);
    }
}

// Two rows of triangles, 6.5 high, with tops at 1 and 8.5. The second row is shifted right by
// 2.25, half a base. Even k draws a blue triangle pointing up and odd k a red one pointing down.
// The first starts at x = -2, partly outside the square.
void Triangles(QPainter& p) {
    for (int row = 0; row < 2; ++row) {
        const double top = 1 + 7.5 * row, bottom = top + 6.5;
        for (int k = 0; k < 4; ++k) {
            const double x = -2 + 4.5 * k + (row % 2) * 2.25;
            Shape(p, k % 2 ? kRed : kBlue, QColor());
            if (k % 2)
                Polygon(p, {{x, top}, {x + 4.5, top}, {x + 2.25, bottom}});
            else
                Polygon(p, {{x + 2.25, top}, {x + 4.5, bottom}, {x, bottom}});
        }
    }
}

// The first vertex lies at 30 degrees and each next one 60 degrees on. This puts vertices at 90
// and 270 degrees, so the hexagons stand point up and point down. Each has a radius of 4, and the
// thin white outline draws the joints.
void Hexagons(QPainter& p) {
    auto hexagon = [&p](double cx, double cy, const QColor& colour) {
        QPolygonF points;
        for (int k = 0; k < 6; ++k) {
            const double angle = std::numbers::pi / 6 + k * std::numbers::pi / 3;
            points << QPointF(cx + 4 * std::cos(angle), cy + 4 * std::sin(angle));
        }
        Shape(p, colour, kPaper, 0.8);
        p.drawPolygon(points);
    };
    hexagon(4.5, 4.5, kBlue);
    hexagon(11.5, 4.5, kYellow);
    hexagon(8, 10.5, kRed);
    // The two green hexagons centred at x = 1 and x = 15 straddle the left and right edges,
    // continuing the row.
    hexagon(1, 10.5, kGreen);
    hexagon(15, 10.5, kGreen);
}

// A 3 x 3 grid of discs 4.5 across on a 5-unit pitch, with odd i red.
void Circles(QPainter& p) {
    for (int i = 0; i < 9; ++i) {
        Shape(p, i % 2 ? kRed : kBlue, QColor());
        p.drawEllipse(QRectF(0.75 + 5 * (i % 3), 0.75 + 5 * (i / 3), 4.5, 4.5));
    }
}

// Fish scales: rows of discs, each row laid over the one above (pointing down) or below (up),
// so that only a rim of every disc shows.
void Scales(QPainter& p, bool up) {
    for (int k = 0; k < 3; ++k) {
        const int row = up ? 2 - k : k;
        for (int column = -1; column < 3; ++column) {
            const double cx = 4 + 8 * column + (row % 2) * 4, cy = (up ? 3 : 1) + 6 * row;
            Shape(p, (row + column) % 2 ? kBlue : kYellow, kInk, 1);
            p.drawEllipse(QPointF(cx, cy), 4.5, 4.5);
        }
    }
}

void Scales1(QPainter& p) {
    Scales(p, false);
}
void Scales2(QPainter& p) {
    Scales(p, true);
}

// A blue disc with the white text centred on it.
void Round(QPainter& p, const QString& text) {
    Shape(p, kBlue);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    Letters(p, QRectF(1, 1, 14, 14), text, kPaper, 11);
}

void About(QPainter& p) {
    Round(p, QStringLiteral("i"));
}
void HelpTopics(QPainter& p) {
    Round(p, QStringLiteral("?"));
}

using Painter = void (*)(QPainter&);

// A command paired with the function that paints its image on the 16 x 16 grid.
struct Art {
    int command;
    Painter paint;
};

// PaintCommandIcon searches this list linearly, so if a command were listed twice only its first
// entry would be used. The order here does not affect the strip; IconStripCommands sets that
// order.
constexpr auto kArt = std::to_array<Art>({
    {C::FileNew, New},
    {C::FileOpen, Open},
    {C::FileSave, Save},
    {C::FilePrint, Print},
    {C::Undo, Undo},
    {C::EditCopy, Copy},
    {C::EditPaste, Paste},
    {C::ZoomIn, ZoomIn},
    {C::ZoomOut, ZoomOut},
    {C::ToggleJoints, Joints},
    {C::TogglePlates, Plates},
    {C::DisplayColoursAndSymbols, ColoursAndSymbols},
    {C::ToolSelection, Selection},
    {C::ToolCutWhole, CutWhole},
    {C::ToolCutHalves, CutHalves},
    {C::ToolCutDiagonal, CutDiagonal},
    {C::ToolCutQuarters, CutQuarters},
    {C::ToolCutTriangles, CutTriangles},
    {C::ToolBlend, Blend},
    {C::ToolRemoveRestore, RemoveRestore},
    {C::ToolFill, Fill},
    {C::ToolRecolour, Recolour},
    {C::ToolEraser, Eraser},
    {C::TextTool, Text},
    {C::ToolNone, NoTool},
    {C::ToolMeasureWidth, MeasureWidth},
    {C::ToolMeasureHeight, MeasureHeight},
    {C::ToolTexture, Texture},
    {C::PatternSquares, Squares},
    {C::PatternSquares45, Squares45},
    {C::PatternCrossedJoints, CrossedJoints},
    {C::PatternTriangles, Triangles},
    {C::PatternHexagons, Hexagons},
    {C::PatternCircles, Circles},
    {C::PatternScales1, Scales1},
    {C::PatternScales2, Scales2},
    {C::About, About},
    {C::HelpTopics, HelpTopics},
});

// The language items show a badge with the language's short code.
struct Badge {
    // The code is read with fromLatin1. The colour is a QRgb without an alpha byte, and
    // QColor(QRgb) ignores alpha, so each badge is opaque.
    int command;
    const char* code;
    QRgb colour;
};

// The ids are the Language menu's item ids, written as numbers as in main_menu.cpp.
constexpr auto kBadges = std::to_array<Badge>({
    {130, "FR", 0x2a4fb0}, {131, "EN", 0xb03030}, {132, "IT", 0x2e8b45}, {134, "DE", 0x404040},
    {135, "NL", 0xe06a10}, {136, "PT", 0x1f7a3a}, {137, "DA", 0xc8102e}, {138, "FI", 0x1060c0},
    {139, "NO", 0xa01830}, {140, "SV", 0x2070b8}, {141, "PL", 0xc03048}, {142, "EL", 0x3a78c8},
    {143, "AR", 0x107048}, {144, "HI", 0xe08020}, {145, "ZH", 0xd02010}, {146, "KO", 0x3050a0},
    {147, "TH", 0x283880}, {148, "JA", 0xb81830}, {149, "ES", 0xc06000}, {150, "LA", 0x208080},
    {151, "HE", 0x2050c0}, {152, "RU", 0x6040a0},
});

// A rounded rectangle 15 x 11 across the middle of the square, with the code in white at 8 units.
void PaintBadge(QPainter& p, const Badge& badge) {
    Shape(p, QColor(badge.colour), kInk, 0.8);
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    Letters(p, QRectF(0.5, 2.5, 15, 11), QString::fromLatin1(badge.code), kPaper, 8);
}

}  // namespace

// The drawings are looked up first, then the badges. Returning before save() leaves the painter
// untouched when there is no image. save and restore keep the art's hints, scale, pen, brush and
// font from leaking to the caller. The scale composes with the caller's own translation, so at
// size 32 the grid point (14.5, 14.5) lands at (29, 29) inside the caller's square.
bool PaintCommandIcon(QPainter& painter, int command, int size) {
    const auto art = std::find_if(kArt.begin(), kArt.end(),
                                  [command](const Art& entry) { return entry.command == command; });
    const auto badge = std::find_if(kBadges.begin(), kBadges.end(), [command](const Badge& entry) {
        return entry.command == command;
    });
    if (art == kArt.end() && badge == kBadges.end()) return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size / 16.0, size / 16.0);
    if (art != kArt.end())
        art->paint(painter);
    else
        PaintBadge(painter, *badge);
    painter.restore();
    return true;
}
