// One level of undo: Commit settles the last change, OnEditUndo throws it away.
#include "document/pavelor_doc.h"

#include "model/limits.h"
#include "model/text_table.h"

#include <algorithm>

namespace {

constexpr int kUndoTextNone = 870;

// A tile size made even and kept between 1 and the renderer's limit; 1 or less gives 1.
int UndoZoom(double zoom, bool& jointsOff) {
    const int z = std::min(RoundToInt(zoom), kMaxTilePixels);
    if (z <= 1) {
        jointsOff = true;
        return 1;
    }
    return z % 2 == 1 ? std::min(z + 1, kMaxTilePixels) : z;
}

}  // namespace

void CPavelorDoc::SetUndoNone() {
    Window().SetUndoText(LoadText(kUndoTextNone), false);
}

void CPavelorDoc::SetUndoAction(int textId) {
    Window().SetUndoText(LoadText(textId), true);
}

void CPavelorDoc::BackUpDesignPalette() {
    paletteBackup.colours = designPalette.colours;
    undo.savedDesignColourCount = designColourCount;
    undo.savedPaletteKind = int32_t(designPalette.kind);
}

int CPavelorDoc::Commit() {
    if (undo.blendPending) {
        undo.blendPending = 0;
        const int answer = confirmBlend ? confirmBlend() : kMessageOk;
        if (answer == kMessageCancel) {
            OnEditUndo();
            return 0;
        }
    }
    if (undo.sizeChanged) ResetUndoRaster();
    if (undo.imageChanged || undo.editChanged) {
        designRaster.CopyBlockTo(undoRaster, 4 * columns, 4 * rows);
        needsSaving = 1;
        SetUndoNone();
    }
    undo.imageChanged = undo.editChanged = undo.sizeChanged = undo.paletteChanged = 0;
    platesUpToDate = 0;
    return 1;
}

void CPavelorDoc::OnEditUndo() {
    if (undo.sizeChanged) {
        columns = undo.savedColumns;
        rows = undo.savedRows;
        designRaster.Free();
        designRaster.Create(0, 4 * columns, 4 * rows);
        const double factor = std::max(undo.resizeFactor, 1.0);
        bool jointsOff = false;
        zoom = UndoZoom(undo.resizeDirection == 1 ? zoom / factor : zoom * factor, jointsOff);
        if (jointsOff) jointsShown = 0;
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
    undoRaster.CopyBlockTo(designRaster, 4 * columns, 4 * rows);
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
    RefreshViews();
}

bool CPavelorDoc::OnUpdateEditUndo() const {
    return undo.imageChanged || undo.editChanged;
}

void CPavelorDoc::ResetUndoRaster() {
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
}

void CPavelorDoc::OnToggleJoints() {
    // A pending resize stays pending: Undo still brings back the design from before it.
    jointsShown = jointsShown ? 0 : 1;
    if (zoom == 1 && jointsShown) {
        jointsShown = 0;
        jointsHiddenByZoom = 1;
    }
    needsSaving = 1;
    RefreshViews();
}

bool CPavelorDoc::OnUpdateGenerateTriangles() const {
    return designLoaded && pavingPattern == PavingPattern::Squares;
}
