// The view's editing tools behind the mouse and the keys: the hit test, the chosen colour, the
// click in its order of steps, the moves of a stroke or a drag, the release and the arrow keys.
// The colour tools themselves are in view_tools_colour.cpp, the band in view_selection.cpp.
#include "document/pavelor_doc.h"
#include "model/patterns/pattern_masks.h"
#include "model/regions/piece_cells.h"
#include "model/text/text_table.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/design_view/pavelor_view.h"
#include "view/design_view/tool_rules.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <bit>

namespace {

// The virtual keys of the arrows.
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;

constexpr int kNoColourText = 912;
constexpr int kPaletteFullText = 2470;

bool AnyOf(const CPavelorDoc& doc, std::initializer_list<EditTool> tools) {
    return std::any_of(tools.begin(), tools.end(), [&](EditTool t) { return doc.Tool(t) != 0; });
}

constexpr std::initializer_list<EditTool> kCutTools = {
    EditTool::CutWhole, EditTool::CutHalves, EditTool::CutDiagonal, EditTool::CutQuarters,
    EditTool::CutTriangles};

bool CutToolOn(const CPavelorDoc& doc) {
    return AnyOf(doc, kCutTools);
}

// The tools that paint with the chosen colour, and so need one.
bool ColourToolOn(const CPavelorDoc& doc) {
    return CutToolOn(doc) || AnyOf(doc, {EditTool::TextStamp, EditTool::Fill, EditTool::Eraser,
                                         EditTool::Recolour});
}

int ArrowOfQtKey(int key) {
    switch (key) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    default: return 0;
    }
}

// Holds the document's Undo item for the length of a click: its Commit and its own label
// relabel the item once.
class HeldUndoText {
  public:
    explicit HeldUndoText(CPavelorDoc& doc) : doc_(doc) { doc_.HoldUndoText(); }
    ~HeldUndoText() { doc_.ReleaseUndoText(); }
    HeldUndoText(const HeldUndoText&) = delete;
    HeldUndoText& operator=(const HeldUndoText&) = delete;

  private:
    CPavelorDoc& doc_;
};

}  // namespace

void CPavelorView::SetUpTools() {
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    blendRegionAt = [this](int x, int y, int colour) { doc_.BlendRegionAt(x, y, colour); };
}

CMainFrame* CPavelorView::Frame() const {
    return dynamic_cast<CMainFrame*>(window());
}

// --- Qt's events ---

void CPavelorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    OnLButtonDown({p.x(), p.y()});
}

void CPavelorView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A stroke or a drag whose release went elsewhere ends with the first move without the
    // button.
    if (captured && !(event->buttons() & Qt::LeftButton))
        OnLButtonUp({p.x(), p.y()});
    else
        OnMouseMove({p.x(), p.y()});
}

void CPavelorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        OnLButtonUp({p.x(), p.y()});
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CPavelorView::keyPressEvent(QKeyEvent* event) {
    const int key = ArrowOfQtKey(event->key());
    if (key == 0) return QAbstractScrollArea::keyPressEvent(event);
    OnKeyDown(key);
}

// --- Hit test and chosen colour ---

CPavelorView::Hit CPavelorView::HitTest(CPoint p) {
    const PavingPattern pattern = doc_.pavingPattern;
    const int zoom = doc_.zoom;
    Hit hit;
    hit.column = PatternColumnsIn(pattern, zoom, PatternWidth(pattern, zoom, firstColumn, 0) + p.x, 0);
    hit.row = PatternRowsIn(pattern, zoom, PatternHeight(pattern, zoom, firstRow, 0) + p.y, 0);
    hit.x = p.x;
    hit.y = p.y;
    CTileRaster& screen = doc_.screenRaster;
    const int w = std::max(doc_.screenWidth, 1), h = std::max(doc_.screenHeight, 1);
    if (!screen.Holds(1) || screen.width != w || screen.height != h) screen.Create(1, w, h);
    const CTileRaster& mask = doc_.patternMasksA[size_t(pattern)];
    if (!mask.Valid() || mask.width != zoom) PrepareScreenMasks();
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < screen.width && p.y < screen.height;
    if (inside) {
        // The probe pixel is given back afterwards, so the picture on screen stays as drawn.
        uint8_t* pixel = screen.data + (size_t(p.y) * screen.width + p.x) * 3;
        const uint8_t kept[3] = {pixel[0], pixel[1], pixel[2]};
        screen.SetPixelRgb(p.x, p.y, doc_.renderColours.locateProbe);
        RenderInputs in = ScreenInputs();
        LocateResult result;
        in.locate = true;
        in.quarterKind = doc_.cutDivision;
        in.probeX = p.x;
        in.probeY = p.y;
        in.located = &result;
        screen.Render(in);
        std::copy(kept, kept + 3, pixel);
        // A tile cut off by the view's left edge starts below x = 0: "found" alone tells.
        // A piece left out (its background) names its tile, at the point itself.
        if (result.found) {
            hit.column = result.column;
            hit.row = result.row;
            hit.found = true;
            hit.piece = result.piece;
            hit.top = result.top;
        }
        if (result.present) {
            hit.x = result.x;
            hit.y = result.y;
            hit.quarter = result.quarter;
            hit.onPiece = true;
        }
    }
    return hit;
}

