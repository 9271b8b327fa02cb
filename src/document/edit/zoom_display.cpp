// The zoom of the view and the display modes of the symbols: settings of the document that the
// view reads when it draws. None of them commits the last change or can be undone, and none
// changes a tile: the views are refreshed keeping the statistics. A zoom is how the design is
// looked at, not a change of it: it marks nothing to save, and the next save takes the zoom
// the design is shown at.
#include "document/document_limits.h"
#include "document/pavelor_doc.h"

namespace {

// The zoom the two modes that show symbols need at least.
constexpr int kSymbolZoom = 20;

// Both selection shapes follow a new zoom through their tile positions, so that they keep
// covering the tiles that Paste and the mirrors use.
void RescaleShapes(CPavelorDoc& doc, int oldZoom) {
    for (CShape* shape : {static_cast<CShape*>(&doc.selectionShape),
                          static_cast<CShape*>(&doc.pasteFootprint)}) {
        shape->pattern = int(doc.pavingPattern);
        shape->Rescale(oldZoom, doc.zoom);
    }
}

// Raises the zoom to the one the symbols need; true when it changed.
bool RaiseZoomForSymbols(CPavelorDoc& doc) {
    if (doc.zoom >= kSymbolZoom) return false;
    const int old = doc.zoom;
    doc.zoom = kSymbolZoom;
    RescaleShapes(doc, old);
    return true;
}

}  // namespace

void CPavelorDoc::HideJointsForSmallZoom() {
    if (!jointsShown) return;
    jointsShown = 0;
    jointsHiddenByZoom = 1;
}

void CPavelorDoc::ShowJointsHiddenByZoom() {
    if (!jointsHiddenByZoom) return;
    jointsHiddenByZoom = 0;
    jointsShown = 1;
}

void CPavelorDoc::OnZoomIn() {
    const int old = zoom;
    const int next = ZoomInStep(zoom);
    if (next == 0) return;
    zoom = next;
    ShowJointsHiddenByZoom();
    RescaleShapes(*this, old);
    symbolImagesStale = 1;
    RefreshViewsKeepingCounts();
}

void CPavelorDoc::OnZoomOut() {
    const int old = zoom;
    zoom = ZoomOutStep(zoom);
    if (zoom == 2) HideJointsForSmallZoom();
    RescaleShapes(*this, old);
    zoomChanged = 1;
    symbolImagesStale = 1;
    RefreshViewsKeepingCounts();
}

void CPavelorDoc::OnDisplayColours() {
    const bool toBoth = settings.affichage == int(SymbolDisplay::Colours);
    settings.affichage = int(toBoth ? SymbolDisplay::ColoursAndSymbols : SymbolDisplay::Colours);
    if (toBoth) RaiseZoomForSymbols(*this);
    zoomChanged = 1;
    symbolImagesStale = 1;
    RefreshViewsKeepingCounts();
}

void CPavelorDoc::OnDisplaySymbols() {
    settings.affichage = int(SymbolDisplay::Symbols);
    if (RaiseZoomForSymbols(*this)) zoomChanged = 1;
    symbolImagesStale = 1;
    needsSaving = 1;
    RefreshViewsKeepingCounts();
}

void CPavelorDoc::OnDisplayColoursAndSymbols() {
    const bool toBoth = settings.affichage != int(SymbolDisplay::ColoursAndSymbols);
    settings.affichage = int(toBoth ? SymbolDisplay::ColoursAndSymbols : SymbolDisplay::Colours);
    if (toBoth) {
        if (RaiseZoomForSymbols(*this)) zoomChanged = 1;
        if (settings.impression == int(PrintLabelMode::ColourFill))
            settings.impression = int(PrintLabelMode::Symbol);
    }
    symbolImagesStale = 1;
    needsSaving = 1;
    RefreshViewsKeepingCounts();
}

void CPavelorDoc::OnToggleRulers() {
    settings.rulers = settings.rulers ? 0 : 1;
    RefreshViewsKeepingCounts();
}
