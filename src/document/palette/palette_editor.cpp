#include "document/palette/palette_editor.h"

#include "document/dialogs/palette_dialog.h"
#include "document/pavelor_doc.h"
#include "model/numeric.h"
#include "model/palette.h"
#include "model/text_table.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

using namespace PaletteGridColumn;

constexpr int kRowHeight = 25;
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER;
constexpr int kWidths[kCount] = {60, 60, 80, 80, 60, 60, 60};
constexpr int kHeadings[kCount] = {560, 561, 562, 563, 564, 565, 566};

static_assert(sizeof(LogFontRecord) == LogFontRecord::kStoredSize, "no padding to compare");

bool SameFont(const LogFontRecord& a, const LogFontRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Empty, or the one-character blank.
bool Missing(const QString& text) {
    return text.isEmpty() || text == QStringLiteral(" ");
}

bool SameColours(const PaletteRecord& a, const PaletteRecord& b) {
    for (int i = 0; i < C2Palette::kColours; ++i) {
        if (!a.colours[i].SameColour(b.colours[i]) || a.references[i] != b.references[i] ||
            a.symbols[i] != b.symbols[i] || a.prices[i] != b.prices[i] ||
            a.textureNames[i] != b.textureNames[i] || !SameFont(a.symbolFonts[i], b.symbolFonts[i]))
            return false;
    }
    return true;
}

}  // namespace

