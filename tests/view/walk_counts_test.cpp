// What the view draws after an open or a zoom step through the menu depends on the design's
// counts (the joints along the seams of straight halves, the symbols of the pieces in use).
// Those counts, and the symbol images, are made by the open, within its wait, and the counts
// are kept by the zoom and the display modes, which change no tile: the first drawing of the
// design is the one a fresh count and fresh symbol images give.
#include "document/dialogs/message_box.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <functional>
#include <string>
#include <vector>

namespace {

namespace C = CommandId;

// A design of the picture's tiles as File Save writes it: a digit is a whole tile of that
// colour, 'h' a tile in upright halves of colours 1 and 2, '.' an absent tile.
void SaveDesign(const QString& path, const std::vector<std::string>& picture) {
    CPavelorDoc saved;
    saved.columns = int(picture.front().size());
    saved.rows = int(picture.size());
    saved.zoom = 20;
    saved.undoRaster.Create(0, 4 * saved.columns, 4 * saved.rows);
    const PaletteEntry colours[] = {{200, 40, 40, 0}, {40, 160, 60, 0}, {40, 60, 200, 0},
                                    {230, 210, 40, 0}};
    for (size_t k = 0; k < std::size(colours); ++k) saved.designPalette.colours[k] = colours[k];
    saved.designColourCount = int(std::size(colours));
    for (int row = 0; row < saved.rows; ++row)
        for (int column = 0; column < saved.columns; ++column) {
            const char c = picture[size_t(row)][size_t(column)];
            TileRecord tile = TileRecord::WholeTile(0);
            if (c == 'h') {
                tile.division = uint8_t(TileDivision::HalvesVertical);
                tile.colour[0] = 1;
                tile.colour[1] = 2;
            } else if (c == '.') {
                tile.absent = AbsentPieces::WholeTile;
            } else {
                tile.colour[0] = uint8_t(c - '0');
            }
            saved.undoRaster.SetTile(column, row, tile);
        }
    SaveAsFileSaveDoes(saved, path);
}

class WalkCountsTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        // A zoomed design is left unsaved for the next one.
        Answer<CDlgMessageBox>([](CDlgMessageBox&) { return IDNO; });
    }
    // The drawing now must be the one made once the whole design has been counted afresh and
    // its symbol images made again; on failure both pictures go into the build folder.
    void ExpectDrawnAsCounted(const std::string& name) {
        const QImage first = Drawn();
        Frame().View().DesignMayHaveChanged();
        Doc().symbolImagesStale = 1;
        Frame().View().viewport()->update();
        const QImage counted = Drawn();
        EXPECT_TRUE(first == counted)
            << name << ": the first drawing is not the one fresh counts and symbols give";
        if (first != counted) {
            const QString folder = TestBinFolder() + "/../";
            first.save(folder + QString::fromStdString(name) + "_actual.png");
            counted.save(folder + QString::fromStdString(name) + "_expected.png");
        }
    }
};

TEST_F(WalkCountsTest, TheFirstDrawingAfterAnOpenAndAZoomStepIsTheCountedOne) {
    // Straight halves beside an absent tile bring the joints along the halves' seams.
    const QString plain = dir.filePath(QStringLiteral("plain.pv2"));
    const QString halves = dir.filePath(QStringLiteral("halves.pv2"));
    SaveDesign(plain, {"000111", "001111", "002211", "333333"});
    SaveDesign(halves, {"000111", "0h0111", "002.11", "333333"});

    OpenFromMenu(plain);
    ExpectDrawnAsCounted("counts_plain");
    EXPECT_FALSE(Frame().View().seamJoints);

    OpenFromMenu(halves);
    ExpectDrawnAsCounted("counts_after_open");
    EXPECT_TRUE(Frame().View().seamJoints);

    // A zoom step and the symbols shown change no tile: their drawings take the last count.
    Doc().statistics.presentTiles = -1;
    Frame().Action(C::ZoomIn)->trigger();
    const QImage zoomed = Drawn();
    Frame().Action(C::DisplayColoursAndSymbols)->trigger();
    const QImage withSymbols = Drawn();
    EXPECT_EQ(Doc().statistics.presentTiles, -1) << "the zoom or the display mode recounted";
    EXPECT_NE(zoomed, withSymbols) << "no symbols were drawn";
    ExpectDrawnAsCounted("counts_with_symbols");
    Frame().Action(C::ZoomOut)->trigger();
    ExpectDrawnAsCounted("counts_after_zoom");

    // A design opened while the symbols are shown gets its own symbols at once.
    OpenFromMenu(plain);
    ExpectDrawnAsCounted("counts_symbols_after_open");
}

// While the program waits, the symbols of the next zoom steps are made; a step draws the
// symbols a fresh build gives, also after a label, a colour or the design changed meanwhile.
TEST_F(WalkCountsTest, ZoomStepsWithSymbolsDrawTheSymbolsOfTheirTileSize) {
    const QString halves = dir.filePath(QStringLiteral("halves.pv2"));
    SaveDesign(halves, {"000111", "0h0111", "002.11", "333333"});
    OpenFromMenu(halves);
    Frame().Action(C::DisplayColoursAndSymbols)->trigger();
    ASSERT_EQ(Doc().settings.affichage, int(SymbolDisplay::ColoursAndSymbols));
    Doc().settings.impression = int(PrintLabelMode::Symbol);
    for (int k = 0; k < 4; ++k) Doc().designPalette.symbols[size_t(k)] = QString(QChar('A' + k));
    Doc().symbolImagesStale = 1;
    const auto wait = [] {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    };
    const struct {
        const char* name;
        int command;
        std::function<void(CPavelorDoc&)> meanwhile;
    } steps[] = {
        {"ahead_in", C::ZoomIn, nullptr},
        {"ahead_in_again", C::ZoomIn, nullptr},
        {"ahead_back", C::ZoomOut, nullptr},
        {"ahead_label_changed", C::ZoomIn,
         [](CPavelorDoc& d) { d.designPalette.symbols[1] = QStringLiteral("W"); }},
        {"ahead_colour_changed", C::ZoomOut,
         [](CPavelorDoc& d) { d.designPalette.colours[2] = {250, 250, 250, 0}; }},
        {"ahead_tiles_changed", C::ZoomOut, [](CPavelorDoc& d) {
             d.designRaster.SetTile(0, 0, TileRecord::WholeTile(3));
             d.statisticsStale = 1;
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Drawn();
        wait();
        if (step.meanwhile) {
            step.meanwhile(Doc());
            Doc().symbolImagesStale = 1;
        }
        Frame().Action(step.command)->trigger();
        ExpectDrawnAsCounted(step.name);
    }
}

}  // namespace
