// The selection band of the view: its start, drag and end with the mouse, the arrow keys, the
// context menu inside it, and its drawing. While a drag lasts the band is shown inverted over
// the picture; otherwise it is drawn plainly with its handles.
#include "document/pavelor_doc.h"
#include "platform/drawing_painter.h"
#include "view/commands/command_table.h"
#include "view/frame/main_frame.h"
#include "view/design_view/pavelor_view.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace {

// How far the handles of a shape reach beyond its rectangle, with room for the pen.
int HandleReach() {
    return 8 * GetSystemBorderWidth() + 8;
}

QRect Grown(const CRect& r, int by) {
    CRect n = r;
    n.NormalizeRect();
    return QRect(n.left - by, n.top - by, n.Width() + 2 * by + 1, n.Height() + 2 * by + 1);
}

// The dotted pen and the hollow brush of the shapes, given back afterwards.
void DrawWithShapeTools(CDC& dc, const CShpRectangle& shape) {
    const CPen oldPen = dc.SelectObject(CPen(PS_DOT, 0, MakeColorRef(0, 0, 0)));
    const CBrush oldBrush = dc.SelectObject(CBrush::Hollow());
    CShpRectangle copy = shape;
    copy.Draw(dc, true);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// The left and top of a tile's square in the view: the located left edge (shifted rows
// included), and the first pixel row of the tile's row. A hit beyond the design is the nearest
// tile of the design.
CPavelorView::Hit SquareOf(const BandGeometry& g, CPavelorView::Hit hit) {
    hit.column = std::clamp(hit.column, 0, std::max(g.columns - 1, 0));
    hit.row = std::clamp(hit.row, 0, std::max(g.rows - 1, 0));
    if (!hit.onPiece) hit.x = PatternWidth(g.pattern, g.zoom, hit.column, 0) - g.ScrolledWidth();
    hit.y = PatternHeight(g.pattern, g.zoom, hit.row, 0) - g.ScrolledHeight();
    return hit;
}

}  // namespace

void CPavelorView::DrawShapeInverted(QImage& image, const CShpRectangle& shape, bool invert) {
    if (!invert) {
        CPainterDC dc(image);
        DrawWithShapeTools(dc, shape);
        return;
    }
    // Every pixel the drawing touches is inverted: the shape is drawn into a mask of its
    // bounds, and the mask's pixels flip the image's.
    const QRect bounds = Grown(shape.rect, HandleReach()).intersected(image.rect());
    if (bounds.isEmpty()) return;
    QImage mask(bounds.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        CShpRectangle moved = shape;
        moved.rect.OffsetRect(-bounds.left(), -bounds.top());
        CPainterDC dc(mask);
        DrawWithShapeTools(dc, moved);
    }
    const int bytes = image.depth() / 8;
    if (bytes != 3 && bytes != 4) return;
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        uchar* row = image.scanLine(bounds.top() + y) + size_t(bounds.left()) * bytes;
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(m[x]) == 0) continue;
            uchar* pixel = row + size_t(x) * bytes;
            // The three colour bytes; a 32-bit pixel keeps its alpha byte (the highest).
            const int first = bytes == 4 && QSysInfo::ByteOrder == QSysInfo::BigEndian ? 1 : 0;
            for (int i = first; i < first + 3; ++i) pixel[i] = uchar(~pixel[i]);
        }
    }
}

bool CPavelorView::InvertsKeptShapes() const {
    return bandInverted_ ||
           (doc_.Tool(EditTool::TextStamp) && !doc_.pasteFootprint.rect.IsRectEmpty());
}

void CPavelorView::InvertKeptShapes() {
    CTileRaster& screen = doc_.screenRaster;
    if (!screen.Holds(1) || !InvertsKeptShapes()) return;
    QImage image(screen.data, screen.width, screen.height, qsizetype(screen.width) * 3,
                 QImage::Format_RGB888);
    if (bandInverted_) DrawShapeInverted(image, doc_.selectionShape, true);
    const CShpRectangle& footprint = doc_.pasteFootprint;
    if (doc_.Tool(EditTool::TextStamp) && !footprint.rect.IsRectEmpty())
        DrawShapeInverted(image, footprint, true);
}

