// The information dialog and the print commands of the information and tile palette pages.
#include "document/dialogs/info_pav.h"
#include "document/pavelor_doc.h"
#include "document/report/information_grid.h"
#include "model/raster/numeric.h"
#include "platform/grid/grid_ctrl.h"

void CPavelorDoc::SettleDesign(bool buildPlates) {
    Commit();
    ClearEditTools();
    if (buildPlates && !platesUpToDate) GeneratePlates();
    ResetUndoRaster();
    designPalette.CopyAttributesFrom(tilePalette);
    CompactDesignPalette();
    ComputeStatistics();
    // The compaction renumbered the colours: the undo copy takes the compacted design, so that
    // an Undo or a save right after keeps the colours as counted.
    ResetUndoRaster();
}

void CPavelorDoc::OnInformation() {
    CGridCtrl grid;
    {
        const WaitCursor wait(Window());
        SettleDesign(false);
        FillInformationGrid(grid, *this);
    }
    CInfoPav dialog;
    dialog.paletteName = tilePalette.name;
    dialog.colourCount = designColourCount;
    dialog.width = columns;
    dialog.height = rows;
    dialog.plateCount = plateCount;
    dialog.unitSystem = settings.unites;
    const int pitchNow = settings.taillecar + settings.intercar;
    const double divisor = settings.unites == int(UnitSystem::Imperial) ? 12000.0 : 100000.0;
    const double width = PatternWidth(pavingPattern, pitchNow, columns, 1) / divisor;
    const double height = PatternHeight(pavingPattern, pitchNow, rows, 1) / divisor;
    dialog.realWidth = float(RoundToDecimals(width, 3));
    dialog.realHeight = float(RoundToDecimals(height, 3));
    dialog.area = float(RoundToDecimals(double(dialog.realWidth) * dialog.realHeight, 3));
    dialog.grid = &grid;
    dialog.onPrint = [this] { PrintInformation(); };
    dialog.onTextFile = [this] { WriteTextReport(); };
    dialog.DoModal();
    RefreshViews();
}

int CPavelorDoc::PrintInformation() {
    SettleDesign(true);
    Window().SetPaperFormat(settings.format, false);
    informationPrint = 1;
    if (printFlaggedPages) printFlaggedPages();
    informationPrint = 0;
    return 1;
}

int CPavelorDoc::PrintTilePalette() {
    // The palette editor has just stored its grid into the tile palette: nothing of the
    // design is settled.
    Window().SetPaperFormat(settings.format, false);
    palettePrint = 1;
    if (printFlaggedPages) printFlaggedPages();
    palettePrint = 0;
    return 1;
}
