// The design drawn whole into a picture, as the screen shows it at a zoom (tile size in
// pixels), for the printed picture page and the export.
#pragma once

class CPavelorDoc;
class CTileRaster;

// Draws the working design into `picture` (mode 1, red first, first row at the top), at the
// zoom, with the document's joints and colours. The document is read only: its masks and
// screen raster stay as they are. False, with nothing drawn, for no design or no memory.
bool RenderDesignPicture(const CPavelorDoc& doc, int zoom, CTileRaster& picture);
