// The design-wide colour commands (colour reduction to the tile palette, smoothing, triangles)
// and the region tools of the view (fill, remove and restore).
#include "document/design_colours.h"
#include "document/pavelor_doc.h"
#include "model/patterns/pattern_edges.h"
#include "model/regions/piece_map.h"
#include "model/regions/recolour.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kUndoTextReduction = 872;
constexpr int kUndoTextSmoothing = 873;
constexpr int kUndoTextTriangles = 880;
constexpr int kUndoTextRemoveRestore = 888;

// The selected tile colour nearest to a design colour; on equal distances the lowest index.
// -1 when none is selected.
int NearestTileColour(const PaletteEntry& colour, const C2Palette& tiles, int tileCount,
                      const BlendSettings& blend) {
    int best = -1;
    int64_t bestDistance = INT64_MAX;
    for (int j = 0; j < tileCount; ++j) {
        if (!blend.selected[size_t(j)]) continue;
        const PaletteEntry& t = tiles.colours[size_t(j)];
        const int dr = int(colour.red) - t.red;
        const int dg = int(colour.green) - t.green;
        const int db = int(colour.blue) - t.blue;
        const int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    return best;
}

}  // namespace

void CPavelorDoc::OnReduceColours() {
    ClearEditTools();
    if (!SelectTileColours()) {
        symbolImagesStale = 1;
        return;
    }
    Commit();
    {
        WaitCursor wait(Window());
        RandomizeDesignTextures(designRaster, columns, rows, randomState, designPalette.kind);
        BackUpDesignPalette();

        // The table is rebuilt in place: each design colour takes the slot of the first entry
        // already holding its tile colour, or the next free one. A slot never lies above the
        // colour being read, so no entry is overwritten before it was read, and the tiles are
        // renumbered in one pass at the end.
        const int n = std::clamp(designColourCount, 0, C2Palette::kColours);
        const int tileCount = std::clamp(tileColourCount, 0, C2Palette::kColours);
        PaletteTable& colours = designPalette.colours;
        ColourMap map = IdentityColourMap();
        int k = 0;
        int b = 0;
        for (int i = 0; i < n; ++i) {
            const int nearest =
                NearestTileColour(colours[size_t(i)], tilePalette, tileCount, blend);
            if (nearest >= 0) b = nearest;
            const PaletteEntry& tile = tilePalette.colours[size_t(b)];
            int s = 0;
            while (s < k && !colours[size_t(s)].SameColour(tile)) ++s;
            colours[size_t(s)].red = tile.red;
            colours[size_t(s)].green = tile.green;
            colours[size_t(s)].blue = tile.blue;
            map[size_t(i)] = uint8_t(s);
            if (s == k) ++k;
        }
        RemapPieceColours(designRaster, columns, rows, map);
        for (int i = k; i < C2Palette::kColours; ++i) colours[size_t(i)] = PaletteEntry{};
        designColourCount = k;
    }
    designPalette.CopyAttributesFrom(tilePalette);
    Window().RefreshDesignPaletteBar();
    SetUndoAction(kUndoTextReduction);
    undo.imageChanged = 1;
    undo.paletteChanged = 1;
    RefreshViews();
    symbolImagesStale = 1;
}

void CPavelorDoc::OnSmooth() {
    ClearEditTools();
    Commit();
    {
        WaitCursor wait(Window());
        const int pattern = int(pavingPattern);
        if (pavingPattern != PavingPattern::Squares)
            ClearPatternEdges(designRaster, pattern, columns, rows, -1, -1);
        SmoothInto(undoRaster, designRaster, 3, columns, rows);
    }
    SetUndoAction(kUndoTextSmoothing);
    undo.imageChanged = 1;
    ApplyPatternEdges(designRaster, int(pavingPattern), columns, rows, -1, -1);
    symbolImagesStale = 1;
    RefreshViews();
}

void CPavelorDoc::OnGenerateTriangles() {
    ClearEditTools();
    Commit();
    {
        WaitCursor wait(Window());
        GenerateTriangles(designRaster);
    }
    symbolImagesStale = 1;
    SetUndoAction(kUndoTextTriangles);
    undo.imageChanged = 1;
    RefreshViews();
}

int CPavelorDoc::FillRegionAt(int x, int y, int colour) {
    WaitCursor wait(Window());
    BackUpDesignPalette();
    undo.paletteChanged = 1;
    // The region is kept in the map's own mark plane, so a design that uses colour 255 is
    // filled like any other: only the region of the clicked cell changes.
    PieceMap map;
    if (map.Create(columns, rows)) {
        ExpandToPieceMap(designRaster, map, columns, rows);
        if (MarkRegion(map, x, y)) {
            map.ReplaceMarked(uint8_t(std::clamp(colour, 0, 255)));
            CollectFromPieceMap(designRaster, map, columns, rows);
        }
    }
    symbolImagesStale = 1;
    RefreshViews();
    return 1;
}

int CPavelorDoc::ToggleRegionAt(int x, int y) {
    {
        WaitCursor wait(Window());
        PieceMap map;
        if (map.Create(columns, rows)) {
            ExpandToPieceMap(designRaster, map, columns, rows);
            if (MarkRegion(map, x, y)) ToggleRegionPieces(designRaster, map, columns, rows);
        }
    }
    SetUndoAction(kUndoTextRemoveRestore);
    undo.imageChanged = 1;
    RefreshViews();
    platesUpToDate = 0;
    return 1;
}
