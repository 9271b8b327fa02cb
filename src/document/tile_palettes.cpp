// The tile palette: loaded from the Palettes folder, counted, saved, listed in the Palette menu.
#include "document/tile_palettes.h"

#include "document/dialogs/colour_choice.h"
#include "document/dialogs/new_palette_dialog.h"
#include "document/pavelor_doc.h"
#include "model/raster/numeric.h"
#include "model/text/text_table.h"
#include "platform/drawing.h"
#include "platform/grid/grid_ctrl.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kTextTilePaletteChanged = 514;
constexpr int kTextTilePaletteNotSaved = 2750;
constexpr int kTextTilePaletteUnreadable = 3430;
constexpr int kTextTilePaletteOwnFile = 3104;
constexpr int kTextNoTileColourTicked = 3600;

// No tile colour chosen, none of them with a share of a blend; the number of steps and their
// direction stay.
void ForgetChosenColours(BlendSettings& blend) {
    blend.selected.fill(0);
    blend.selectedCount = 0;
    blend.mode.fill(int(BlendMode::Constant));
    blend.start.fill(0);
    blend.step.fill(0);
    for (auto& stepShares : blend.percentages) stepShares.fill(0);
}

}  // namespace

int TileColourCount(const C2Palette& palette) {
    for (int i = C2Palette::kColours - 1; i >= 0; --i) {
        const PaletteEntry& entry = palette.colours[size_t(i)];
        const bool black = entry.red == 0 && entry.green == 0 && entry.blue == 0;
        if (!black || !palette.references[size_t(i)].isEmpty()) return i + 1;
    }
    return 0;
}

TileColourSet TileColoursOf(const C2Palette& palette, int count) {
    TileColourSet set;
    for (int i = 0; i < std::clamp(count, 0, C2Palette::kColours); ++i) {
        const PaletteEntry& c = palette.colours[size_t(i)];
        set.references.push_back(palette.references[size_t(i)]);
        set.colours.push_back(uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue);
    }
    return set;
}

int CPavelorDoc::LoadTilePalette(bool askForFile, bool remember, const QString& fileName) {
    const QString path = programFolder + QStringLiteral("Palettes/") + fileName;
    if (askForFile || remember) return ChooseTilePalette(askForFile, remember, fileName, path);
    // The palette of a new or opened design: a file that cannot be read leaves the palette as
    // it was.
    const bool loaded = tilePalette.Load(false, path, paletteFileDialog) == PaletteFileResult::Done;
    // The palette in force is the file's: nothing of it is left to save.
    if (loaded) tilePaletteChanged = 0;
    tileColourCount = TileColourCount(tilePalette);
    designPalette.CopyAttributesFrom(tilePalette);
    Window().RefreshDesignPaletteBar();
    Window().RefreshPaletteBars();
    symbolImagesStale = 1;
    return loaded ? 1 : 0;
}

int CPavelorDoc::ChooseTilePalette(bool askForFile, bool remember, const QString& fileName,
                                   const QString& path) {
    // A palette the user chose is read apart and opens in the palette editor: it replaces the
    // tile palette once the editor takes its table (OK, Save or Print), and a Cancel there
    // leaves the palette, the Palette menu's check and the remembered palette file as they
    // were. One that cannot be read is refused with its reason; a cancelled file dialog opens
    // the editor on the palette in force.
    C2Palette chosen;
    QString error;
    const PaletteFileResult read = chosen.Load(askForFile, path, paletteFileDialog, &error);
    if (read == PaletteFileResult::Failed) {
        Window().MessageBox(LoadText(kTextTilePaletteUnreadable).arg(fileName, error),
                            MessageKind::Notice);
        return 0;
    }
    if (read == PaletteFileResult::Cancelled) {
        EditTilePalette();
        return 0;
    }
    // The table taken has marked the design changed: its colours take the palette's
    // references, symbols and prices, and the design names the palette file.
    if (!EditPalette(chosen, TileColourCount(chosen), true)) return 0;
    if (remember) settings.palettefile = fileName;
    Window().RefreshDesignPaletteBar();
    symbolImagesStale = 1;
    return 1;
}

bool CPavelorDoc::OfferToSaveTilePalette() {
    if (!tilePaletteChanged) return false;
    if (Window().MessageBox(LoadText(kTextTilePaletteChanged)) != kMessageOk) return false;
    SaveTilePalette();
    return true;
}

