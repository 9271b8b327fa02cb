/*
 * Composes a palette bar's picture in an RGB raster and answers which colour each slot shows.
 * PaintPaletteBarFace fills the bar grey, paints every swatch and the arrows of the pages that
 * exist, then draws the selection marks on top. SlotColour and HasNextPage decide what is filled.
 * PaletteButtonRect places every button, and the widget's click test uses the same rectangles.
 */
#include "view/frame/palette_bar_face.h"

#include "model/raster/tile_raster.h"

#include <algorithm>

namespace {

// A rectangle of the raster: columns left .. right - 1, image rows firstRow .. endRow - 1.
CRect Cells(int left, int firstRow, int right, int endRow) {
    // endRow goes into the CRect's top field and firstRow into its bottom; every rectangle passed
    // to the raster here is built this way.
    return CRect{left, endRow, right, firstRow};
}

RgbColour ColourOf(const PaletteEntry& entry) {
    return RgbColour{entry.red, entry.green, entry.blue};
}

void PaintArrow(CTileRaster& image, int x0, int y0, int s, bool left, const RenderColours& c) {
    // Sixteenths, eighths and quarters of the side, rounded after the multiplication so that
    // the shaft meets the head's point at any side.
    const auto part = [s](int n, int d) { return n * s / d; };
    const RgbColour ink = c.defaultInk, grey = c.grey;
    image.FillRect(ink, Cells(x0 + part(1, 4), y0 + part(8, 16), x0 + part(3, 4),
                              y0 + part(11, 16)));
    // The head is two eighths wide: columns 2/8 to 4/8 of the side for the left arrow and 6/8 to
    // 8/8 for the right. Its upper and lower halves are triangles split between ink and grey.
    const int head = left ? 2 : 6;
    const CRect upper = Cells(x0 + part(head, 8), y0 + part(3, 8), x0 + part(head + 2, 8),
                              y0 + part(5, 8));
    const CRect lower = Cells(x0 + part(head, 8), y0 + part(5, 8), x0 + part(head + 2, 8),
                              y0 + part(7, 8));
    if (left) {
        image.FillRectAntiDiagonalSplit(ink, grey, upper);
        image.FillRectDiagonalSplit(grey, ink, lower);
    } else {
        image.FillRectDiagonalSplit(ink, grey, upper);
        image.FillRectAntiDiagonalSplit(grey, ink, lower);
    }
}

}  // namespace

int SlotColour(int slot, int page, int count) {
    if (slot < 0 || slot >= kSwatchesPerPage || page < 0) return -1;
    // Slot 5 of page 2 is colour 65, and with 64 colours that slot is empty (-1). A palette of
    // more than 256 colours is treated as 256.
    const int c = slot + kSwatchesPerPage * page;
    return c < std::min(count, 256) ? c : -1;
}

bool HasPreviousPage(int page) {
    return page > 0;
}

bool HasNextPage(int page, int count) {
    // With 300 colours page 7 (210 to 239) has a next page, but page 8 (240 to 255) does not,
    // since 270 is not below 256.
    return (page + 1) * kSwatchesPerPage < std::min(count, 256);
}

CRect PaletteButtonRect(int button) {
    // The arrows stand apart from the swatches by half a button.
    const int gap = button >= kSwatchesPerPage ? kPaletteBarButtonWidth / 2 : 0;
    // Button 29 spans 759 to 785. Button 30 starts 13 pixels later, at 798, and button 31 at 824;
    // each is 26 wide and runs from row 5 to 28.
    const int left = kPaletteBarBorder + button * kPaletteBarButtonWidth + gap;
    return CRect{left, kPaletteBarBorder, left + kPaletteBarButtonWidth,
                 kPaletteBarHeight - kPaletteBarBorder};
}

void PaintPaletteBarFace(CTileRaster& image, const PaletteBarFace& face) {
    const RenderColours& c = face.renderColours;
    image.FillRgb(c.grey);
    for (int i = 0; i < kPaletteBarButtons; ++i) {
        const CRect b = PaletteButtonRect(i);
        // s is the button width less a pixel on each side, 24, and the swatch is a square of that
        // side.
        const int s = b.right - b.left - 2;
        const int y0 = b.top;
        const CRect swatch = Cells(b.left + 1, y0, b.right - 1, y0 + s);
        if (i < kSwatchesPerPage) {
            const int colour = SlotColour(i, face.page, face.count);
            // Empty slots, and every slot when there is no palette, keep the grey background.
            if (colour >= 0 && face.colours) {
                image.FillRect(ColourOf((*face.colours)[size_t(colour)]), swatch);
                image.DrawTwoToneRect(c.background, c.locateProbe, swatch);
            }
        } else {
            image.FillRect(c.grey, swatch);
            // The arrow buttons are cleared to grey and show an arrow only when its page exists;
            // button 30 points left.
            const bool shown = i == kPreviousPageButton ? HasPreviousPage(face.page)
                                                         : HasNextPage(face.page, face.count);
            if (shown) PaintArrow(image, b.left + 1, y0, s, i == kPreviousPageButton, c);
        }
    }
    // This second pass puts the marks over the swatch frames: a solid ink square, a dashed one
    // inside it and a solid ink one inside that. A marked slot is framed even when it holds no
    // colour.
    for (int i = 0; i < kSwatchesPerPage; ++i) {
        if (!face.selected[size_t(i)]) continue;
        const CRect b = PaletteButtonRect(i);
        const int w = b.right - b.left, y0 = b.top;
        image.DrawTwoToneRect(c.defaultInk, c.defaultInk,
                              Cells(b.left + 1, y0 + 1, b.right - 1, y0 + w - 2));
        image.DrawDashedRect(c.background, c.defaultInk,
                             Cells(b.left + 2, y0 + 1, b.right - 2, y0 + w - 3));
        image.DrawTwoToneRect(c.defaultInk, c.defaultInk,
                              Cells(b.left + 3, y0 + 2, b.right - 3, y0 + w - 3));
    }
}
