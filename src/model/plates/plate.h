// A plate: a rectangular block of tiles laid as one unit and printed on its own laying-grid
// pages. The document cuts its design into plates and rebuilds them rather than storing them;
// the view draws each plate's outline and number over the design.
#pragma once

#include "platform/colour.h"

#include <cstdint>

class CArchive;
class CDC;

class CPlaque {
  public:
    CPlaque() = default;
    virtual ~CPlaque() = default;

    // Plates store nothing: the document rebuilds them.
    virtual void Serialize(CArchive& archive);

    // Draws the plate's outline, and its number when numbersShown, for tiles of a pixels seen
    // from column firstVisibleColumn and row firstVisibleRow of a design of columns x rows
    // tiles, shifted by (xOffset, yOffset); the tile size is a / divisor. The outline is
    // black when outlineBlack, else outlineColour; thick doubles its width. A plate that
    // holds no tile of the design draws nothing. Returns 1.
    virtual int Draw(CDC& dc, int a, int columns, int rows, bool outlineBlack, bool numbersShown,
                     int firstVisibleColumn, int firstVisibleRow, int xOffset, int yOffset,
                     bool thick, int divisor);

    int32_t number = 0;
    COLORREF outlineColour = MakeColorRef(255, 0, 0);
    int32_t pattern = 0;  // the PavingPattern when the plate was made
    int32_t firstPage = -1;
    int32_t lastPage = -1;
    double endColumn = 0;  // one past the last column
    double endRow = 0;     // one past the last row
    double firstColumn = 0;
    double firstRow = 0;
};
