// One laying-grid page: the header and date line, the neighbouring pages' numbers and arrows,
// the ruler numbers and every tile of the part of the plate that the page shows, in print
// units (the device context in the mapping mode of the document's units).
#pragma once

#include "view/print/grid_layout.h"
#include "view/print/grid_outlines.h"
#include "view/print/grid_page_furniture.h"

#include <QDateTime>
#include <QString>

class CDC;
class CTileRaster;

// What every page of a grid job shares.
struct GridPageJob {
    GridPageFrame frame;
    GridPageFonts fonts;
    GridPens pens;
    PavingPattern pattern = PavingPattern::Squares;
    LayingMethod method = LayingMethod::Direct;
    int designRows = 0;
    int pitch = 0;
    int tilesAcross = 0;
    int tilesDown = 0;
    bool rulers = false;
    QString gridWord;  // UI text 539
    QString title;
    QDateTime when;
};

// The plate a page belongs to, with the job's number of its first page.
struct GridPagePlate {
    int number = 0;
    GridPlateBounds bounds;
    int firstPage = 1;
};

// The lists a page is drawn from, kept by a job from page to page so that a page allocates
// nothing that the last one had.
struct GridPageScratch {
    std::vector<GridTilePlace> places;
    std::vector<GridLabel> labels;
};

// Draws page `page` of the job (1-based over the whole job) of the plate, its tiles read from
// the committed design. Returns false, drawing nothing, when the plate has no such page.
// The device context's pen, brush, font, text colour and background mode are given back.
bool DrawGridPage(CDC& dc, const GridPageJob& job, const GridPagePlate& plate, int page,
                  const CTileRaster& design, const GridPieceStyle& style,
                  GridPageScratch* scratch = nullptr);
