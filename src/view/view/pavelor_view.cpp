/*
 * A scrollable view that renders the visible part of the design into the document's screen raster
 * and paints it, with the plates drawn on top when shown. Scrolling is in tiles: each bar action
 * becomes a scroll code, ScrollRow or ScrollColumn moves the first visible row or column, and the
 * selection and paste shapes are shifted to follow. The view writes its client size into the
 * document on every update and render; the print frame reads that height as its view height.
 * OnUpdate runs on each resize and recentres after a zoom change before the bars are set.
 */
#include "view/view/pavelor_view.h"

#include "document/pavelor_doc.h"
#include "model/pattern_masks.h"
#include "platform/drawing_painter.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The document keeps each mask set as an array object; the mask builder takes the array.
using MaskSet = CTileRaster[kPatternMaskSlots];
// The cast below relies on std::array having the size of the plain array it wraps.
static_assert(sizeof(std::array<CTileRaster, kPatternMaskSlots>) == sizeof(MaskSet));

// Lets the arrays the document stores pass where the mask builder wants a reference to a plain
// array.
MaskSet& AsMaskSet(std::array<CTileRaster, kPatternMaskSlots>& masks) {
    return *reinterpret_cast<MaskSet*>(masks.data());
}

// Any action not listed, such as SliderNoAction, becomes EndScroll, for which AfterScroll asks no
// repaint.
ScrollCode CodeOfAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageDown;
    case QAbstractSlider::SliderToMinimum: return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum: return ScrollCode::Bottom;
    case QAbstractSlider::SliderMove: return ScrollCode::ThumbTrack;
    default: return ScrollCode::EndScroll;
    }
}

}  // namespace

CPavelorView::CPavelorView(CPavelorDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Both bars start hidden; ApplyBars turns each on only when its setting says shown.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // actionTriggered fires for user actions, not for setValue, so the positions ApplyBars sets
    // produce no scroll code.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Horizontal, action); });
}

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

