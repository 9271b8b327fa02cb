// The face of a palette bar: 30 colour swatches of one page of a palette and the previous- and
// next-page arrows, composed in an RGB raster of the bar's size. Which colour a slot holds and
// whether an arrow leads anywhere are plain functions, shared by the painting and the frame's
// button handling.
#pragma once

#include "model/palette/palette_entry.h"
#include "model/render/render.h"
#include "platform/geometry.h"

#include <array>

class CTileRaster;

inline constexpr int kSwatchesPerPage = 30;
inline constexpr int kPaletteBarButtons = 32;
inline constexpr int kPreviousPageButton = 30;
inline constexpr int kNextPageButton = 31;
inline constexpr int kPaletteBarBorder = 5;
inline constexpr int kPaletteBarButtonWidth = 26;
inline constexpr int kPaletteBarWidth = 2 * kPaletteBarBorder + 858;
inline constexpr int kPaletteBarHeight = 2 * kPaletteBarBorder + 23;

// The colour index that slot `slot` of page `page` shows from a palette of `count` colours (at
// most 256), -1 when the slot is empty or not a swatch.
int SlotColour(int slot, int page, int count);
bool HasPreviousPage(int page);
// Whether the next page holds a colour: with exactly 30 colours there is none.
bool HasNextPage(int page, int count);

// Button `button`'s rectangle in the bar (left, top, right, bottom in widget pixels).
CRect PaletteButtonRect(int button);

struct PaletteBarFace {
    const PaletteTable* colours = nullptr;
    int count = 0;
    int page = 0;
    std::array<int, kSwatchesPerPage> selected{};
    RenderColours renderColours;
};

// Paints the whole face into `image` (created as an RGB raster of the bar's size).
void PaintPaletteBarFace(CTileRaster& image, const PaletteBarFace& face);
