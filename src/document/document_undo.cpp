// One level of undo: Commit settles the last change, OnEditUndo throws it away.
#include "document/pavelor_doc.h"

#include "model/raster/limits.h"
#include "model/text/text_table.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Text id that ShowUndoText sends with the Undo item grayed, once no change is pending.
constexpr int kUndoTextNone = 870;

// A tile size made even and kept between 1 and the renderer's limit; 1 or less gives 1.
int UndoZoom(double zoom, bool& jointsOff) {
    // The zoom is rounded and capped before the test; at 1 or less the caller must hide the
    // joints, which it learns through jointsOff.
    const int z = std::min(RoundToInt(zoom), kMaxTilePixels);
    if (z <= 1) {
        jointsOff = true;
        return 1;
    }
    // Odd sizes go up by one, and the cap still applies: 7 gives 8, 6 stays 6.
    return z % 2 == 1 ? std::min(z + 1, kMaxTilePixels) : z;
}

// The first cell of the columns x rows block (cells) where the two rasters differ outside
// the cell rectangle kept; none when they agree there.
std::optional<CPoint> DifferenceOutside(const CTileRaster& a, const CTileRaster& b, int columns,
                                        int rows, const CRect& kept) {
    // The scan is clipped to both rasters, and each row is addressed with its own raster's width,
    // so rasters of different sizes are never read past their ends.
    const int w = std::min({columns, a.width, b.width});
    const int h = std::min({rows, a.height, b.height});
    for (int y = 0; y < h; ++y) {
        const uint8_t* ra = a.data + size_t(y) * a.width;
        const uint8_t* rb = b.data + size_t(y) * b.width;
        const bool rowKept = y >= kept.top && y < kept.bottom;
        // Inside the kept rows the two spans scanned are [0, from) and [to, w); for example, with
        // kept.left 4, kept.right 8 and w 12, cells 0..3 and 8..11. On other rows from and to are
        // both w, so the first span covers the whole row and the second is empty.
        const int from = rowKept ? std::clamp(kept.left, 0, w) : w;
        // Clamping to at least from keeps the second span valid when the kept rectangle is
        // inverted or lies off the block.
        const int to = rowKept ? std::clamp(kept.right, from, w) : w;
        for (const auto& [begin, end] : {std::pair{0, from}, std::pair{to, w}}) {
            for (int x = begin; x < end; ++x)
                if (ra[x] != rb[x]) return CPoint{x, y};
        }
    }
    return std::nullopt;
}

// The Undo item's text and state, sent at once or noted while held.
void ShowUndoText(CPavelorDoc& doc, int textId, bool enabled) {
    // While a hold is active only the latest request is stored; ReleaseUndoText sends it when the
    // last hold ends.
    if (doc.undoTextHolds > 0) {
        doc.heldUndoText = textId;
        doc.heldUndoEnabled = enabled ? 1 : 0;
        return;
    }
    // The text and state sent are remembered so ShowUndoTextAgain can send them again.
    doc.shownUndoText = textId;
    doc.shownUndoEnabled = enabled ? 1 : 0;
    doc.Window().SetUndoText(LoadText(textId), enabled);
}

}  // namespace

// A function-local static, so one check is shared by every document; it only counts and reports,
// and it is off unless its flag is set.
CPavelorDoc::PendingChangeCheck& CPavelorDoc::PendingCheck() {
    static PendingChangeCheck check;
    return check;
}

void CPavelorDoc::NarrowPendingChange() {
    // Starts a known, empty change tied to the current grid size; a later size change makes
    // CopyPendingChange fall back to a whole copy.
    pendingChange = {true, CRect{}, columns, rows};
}

void CPavelorDoc::WidenPendingChange(const CRect& tiles) {
    // An unknown change stays unknown (whole copy), and empty rectangles add nothing; otherwise
    // the rectangles are united.
    if (!pendingChange.known || tiles.IsRectEmpty()) return;
    CRect& r = pendingChange.tiles;
    if (r.IsRectEmpty()) {
        r = tiles;
    } else {
        r.SetRect(std::min(r.left, tiles.left), std::min(r.top, tiles.top),
                  std::max(r.right, tiles.right), std::max(r.bottom, tiles.bottom));
    }
}

