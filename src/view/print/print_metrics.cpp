/*
 * Turns a printable area in whole millimetres into page measures in print units, and counts the
 * pages of grid, information and palette jobs. Metric units are hundredths of a millimetre, so 210
 * mm becomes 21000; imperial units divide that by 2.54, giving 8268. CountGridPages writes into
 * the document as well as the metrics: it sets printMargin and each plate's first and last page,
 * which the grid page drawing reads later.
 */
#include "view/print/print_metrics.h"

#include "document/pavelor_doc.h"
#include "model/raster/numeric.h"
#include "platform/drawing.h"
#include "view/print/grid_layout.h"
#include "view/print/info_page.h"
#include "view/print/palette_page.h"

namespace {

bool Imperial(int unitSystem) {
    return unitSystem == int(UnitSystem::Imperial);
}

}  // namespace

int PrintMapMode(int unitSystem) {
    return Imperial(unitSystem) ? MM_HIENGLISH : MM_HIMETRIC;
}

PrintMetrics PrintMetricsFor(int unitSystem, int jointWidth, PrintLabelMode mode, int widthMm,
                             int heightMm) {
    PrintMetrics m;
    const bool imperial = Imperial(unitSystem);
    m.pageWidth = widthMm * 100;
    m.pageHeight = heightMm * 100;
    if (imperial) {
        m.pageWidth = RoundToInt(m.pageWidth / 2.54);
        m.pageHeight = RoundToInt(m.pageHeight / 2.54);
    }
    m.swatchSize = imperial ? 400 : 1000;
    m.margin = imperial ? 393 : 1000;
    m.textUnit = imperial ? 236 : 600;
    // Only ColourFill keeps the full joint width; in any other mode a metric joint of 120 gives a
    // pen of 80.
    const int cap = imperial ? 31 : 80;
    m.jointPenWidth = jointWidth;
    if (mode != PrintLabelMode::ColourFill && jointWidth > cap) m.jointPenWidth = cap;
    return m;
}

PrintMetrics PrintMetricsOf(const CPavelorDoc& doc, int widthMm, int heightMm) {
    return PrintMetricsFor(doc.settings.unites, doc.settings.intercar,
                           PrintLabelMode(doc.settings.impression), widthMm, heightMm);
}

PrintMetrics PrintMetricsOf(const CPavelorDoc& doc, const CDC& dc) {
    return PrintMetricsOf(doc, dc.GetDeviceCaps(HORZSIZE), dc.GetDeviceCaps(VERTSIZE));
}

int CountGridPages(CPavelorDoc& doc, PrintMetrics& metrics) {
    // The same sum of taillecar and intercar is the grid job's pitch.
    const int pitch = doc.settings.taillecar + doc.settings.intercar;
    const GridPageCapacity capacity =
        GridTilesPerPage(doc.pavingPattern, pitch, metrics.pageWidth, metrics.pageHeight,
                         metrics.margin);
    doc.printMargin = capacity.gridMargin;
    metrics.tilesAcross = capacity.tilesAcross;
    metrics.tilesDown = capacity.tilesDown;
    metrics.pageCount = 0;
    // When nothing fits, the metrics keep a count of 0 and no plate's page numbers are touched, so
    // plates keep the numbers they had.
    if (!capacity.Fits()) return 0;

    int next = 1;
    for (int n = 1; n <= doc.plateCount; ++n) {
        // Plates outside printFrom..printTo, and numbers with no plate, get no pages, so numbering
        // runs on over the range: plates 2 and 3 needing 4 and 2 pages take pages 1 to 4 and 5 to
        // 6.
        if (n < doc.printFrom || n > doc.printTo) continue;
        CPlaque* plate = doc.FindPlate(n);
        if (!plate) continue;
        const GridPaging paging{GridPlateBounds::Of(*plate), capacity.tilesAcross,
                                capacity.tilesDown};
        const int pages = paging.PageCount();
        plate->firstPage = next;
        plate->lastPage = next + pages - 1;
        next += pages;
    }
    // next starts at 1, so the count is next - 1, which is 0 when no plate lay in the range.
    metrics.pageCount = next - 1;
    return metrics.pageCount;
}

int CountInfoPages(int coloursInUse, PrintMetrics& metrics) {
    metrics.pageCount = InfoPageCount(metrics, coloursInUse);
    return metrics.pageCount;
}

int CountPalettePages(int tileColourCount, PrintMetrics& metrics) {
    metrics.pageCount = PalettePageCount(metrics, tileColourCount);
    return metrics.pageCount;
}
