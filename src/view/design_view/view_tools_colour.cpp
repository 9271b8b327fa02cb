// The view's tools that change the design at the located tile: measuring, recolouring, the
// region fill, the eraser's paint, the cuts and the text stamp, and the information text of a
// click without a tool.
#include "document/pavelor_doc.h"
#include "model/patterns/pattern_geometry.h"
#include "model/regions/recolour.h"
#include "model/text/text_table.h"
#include "model/palette/texture_values.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/design_view/eraser_paint.h"
#include "view/design_view/pavelor_view.h"
#include "view/design_view/tool_rules.h"

#include <algorithm>

namespace {

constexpr int kWidthText = 341;
constexpr int kHeightText = 342;
constexpr int kUndoStamp = 881;
constexpr int kUndoRecolour = 882;
constexpr int kUndoFill = 883;

// Keeps the palette backup that the click took through a document call that takes its own
// (after the click's tile colour was added to the palette).
class KeepPaletteBackup {
  public:
    explicit KeepPaletteBackup(CPavelorDoc& doc)
        : doc_(doc), colours_(doc.paletteBackup.colours), count_(doc.undo.savedDesignColourCount),
          kind_(doc.undo.savedPaletteKind) {}
    ~KeepPaletteBackup() {
        doc_.paletteBackup.colours = colours_;
        doc_.undo.savedDesignColourCount = count_;
        doc_.undo.savedPaletteKind = kind_;
    }
    KeepPaletteBackup(const KeepPaletteBackup&) = delete;
    KeepPaletteBackup& operator=(const KeepPaletteBackup&) = delete;

  private:
    CPavelorDoc& doc_;
    PaletteTable colours_;
    int32_t count_;
    int32_t kind_;
};

}  // namespace

void CPavelorView::Measure(bool across) {
    const PavingPattern pattern = doc_.pavingPattern;
    const double pitch = doc_.pitch;
    int n = 0;
    int length = 0;
    if (across) {
        n = doc_.undoRaster.PresentRunWidth(located.column, located.row);
        length = PatternWidth(pattern, pitch, n, 1);
    } else {
        n = doc_.undoRaster.PresentRunHeight(located.column, located.row);
        length = PatternHeight(pattern, pitch, n, 1);
    }
    if (n <= 0) {
        // No present tile there (beyond the design's edge, or an absent tile): nothing is
        // measured, and the line keeps no earlier measure as if it were this one.
        doc_.Window().SetMessageText(QString());
        return;
    }
    const bool metric = doc_.settings.unites == int(UnitSystem::Metric);
    const double value = metric ? length / 100000.0 : length / 1000.0 / 12.0;
    doc_.Window().SetMessageText(QString::asprintf("%s = %.3f %s",
                                                   qUtf8Printable(LoadText(across ? kWidthText : kHeightText)),
                                                   value, qUtf8Printable(doc_.largeUnitName)));
}

void CPavelorView::SelectDesignSwatchOf(const PaletteEntry& colour) {
    int k = -1;
    for (int i = 0; i < doc_.designColourCount && i < C2Palette::kColours; ++i)
        if (doc_.designPalette.colours[size_t(i)].SameColour(colour)) k = i;
    CMainFrame* frame = Frame();
    if (!frame) return;
    CPaletteBar& bar = frame->DesignPaletteBar();
    bar.ClearSelection();
    if (k >= 0 && k < kSwatchesPerPage) bar.selected[size_t(k)] = 1;
    bar.update();
}

