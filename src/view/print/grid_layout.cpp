/*
 * Computes where laying-grid pages and tiles land, from plain numbers. It works out how many tiles
 * fit a page once the grid margin is taken, and how a plate's tile rectangle is cut into pages
 * numbered across then down. For each page it finds the tiles the page shows and its neighbours.
 * WalkGridPage combines a page region, the row orientation and stagger, and the indirect method's
 * column mirroring into one placement per tile. MirrorTileRecord moves a tile's colours, textures
 * and kept-piece mask onto the pieces of its mirror division.
 */
#include "view/print/grid_layout.h"

#include "model/plates/plate.h"
#include "view/print/grid_shapes.h"

#include <algorithm>
#include <array>

namespace {

// Ceiling division for positive values: 7 columns at 3 per page give 3 pages.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// Where each piece of a division goes in the mirror image: piece i becomes piece image[i].
struct MirrorImage {
    uint8_t division;
    std::array<uint8_t, 4> image;
};

// Divisions 1 and 2 become each other; 4, 5 and 6 keep their division but move pieces.
MirrorImage MirrorOf(int division) {
    switch (division) {
        case 1:
            return {2, {1, 0, 2, 3}};
        case 2:
            return {1, {1, 0, 2, 3}};
        case 4:
            return {4, {1, 0, 2, 3}};
        case 5:
            return {5, {2, 3, 0, 1}};
        case 6:
            return {6, {3, 1, 2, 0}};
        default:  // whole tiles, horizontal halves and unknown divisions are their own image
            return {uint8_t(division), {0, 1, 2, 3}};
    }
}

// The code that keeps exactly the pieces of `present` for the division: the given code when
// it already does, else the whole-tile code for none, else the first that does.
uint8_t CodeKeeping(int division, uint8_t present, uint8_t preferred) {
    // Keeping the tile's own code when it still fits leaves the stored code unchanged wherever
    // possible.
    if (AbsentPieces::PresentMask(division, preferred) == present) return preferred;
    if (present == 0) return AbsentPieces::WholeTile;
    // The search runs in code order, so the smallest code giving the mask wins.
    for (int code = 0; code <= AbsentPieces::WholeTile; ++code) {
        if (AbsentPieces::PresentMask(division, code) == present) return uint8_t(code);
    }
    return AbsentPieces::WholeTile;
}

}  // namespace

GridPlateBounds GridPlateBounds::Of(const CPlaque& plate) {
    return {RoundToInt(plate.firstColumn), RoundToInt(plate.firstRow), RoundToInt(plate.endColumn),
            RoundToInt(plate.endRow)};
}

GridPageCapacity GridTilesPerPage(PavingPattern pattern, int pitch, int pageWidth, int pageHeight,
                                  int margin) {
    GridPageCapacity capacity;
    if (pitch <= 0) return capacity;
    // The margin is 0.4 of the pitch, truncated (pitch 25 gives 10). It comes off both sides of
    // each dimension, and `margin` comes off once more.
    capacity.gridMargin = TruncateToInt(pitch * 0.4);
    const int width = pageWidth - 2 * capacity.gridMargin - margin;
    const int height = pageHeight - 2 * capacity.gridMargin - margin;
    if (width <= 0 || height <= 0) return capacity;
    // std::max keeps the counts from going below 0, so Fits only needs to test for positive
    // values.
    capacity.tilesAcross = std::max(0, PatternColumnsIn(pattern, pitch, width, 0));
    capacity.tilesDown = std::max(0, PatternRowsIn(pattern, pitch, height, 0));
    return capacity;
}

int GridPaging::PagesAcross() const {
    const int columns = plate.endColumn - plate.firstColumn;
    // A non-positive page size or an empty plate gives 0 pages, which also keeps CeilDiv from
    // dividing by zero.
    return tilesAcross > 0 && columns > 0 ? CeilDiv(columns, tilesAcross) : 0;
}

int GridPaging::PagesDown() const {
    const int rows = plate.endRow - plate.firstRow;
    return tilesDown > 0 && rows > 0 ? CeilDiv(rows, tilesDown) : 0;
}

int GridPaging::PageCount() const {
    return PagesAcross() * PagesDown();
}

std::optional<GridPageRegion> GridPageRegionOf(const GridPaging& paging, int page) {
    if (page < 1 || page > paging.PageCount()) return std::nullopt;
    const int across = paging.PagesAcross();
    // With 3 pages across, page 5 has (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so it is the second
    // page across on the second row of pages.
    const int c0 = paging.plate.firstColumn + ((page - 1) % across) * paging.tilesAcross;
    const int r0 = paging.plate.firstRow + ((page - 1) / across) * paging.tilesDown;
    // The last page across or down is clipped to the plate's end and may show fewer tiles.
    return GridPageRegion{c0, r0, std::min(c0 + paging.tilesAcross, paging.plate.endColumn),
                          std::min(r0 + paging.tilesDown, paging.plate.endRow)};
}

