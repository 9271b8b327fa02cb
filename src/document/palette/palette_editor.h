// The palette editor of the document: filling the palette grid from the tile palette, and the
// grids and blend table the document keeps between showings (CPavelorDoc::EditTilePalette and
// CPavelorDoc::ApplyTilePaletteGrid are in palette_editor.cpp).
#pragma once

#include "document/dialogs/blend_dialogs.h"
#include "document/palette/palette_grid.h"

class C2Palette;

// The grids the document owns: they keep their cells when their dialog closes and are filled
// and read with no window.
struct DocumentGrids {
    CGridCtrl2 palette;
    CGridCtrl blend;
    CMelange blendTable;  // shows the blend grid

    DocumentGrids() { blendTable.grid = &blend; }
};

// Fills the palette grid with colours 0 .. count - 1 of the tile palette: the heading row, then
// one row per colour, each remembering its colour. The symbol fonts of those colours get the
// height -14 in the palette itself, as the grid shows them.
void FillPaletteGrid(CGridCtrl2& grid, C2Palette& tilePalette, int count);
