/*
 * Converts between the stored font record and QFont, runs the font dialog on the record, and draws
 * a line of text into a one-byte mask. ChooseFont hands the dialog FontOfLogFont of the record and
 * turns the chosen QFont back with LogFontOfFont. BuildTextMask measures the text on a one-pixel
 * probe, checks that size, then draws the text at that extent and reads the pixels back.
 */
#include "document/edit/text_font.h"

#include "document/document_limits.h"
#include "document/document_window.h"
#include "model/raster/tile_raster.h"
#include "platform/drawing_painter.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Screen pixels of a point-sized font.
double ScreenPixelsPerPoint() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 96 dpi when there is no screen or it reports none; 96 / 72 makes a 12-point
    // font 16 pixels.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return (dpi > 0 ? dpi : 96.0) / 72.0;
}

}  // namespace

LogFontRecord LogFontOfFont(const QFont& font) {
    LogFontRecord record;
    // A font set in points has no pixel size (pixelSize() returns -1), so its points are turned
    // into pixels instead.
    double pixels = font.pixelSize();
    if (pixels <= 0) pixels = font.pointSizeF() * ScreenPixelsPerPoint();
    // Rounded, held to 1..100000 and negated: 12 points at 96 dpi gives 16, stored as -16.
    record.lfHeight = -std::max(1, int(std::lround(std::min(pixels, 1e5))));
    record.lfWeight = font.weight();
    record.lfItalic = font.italic() ? 1 : 0;
    record.lfUnderline = font.underline() ? 1 : 0;
    record.lfStrikeOut = font.strikeOut() ? 1 : 0;
    if (font.styleStrategy() & QFont::NoAntialias) record.lfQuality = NONANTIALIASED_QUALITY;
    record.SetFaceName(font.family());
    return record;
}

QFont FontOfLogFont(const LogFontRecord& record) {
    QFont font;
    if (!record.FaceName().isEmpty()) font.setFamily(record.FaceName());
    // Either sign of height reads as the same pixel size.
    if (record.lfHeight != 0) font.setPixelSize(std::clamp(std::abs(record.lfHeight), 1, 100000));
    if (record.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(record.lfWeight, 1, 1000)));
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    if (record.lfQuality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool DocumentWindow::ChooseFont(LogFontRecord& font, bool startFromFont) {
    bool ok = false;
    // Without startFromFont the dialog opens on its own default font; the record changes only when
    // the user confirms.
    const QFont chosen =
        startFromFont ? QFontDialog::getFont(&ok, FontOfLogFont(font)) : QFontDialog::getFont(&ok);
    if (ok) font = LogFontOfFont(chosen);
    return ok;
}

TextMaskResult BuildTextMask(const LogFontRecord& chosen, const QString& text, CTileRaster& mask) {
    // The glyphs are drawn with hard edges, whatever the font asks for: a smoothed edge pixel
    // is never pure black, so at small sizes a smoothed glyph would leave only scattered
    // pixels of its strokes, or none.
    LogFontRecord font = chosen;
    font.lfQuality = NONANTIALIASED_QUALITY;
    CSize extent;
    {
        // The probe only gives the painter a device to measure the text against.
        QImage probe(1, 1, QImage::Format_RGB32);
        CPainterDC dc(probe);
        dc.SelectObject(font);
        extent = dc.GetTextExtent(text);
    }
    // An empty text gives width 0: the mask is made 0 wide and nothing is drawn.
    const int w = text.isEmpty() ? 0 : std::max(extent.cx, 0);
    const int h = std::max(extent.cy, 0);
    // With width 0 the design-size test is skipped, so the height is checked on its own.
    if (w > 0 && !DesignSizeAllowed(w, h)) return TextMaskResult::TooLarge;
    if (h > kMaxDesignSide) return TextMaskResult::TooLarge;

    CTileRaster made;
    if (!made.Create(0, w, h)) return TextMaskResult::NoMemory;
    if (w > 0 && h > 0) {
        QImage bitmap(w, h, QImage::Format_RGB32);
        if (bitmap.isNull()) return TextMaskResult::NoMemory;
        bitmap.fill(Qt::white);
        {
            QPainter painter(&bitmap);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            CPainterDC dc(painter);
            dc.SelectObject(font);
            dc.SetTextColor(MakeColorRef(0, 0, 0));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(0, 0, text);
        }
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if ((line[x] & 0xFFFFFFu) == 0) made.SetByte(x, y, 1);
        }
    }
    // `mask` is replaced only here, after every step has succeeded.
    mask = std::move(made);
    return TextMaskResult::Made;
}