void CPavelorDoc::CopyPendingChange() {
    const int w = 4 * columns, h = 4 * rows;
    const PendingChange& pending = pendingChange;
    // The partial copy is used only when the grid is the same as when tracking began and both
    // rasters hold data.
    const bool known = pending.known && pending.columns == columns && pending.rows == rows &&
                       designRaster.Holds(0) && undoRaster.Holds(0);
    if (!known) {
        designRaster.CopyBlockTo(undoRaster, w, h);
        return;
    }
    const CRect& t = pending.tiles;
    // Each tile is 4 x 4 cells; tiles (1, 2)-(3, 4) give cells (4, 8)-(12, 16).
    const CRect cells{4 * t.left, 4 * t.top, 4 * t.right, 4 * t.bottom};
    PendingChangeCheck& check = PendingCheck();
    // The check compares the rasters before the copy and only reports; the copy below runs whether
    // or not it finds a difference.
    if (check.on) {
        if (const std::optional<CPoint> cell =
                DifferenceOutside(designRaster, undoRaster, w, h, cells)) {
            ++check.breaches;
            if (check.report)
                check.report(QString::asprintf(
                    "the design differs from the undo copy at cell (%d, %d), outside the pending "
                    "change of tiles %d..%d x %d..%d",
                    cell->x, cell->y, t.left, t.right, t.top, t.bottom));
        }
    }
    // The block, clipped to the design and to both rasters.
    const int width = std::min({w, designRaster.width, undoRaster.width});
    const int left = std::clamp(cells.left, 0, width);
    const int right = std::clamp(cells.right, left, width);
    const int bottom = std::min({cells.bottom, h, designRaster.height, undoRaster.height});
    // The right > left test skips every row when the clipped span has no width.
    for (int y = std::max(cells.top, 0); y < bottom && right > left; ++y)
        std::memcpy(undoRaster.data + size_t(y) * undoRaster.width + left,
                    designRaster.data + size_t(y) * designRaster.width + left,
                    size_t(right - left));
}

void CPavelorDoc::SetUndoNone() {
    ShowUndoText(*this, kUndoTextNone, false);
}

void CPavelorDoc::SetUndoAction(int textId) {
    ShowUndoText(*this, textId, true);
}

void CPavelorDoc::ReleaseUndoText() {
    // Nested holds: each release decrements, only the one reaching zero sends, and a release
    // without a hold does nothing.
    if (undoTextHolds <= 0 || --undoTextHolds > 0) return;
    // The -1 reset means nothing is sent if no text was requested during the hold.
    const int textId = std::exchange(heldUndoText, -1);
    if (textId != -1) ShowUndoText(*this, textId, heldUndoEnabled != 0);
}

void CPavelorDoc::ShowUndoTextAgain() {
    if (shownUndoText != -1) ShowUndoText(*this, shownUndoText, shownUndoEnabled != 0);
}

void CPavelorDoc::BackUpDesignPalette() {
    paletteBackup.colours = designPalette.colours;
    undo.savedDesignColourCount = designColourCount;
    undo.savedPaletteKind = int32_t(designPalette.kind);
}

void CPavelorDoc::BackUpGridSize(double factor, int direction) {
    undo.savedColumns = columns;
    undo.savedRows = rows;
    undo.resizeFactor = factor;
    undo.resizeDirection = direction;
    undo.savedZoom = zoom;
    undo.savedJointsShown = jointsShown;
    undo.savedJointsHiddenByZoom = jointsHiddenByZoom;
    // Zero marks that NoteResizedView has not recorded the view the resize produced.
    undo.resizedZoom = 0;
}

void CPavelorDoc::NoteResizedView() {
    // Called once the resize has set the zoom; OnEditUndo compares the view against these values.
    undo.resizedZoom = zoom;
    undo.resizedJointsShown = jointsShown;
}

int CPavelorDoc::Commit() {
    if (undo.blendPending) {
        undo.blendPending = 0;
        // Without a confirmBlend callback the blend is accepted; Cancel undoes the change and
        // Commit returns 0.
        const int answer = confirmBlend ? confirmBlend() : kMessageOk;
        if (answer == kMessageCancel) {
            OnEditUndo();
            return 0;
        }
    }
    // ResetUndoRaster copies the whole design and clears the change flags, so after a size change
    // the partial copy below does not run.
    if (undo.sizeChanged) ResetUndoRaster();
    if (undo.imageChanged || undo.editChanged) {
        // Only the pending tiles are copied into the undo raster, which relies on the rest already
        // agreeing with the design.
        CopyPendingChange();
        needsSaving = 1;
        SetUndoNone();
    }
    undo.imageChanged = undo.editChanged = undo.sizeChanged = undo.paletteChanged = 0;
    WidenPendingChangeToWhole();
    platesUpToDate = 0;
    return 1;
}

