// The readable source of a palette that comes with the program: "key = value" lines (name,
// second-name, kind, units-per-pack, tile-size, joint-width) and one line per colour,
// "colour = red green blue ; reference ; symbol ; price", filling colours 0, 1, ... in order.
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <QString>

class C2Palette;

// Resets the palette and fills it from the source. On a malformed line returns false with the
// line's number in error; the palette is then left reset.
bool ParsePaletteSource(const QString& text, C2Palette& palette, QString* error);
