/*
 * Keeps up to two builds of symbol images for the tile sizes of the next zoom steps in and out.
 * BuildNext fills one build per call from the document's palette, pattern masks and statistics and
 * records its inputs; TakeFor swaps a matching build's images into the design palette and leaves
 * there the size and inputs NoteCurrent recorded, so a step back can swap them again. A build
 * matches only by tile size and SameAs on every input.
 */
#include "view/design_view/symbols_ahead.h"

#include "document/document_limits.h"
#include "document/pavelor_doc.h"
#include "model/palette/symbol_label_memo.h"
#include "model/patterns/pattern_masks.h"

#include <cstring>

namespace {

// The tile sizes of the next zoom steps in and out, 0 for none.
std::array<int, 2> NextSizes(int zoom) {
    const int out = ZoomOutStep(zoom);
    // An out step equal to the zoom means there is none, shown as 0; BuildNext skips sizes of 0.
    return {ZoomInStep(zoom), out != zoom ? out : 0};
}

}  // namespace

SymbolInputs SymbolInputs::Of(const CPavelorDoc& doc) {
    SymbolInputs in;
    in.choices.display = SymbolDisplay(doc.settings.affichage);
    in.choices.mode = PrintLabelMode(doc.settings.impression);
    in.choices.numbers = {doc.designColourCount, doc.tileColourCount, int(doc.pavingPattern),
                          doc.settings.intercar, doc.settings.taillecar};
    in.colours = {doc.designPalette.colours, doc.tilePalette.colours};
    in.symbols = doc.designPalette.symbols;
    in.fonts = doc.designPalette.symbolFonts;
    const ColourStatistics& s = doc.statistics;
    in.counts = {s.whole, s.straightHalves, s.diagonalHalves, s.quarters, s.quarterTriangles};
    return in;
}

bool SymbolInputs::SameAs(const SymbolInputs& o) const {
    // The colour tables are compared byte for byte over both tables; the rest through their ==.
    return choices == o.choices && counts == o.counts && symbols == o.symbols &&
           fonts == o.fonts &&
           std::memcmp(colours.data(), o.colours.data(), sizeof colours) == 0;
}

bool SymbolImagesAhead::TakeFor(CPavelorDoc& doc, const SymbolInputs& now) {
    for (Build& build : builds_) {
        if (!Holds(build, doc.zoom, now)) continue;
        doc.designPalette.SwapSymbolImages(*build.images);
        // The images given up are those of the size the view leaves, the way back.
        std::swap(build.tileSize, currentSize_);
        // When NoteCurrent was never called, the build gets no inputs and Holds never matches it
        // again.
        std::swap(build.inputs, current_);
        return true;
    }
    return false;
}

void SymbolImagesAhead::NoteCurrent(int tileSize, const SymbolInputs& inputs) {
    currentSize_ = tileSize;
    current_ = inputs;
}

bool SymbolImagesAhead::BuildNext(const CPavelorDoc& doc, SymbolTextRasteriser& rasteriser) {
    // Nothing is built while the display is Colours.
    if (doc.statisticsStale || doc.settings.affichage == int(SymbolDisplay::Colours)) return false;
    const SymbolInputs now = SymbolInputs::Of(doc);
    const std::array<int, 2> wanted = NextSizes(doc.zoom);
    auto held = [&](int size) {
        for (const Build& build : builds_)
            if (Holds(build, size, now)) return true;
        return false;
    };
    // Sizes are tried in the order in, then out; the first missing one is built.
    int missing = 0;
    int size = 0;
    for (int w : wanted)
        if (w > 0 && !held(w)) {
            ++missing;
            if (size == 0) size = w;
        }
    if (size == 0) return false;
    // The build that holds neither wanted size gives way.
    Build* target = &builds_[0];
    for (Build& build : builds_)
        if (!Holds(build, wanted[0], now) && !Holds(build, wanted[1], now)) {
            target = &build;
            break;
        }
    if (!target->images) target->images = std::make_unique<C2Palette>();
    PaletteRecord& labels = *target->images;
    labels = static_cast<const PaletteRecord&>(doc.designPalette);
    // Masks are made for every slot at the new size, but only the pattern's slot is passed on.
    CTileRaster setA[kPatternMaskSlots], setB[kPatternMaskSlots];
    const int pattern = int(doc.pavingPattern);
    const ColourStatistics& s = doc.statistics;
    SymbolLabelMemo memo(rasteriser);
    const bool built =
        PreparePatternMasks(setA, setB, pattern, size, doc.settings.intercar,
                            doc.settings.taillecar) &&
        target->images->BuildSymbolImages(
            now.choices.display, doc.designColourCount, size, now.choices.mode, doc.tilePalette,
            doc.tileColourCount, doc.pavingPattern, setA[pattern], setB[pattern],
            {s.whole.data(), s.straightHalves.data(), s.diagonalHalves.data(), s.quarters.data(),
             s.quarterTriangles.data()},
            memo);
    target->tileSize = size;
    // A failed build loses its inputs so Holds never takes its partial images.
    if (built)
        target->inputs = now;
    else
        target->inputs.reset();
    // Example: both next sizes missing: missing is 2, the in size is built and true asks for
    // another call, which finds 1 missing and returns false.
    return built && missing > 1;
}
