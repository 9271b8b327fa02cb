/*
 * Shows the document's design in a scroll area whose origin, firstColumn and firstRow, is counted
 * in tiles rather than pixels. Scroll bar actions become ScrollCodes for OnVScroll and OnHScroll,
 * which move the origin, shift the drawn shapes and repaint; OnUpdate and ApplyBars recompute the
 * bars from the document's geometry. Before each render PrepareDrawing brings the document up to
 * date (plates, masks, statistics, symbol images, textures); paintEvent then draws the screen
 * raster, or copies its rows straight to the surface, and adds plates and the band. Any event that
 * can reach a tool marks the statistics stale for the next paint.
 */
#include "view/design_view/pavelor_view.h"

#include "document/pavelor_doc.h"
#include "model/palette/symbol_label_memo.h"
#include "model/patterns/pattern_masks.h"
#include "platform/drawing_painter.h"
#include "view/commands/command_ids.h"
#include "view/design_view/screen_copy.h"
#include "view/frame/main_frame.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

// The document keeps each mask set as an array object; the mask builder takes the array.
using MaskSet = CTileRaster[kPatternMaskSlots];
// The reinterpret_cast in AsMaskSet relies on the std::array holding exactly the plain array, with
// no padding.
static_assert(sizeof(std::array<CTileRaster, kPatternMaskSlots>) == sizeof(MaskSet));

MaskSet& AsMaskSet(std::array<CTileRaster, kPatternMaskSlots>& masks) {
    return *reinterpret_cast<MaskSet*>(masks.data());
}

// Any other action, such as SliderNoAction, becomes EndScroll, after which AfterScroll does not
// repaint.
ScrollCode CodeOfAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageDown;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::Top;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::Bottom;
        case QAbstractSlider::SliderMove:
            return ScrollCode::ThumbTrack;
        default:
            return ScrollCode::EndScroll;
    }
}

// Whether an event to the view can reach an editing tool, which may change the design.
bool ReachesTools(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// Whether the joints along the seams of straight halves are drawn: squares with straight
// halves and absent pieces.
bool SeamJointsWanted(const CPavelorDoc& doc) {
    const ColourStatistics& s = doc.statistics;
    return doc.pavingPattern == PavingPattern::Squares && s.classTotals[1] != 0 &&
           s.tilesWithAbsentPieces != 0;
}

}  // namespace

// The bars stay hidden until ApplyBars shows them. The timer builds one step of symbols ahead per
// run and re-arms itself while BuildNext reports more, so the work spreads over the event loop's
// idle turns.
CPavelorView::CPavelorView(CPavelorDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Horizontal, action); });
    SetUpTools();
    symbolsAheadTimer_.setSingleShot(true);
    connect(&symbolsAheadTimer_, &QTimer::timeout, this, [this] {
        if (symbolsAhead_.BuildNext(doc_, symbolRasteriser_)) symbolsAheadTimer_.start(0);
    });
}

// A snapshot of the document's zoom, size and client area that the scrolling and bar helpers take.
ViewGeometry CPavelorView::Geometry() const {
    ViewGeometry g;
    g.pattern = doc_.pavingPattern;
    g.zoom = doc_.zoom;
    g.columns = doc_.columns;
    g.rows = doc_.rows;
    g.clientWidth = doc_.screenWidth;
    g.clientHeight = doc_.screenHeight;
    return g;
}

void CPavelorView::DesignMayHaveChanged() {
    doc_.statisticsStale = 1;
}

// The client size is stored first because the recentring and the bars read it through Geometry;
// shapes shift after ApplyBars, which may clamp the origin.
void CPavelorView::OnUpdate() {
    if (!doc_.RefreshKeepsCounts()) DesignMayHaveChanged();
    const int oldColumn = firstColumn, oldRow = firstRow;
    doc_.screenWidth = viewport()->width();
    doc_.screenHeight = viewport()->height();
    if (doc_.zoomChanged) {
        const ViewOrigin origin = RecentreAfterZoomOut(Geometry(), {firstColumn, firstRow});
        firstColumn = origin.column;
        firstRow = origin.row;
        doc_.zoomChanged = 0;
    }
    ApplyBars();
    ShiftShapes(oldColumn, oldRow);
    viewport()->update();
}

