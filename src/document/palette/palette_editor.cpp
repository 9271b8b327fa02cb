#include "document/palette/palette_editor.h"

#include "document/dialogs/number_text.h"
#include "document/dialogs/palette_dialog.h"
#include "document/pavelor_doc.h"
#include "model/raster/numeric.h"
#include "model/palette/palette.h"
#include "model/text/text_table.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using namespace PaletteGridColumn;

constexpr int kRowHeight = 25;
constexpr int kPriceHeadingText = 3431;
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER;
constexpr int kWidths[kCount] = {60, 60, 80, 80, 60, 60, 60, 70};
constexpr int kHeadings[kCount] = {560, 561, 562, 563, 564, 565, 566, kPriceHeadingText};

static_assert(sizeof(LogFontRecord) == LogFontRecord::kStoredSize, "no padding to compare");

bool SameFont(const LogFontRecord& a, const LogFontRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Empty, or the one-character blank.
bool Missing(const QString& text) {
    return text.isEmpty() || text == QStringLiteral(" ");
}

bool SamePalette(const PaletteRecord& a, const PaletteRecord& b) {
    if (a.name != b.name || a.secondName != b.secondName || a.unitsPerPack != b.unitsPerPack ||
        a.tileSize != b.tileSize || a.jointWidth != b.jointWidth || a.kind != b.kind)
        return false;
    for (int i = 0; i < C2Palette::kColours; ++i) {
        if (!a.colours[i].SameColour(b.colours[i]) || a.references[i] != b.references[i] ||
            a.symbols[i] != b.symbols[i] || a.prices[i] != b.prices[i] ||
            a.textureNames[i] != b.textureNames[i] || !SameFont(a.symbolFonts[i], b.symbolFonts[i]))
            return false;
    }
    return true;
}

// A price as the grid shows it: in the UI language's form, as short as reads back the same.
QString PriceText(double price) {
    return FormatUiNumber(price);
}

// A price typed into the grid: a number of 0 or more in the UI language's form; an empty cell
// is 0. Nothing for any other text.
std::optional<double> PriceOf(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    const std::optional<double> price = ParseUiDouble(text);
    if (!price || !std::isfinite(*price) || *price < 0) return std::nullopt;
    return price;
}

}  // namespace

void FillPaletteGrid(CGridCtrl2& grid, C2Palette& tilePalette, int count) {
    count = std::clamp(count, 0, C2Palette::kColours);
    grid.DeleteAllItems();
    grid.colourRows = count;
    grid.sourceCount = count;
    grid.taken = false;
    grid.fromPaletteFile = false;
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
        grid.SetItemText(r, kPrice, PriceText(tilePalette.prices[i]));
        grid.SetItemFormat(r, kPrice, kCentred);
        grid.SetItemBkColour(r, kPrice, kPaletteCellSound);
    }
    grid.source = tilePalette;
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
    EditPalette(tilePalette, tileColourCount);
}

bool CPavelorDoc::EditPalette(C2Palette& palette, int count, bool fromFile) {
    CDialPalette dialog;
    dialog.grid = &PaletteGrid();
    dialog.doc = this;
    FillPaletteGrid(*dialog.grid, palette, count);
    dialog.grid->fromPaletteFile = fromFile;
    const int32_t changedBefore = tilePaletteChanged;
    dialog.DoModal();
    // A table never taken (Cancel, also after Insert or Delete) leaves the tile palette as it
    // was, with nothing more of it to save.
    if (!dialog.grid->taken) tilePaletteChanged = changedBefore;
    // OK, Save and Print may have taken the table into the palettes: both bars show them.
    Window().RefreshPaletteBars();
    return dialog.grid->taken;
}

