// The resize: the whole design resampled to a new real width or height, undoable with its size,
// zoom and palette.
#include "document/dialogs/fusion.h"
#include "document/document_limits.h"
#include "document/pavelor_doc.h"
#include "model/patterns/pattern_edges.h"
#include "model/text/text_table.h"
#include "model/regions/tile_moves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kUndoTextResize = 871;
constexpr int kNoMemoryText = 2450;
constexpr int kBadSizeText = 2451;
constexpr int kTooSmallText = 2452;
constexpr int kTooLargeText = 2453;

// Tile counts after a resize by factor (direction 1 shrinks, 2 grows), made even; 0 or less
// when nothing is left, and past the side limit (but no overflow) when too large.
int64_t ResizedCount(int count, double factor, int direction) {
    const double exact = direction == 1 ? count / factor : count * factor;
    if (exact > 2.0 * kMaxDesignSide) return 2 * int64_t(kMaxDesignSide);
    int64_t n = direction == 1 ? TruncateToInt(exact) : RoundToInt(exact);
    if (n % 2 != 0) ++n;
    return n;
}

// The zoom that keeps the design about as large on screen: even, 1 at least, kMaxZoom at most.
int ResizedZoom(int zoom, double factor, int direction) {
    const double exact = direction == 1 ? zoom * factor : zoom / factor;
    int z = RoundToInt(std::min(exact, double(kMaxZoom)));
    if (z % 2 != 0) ++z;
    if (z <= 1) return 1;
    return std::min(z, kMaxZoom);
}

}  // namespace

void CPavelorDoc::OnResize() {
    ClearEditTools();
    Commit();

    // The real size, in metres or feet.
    const int pattern = int(pavingPattern);
    const double pitchUnits = double(settings.taillecar) + settings.intercar;
    const double perLargeUnit = settings.unites == int(UnitSystem::Imperial) ? 12000.0 : 100000.0;
    const float width = float(PatternWidth(pattern, pitchUnits, columns, 1) / perLargeUnit);
    const float height = float(PatternHeight(pattern, pitchUnits, rows, 1) / perLargeUnit);
    const float roundedWidth = float(RoundToDecimals(width, 3));

    CFusion dialog;
    dialog.size = roundedWidth;
    dialog.measuredSide = 0;
    dialog.unitName = largeUnitName;
    dialog.unitSystem = settings.unites;
    if (dialog.DoModal() != IDOK) return;
    // The dialog reads its number back exactly as a float, so an unchanged width compares
    // equal at that precision.
    const float v = dialog.size;
    const bool onHeight = dialog.measuredSide == 1;
    if (!std::isfinite(v) || v < 0) {
        Window().MessageBox(LoadText(kBadSizeText), MessageKind::Notice);
        return;
    }
    if (v == 0 || (!onHeight && v == roundedWidth)) return;
    const double o = onHeight ? height : roundedWidth;
    if (!(o > 0)) {
        Window().MessageBox(LoadText(kTooSmallText), MessageKind::Notice);
        return;
    }

    const int direction = o > v ? 1 : 2;
    const double factor = direction == 1 ? o / v : v / o;
    const int64_t newColumns = ResizedCount(columns, factor, direction);
    const int64_t newRows = ResizedCount(rows, factor, direction);
    if (newColumns < 1 || newRows < 1) {
        Window().MessageBox(LoadText(kTooSmallText), MessageKind::Notice);
        return;
    }
    if (!DesignSizeAllowed(newColumns, newRows)) {
        Window().MessageBox(LoadText(kTooLargeText), MessageKind::Notice);
        return;
    }

    // The new design is made whole before anything changes. The undo copy, equal to the
    // design since the commit, is the source; resampled tiles are whole present tiles, so the
    // old pattern edges need no reset first.
    CTileRaster resized;
    {
        WaitCursor wait(Window());
        if (!resized.Create(0, 4 * int(newColumns), 4 * int(newRows)) ||
            !ResampleFrom(resized, undoRaster, int(newColumns), int(newRows), factor,
                          direction)) {
            Window().MessageBox(LoadText(kNoMemoryText), MessageKind::Notice);
            return;
        }
    }
    // Undo gives back the design as it was: the undo copy is left as the commit made it, with
    // the palette, the count, the zoom and the joints kept here.
    BackUpDesignPalette();
    BackUpGridSize(factor, direction);
    columns = int(newColumns);
    rows = int(newRows);
    designRaster = std::move(resized);

    zoom = ResizedZoom(zoom, factor, direction);
    // As the view draws them: none at 1 or 2 pixels a tile, back once the zoom allows them.
    if (zoom <= 2)
        HideJointsForSmallZoom();
    else
        ShowJointsHiddenByZoom();
    zoomChanged = 1;
    SetUndoAction(kUndoTextResize);
    undo.imageChanged = undo.sizeChanged = undo.paletteChanged = 1;
    // With the size change pending, the compaction renumbers the working design only.
    CompactDesignPalette();
    NoteResizedView();

    ApplyPatternEdges(designRaster, pattern, columns, rows, -1, -1);
    symbolImagesStale = 1;
    platesUpToDate = 0;
    RefreshViews();
}
