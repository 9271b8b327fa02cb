// The block that Copy, Paste and the mirrors act on is the block of tiles the band shows: the
// band dragged with the mouse over the real view, in every direction and size from one tile
// up, read back from the picture on screen (the dotted outline in a grab of the view, its
// inside mapped to tiles by the hit test), then copied, moved, pasted and mirrored.
#include "view_tools_support.h"

#include "view/commands/command_table.h"
#include "support/test_folders.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace C = CommandId;

// Six by six tiles, each of its own colour.
const std::vector<std::string> kTiles = {"012345", "6789ab", "cdefgh",
                                         "ijklmn", "opqrst", "uvwxyz"};

class BandBlockTest : public ViewToolsTest {
  protected:
    void Drag(CPoint from, CPoint to) {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }
    QImage Grab() {
        return View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The rectangle the band's outline covers on screen, inclusive: every pixel where the view
    // differs from the design as drawn without the band.
    CRect OutlineOnScreen(const QImage& shot) {
        const CTileRaster& raster = Doc().screenRaster;
        CRect box{shot.width(), shot.height(), -1, -1};
        for (int y = 0; y < std::min(shot.height(), raster.height); ++y)
            for (int x = 0; x < std::min(shot.width(), raster.width); ++x) {
                const uint8_t* p = raster.data + (size_t(y) * raster.width + x) * 3;
                if (shot.pixel(x, y) == qRgb(p[0], p[1], p[2])) continue;
                box = {std::min<int>(box.left, x), std::min<int>(box.top, y),
                       std::max<int>(box.right, x), std::max<int>(box.bottom, y)};
            }
        return box;
    }
    // The tiles inside the band's outline, as the hit test finds them, as first and one-past
    // column and row; every tile of that rectangle is seen.
    CRect TilesUnderBand() {
        const CRect o = OutlineOnScreen(Grab());
        EXPECT_LT(o.left, o.right) << "no band on screen";
        View().RenderVisibleTiles(View().viewport()->width(), View().viewport()->height());
        CRect tiles{1 << 20, 1 << 20, -1, -1};
        std::vector<std::pair<int, int>> seen;
        const int step = std::max(1, Doc().zoom / 4);
        for (int y = o.top + 1; y < o.bottom; y += step)
            for (int x = o.left + 1; x < o.right; x += step) {
                const CPavelorView::Hit hit = View().HitTest({x, y});
                if (!hit.onPiece) continue;
                seen.emplace_back(hit.column, hit.row);
                tiles = {std::min<int>(tiles.left, hit.column), std::min<int>(tiles.top, hit.row),
                         std::max<int>(tiles.right, hit.column + 1),
                         std::max<int>(tiles.bottom, hit.row + 1)};
            }
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(int(seen.size()), tiles.Width() * tiles.Height());
        return tiles;
    }
    // The middle of a tile on screen (away from the band's handles at its corners).
    CPoint Middle(int column, int row) {
        const CPoint corner = Centre(column, row);
        const CPoint middle{corner.x + Doc().zoom / 2, corner.y + Doc().zoom / 2};
        const CPavelorView::Hit hit = View().HitTest(middle);
        EXPECT_TRUE(hit.column == column && hit.row == row) << column << "," << row;
        return middle;
    }
    void Save(const char* name) {
        const QString path = TestBinFolder() + "/../" + name;
        EXPECT_TRUE(Grab().save(path)) << path.toStdString();
    }
    std::vector<std::string> Picture() { return PictureOfDesign(Doc().designRaster); }
    void Run(int command) { ASSERT_TRUE(Frame().RunCommand(command)) << command; }
};

// What the design looks like after the block `from` was copied onto `to` (same size).
std::vector<std::string> Pasted(std::vector<std::string> picture, const CRect& from, CPoint to) {
    const std::vector<std::string> before = picture;
    for (int r = 0; r < from.Height(); ++r)
        for (int c = 0; c < from.Width(); ++c)
            picture[size_t(to.y + r)][size_t(to.x + c)] =
                before[size_t(from.top + r)][size_t(from.left + c)];
    return picture;
}

// ... after the block was turned over left to right (or top to bottom).
std::vector<std::string> Mirrored(std::vector<std::string> picture, const CRect& block,
                                  bool leftToRight) {
    const std::vector<std::string> before = picture;
    for (int r = block.top; r < block.bottom; ++r)
        for (int c = block.left; c < block.right; ++c) {
            const int fromC = leftToRight ? block.left + block.right - 1 - c : c;
            const int fromR = leftToRight ? r : block.top + block.bottom - 1 - r;
            picture[size_t(r)][size_t(c)] = before[size_t(fromR)][size_t(fromC)];
        }
    return picture;
}

TEST_F(BandBlockTest, CopyPasteAndMirrorsActOnTheTilesUnderTheBand) {
    struct Case {
        CPoint first, last;  // the tiles pressed on and released on
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}}, {{2, 1}, {2, 2}}, {{2, 2}, {2, 1}}, {{1, 2}, {3, 2}},
        {{3, 2}, {1, 2}}, {{1, 1}, {2, 2}}, {{2, 2}, {1, 1}}, {{3, 1}, {1, 2}},
        {{1, 2}, {3, 1}}, {{0, 0}, {2, 1}}, {{5, 5}, {4, 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "band from " << k.first.x << "," << k.first.y << " to "
                                        << k.last.x << "," << k.last.y);
        Open(kTiles, PavingPattern::Squares, 48);
        Tool(C::ToolSelection);
        Drag(Middle(k.first.x, k.first.y), Middle(k.last.x, k.last.y));
        // Copied, the band shows no handles: only its outline differs from the design.
        Run(C::EditCopy);
        const CRect block = TilesUnderBand();
        // The band shows the tiles the pointer went over.
        EXPECT_EQ(block,
                  (CRect{std::min(k.first.x, k.last.x), std::min(k.first.y, k.last.y),
                         std::max(k.first.x, k.last.x) + 1, std::max(k.first.y, k.last.y) + 1}));
        const std::vector<std::string> original = Picture();

        Run(C::MirrorHorizontal);
        EXPECT_EQ(Picture(), Mirrored(original, block, true));
        Run(C::Undo);
        Run(C::MirrorVertical);
        EXPECT_EQ(Picture(), Mirrored(original, block, false));
        Run(C::Undo);
        ASSERT_EQ(Picture(), original);

        // The band dragged by its first tile two columns right and two rows down (up to the
        // design's last column and row), or home when there is no room.
        const CPoint to{block.right + 2 <= 6 ? block.left + 2 : 0,
                        block.bottom + 2 <= 6 ? block.top + 2 : 0};
        Drag(Middle(block.left, block.top), Middle(to.x, to.y));
        const CRect target = TilesUnderBand();
        EXPECT_EQ(target, (CRect{to.x, to.y, to.x + block.Width(), to.y + block.Height()}));
        Run(C::EditPaste);
        const std::vector<std::string> pasted = Pasted(original, block, {target.left, target.top});
        EXPECT_EQ(Picture(), pasted);
        EXPECT_EQ(UndoText(), LoadText(877));
        const bool shots = block == CRect{1, 1, 4, 3};
        if (shots) Save("band_pasted.png");
        // The mirror turns over the block where the band now is.
        Run(C::MirrorHorizontal);
        EXPECT_EQ(Picture(), Mirrored(pasted, target, true));
        if (shots) Save("band_mirrored.png");
    }
}

