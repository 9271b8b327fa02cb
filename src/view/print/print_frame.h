// The printing frame: which pages a print job shows (from the document's print flags), its
// page metrics and count, and the drawing of each page onto any drawing surface. It needs no
// view: the printing commands and the tests drive it with a document and a device context.
#pragma once

#include "view/print/grid_label_style.h"
#include "view/print/grid_page.h"
#include "view/print/print_metrics.h"
#include "view/print/print_types.h"

#include <QDateTime>

#include <functional>
#include <optional>

class CDC;
class CPavelorDoc;

// The job kind the document's print flags name: information, else grid, else palette pages,
// else the picture of the whole design.
PrintJobKind PrintJobKindOf(const CPavelorDoc& doc);

// Why a job prints nothing.
enum class PrintRefusal {
    None = 0,
    NoPages,       // no plate in the chosen range, no design, no colour line
    PageTooSmall,  // not one tile (or line) fits in the printable area
};

// The UI text that tells the user why nothing was printed.
int PrintRefusalText(PrintRefusal refusal);

// The grid page's values of one job, filled from the document (exposed for tests).
GridPageJob GridPageJobOf(const CPavelorDoc& doc, const PrintMetrics& metrics,
                          const QDateTime& when);

class PrintFrame {
  public:
    // Draws an information or palette page in place of the frame's own pages: the device
    // context is in the mapping mode of the document's units.
    using PageDrawer = std::function<void(CDC& dc, const PrintMetrics& metrics, int page)>;

    PrintFrame(CPavelorDoc& doc, PrintJobKind kind);

    // Measures the page (whole millimetres of the printable area) and counts the job's pages;
    // grid pages number the plates' printed pages. On a refusal the count is 0.
    PrintRefusal Prepare(int widthMm, int heightMm);
    PrintRefusal Prepare(const CDC& dc);

    PrintJobKind Kind() const { return kind_; }
    int PageCount() const { return metrics_.pageCount; }
    const PrintMetrics& Metrics() const { return metrics_; }

    // Draws page `page` (1-based) of the prepared job. Grid, information and palette pages
    // are drawn in print units (the mapping mode is set here and given back); the picture page
    // in device pixels. False, drawing nothing, for a page outside the job.
    bool DrawPage(CDC& dc, int page);

    PageDrawer informationPage;
    PageDrawer palettePage;
    // The date written on grid, information and palette pages; the current time when not set.
    QDateTime when;
    // The client height of the view in screen pixels, which bounds the picture's zoom: the
    // document's screen height once the view has drawn, else 1000.
    int viewHeight = 1000;

  private:
    QDateTime DateOfPages() const;
    void DrawGridPageOf(CDC& dc, int page);

    CPavelorDoc& doc_;
    PrintJobKind kind_;
    PrintMetrics metrics_;
    // What every grid page of the job shares, made at its first page, and the lists each page
    // is drawn from: a page allocates nothing that the last one had.
    std::optional<GridPageJob> gridJob_;
    std::optional<GridLabelStyle> gridStyle_;
    GridPageScratch gridScratch_;
};
