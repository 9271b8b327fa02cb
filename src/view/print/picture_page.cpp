#include "view/print/picture_page.h"

#include "document/pavelor_doc.h"
#include "document/report/design_picture.h"
#include "platform/drawing.h"
#include "view/print/grid_label_style.h"

#include <algorithm>
#include <cmath>

PicturePlacement PlacePicture(PavingPattern pattern, int columns, int rows, int zoom,
                              int viewHeight, int pageWidth, int pageHeight, int dpiX, int dpiY) {
    PicturePlacement place;
    if (columns <= 0 || rows <= 0) return place;
    const int height = std::max(1, viewHeight);
    place.zoom = std::max(1, std::min({zoom, height / columns, height / rows}));
    place.drawnWidth = PatternWidth(pattern, place.zoom, columns, 1);
    place.drawnHeight = PatternHeight(pattern, place.zoom, rows, 1);
    const int area = pageHeight - kPictureFooterHeight;
    if (place.drawnWidth <= 0 || place.drawnHeight <= 0 || pageWidth <= 0 || area <= 0) {
        return place;
    }
    // Device pixels per drawn pixel across, and down so that the drawing keeps its shape.
    const double aspect = dpiX > 0 && dpiY > 0 ? double(dpiY) / dpiX : 1.0;
    const double scale = std::min(double(pageWidth) / place.drawnWidth,
                                  double(area) / (place.drawnHeight * aspect));
    const int width = std::max(1, TruncateToInt(place.drawnWidth * scale));
    const int height2 = std::max(1, TruncateToInt(place.drawnHeight * scale * aspect));
    const int left = (pageWidth - width) / 2;
    const int top = (area - height2) / 2;
    place.target = CRect(left, top, left + width, top + height2);
    return place;
}

void DrawPicturePage(CDC& dc, const CPavelorDoc& doc, int viewHeight) {
    const int pageWidth = dc.GetDeviceCaps(HORZRES);
    const int pageHeight = dc.GetDeviceCaps(VERTRES);
    const PicturePlacement place =
        PlacePicture(doc.pavingPattern, doc.columns, doc.rows, doc.zoom, viewHeight, pageWidth,
                     pageHeight, dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    CTileRaster picture;
    if (!place.target.IsRectEmpty() && RenderDesignPicture(doc, place.zoom, picture))
        dc.StretchDrawRgb({picture.data, picture.width, picture.height, false}, place.target);
    // The footer: the title from the middle of the page, in the band below the picture.
    const LogFontRecord previous = dc.SelectObject(PrintFont(kPictureFooterHeight));
    dc.TextOut(pageWidth / 2, pageHeight - kPictureFooterHeight, doc.title);
    dc.SelectObject(previous);
}