int CPavelorView::ClickColour() const {
    const CMainFrame* frame = Frame();
    const bool takesColour =
        ColourToolOn(doc_) ||
        AnyOf(doc_, {EditTool::Blend, EditTool::RemoveRestore, EditTool::Texture});
    if (!frame || !takesColour) return -1;
    CMainFrame& f = *const_cast<CMainFrame*>(frame);
    switch (PaletteDisplayMode(frame->paletteDisplayMode)) {
    case PaletteDisplayMode::TilePalette: {
        const int c = f.TilePaletteBar().SelectedColour();
        return c < 0 ? -1 : 256 + c;
    }
    case PaletteDisplayMode::DesignPalette: return f.DesignPaletteBar().SelectedColour();
    default: return -1;
    }
}

int CPavelorView::MoveColour() const {
    CMainFrame* frame = Frame();
    if (!frame) return -1;
    const int tile = frame->TilePaletteBar().SelectedColour();
    return tile >= 0 ? 256 + tile : frame->DesignPaletteBar().SelectedColour();
}

int CPavelorView::DesignIndexOf(int tileColour) {
    const PaletteEntry& t = doc_.tilePalette.colours[size_t(std::clamp(tileColour, 0, 255))];
    C2Palette& design = doc_.designPalette;
    // Only the colours in use count: an entry past the count (zeroed by a compaction, black)
    // is free, and the next colour appended would take its index.
    const int used = std::clamp(doc_.designColourCount, 0, C2Palette::kColours);
    int k = 0;
    while (k < used && !design.colours[size_t(k)].SameColour(t)) ++k;
    if (k == used) {
        // A full design palette has no entry left for the colour.
        if (doc_.designColourCount >= C2Palette::kColours) return -1;
        k = doc_.designColourCount;
        design.colours[size_t(k)] = t;
        ++doc_.designColourCount;
        doc_.Window().RefreshDesignPaletteBar();
    }
    design.CopyAttributesFrom(doc_.tilePalette);
    return k;
}

// --- The click ---

void CPavelorView::OnLButtonDown(CPoint p) {
    if (!doc_.designLoaded) return;
    const HeldUndoText held(doc_);
    doc_.recolourClick = 0;
    int pictureHeight = doc_.screenHeight;
    if (doc_.Tool(EditTool::TextStamp)) pictureHeight += doc_.textMask.height;
    const bool inPicture = p.x >= 0 && p.y >= 0 && p.x < doc_.screenWidth && p.y < pictureHeight;
    const bool anyTool = std::any_of(doc_.tools.begin(), doc_.tools.end(),
                                     [](int32_t on) { return on != 0; });
    if (inPicture) {
        if (anyTool) located = HitTest(p);
        if (doc_.Tool(EditTool::Selection)) StartBand(p);
        lastPoint = {located.x, located.y};
        pointed = true;
        if (doc_.Tool(EditTool::MeasureWidth))
            Measure(true);
        else if (doc_.Tool(EditTool::MeasureHeight))
            Measure(false);
        else
            RunClickTools(p, ClickColour());
    }
    const bool informs = !AnyOf(doc_, {EditTool::MeasureWidth, EditTool::MeasureHeight,
                                       EditTool::Selection, EditTool::Fill, EditTool::Eraser,
                                       EditTool::Recolour}) &&
                         !CutToolOn(doc_);
    if (informs) ShowInformation(p);
}

