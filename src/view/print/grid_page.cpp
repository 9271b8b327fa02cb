/*
 * Draws one laying-grid page. A scope guard selects the page's white brush, joint pen, label font,
 * black text and transparent background, and restores them all when the page is done. DrawGridPage
 * turns the document's page number into a page of its plate, then draws the header and the
 * neighbour numbers. It then walks the page's tiles into reusable lists and draws the rulers and
 * the tiles.
 */
#include "view/print/grid_page.h"

#include "platform/drawing.h"
#include "view/print/grid_page_tiles.h"

namespace {

// Selects the page's pen, brush, font and text settings and gives back what was selected
// before when it goes.
class PageState {
  public:
    PageState(CDC& dc, const GridPageJob& job)
        : dc_(dc),
          brush_(dc.SelectObject(CBrush::Solid(MakeColorRef(255, 255, 255)))),
          pen_(dc.SelectObject(job.pens.joint)),
          font_(dc.SelectObject(job.fonts.label)),
          textColour_(dc.SetTextColor(0)),
          bkMode_(dc.SetBkMode(TRANSPARENT)) {}
    // Settings are restored in the reverse order of their selection.
    ~PageState() {
        dc_.SetBkMode(bkMode_);
        dc_.SetTextColor(textColour_);
        dc_.SelectObject(font_);
        dc_.SelectObject(pen_);
        dc_.SelectObject(brush_);
    }
    PageState(const PageState&) = delete;
    PageState& operator=(const PageState&) = delete;

  private:
    CDC& dc_;
    CBrush brush_;
    CPen pen_;
    LogFontRecord font_;
    COLORREF textColour_;
    int bkMode_;
};

}  // namespace

bool DrawGridPage(CDC& dc, const GridPageJob& job, const GridPagePlate& plate, int page,
                  const CTileRaster& design, const GridPieceStyle& style,
                  GridPageScratch* scratch) {
    const GridPaging paging{plate.bounds, job.tilesAcross, job.tilesDown};
    // Pages of a plate count from firstPage: with firstPage 7, page 9 is the plate's third page.
    const int pageInPlate = page - plate.firstPage + 1;
    const auto region = GridPageRegionOf(paging, pageInPlate);
    // A page outside the plate returns false before any settings change.
    if (!region) return false;

    const PageState state(dc, job);
    DrawGridPageHeader(dc, job.frame, job.fonts,
                       GridPageHeaderText(job.gridWord, plate.number, pageInPlate),
                       GridPageDateText(job.title, job.when));
    DrawGridNeighbours(dc, job.frame, job.fonts, GridPageNeighbours(paging, *region));

    const GridPageWalk walk{job.pattern,      job.method,           job.designRows, job.pitch,
                            job.frame.margin, job.frame.gridMargin, plate.bounds,   *region};
    GridPageScratch local;
    // A caller's scratch keeps its storage from page to page; without one, a local set serves this
    // page only.
    GridPageScratch& lists = scratch ? *scratch : local;
    WalkGridPage(walk, lists.places);
    // Rulers come from the places' number boxes and are drawn before the tiles.
    if (job.rulers) DrawGridRulers(dc, lists.places, job.fonts);
    DrawGridPageTiles(dc, lists.places, design, job.pattern, job.method, job.pens, style,
                      lists.labels);
    return true;
}
