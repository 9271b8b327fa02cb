// CPavelorView: the window onto the design. Every paint has the renderer draw the visible tiles
// into the document's screen raster, which reaches the widget through an image over the same
// bytes; the plate outlines follow. The view scrolls in whole tiles (view_scrolling.h).
#pragma once

#include "model/symbol_images.h"
#include "view/view/view_scrolling.h"

#include <QAbstractScrollArea>

class CPavelorDoc;
class QPainter;

class CPavelorView : public QAbstractScrollArea {
  public:
    explicit CPavelorView(CPavelorDoc& doc, QWidget* parent = nullptr);

    // After the document changed what is shown: re-centres after a zoom step, sets the scroll
    // bars and repaints.
    void OnUpdate();
    // The design's drawing common to every paint: the visible tiles into the screen raster, at
    // the given client size. False when there is no design.
    bool RenderVisibleTiles(int clientWidth, int clientHeight);
    // One scroll step of the vertical or the horizontal bar.
    void OnVScroll(ScrollCode code, int thumb);
    void OnHScroll(ScrollCode code, int thumb);

    int firstColumn = 0;
    int firstRow = 0;
    // The renderer switches of the last drawing, which the tools' hit tests reuse.
    bool seamJoints = false;
    bool texturesShown = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    ViewGeometry Geometry() const;
    void ApplyBars();
    void OnBarAction(Qt::Orientation orientation, int action);
    void DrawPlates(QPainter& painter);
    // The selection shapes follow the view's origin (a scroll step then repaints).
    void AfterScroll(ScrollCode code, int oldColumn, int oldRow);
    void ShiftShapes(int oldColumn, int oldRow);

    CPavelorDoc& doc_;
    bool applyingBars_ = false;
    QtSymbolRasteriser symbolRasteriser_;
};
