// Leaving the design: when it changed, the user says whether to save it, leave it unsaved or
// stay; a changed tile palette is offered for saving; on closing, the design's rasters and
// plates are released.
#include "document/pavelor_doc.h"
#include "model/text/text_table.h"

#include <QFileInfo>

namespace {

constexpr int kTextTilePaletteChanged = 514;
constexpr int kTextDesignChanged = 2272;

}  // namespace

bool CPavelorDoc::HasUnsavedChanges() const {
    return needsSaving || undo.imageChanged || undo.editChanged || undo.sizeChanged ||
           undo.blendPending;
}

bool CPavelorDoc::SaveModified() {
    if (designLoaded && HasUnsavedChanges()) {
        // Asked before anything is settled: Cancel keeps the design as it was, its last
        // change still undoable; Discard leaves it as it is, for the caller to replace.
        const QString name = title.isEmpty() ? QFileInfo(documentName).fileName() : title;
        const int answer =
            Window().MessageBox(LoadText(kTextDesignChanged).arg(name), MessageKind::SaveChanges);
        if (answer == kMessageCancel) return false;
        if (answer == kMessageOk && !SaveChanges()) return false;
    }
    if (tilePaletteChanged && Window().MessageBox(LoadText(kTextTilePaletteChanged)) == kMessageOk)
        SaveTilePalette();
    return true;
}

bool CPavelorDoc::SaveChanges() {
    // An uncommitted last change is part of the design that is saved.
    Commit();
    if (needsSaving) {
        if (!nameNeedsConfirming && !documentName.isEmpty()) {
            // A failed write has been reported; the design stays open, unsaved.
            if (!DoSave(documentName, true)) return false;
        } else {
            // A name made from the file read or the new design's is never written unasked:
            // the save dialog lets the user say where, and a Cancel there keeps the design.
            const QString chosen = AskSaveName(documentName);
            if (chosen.isEmpty() || !DoSave(chosen, true)) return false;
        }
    }
    return true;
}

bool CPavelorDoc::OnCloseDocument() {
    if (!SaveModified()) return false;
    ClearShape(selectionShape);
    ClearShape(pasteFootprint);
    DeletePlates();
    FreeTextures();
    screenRaster.Free();
    undoRaster.Free();
    designRaster.Free();
    textMask.Free();
    scratchRaster.Free();
    // Nothing is left to draw or to command.
    designLoaded = 0;
    return true;
}
