/*
 * Tests how a CPavelorDoc cuts its design into plates and the commands around them. Load sets both
 * design and undo rasters from a picture of characters, one per tile, in which '.' leaves a tile
 * absent. Each test then sets the plate settings and calls GeneratePlates. Plates() turns the
 * plates made into PlateBox values with a colour number, checking along the way that they are
 * numbered 1 upward and that plateCount matches. Further tests cover plate lookup by number and
 * page, the paving pattern switch, and the plates and texture toggles.
 */
#include "document_test_support.h"
#include "support/fixture_design.h"

#include <string>

namespace {

// A plate as the tests describe it: columns, rows and outline colour (1 red, 2 green, 3 blue).
struct PlateBox {
    // End columns and rows are exclusive: a 12 wide plate at the left of the design is 0 to 12.
    int firstColumn, endColumn, firstRow, endRow, colour;
    bool operator==(const PlateBox&) const = default;
};

// Lets gtest print a box when a comparison of plate lists fails.
std::ostream& operator<<(std::ostream& out, const PlateBox& p) {
    return out << "{" << p.firstColumn << "," << p.endColumn << "," << p.firstRow << ","
               << p.endRow << " c" << p.colour << "}";
}

std::vector<std::string> Filled(int columns, int rows, char tile = '1') {
    return std::vector<std::string>(size_t(rows), std::string(size_t(columns), tile));
}

class PlatesTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
    }
    void Load(const std::vector<std::string>& picture) {
        // The width comes from the first row; an empty picture gives 0 columns.
        doc->columns = int(picture.empty() ? 0 : picture[0].size());
        doc->rows = int(picture.size());
        doc->designRaster = DesignFromPicture(picture);
        doc->undoRaster = DesignFromPicture(picture);
        doc->designLoaded = 1;
    }
    std::vector<PlateBox> Plates() const {
        std::vector<PlateBox> boxes;
        const RenderColours& c = doc->renderColours;
        for (size_t i = 0; i < doc->plates.size(); ++i) {
            const CPlaque& p = *doc->plates[i];
            EXPECT_EQ(p.number, int(i + 1));
            const COLORREF o = p.outlineColour;
            // 0 means the outline is none of the three render colours.
            const int colour = o == c.red.ToColorRef()     ? 1
                               : o == c.green.ToColorRef() ? 2
                               : o == c.blue.ToColorRef()  ? 3
                                                           : 0;
            boxes.push_back({int(p.firstColumn), int(p.endColumn), int(p.firstRow),
                             int(p.endRow), colour});
        }
        EXPECT_EQ(doc->plateCount, int(boxes.size()));
        return boxes;
    }
    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(PlatesTest, PlatesAreCutBandByBand) {
    // The first five columns are absent, so plates start where the first tile is.
    std::vector<std::string> gap = Filled(24, 12);
    for (std::string& row : gap) row.replace(0, 5, ".....");
    std::vector<std::string> quarters = Filled(3, 2);
    struct Case {
        const char* name;
        std::vector<std::string> design;
        int cpx, cpy, direction, decalage;
        std::vector<PlateBox> plates;
    };
    // Colours alternate: the first band starts green then blue, the next red then green. With
    // decalage 1 each second band shifts by half a plate (6 of 12). Bottom-up, 25 rows leave the
    // single top row as a last band. Sizes 0 and -4 behave as 1, and half of width 1 gives no
    // shift.
    const std::vector<Case> cases = {
        {"top-down", Filled(24, 24), 12, 12, 0, 0,
         {{0, 12, 0, 12, 2}, {12, 24, 0, 12, 3}, {0, 12, 12, 24, 1}, {12, 24, 12, 24, 2}}},
        {"bottom-up", Filled(24, 24), 12, 12, 1, 0,
         {{0, 12, 12, 24, 2}, {12, 24, 12, 24, 3}, {0, 12, 0, 12, 1}, {12, 24, 0, 12, 2}}},
        {"offset", Filled(24, 24), 12, 12, 0, 1,
         {{0, 12, 0, 12, 2}, {12, 24, 0, 12, 3}, {0, 6, 12, 24, 1}, {6, 18, 12, 24, 2},
          {18, 24, 12, 24, 3}}},
        {"first tiles in column 5", gap, 12, 12, 0, 0, {{5, 17, 0, 12, 2}, {17, 24, 0, 12, 3}}},
        {"25 rows bottom-up", Filled(12, 25), 12, 12, 1, 0,
         {{0, 12, 13, 25, 2}, {0, 12, 1, 13, 1}, {0, 12, 0, 1, 2}}},
        {"three bands of colours", Filled(1, 3), 1, 1, 0, 0,
         {{0, 1, 0, 1, 2}, {0, 1, 1, 2, 1}, {0, 1, 2, 3, 2}}},
        // Degenerate settings end with a defined result.
        {"plates of no size", Filled(2, 2), 0, -4, 0, 0,
         {{0, 1, 0, 1, 2}, {1, 2, 0, 1, 3}, {0, 1, 1, 2, 1}, {1, 2, 1, 2, 2}}},
        {"width 1 with the offset", Filled(2, 2), 1, 1, 0, 1,
         {{0, 1, 0, 1, 2}, {1, 2, 0, 1, 3}, {0, 1, 1, 2, 1}, {1, 2, 1, 2, 2}}},
        {"one tile", Filled(1, 1), 12, 12, 1, 1, {{0, 1, 0, 1, 2}}},
        {"one tile absent", {"."}, 12, 12, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.design);
        doc->settings.carplaquex = c.cpx;
        doc->settings.carplaquey = c.cpy;
        doc->settings.direction = c.direction;
        doc->settings.decalage = c.decalage;
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        doc->platesUpToDate = 0;
        EXPECT_EQ(doc->GeneratePlates(), 1);
        EXPECT_EQ(Plates(), c.plates);
        EXPECT_EQ(doc->platesUpToDate, 1);
        // The pitch is taillecar plus intercar: 2500 + 160 = 2660.
        EXPECT_EQ(doc->pitch, 2660);
    }
}

