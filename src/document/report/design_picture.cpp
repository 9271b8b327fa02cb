/*
 * Draws the whole design into a tile raster. The pattern sets the picture's size at the zoom,
 * local mask sets stand in for the screen's, and the background is filled. Render then takes the
 * document's raster, joints, pattern and palettes, gathered in one RenderInputs.
 */
#include "document/report/design_picture.h"

#include "document/pavelor_doc.h"
#include "model/patterns/pattern_masks.h"

bool RenderDesignPicture(const CPavelorDoc& doc, int zoom, CTileRaster& picture) {
    const int width = PatternWidth(doc.pavingPattern, zoom, doc.columns, 1);
    const int height = PatternHeight(doc.pavingPattern, zoom, doc.rows, 1);
    // A design with no columns or rows, or a pattern that gives no size at this zoom, stops here
    // with nothing created.
    if (width <= 0 || height <= 0 || !picture.Create(1, width, height)) return false;
    // Drawn with masks of its own: the screen's stay as they are.
    CTileRaster setA[kPatternMaskSlots];
    CTileRaster setB[kPatternMaskSlots];
    const int pattern = int(doc.pavingPattern);
    PreparePatternMasks(setA, setB, pattern, zoom, doc.settings.intercar, doc.settings.taillecar);
    picture.FillRgb(doc.renderColours.background);
    RenderInputs in;
    in.design = &doc.designRaster;
    in.tileSize = zoom;
    in.jointsShown = doc.jointsShown != 0 && !doc.jointsHiddenByZoom;
    in.columns = doc.columns;
    in.rows = doc.rows;
    in.pattern = doc.pavingPattern;
    // Only the pattern's own slot of each local set is handed over; both sets live until Render
    // returns.
    in.maskA = &setA[pattern];
    in.maskB = &setB[pattern];
    in.colours = doc.renderColours;
    in.designColours = &doc.designPalette.colours;
    in.tileColours = &doc.tilePalette.colours;
    in.paletteKind = doc.designPalette.kind;
    picture.Render(in);
    return true;
}
