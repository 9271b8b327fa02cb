// CPaletteBar: one of the two palette bars at the bottom of the main window. It shows a page of
// 30 swatches of its palette with the paging arrows, marks the selected swatch and, when the
// document says so, writes a label on each swatch. A click sends the button's command to the
// frame. Painting reads the document only: it changes nothing that is saved.
#pragma once

#include "model/raster/tile_raster.h"
#include "platform/logfont.h"
#include "view/frame/palette_bar_face.h"

#include <QWidget>

#include <array>
#include <functional>

class CPavelorDoc;

class CPaletteBar : public QWidget {
  public:
    enum class Kind { Design, Tile };

    CPaletteBar(Kind kind, QWidget* parent = nullptr);

    void SetDocument(const CPavelorDoc* doc) { doc_ = doc; }
    Kind BarKind() const { return kind_; }
    // The command of button 0; the others follow.
    int FirstCommand() const;
    // The number of colours of the bar's palette in the document (0 without one).
    int ColourCount() const;

    int page = 0;
    std::array<int, kSwatchesPerPage> selected{};
    // The colour index of the selected swatch, -1 for none.
    int SelectedColour() const;
    void ClearSelection() { selected.fill(0); }

    // Receives the command of a clicked button.
    std::function<void(int command)> onCommand;

    // The label written on the swatch of colour c, empty for none, and its font: the default
    // face at a cell height of 17 pixels, or for a symbol the symbol's own font at the height
    // that the longest symbol of the tile palette allows.
    QString LabelOf(int c) const;
    LogFontRecord LabelFontOf(int c) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The tile colour that colour c of the bar's palette stands for, -1 for none.
    int TileColourOf(int c) const;

    Kind kind_;
    const CPavelorDoc* doc_ = nullptr;
    CTileRaster face_;
};
