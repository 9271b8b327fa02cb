/*
 * Draws one palette bar from the document it is given and turns clicks into commands. Painting
 * fills a PaletteBarFace from the document and the bar's page and selection, lets
 * PaintPaletteBarFace compose it into the bar's own raster, and copies that onto the widget. When
 * the document's superpose setting is on, it then writes labels through a device-context wrapper,
 * taking their texts and fonts from LabelOf and LabelFontOf, which reach the tile palette's
 * symbols through TileColourOf. A click is hit-tested against PaletteButtonRect and passed to
 * onCommand as FirstCommand plus the button index.
 */
#include "view/frame/palette_bar.h"

#include "document/pavelor_doc.h"
#include "platform/drawing_painter.h"
#include "view/commands/command_ids.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The labels' font: the default face at this cell height, in pixels.
constexpr int kLabelFontHeight = 17;
// Written into the lfCharSet of every symbol label font, whatever the symbol's own font held.
constexpr uint8_t kDefaultCharSet = 1;

// The symbol labels' character height for the longest symbol of the tile palette.
int SymbolFontHeight(const C2Palette& tiles) {
    // Up to 2 characters give 14, up to 5 give 7, longer give 4. For example, the symbols "A",
    // "AB" and "XYZ" give a longest of 3 and so 7; an empty symbol list gives 14.
    qsizetype longest = 0;
    for (const QString& symbol : tiles.symbols) longest = std::max(longest, symbol.size());
    if (longest <= 2) return 14;
    if (longest <= 5) return 7;
    return 4;
}

}  // namespace

CPaletteBar::CPaletteBar(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setFixedSize(kPaletteBarWidth, kPaletteBarHeight);
    // The raster matches the widget's fixed size, so the face is painted pixel for pixel.
    face_.Create(1, kPaletteBarWidth, kPaletteBarHeight);
}

QSize CPaletteBar::sizeHint() const {
    return {kPaletteBarWidth, kPaletteBarHeight};
}

int CPaletteBar::FirstCommand() const {
    return kind_ == Kind::Design ? CommandId::DesignPaletteButtonFirst
                                 : CommandId::TilePaletteButtonFirst;
}

int CPaletteBar::ColourCount() const {
    // With no document the bar has no colours, so LabelOf and LabelFontOf reject every colour
    // index.
    if (!doc_) return 0;
    return std::min(kind_ == Kind::Design ? doc_->designColourCount : doc_->tileColourCount,
                    C2Palette::kColours);
}

int CPaletteBar::SelectedColour() const {
    // The first marked slot wins; a marked slot past the palette's end gives -1, as does no mark
    // at all.
    for (int i = 0; i < kSwatchesPerPage; ++i)
        if (selected[size_t(i)]) return SlotColour(i, page, ColourCount());
    return -1;
}

int CPaletteBar::TileColourOf(int c) const {
    // On the tile bar a colour is its own tile colour; the design branch reads doc_, which LabelOf
    // and LabelFontOf check before calling.
    if (kind_ == Kind::Tile) return c;
    // The tile colour a design colour stands for, found without touching the palettes.
    return doc_->designPalette.FindColourIn(doc_->tilePalette, c, doc_->tileColourCount);
}

QString CPaletteBar::LabelOf(int c) const {
    if (!doc_ || c < 0 || c >= ColourCount()) return {};
    const bool design = kind_ == Kind::Design;
    const int tile = TileColourOf(c);
    switch (PrintLabelMode(doc_->settings.impression)) {
    case PrintLabelMode::ColourIndex:
        return QString::number(c);
    case PrintLabelMode::TileNumber:
        // On the tile bar tile equals c, so "?" only appears for a design colour with no matching
        // tile colour.
        return tile >= 0 ? QString::number(tile) : QStringLiteral("?");
    case PrintLabelMode::Symbol: {
        // An empty symbol gives an empty label here, and paintEvent then leaves the swatch bare.
        if (!design) return doc_->tilePalette.symbols[size_t(c)];
        // A design colour that is no tile colour has no symbol: whatever the design palette
        // still holds for it came from an earlier palette.
        const QString symbol = tile >= 0 ? doc_->tilePalette.symbols[size_t(tile)] : QString();
        return symbol.isEmpty() ? QStringLiteral("?") : symbol;
    }
    default:
        return {};
    }
}

LogFontRecord CPaletteBar::LabelFontOf(int c) const {
    // Every mode but Symbol, and any colour out of range, keeps this default face.
    LogFontRecord font = MakeLogFont(kLabelFontHeight);
    if (!doc_ || c < 0 || c >= ColourCount() ||
        PrintLabelMode(doc_->settings.impression) != PrintLabelMode::Symbol)
        return font;
    const int tile = TileColourOf(c);
    // A design colour without a tile colour takes the palette's default symbol font; either way
    // the height is overridden below.
    if (tile >= 0)
        font = doc_->tilePalette.symbolFonts[size_t(tile)];
    else
        C2Palette::DefaultSymbolFont(font);
    // A negative lfHeight asks for a character height rather than a cell height, so the glyphs
    // themselves get the size SymbolFontHeight picks.
    font.lfHeight = -SymbolFontHeight(doc_->tilePalette);
    font.lfCharSet = kDefaultCharSet;
    return font;
}

void CPaletteBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaletteBarFace face;
    if (doc_) {
        face.colours = kind_ == Kind::Design ? &doc_->designPalette.colours
                                             : &doc_->tilePalette.colours;
        // Without a document, colours stays null and count stays 0, so every swatch is left grey.
        face.count = ColourCount();
        face.renderColours = doc_->renderColours;
    }
    face.page = page;
    face.selected = selected;
    PaintPaletteBarFace(face_, face);
    // The QImage wraps face_'s bytes without copying them, three bytes a pixel in each row, so it
    // is drawn before face_ is painted again.
    const QImage image(face_.data, face_.width, face_.height, face_.width * 3,
                       QImage::Format_RGB888);
    painter.drawImage(0, 0, image);
    // Labels are drawn only with the superpose setting; otherwise the face alone shows.
    if (!doc_ || !doc_->settings.superpose) return;

    CPainterDC dc(painter);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < kSwatchesPerPage; ++i) {
        // Here face.count is ColourCount, since doc_ is set; slots past it have no colour and get
        // no label.
        const int c = SlotColour(i, page, face.count);
        if (c < 0) continue;
        const QString label = LabelOf(c);
        if (label.isEmpty()) continue;
        const PaletteEntry& entry = (*face.colours)[size_t(c)];
        // Each label's ink is chosen for contrast against its own swatch colour.
        dc.SetTextColor(ContrastTextColour(MakeColorRef(entry.red, entry.green, entry.blue)));
        dc.SelectObject(LabelFontOf(c));
        const CRect b = PaletteButtonRect(i);
        // The text is centred in the button inset by one pixel on each side.
        dc.DrawText(label, CRect{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1},
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CPaletteBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !onCommand) return;
    const QPoint p = event->position().toPoint();
    // All 32 buttons are tested, arrows included, with right and bottom edges excluded. A click in
    // a border or in the gap before the arrows sends nothing, and an arrow's command is sent
    // whether or not its arrow is drawn.
    for (int i = 0; i < kPaletteBarButtons; ++i) {
        const CRect b = PaletteButtonRect(i);
        if (p.x() >= b.left && p.x() < b.right && p.y() >= b.top && p.y() < b.bottom) {
            onCommand(FirstCommand() + i);
            return;
        }
    }
}
