// The text tool's font: the stored font record and the QFont of the font dialog, each made
// from the other, and the text mask drawn in it.
#pragma once

#include "platform/logfont.h"

#include <QFont>
#include <QString>

class CTileRaster;

// The record of a font as the font dialog gives it: face, pixel height (as a character
// height, negative), weight, italic, underline, strike-out, and hard edges when the font asks
// for no antialiasing.
LogFontRecord LogFontOfFont(const QFont& font);
// The font the font dialog starts from.
QFont FontOfLogFont(const LogFontRecord& record);

enum class TextMaskResult { Made, TooLarge, NoMemory };

// Draws the text black on white at (0, 0) in the font with hard glyph edges (never smoothed,
// whatever the font's quality), into a bitmap as large as the text's extent, and makes `mask`
// a one-byte raster of that size: 1 where a pixel reads back pure black, 0 elsewhere. An empty text
// gives a mask of width 0. A mask larger than a design may be (TooLarge) or without memory leaves
// `mask` as it was.
TextMaskResult BuildTextMask(const LogFontRecord& font, const QString& text, CTileRaster& mask);