bool CPavelorView::ChangesDesign(int c) const {
    TileRecord tile;
    const bool onTile = doc_.designRaster.GetTile(located.column, located.row, tile) &&
                        located.column < doc_.columns && located.row < doc_.rows;
    int x4 = 0, y4 = 0;
    const bool inMap = PieceCell(x4, y4);
    if (doc_.Tool(EditTool::Blend) || doc_.Tool(EditTool::RemoveRestore)) return inMap;
    if (c < 0) return false;
    // Recolouring takes the colour of the piece drawn under the pointer: no piece, no colour.
    if (doc_.Tool(EditTool::Recolour)) return onTile && located.onPiece;
    if (doc_.Tool(EditTool::Fill)) return inMap;
    // The eraser and the cuts act on the tile under the pointer, not on the approximate tile
    // of a point between tiles.
    if (doc_.Tool(EditTool::Eraser))
        return onTile && located.found && tile.absent != AbsentPieces::WholeTile;
    if (CutToolOn(doc_))
        return onTile && tile.absent != AbsentPieces::WholeTile &&
               (located.onPiece ||
                (located.found && doc_.cutDivision == int(TileDivision::Whole)));
    return doc_.Tool(EditTool::TextStamp) != 0;
}

void CPavelorView::RunClickTools(CPoint p, int c) {
    const bool recolour = doc_.Tool(EditTool::Recolour) != 0;
    // The click's tile-colour index is looked up before anything changes, so that a refusal
    // leaves the design and its palettes as they were.
    const bool needsColour = ColourToolOn(doc_);
    if (needsColour && c < 0) {
        doc_.Window().MessageBox(LoadText(kNoColourText), MessageKind::Notice);
        return;
    }
    const bool tileColour = c >= 256;
    // A click where it would change nothing (no tile, beyond the design, a cut that finds no
    // piece) leaves the pending change and the Undo item alone.
    if (!ChangesDesign(c)) return;
    // The change before this one is settled first; the palette as it then is, is what Undo
    // brings back with the design. What the click writes from then on is declared to the
    // document tile by tile (or as the whole design), so that the next Commit copies only that.
    if (!(doc_.Tool(EditTool::Eraser) && captured)) {
        doc_.Commit();
        doc_.NarrowPendingChange();
    }
    doc_.BackUpDesignPalette();
    doc_.undo.paletteChanged = 1;
    if (tileColour && !recolour) {
        const int k = DesignIndexOf(c - 256);
        if (k < 0) {
            doc_.undo.paletteChanged = 0;
            doc_.Window().MessageBox(LoadText(kPaletteFullText), MessageKind::Notice);
            return;
        }
        c = k;
    }
    int x4 = 0, y4 = 0;
    PieceCell(x4, y4);
    if (recolour) {
        Recolour(c);
    } else if (c >= 0) {
        if (doc_.Tool(EditTool::Fill)) Fill(c);
        if (doc_.Tool(EditTool::Eraser)) {
            captured = 1;
            doc_.symbolImagesStale = 1;
            PaintAround(c, true);
            RedrawRect(EraserRedrawRect(doc_.pavingPattern, doc_.zoom, located.x, located.y));
        }
    }
    // The region tools walk regions of any size: they leave the whole design pending.
    if (doc_.Tool(EditTool::Blend) || doc_.Tool(EditTool::RemoveRestore))
        doc_.WidenPendingChangeToWhole();
    if (doc_.Tool(EditTool::Blend)) {
        if (blendRegionAt) blendRegionAt(x4, y4, c);
        doc_.Tool(EditTool::Blend) = 0;
    }
    if (doc_.Tool(EditTool::RemoveRestore)) doc_.ToggleRegionAt(x4, y4);
    if (c >= 0 && !recolour) {
        if (CutToolOn(doc_)) Cut(c);
        if (doc_.Tool(EditTool::TextStamp)) StampText(c);
    }
}

// The region under the pointer is the region of the piece drawn there: its tile's block in the
// piece map, at a cell of that piece (shifted and overlapping rows make the arithmetic of the
// click point name another tile).
bool CPavelorView::PieceCell(int& x4, int& y4) const {
    TileRecord tile;
    if (!located.found || located.column < 0 || located.row < 0 ||
        located.column >= doc_.columns || located.row >= doc_.rows ||
        !doc_.designRaster.GetTile(located.column, located.row, tile))
        return false;
    const uint16_t cells = PieceCells::CellMask(tile.division, located.piece);
    const int cell = cells == 0 ? 0 : std::countr_zero(cells);
    x4 = 4 * located.column + cell % PieceCells::kBlockSide;
    y4 = 4 * located.row + cell / PieceCells::kBlockSide;
    return true;
}