void CPavelorView::DrawPlainBand(QPainter& painter) {
    CShpRectangle& band = doc_.selectionShape;
    if (bandInverted_ || band.rect.IsRectEmpty() || !doc_.Tool(EditTool::Selection)) return;
    CPainterDC dc(painter);
    DrawWithShapeTools(dc, band);
}

BandGeometry CPavelorView::Band() const {
    BandGeometry g;
    g.pattern = doc_.pavingPattern;
    g.zoom = doc_.zoom;
    g.columns = doc_.columns;
    g.rows = doc_.rows;
    g.firstColumn = firstColumn;
    g.firstRow = firstRow;
    g.clientWidth = doc_.screenWidth;
    g.clientHeight = doc_.screenHeight;
    return g;
}

void CPavelorView::StartBand(CPoint p) {
    CShpRectangle& shape = doc_.selectionShape;
    CRect& band = shape.rect;
    draggedHandle = kNewBand;
    captured = 1;
    bandInverted_ = true;
    // The drag counts from the top-left corner of the pressed tile, so that the band moves by
    // as many tiles as the pointer crosses.
    located = SquareOf(Band(), located);
    const CRect atPoint{located.x, located.y, located.x, located.y};
    if (band.left == band.right) {
        band = atPoint;
        return;
    }
    savedBand = band;
    shape.ComputeHandles();
    draggedHandle = HandleAt(shape.handles, p);
    shape.savedHandles = shape.handles;
    if (draggedHandle >= 0) return;
    // A press on a tile of the band moves it.
    CRect tiles = doc_.currentSelection;
    tiles.NormalizeRect();
    if (located.column >= tiles.left && located.column < tiles.right && located.row >= tiles.top &&
        located.row < tiles.bottom) {
        draggedHandle = kMoveBand;
        return;
    }
    doc_.Window().InvalidateShape(shape);
    shape.showHandles = 1;
    doc_.selectionCopied = 0;
    band = atPoint;
}

void CPavelorView::DragBandTo(CPoint pointer) {
    CRect& band = doc_.selectionShape.rect;
    const BandGeometry g = Band();
    CPoint p = ClampToBand(g, pointer);
    const CRect old = band;
    band = DragBand(g, band, draggedHandle, p, lastPoint);
    const ScrollSteps steps = AutoScroll(g, band, draggedHandle);
    const int zoom = doc_.zoom;
    if (steps.horizontal > 0) {
        OnHScroll(ScrollCode::LineDown, firstColumn);
        p.x += 1 - zoom;
    } else if (steps.horizontal < 0) {
        OnHScroll(ScrollCode::LineUp, firstColumn);
        p.x += zoom - 1;
    }
    if (steps.vertical < 0) {
        OnVScroll(ScrollCode::LineUp, firstRow);
        p.y += zoom - 1;
    } else if (steps.vertical > 0) {
        OnVScroll(ScrollCode::LineDown, firstRow);
        p.y += 1 - zoom;
    }
    lastPoint = p;
    const int reach = HandleReach();
    viewport()->update(Grown(old, reach).united(Grown(band, reach)));
}

