// Cutting a tile that is cut already, through the mouse on the window's view, judged on the
// view's pixels: the pieces keep the colours they showed, and the border tiles of the offset
// patterns keep what they show, with odd and even row counts.
#include "view_tools_support.h"

#include "model/patterns/pattern_edges.h"
#include "support/test_folders.h"

#include <QImage>

namespace {

namespace C = CommandId;

class ViewRecutTest : public ViewToolsTest {
  protected:
    QImage Picture() {
        View().RenderVisibleTiles(View().viewport()->width(), View().viewport()->height());
        View().viewport()->repaint();
        return View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb DesignRgb(int k) {
        const PaletteEntry& e = Doc().designPalette.colours[size_t(k)];
        return qRgb(e.red, e.green, e.blue);
    }
    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    // The point nearest the middle of what the tile shows (away from the lines where the
    // quarter under the pointer turns), none when the tile shows nothing.
    std::optional<CPoint> MiddleOf(int column, int row) {
        const int z = Doc().zoom;
        const int x0 = PatternWidth(Doc().pavingPattern, z, column, 0) - z;
        const int y0 = PatternHeight(Doc().pavingPattern, z, row, 0) - z;
        std::vector<CPoint> on;
        for (int y = std::max(y0, 0); y < y0 + 3 * z; ++y)
            for (int x = std::max(x0, 0); x < x0 + 3 * z; ++x) {
                const CPavelorView::Hit hit = View().HitTest({x, y});
                if (hit.onPiece && hit.column == column && hit.row == row) on.push_back({x, y});
            }
        if (on.empty()) return std::nullopt;
        double mx = 0, my = 0;
        for (const CPoint& p : on) mx += p.x, my += p.y;
        mx /= double(on.size()), my /= double(on.size());
        CPoint best = on.front();
        for (const CPoint& p : on)
            if ((p.x - mx) * (p.x - mx) + (p.y - my) * (p.y - my) <
                (best.x - mx) * (best.x - mx) + (best.y - my) * (best.y - my))
                best = p;
        return best;
    }
    void Save(const QImage& image, const std::string& name) {
        image.save(QString::fromStdString(TestBinFolder().toStdString() + "/../" + name));
    }
};

// Halves with the upper half in colour 1, then quarters painted at the upper left in colour 2:
// the upper right keeps colour 1, the lower quarters the colour 0 of the lower half. Then the
// quarters cut into upright halves at the right: the left half shows the colour that covered
// most of it.
TEST_F(ViewRecutTest, ACutTileCutAgainKeepsTheColoursItShowed) {
    Open({"0000", "0000", "0000", "2100"});
    const int z = Doc().zoom;
    const int x0 = z, y0 = z;  // tile (1, 1) of the squares
    const auto at = [&](const QImage& image, int qx, int qy) {
        return image.pixel(x0 + z / 4 + qx * z / 2, y0 + z / 4 + qy * z / 2) & 0xFFFFFF;
    };

    Tool(C::ToolCutHalves);
    ChooseDesignColour(1);
    Click(*PointOn(1, 1, 1));
    Tool(C::ToolCutQuarters);
    ChooseDesignColour(2);
    Click(*PointOn(1, 1, 1));
    QImage image = Picture();
    const QRgb c0 = DesignRgb(0) & 0xFFFFFF, c1 = DesignRgb(1) & 0xFFFFFF, c2 = DesignRgb(2) & 0xFFFFFF;
    EXPECT_EQ(at(image, 0, 0), c2) << "upper left";
    EXPECT_EQ(at(image, 1, 0), c1) << "upper right";
    EXPECT_EQ(at(image, 0, 1), c0) << "lower left";
    EXPECT_EQ(at(image, 1, 1), c0) << "lower right";
    if (HasFailure()) Save(image, "view_recut_quarters.png");

    // The same tile cut into upright halves, the right one painted in colour 1: the left half
    // showed colour 2 above and 0 below, and takes one of them whole.
    Tool(C::ToolCutHalves);
    ChooseDesignColour(1);
    Click(*PointOn(1, 1, 4));
    image = Picture();
    EXPECT_EQ(at(image, 1, 0), c1);
    EXPECT_EQ(at(image, 1, 1), c1);
    EXPECT_EQ(at(image, 0, 0), at(image, 0, 1)) << "the left half shows one colour";
    EXPECT_TRUE(at(image, 0, 0) == c0 || at(image, 0, 0) == c2);
    if (HasFailure()) Save(image, "view_recut_halves.png");
}

// Every cut tool on the border tiles of the offset patterns, with an even and an odd number
// of rows: the background shows exactly where it did (no tile turns into a hole, none shows a
// piece the border left out), and the chosen colour is laid.
TEST_F(ViewRecutTest, BorderTilesCutAgainKeepWhatTheyShowInEveryOffsetPattern) {
    const int tools[] = {C::ToolCutWhole, C::ToolCutHalves, C::ToolCutDiagonal, C::ToolCutQuarters,
                         C::ToolCutTriangles};
    for (int pattern = 1; pattern < kPavingPatternCount; ++pattern)
        for (const std::vector<std::string>& picture :
             {std::vector<std::string>{"0000", "0000", "0000", "0007"},
              std::vector<std::string>{"0000", "0000", "0000", "0000", "0007"}}) {
            Open(picture, PavingPattern(pattern), 12);
            const int rows = Doc().rows, columns = Doc().columns;
            // The design laid in the pattern, its border tiles cut as the pattern cuts them.
            ApplyPatternEdges(Doc().designRaster, pattern, columns, rows, -1, -1);
            ApplyPatternEdges(Doc().undoRaster, pattern, columns, rows, -1, -1);
            Frame().RefreshViews();
            const QRgb background = qRgb(Doc().renderColours.background.red,
                                         Doc().renderColours.background.green,
                                         Doc().renderColours.background.blue);
            const QRgb chosen = DesignRgb(7);
            // The tiles the pattern cuts at its border, as far as they show.
            struct Border {
                int column, row;
                CPoint middle;
            };
            std::vector<Border> border;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const TileRecord t = TileAt(c, r);
                    if (t.absent == 0 || t.absent == AbsentPieces::WholeTile || (c > 1 && c < columns - 1))
                        continue;
                    if (const std::optional<CPoint> p = MiddleOf(c, r)) border.push_back({c, r, *p});
                }
            EXPECT_FALSE(border.empty()) << pattern;
            for (int tool : tools)
                for (const Border& b : border) {
                    const int c = b.column, r = b.row;
                    if (!Frame().Action(tool)->isChecked()) Tool(tool);
                    ChooseDesignColour(7);
                    const QImage before = Picture();
                    Click(b.middle);
                    const QImage after = Picture();
                    const std::string name = "pattern " + std::to_string(pattern) + ", " +
                                             std::to_string(rows) + " rows, tool " +
                                             std::to_string(tool) + ", tile " + std::to_string(c) +
                                             "," + std::to_string(r);
                    EXPECT_EQ(Count(after, background), Count(before, background)) << name;
                    EXPECT_GT(Count(after, chosen), Count(before, chosen)) << name;
                    if (HasFailure()) {
                        Save(before, "view_recut_border_before.png");
                        Save(after, "view_recut_border_after.png");
                        return;
                    }
                    ASSERT_TRUE(Frame().RunCommand(C::Undo)) << name;
                }
        }
}

}  // namespace