// Whether a lone tile with this division and absent value makes one plate or none; the trace shows
// division * 100 + absent, so {13, 2} reads 1302.
TEST_F(PlatesTest, WhichTilesStartAPlate) {
    struct Case {
        int division, absent;
        bool counts;
    };
    const Case cases[] = {
        {0, 0, true},   {0, 1, false},  {0, 16, false}, {1, 2, true},  {1, 3, false},
        {3, 1, true},   {4, 2, true},   {5, 0, false},  {6, 0, false}, {10, 0, true},
        {13, 2, true},  {23, 0, false}, {22, 1, true},  {53, 1, true}, {60, 0, true},
        {64, 2, true},  {65, 0, false}, {70, 0, false}, {255, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.division * 100 + c.absent);
        Load(Filled(1, 1));
        TileRecord tile = TileRecord::WholeTile(1);
        tile.division = uint8_t(c.division);
        tile.absent = uint8_t(c.absent);
        doc->designRaster.SetTile(0, 0, tile);
        doc->GeneratePlates();
        EXPECT_EQ(doc->plateCount, c.counts ? 1 : 0);
    }
}

TEST_F(PlatesTest, LookupsFindPlatesInTheOrderTheyWereMade) {
    Load(Filled(24, 24));
    doc->settings.carplaquex = doc->settings.carplaquey = 12;
    doc->GeneratePlates();
    ASSERT_EQ(doc->plateCount, 4);
    // FindPlate also leaves platePosition at the number found.
    EXPECT_EQ(doc->FindPlate(3), doc->plates[2].get());
    EXPECT_EQ(doc->platePosition, 3);
    EXPECT_EQ(doc->FindPlate(9), nullptr);
    doc->plates[1]->firstPage = 2;
    doc->plates[1]->lastPage = 4;
    doc->plates[3]->firstPage = 4;
    doc->plates[3]->lastPage = 5;
    // Page 4 lies in both plate 2 (pages 2 to 4) and plate 4 (4 to 5); the plate made first wins.
    EXPECT_EQ(doc->FindPlateByPage(4), doc->plates[1].get());
    EXPECT_EQ(doc->FindPlateByPage(5), doc->plates[3].get());
    EXPECT_EQ(doc->FindPlateByPage(1), nullptr);
    doc->ResetPlatePages();
    for (const auto& plate : doc->plates) {
        EXPECT_EQ(plate->firstPage, -1);
        EXPECT_EQ(plate->lastPage, -1);
    }
    EXPECT_EQ(doc->FindPlateByPage(4), nullptr);
}

