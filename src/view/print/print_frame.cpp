/*
 * Chooses a print job's kind from the document's flags, counts that job's pages for a printable
 * area, and draws each page onto a device context. PrintFrame::Prepare must run before DrawPage:
 * it measures the page through PrintMetricsOf, drops any grid job and label style cached by an
 * earlier preparation, and stores the page count that DrawPage checks. Grid pages are drawn from a
 * GridPageJob and a GridLabelStyle built at the first grid page and reused for the rest, together
 * with one scratch buffer. Information and palette pages go to the drawers set on the frame, else
 * to the document's own page printers.
 */
#include "view/print/print_frame.h"

#include "document/pavelor_doc.h"
#include "document/report/information_texts.h"
#include "model/text/text_table.h"
#include "platform/drawing.h"
#include "view/print/grid_label_style.h"
#include "view/print/grid_page.h"
#include "view/print/info_page.h"
#include "view/print/palette_page.h"
#include "view/print/picture_page.h"

namespace {

// UI texts of the refusals.
constexpr int kTextNoPages = 2391;
constexpr int kTextPageTooSmall = 2392;

}  // namespace

// The tests run in this order, so information pages win: a document with both informationPrint and
// gridPrint set prints information pages.
PrintJobKind PrintJobKindOf(const CPavelorDoc& doc) {
    if (doc.informationPrint) return PrintJobKind::InformationPages;
    if (doc.gridPrint) return PrintJobKind::GridPages;
    if (doc.palettePrint) return PrintJobKind::PalettePages;
    return PrintJobKind::Picture;
}

// None has no text and yields 0, as would any value outside the switch.
int PrintRefusalText(PrintRefusal refusal) {
    switch (refusal) {
        case PrintRefusal::NoPages:
            return kTextNoPages;
        case PrintRefusal::PageTooSmall:
            return kTextPageTooSmall;
        case PrintRefusal::None:
            break;
    }
    return 0;
}

GridPageJob GridPageJobOf(const CPavelorDoc& doc, const PrintMetrics& metrics,
                          const QDateTime& when) {
    const DocumentSettings& s = doc.settings;
    // Under ColourFill the joints take the document's joint colour; every other mode draws them
    // black.
    const auto mode = PrintLabelMode(s.impression);
    const int tileSize = s.taillecar;
    // Of the four label heights, only the first sets the grid page font here.
    const std::array<int, 4> labelHeights =
        GridLabelFontHeights(tileSize, GridLabelDivisor(doc.designPalette));

    GridPageJob job;
    job.frame = {metrics.pageWidth, metrics.pageHeight, metrics.margin, doc.printMargin,
                 metrics.textUnit};
    job.fonts = GridPageFontsFor(tileSize, metrics.textUnit, PrintFont(labelHeights[0]));
    const COLORREF jointColour = mode == PrintLabelMode::ColourFill
                                     ? doc.renderColours.joint.ToColorRef()
                                     : MakeColorRef(0, 0, 0);
    // The white pen is 1.35 times the joint pen, rounded: a joint pen of 20 gives a white pen of
    // 27.
    job.pens = {CPen(PS_SOLID, metrics.jointPenWidth, jointColour),
                CPen(PS_SOLID, RoundToInt(metrics.jointPenWidth * 1.35),
                     MakeColorRef(255, 255, 255)),
                metrics.jointPenWidth};
    job.pattern = doc.pavingPattern;
    // Any stored value other than Indirect's becomes Direct, so an out-of-range int never reaches
    // the job.
    job.method = s.filet == int(LayingMethod::Indirect) ? LayingMethod::Indirect
                                                         : LayingMethod::Direct;
    job.designRows = doc.rows;
    job.pitch = s.taillecar + s.intercar;
    job.tilesAcross = metrics.tilesAcross;
    job.tilesDown = metrics.tilesDown;
    job.rulers = s.regles != 0;
    job.gridWord = LoadText(539);
    job.title = doc.title;
    // An unset `when` takes the clock at the moment the job is built, which is the first grid page
    // drawn.
    job.when = when.isValid() ? when : QDateTime::currentDateTime();
    return job;
}

PrintFrame::PrintFrame(CPavelorDoc& doc, PrintJobKind kind) : doc_(doc), kind_(kind) {
    // The last drawing left the view's client height in the document.
    if (doc.screenHeight > 0) viewHeight = doc.screenHeight;
}