void CPavelorView::Recolour(int c) {
    WaitCursor wait(doc_.Window());
    doc_.recolourClick = 1;
    doc_.WidenPendingChangeToWhole();
    TileRecord tile;
    doc_.designRaster.GetTile(located.column, located.row, tile);
    // The colour of the piece clicked (the click found a drawn piece).
    const int a = tile.colour[size_t(std::clamp(located.piece, 0, 3))];
    doc_.needsSaving = 1;
    C2Palette& design = doc_.designPalette;
    if (c >= 256) {
        const PaletteEntry& t = doc_.tilePalette.colours[size_t(c - 256)];
        int k = 0;
        while (k < doc_.designColourCount && !design.colours[size_t(k)].SameColour(t)) ++k;
        if (k < doc_.designColourCount) {
            ReplacePieceColour(doc_.designRaster, a, k);
        } else {
            PaletteEntry& e = design.colours[size_t(a)];
            e.red = t.red, e.green = t.green, e.blue = t.blue;
        }
    } else if (c != a) {
        ReplacePieceColour(doc_.designRaster, a, c);
        const PaletteEntry chosen = design.colours[size_t(c)];
        PaletteEntry& e = design.colours[size_t(a)];
        e.red = e.green = e.blue = 0;
        doc_.CompactDesignPalette();
        doc_.undo.savedSwatchIndex = c;
        doc_.undo.paletteButtonChanged = 1;
        SelectDesignSwatchOf(chosen);
    }
    doc_.Window().RefreshDesignPaletteBar();
    viewport()->update();
    doc_.symbolImagesStale = 1;
    doc_.SetUndoAction(kUndoRecolour);
    doc_.undo.imageChanged = 1;
    doc_.undo.paletteChanged = 1;
}

void CPavelorView::Fill(int c) {
    int x4 = 0, y4 = 0;
    PieceCell(x4, y4);
    doc_.WidenPendingChangeToWhole();
    {
        KeepPaletteBackup keep(doc_);
        doc_.FillRegionAt(x4, y4, c);
    }
    doc_.needsSaving = 1;
    doc_.SetUndoAction(kUndoFill);
    doc_.undo.imageChanged = 1;
    const PaletteEntry chosen = doc_.designPalette.colours[size_t(c)];
    doc_.CompactDesignPalette();
    doc_.undo.savedSwatchIndex = c;
    doc_.undo.paletteButtonChanged = 1;
    SelectDesignSwatchOf(chosen);
    doc_.undo.paletteChanged = 1;
}

void CPavelorView::PaintAround(int c, bool plain) {
    doc_.WidenPendingChange(PaintEraserBlock(doc_.designRaster, doc_.pavingPattern, doc_.columns,
                                             doc_.rows, located.column, located.row, c, plain));
}

void CPavelorView::Cut(int c) {
    CTileRaster& design = doc_.designRaster;
    doc_.WidenPendingChange(
        CRect{located.column, located.row, located.column + 1, located.row + 1});
    RandomizeTileTextures(design, located.column, located.row, doc_.randomState,
                          doc_.designPalette.kind);
    TileRecord tile;
    if (design.GetTile(located.column, located.row, tile)) {
        const CutPlace place{doc_.pavingPattern, located.column, located.row, doc_.columns,
                             doc_.rows};
        design.SetTile(located.column, located.row,
                       CutTile(tile, doc_.cutDivision, located.quarter, uint8_t(c), place));
        doc_.SetUndoAction(CutUndoText(doc_.cutDivision));
        doc_.needsSaving = 1;
        doc_.symbolImagesStale = 1;
        doc_.undo.imageChanged = 1;
        doc_.undo.paletteChanged = 1;
    }
    RedrawTile();
}

namespace {

// Where two rows share a band, each is drawn over the band's whole height, and the row at a
// point depends on the triangle under it: a stamp of `rows` rows centred on that row may
// stand half a band above or below its footprint. Of `first` and the rows beside it, the first
// row whose bands centre nearest y (band b of the view holds rows drawnTop + 2b and the next);
// a one-row stamp stays on the row under the point.
int CentredPairedRows(int first, int rows, int drawnTop, int zoom, int y) {
    if (rows < 2) return first;
    const auto band = [drawnTop](int row) {
        const int k = row - drawnTop;
        return k >= 0 ? k / 2 : (k - 1) / 2;
    };
    const auto offCentre = [&](int top) {
        const int firstBand = band(top);
        const int lastBand = band(top + rows - 1);
        return std::abs((firstBand + lastBand + 1) * zoom - 2 * y);
    };
    int best = first;
    for (int top : {first - 1, first + 1})
        if (offCentre(top) < offCentre(best)) best = top;
    return best;
}

}  // namespace