// --- Moves and the release ---

void CPavelorView::OnMouseMove(CPoint p) {
    if (!doc_.designLoaded) return;
    if (p.x < 0 || p.y < 0 || p.x >= doc_.screenWidth || p.y >= doc_.screenHeight) {
        // The pointer leaves the picture: a drag still follows it to the border.
        if (!(captured && doc_.Tool(EditTool::Selection))) return;
    }
    int c = MoveColour();
    if (captured) {
        // The stroke paints around the tile drawn under the pointer (the arithmetic of the
        // point names the row above in the offset patterns); between tiles it paints nothing.
        bool erasing = false;
        if (doc_.Tool(EditTool::Eraser)) {
            const Hit hit = HitTest(p);
            erasing = hit.found;
            if (erasing) {
                located = hit;
                located.x = p.x;
                located.y = p.y;
                lastPoint = p;
                pointed = true;
            }
        }
        if (c >= 256 && (doc_.Tool(EditTool::TextStamp) || doc_.Tool(EditTool::Eraser)))
            c = DesignIndexOf(c - 256);
        if (doc_.Tool(EditTool::Selection)) DragBandTo(p);
        if (erasing && c >= 0) {
            PaintAround(c, false);
            RedrawRect(EraserRedrawRect(doc_.pavingPattern, doc_.zoom, p.x, p.y));
        }
    }
    if (c >= 0 && doc_.Tool(EditTool::TextStamp)) FollowWithFootprint(p);
}

void CPavelorView::OnLButtonUp(CPoint p) {
    if (!doc_.designLoaded || !captured) return;
    if (doc_.Tool(EditTool::Eraser)) {
        captured = 0;
        doc_.needsSaving = 1;
        doc_.SetUndoAction(884);
        doc_.undo.imageChanged = 1;
        // The stroke's palette is compacted: Undo brings the colours back with the tiles.
        doc_.undo.paletteChanged = 1;
        doc_.symbolImagesStale = 1;
        doc_.CompactDesignPalette();
        doc_.Window().RefreshDesignPaletteBar();
        viewport()->update();
    }
    if (doc_.Tool(EditTool::Selection)) EndBand(p);
    captured = 0;
}

// --- Keys ---

void CPavelorView::OnKeyDown(int key) {
    if (key < kKeyLeft || key > kKeyDown || !doc_.designLoaded) return;
    if (doc_.Tool(EditTool::Selection)) MoveBandByKey(key);
    if (!pointed) return;
    TurnLocatedTile(key);
}

void CPavelorView::TurnLocatedTile(int key) {
    const bool texture = doc_.Tool(EditTool::Texture) != 0;
    const bool cut = AnyOf(doc_, {EditTool::CutHalves, EditTool::CutDiagonal,
                                  EditTool::CutQuarters, EditTool::CutTriangles}) &&
                     (key == kKeyLeft || key == kKeyRight);
    if (!texture && !cut) return;
    TileRecord tile;
    if (!doc_.designRaster.GetTile(located.column, located.row, tile) ||
        located.column >= doc_.columns || located.row >= doc_.rows ||
        tile.absent == AbsentPieces::WholeTile)
        return;
    if (texture) {
        const TextureKey keys[] = {TextureKey::Left, TextureKey::Up, TextureKey::Right,
                                   TextureKey::Down};
        tile = TurnTextures(tile, keys[key - kKeyLeft], doc_.tilePalette.kind);
    } else {
        tile = TurnCut(tile, key == kKeyLeft);
    }
    doc_.designRaster.SetTile(located.column, located.row, tile);
    doc_.WidenPendingChange(
        CRect{located.column, located.row, located.column + 1, located.row + 1});
    doc_.needsSaving = 1;
    // The turn is part of the pending change, so that Commit (and thus saving) takes it into
    // the undo copy; the Undo item keeps its text.
    doc_.undo.imageChanged = 1;
    doc_.symbolImagesStale = 1;
    RedrawTile();
}

void CPavelorView::RedrawTile() {
    const int top = located.found ? located.top : located.y;
    RedrawRect(CRect{located.x, top, located.x + doc_.zoom, top + doc_.zoom});
}

void CPavelorView::RedrawRect(const CRect& r) {
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}
