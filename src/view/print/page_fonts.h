// What the information and palette pages share: their fonts, the date in the page's corner
// and the swatch of a colour with its label.
#pragma once

#include "platform/drawing.h"

#include <QDateTime>

struct PrintMetrics;

// The font of the text lines (one text unit high), of the date and of the swatch labels.
LogFontRecord PageTextFont(const PrintMetrics& metrics);
LogFontRecord PageDateFont(const PrintMetrics& metrics);
LogFontRecord PageLabelFont(const PrintMetrics& metrics);
// A copy of a stored symbol font at the label height.
LogFontRecord PageSymbolFont(const LogFontRecord& stored, const PrintMetrics& metrics);

// The date "dd/mm/yy hh:mm" in the date font, in the rectangle; the text font is selected after.
void DrawPageDate(CDC& dc, const PrintMetrics& metrics, const CRect& box, const QDateTime& when);

// A swatch of `colour` with its top-left corner at (x, y), outlined in the current pen, and
// the label centred in it in `font` and the contrasting text colour; the text font and black
// text are selected after.
void DrawPageSwatch(CDC& dc, const PrintMetrics& metrics, int x, int y, COLORREF colour,
                    const QString& label, const LogFontRecord& font);
