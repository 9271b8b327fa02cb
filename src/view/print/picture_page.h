// The picture page: the whole design fitted to the sheet in the printer's device pixels, with
// the document's title in a footer band below it.
#pragma once

#include "model/raster/numeric.h"
#include "platform/geometry.h"

class CDC;
class CPavelorDoc;

// The height in device pixels of the footer band, and of its font.
constexpr int kPictureFooterHeight = 70;

// Where the picture lands: the zoom it is drawn at (tile size in pixels, the document's zoom
// lowered so that the design fits the view's height, at least 1), the size of that drawing and
// the device rectangle it is stretched into (centred in the page above the footer, keeping the
// design's proportions on paper of dpiX x dpiY).
struct PicturePlacement {
    int zoom = 1;
    int drawnWidth = 0;
    int drawnHeight = 0;
    CRect target;
};
PicturePlacement PlacePicture(PavingPattern pattern, int columns, int rows, int zoom,
                              int viewHeight, int pageWidth, int pageHeight, int dpiX, int dpiY);

// Draws the picture page of the working design, with the labels of the display mode and the
// textured tiles as the screen shows them. Its zoom, rasters and masks are left as they are;
// the statistics are recounted, the design palette's symbol images, built at the picture's
// zoom, are left stale for the screen, and the texture images are made at the picture's tile
// size (the screen's next drawing makes its own again).
void DrawPicturePage(CDC& dc, CPavelorDoc& doc, int viewHeight);
