/*
 * Paints the tiles of one page in two passes. For each place it reads the design's tile at the
 * place's source column and row, mirrors it under the indirect method, and draws its outlines
 * while collecting its labels; then it draws all the collected labels at once. The shorter
 * overload supplies a local label list.
 */
#include "view/print/grid_page_tiles.h"

#include "model/raster/tile_raster.h"
#include "platform/drawing.h"

void DrawGridPageTiles(CDC& dc, const std::vector<GridTilePlace>& places, const CTileRaster& design,
                       PavingPattern pattern, LayingMethod method, const GridPens& pens,
                       const GridPieceStyle& style) {
    std::vector<GridLabel> labels;
    DrawGridPageTiles(dc, places, design, pattern, method, pens, style, labels);
}

void DrawGridPageTiles(CDC& dc, const std::vector<GridTilePlace>& places, const CTileRaster& design,
                       PavingPattern pattern, LayingMethod method, const GridPens& pens,
                       const GridPieceStyle& style, std::vector<GridLabel>& labels) {
    labels.clear();
    labels.reserve(places.size() * 4);
    for (const GridTilePlace& place : places) {
        TileRecord tile;
        // A cell the design does not return is skipped, and its place stays blank.
        if (!design.GetTile(place.sourceColumn, place.row, tile)) continue;
        if (method == LayingMethod::Indirect) tile = MirrorTileRecord(tile);
        DrawGridTileOutlines(dc, place.origin, tile, pattern, pens, style, labels);
    }
    DrawGridLabels(dc, labels, style);
}