// Switching the pattern rewrites the design, copies it into the undo raster, clears the selection,
// resets the view origin, marks the document changed and makes the plates again in the new
// pattern.
TEST_F(PlatesTest, APatternSwitchIsCommittedAtOnce) {
    const std::vector<std::string> picture = Filled(6, 5, '2');
    Load(picture);
    doc->selectionShape.rect.SetRect(0, 0, 10, 10);
    doc->needsSaving = 0;
    doc->SetPavingPattern(PavingPattern::Squares45);
    EXPECT_EQ(doc->pavingPattern, PavingPattern::Squares45);
    const std::vector<std::string> switched = PictureOfDesign(doc->designRaster);
    EXPECT_NE(switched, picture);  // the pattern cuts its border tiles
    EXPECT_EQ(PictureOfDesign(doc->undoRaster), switched);
    EXPECT_EQ(doc->needsSaving, 1);
    EXPECT_TRUE(doc->selectionShape.rect.IsRectNull());
    EXPECT_EQ(window.originResets, 1);
    EXPECT_EQ(doc->platesUpToDate, 1);
    ASSERT_FALSE(doc->plates.empty());
    EXPECT_EQ(doc->plates[0]->pattern, int(PavingPattern::Squares45));
    doc->OnEditUndo();  // nothing from before the switch comes back
    EXPECT_EQ(PictureOfDesign(doc->designRaster), switched);

    doc->OnPatternSquares();
    EXPECT_EQ(PictureOfDesign(doc->designRaster), picture);
    // The origin counter reaches 3: one reset for Squares45 and one for each OnPatternSquares,
    // including the call that changes nothing.
    doc->OnPatternSquares();  // the current pattern again: the same tiles, the view home again
    EXPECT_EQ(PictureOfDesign(doc->designRaster), picture);
    EXPECT_EQ(window.originResets, 3);
}

// A 4 by 4 design gives one plate with the default plate size; showing plates makes them at once
// and marks the document changed. The texture switch follows settings.TextureCarreaux and leaves
// needsSaving alone, and without a loaded design the command is disabled.
TEST_F(PlatesTest, PlateAndTextureSwitches) {
    Load(Filled(4, 4));
    doc->needsSaving = 0;
    doc->platesUpToDate = 0;
    doc->OnTogglePlates();
    EXPECT_EQ(doc->platesShown, 1);
    EXPECT_EQ(doc->platesUpToDate, 1);
    EXPECT_EQ(doc->plateCount, 1);
    EXPECT_EQ(doc->needsSaving, 1);
    doc->OnTogglePlates();
    EXPECT_EQ(doc->platesShown, 0);

    doc->needsSaving = 0;
    bool checked = false;
    EXPECT_TRUE(doc->OnUpdateTexturedTiles(&checked));
    EXPECT_TRUE(checked);
    doc->OnTexturedTiles();
    EXPECT_EQ(doc->settings.TextureCarreaux, 0);
    EXPECT_TRUE(doc->OnUpdateTexturedTiles(&checked));
    EXPECT_FALSE(checked);
    EXPECT_EQ(doc->needsSaving, 0);
    doc->designLoaded = 0;
    EXPECT_FALSE(doc->OnUpdateTexturedTiles());
}

}  // namespace