void CPavelorView::OnUpdate() {
    // The old origin is kept so the shapes can be shifted by the difference once recentring and
    // the bars have moved it.
    const int oldColumn = firstColumn, oldRow = firstRow;
    doc_.screenWidth = viewport()->width();
    doc_.screenHeight = viewport()->height();
    // zoomChanged is cleared after use, so the recentring runs once per zoom change.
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

void CPavelorView::ApplyBars() {
    // With no design loaded, both bars take a default-built setting, and the origin takes its
    // position.
    const bool design = doc_.designLoaded != 0;
    const ViewGeometry g = Geometry();
    const ScrollBarSetting h = design ? HorizontalBar(g, firstColumn) : ScrollBarSetting{};
    const ScrollBarSetting v = design ? VerticalBar(g, firstRow) : ScrollBarSetting{};
    // The bars' settings may move the origin to keep it in range; the view adopts their positions.
    firstColumn = h.position;
    firstRow = v.position;
    // While set, scrollContentsBy asks no repaint for the ranges and values set below.
    applyingBars_ = true;
    horizontalScrollBar()->setRange(0, h.maximum);
    // A page step of at least 1, even when the setting's page is 0.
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
    // For ThumbTrack the slider position is where the thumb was dragged.
    if (orientation == Qt::Vertical)
        OnVScroll(code, bar->sliderPosition());
    else
        OnHScroll(code, bar->sliderPosition());
    // The bar follows the view's own step rather than its built-in one.
    bar->setSliderPosition(orientation == Qt::Vertical ? firstRow : firstColumn);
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

void CPavelorView::AfterScroll(ScrollCode code, int oldColumn, int oldRow) {
    ShiftShapes(oldColumn, oldRow);
    // EndScroll shifts the shapes but asks for no repaint.
    if (code != ScrollCode::EndScroll) viewport()->update();
}

void CPavelorView::ShiftShapes(int oldColumn, int oldRow) {
    const int pattern = int(doc_.pavingPattern);
    // Only the selection shape has its pattern set to the document's; the paste footprint is
    // shifted with the pattern as it is.
    doc_.selectionShape.pattern = pattern;
    for (CShape* shape : {static_cast<CShape*>(&doc_.selectionShape),
                          static_cast<CShape*>(&doc_.pasteFootprint)}) {
        shape->ShiftForHScroll(oldColumn, firstColumn, doc_.zoom, pattern);
        shape->ShiftForVScroll(oldRow, firstRow, doc_.zoom, pattern);
    }
}

void CPavelorView::scrollContentsBy(int, int) {
    // Scrolling is in tiles, through OnVScroll and OnHScroll; the bars' own moves only
    // repaint.
    if (!applyingBars_) viewport()->update();
}

// A new size changes the document's client size and the bars, so OnUpdate recomputes both.
void CPavelorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    OnUpdate();
}

bool CPavelorView::RenderVisibleTiles(int clientWidth, int clientHeight) {
    doc_.screenWidth = clientWidth;
    doc_.screenHeight = clientHeight;
    // The size is stored before the checks, so the document has the latest client size even when
    // nothing renders.
    if (!doc_.designLoaded || clientWidth <= 0 || clientHeight <= 0) return false;
    // Plates are regenerated here when out of date, before the first render that needs them.
    if (!doc_.platesUpToDate) doc_.GeneratePlates();
    // At zoom 2 or less the document's joint flag itself is cleared, so joints stay off after
    // zooming back in.
    if (doc_.zoom <= 2) doc_.jointsShown = 0;
    CTileRaster& screen = doc_.screenRaster;
    // The raster is made again only when its mode, size or data differ; a repaint at the same size
    // reuses it.
    if (screen.mode != 1 || screen.width != clientWidth || screen.height != clientHeight ||
        !screen.data)
        screen.Create(1, clientWidth, clientHeight);
    // The masks are rebuilt on every render for the current pattern, zoom, intercar and taillecar.
    PreparePatternMasks(AsMaskSet(doc_.patternMasksA), AsMaskSet(doc_.patternMasksB),
                        int(doc_.pavingPattern), doc_.zoom, doc_.settings.intercar,
                        doc_.settings.taillecar);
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
    // The mask builder fills the slot of the pattern in each set.
    in.maskA = &doc_.patternMasksA[size_t(doc_.pavingPattern)];
    in.maskB = &doc_.patternMasksB[size_t(doc_.pavingPattern)];
    in.symbolInks = doc_.designPalette.symbolInks.data();
    in.colours = doc_.renderColours;
    in.designColours = &doc_.designPalette.colours;
    in.tileColours = &doc_.tilePalette.colours;
    in.paletteKind = doc_.designPalette.kind;
    doc_.PrepareTextures(in);
    screen.Render(in);
    return true;
}

void CPavelorView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int w = viewport()->width(), h = viewport()->height();
    const RgbColour ground = doc_.renderColours.background;
    // Nothing rendered, because no design is loaded or the viewport is empty: the viewport is
    // filled with the background colour.
    if (!RenderVisibleTiles(w, h)) {
        painter.fillRect(viewport()->rect(), QColor(ground.red, ground.green, ground.blue));
        return;
    }
    const CTileRaster& screen = doc_.screenRaster;
    // The image wraps the raster's bytes without copying them, 3 bytes a pixel and rows of exactly
    // width times 3 bytes, and is drawn before the raster can change.
    const QImage image(screen.data, screen.width, screen.height, qsizetype(screen.width) * 3,
                       QImage::Format_RGB888);
    painter.drawImage(0, 0, image);
    if (doc_.platesShown) DrawPlates(painter);
    // No window opens inside drawing: texture files that could not be read are told after it.
    if (!doc_.textureBook.pendingMessages.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { doc_.ShowTextureMessages(); }, Qt::QueuedConnection);
}

void CPavelorView::DrawPlates(QPainter& painter) {
    CPainterDC dc(painter);
    // Each plate is drawn at the view's zoom and origin so it lines up with the rendered tiles;
    // its grid colours and numbers follow the grillescouleur and numerosgrille settings.
    for (const auto& plate : doc_.plates)
        plate->Draw(dc, doc_.zoom, doc_.columns, doc_.rows, doc_.settings.grillescouleur != 0,
                    doc_.settings.numerosgrille != 0, firstColumn, firstRow, 0, 0, false, 1);
}
