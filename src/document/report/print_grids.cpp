// Command 32780: the laying grids of a range of plates.
#include "document/dialogs/print_plates.h"
#include "document/pavelor_doc.h"
#include "document/write_failure.h"
#include "model/text/text_table.h"

namespace {

constexpr int kTextNoSymbol = 500;
constexpr int kTextScalesInColour = 501;
constexpr int kTextTriangleHeight = 502;
constexpr int kTextOrderFileNotWritten = 3544;

bool Scales(PavingPattern pattern) {
    return pattern == PavingPattern::Scales1 || pattern == PavingPattern::Scales2;
}

}  // namespace

void CPavelorDoc::OnPrintGrids() {
    // The order file is written every time, whatever follows; when it cannot be, the user
    // hears why and the grids are printed all the same.
    QString orderFailure;
    if (!WriteOrderFile(&orderFailure) && !orderFailure.isEmpty()) {
        Window().MessageBox(
            WithReason(LoadText(kTextOrderFileNotWritten).arg(path + QStringLiteral(".xml")),
                       orderFailure),
            MessageKind::Notice);
    }
    SettleDesign(true);
    Window().SetPaperFormat(settings.format, false);

    if (pavingPattern == PavingPattern::Triangles && PlateHeight() % 2 != 0) {
        Window().MessageBox(LoadText(kTextTriangleHeight), MessageKind::Notice);
        // A height of one tile becomes two: a plate is never empty.
        settings.carplaquey = PlateHeight() == 1 ? 2 : PlateHeight() - 1;
        needsSaving = 1;
        GeneratePlates();
    }

    CPrintPlaques dialog;
    dialog.total = plateCount;
    dialog.from = 1;
    dialog.to = plateCount;
    dialog.printRulers = settings.regles;
    if (dialog.DoModal() != IDOK) return;
    if (dialog.from < 1 || dialog.to > plateCount || dialog.from > dialog.to) {
        Window().MessageBox(CPrintPlaques::RangeText(plateCount), MessageKind::Notice);
        return;
    }
    printFrom = dialog.from;
    printTo = dialog.to;
    // Printing changes nothing of the design but the rulers setting, which its file keeps.
    if (settings.regles != dialog.printRulers) needsSaving = 1;
    settings.regles = dialog.printRulers;

    const auto mode = PrintLabelMode(settings.impression);
    if (Scales(pavingPattern) && mode == PrintLabelMode::ColourFill) {
        Window().MessageBox(LoadText(kTextScalesInColour), MessageKind::Notice);
        return;
    }
    if (mode == PrintLabelMode::Symbol || mode == PrintLabelMode::TileNumber) {
        for (int colour = 0; colour < designColourCount && colour < 256; ++colour) {
            if (designPalette.symbols[size_t(colour)].isEmpty()) {
                Window().MessageBox(LoadText(kTextNoSymbol), MessageKind::Notice);
                return;
            }
        }
    }

    ResetPlatePages();
    gridPrint = 1;
    if (printFlaggedPages) printFlaggedPages();
    gridPrint = 0;
}
