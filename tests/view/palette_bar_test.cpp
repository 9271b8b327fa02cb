// The palette bars: which colour each slot shows, the paging arrows, the swatch buttons as the
// frame handles them, and painting that leaves the document alone.
#include "document/dialogs/dialog.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/frame/palette_bar_face.h"
#include "window_test_support.h"
#include "support/test_folders.h"

#include <QApplication>
#include <QImage>

namespace {

namespace C = CommandId;

struct SlotCase {
    int count;
    int page;
    int slot;
    int colour;  // -1: empty
};

TEST(PaletteBarFace, SlotTable) {
    const SlotCase cases[] = {
        {12, 0, 0, 0},   {12, 0, 11, 11}, {12, 0, 12, -1}, {12, 0, 29, -1}, {12, 1, 0, -1},
        {30, 0, 29, 29}, {30, 1, 0, -1},  {31, 0, 29, 29}, {31, 1, 0, 30},  {31, 1, 1, -1},
        {256, 8, 15, 255}, {256, 8, 16, -1}, {300, 8, 16, -1},
        {31, 0, kPreviousPageButton, -1}, {31, 0, kNextPageButton, -1}, {31, -1, 0, -1},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(SlotColour(c.slot, c.page, c.count), c.colour)
            << c.count << " colours, page " << c.page << ", slot " << c.slot;
}

TEST(PaletteBarFace, NextPageOnlyWhenItHoldsAColour) {
    struct Case {
        int count, page;
        bool next;
    };
    const Case cases[] = {{12, 0, false}, {30, 0, false}, {31, 0, true}, {31, 1, false},
                          {60, 1, false}, {61, 1, true},  {256, 8, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HasNextPage(c.page, c.count), c.next) << c.count << " page " << c.page;
    EXPECT_FALSE(HasPreviousPage(0));
    EXPECT_TRUE(HasPreviousPage(1));
}

// The face of 12 colours: the swatches show their colours, the rest and the arrows stay in
// the bar's grey; a selected swatch carries the ink outline.
TEST(PaletteBarFace, PaintsSwatchesArrowsAndTheSelection) {
    PaletteTable colours{};
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = {uint8_t(i), 10, 200, 0};
    PaletteBarFace face;
    face.colours = &colours;
    face.count = 31;
    face.selected[3] = 1;
    CTileRaster image;
    image.Create(1, kPaletteBarWidth, kPaletteBarHeight);
    PaintPaletteBarFace(image, face);
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = image.data + (size_t(y) * image.width + x) * 3;
        return RgbColour{p[0], p[1], p[2]};
    };
    const auto centre = [&](int button) {
        const CRect b = PaletteButtonRect(button);
        return pixel((b.left + b.right) / 2, b.top + 4);
    };
    EXPECT_EQ(centre(7), (RgbColour{7, 10, 200}));
    EXPECT_EQ(pixel(PaletteButtonRect(3).left + 1, PaletteButtonRect(3).top + 5),
              face.renderColours.defaultInk);
    // The next arrow exists for 31 colours: some ink on button 31, none on button 30.
    const auto inkOn = [&](int button) {
        const CRect b = PaletteButtonRect(button);
        int ink = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) ink += pixel(x, y) == face.renderColours.defaultInk;
        return ink;
    };
    EXPECT_GT(inkOn(kNextPageButton), 0);
    EXPECT_EQ(inkOn(kPreviousPageButton), 0);
    face.count = 30;
    PaintPaletteBarFace(image, face);
    EXPECT_EQ(inkOn(kNextPageButton), 0);
    face.page = 1;
    PaintPaletteBarFace(image, face);
    EXPECT_GT(inkOn(kPreviousPageButton), 0);
    EXPECT_EQ(centre(0), face.renderColours.grey);
}

class PaletteButtonsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        doc = std::make_unique<CPavelorDoc>();
        frame = std::make_unique<CMainFrame>(*doc);
        doc->SetWindow(frame.get());
    }
    void TearDown() override {
        frame.reset();
        doc.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<CPavelorDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(PaletteButtonsTest, PagingStopsAtTheLastPageThatHoldsColours) {
    for (int count : {30, 31}) {
        BuildDesign(*doc, 10, 10, count);
        CPaletteBar& bar = frame->DesignPaletteBar();
        bar.page = 0;
        frame->SetMessageText(QString());
        frame->OnPaletteButton(bar, C::DesignPaletteButtonFirst + kNextPageButton);
        EXPECT_EQ(bar.page, count == 30 ? 0 : 1) << count;
        EXPECT_EQ(frame->MessageText(), count == 30 ? LoadText(554) : QString()) << count;
        frame->OnPaletteButton(bar, C::DesignPaletteButtonFirst + kNextPageButton);
        EXPECT_EQ(frame->MessageText(), LoadText(554)) << count;
    }
    CPaletteBar& bar = frame->DesignPaletteBar();
    bar.page = 0;
    frame->OnPaletteButton(bar, C::DesignPaletteButtonFirst + kPreviousPageButton);
    EXPECT_EQ(bar.page, 0);
    EXPECT_EQ(frame->MessageText(), LoadText(553));
}

TEST_F(PaletteButtonsTest, SwatchClicksSelectAndDescribeTheColour) {
    BuildDesign(*doc, 10, 10, 12);
    CPaletteBar& design = frame->DesignPaletteBar();
    CPaletteBar& tiles = frame->TilePaletteBar();
    // Design colour 2 is tile colour 1; design colour 3 is in no tile colour.
    frame->OnPaletteButton(design, C::DesignPaletteButtonFirst + 2);
    EXPECT_EQ(frame->MessageText(), QStringLiteral("T1 (s1)"));
    EXPECT_EQ(design.SelectedColour(), 2);
    frame->OnPaletteButton(design, C::DesignPaletteButtonFirst + 3);
    EXPECT_EQ(frame->MessageText(), QStringLiteral("%1 4").arg(LoadText(913)));
    frame->OnPaletteButton(tiles, C::TilePaletteButtonFirst + 4);
    EXPECT_EQ(frame->MessageText(), QStringLiteral("T4 (s4)"));
    EXPECT_EQ(design.SelectedColour(), -1);
    EXPECT_EQ(tiles.SelectedColour(), 4);
    // An empty swatch selects nothing and says nothing.
    frame->SetMessageText(QStringLiteral("before"));
    frame->OnPaletteButton(design, C::DesignPaletteButtonFirst + 20);
    EXPECT_EQ(design.SelectedColour(), -1);
    EXPECT_EQ(tiles.SelectedColour(), -1);
    EXPECT_EQ(frame->MessageText(), QStringLiteral("before"));
}

TEST_F(PaletteButtonsTest, LabelsByLabelMode) {
    BuildDesign(*doc, 10, 10, 12);
    doc->designPalette.symbols[3] = QString();
    const CPaletteBar& design = frame->DesignPaletteBar();
    const CPaletteBar& tiles = frame->TilePaletteBar();
    doc->tilePalette.symbols[1] = QString();
    // Design colour 5 is in no tile colour; the design palette still holds the symbol an
    // earlier tile palette gave it.
    doc->designPalette.symbols[5] = QStringLiteral("old");
    struct Case {
        PrintLabelMode mode;
        const CPaletteBar* bar;
        int colour;
        QString label;
    };
    const Case cases[] = {
        {PrintLabelMode::ColourIndex, &design, 3, QStringLiteral("3")},
        {PrintLabelMode::TileNumber, &design, 4, QStringLiteral("2")},
        {PrintLabelMode::TileNumber, &design, 3, QStringLiteral("?")},
        {PrintLabelMode::TileNumber, &tiles, 3, QStringLiteral("3")},
        {PrintLabelMode::Symbol, &design, 4, QStringLiteral("s2")},
        {PrintLabelMode::Symbol, &design, 3, QStringLiteral("?")},
        {PrintLabelMode::Symbol, &tiles, 1, QString()},
        {PrintLabelMode::Symbol, &design, 2, QStringLiteral("?")},
        {PrintLabelMode::Symbol, &design, 5, QStringLiteral("?")},
        {PrintLabelMode::ColourFill, &tiles, 1, QString()},
    };
    for (const Case& c : cases) {
        doc->settings.impression = int(c.mode);
        EXPECT_EQ(c.bar->LabelOf(c.colour), c.label) << int(c.mode) << " " << c.colour;
    }
}

// The pixels inside a swatch that are not its colour, where its label is drawn, and how many
// rows of the swatch they reach.
struct LabelInk {
    std::vector<bool> mask;
    int rows = 0;
};

LabelInk InkOn(const QImage& bar, int slot, const PaletteEntry& swatch) {
    const CRect b = PaletteButtonRect(slot);
    const QRgb colour = qRgb(swatch.red, swatch.green, swatch.blue);
    LabelInk ink;
    for (int y = b.top + 2; y < b.bottom - 2; ++y) {
        bool inked = false;
        for (int x = b.left + 3; x < b.right - 3; ++x) {
            const bool differs = bar.pixel(x, y) != colour;
            ink.mask.push_back(differs);
            inked = inked || differs;
        }
        ink.rows += inked ? 1 : 0;
    }
    return ink;
}

// Labels are written in a font 17 pixels from ascent to descent; a symbol in its colour's own
// font, at the height the longest symbol allows.
TEST_F(PaletteButtonsTest, LabelsTakeTheLabelFontAndSymbolsTheirOwnFonts) {
    // The default face here: one whose cell is 1.16 times its character height.
    const QFont defaultFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    BuildDesign(*doc, 10, 10, 12);
    doc->settings.superpose = 1;
    doc->settings.impression = int(PrintLabelMode::ColourIndex);
    frame->ShowDesignPalette();
    const QImage design = frame->DesignPaletteBar().grab().toImage();
    QApplication::setFont(defaultFont);
    const LabelInk digit = InkOn(design, 8, doc->designPalette.colours[8]);
    // The digits of that face 17 pixels from ascent to descent stand about 11 pixels tall.
    EXPECT_GE(digit.rows, 10);
    EXPECT_LE(digit.rows, 13);
    if (digit.rows < 10 || digit.rows > 13)
        design.save(TestBinFolder() + "/../palette_bar_labels.png");

    // The same symbol on the same colour in two faces.
    doc->settings.impression = int(PrintLabelMode::Symbol);
    doc->tilePalette.colours[1] = doc->tilePalette.colours[0];
    doc->tilePalette.symbols[0] = doc->tilePalette.symbols[1] = QStringLiteral("Wg");
    doc->tilePalette.symbolFonts[0].SetFaceName(QStringLiteral("DejaVu Serif"));
    doc->tilePalette.symbolFonts[1].SetFaceName(QStringLiteral("DejaVu Sans Mono"));
    frame->ShowTilePalette();
    const QImage tiles = frame->TilePaletteBar().grab().toImage();
    const LabelInk serif = InkOn(tiles, 0, doc->tilePalette.colours[0]);
    const LabelInk mono = InkOn(tiles, 1, doc->tilePalette.colours[1]);
    EXPECT_GT(serif.rows, 0);
    EXPECT_GT(mono.rows, 0);
    EXPECT_NE(serif.mask, mono.mask) << "each symbol is drawn in its own face";
    if (serif.mask == mono.mask)
        tiles.save(TestBinFolder() + "/../palette_bar_symbols.png");
    // The faces stay as the palette holds them.
    EXPECT_EQ(doc->tilePalette.symbolFonts[0].FaceName(), QStringLiteral("DejaVu Serif"));
}

// Painting the bars with labels leaves every palette as it was: nothing a save would store
// changes by looking at it.
TEST_F(PaletteButtonsTest, PaintingChangesNoSavedData) {
    BuildDesign(*doc, 10, 10, 12);
    doc->settings.superpose = 1;
    doc->settings.impression = int(PrintLabelMode::Symbol);
    // What a label font could change: each symbol font's height and character set.
    const auto fonts = [](const C2Palette& palette) {
        std::vector<std::pair<int, int>> heights;
        for (const LogFontRecord& font : palette.symbolFonts)
            heights.emplace_back(font.lfHeight, font.lfCharSet);
        return heights;
    };
    const auto before = fonts(doc->designPalette);
    const auto tilesBefore = fonts(doc->tilePalette);
    const auto symbolsBefore = doc->designPalette.symbols;
    frame->ShowDesignPalette();
    const QImage design = frame->DesignPaletteBar().grab().toImage();
    frame->ShowTilePalette();
    const QImage tiles = frame->TilePaletteBar().grab().toImage();
    EXPECT_FALSE(design.isNull());
    EXPECT_FALSE(tiles.isNull());
    EXPECT_EQ(fonts(doc->designPalette), before);
    EXPECT_EQ(fonts(doc->tilePalette), tilesBefore);
    EXPECT_TRUE(doc->designPalette.symbols == symbolsBefore);
}

}  // namespace

