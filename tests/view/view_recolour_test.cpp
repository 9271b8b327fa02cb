// The recolour tool through the main window's view: it takes the colour of the piece clicked,
// whichever piece of a cut tile that is, and a click on no drawn piece changes nothing.
#include "view_picture_regions.h"
#include "view_tools_support.h"

namespace {

namespace C = CommandId;

class ViewRecolourTest : public ViewToolsTest {
  protected:
    // The window on the design with the design palette bar up, as the recolour clicks need.
    void OpenWithBar(const std::vector<std::string>& picture) {
        Open(picture);
        Frame().ShowDesignPalette();
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
    }
    QImage Shot() {
        return View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb Rgb(int k) {
        const PaletteEntry& e = Doc().designPalette.colours[size_t(k)];
        return qRgb(e.red, e.green, e.blue) & 0xFFFFFF;
    }
    // A pixel of the colour inside the square of the tile (squares at zoom 20).
    std::optional<CPoint> PixelOfColourOn(const QImage& shot, int column, int row, QRgb rgb) {
        for (int y = 20 * row + 2; y < 20 * row + 18; ++y)
            for (int x = 20 * column + 2; x < 20 * column + 18; ++x)
                if (PixelAt(shot, {x, y}) == rgb) return CPoint{x, y};
        return std::nullopt;
    }
};

TEST_F(ViewRecolourTest, TheColourOfThePieceClickedIsTheOneRecoloured) {
    // Tile (1, 1) is cut into a right half of colour 2 and a left half of colour 3.
    OpenWithBar({"0121", "1213", "2103"});
    for (CTileRaster* design : {&Doc().designRaster, &Doc().undoRaster})
        design->SetTile(1, 1, 0, int(TileDivision::HalvesVertical), 2, 3, 2, 3, 0, 0, 0, 0);
    Frame().RefreshViews();
    const QRgb left = Rgb(3), right = Rgb(2), chosen = Rgb(1);
    const QImage before = Shot();
    for (bool clickLeft : {true, false}) {
        SCOPED_TRACE(clickLeft ? "left half" : "right half");
        const QRgb clicked = clickLeft ? left : right;
        const std::optional<CPoint> p = PixelOfColourOn(before, 1, 1, clicked);
        ASSERT_TRUE(p.has_value());
        Tool(C::ToolNone);  // the tool's command again would switch it off
        Tool(C::ToolRecolour);
        ChooseNoColour();  // Undo brought back the swatch of the last click
        ChooseDesignColour(1);
        Click(*p);
        const QImage after = Shot();
        const PixelSet changed = Difference(before, after);
        EXPECT_TRUE(changed == PixelsOf(before, clicked))
            << changed.count << " changed of " << PixelsOf(before, clicked).count;
        EXPECT_TRUE(AllShow(after, changed, chosen));
        ASSERT_TRUE(Frame().RunCommand(C::Undo));
        Frame().RefreshViews();
        EXPECT_EQ(Difference(before, Shot()).count, 0);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ViewRecolourTest, AClickOnNoPieceRecoloursNothing) {
    OpenWithBar({"0121", "1.13", "2103"});
    const QImage before = Shot();
    const QString undo = UndoText();
    Tool(C::ToolRecolour);
    ChooseDesignColour(2);
    // The absent tile, and the outside beyond the design's last column.
    for (CPoint p : {CPoint{30, 30}, CPoint{85, 10}}) {
        Click(p);
        EXPECT_EQ(Difference(before, Shot()).count, 0) << p.x << "," << p.y;
    }
    EXPECT_EQ(PictureOfDesign(Doc().designRaster),
              (std::vector<std::string>{"0121", "1.13", "2103"}));
    EXPECT_EQ(UndoText(), undo);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