PrintRefusal PrintFrame::Prepare(const CDC& dc) {
    return Prepare(dc.GetDeviceCaps(HORZSIZE), dc.GetDeviceCaps(VERTSIZE));
}

// The cached grid job and style were built from the previous metrics, so they are dropped here; a
// second Prepare for another paper would otherwise draw with the old frame and pens.
PrintRefusal PrintFrame::Prepare(int widthMm, int heightMm) {
    metrics_ = PrintMetricsOf(doc_, widthMm, heightMm);
    gridJob_.reset();
    gridStyle_.reset();
    int pages = 0;
    switch (kind_) {
        case PrintJobKind::GridPages:
            pages = CountGridPages(doc_, metrics_);
            // PageTooSmall only when no tile fits across or down; a zero count with tiles fitting
            // means no plate lay in the range and falls through to NoPages. For example, 12 across
            // and 0 down is PageTooSmall.
            if (pages == 0 && !(metrics_.tilesAcross > 0 && metrics_.tilesDown > 0)) {
                return PrintRefusal::PageTooSmall;
            }
            break;
        case PrintJobKind::InformationPages: {
            pages = CountInfoPages(int(ColoursInUse(doc_).size()), metrics_);
            if (pages == 0) return PrintRefusal::PageTooSmall;
            break;
        }
        case PrintJobKind::PalettePages:
            pages = CountPalettePages(doc_.tileColourCount, metrics_);
            if (pages == 0) return PrintRefusal::PageTooSmall;
            break;
        case PrintJobKind::Picture:
            // No counting function fills the picture's count, so it is set here: one page when the
            // design has columns and rows, else 0, which ends as NoPages.
            if (widthMm <= 0 || heightMm <= 0) return PrintRefusal::PageTooSmall;
            pages = doc_.columns > 0 && doc_.rows > 0 ? 1 : 0;
            metrics_.pageCount = pages;
            break;
    }
    return pages > 0 ? PrintRefusal::None : PrintRefusal::NoPages;
}

bool PrintFrame::DrawPage(CDC& dc, int page) {
    // A frame whose Prepare refused, or was never called, has a count of 0, so every page is
    // rejected.
    if (page < 1 || page > metrics_.pageCount) return false;
    metrics_.currentPage = page;
    // The picture page keeps the device's mapping mode and draws in pixels, bounded by viewHeight.
    if (kind_ == PrintJobKind::Picture) {
        DrawPicturePage(dc, doc_, viewHeight);
        return true;
    }
    // The mode in force is kept and given back after the page, so the caller's device context
    // returns as it was.
    const int previousMode = dc.SetMapMode(PrintMapMode(doc_.settings.unites));
    switch (kind_) {
        case PrintJobKind::GridPages:
            DrawGridPageOf(dc, page);
            break;
        case PrintJobKind::InformationPages:
            if (informationPage)
                informationPage(dc, metrics_, page);
            else
                PrintInfoPage(dc, doc_, metrics_, page, DateOfPages());
            break;
        case PrintJobKind::PalettePages:
            if (palettePage)
                palettePage(dc, metrics_, page);
            else
                PrintPalettePage(dc, doc_, metrics_, page, DateOfPages());
            break;
        case PrintJobKind::Picture:
            break;
    }
    dc.SetMapMode(previousMode);
    return true;
}

QDateTime PrintFrame::DateOfPages() const {
    // With `when` unset, each call reads the clock anew.
    return when.isValid() ? when : QDateTime::currentDateTime();
}

void PrintFrame::DrawGridPageOf(CDC& dc, int page) {
    // A page that belongs to no plate draws nothing, and DrawPage still returns true for it.
    CPlaque* plaque = doc_.FindPlateByPage(page);
    if (!plaque) return;
    // Built only at the first grid page, so information and palette jobs never make one; it takes
    // metrics_ as they stand then.
    if (!gridJob_) gridJob_ = GridPageJobOf(doc_, metrics_, when);
    if (!gridStyle_)
        gridStyle_.emplace(PrintLabelMode(doc_.settings.impression), doc_.designPalette,
                           doc_.tilePalette, doc_.tileColourCount, doc_.settings.taillecar);
    // The plate goes with its first printed page, set by CountGridPages, alongside the page number
    // being drawn.
    const GridPagePlate plate{plaque->number, GridPlateBounds::Of(*plaque), plaque->firstPage};
    DrawGridPage(dc, *gridJob_, plate, page, doc_.undoRaster, *gridStyle_, &gridScratch_);
}
