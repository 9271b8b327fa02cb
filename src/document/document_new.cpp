// A new, blank design of a chosen size. It is named, but written only where the user says.
#include "document/dialogs/new_pav.h"
#include "document/document_limits.h"
#include "document/pavelor_doc.h"
#include "model/raster/limits.h"
#include "model/patterns/pattern_edges.h"
#include "model/text/string_table.h"
#include "model/text/text_table.h"

#include <algorithm>

namespace {

constexpr int kTextUntitled = 3;
constexpr int kStringNewDocumentName = 32974;
constexpr int kDefaultNewSide = 20;

// The tile size that shows a design of w columns across half the screen: even, at least 2.
int NewDesignZoom(int screenWidth, int w, bool& jointsOff) {
    int z = (screenWidth / 2) / w;
    if (z % 2 == 1) ++z;
    jointsOff = z <= 2;
    return std::clamp(z, 2, kMaxTilePixels);
}

}  // namespace

bool CPavelorDoc::OnNewDocument() {
    if (newDocumentCount == 0) {
        // The start-up: no design exists yet.
        designColourCount = 1;
        screenRaster.FillRgb(renderColours.background);
        ClearEditTools();
        SetTitle(LoadText(kTextUntitled));
        newDocumentCount = 1;
        needsSaving = 0;
        return true;
    }
    CNewPav dialog;
    dialog.width = kDefaultNewSide;
    dialog.height = kDefaultNewSide;
    const int answer = dialog.DoModal();
    if (answer == IDCANCEL) return false;
    const int w = answer == IDOK ? dialog.width : kDefaultNewSide;
    const int h = answer == IDOK ? dialog.height : kDefaultNewSide;
    CTileRaster tiles;
    if (!DesignSizeAllowed(w, h) || !tiles.Create(0, 4 * w, 4 * h)) {
        Window().MessageBox(DesignSizeLimitsText(), MessageKind::Notice);
        return false;
    }

    screenRaster.FillRgb(renderColours.background);
    documentName = FindStringResource(kStringNewDocumentName).value_or(QStringLiteral("New.pv2"));
    // The new design has no file yet: Save asks where, proposing its name.
    path.clear();
    pathName.clear();
    SetTitle(documentName);
    nameNeedsConfirming = 1;
    settings.affichage = 0;
    symbolImagesStale = 1;
    for (PaletteEntry& entry : designPalette.colours) entry = PaletteEntry{255, 255, 255, 0};
    imageHeader.biWidth = w;
    imageHeader.biHeight = h;
    imageHeader.biSizeImage = uint32_t(w) * uint32_t(h);
    // Every tile whole, present, of colour 0; the border cut for the paving pattern.
    ApplyPatternEdges(tiles, int(pavingPattern), w, h, -1, -1);
    undoRaster = std::move(tiles);
    FinishOpen(4);

    bool jointsOff = false;
    zoom = NewDesignZoom(screenWidth, w, jointsOff);
    // Joints too fine for the zoom come back with a zoom in, or with a later design's zoom.
    if (jointsOff)
        HideJointsForSmallZoom();
    else
        ShowJointsHiddenByZoom();
    pitch = settings.taillecar + settings.intercar;
    Window().ShowPaletteBars();
    ++newDocumentCount;
    return true;
}