void CPavelorView::StampText(int c) {
    doc_.needsSaving = 1;
    CShpRectangle& footprint = doc_.pasteFootprint;
    doc_.Window().InvalidateShape(footprint);
    // The mask's middle cell lands on the tile drawn at the footprint's centre, so the stamp
    // covers the tiles its footprint showed (in the offset patterns the arithmetic of the
    // footprint's corner names the row above). Between tiles (the gaps of Circles) the nearest
    // tile drawn within half a tile along the row or the column is taken, and beyond the
    // design the corner's tile.
    const PavingPattern pattern = doc_.pavingPattern;
    const CRect& r = footprint.rect;
    const CPoint middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    Hit centre = HitTest(middle);
    for (int d = 1; !centre.found && d <= doc_.zoom / 2; ++d)
        for (const CPoint step : {CPoint{0, d}, CPoint{0, -d}, CPoint{d, 0}, CPoint{-d, 0}}) {
            centre = HitTest({middle.x + step.x, middle.y + step.y});
            if (centre.found) break;
        }
    int column = PatternColumnsIn(pattern, doc_.zoom, r.left, 0) + firstColumn;
    int row = PatternRowsIn(pattern, doc_.zoom, r.top, 0) + firstRow;
    if (centre.found) {
        column = centre.column - doc_.textMask.width / 2;
        row = centre.row - doc_.textMask.height / 2;
    }
    const PatternGeometry& geometry = GeometryOf(pattern);
    if (geometry.pairedRows && centre.found)
        row = CentredPairedRows(row, doc_.textMask.height,
                                FirstDrawnRow(geometry, firstRow, doc_.rows), doc_.zoom, middle.y);
    doc_.WidenPendingChange(
        CRect{column, row, column + doc_.textMask.width, row + doc_.textMask.height});
    doc_.textMask.StampMaskAsTiles(doc_.designRaster, c, column, row);
    RedrawRect(footprint.rect);
    doc_.Tool(EditTool::TextStamp) = 0;
    if (CMainFrame* frame = Frame()) {
        for (CPaletteBar* bar : {&frame->DesignPaletteBar(), &frame->TilePaletteBar()}) {
            bar->ClearSelection();
            bar->update();
        }
    }
    doc_.symbolImagesStale = 1;
    doc_.SetUndoAction(kUndoStamp);
    doc_.undo.imageChanged = 1;
    viewport()->update();
}

void CPavelorView::ShowInformation(CPoint p) {
    const Hit hit = HitTest(p);
    TileRecord tile;
    if (hit.column >= doc_.columns || hit.row >= doc_.rows ||
        !doc_.designRaster.GetTile(hit.column, hit.row, tile))
        return;
    doc_.Window().SetMessageText(TileInformation(tile, doc_.designPalette));
}

void CPavelorView::FollowWithFootprint(CPoint p) {
    const PavingPattern pattern = doc_.pavingPattern;
    const int zoom = doc_.zoom;
    const int hw = PatternWidth(pattern, zoom, doc_.textMask.width / 2, 0);
    int hh = PatternHeight(pattern, zoom, doc_.textMask.height / 2, 0);
    // Rows that share their band give one row no height of its own: the footprint spans the
    // bands of all the mask's rows (a last row alone in its band takes the band).
    if (GeometryOf(pattern).pairedRows)
        hh = PatternHeight(pattern, zoom, doc_.textMask.height + 1, 0) / 2;
    int x = std::max(p.x, hw);
    x = std::min(x, doc_.screenWidth - hw);
    x = std::min(x, PatternWidth(pattern, zoom, doc_.columns, 0) - hw);
    int y = std::max(p.y, hh);
    y = std::min(y, doc_.screenHeight - hh);
    y = std::min(y, PatternHeight(pattern, zoom, doc_.rows, 0) - hh);
    CShpRectangle& footprint = doc_.pasteFootprint;
    footprint.showHandles = 0;
    const CRect old = footprint.rect;
    footprint.rect = CRect{x - hw, y - hh, x + hw, y + hh};
    RedrawRect(CRect{old.left - 2, old.top - 2, old.right + 2, old.bottom + 2});
    RedrawRect(CRect{x - hw - 2, y - hh - 2, x + hw + 2, y + hh + 2});
}
