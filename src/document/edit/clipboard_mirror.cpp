// Copy, paste and the two mirrors over the tile rectangles of the selection. The clipboard is
// the document's own: Copy only marks the selection as copied, and each Paste reads the copied
// block from the design as it is then. Rectangles are half-open (right and bottom one past the
// last tile).
#include "document/pavelor_doc.h"
#include "model/text_table.h"
#include "model/tile_moves.h"

#include <algorithm>

namespace {

constexpr int kUndoTextMirrorHorizontal = 874;
constexpr int kUndoTextMirrorVertical = 875;
constexpr int kUndoTextPaste = 877;
constexpr int kNoMemoryText = 2450;

CRect Normalized(CRect r) {
    r.NormalizeRect();
    return r;
}

// The part of a rectangle that lies on a design of columns x rows tiles; empty when none.
CRect OnDesign(const CRect& r, int columns, int rows) {
    CRect clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, columns),
                  std::min(r.bottom, rows)};
    if (clipped.IsRectEmpty()) clipped.SetRectEmpty();
    return clipped;
}

// Copies the tiles of `block` (on the design) into a scratch raster of its size, then back
// into the design with its top-left tile at (left, top), straight or turned over. Reading the
// whole block before writing makes an overlapping destination see the block as it was. False
// when there is no memory for the scratch raster; the design is then unchanged. The
// destination lies within a block's size of the design, so its corners fit an int.
bool MoveBlock(CTileRaster& design, const CRect& block, int left, int top, TileMirror mode) {
    if (block.IsRectEmpty()) return true;
    const int w = block.Width();
    const int h = block.Height();
    CTileRaster scratch;
    if (!scratch.Create(0, 4 * w, 4 * h)) return false;
    BlitTiles(design, scratch, block.left, block.top, block.right, block.bottom, 0, 0, w, h,
              TileMirror::None);
    BlitTiles(scratch, design, 0, 0, w, h, left, top, left + w, top + h, mode);
    return true;
}

void Mirror(CPavelorDoc& doc, TileMirror mode, int undoText) {
    doc.Commit();
    if (!doc.Tool(EditTool::Selection)) return;
    const CRect block = OnDesign(Normalized(doc.currentSelection), doc.columns, doc.rows);
    {
        WaitCursor wait(doc.Window());
        if (!MoveBlock(doc.designRaster, block, block.left, block.top, mode)) {
            doc.Window().MessageBox(LoadText(kNoMemoryText));
            return;
        }
    }
    doc.Window().InvalidateShape(doc.selectionShape);
    doc.SetUndoAction(undoText);
    doc.undo.editChanged = 1;
    doc.RefreshViews();
}

}  // namespace

void CPavelorDoc::OnEditCopy() {
    if (!Tool(EditTool::Selection) || selectionCopied) return;
    Commit();
    const CRect& r = selectionShape.rect;
    if (r.Width() == 0 || r.Height() == 0) return;
    selectionShape.showHandles = 0;
    selectionCopied = 1;
    Window().InvalidateShape(selectionShape);
}

void CPavelorDoc::OnEditPaste() {
    Commit();
    if (!Tool(EditTool::Selection) || !selectionCopied) return;
    const CRect copied = Normalized(copiedSelection);
    const CRect current = Normalized(currentSelection);
    const bool moved = current.Width() != 0 && current.Height() != 0;
    const int64_t dx = moved ? int64_t(current.left) - copied.left : 0;
    const int64_t dy = moved ? int64_t(current.top) - copied.top : 0;
    // Only the tiles of the copied block that lie on the design are read; they keep their
    // place relative to the destination, and those that land outside the design are skipped.
    const CRect block = OnDesign(copied, columns, rows);
    const int64_t left = block.left + dx;
    const int64_t top = block.top + dy;
    if (!block.IsRectEmpty() && left < columns && top < rows && left + block.Width() > 0 &&
        top + block.Height() > 0) {
        WaitCursor wait(Window());
        if (!MoveBlock(designRaster, block, int(left), int(top), TileMirror::None)) {
            Window().MessageBox(LoadText(kNoMemoryText));
            return;
        }
    }
    Window().InvalidateShape(selectionShape);
    SetUndoAction(kUndoTextPaste);
    undo.editChanged = 1;
    RefreshViews();
}

void CPavelorDoc::OnMirrorHorizontal() {
    Mirror(*this, TileMirror::LeftToRight, kUndoTextMirrorHorizontal);
}

void CPavelorDoc::OnMirrorVertical() {
    Mirror(*this, TileMirror::TopToBottom, kUndoTextMirrorVertical);
}