void CPavelorView::EndBand(CPoint pointer) {
    captured = 0;
    bandInverted_ = false;
    CShpRectangle& shape = doc_.selectionShape;
    CRect& band = shape.rect;
    doc_.Window().InvalidateShape(shape);
    const BandGeometry g = Band();
    const int zoom = doc_.zoom;
    const auto tileAt = [&](CPoint at) { return SquareOf(g, HitTest(ClampToBand(g, at))); };
    if (draggedHandle == kMoveBand) {
        const int w1 = band.Width() - 1, h1 = band.Height() - 1;
        const Hit first = tileAt({band.left, band.top});
        const CRect& copied = doc_.copiedSelection;
        CRect tiles{first.column, first.row, first.column + std::abs(copied.Width()),
                    first.row + std::abs(copied.Height())};
        doc_.currentSelection = KeepTilesInside(tiles, doc_.columns, doc_.rows);
        band.left = first.x;
        band.top = first.y;
        band.right = band.left + w1;
        band.bottom = band.top + h1;
    } else {
        // A new band and every handle: the band snaps to the tiles under its two corners,
        // whichever way it was dragged; the far corner of a resized band lies just inside it.
        CRect corners = band;
        CPoint far{pointer.x, pointer.y};
        if (draggedHandle != kNewBand && draggedHandle != 2) {
            corners.NormalizeRect();
            far = {std::max(corners.left, corners.right - 2),
                   std::max(corners.top, corners.bottom - 2)};
        }
        // A new band starts at the tile the press located. The block is every tile from one
        // corner's to the other's, both included.
        const Hit a = draggedHandle == kNewBand ? located : tileAt({corners.left, corners.top});
        const Hit b = tileAt(far);
        const CRect tiles =
            KeepTilesInside(CRect{std::min(a.column, b.column), std::min(a.row, b.row),
                                  std::max(a.column, b.column) + 1, std::max(a.row, b.row) + 1},
                            doc_.columns, doc_.rows);
        doc_.copiedSelection = tiles;
        doc_.currentSelection = tiles;
        band = CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + zoom,
                     std::max(a.y, b.y) + zoom};
    }
    savedBand = band;
    band.right += 1;
    band.bottom += 1;
    band.NormalizeRect();
    viewport()->update();
}

void CPavelorView::MoveBandByKey(int key) {
    CRect& band = doc_.selectionShape.rect;
    if (band.IsRectEmpty()) return;
    const ArrowKey keys[] = {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down};
    CRect& tiles = doc_.currentSelection;
    const CPoint step = ArrowStep(keys[key - 0x25], tiles, doc_.columns, doc_.rows);
    if (step == CPoint{}) return;
    const PavingPattern pattern = doc_.pavingPattern;
    const int zoom = doc_.zoom;
    tiles.NormalizeRect();
    const int dx = PatternWidth(pattern, zoom, tiles.left + step.x, 0) -
                   PatternWidth(pattern, zoom, tiles.left, 0);
    const int dy = PatternHeight(pattern, zoom, tiles.top + step.y, 0) -
                   PatternHeight(pattern, zoom, tiles.top, 0);
    tiles.OffsetRect(step.x, step.y);
    const int reach = HandleReach();
    viewport()->update(Grown(band, reach));
    band.OffsetRect(dx, dy);
    const ScrollSteps steps = AutoScroll(Band(), band, kMoveBand);
    if (steps.horizontal > 0) OnHScroll(ScrollCode::LineDown, firstColumn);
    if (steps.horizontal < 0) OnHScroll(ScrollCode::LineUp, firstColumn);
    if (steps.vertical < 0) OnVScroll(ScrollCode::LineUp, firstRow);
    if (steps.vertical > 0) OnVScroll(ScrollCode::LineDown, firstRow);
    viewport()->update(Grown(band, reach));
}

void CPavelorView::contextMenuEvent(QContextMenuEvent* event) {
    OnContextMenu(event->globalPos());
}

void CPavelorView::OnContextMenu(QPoint screen) {
    const QPoint pt = viewport()->mapFromGlobal(screen);
    QWidget* frameWindow = window();
    if (frameWindow->isMinimized()) frameWindow->showNormal();
    frameWindow->activateWindow();
    CMainFrame* frame = Frame();
    if (!frame || !doc_.designLoaded || !doc_.Tool(EditTool::Selection)) return;
    const PavingPattern pattern = doc_.pavingPattern;
    const int zoom = doc_.zoom;
    const int px = PatternWidth(pattern, zoom, PatternColumnsIn(pattern, zoom, pt.x(), 0), 0);
    const int py = PatternHeight(pattern, zoom, PatternRowsIn(pattern, zoom, pt.y(), 0), 0);
    const CRect& band = doc_.selectionShape.rect;
    if (px < band.left || px > band.right - zoom || py < band.top || py > band.bottom - zoom)
        return;
    // The main window's own Edit menu: its texts are the UI language's and its items are
    // enabled as the commands are.
    QMenu* edit = frame->Popup(MenuPosition::Edit);
    if (!edit) return;
    frame->UpdateCommandStates();
    if (showContextMenu)
        showContextMenu(*edit, screen);
    else
        edit->exec(screen);
}
