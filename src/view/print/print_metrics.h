// The measures of a printed page in print units (the document's length units: hundredths of a
// millimetre or thousandths of an inch, y growing upward), and the page counts of the jobs that
// are drawn in them.
#pragma once

#include "view/print/print_types.h"

class CDC;
class CPavelorDoc;

struct PrintMetrics {
    int pageWidth = 0;   // printable width
    int pageHeight = 0;  // printable height
    int margin = 0;      // 1000 (metric) or 393 (imperial)
    int jointPenWidth = 0;
    int textUnit = 0;  // 600 (metric) or 236 (imperial)
    int pageCount = 0;
    int currentPage = 0;  // 1-based
    int swatchSize = 0;   // 1000 (metric) or 400 (imperial)
    int tilesAcross = 0;  // tiles of one grid page, not print units
    int tilesDown = 0;
};

// The mapping mode of a unit system (the document's `unites`): MM_HIENGLISH for imperial,
// MM_HIMETRIC for anything else.
int PrintMapMode(int unitSystem);

// The metrics of a page whose printable area is widthMm x heightMm whole millimetres, for a
// unit system, a joint width and a label mode. The joint pen is capped at 0.8 mm (31 thousandths
// of an inch) except under the colour fill, which prints the full joint. Counts stay 0.
PrintMetrics PrintMetricsFor(int unitSystem, int jointWidth, PrintLabelMode mode, int widthMm,
                             int heightMm);
// The same for the document's settings and the printable area the device reports.
PrintMetrics PrintMetricsOf(const CPavelorDoc& doc, const CDC& dc);
PrintMetrics PrintMetricsOf(const CPavelorDoc& doc, int widthMm, int heightMm);

// The grid pages of the plates in the document's chosen range (printFrom .. printTo): each such
// plate gets its first and last printed page, the document keeps the grid margin
// (printMargin), the metrics the tiles per page and the count. 0 when not one tile fits on the
// page (nothing is numbered then) or no plate lies in the range.
int CountGridPages(CPavelorDoc& doc, PrintMetrics& metrics);

// Information pages for k design colours in use: one, and more when the colour blocks do not
// fit on the first; 0 when a page cannot hold one block (the layout of info_page.h).
int CountInfoPages(int coloursInUse, PrintMetrics& metrics);
// Palette pages for the tile colours: one, and more when the swatch lines do not fit; 0 when
// the page cannot hold one line (the layout of palette_page.h).
int CountPalettePages(int tileColourCount, PrintMetrics& metrics);
