// The palette pages: under a title with the palette's name and colour count, every colour of
// the tile palette with a swatch showing its symbol, its reference and its red, green and
// blue. The same layout gives each page's colours to the drawing and to the page count.
#pragma once

#include "view/print/info_page.h"

#include <QDateTime>

class CDC;
class CPavelorDoc;
struct PrintMetrics;

// The UI text closing the title: the word after the colour count.
constexpr int kPalettePageColoursText = 2494;

// Swatch lines on one page: the lowest line ends inside the page; 0 when not one fits.
int PaletteColoursPerPage(const PrintMetrics& metrics);
// The tile colours that page `page` (from 1) lists, of tileColourCount.
PageColourRange PalettePageColours(const PrintMetrics& metrics, int page, int tileColourCount);
// Pages for the tile colours: at least 1; 0 when a page cannot hold one line.
int PalettePageCount(const PrintMetrics& metrics, int tileColourCount);

// Draws palette page `page` (from 1) in print units, dated `when`; the device context's pen,
// brush and font are given back as they were.
void PrintPalettePage(CDC& dc, const CPavelorDoc& doc, const PrintMetrics& metrics, int page,
                      const QDateTime& when);