namespace {

// The display mode comes from "paletteon" and goes back to it when the frame closes; the
// document's request to show the bars follows the mode.
TEST_F(WindowTest, PaletteDisplayModeLivesInTheProfile) {
    profile.SetInt(kDocumentSettingsSection, QStringLiteral("paletteon"), 2);
    CPavelorDoc doc;
    BuildDesign(doc, 10, 10, 12);
    doc.settings.lastPalCheck = 5;
    {
        CMainFrame frame(doc);
        doc.SetWindow(&frame);
        EXPECT_EQ(frame.paletteDisplayMode, 2);
        frame.ShowPaletteBars();
        EXPECT_FALSE(frame.DesignPaletteBar().parentWidget()->isHidden());
        EXPECT_TRUE(frame.TilePaletteBar().parentWidget()->isHidden());
        EXPECT_EQ(doc.settings.lastPalCheck, 5);  // the tile palette is the one it was
        ASSERT_TRUE(frame.RunCommand(C::ShowTilePalette));
        EXPECT_TRUE(frame.StateOf(C::ShowTilePalette).checked);
        EXPECT_FALSE(frame.StateOf(C::HidePalettes).checked);
        EXPECT_EQ(doc.settings.lastPalCheck, 5);
        ASSERT_TRUE(frame.RunCommand(C::HidePalettes));
        EXPECT_TRUE(frame.StateOf(C::HidePalettes).checked);
        EXPECT_EQ(doc.settings.lastPalCheck, -1);
        const int superpose = doc.settings.superpose;
        ASSERT_TRUE(frame.RunCommand(C::OverlayMarks));
        EXPECT_EQ(doc.settings.superpose, 1 - superpose);
    }
    EXPECT_EQ(profile.GetInt(kDocumentSettingsSection, QStringLiteral("paletteon"), 0), 3);
}

}  // namespace