int FindPageOfTile(const GridPaging& paging, int column, int row) {
    // Returning early when there are no pages keeps the divisions below from using a zero page
    // size.
    if (paging.PageCount() == 0 || !paging.plate.Contains(column, row)) return -1;
    const int across = (column - paging.plate.firstColumn) / paging.tilesAcross;
    const int down = (row - paging.plate.firstRow) / paging.tilesDown;
    // This inverts GridPageRegionOf's numbering: with 3 pages across, page column 1 on page row 1
    // gives 1 x 3 + 1 + 1 = 5.
    return down * paging.PagesAcross() + across + 1;
}

GridNeighbours GridPageNeighbours(const GridPaging& paging, const GridPageRegion& region) {
    // Each neighbour is the page of a tile just past one edge of the region, on its first row or
    // column: c0 - 1 lies to the left, c1 to the right, r0 - 1 above and r1 below.
    return {FindPageOfTile(paging, region.c0 - 1, region.r0),
            FindPageOfTile(paging, region.c1, region.r0),
            FindPageOfTile(paging, region.c0, region.r0 - 1),
            FindPageOfTile(paging, region.c0, region.r1)};
}

bool GridRowPointsDown(int designRows, int row) {
    // Parity is counted from the bottom row: with 5 design rows, row 4 gives 0 and points down,
    // while row 3 gives 1 and does not.
    return (designRows - 1 - row) % 2 == 0;
}

int GridRowStagger(PavingPattern pattern, LayingMethod method, int designRows, int row, int pitch) {
    if (!GridShapes::GeometryOf(pattern).staggered) return 0;
    const bool even = GridRowPointsDown(designRows, row);
    // Half a pitch is truncated: pitch 25 shifts 12.
    const bool shifted = method == LayingMethod::Indirect ? !even : even;
    return shifted ? pitch / 2 : 0;
}

TileRecord MirrorTileRecord(const TileRecord& tile) {
    const MirrorImage mirror = MirrorOf(tile.division);
    TileRecord image = tile;
    image.division = mirror.division;
    // Kept pieces are tracked as a mask, bit i for piece i, so each bit can move with its piece.
    const uint8_t kept = AbsentPieces::PresentMask(tile.division, tile.absent);
    uint8_t keptImage = 0;
    for (int piece = 0; piece < 4; ++piece) {
        const int to = mirror.image[piece];
        image.colour[to] = tile.colour[piece];
        image.texture[to] = tile.texture[piece];
        // For division 5, a kept piece 0 becomes bit 2 of the image's mask.
        if (kept & (1u << piece)) keptImage |= uint8_t(1u << to);
    }
    // The code is chosen again for the image's division, since the same code can keep other pieces
    // there.
    image.absent = CodeKeeping(image.division, keptImage, tile.absent);
    return image;
}

int GridSourceColumn(const GridPlateBounds& plate, LayingMethod method, int column) {
    if (method != LayingMethod::Indirect) return column;
    // With first column 0 and end column 10, column 0 prints design column 9, and column 9 prints
    // column 0.
    return plate.firstColumn + plate.endColumn - 1 - column;
}

std::vector<GridTilePlace> WalkGridPage(const GridPageWalk& walk) {
    std::vector<GridTilePlace> places;
    WalkGridPage(walk, places);
    return places;
}

void WalkGridPage(const GridPageWalk& walk, std::vector<GridTilePlace>& places) {
    const GridShapes::PatternGeometry& geometry = GridShapes::GeometryOf(walk.pattern);
    const GridPageRegion& region = walk.region;
    const int p = walk.pitch;
    const int inset = walk.gridMargin + walk.margin;
    // The vector is cleared, not replaced, so a caller's vector keeps its storage across pages.
    places.clear();
    if (region.c1 > region.c0 && region.r1 > region.r0) {
        places.reserve(size_t(region.c1 - region.c0) * size_t(region.r1 - region.r0));
    }
    for (int column = region.c0; column < region.c1; ++column) {
        // a is how far down the page the current row starts; it is negated below because y grows
        // upward.
        const int xc = inset + (column - region.c0) * p;
        int a = inset;
        for (int row = region.r0; row < region.r1; ++row) {
            const bool pointsDown =
                !geometry.alternatingRows || GridRowPointsDown(walk.designRows, row);
            GridTilePlace place;
            place.column = column;
            place.row = row;
            place.sourceColumn = GridSourceColumn(walk.plate, walk.method, column);
            place.origin = {xc + GridRowStagger(walk.pattern, walk.method, walk.designRows, row, p),
                            -a, p, pointsDown};
            // The column number box lies in the grid-margin strip above the plate's first row.
            if (row == walk.plate.firstRow) {
                place.columnNumberBox = CRect{xc, walk.gridMargin - a, xc + p, -a};
            }
            // In alternating patterns only down-pointing rows carry a row number.
            if (column == walk.plate.firstColumn && pointsDown) {
                place.rowNumberBox = CRect{0, -a, inset, -a - p};
            }
            places.push_back(place);
            // Row height depends on the pattern and the orientation, so the offset grows by
            // rowStep rather than by the pitch.
            a += geometry.rowStep(p, pointsDown);
        }
    }
}
