// The tools that read the design or turn a tile: measuring, the information text, the arrow-key
// turns of textures and cut tiles, and the turns reaching the saved file.
#include "view_tools_support.h"

#include "view/design_view/tool_rules.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

namespace C = CommandId;

class ViewToolKeysTest : public ViewToolsTest {};

TEST_F(ViewToolKeysTest, MeasuringCountsTheRunThroughTheClickedTile) {
    Open({"............", ".0123012301.", "............"});
    Doc().settings.taillecar = 2500;
    Doc().settings.intercar = 160;
    Doc().settings.unites = int(UnitSystem::Metric);
    Doc().GeneratePlates();
    ASSERT_EQ(Doc().pitch, 2660);
    Tool(C::ToolMeasureWidth);
    const QString undo = UndoText();
    Click(Centre(4, 1));
    EXPECT_EQ(Frame().MessageText(),
              QStringLiteral("%1 = 0.266 %2").arg(LoadText(341), Doc().largeUnitName));
    Tool(C::ToolMeasureHeight);
    Click(Centre(4, 1));
    EXPECT_EQ(Frame().MessageText(),
              QStringLiteral("%1 = 0.027 %2").arg(LoadText(342), Doc().largeUnitName));
    EXPECT_EQ(UndoText(), undo);
}

// A click beyond the design's right or bottom edge, where the view shows no tile, measures
// nothing: the message line is cleared of the last measure instead of showing a length of 0
// (-0.000 in the patterns whose trim is taken off the length), in every pattern.
TEST_F(ViewToolKeysTest, MeasuringBeyondTheDesignReportsNothing) {
    for (int p = 0; p < kPavingPatternCount; ++p) {
        SCOPED_TRACE(p);
        // Laid in the pattern from its menu, which cuts the pattern's border tiles.
        Open({"0123", "1230", "2301", "3012"});
        Tool(C::PatternSquares + p);
        ASSERT_EQ(Doc().pavingPattern, PavingPattern(p));
        const QImage shown = View().viewport()->grab().toImage();
        // The extent of the drawn tiles, on the ground the view shows beyond the design.
        const QRgb ground = shown.pixel(shown.width() - 1, shown.height() - 1);
        int right = -1, bottom = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != ground) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GT(right, 0);
        ASSERT_GT(bottom, 0);
        // Two tiles away (next to the edge a click takes the border tile whose cut half
        // lies there).
        const int away = 2 * Doc().zoom + 5;
        const CPoint beyond[] = {{right + away, bottom / 2}, {right / 2, bottom + away}};
        for (const int tool : {C::ToolMeasureWidth, C::ToolMeasureHeight}) {
            Tool(tool);
            for (const CPoint at : beyond) {
                ASSERT_EQ(shown.pixel(at.x, at.y), ground) << at.x << "," << at.y;
                Click({right / 2, bottom / 2});  // on the design: a length
                const QString measured = Frame().MessageText();
                const QRegularExpressionMatch length =
                    QRegularExpression(QStringLiteral(" = (\\d+\\.\\d{3}) ")).match(measured);
                EXPECT_TRUE(length.hasMatch() && length.captured(1).toDouble() > 0)
                    << measured.toStdString();
                Click(at);
                EXPECT_EQ(Frame().MessageText(), QString())
                    << at.x << "," << at.y << ": " << Frame().MessageText().toStdString();
            }
            Tool(tool);  // off again
        }
    }
}

// The text of a click without a tool, per division: pieces by their reference, or by their
// red, green and blue.
TEST_F(ViewToolKeysTest, InformationTextPerDivision) {
    Open({"000", "000"});
    Doc().designPalette.references[1] = QStringLiteral("Red 12");
    Doc().designPalette.colours[0] = {10, 20, 30, 0};
    const QString rgb = QStringLiteral("(R = 10, G = 20, B = 30)");
    const struct {
        int division;
        QString text;
    } cases[] = {
        {0, rgb},
        {1, QStringLiteral("Diagonal halves Red 12/") + rgb},
        {2, QStringLiteral("Diagonal halves Red 12/") + rgb},
        {3, QStringLiteral("Halves Red 12/") + rgb},
        {4, QStringLiteral("Halves Red 12/") + rgb},
        {5, QStringLiteral("Quarters Red 12/%1/Red 12/%1").arg(rgb)},
        {6, QStringLiteral("Four triangles Red 12/%1/Red 12/%1").arg(rgb)},
    };
    for (const auto& c : cases) {
        Doc().designRaster.SetTile(1, 1, 0, c.division, 0, 1, 1, 0, 0, 0, 0, 0);
        Frame().SetMessageText(QString());
        Click(Centre(1, 1));
        EXPECT_EQ(Frame().MessageText(), c.text) << c.division;
    }
    // Beyond the design no tile exists: nothing is shown.
    Frame().SetMessageText(QStringLiteral("kept"));
    Click({Doc().screenWidth - 3, Doc().screenHeight - 3});
    EXPECT_EQ(Frame().MessageText(), QStringLiteral("kept"));
}

