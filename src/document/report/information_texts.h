// The pieces of text that the information dialog, the text report and the information pages
// share: which colours are in use, how a colour is labelled and named, its piece counts, and
// the real size of the design.
#pragma once

#include "model/palette/palette_entry.h"
#include "platform/colour.h"

#include <QString>

#include <utility>
#include <vector>

class CPavelorDoc;
struct ColourStatistics;

inline COLORREF ColorRefOf(const PaletteEntry& entry) {
    return MakeColorRef(entry.red, entry.green, entry.blue);
}

// The design colours with a present piece in the last count, in increasing order.
std::vector<int> ColoursInUse(const CPavelorDoc& doc);

// The label of a design colour by the print label mode: its index (colour index, colour fill),
// the index of the tile colour with the same red, green and blue or "?" (tile number), its
// symbol or "?" when it has none (symbol).
QString ColourLabel(const CPavelorDoc& doc, int colour);
// " : <reference>" when the colour has a reference, else " : R = r, G = g, B = b" (UI texts
// 567-569).
QString ColourNameText(const CPavelorDoc& doc, int colour);

// The parts whose count is not 0, as "n word" joined by " + ": (count, UI text id) pairs.
QString JoinedCounts(const std::vector<std::pair<int, int>>& parts);
// Whole tiles, straight halves and diagonal halves of a colour (UI texts 343, 852, 845).
QString WholeAndHalvesText(const ColourStatistics& statistics, int colour);
// Quarters and quarter triangles of a colour (UI texts 846, 847).
QString QuartersText(const ColourStatistics& statistics, int colour);

// A cost in the design's currency (the money setting): "12.34 Euros".
QString CostText(const CPavelorDoc& doc, double cost);
// "Cost = 12.34 Euros" of a design colour, and "Total cost = 123.45 Euros" (UI texts 3434,
// 3435).
QString ColourCostText(const CPavelorDoc& doc, int colour);
QString TotalCostText(const CPavelorDoc& doc);

// The UI text of the label mode (840-843) and of the laying method (537, 538).
int LabelModeText(int printLabelMode);
int LayingMethodText(int filet);

// The plain grid's real size (columns and rows times the pitch) in the large unit, and the
// area of the present tiles in its square.
struct GridRealSize {
    double width = 0;
    double height = 0;
    double area = 0;
};
GridRealSize GridRealSizeOf(const CPavelorDoc& doc);
// Tile size and joint width in the small unit.
double SmallUnitLength(const CPavelorDoc& doc, int length);
