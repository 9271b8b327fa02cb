// Tile colours laid with the cut tools through the real main window: a colour the design does
// not have yet joins the design's colours, and keeps its own index when further colours join,
// in the window and in the saved file opened again.
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFile>

namespace {

namespace C = CommandId;

// Three colours in blocks of four by four pixels.
QString WriteBlocks(const QString& path) {
    static const QRgb colours[] = {0xd03020, 0x20a040, 0x2040c0};
    QImage image(16, 12, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colours[(x / 4 + y / 4) % 3]);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

class WalkTileColoursTest : public WalkTest {
  protected:
    // The middle of a tile of the squares, away from its joint.
    CPoint Middle(int column, int row) {
        EXPECT_EQ(Doc().pavingPattern, PavingPattern::Squares);
        return {Doc().zoom * column + Doc().zoom / 2, Doc().zoom * row + Doc().zoom / 2};
    }
    // What the view shows at a point of a tile.
    QRgb Shown(CPoint p) {
        Frame().RefreshViews();
        QCoreApplication::sendPostedEvents();
        return Frame().View().viewport()->grab().toImage().pixel(p.x, p.y) & 0xFFFFFF;
    }
};

TEST_F(WalkTileColoursTest, ABlackTileColourJoinsTheDesignAndStaysBlackAfterANewColourAndReopening) {
    ASSERT_TRUE(session->OpenDocumentFile(WriteBlocks(dir.filePath(QStringLiteral("blocks.png")))));
    CPavelorDoc& doc = Doc();
    doc.zoom = 16;
    const int count = doc.designColourCount;
    ASSERT_LT(count, 250);
    // The entries past the design's colours are free: zero, as a compaction leaves them.
    for (int i = count; i < 256; ++i) doc.designPalette.colours[size_t(i)] = PaletteEntry{};
    // Tile colours 0 and 1: black, then a yellow the design lacks too.
    doc.tilePalette.colours[0] = PaletteEntry{0, 0, 0, 0};
    doc.tilePalette.colours[1] = PaletteEntry{250, 220, 10, 0};
    doc.tileColourCount = std::max(doc.tileColourCount, 2);
    Frame().RefreshViews();

    ASSERT_TRUE(Run(C::ToolCutWhole));
    ChooseTile(0);
    const CPoint black = Middle(2, 1);
    Stroke({black});
    EXPECT_EQ(Shown(black), 0x000000u);
    EXPECT_EQ(doc.designColourCount, count + 1);

    ChooseTile(1);
    const CPoint yellow = Middle(5, 1);
    Stroke({yellow});
    EXPECT_EQ(Shown(yellow), 0xfadc0au);
    EXPECT_EQ(Shown(black), 0x000000u) << "the black tile took the next colour's index";
    EXPECT_EQ(doc.designColourCount, count + 2);

    saveAs.path = dir.filePath(QStringLiteral("blocks.pv2"));
    ASSERT_TRUE(Run(C::FileSaveAs));
    ASSERT_TRUE(QFile::exists(saveAs.path));
    const QString saved = saveAs.path;

    Start();
    ASSERT_TRUE(session->OpenDocumentFile(saved));
    Doc().zoom = 16;
    Frame().RefreshViews();
    EXPECT_EQ(Shown(Middle(2, 1)), 0x000000u);
    EXPECT_EQ(Shown(Middle(5, 1)), 0xfadc0au);
}

}  // namespace
