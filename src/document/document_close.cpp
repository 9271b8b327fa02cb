// Closing the document: the last change settled and, when the design changed, saved; a changed
// tile palette offered for saving; the design's rasters and plates released.
#include "document/pavelor_doc.h"
#include "model/text_table.h"

namespace {

constexpr int kTextSaveDerivedDesign = 2272;
constexpr int kTextTilePaletteChanged = 514;

}  // namespace

void CPavelorDoc::OnCloseDocument() {
    // An uncommitted last change is part of the design that is saved.
    if (designLoaded) Commit();
    if (needsSaving) {
        if (!nameNeedsConfirming) {
            DoSave(documentName, true);
        } else if (Window().MessageBox(LoadText(kTextSaveDerivedDesign).arg(documentName)) ==
                   kMessageOk) {
            // A name made from the file read or the new design's is never written unasked:
            // the save dialog lets the user say where.
            DoSave(QString(), true);
        }
    }
    if (tilePaletteChanged && Window().MessageBox(LoadText(kTextTilePaletteChanged)) == kMessageOk)
        SaveTilePalette();
    ClearShape(selectionShape);
    ClearShape(pasteFootprint);
    DeletePlates();
    FreeTextures();
    screenRaster.Free();
    undoRaster.Free();
    designRaster.Free();
    textMask.Free();
    scratchRaster.Free();
}