// A band resized by each of its handles: the mirror turns over the tiles the band then shows.
TEST_F(BandBlockTest, AResizedBandMirrorsTheTilesItShows) {
    struct Case {
        int handle;
        CPoint to;       // the tile the handle is let go on
        CRect expected;  // the tiles the user then sees in the band
    };
    const Case cases[] = {
        {0, {1, 1}, {1, 1, 4, 4}}, {1, {4, 1}, {2, 1, 5, 4}}, {2, {4, 4}, {2, 2, 5, 5}},
        {3, {1, 4}, {1, 2, 4, 5}}, {4, {2, 0}, {2, 0, 4, 4}}, {5, {5, 3}, {2, 2, 6, 4}},
        {6, {3, 5}, {2, 2, 4, 6}}, {7, {0, 2}, {0, 2, 4, 4}}, {2, {2, 2}, {2, 2, 3, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "handle " << k.handle << " to " << k.to.x << "," << k.to.y);
        Open(kTiles);
        Tool(C::ToolSelection);
        Drag(Middle(2, 2), Middle(3, 3));
        CShpRectangle& shape = Doc().selectionShape;
        shape.ComputeHandles();
        CRect handle = shape.handles[size_t(k.handle)];
        handle.NormalizeRect();
        Drag({(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2},
             Middle(k.to.x, k.to.y));
        Run(C::EditCopy);
        const CRect block = TilesUnderBand();
        EXPECT_EQ(block, k.expected);
        const std::vector<std::string> original = Picture();
        Run(C::MirrorVertical);
        EXPECT_EQ(Picture(), Mirrored(original, block, false));
        Run(C::MirrorHorizontal);
        EXPECT_EQ(Picture(), Mirrored(Mirrored(original, block, false), block, true));
    }
}

// A copied band draws no handles, so none is taken: a press where a corner's handle was drawn
// moves the band or starts a new one, at the smallest zoom as at a large one. With its
// handles drawn, the same press takes the corner.
TEST_F(BandBlockTest, ACopiedBandHasNoHandleToTake) {
    constexpr QRgb kHandleFill = 0x0D0000;
    for (PavingPattern pattern : {PavingPattern::Squares, PavingPattern::Hexagons})
        for (int zoom : {2, 12})
            for (bool copied : {false, true}) {
                SCOPED_TRACE(testing::Message() << "pattern " << int(pattern) << ", zoom " << zoom
                                                << (copied ? ", copied" : ""));
                Open(kTiles, pattern, zoom);
                Tool(C::ToolSelection);
                Drag(Centre(1, 1), Centre(2, 2));
                ASSERT_EQ(Doc().currentSelection, (CRect{1, 1, 3, 3}));
                // The lower right handle: its fill pixel furthest down and right.
                const QImage shown = Grab();
                CPoint grip{-1, -1};
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        if ((shown.pixel(x, y) & 0xFFFFFF) == kHandleFill &&
                            x + y > grip.x + grip.y)
                            grip = {x, y};
                ASSERT_GE(grip.x, 0) << "no handle drawn";
                if (copied) {
                    Run(C::EditCopy);
                    const QImage plain = Grab();
                    for (int y = 0; y < plain.height(); ++y)
                        for (int x = 0; x < plain.width(); ++x)
                            ASSERT_NE(plain.pixel(x, y) & 0xFFFFFF, kHandleFill) << x << "," << y;
                }
                Drag(grip, Centre(4, 4));
                const CRect resized{1, 1, 5, 5};
                if (copied) {
                    EXPECT_NE(Doc().currentSelection, resized);
                    EXPECT_GT(Doc().currentSelection.left, 1);
                } else {
                    EXPECT_EQ(Doc().currentSelection, resized);
                }
            }
}

}  // namespace
