// Plates: the design cut band by band into blocks of carplaquex x carplaquey tiles; the switch
// between paving patterns and the display switches of plates and textures.
#include "document/pavelor_doc.h"

#include "model/patterns/pattern_edges.h"

#include <algorithm>

namespace {

// Whether a tile is laid with a plate: a whole tile fully present, or a tile cut in two halves
// with at most one of them absent (codes 0, 1, 2). The values in tens are those the older
// record layouts used for the same divisions.
bool CountsForPlates(uint8_t division, uint8_t absent) {
    switch (division) {
        case 0:
        case 10:
        case 20:
        case 30:
        case 40:
        case 50:
        case 60:
            return absent == 0;
        case 1:
        case 2:
        case 3:
        case 4:
        case 11:
        case 12:
        case 13:
        case 14:
        case 21:
        case 22:
        case 31:
        case 32:
        case 41:
        case 42:
        case 51:
        case 52:
        case 53:
        case 54:
        case 61:
        case 62:
        case 63:
        case 64:
            return absent <= 2;
        default:
            return false;
    }
}

}  // namespace

bool CPavelorDoc::ColumnCountsForPlates(int column, int firstRow, int endRow) const {
    const uint8_t* data = designRaster.data;
    if (!data) return false;
    const size_t width = size_t(designRaster.width);
    for (int row = firstRow; row < endRow; ++row) {
        const uint8_t* cell = data + size_t(4 * row) * width + size_t(4 * column);
        if (CountsForPlates(cell[1], cell[0])) return true;
    }
    return false;
}

int CPavelorDoc::GeneratePlates() {
    pitch = settings.taillecar + settings.intercar;
    DeletePlates();
    plateCount = 0;
    // Plates of no width or height would never end a band; they are taken as one tile.
    const int plateWidth = PlateWidth();
    const int plateHeight = PlateHeight();
    const bool bottomUp = settings.direction == 1;
    // Columns and rows the design raster holds, so that no tile outside it is read.
    const int designColumns = std::min(columns, designRaster.TileColumns());
    const int designRows = std::min(rows, designRaster.TileRows());
    const RgbColour outline[4] = {{}, renderColours.red, renderColours.green, renderColours.blue};
    int colour = 1;
    int bandColour = 3;
    bool newBand = false;
    int band = 0;
    int start = bottomUp ? rows : 0;
    for (;;) {
        ++band;
        const int firstRow = bottomUp ? std::max(0, start - plateHeight) : start;
        const int endRow = bottomUp ? start : std::min(rows, start + plateHeight);
        int x = 0;
        while (x < columns) {
            const bool counts =
                x < designColumns && ColumnCountsForPlates(x, std::min(firstRow, designRows),
                                                           std::min(endRow, designRows));
            if (!counts) {
                ++x;
                continue;
            }
            auto plate = std::make_unique<CPlaque>();
            plate->number = ++plateCount;
            plate->pattern = int(pavingPattern);
            colour = colour == 3 ? 1 : colour + 1;
            if (newBand) colour = bandColour;
            newBand = false;
            plate->outlineColour = outline[colour].ToColorRef();
            plate->firstColumn = x;
            int end = x + plateWidth;
            // The offset starts every second band with a half plate; half of one tile is none.
            if (settings.decalage && band % 2 == 0 && x == 0 && plateWidth / 2 >= 1)
                end = plateWidth / 2;
            x = end;
            plate->endColumn = std::min(end, columns);
            plate->firstRow = bottomUp ? start - plateHeight : start;
            plate->endRow = bottomUp ? start : start + plateHeight;
            if (plate->endRow > rows) plate->endRow = rows;
            if (plate->firstRow < 0) plate->firstRow = 0;
            plates.push_back(std::move(plate));
        }
        bandColour = bandColour == 3 ? 1 : bandColour + 1;
        newBand = true;
        if (bottomUp) {
            start -= plateHeight;
            if (start <= 0) break;
        } else {
            start += plateHeight;
            if (start >= rows) break;
        }
    }
    platesUpToDate = 1;
    return 1;
}

void CPavelorDoc::DeletePlates() {
    plates.clear();
    platePosition = 0;
}

CPlaque* CPavelorDoc::FindPlate(int number) {
    for (size_t i = 0; i < plates.size(); ++i) {
        if (plates[i]->number == number) {
            platePosition = int(i + 1);
            return plates[i].get();
        }
    }
    platePosition = int(plates.size());
    return nullptr;
}

CPlaque* CPavelorDoc::FindPlateByPage(int page) {
    for (size_t i = 0; i < plates.size(); ++i) {
        if (plates[i]->firstPage <= page && page <= plates[i]->lastPage) {
            platePosition = int(i + 1);
            return plates[i].get();
        }
    }
    platePosition = int(plates.size());
    return nullptr;
}

void CPavelorDoc::ResetPlatePages() {
    for (const std::unique_ptr<CPlaque>& plate : plates) plate->firstPage = plate->lastPage = -1;
}

void CPavelorDoc::OnTogglePlates() {
    // A pending resize stays pending: Undo still brings back the design from before it.
    platesShown = platesShown ? 0 : 1;
    if (!platesUpToDate) GeneratePlates();
    needsSaving = 1;
    RefreshViews();
}

void CPavelorDoc::OnTexturedTiles() {
    settings.TextureCarreaux = settings.TextureCarreaux ? 0 : 1;
    RefreshViews();
}

bool CPavelorDoc::OnUpdateTexturedTiles(bool* checked) const {
    if (checked) *checked = settings.TextureCarreaux != 0;
    return designLoaded != 0;
}

void CPavelorDoc::SetPavingPattern(PavingPattern pattern) {
    Commit();
    const int old = int(pavingPattern);
    pavingPattern = pattern;
    ClearPatternEdges(designRaster, old, columns, rows, -1, -1);
    ApplyPatternEdges(designRaster, int(pattern), columns, rows, -1, -1);
    designRaster.CopyBlockTo(undoRaster, 4 * columns, 4 * rows);
    needsSaving = 1;
    ClearShape(selectionShape);
    symbolImagesStale = 1;
    platesUpToDate = 0;
    GeneratePlates();
    Window().ResetViewOrigin();
    RefreshViews();
}

void CPavelorDoc::OnPatternSquares() {
    SetPavingPattern(PavingPattern::Squares);
}
void CPavelorDoc::OnPatternSquares45() {
    SetPavingPattern(PavingPattern::Squares45);
}
void CPavelorDoc::OnPatternCircles() {
    SetPavingPattern(PavingPattern::Circles);
}
void CPavelorDoc::OnPatternTriangles() {
    SetPavingPattern(PavingPattern::Triangles);
}
void CPavelorDoc::OnPatternHexagons() {
    SetPavingPattern(PavingPattern::Hexagons);
}
void CPavelorDoc::OnPatternScales1() {
    SetPavingPattern(PavingPattern::Scales1);
}
void CPavelorDoc::OnPatternScales2() {
    SetPavingPattern(PavingPattern::Scales2);
}
void CPavelorDoc::OnPatternCrossedJoints() {
    SetPavingPattern(PavingPattern::CrossedJoints);
}
