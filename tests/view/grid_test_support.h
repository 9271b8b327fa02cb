// Helpers of the grid tests: a piece style, and the folder pictures are written to.
#pragma once

#include "platform/drawing.h"
#include "support/test_folders.h"
#include "view/print/grid_outlines.h"

#include <QDir>
#include <QString>

// The build folder's pictures/, made when missing.
inline QString PictureFolder() {
    const QString folder = TestBinFolder() + "/../pictures";
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// Pieces filled white (or, with fill set, in a colour of their own per design colour) and
// labelled with a letter per colour, A for 0, B for 1 and so on, in a font whose height
// follows the label font slot.
class LetterStyle final : public GridPieceStyle {
  public:
    explicit LetterStyle(bool fill = false, int fontHeight = 500)
        : fill_(fill), fontHeight_(fontHeight) {}

    // A colour per design colour, distinct for the first eight.
    static COLORREF ColourOf(uint8_t colour) {
        static constexpr COLORREF kColours[8] = {
            MakeColorRef(230, 120, 110), MakeColorRef(120, 190, 120), MakeColorRef(120, 150, 230),
            MakeColorRef(230, 200, 90),  MakeColorRef(190, 120, 200), MakeColorRef(90, 200, 200),
            MakeColorRef(200, 160, 120), MakeColorRef(160, 160, 160)};
        return kColours[colour % 8];
    }
    CBrush PieceBrush(uint8_t colour) const override {
        return fill_ ? CBrush::Solid(ColourOf(colour)) : CBrush::Solid(MakeColorRef(255, 255, 255));
    }
    void DrawLabel(CDC& dc, const GridLabel& label) const override {
        const LogFontRecord previous =
            dc.SelectObject(MakeLogFont(fontHeight_ * 4 / (4 + label.fontSlot * 2)));
        dc.DrawText(QString(QChar('A' + label.colour % 26)), label.rect,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        dc.SelectObject(previous);
    }

  private:
    bool fill_;
    int fontHeight_;
};