void CPavelorDoc::OnOpenTilePalette() {
    OfferToSaveTilePalette();
    // The palette chosen in the dialog may lie outside the Palettes folder, where no name
    // relative to it can find it again: the remembered palette stays the one in force.
    if (LoadTilePalette(true, false, QString())) settings.lastPalCheck = -1;
    symbolImagesStale = 1;
}

void CPavelorDoc::SaveTilePalette() {
    if (!paletteFileDialog) return;
    // Only a palette actually written counts as saved; one that could not be is reported (the
    // file that was there is kept). The design's own files (its document, the picture it was
    // made from, through a symbolic link too) never take palette bytes.
    const QString chosen = C2Palette::AskSaveFile(programFolder, *paletteFileDialog);
    if (!chosen.isEmpty() && IsOwnFile(chosen)) {
        Window().MessageBox(LoadText(kTextTilePaletteOwnFile).arg(chosen), MessageKind::Notice);
    } else if (!chosen.isEmpty()) {
        QString error;
        if (tilePalette.SaveToFile(chosen, &error) == PaletteFileResult::Done)
            tilePaletteChanged = 0;
        else
            Window().MessageBox(LoadText(kTextTilePaletteNotSaved).arg(error), MessageKind::Notice);
    }
    BuildPaletteMenu();
    settings.lastPalCheck = -1;
    symbolImagesStale = 1;
}

void CPavelorDoc::OnSelectTilePaletteFile(int commandId) {
    const int i = commandId - kFirstPaletteFileCommand;
    Window().ShowTilePaletteBar();
    if (i < 0 || i >= kPaletteFileItems || paletteFileNames[size_t(i)].isEmpty()) return;
    // A save may list the folder anew: the item is named by its file.
    const QString fileName = paletteFileNames[size_t(i)];
    if (OfferToSaveTilePalette()) {
        const auto found = std::find(paletteFileNames.begin(), paletteFileNames.end(), fileName);
        if (found == paletteFileNames.end()) return;
        commandId = kFirstPaletteFileCommand + int(found - paletteFileNames.begin());
    }
    // The check is on the item while its palette is in the editor (a Save there names the
    // palette afresh and takes it away); it goes back where it was when the palette is not
    // taken.
    const int previousCheck = settings.lastPalCheck;
    settings.lastPalCheck = commandId;
    if (!LoadTilePalette(false, true, fileName) && settings.lastPalCheck == commandId)
        settings.lastPalCheck = previousCheck;
}

void CPavelorDoc::OnNewTilePalette() {
    Window().ShowTilePaletteBar();
    OfferToSaveTilePalette();
    CNouvellePalette dialog;
    if (dialog.DoModal() != IDOK || !CNouvellePalette::ValidCount(dialog.colourCount)) return;
    // The new palette is edited apart: it replaces the tile palette only once the editor takes
    // its table (OK, Save or Print), and a Cancel leaves everything as it was. It is a palette
    // of the user's own, without the textures of the palette it replaces.
    C2Palette fresh;
    fresh.Reset();
    fresh.kind = PaletteKind::Custom;
    if (!EditPalette(fresh, dialog.colourCount)) return;
    settings.lastPalCheck = -1;
    Window().ShowTilePaletteBar();
    symbolImagesStale = 1;
}

int CPavelorDoc::BuildPaletteMenu() {
    const QDir folder(programFolder + QStringLiteral("Palettes"));
    const QStringList files =
        folder.entryList({QStringLiteral("*.pal")}, QDir::Files | QDir::Readable, QDir::Name);
    paletteMenuItems.clear();
    for (QString& name : paletteFileNames) name.clear();
    for (int j = 0; j < files.size() && j < kPaletteFileItems; ++j) {
        paletteFileNames[size_t(j)] = files[j];
        QString text = files[j];
        text.remove(QStringLiteral(".pal"), Qt::CaseSensitive);
        paletteMenuItems.emplace_back(kFirstPaletteFileCommand + j, text);
        if (checkPaletteInForce && settings.lastPalCheck == -1 && files[j] == settings.palettefile)
            settings.lastPalCheck = kFirstPaletteFileCommand + j;
    }
    checkPaletteInForce = false;
    return int(files.size());
}