TEST(ToolRules, CutTurnsGoBackAndForth) {
    using D = TileDivision;
    const struct {
        D division;
        D afterLeft;
        bool backToStart;
    } cases[] = {
        {D::HalvesRising, D::HalvesFalling, true},   {D::HalvesFalling, D::HalvesRising, true},
        {D::HalvesHorizontal, D::HalvesVertical, true}, {D::HalvesVertical, D::HalvesHorizontal, false},
        {D::Quarters, D::Quarters, true},            {D::Triangles, D::Triangles, true},
        {D::Whole, D::Whole, true},
    };
    for (const auto& c : cases) {
        const TileRecord start{0, uint8_t(c.division), {1, 2, 3, 4}, {5, 6, 7, 8}};
        const TileRecord left = TurnCut(start, true);
        EXPECT_EQ(left.division, uint8_t(c.afterLeft)) << int(c.division);
        const TileRecord back = TurnCut(left, false);
        TileRecord expected = start;
        if (!c.backToStart) std::swap(expected.colour[0], expected.colour[1]);
        EXPECT_EQ(back, expected) << int(c.division);
    }
    // Four quarter turns of a quartered tile give it back; one turns the colours anticlockwise.
    TileRecord q{0, uint8_t(D::Quarters), {1, 2, 3, 4}, {}};
    EXPECT_EQ(TurnCut(q, true).colour[0], 2);  // the upper left comes down to the lower left
    TileRecord turned = q;
    for (int i = 0; i < 4; ++i) turned = TurnCut(turned, true);
    EXPECT_EQ(turned, q);
}

TEST(ToolRules, TextureTurnsAndVariants) {
    const TileRecord start{0, 0, {1, 1, 1, 1}, {0, 1, 4 * 9 + 3, 2}};
    TileRecord t = start;
    for (int i = 0; i < 4; ++i) t = TurnTextures(t, TextureKey::Left, PaletteKind::Textured10);
    EXPECT_EQ(t, start);
    EXPECT_EQ(TurnTextures(start, TextureKey::Right, PaletteKind::Textured10).texture[0], 3);
    const TileRecord down = TurnTextures(start, TextureKey::Down, PaletteKind::Textured10);
    EXPECT_EQ(down.texture[0], 4 * 9);       // variant 0 goes to the last, 9
    EXPECT_EQ(down.texture[2], 4 * 8 + 3);
    const TileRecord up = TurnTextures(start, TextureKey::Up, PaletteKind::Textured10);
    EXPECT_EQ(up.texture[2], 3);             // past the last variant comes the first
    EXPECT_EQ(TurnTextures(start, TextureKey::Up, PaletteKind::Custom).texture[1], 1);
}

// A turn belongs to the pending change: a save writes it, and the Undo of a later change
// keeps it.
TEST_F(ViewToolKeysTest, TurnsReachTheSavedFileAndSurviveALaterUndo) {
    Open({"0000", "0000", "0000"});
    Doc().designRaster.SetTile(1, 1, 0, int(TileDivision::Quarters), 0, 1, 2, 3, 0, 0, 0, 0);
    Doc().undoRaster.SetTile(1, 1, 0, int(TileDivision::Quarters), 0, 1, 2, 3, 0, 0, 0, 0);
    Tool(C::ToolCutQuarters);
    const QString undo = UndoText();
    // A click with no swatch changes nothing but locates the tile for the keys.
    ChooseNoColour();
    Click(Centre(1, 1));
    messages.clear();
    Key(Qt::Key_Right);
    const TileRecord turned = TileAt(1, 1);
    EXPECT_EQ(turned.colour[0], 2);
    EXPECT_EQ(UndoText(), undo);

    Tool(C::ToolFill);
    ChooseDesignColour(0);
    Click(Centre(3, 2));
    ASSERT_TRUE(Frame().RunCommand(C::Undo));
    EXPECT_EQ(TileAt(1, 1), turned);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.pv2"));
    ASSERT_TRUE(Doc().SaveDocument(path));
    CPavelorDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(path));
    TileRecord read;
    ASSERT_TRUE(reopened.undoRaster.GetTile(1, 1, read));
    EXPECT_EQ(read, turned);
}

TEST_F(ViewToolKeysTest, TextureKeysTurnTheLastClickedTile) {
    Open({"000", "000"});
    Doc().tilePalette.kind = PaletteKind::Textured10;
    Tool(C::ToolTexture);
    Click(Centre(2, 1));
    const TileRecord before = TileAt(2, 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(TileAt(2, 1).texture[0], 4 * 9);
    Key(Qt::Key_Up);
    EXPECT_EQ(TileAt(2, 1), before);
    EXPECT_EQ(Doc().needsSaving, 1);
}

}  // namespace
