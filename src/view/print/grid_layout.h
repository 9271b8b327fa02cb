// Where things land on laying-grid pages, as pure functions of plain values: how many tiles a
// page holds, how a plate is cut into pages and which part of it each page shows, the
// neighbouring pages, the stagger and orientation of each row, the mirrored tiles of the
// indirect laying method, and the walk that places every tile of a page. Print units: y grows
// upward, the page's top edge is y = 0.
#pragma once

#include "model/raster/numeric.h"
#include "model/raster/tile_raster.h"
#include "platform/geometry.h"
#include "view/print/grid_outlines.h"
#include "view/print/print_types.h"

#include <optional>
#include <vector>

class CPlaque;

// The tiles of a plate: columns firstColumn .. endColumn - 1, rows firstRow .. endRow - 1.
struct GridPlateBounds {
    int firstColumn = 0;
    int firstRow = 0;
    int endColumn = 0;
    int endRow = 0;

    // The plate's bounds rounded with RoundToInt.
    static GridPlateBounds Of(const CPlaque& plate);
    bool Contains(int column, int row) const {
        return column >= firstColumn && column < endColumn && row >= firstRow && row < endRow;
    }
};

// How many tiles one grid page holds, and the width of the strips around the grid that hold
// the ruler and neighbour numbers.
struct GridPageCapacity {
    int gridMargin = 0;
    int tilesAcross = 0;
    int tilesDown = 0;
    // False when not one tile fits: nothing can be printed.
    bool Fits() const { return tilesAcross > 0 && tilesDown > 0; }
};
GridPageCapacity GridTilesPerPage(PavingPattern pattern, int pitch, int pageWidth, int pageHeight,
                                  int margin);

// A plate cut into pages of tilesAcross x tilesDown tiles, numbered from 1 across first, then
// down.
struct GridPaging {
    GridPlateBounds plate;
    int tilesAcross = 0;
    int tilesDown = 0;

    int PagesAcross() const;
    int PagesDown() const;
    // 0 for an empty plate or a page that holds no tile.
    int PageCount() const;
};

// The columns c0 .. c1 - 1 and rows r0 .. r1 - 1 that a page shows.
struct GridPageRegion {
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;
    friend bool operator==(const GridPageRegion&, const GridPageRegion&) = default;
};
// The region of page k (1-based) of the plate; none for a page outside 1 .. PageCount().
std::optional<GridPageRegion> GridPageRegionOf(const GridPaging& paging, int page);
// The page of the plate that shows the tile, or -1 outside the plate.
int FindPageOfTile(const GridPaging& paging, int column, int row);

// The numbers of the pages beside a page, or -1 where the plate ends.
struct GridNeighbours {
    int left = -1;
    int right = -1;
    int up = -1;
    int down = -1;
    friend bool operator==(const GridNeighbours&, const GridNeighbours&) = default;
};
GridNeighbours GridPageNeighbours(const GridPaging& paging, const GridPageRegion& region);

// Rows are counted from the design's bottom row (rows - 1 - row): the even ones point down in
// triangles, and carry the stagger under the direct method (the odd ones under the indirect).
bool GridRowPointsDown(int designRows, int row);
int GridRowStagger(PavingPattern pattern, LayingMethod method, int designRows, int row, int pitch);

// The tile record as the mirror image left to right: the division and pieces of the mirror
// image, and the absent-pieces code that keeps the mirror images of the kept pieces.
TileRecord MirrorTileRecord(const TileRecord& tile);
// The design column printed at a page column: the plate mirrored under the indirect method.
int GridSourceColumn(const GridPlateBounds& plate, LayingMethod method, int column);

// One tile of a page: the design tile it shows, where it is drawn, and the ruler numbers
// beside it (column + 1 over the first row of the plate, row + 1 beside its first column).
struct GridTilePlace {
    int column = 0;
    int row = 0;
    int sourceColumn = 0;
    GridTileOrigin origin;
    std::optional<CRect> columnNumberBox;
    std::optional<CRect> rowNumberBox;
};

struct GridPageWalk {
    PavingPattern pattern = PavingPattern::Squares;
    LayingMethod method = LayingMethod::Direct;
    int designRows = 0;
    int pitch = 0;
    int margin = 0;
    int gridMargin = 0;
    GridPlateBounds plate;
    GridPageRegion region;
};
// The tiles of the page column by column, each column's rows from the top.
std::vector<GridTilePlace> WalkGridPage(const GridPageWalk& walk);
// The same into `places` (emptied first), whose storage is kept from page to page.
void WalkGridPage(const GridPageWalk& walk, std::vector<GridTilePlace>& places);
