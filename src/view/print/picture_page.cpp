#include "view/print/picture_page.h"

#include "document/pavelor_doc.h"
#include "model/palette/symbol_label_memo.h"
#include "model/patterns/pattern_masks.h"
#include "platform/drawing.h"
#include "view/print/grid_label_style.h"

#include <algorithm>
#include <cmath>
#include <memory>

PicturePlacement PlacePicture(PavingPattern pattern, int columns, int rows, int zoom,
                              int viewHeight, int pageWidth, int pageHeight, int dpiX, int dpiY) {
    PicturePlacement place;
    if (columns <= 0 || rows <= 0) return place;
    const int height = std::max(1, viewHeight);
    place.zoom = std::max(1, std::min({zoom, height / columns, height / rows}));
    place.drawnWidth = PatternWidth(pattern, place.zoom, columns, 1);
    place.drawnHeight = PatternHeight(pattern, place.zoom, rows, 1);
    const int area = pageHeight - kPictureFooterHeight;
    if (place.drawnWidth <= 0 || place.drawnHeight <= 0 || pageWidth <= 0 || area <= 0) {
        return place;
    }
    // Device pixels per drawn pixel across, and down so that the drawing keeps its shape.
    const double aspect = dpiX > 0 && dpiY > 0 ? double(dpiY) / dpiX : 1.0;
    const double scale =
        std::min(double(pageWidth) / place.drawnWidth, double(area) / (place.drawnHeight * aspect));
    const int width = std::max(1, TruncateToInt(place.drawnWidth * scale));
    const int height2 = std::max(1, TruncateToInt(place.drawnHeight * scale * aspect));
    const int left = (pageWidth - width) / 2;
    const int top = (area - height2) / 2;
    place.target = CRect{left, top, left + width, top + height2};
    return place;
}

namespace {

// The design palette's symbol images at the picture's zoom, in `images` (a copy of the design
// palette's labels), for a display mode that shows labels; false when the mode shows colours
// only or no image could be built. The screen keeps its own images, made at its own zoom.
bool BuildPictureSymbols(const CPavelorDoc& doc, int zoom, const CTileRaster& maskA,
                         const CTileRaster& maskB, C2Palette& images) {
    const SymbolDisplay display = SymbolDisplay(doc.settings.affichage);
    if (display == SymbolDisplay::Colours) return false;
    const ColourStatistics& st = doc.statistics;
    const SymbolPieceCounts counts{st.whole.data(), st.straightHalves.data(),
                                   st.diagonalHalves.data(), st.quarters.data(),
                                   st.quarterTriangles.data()};
    QtSymbolRasteriser rasteriser;
    SymbolLabelMemo labels(rasteriser);
    static_cast<PaletteRecord&>(images) = static_cast<const PaletteRecord&>(doc.designPalette);
    return images.BuildSymbolImages(
        display, doc.designColourCount, zoom, PrintLabelMode(doc.settings.impression),
        doc.tilePalette, doc.tileColourCount, doc.pavingPattern, maskA, maskB, counts, labels);
}

// Joints along the seams of straight halves, as the screen draws them.
bool SeamJoints(const CPavelorDoc& doc) {
    const ColourStatistics& st = doc.statistics;
    const double straightHalves = st.classTotals[1];
    return doc.pavingPattern == PavingPattern::Squares && straightHalves != 0 &&
           st.tilesWithAbsentPieces != 0;
}

}  // namespace

void DrawPicturePage(CDC& dc, CPavelorDoc& doc, int viewHeight) {
    const int pageWidth = dc.GetDeviceCaps(HORZRES);
    const int pageHeight = dc.GetDeviceCaps(VERTRES);
    const PicturePlacement place =
        PlacePicture(doc.pavingPattern, doc.columns, doc.rows, doc.zoom, viewHeight, pageWidth,
                     pageHeight, dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    if (!place.target.IsRectEmpty()) {
        // Drawn on copies: the screen raster and the pattern masks stay the screen's.
        CTileRaster setA[kPatternMaskSlots];
        CTileRaster setB[kPatternMaskSlots];
        const int pattern = int(doc.pavingPattern);
        PreparePatternMasks(setA, setB, pattern, place.zoom, doc.settings.intercar,
                            doc.settings.taillecar);
        doc.ComputeStatistics();
        auto images = std::make_unique<C2Palette>();
        const bool symbols =
            BuildPictureSymbols(doc, place.zoom, setA[pattern], setB[pattern], *images);
        CTileRaster picture;
        if (picture.Create(1, place.drawnWidth, place.drawnHeight)) {
            picture.FillRgb(doc.renderColours.background);
            RenderInputs in;
            in.symbolDisplay = SymbolDisplay(doc.settings.affichage);
            in.design = &doc.designRaster;
            in.tileSize = place.zoom;
            // Joints are never drawn at one or two pixels a tile.
            in.jointsShown = doc.jointsShown != 0 && !doc.jointsHiddenByZoom && place.zoom > 2;
            in.columns = doc.columns;
            in.rows = doc.rows;
            in.pattern = doc.pavingPattern;
            if (symbols) {
                in.symbolImages = &images->SymbolImage(0, 0, 0);
                if (doc.pavingPattern == PavingPattern::Triangles)
                    in.symbolImagesSet1 = &images->SymbolImage(1, 0, 0);
            }
            in.maskA = &setA[pattern];
            in.maskB = &setB[pattern];
            in.symbolInks = images->symbolInks.data();
            in.seamJoints = SeamJoints(doc);
            in.colours = doc.renderColours;
            in.designColours = &doc.designPalette.colours;
            in.tileColours = &doc.tilePalette.colours;
            in.paletteKind = doc.designPalette.kind;
            // Textured tiles as on screen, their images made at the picture's tile size.
            doc.PrepareTextures(in);
            picture.Render(in);
            dc.StretchDrawRgb({picture.data, picture.width, picture.height, false}, place.target);
        }
    }
    // The footer: the title from the middle of the page, in the band below the picture.
    const LogFontRecord previous = dc.SelectObject(PrintFont(kPictureFooterHeight));
    dc.TextOut(pageWidth / 2, pageHeight - kPictureFooterHeight, doc.title);
    dc.SelectObject(previous);
}
