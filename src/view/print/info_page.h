// The information pages: on page 1 the facts of the design and its total cost, then, over as
// many pages as needed, every design colour in use with a swatch, its label, its name and cost
// and its piece counts. Each colour takes a block of three lines (name and cost, whole tiles
// and halves, then quarters and quarter triangles); the same layout gives each page's colours
// to the drawing and to the page count, so that every colour in use prints once, inside the
// page.
#pragma once

#include <QDateTime>

class CDC;
class CPavelorDoc;
struct PrintMetrics;

// Colours in use numbered first .. end - 1 (in the order of ColoursInUse).
struct PageColourRange {
    int first = 0;
    int end = 0;
    friend bool operator==(const PageColourRange&, const PageColourRange&) = default;
};

// The top of the first colour block of a page, in print units (negative: below the top edge).
int InfoPageFirstBlockY(const PrintMetrics& metrics, int page);
// The height of a colour block and how far below its top it reaches.
int InfoBlockPitch(const PrintMetrics& metrics);
int InfoBlockExtent(const PrintMetrics& metrics);
// How many colour blocks page 1 and every later page hold.
int InfoColoursOnPage(const PrintMetrics& metrics, int page);
// The colours in use that page `page` (from 1) lists, of coloursInUse.
PageColourRange InfoPageColours(const PrintMetrics& metrics, int page, int coloursInUse);
// Pages for coloursInUse colours: at least 1; 0 when a page cannot hold the header of page 1
// or one colour block.
int InfoPageCount(const PrintMetrics& metrics, int coloursInUse);

// Draws information page `page` (from 1) in print units, dated `when`. The device context's
// pen, brush and font are given back as they were.
void PrintInfoPage(CDC& dc, const CPavelorDoc& doc, const PrintMetrics& metrics, int page,
                   const QDateTime& when);
