// Copy, paste and the two mirrors over the tile rectangles of the selection. The clipboard is
// the document's own: Copy only marks the selection as copied, and each Paste reads the copied
// block from the design as it is then. Rectangles are half-open (right and bottom one past the
// last tile).
#include "document/edit/block_moves.h"
#include "document/pavelor_doc.h"

#include <algorithm>

namespace {

constexpr int kUndoTextMirrorHorizontal = 874;
constexpr int kUndoTextMirrorVertical = 875;
constexpr int kUndoTextPaste = 877;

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

void Mirror(CPavelorDoc& doc, TileMirror mode, int undoText) {
    doc.Commit();
    if (!doc.Tool(EditTool::Selection)) return;
    const CRect block = OnDesign(Normalized(doc.currentSelection), doc.columns, doc.rows);
    {
        WaitCursor wait(doc.Window());
        MirrorTilesInPlace(doc.designRaster, block, mode);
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
    // The destination then lies within a block's size of the design, so its corner fits an
    // int.
    const CRect block = OnDesign(copied, columns, rows);
    const int64_t left = block.left + dx;
    const int64_t top = block.top + dy;
    if (!block.IsRectEmpty() && left < columns && top < rows && left + block.Width() > 0 &&
        top + block.Height() > 0) {
        WaitCursor wait(Window());
        MoveTilesWithin(designRaster, block, int(left), int(top));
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
