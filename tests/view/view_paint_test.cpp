// What the view's drawing decides from the design before it renders: textures, the seam
// joints of straight halves, and symbol images rebuilt under the wait cursor when stale; and
// that the paint shows the screen raster as its plain drawing does.
#include "support/test_folders.h"
#include "view/design_view/pavelor_view.h"
#include "view/design_view/screen_copy.h"
#include "window_test_support.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstring>

namespace {

class ViewPaintTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        BuildDesign(*doc, 30, 20, 6);
        doc->zoom = 10;
        view = std::make_unique<CPavelorView>(*doc);
        view->resize(200, 150);
    }
    void Paint() {
        QImage surface(view->viewport()->size(), QImage::Format_RGB32);
        view->viewport()->render(&surface);
    }
    std::unique_ptr<CPavelorDoc> doc;
    std::unique_ptr<CPavelorView> view;
};

TEST_F(ViewPaintTest, TexturesAreShownForATexturedTilePaletteWhenSwitchedOn) {
    const struct {
        const char* name;
        PaletteKind kind;
        int namedColour;  // -1: none has a texture name
        int switchOn;
        bool shown;
    } cases[] = {
        {"plain palette", PaletteKind::Custom, -1, 1, false},
        {"a named colour", PaletteKind::Custom, 1, 1, true},
        {"a name past the tile colours", PaletteKind::Custom, 3, 1, false},
        {"textured kind", PaletteKind::Textured10, -1, 1, true},
        {"switched off", PaletteKind::Textured25, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->tilePalette.kind = c.kind;
        for (QString& name : doc->tilePalette.textureNames) name.clear();
        if (c.namedColour >= 0) doc->tilePalette.textureNames[size_t(c.namedColour)] = "Mat";
        doc->settings.TextureCarreaux = c.switchOn;
        const int waits = window.waitCursors;
        Paint();
        EXPECT_EQ(view->texturesShown, c.shown);
        EXPECT_EQ(window.waitCursors - waits, c.shown ? 1 : 0);  // texture tiles built
        EXPECT_EQ(window.waitDepth, 0);
    }
}

TEST_F(ViewPaintTest, SeamJointsNeedSquaresStraightHalvesAndAbsentPieces) {
    const struct {
        const char* name;
        PavingPattern pattern;
        bool halves, absent, seams;
    } cases[] = {
        {"squares", PavingPattern::Squares, true, true, true},
        {"no absent piece", PavingPattern::Squares, true, false, false},
        {"no straight half", PavingPattern::Squares, false, true, false},
        {"hexagons", PavingPattern::Hexagons, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildDesign(*doc, 30, 20, 6);
        // The design's own cut tiles use divisions 1 to 6: make every tile whole first.
        for (int r = 0; r < 20; ++r)
            for (int col = 0; col < 30; ++col)
                doc->designRaster.SetTile(col, r, TileRecord::WholeTile(uint8_t(col % 6)));
        if (c.halves) doc->designRaster.SetTile(2, 2, 0, 3, 1, 2, 0, 0, 0, 0, 0, 0);
        if (c.absent)
            doc->designRaster.SetTile(4, 4, AbsentPieces::WholeTile, 0, 1, 1, 1, 1, 0, 0, 0, 0);
        doc->pavingPattern = c.pattern;
        view->OnUpdate();
        Paint();
        EXPECT_EQ(view->seamJoints, c.seams);
    }
}

// A paint onto a 32-bit surface draws the rows for the surface alone and widens them as they
// are drawn, leaving the screen raster as it was; every other paint draws the raster and copies
// it. Either way the surface shows what the plain copy of the drawn raster shows, in every
// pattern, offsets and clips.
TEST_F(ViewPaintTest, ThePaintShowsTheScreenRasterAsItsPlainDrawing) {
    const QRegion twoParts = QRegion(3, 2, 51, 37) + QRegion(120, 90, 33, 41);
    const struct {
        const char* name;
        QImage::Format format;
        QPoint offset;
        QRegion region;  // empty: the whole view
        bool footprint;  // the text stamp's footprint, inverted into the raster before it is shown
        bool straight;   // the raster is left as it was
    } cases[] = {
        {"whole view", QImage::Format_RGB32, {0, 0}, {}, false, true},
        {"offset, premultiplied", QImage::Format_ARGB32_Premultiplied, {7, 5}, {}, false, true},
        {"two parts", QImage::Format_RGB32, {0, 0}, twoParts, false, true},
        {"two parts, offset", QImage::Format_RGB32, {-9, 4}, twoParts, false, true},
        {"inverted footprint", QImage::Format_RGB32, {0, 0}, {}, true, false},
        {"3-byte surface", QImage::Format_RGB888, {2, 3}, twoParts, false, false},
    };
    Paint();  // the view takes its size
    const int w = view->viewport()->width(), h = view->viewport()->height();
    for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
        doc->pavingPattern = PavingPattern(pattern);
        QImage withoutFootprint;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "pattern " << pattern << ": " << c.name);
            doc->Tool(EditTool::TextStamp) = c.footprint ? 1 : 0;
            doc->pasteFootprint.rect = c.footprint ? CRect{20, 15, 90, 60} : CRect{};
            ASSERT_TRUE(view->RenderVisibleTiles(w, h));
            CTileRaster& raster = doc->screenRaster;
            std::memset(raster.data, 0x5A, raster.ByteCount());
            QImage shown(230, 170, c.format);
            shown.fill(QColor(255, 0, 255));
            view->viewport()->render(&shown, c.offset, c.region);
            bool untouched = true;
            for (size_t i = 0; i < raster.ByteCount(); ++i) untouched &= raster.data[i] == 0x5A;
            EXPECT_EQ(untouched, c.straight);
            // What the plain way shows: the raster as the paint left it, or drawn anew.
            if (c.straight) view->RenderVisibleTiles(w, h);
            QImage plain(shown.size(), c.format);
            plain.fill(QColor(255, 0, 255));
            {
                // The region's corner lands at the offset.
                QPainter painter(&plain);
                painter.translate(c.offset - c.region.boundingRect().topLeft());
                if (!c.region.isEmpty()) painter.setClipRegion(c.region);
                EXPECT_EQ(DrawScreenRaster(painter, raster, false), ScreenCopy::Plain);
            }
            EXPECT_EQ(shown, plain);
            // The footprint shows.
            if (c.footprint) {
                EXPECT_NE(shown, withoutFootprint);
            }
            if (withoutFootprint.isNull()) withoutFootprint = shown;
            if (shown != plain) {
                shown.save(TestBinFolder() + "/../view_paint_shown.png");
                plain.save(TestBinFolder() + "/../view_paint_plain.png");
            }
        }
    }
}

TEST_F(ViewPaintTest, StaleSymbolImagesAreRebuiltOnceUnderTheWaitCursor) {
    doc->settings.affichage = int(SymbolDisplay::Symbols);
    doc->symbolImagesStale = 1;
    Paint();
    EXPECT_EQ(doc->symbolImagesStale, 0);
    EXPECT_EQ(window.waitCursors, 1);
    EXPECT_NE(doc->designPalette.SymbolImage(0, 0, 0).data, nullptr);
    Paint();  // nothing stale: nothing rebuilt
    EXPECT_EQ(window.waitCursors, 1);
    // Colours only: stale images wait until symbols are shown.
    doc->settings.affichage = int(SymbolDisplay::Colours);
    doc->symbolImagesStale = 1;
    Paint();
    EXPECT_EQ(doc->symbolImagesStale, 1);
    EXPECT_EQ(window.waitCursors, 1);
    EXPECT_EQ(window.waitDepth, 0);
}

}  // namespace
