// The design palette kept compact: the used colours at 0 .. n - 1, equal colours merged.
#include "document/design_colours.h"
#include "document/pavelor_doc.h"

#include <algorithm>

namespace {

// Every original colour that the table sends to `from` goes to `to` instead.
void Redirect(ColourMap& map, uint8_t from, uint8_t to) {
    for (uint8_t& target : map)
        if (target == from) target = to;
}

}  // namespace

void CPavelorDoc::CompactDesignPalette() {
    // A colour is used where a present piece of a tile's division shows it, as the counts
    // count it; the colours left in the slots of absent pieces, or of pieces a division lacks,
    // keep no colour in the palette, but every slot is renumbered with the colours that stay.
    // Colours count as used in either raster, and both get the same table, so that the undo
    // copy (what Undo brings back and what a save writes) keeps its colours too. While Undo
    // would bring back the palette backup with the undo copy, the undo copy's numbers are the
    // backup's: a merge must hold in the palette of each raster that uses the colour, and a
    // colour that moves, moves in both palettes. While a change of the grid's size is pending,
    // the undo copy has a size of its own and Undo brings it back whole, with the backup: only
    // the working design is renumbered.
    const bool undoApart = undo.sizeChanged != 0;
    ColourFlags inDesign{}, inUndo{};
    MarkShownColours(designRaster, columns, rows, inDesign);
    if (!undoApart) MarkShownColours(undoRaster, columns, rows, inUndo);
    const bool backupPaired = undo.paletteChanged != 0 && !undoApart;
    PaletteTable& colours = designPalette.colours;
    PaletteTable& undoColours = backupPaired ? paletteBackup.colours : designPalette.colours;
    ColourMap map = IdentityColourMap();
    const auto used = [&](int k) { return inDesign[size_t(k)] || inUndo[size_t(k)]; };
    // Colour `from`'s tiles take colour `to`'s place in both rasters.
    const auto moveFlags = [&](int from, int to) {
        inDesign[size_t(to)] = inDesign[size_t(to)] || inDesign[size_t(from)];
        inUndo[size_t(to)] = inUndo[size_t(to)] || inUndo[size_t(from)];
        inDesign[size_t(from)] = inUndo[size_t(from)] = false;
    };

    // Equal colours merge into the lowest index that carries them.
    for (int a = 0; a < 256; ++a) {
        if (!used(a)) continue;
        for (int j = a + 1; j < 256; ++j) {
            const bool sameInDesign =
                !inDesign[size_t(j)] || colours[size_t(j)].SameColour(colours[size_t(a)]);
            const bool sameInUndo =
                !inUndo[size_t(j)] || undoColours[size_t(j)].SameColour(undoColours[size_t(a)]);
            if (used(j) && sameInDesign && sameInUndo) {
                Redirect(map, uint8_t(j), uint8_t(a));
                moveFlags(j, a);
            }
        }
    }
    // Each gap is filled from the top: the highest used colour moves into it.
    for (int b = 0; b < 256; ++b) {
        if (used(b)) continue;
        int j = 255;
        while (j > b && !used(j)) --j;
        if (j <= b) break;
        for (PaletteTable* table : {&colours, &undoColours}) {
            PaletteEntry& to = (*table)[size_t(b)];
            const PaletteEntry& from = (*table)[size_t(j)];
            to.red = from.red;
            to.green = from.green;
            to.blue = from.blue;
        }
        Redirect(map, uint8_t(j), uint8_t(b));
        moveFlags(j, b);
    }
    RemapPieceColours(designRaster, columns, rows, map);
    if (!undoApart) RemapPieceColours(undoRaster, columns, rows, map);

    int n = 0;
    while (n < 256 && used(n)) ++n;
    designColourCount = n;
    // The count Undo brings back covers every colour of the undo copy as now numbered.
    if (backupPaired) {
        int undoCount = 0;
        for (int k = 0; k < 256; ++k)
            if (inUndo[size_t(k)]) undoCount = k + 1;
        undo.savedDesignColourCount = std::max(undo.savedDesignColourCount, undoCount);
    }
    for (int i = n; i < 256; ++i)
        colours[size_t(i)].red = colours[size_t(i)].green = colours[size_t(i)].blue = 0;
    designPalette.CopyAttributesFrom(tilePalette);
    Window().RefreshDesignPaletteBar();
    Window().ShowPaletteBars();
}