// The table is checked whole before anything is taken: a refused table leaves the tile
// palette, the colour count and the design palette as they were and saves nothing. The rows
// start from the palette the grid was filled from (its name, pack and sizes), each taking
// texture name and symbol font from the colour it came from (an inserted row: no texture
// name, the default font); a new symbol text takes the cell's font.
int CPavelorDoc::ApplyTilePaletteGrid(CGridCtrl* grid, int* row, bool saveIfChanged) {
    if (!grid) return 0;
    auto* paletteGrid = dynamic_cast<CGridCtrl2*>(grid);
    const int n = std::clamp(paletteGrid ? paletteGrid->colourRows : tileColourCount, 0,
                             C2Palette::kColours);
    // Once a table was taken the rows stand for the tile palette's colours (which a save may
    // have renamed); before, for those of the palette the grid was filled from.
    const bool fromSource = paletteGrid && !paletteGrid->taken;
    const PaletteRecord& base = fromSource ? paletteGrid->source : tilePalette;
    const bool hasPrices = grid->GetColumnCount() > kPrice;

    PaletteRecord edited = base;
    LogFontRecord defaultFont;
    C2Palette::DefaultSymbolFont(defaultFont);
    std::vector<bool> badPrice(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        const int from = paletteGrid ? paletteGrid->RowSource(r) : i;
        const bool known = from >= 0 && from < C2Palette::kColours;
        edited.textureNames[i] = known ? base.textureNames[from] : QString();
        edited.symbolFonts[i] = known ? base.symbolFonts[from] : defaultFont;
        const QString oldSymbol = known ? base.symbols[from] : QString();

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
        if (!hasPrices) {
            edited.prices[i] = known ? base.prices[from] : 0.0;
        } else if (const std::optional<double> price = PriceOf(grid->GetItemText(r, kPrice))) {
            edited.prices[i] = *price;
        } else {
            badPrice[size_t(i)] = true;
        }
    }
    for (int i = n; i < C2Palette::kColours; ++i) {
        edited.references[i].clear();
        edited.symbols[i].clear();
        edited.colours[i].red = edited.colours[i].green = edited.colours[i].blue = 0;
        edited.prices[i] = 0.0;
    }

    int missing = -1;
    int repeated = -1;
    int unpriced = -1;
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
        if (hasPrices)
            grid->SetItemBkColour(r, kPrice,
                                  badPrice[size_t(i)] ? kPaletteCellFaulty : kPaletteCellSound);
        if (missing < 0 && (symbolMissing || referenceMissing)) missing = i;
        if (repeated < 0 && symbolRepeated) repeated = i;
        if (unpriced < 0 && badPrice[size_t(i)]) unpriced = i;
    }
    grid->SetFocusCell(1, 1);
    grid->Refresh();

    const int result = missing >= 0 ? 1 : repeated >= 0 ? 2 : unpriced >= 0 ? 3 : 0;
    if (result != 0) {
        if (row) *row = result == 1 ? missing : result == 2 ? repeated : unpriced;
        return result;
    }

    // A palette file's rows replace the tile palette with changes to save only where they
    // were edited; any other table changes the tile palette where it differs from it, and
    // the palette keeps the changes it had until they are saved.
    const bool replacing = fromSource && paletteGrid->fromPaletteFile;
    const bool edits = replacing ? n != paletteGrid->sourceCount || !SamePalette(edited, base)
                                 : n != tileColourCount || !SamePalette(edited, tilePalette);
    if (replacing)
        tilePaletteChanged = edits ? 1 : 0;
    else if (edits)
        tilePaletteChanged = 1;
    // The design's colours take the references, symbols and prices of the tile colours: a
    // table that changes them changes the design.
    if (edits || replacing) needsSaving = 1;
    static_cast<PaletteRecord&>(tilePalette) = edited;
    tileColourCount = n;
    designPalette.CopyAttributesFrom(tilePalette);
    KeepColourChoiceWithItsPalette();
    if (paletteGrid) {
        // The rows now stand for the colours of the tile palette, in their order.
        paletteGrid->taken = true;
        for (int r = 1; r <= n; ++r) paletteGrid->SetRowSource(r, r - 1);
        paletteGrid->NumberRows();
    }
    if (saveIfChanged && tilePaletteChanged && saveTilePalette) saveTilePalette();
    return 0;
}
