// Leaving the design: the last change settled and, when the design changed, saved; a changed
// tile palette offered for saving; on closing, the design's rasters and plates released.
#include "document/pavelor_doc.h"
#include "model/text_table.h"

namespace {

constexpr int kTextTilePaletteChanged = 514;

}  // namespace

bool CPavelorDoc::SaveModified() {
    // An uncommitted last change is part of the design that is saved.
    if (designLoaded) Commit();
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
    if (tilePaletteChanged && Window().MessageBox(LoadText(kTextTilePaletteChanged)) == kMessageOk)
        SaveTilePalette();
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