namespace {

constexpr int kTextColourHeading = 561;
constexpr int kTextSelectHeading = 576;

void FillColourGrid(CGridCtrl& grid, const C2Palette& palette, int n, const BlendSettings& blend) {
    grid.SetColumnCount(2);
    grid.SetRowCount(n + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetFixedRowSelection(false);
    grid.SetFixedColumnSelection(false);
    grid.SetHandleTabKey(true);
    grid.SetColumnWidth(0, 80);
    grid.SetColumnWidth(1, 70);
    grid.SetItemText(0, 0, LoadText(kTextColourHeading));
    grid.SetItemText(0, 1, LoadText(kTextSelectHeading));
    grid.SetItemFormat(0, 0, DT_CENTER | DT_VCENTER);
    grid.SetItemFormat(0, 1, DT_CENTER | DT_VCENTER);
    for (int row = 0; row <= n; ++row) grid.SetRowHeight(row, 25);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        const PaletteEntry& entry = palette.colours[size_t(i)];
        const COLORREF colour = MakeColorRef(entry.red, entry.green, entry.blue);
        grid.SetItemFormat(row, 0, DT_CENTER | DT_VCENTER);
        grid.SetItemText(row, 0, palette.references[size_t(i)]);
        grid.SetItemFgColour(row, 0, ContrastTextColour(colour));
        grid.SetItemBkColour(row, 0, colour);
        grid.SetItemState(row, 0, grid.GetItemState(row, 0) | kCellReadOnly);
        grid.SetItemBkColour(row, 1, colour);
        grid.SetCellType(row, 1, GridCellKind::Check);
        if (auto* check = dynamic_cast<CGridCellCheck*>(grid.GetCell(row, 1)))
            check->SetCheck(blend.selected[size_t(i)] != 0);
    }
    grid.SetFocusCell(1, 1);
}

}  // namespace

bool CPavelorDoc::SelectTileColours() {
    const int n = std::clamp(tileColourCount, 0, C2Palette::kColours);
    // Ticks made among other tile colours (another palette, or this one before its colours
    // changed) say nothing about these: the choice starts afresh.
    const TileColourSet colours = TileColoursOf(tilePalette, n);
    BlendSettings offered = blend;
    if (choiceColours != colours) ForgetChosenColours(offered);
    CGridCtrl grid;
    FillColourGrid(grid, tilePalette, n, offered);
    CSelCouleurs dialog(&grid);
    // Cancel changes nothing: the shares the user set stay as they are.
    if (dialog.DoModal() != IDOK) return false;
    // Nothing ticked chooses nothing: the user hears why and nothing changes.
    if (!CSelCouleurs::AnyChecked(grid)) {
        Window().MessageBox(LoadText(kTextNoTileColourTicked), MessageKind::Notice);
        return false;
    }
    const BlendSettings before = blend;
    blend = offered;
    blend.selectedCount = 0;
    for (int i = 0; i < BlendSettings::kColours; ++i) {
        const auto* check = i < n ? dynamic_cast<CGridCellCheck*>(grid.GetCell(i + 1, 1)) : nullptr;
        blend.selected[size_t(i)] = check && check->GetCheck() ? 1 : 0;
        blend.selectedCount += blend.selected[size_t(i)];
    }
    // The blend shares follow the selection: a selected constant colour takes an equal share,
    // every colour not selected none.
    for (int i = 0; i < BlendSettings::kColours; ++i) {
        const size_t c = size_t(i);
        const bool selected = i < n && blend.selected[c] != 0;
        if (selected && blend.mode[c] != int(BlendMode::Constant)) continue;
        if (selected) {
            blend.start[c] = blend.selectedCount > 0 ? 100 / blend.selectedCount : 0;
            blend.step[c] = 0;
            continue;
        }
        blend.mode[c] = int(BlendMode::Constant);
        blend.start[c] = blend.step[c] = 0;
        for (auto& stepShares : blend.percentages) stepShares[c] = 0;
    }
    choiceColours = colours;
    // The blend set-up is part of the document file.
    if (blend != before) needsSaving = 1;
    return blend.selectedCount > 0;
}

void CPavelorDoc::KeepColourChoiceWithItsPalette() {
    const TileColourSet colours = TileColoursOf(tilePalette, tileColourCount);
    if (choiceColours == colours) return;
    ForgetChosenColours(blend);
    choiceColours = colours;
}
