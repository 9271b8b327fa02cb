// The document's palette grid: the table the palette editor shows, one row per tile colour
// (number, swatch, reference, symbol, red, green, blue, price) below a heading row. It counts
// its colour rows, keeps the palette it was filled from and remembers for each row the colour
// of that palette it came from (so that fonts and texture names follow their colour through
// inserted and deleted rows), numbers its rows as the colours they will be, and keeps each
// row's swatch in step with its red, green and blue cells whenever one of them changes.
#pragma once

#include "model/palette/palette.h"
#include "platform/grid/grid_ctrl.h"

#include <QString>

// Columns of the palette grid.
namespace PaletteGridColumn {
constexpr int kIndex = 0;
constexpr int kSwatch = 1;
constexpr int kReference = 2;
constexpr int kSymbol = 3;
constexpr int kRed = 4;
constexpr int kGreen = 5;
constexpr int kBlue = 6;
constexpr int kPrice = 7;  // the price of one pack
constexpr int kCount = 8;
}  // namespace PaletteGridColumn

// The background of a faulty reference or symbol cell, and of a sound one.
constexpr COLORREF kPaletteCellFaulty = MakeColorRef(192, 0, 0);
constexpr COLORREF kPaletteCellSound = MakeColorRef(255, 255, 255);

// A colour component typed into the grid: its integer value limited to 0 .. 255; a text that
// is not a number counts as 0.
int PaletteComponent(const QString& text);

class CGridCtrl2 : public CGridCtrl {
  public:
    CGridCtrl2();

    // The number of colour rows below the heading row.
    int colourRows = 0;
    // The palette the rows were filled from, names and sizes included: what the first table
    // taken starts from. Once one is taken (`taken`), the rows stand for the tile palette's
    // colours.
    PaletteRecord source;
    int sourceCount = 0;  // the colours of `source` the rows were filled with
    bool taken = false;
    // The rows were filled from a palette file that is to replace the tile palette: the
    // first table taken leaves something of the palette to save only where its rows were
    // edited.
    bool fromPaletteFile = false;

    // The tile colour a row was filled from; -1 for a row the user inserted.
    void SetRowSource(int row, int colour);
    int RowSource(int row) const;

    // Column 0 of every colour row shows the colour index the row stands for, from 0.
    void NumberRows();

    // The swatch of a colour row takes the colour of its red, green and blue cells and is
    // read-only.
    void UpdateSwatch(int row);
    // The colour of a row's red, green and blue cells.
    COLORREF RowColour(int row) const;
};
