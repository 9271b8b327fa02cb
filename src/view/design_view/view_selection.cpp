// The selection band of the view: its start, drag and end with the mouse, the arrow keys, the
// context menu inside it, and its drawing. While a drag lasts the band is shown inverted over
// the picture; otherwise it is drawn plainly with its handles.
#include "document/pavelor_doc.h"
#include "platform/drawing_painter.h"
#include "view/commands/command_table.h"
#include "view/design_view/band_tiles.h"
#include "view/design_view/pavelor_view.h"
#include "view/frame/main_frame.h"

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

bool CPavelorView::BandHolds(CPoint p) const {
    const CRect& band = doc_.selectionShape.rect;
    return p.x >= band.left && p.x < band.right && p.y >= band.top && p.y < band.bottom;
}

void CPavelorView::LayBandOverSelection() {
    if (!doc_.designLoaded) return;
    const DrawnLayout layout(doc_.pavingPattern, doc_.zoom, doc_.columns, doc_.rows, firstColumn,
                             firstRow);
    const CTileRaster& mask = doc_.patternMasksA[size_t(doc_.pavingPattern)];
    if (!mask.Valid() || mask.width != doc_.zoom) PrepareScreenMasks();
    const ShownTiles shown = MeasureShownTiles(ScreenInputs());
    const BandTiles g{layout, shown, doc_.zoom, doc_.columns, doc_.rows};
    doc_.selectionShape.rect = BandOverTiles(g, doc_.currentSelection);
}

void CPavelorView::StartBand(CPoint p) {
    CShpRectangle& shape = doc_.selectionShape;
    CRect& band = shape.rect;
    draggedHandle = kNewBand;
    captured = 1;
    bandInverted_ = true;
    // The release is snapped against the tile pressed on; meanwhile the band follows the
    // pointer from the press.
    bandPress_ = located;
    bandPress_.column = std::clamp(bandPress_.column, 0, std::max(doc_.columns - 1, 0));
    bandPress_.row = std::clamp(bandPress_.row, 0, std::max(doc_.rows - 1, 0));
    located.x = p.x;
    located.y = p.y;
    const CRect atPoint{p.x, p.y, p.x, p.y};
    if (band.left == band.right) {
        band = atPoint;
        return;
    }
    savedBand = band;
    // Only handles that are drawn can be taken: a copied band shows none.
    if (shape.showHandles) {
        shape.ComputeHandles();
        draggedHandle = HandleAt(shape.handles, p);
        shape.savedHandles = shape.handles;
        if (draggedHandle >= 0) return;
    }
    if (BandHolds(p)) {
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
    doc_.Window().InvalidateShape(shape);
    const DrawnLayout layout(doc_.pavingPattern, doc_.zoom, doc_.columns, doc_.rows, firstColumn,
                             firstRow);
    const ShownTiles none;
    const BandTiles rows{layout, none, doc_.zoom, doc_.columns, doc_.rows};
    // The tile the pointer was let go on, as drawn there; beyond the design, the nearest tile
    // of the design.
    Hit at = HitTest(ClampToBand(Band(), pointer));
    at.column = std::clamp(at.column, 0, std::max(doc_.columns - 1, 0));
    at.row = std::clamp(at.row, 0, std::max(doc_.rows - 1, 0));
    CRect current = doc_.currentSelection;
    current.NormalizeRect();
    if (draggedHandle == kMoveBand) {
        // The block moves by as many tiles as the pointer crossed, from the tile pressed on to
        // the tile let go on, and keeps the copied block's size: Paste still reads the block
        // where it was selected.
        CRect copied = doc_.copiedSelection;
        copied.NormalizeRect();
        CRect moved{current.left + at.column - bandPress_.column,
                    current.top + at.row - bandPress_.row, 0, 0};
        moved.top = FirstRowOfDrawnBand(rows, moved.top);
        moved.right = moved.left + copied.Width();
        moved.bottom = moved.top + copied.Height();
        doc_.currentSelection = KeepTilesInside(moved, doc_.columns, doc_.rows);
    } else {
        // A new band runs from the tile pressed on to the tile let go on; a handle takes its
        // corner or edge of the block to the tile let go on, the other edges staying. Both
        // tiles are in the block, whichever way the band was dragged.
        int left = current.left, top = current.top;
        int right = current.right - 1, bottom = current.bottom - 1;
        if (draggedHandle == kNewBand) {
            left = bandPress_.column, top = bandPress_.row;
            right = at.column, bottom = at.row;
        }
        if (draggedHandle == 0 || draggedHandle == 3 || draggedHandle == 7) left = at.column;
        if (draggedHandle == 1 || draggedHandle == 2 || draggedHandle == 5) right = at.column;
        if (draggedHandle == 0 || draggedHandle == 1 || draggedHandle == 4) top = at.row;
        if (draggedHandle == 2 || draggedHandle == 3 || draggedHandle == 6) bottom = at.row;
        const CRect tiles =
            KeepTilesInside(CRect{std::min(left, right), std::min(top, bottom),
                                  std::max(left, right) + 1, std::max(top, bottom) + 1},
                            doc_.columns, doc_.rows);
        doc_.copiedSelection = WithWholeDrawnRows(rows, tiles);
        doc_.currentSelection = doc_.copiedSelection;
    }
    LayBandOverSelection();
    savedBand = shape.rect;
    viewport()->update();
}

void CPavelorView::MoveBandByKey(int key) {
    CRect& band = doc_.selectionShape.rect;
    if (band.IsRectEmpty()) return;
    const ArrowKey keys[] = {ArrowKey::Left, ArrowKey::Up, ArrowKey::Right, ArrowKey::Down};
    const DrawnLayout layout(doc_.pavingPattern, doc_.zoom, doc_.columns, doc_.rows, firstColumn,
                             firstRow);
    const ShownTiles none;
    const BandTiles rows{layout, none, doc_.zoom, doc_.columns, doc_.rows};
    const CRect tiles = TilesAfterArrow(rows, keys[key - 0x25], doc_.currentSelection);
    if (tiles == doc_.currentSelection) return;
    doc_.currentSelection = tiles;
    const int reach = HandleReach();
    viewport()->update(Grown(band, reach));
    LayBandOverSelection();
    // Scrolling lays the band over its tiles again.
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
    if (!BandHolds({pt.x(), pt.y()})) return;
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