void FillPaletteGrid(CGridCtrl2& grid, C2Palette& tilePalette, int count) {
    count = std::clamp(count, 0, C2Palette::kColours);
    grid.DeleteAllItems();
    grid.colourRows = count;
    grid.SetColumnCount(kCount);
    grid.SetRowCount(count + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetFixedRowSelection(false);
    grid.SetFixedColumnSelection(false);
    grid.SetHandleTabKey(true);
    for (int col = 0; col < kCount; ++col) {
        grid.SetColumnWidth(col, kWidths[col]);
        grid.SetItemText(0, col, LoadText(kHeadings[col]));
        grid.SetItemFormat(0, col, kCentred);
    }
    grid.SetRowHeight(0, kRowHeight);
    for (int i = 0; i < count; ++i) {
        const int r = i + 1;
        const PaletteEntry& colour = tilePalette.colours[i];
        grid.SetRowHeight(r, kRowHeight);
        grid.SetItemFormat(r, kIndex, kCentred);
        grid.SetItemText(r, kIndex, QString::number(i));
        grid.SetRowSource(r, i);
        grid.SetItemBkColour(r, kSymbol, kPaletteCellSound);
        grid.SetItemBkColour(r, kReference, kPaletteCellSound);
        grid.SetItemBkColour(r, kSwatch, MakeColorRef(colour.red, colour.green, colour.blue));
        grid.SetItemState(r, kSwatch, grid.GetItemState(r, kSwatch) | kCellReadOnly);
        grid.SetItemFormat(r, kReference, DT_VCENTER);
        grid.SetItemText(r, kReference, tilePalette.references[i]);
        tilePalette.symbolFonts[i].lfHeight = -14;
        grid.SetItemFont(r, kSymbol, tilePalette.symbolFonts[i]);
        grid.SetItemText(r, kSymbol, tilePalette.symbols[i]);
        grid.SetItemFormat(r, kSymbol, kCentred);
        const int components[3] = {colour.red, colour.green, colour.blue};
        for (int k = 0; k < 3; ++k) {
            grid.SetItemText(r, kRed + k, QString::number(components[k]));
            grid.SetItemFormat(r, kRed + k, kCentred);
        }
    }
    grid.SetFocusCell(1, 1);
    grid.Refresh();
}

CGridCtrl2& CPavelorDoc::PaletteGrid() {
    if (!grids_) grids_ = std::make_shared<DocumentGrids>();
    return grids_->palette;
}

CGridCtrl& CPavelorDoc::BlendGrid() {
    PaletteGrid();
    return grids_->blend;
}

CMelange& CPavelorDoc::BlendTable() {
    PaletteGrid();
    grids_->blendTable.doc = this;
    return grids_->blendTable;
}

void CPavelorDoc::EditTilePalette() {
    CDialPalette dialog;
    dialog.grid = &PaletteGrid();
    dialog.doc = this;
    FillPaletteGrid(*dialog.grid, tilePalette, tileColourCount);
    dialog.DoModal();
    // OK, Save and Print may have taken the table into the palettes: both bars show them.
    Window().RefreshPaletteBars();
}

// The table is checked whole before anything is taken: a refused table leaves the tile
// palette, the colour count and the design palette as they were and saves nothing. Each row
// takes price, texture name and symbol font from the colour it was filled from (an inserted
// row: price 0, no texture name, the default font); a new symbol text takes the cell's font.
int CPavelorDoc::ApplyTilePaletteGrid(CGridCtrl* grid, int* row, bool saveIfChanged) {
    if (!grid) return 0;
    auto* paletteGrid = dynamic_cast<CGridCtrl2*>(grid);
    const int n = std::clamp(paletteGrid ? paletteGrid->colourRows : tileColourCount, 0,
                             C2Palette::kColours);

    PaletteRecord edited = tilePalette;
    LogFontRecord defaultFont;
    C2Palette::DefaultSymbolFont(defaultFont);
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        const int source = paletteGrid ? paletteGrid->RowSource(r) : i;
        const bool known = source >= 0 && source < C2Palette::kColours;
        edited.prices[i] = known ? tilePalette.prices[source] : 0.0;
        edited.textureNames[i] = known ? tilePalette.textureNames[source] : QString();
        edited.symbolFonts[i] = known ? tilePalette.symbolFonts[source] : defaultFont;
        const QString oldSymbol = known ? tilePalette.symbols[source] : QString();

        edited.references[i] = grid->GetItemText(r, kReference);
        const QString symbol = grid->GetItemText(r, kSymbol);
        if (symbol != oldSymbol) {
            if (const LogFontRecord* font = grid->GetItemFont(r, kSymbol))
                CopyLogFont(*font, edited.symbolFonts[i]);
        }
        edited.symbols[i] = symbol;
        PaletteEntry& colour = edited.colours[i];
        colour.red = uint8_t(PaletteComponent(grid->GetItemText(r, kRed)));
        colour.green = uint8_t(PaletteComponent(grid->GetItemText(r, kGreen)));
        colour.blue = uint8_t(PaletteComponent(grid->GetItemText(r, kBlue)));
    }
    for (int i = n; i < C2Palette::kColours; ++i) {
        edited.references[i].clear();
        edited.symbols[i].clear();
        edited.colours[i].red = edited.colours[i].green = edited.colours[i].blue = 0;
        edited.prices[i] = 0.0;
    }

    int missing = -1;
    int repeated = -1;
    QHash<QString, int> symbolUses;
    for (int i = 0; i < n; ++i) {
        if (!edited.symbols[i].isEmpty()) ++symbolUses[edited.symbols[i]];
    }
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        const bool symbolMissing = Missing(edited.symbols[i]);
        const bool referenceMissing = Missing(edited.references[i]);
        const bool symbolRepeated =
            !edited.symbols[i].isEmpty() && symbolUses.value(edited.symbols[i]) > 1;
        grid->SetItemBkColour(r, kSymbol,
                              symbolMissing || symbolRepeated ? kPaletteCellFaulty
                                                              : kPaletteCellSound);
        grid->SetItemBkColour(r, kReference,
                              referenceMissing ? kPaletteCellFaulty : kPaletteCellSound);
        if (missing < 0 && (symbolMissing || referenceMissing)) missing = i;
        if (repeated < 0 && symbolRepeated) repeated = i;
    }
    grid->SetFocusCell(1, 1);
    grid->Refresh();

    if (missing >= 0 || repeated >= 0) {
        if (row) *row = missing >= 0 ? missing : repeated;
        return missing >= 0 ? 1 : 2;
    }

    if (n != tileColourCount || !SameColours(edited, tilePalette)) tilePaletteChanged = 1;
    static_cast<PaletteRecord&>(tilePalette) = edited;
    tileColourCount = n;
    designPalette.CopyAttributesFrom(tilePalette);
    if (saveIfChanged && tilePaletteChanged && saveTilePalette) saveTilePalette();
    return 0;
}
