// The design palette kept compact: the used colours at 0 .. n - 1, equal colours merged.
#include "document/design_colours.h"
#include "document/pavelor_doc.h"

namespace {

// Every original colour that the table sends to `from` goes to `to` instead.
void Redirect(ColourMap& map, uint8_t from, uint8_t to) {
    for (uint8_t& target : map)
        if (target == from) target = to;
}

}  // namespace

void CPavelorDoc::CompactDesignPalette() {
    // Colours count as used in either raster, and both get the same table, so that the undo
    // copy (what Undo brings back and what a save writes) keeps its colours too.
    ColourFlags used{};
    MarkUsedColours(designRaster, columns, rows, used);
    MarkUsedColours(undoRaster, columns, rows, used);
    PaletteTable& colours = designPalette.colours;
    ColourMap map = IdentityColourMap();

    // Equal colours merge into the lowest index that carries them.
    for (int a = 0; a < 256; ++a) {
        if (!used[size_t(a)]) continue;
        for (int j = a + 1; j < 256; ++j) {
            if (used[size_t(j)] && colours[size_t(j)].SameColour(colours[size_t(a)])) {
                Redirect(map, uint8_t(j), uint8_t(a));
                used[size_t(j)] = false;
            }
        }
    }
    // Each gap is filled from the top: the highest used colour moves into it.
    for (int b = 0; b < 256; ++b) {
        if (used[size_t(b)]) continue;
        int j = 255;
        while (j > b && !used[size_t(j)]) --j;
        if (j <= b) break;
        colours[size_t(b)].red = colours[size_t(j)].red;
        colours[size_t(b)].green = colours[size_t(j)].green;
        colours[size_t(b)].blue = colours[size_t(j)].blue;
        Redirect(map, uint8_t(j), uint8_t(b));
        used[size_t(j)] = false;
        used[size_t(b)] = true;
    }
    RemapPieceColours(designRaster, columns, rows, map);
    RemapPieceColours(undoRaster, columns, rows, map);

    int n = 0;
    while (n < 256 && used[size_t(n)]) ++n;
    designColourCount = n;
    for (int i = n; i < 256; ++i)
        colours[size_t(i)].red = colours[size_t(i)].green = colours[size_t(i)].blue = 0;
    designPalette.CopyAttributesFrom(tilePalette);
    Window().RefreshDesignPaletteBar();
    Window().ShowPaletteBars();
}