void CPavelorDoc::OnEditUndo() {
    if (undo.sizeChanged) {
        columns = undo.savedColumns;
        rows = undo.savedRows;
        designRaster.Free();
        designRaster.Create(0, 4 * columns, 4 * rows);
        // resizedZoom > 0 means the resize recorded its view, so the view can be compared with it.
        if (undo.resizedZoom > 0 && zoom == undo.resizedZoom &&
            jointsShown == undo.resizedJointsShown) {
            // The view is as the change left it: it goes back to what the user had.
            zoom = undo.savedZoom;
            jointsShown = undo.savedJointsShown;
            jointsHiddenByZoom = undo.savedJointsHiddenByZoom;
        } else {
            // Zoomed since: the zoom follows the factor back.
            const double factor = std::max(undo.resizeFactor, 1.0);
            bool jointsOff = false;
            zoom = UndoZoom(undo.resizeDirection == 1 ? zoom / factor : zoom * factor, jointsOff);
            if (jointsOff) HideJointsForSmallZoom();
        }
        zoomChanged = 1;
        undo.sizeChanged = 0;
    }
    if (undo.paletteChanged) {
        designPalette.colours = paletteBackup.colours;
        designPalette.kind = PaletteKind(undo.savedPaletteKind);
        designPalette.CopyAttributesFrom(tilePalette);
        Window().RefreshDesignPaletteBar();
        designColourCount = undo.savedDesignColourCount;
        undo.paletteChanged = 0;
    }
    // The whole design is restored from the undo copy, at the grid size now in force.
    undoRaster.CopyBlockTo(designRaster, 4 * columns, 4 * rows);
    // Only an image change marks the plates stale again.
    if (undo.imageChanged) {
        SetUndoNone();
        undo.imageChanged = 0;
        platesUpToDate = 0;
    } else if (undo.editChanged) {
        SetUndoNone();
        undo.editChanged = 0;
    }
    if (undo.paletteButtonChanged) {
        Window().SelectDesignSwatch(undo.savedSwatchIndex);
        undo.paletteButtonChanged = 0;
    }
    symbolImagesStale = 1;
    undo.blendPending = 0;
    WidenPendingChangeToWhole();
    RefreshViews();
}

bool CPavelorDoc::OnUpdateEditUndo() const {
    // Resize sets imageChanged as well, so Undo is enabled for it too.
    return undo.imageChanged || undo.editChanged;
}

void CPavelorDoc::ResetUndoRaster() {
    // The undo raster is recreated and filled from the design, then the design is recreated and
    // refilled from it, so both are fresh at 4 × columns by 4 × rows cells.
    undoRaster.Free();
    undoRaster.Create(0, 4 * columns, 4 * rows);
    designRaster.CopyBlockTo(undoRaster, 4 * columns, 4 * rows);
    designRaster.Free();
    designRaster.Create(0, 4 * columns, 4 * rows);
    undoRaster.CopyBlockTo(designRaster, 4 * columns, 4 * rows);
    // Both rasters now hold the design as it is: the pending change is settled, and the flags
    // that described it would make a later Undo restore a size, a palette or cells that no
    // longer belong to this design.
    if (undo.imageChanged || undo.editChanged || undo.sizeChanged) {
        needsSaving = 1;
        SetUndoNone();
    }
    undo.imageChanged = undo.editChanged = undo.sizeChanged = undo.paletteChanged = 0;
    undo.paletteButtonChanged = 0;
    WidenPendingChangeToWhole();
}

void CPavelorDoc::OnToggleJoints() {
    // A pending resize stays pending: Undo still brings back the design from before it.
    jointsShown = jointsShown ? 0 : 1;
    // At zoom 1 joints cannot be shown, so turning them on is refused and recorded as hidden by
    // the zoom.
    if (zoom == 1 && jointsShown) {
        jointsShown = 0;
        jointsHiddenByZoom = 1;
    }
    needsSaving = 1;
    RefreshViews();
}

bool CPavelorDoc::OnUpdateGenerateTriangles() const {
    // Triangles can be generated only from a loaded design in the Squares pattern.
    return designLoaded && pavingPattern == PavingPattern::Squares;
}