// With no design loaded the bars take a default setting and the origin follows its position.
void CPavelorView::ApplyBars() {
    const bool design = doc_.designLoaded != 0;
    const ViewGeometry g = Geometry();
    const ScrollBarSetting h = design ? HorizontalBar(g, firstColumn) : ScrollBarSetting{};
    const ScrollBarSetting v = design ? VerticalBar(g, firstRow) : ScrollBarSetting{};
    firstColumn = h.position;
    firstRow = v.position;
    // setValue may call scrollContentsBy; the flag keeps that call from repainting.
    applyingBars_ = true;
    horizontalScrollBar()->setRange(0, h.maximum);
    // The page step is kept at least 1 even when the setting's page is 0.
    horizontalScrollBar()->setPageStep(std::max(1, h.page));
    horizontalScrollBar()->setValue(h.position);
    verticalScrollBar()->setRange(0, v.maximum);
    verticalScrollBar()->setPageStep(std::max(1, v.page));
    verticalScrollBar()->setValue(v.position);
    applyingBars_ = false;
    setHorizontalScrollBarPolicy(h.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CPavelorView::OnBarAction(Qt::Orientation orientation, int action) {
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    const ScrollCode code = CodeOfAction(action);
    if (orientation == Qt::Vertical)
        OnVScroll(code, bar->sliderPosition());
    else
        OnHScroll(code, bar->sliderPosition());
    // The bar follows the view's own step rather than its built-in one.
    bar->setSliderPosition(orientation == Qt::Vertical ? firstRow : firstColumn);
}

void CPavelorView::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    // A wheel's notch, or a tilt sideways when the wheel has one.
    const int notches = std::abs(turn.y()) >= std::abs(turn.x()) ? turn.y() : turn.x();
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
        // Small turns add up across events: two touchpad turns of 60 make one 120 notch and one
        // ZoomIn, and -240 makes two ZoomOut; the remainder waits for the next turn.
        zoomWheelTurn_ += notches;
        CMainFrame* frame = Frame();
        while (std::abs(zoomWheelTurn_) >= kNotch) {
            const bool in = zoomWheelTurn_ > 0;
            zoomWheelTurn_ -= in ? kNotch : -kNotch;
            if (frame) frame->RunCommand(in ? CommandId::ZoomIn : CommandId::ZoomOut);
        }
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // The horizontal bar takes the turn as a plain wheel's, which it steps by columns.
        QWheelEvent sideways(event->position(), event->globalPosition(), QPoint(),
                             QPoint(0, notches), event->buttons(), Qt::NoModifier, event->phase(),
                             event->inverted(), event->source());
        // The copy has no modifiers and a vertical delta only, so the bar does not see Shift
        // again.
        QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CPavelorView::OnVScroll(ScrollCode code, int thumb) {
    const int old = firstRow;
    firstRow = ScrollRow(Geometry(), code, firstRow, thumb);
    AfterScroll(code, firstColumn, old);
}

void CPavelorView::OnHScroll(ScrollCode code, int thumb) {
    const int old = firstColumn;
    firstColumn = ScrollColumn(Geometry(), code, firstColumn, thumb);
    AfterScroll(code, old, firstRow);
}

// The release at the end of a drag brings no repaint of its own.
void CPavelorView::AfterScroll(ScrollCode code, int oldColumn, int oldRow) {
    ShiftShapes(oldColumn, oldRow);
    if (code != ScrollCode::EndScroll) viewport()->update();
}

// Both shapes follow the scroll in pixel terms, except a selection band at rest, which is laid
// over its tiles again instead.
void CPavelorView::ShiftShapes(int oldColumn, int oldRow) {
    const int pattern = int(doc_.pavingPattern);
    doc_.selectionShape.pattern = pattern;
    // A band at rest lies over its tiles as they are now drawn; one being dragged moves with
    // the view until it is let go and snapped.
    const bool bandAtRest = !captured && !doc_.selectionShape.rect.IsRectEmpty() &&
                            !doc_.currentSelection.IsRectEmpty();
    for (CShape* shape :
         {static_cast<CShape*>(&doc_.selectionShape), static_cast<CShape*>(&doc_.pasteFootprint)}) {
        if (shape == &doc_.selectionShape && bandAtRest) continue;
        shape->ShiftForHScroll(oldColumn, firstColumn, doc_.zoom, pattern);
        shape->ShiftForVScroll(oldRow, firstRow, doc_.zoom, pattern);
    }
    if (bandAtRest) LayBandOverSelection();
}

// Both deltas are ignored because the view scrolls in whole tiles, not pixels.
void CPavelorView::scrollContentsBy(int, int) {
    // Scrolling is in tiles, through OnVScroll and OnHScroll; the bars' own moves only
    // repaint.
    if (!applyingBars_) viewport()->update();
}

bool CPavelorView::event(QEvent* event) {
    if (ReachesTools(event->type())) DesignMayHaveChanged();
    return QAbstractScrollArea::event(event);
}

// Mouse events arrive through the viewport and key events at the widget itself, so both entry
// points mark the statistics.
bool CPavelorView::viewportEvent(QEvent* event) {
    if (ReachesTools(event->type())) DesignMayHaveChanged();
    return QAbstractScrollArea::viewportEvent(event);
}

// The viewport's new size changes how many tiles fit, so the bars and shapes are recomputed.
void CPavelorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    OnUpdate();
}

bool CPavelorView::RenderVisibleTiles(int clientWidth, int clientHeight) {
    return DrawVisibleTiles(clientWidth, clientHeight, {});
}

bool CPavelorView::DrawVisibleTiles(int clientWidth, int clientHeight, const RowsDrawn& rowsDrawn,
                                    bool onlyPassedOn) {
    if (!PrepareDrawing(clientWidth, clientHeight)) return false;
    RenderInputs inputs = ScreenInputs();
    inputs.rowsDrawn = rowsDrawn;
    // Rows can only be passed on when a callback was given.
    inputs.rowsOnlyPassedOn = onlyPassedOn && rowsDrawn;
    doc_.screenRaster.Render(inputs);
    return true;
}

bool CPavelorView::PrepareDrawing(int clientWidth, int clientHeight) {
    doc_.screenWidth = clientWidth;
    doc_.screenHeight = clientHeight;
    // The size is recorded even when nothing can be drawn.
    if (!doc_.designLoaded || clientWidth <= 0 || clientHeight <= 0) return false;
    if (!doc_.platesUpToDate) doc_.GeneratePlates();
    // Joints are never drawn at 1 or 2 pixels a tile; they come back with a larger zoom.
    if (doc_.zoom <= 2) doc_.HideJointsForSmallZoom();
    CTileRaster& screen = doc_.screenRaster;
    // The screen raster is made again only when its mode, size or data no longer match.
    if (screen.mode != 1 || screen.width != clientWidth || screen.height != clientHeight ||
        !screen.data)
        screen.Create(1, clientWidth, clientHeight);
    // The masks must be ready before BuildSymbolImages, which takes the pattern's mask of each
    // set.
    PrepareScreenMasks();
    if (doc_.statisticsStale) doc_.ComputeStatistics();
    // The mask builder fills the slot of the pattern in each set.
    const CTileRaster& maskA = doc_.patternMasksA[size_t(doc_.pavingPattern)];
    const CTileRaster& maskB = doc_.patternMasksB[size_t(doc_.pavingPattern)];
    const SymbolDisplay display = SymbolDisplay(doc_.settings.affichage);
    if (display != SymbolDisplay::Colours && doc_.symbolImagesStale) {
        // Made ahead, while the program waited, where a zoom step went where it was expected.
        const SymbolInputs now = SymbolInputs::Of(doc_);
        if (!symbolsAhead_.TakeFor(doc_, now)) {
            WaitCursor wait(doc_.Window());
            const ColourStatistics& counts = doc_.statistics;
            SymbolLabelMemo labels(symbolRasteriser_);
            const bool built = doc_.designPalette.BuildSymbolImages(
                display, doc_.designColourCount, doc_.zoom,
                PrintLabelMode(doc_.settings.impression), doc_.tilePalette, doc_.tileColourCount,
                doc_.pavingPattern, maskA, maskB,
                {counts.whole.data(), counts.straightHalves.data(), counts.diagonalHalves.data(),
                 counts.quarters.data(), counts.quarterTriangles.data()},
                labels);
            // A zoom of 0 is noted when the build failed.
            symbolsAhead_.NoteCurrent(built ? doc_.zoom : 0, now);
        }
        // Cleared whether or not the images were built, so a failed build is not retried on every
        // paint.
        doc_.symbolImagesStale = 0;
    }
    texturesShown = doc_.TexturesWanted();
    if (texturesShown) {
        WaitCursor wait(doc_.Window());
        doc_.BuildTileTextures(doc_.zoom);
    }
    seamJoints = SeamJointsWanted(doc_);
    return true;
}

void CPavelorView::PrepareScreenMasks() {
    PreparePatternMasks(AsMaskSet(doc_.patternMasksA), AsMaskSet(doc_.patternMasksB),
                        int(doc_.pavingPattern), doc_.zoom, doc_.settings.intercar,
                        doc_.settings.taillecar);
}

RenderInputs CPavelorView::ScreenInputs() const {
    RenderInputs in;
    in.symbolDisplay = SymbolDisplay(doc_.settings.affichage);
    in.design = &doc_.designRaster;
    in.tileSize = doc_.zoom;
    in.jointsShown = doc_.jointsShown != 0;
    in.columns = doc_.columns;
    in.rows = doc_.rows;
    in.firstColumn = firstColumn;
    in.firstRow = firstRow;
    in.pattern = doc_.pavingPattern;
    // The second symbol set is passed only for triangles; other patterns leave it null.
    in.symbolImages = &doc_.designPalette.SymbolImage(0, 0, 0);
    in.symbolImagesSet1 = doc_.pavingPattern == PavingPattern::Triangles
                              ? &doc_.designPalette.SymbolImage(1, 0, 0)
                              : nullptr;
    // The mask builder fills the slot of the pattern in each set.
    in.maskA = &doc_.patternMasksA[size_t(doc_.pavingPattern)];
    in.maskB = &doc_.patternMasksB[size_t(doc_.pavingPattern)];
    in.symbolInks = doc_.designPalette.symbolInks.data();
    in.seamJoints = seamJoints;
    in.texturesShown = texturesShown;
    in.textureTiles = doc_.textureCache.Tile(0);
    in.textureTileCount = TextureCache::kTileEntries;
    in.colours = doc_.renderColours;
    in.designColours = &doc_.designPalette.colours;
    in.tileColours = &doc_.tilePalette.colours;
    in.paletteKind = doc_.designPalette.kind;
    for (int k = 0; k < C2Palette::kColours; ++k)
        textureNamed_[size_t(k)] = !doc_.designPalette.textureNames[k].isEmpty();
    in.textureNamed = textureNamed_.data();
    return in;
}

void CPavelorView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int w = viewport()->width(), h = viewport()->height();
    const RgbColour ground = doc_.renderColours.background;
    // Straight onto the surface, the rows are drawn a few at a time in memory of the drawing
    // thread's own and widened from there, while they are in the cache: the screen raster is
    // not written. Shapes inverted into the raster wait for the whole of it.
    std::optional<StraightScreenCopy> early;
    // The early copy is skipped when kept shapes must be inverted into the whole raster first, and
    // dropped when it cannot start.
    if (!InvertsKeptShapes()) {
        early.emplace(painter, w, h);
        if (!early->Ready()) early.reset();
    }
    const auto copyRows = [&](int first, int end, const uint8_t* bytes) {
        // Called only when the copy exists, since the callback is passed only then.
        early->CopyRows(bytes, first, end);
    };
    if (!DrawVisibleTiles(w, h, early ? RowsDrawn(copyRows) : nullptr, true)) {
        // No design, or an empty viewport, leaves only the background colour.
        painter.fillRect(viewport()->rect(), QColor(ground.red, ground.green, ground.blue));
        return;
    }
    if (!early) {
        InvertKeptShapes();
        DrawScreenRaster(painter, doc_.screenRaster);
    }
    if (doc_.platesShown) DrawPlates(painter);
    DrawPlainBand(painter);
    // The symbols of the next zoom steps are made once the program waits again.
    if (doc_.settings.affichage != int(SymbolDisplay::Colours)) symbolsAheadTimer_.start(0);
    // Texture files that could not be read are reported once the paint is over.
    if (!doc_.textureBook.pendingMessages.isEmpty())
        QTimer::singleShot(0, this, [this] { doc_.ShowTextureMessages(); });
}

void CPavelorView::DrawPlates(QPainter& painter) {
    CPainterDC dc(painter);
    // Each plate draws itself in tiles from the view's origin, with the grid colour and numbering
    // taken from the settings.
    for (const auto& plate : doc_.plates)
        plate->Draw(dc, doc_.zoom, doc_.columns, doc_.rows, doc_.settings.grillescouleur != 0,
                    doc_.settings.numerosgrille != 0, firstColumn, firstRow, 0, 0, false, 1);
}
