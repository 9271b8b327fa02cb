// CPavelorView: the window onto the design. Every paint has the renderer draw the visible tiles
// into the document's screen raster, which reaches the widget through an image over the same
// bytes; the plate outlines follow. The view scrolls in whole tiles (view_scrolling.h).
#pragma once

#include "model/palette/symbol_images.h"
#include "view/design_view/selection_rules.h"
#include "view/design_view/symbols_ahead.h"
#include "view/design_view/view_scrolling.h"

#include "model/palette/palette.h"
#include "model/render/render.h"
#include "platform/geometry.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <array>
#include <functional>

class CMainFrame;
class CPavelorDoc;
class CShpRectangle;
class QMenu;
class QPainter;

class CPavelorView : public QAbstractScrollArea {
  public:
    explicit CPavelorView(CPavelorDoc& doc, QWidget* parent = nullptr);

    // After the document changed what is shown: re-centres after a zoom step, sets the scroll
    // bars and repaints; the next drawing recounts the statistics, unless the document keeps
    // its counts for this refresh (a zoom step, a display mode, a design just opened).
    void OnUpdate();
    // The design's drawing common to every paint: the visible tiles into the screen raster, at
    // the given client size. False when there is no design. The design's statistics are
    // recounted first when the design may have changed since the last count: after OnUpdate
    // and after the mouse or the keys reached the view (its editing tools); a drawing after a
    // scroll step, an exposure or a refresh that keeps the counts takes the last count.
    bool RenderVisibleTiles(int clientWidth, int clientHeight);
    // What the drawing at that client size needs before the tiles are drawn: the plates, the
    // screen raster, the masks, the statistics, the symbol images and textures; false when
    // there is no design.
    bool PrepareDrawing(int clientWidth, int clientHeight);
    // The design may have changed without the view being told (a command ran): the next
    // drawing recounts the statistics.
    void DesignMayHaveChanged();
    // One scroll step of the vertical or the horizontal bar.
    void OnVScroll(ScrollCode code, int thumb);
    void OnHScroll(ScrollCode code, int thumb);

    int firstColumn = 0;
    int firstRow = 0;
    // The renderer switches of the last drawing, which the tools' hit tests reuse.
    bool seamJoints = false;
    bool texturesShown = false;

    // --- Editing tools and the selection band (view_tools*.cpp, view_selection.cpp) ---
    // The mouse and keyboard handlers of the tools, in client pixels; key is a virtual key.
    void OnLButtonDown(CPoint p);
    void OnMouseMove(CPoint p);
    void OnLButtonUp(CPoint p);
    void OnKeyDown(int key);
    void OnContextMenu(QPoint screen);
    // Draws the shape with a dotted pen and its handles onto the image; with invert every
    // pixel drawn is inverted instead, so that drawing it twice leaves the image as it was.
    static void DrawShapeInverted(QImage& image, const CShpRectangle& shape, bool invert);
    // The tile under a point, as the tools find it.
    struct Hit {
        int column = 0;
        int row = 0;
        int x = 0;
        int y = 0;
        int quarter = 1;
        bool onPiece = false;  // a drawn piece; false: the approximate tile, or a piece left out
        bool found = false;    // a piece of a tile, drawn or left out, lies under the point
        int piece = 0;         // 0 = A .. 3 = D, the piece under the point when found
        int top = 0;           // the view row of the tile's top when found
    };
    Hit HitTest(CPoint p);
    // The colour blend of a region at a piece-map cell; the document's blend by default.
    std::function<void(int x, int y, int colour)> blendRegionAt;
    // Shows the context menu at a screen point (tests record it); the menu's own exec by
    // default.
    std::function<void(QMenu& menu, QPoint screen)> showContextMenu;
    CPoint lastPoint{-1, -1};
    // A click in the picture (or an eraser move) has set the last point; its x may be below 0
    // for a tile cut off at the view's left edge.
    bool pointed = false;
    int captured = 0;
    Hit located;
    int draggedHandle = -1;
    CRect savedBand;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl with the wheel steps the zoom as the zoom commands do; Shift with the wheel scrolls
    // sideways; the plain wheel scrolls the rows.
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    ViewGeometry Geometry() const;
    void ApplyBars();
    void OnBarAction(Qt::Orientation orientation, int action);
    void DrawPlates(QPainter& painter);
    // The selection shapes follow the view's origin (a scroll step then repaints).
    void AfterScroll(ScrollCode code, int oldColumn, int oldRow);
    void ShiftShapes(int oldColumn, int oldRow);
    // RenderVisibleTiles, handing the rows to rowsDrawn (when set) on their band's thread as
    // soon as they are drawn; with onlyPassedOn they are drawn for rowsDrawn alone, and the
    // screen raster keeps what it held.
    using RowsDrawn = std::function<void(int first, int end, const uint8_t* bytes)>;
    bool DrawVisibleTiles(int clientWidth, int clientHeight, const RowsDrawn& rowsDrawn,
                          bool onlyPassedOn = false);
    // The renderer's inputs of the screen drawing.
    RenderInputs ScreenInputs() const;
    // Builds the pattern masks of the design's pattern at the zoom into the document's sets.
    void PrepareScreenMasks();

    // Editing tools.
    CMainFrame* Frame() const;
    void SetUpTools();
    int ClickColour() const;
    int MoveColour() const;
    int DesignIndexOf(int tileColour);
    bool ChangesDesign(int colour) const;
    void RunClickTools(CPoint p, int colour);
    void Measure(bool across);
    void Recolour(int colour);
    void Fill(int colour);
    // The eraser at the located tile: plain on the stroke's click, fast on its moves.
    void PaintAround(int colour, bool plain);
    void Cut(int colour);
    void StampText(int colour);
    void ShowInformation(CPoint p);
    void FollowWithFootprint(CPoint p);
    void SelectDesignSwatchOf(const PaletteEntry& colour);
    void TurnLocatedTile(int key);
    // The piece-map cell of the located piece; false when the click located none.
    bool PieceCell(int& x4, int& y4) const;
    void RedrawTile();
    void RedrawRect(const CRect& r);
    // The selection band.
    BandGeometry Band() const;
    void StartBand(CPoint p);
    void DragBandTo(CPoint p);
    void EndBand(CPoint p);
    void MoveBandByKey(int key);
    // The band laid over the current selection's tiles as they are drawn now.
    void LayBandOverSelection();
    // The point lies on the band or inside it.
    bool BandHolds(CPoint p) const;
    Hit bandPress_;  // the tile a drag of the band was started on
    // Inverted shapes onto the screen raster before it is shown; the plain band after.
    bool InvertsKeptShapes() const;
    void InvertKeptShapes();
    void DrawPlainBand(QPainter& painter);
    bool bandInverted_ = false;

    CPavelorDoc& doc_;
    bool applyingBars_ = false;
    // The Ctrl+wheel turn not yet worth a zoom step (a fine wheel sends fractions of a notch).
    int zoomWheelTurn_ = 0;
    QtSymbolRasteriser symbolRasteriser_;
    SymbolImagesAhead symbolsAhead_;
    QTimer symbolsAheadTimer_;
    // Which design colours name a texture, as the renderer reads them.
    mutable std::array<bool, C2Palette::kColours> textureNamed_{};
};
