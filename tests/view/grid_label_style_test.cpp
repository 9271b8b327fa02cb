/*
 * Checks how printed grid labels are styled from a design palette and a tile palette: the divisor
 * taken from the longest symbol, the four label font heights, the text and brush each label mode
 * gives a colour, and the symbol fonts a style hands out. Palettes builds both palettes so that
 * design colours match tile colours only where set by hand, and each test builds a GridLabelStyle
 * over them. The drawing tests record calls on a CRecordingDC and compare its DrawText calls.
 * DrawLabels on a whole page must give exactly what DrawLabel gives one label at a time, with the
 * page font selected again afterwards.
 */
#include "view/print/grid_label_style.h"
#include "model/palette/palette.h"
#include "platform/drawing_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Compares the two records byte for byte, so every field must match, not just height and face
// name.
bool SameFont(const LogFontRecord& a, const LogFontRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A design palette whose colour 7 is tile colour 3 and whose colour 8 has no tile colour.
struct Palettes {
    std::unique_ptr<C2Palette> design = std::make_unique<C2Palette>();
    std::unique_ptr<C2Palette> tiles = std::make_unique<C2Palette>();

    Palettes() {
        // Every colour starts with values that differ between the two palettes in their second and
        // third fields (1 against 2), so no design colour matches a tile colour unless it is set
        // below.
        for (int i = 0; i < 256; ++i) {
            design->colours[i] = {uint8_t(i), 1, 1, 0};
            tiles->colours[i] = {uint8_t(i), 2, 2, 0};
        }
        design->colours[7] = {10, 20, 30, 0};
        tiles->colours[3] = {10, 20, 30, 0};
        // Colour 9 also matches a tile colour, but at index 5, so the TileNumber case expects "?"
        // for it just as for colour 8.
        design->colours[9] = {40, 50, 60, 0};
        tiles->colours[5] = {40, 50, 60, 0};  // beyond the tile colour count of 4
        design->symbols[7] = "ab";
        design->symbols[8] = "xyz";
        // Only colour 7 gets a stored symbol font, and its height -100 and face are later checked
        // to be unchanged after a style reads them.
        design->symbolFonts[7] = MakeLogFont(-100, "Symbol face");
        design->symbolFonts[7].lfWeight = 700;
    }
};

TEST(GridLabelStyle, FontSizesFollowTheLongestSymbol) {
    Palettes p;
    EXPECT_EQ(GridLabelDivisor(*p.design), 4);  // "xyz": 3 characters, made even
    p.design->symbols[8] = "x";
    EXPECT_EQ(GridLabelDivisor(*p.design), 2);
    // A longer symbol anywhere in the 256 entries raises the divisor: five characters round up to
    // 6.
    p.design->symbols[200] = "12345";
    EXPECT_EQ(GridLabelDivisor(*p.design), 6);
    // With every symbol empty the divisor still comes out as 2, not 0.
    for (QString& symbol : p.design->symbols) symbol.clear();
    EXPECT_EQ(GridLabelDivisor(*p.design), 2);

    // Tile size 2500, b = 4: 2500 / 4, / 8, / 10, / 16 in integers, times 0.9, rounded.
    EXPECT_EQ(GridLabelFontHeights(2500, 4), (std::array<int, 4>{562, 281, 225, 140}));
}

TEST(GridLabelStyle, LabelTextAndBrushByMode) {
    Palettes p;
    struct Case {
        PrintLabelMode mode;
        uint8_t colour;
        QString text;
        bool filled;
    };
    // Colour 7 maps to tile 3 because both hold 10, 20, 30. Only ColourFill gives no text and a
    // brush of the design colour; every other mode gives a white brush.
    const Case cases[] = {
        {PrintLabelMode::ColourIndex, 7, "7", false}, {PrintLabelMode::TileNumber, 7, "3", false},
        {PrintLabelMode::TileNumber, 8, "?", false},  {PrintLabelMode::TileNumber, 9, "?", false},
        {PrintLabelMode::Symbol, 7, "ab", false},     {PrintLabelMode::ColourFill, 7, "", true},
    };
    for (const Case& c : cases) {
        const GridLabelStyle style(c.mode, *p.design, *p.tiles, 4, 2500);
        EXPECT_EQ(style.LabelText(c.colour), c.text) << int(c.mode) << "/" << int(c.colour);
        const CBrush brush = style.PieceBrush(c.colour);
        EXPECT_EQ(brush,
                  CBrush::Solid(c.filled ? MakeColorRef(10, 20, 30) : MakeColorRef(255, 255, 255)))
            << int(c.mode);

        // The page font is selected first so the test can check, after drawing, that the label
        // font was swapped out again.
        CRecordingDC dc;
        const LogFontRecord page = MakeLogFont(1, "page");
        dc.SelectObject(page);
        style.DrawLabel(dc, {CRect{0, 0, 100, -100}, c.colour, 1});
        const auto texts = dc.Calls(DrawCall::Kind::DrawText);
        ASSERT_EQ(texts.size(), c.text.isEmpty() ? 0u : 1u) << int(c.mode);
        if (!texts.empty()) {
            EXPECT_EQ(texts[0].text, c.text);
            EXPECT_EQ(texts[0].format, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            EXPECT_EQ(texts[0].rect, (CRect{0, 0, 100, -100}));
            // Slot 1 selects the second of the four heights, 281; the Symbol mode carries that
            // height negated.
            EXPECT_EQ(texts[0].font.lfHeight, c.mode == PrintLabelMode::Symbol ? -281 : 281);
        }
        EXPECT_EQ(dc.GetCurrentFont().FaceName(), "page");
    }
}

TEST(GridLabelStyle, SymbolFontsAreCopiesOfTheStoredOnes) {
    Palettes p;
    const GridLabelStyle style(PrintLabelMode::Symbol, *p.design, *p.tiles, 4, 2500);
    // Slot 3 gives the smallest height, 140, negated; the stored weight 700 is kept, while the
    // height and face are replaced.
    const LogFontRecord font = style.LabelFont(7, 3);
    EXPECT_EQ(font.lfHeight, -140);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.FaceName(), "Arial Unicode MS");
    // Printing leaves the palette's saved font as it was.
    EXPECT_EQ(p.design->symbolFonts[7].lfHeight, -100);
    EXPECT_EQ(p.design->symbolFonts[7].FaceName(), "Symbol face");

    // Number modes take the positive height of their slot, here slot 0's 562, in the same face.
    const GridLabelStyle numbers(PrintLabelMode::ColourIndex, *p.design, *p.tiles, 4, 2500);
    EXPECT_EQ(numbers.LabelFont(7, 0).lfHeight, 562);
    EXPECT_EQ(numbers.LabelFont(7, 0).FaceName(), "Arial Unicode MS");
}

// A page's labels written at once (each font selected once for a run of labels) give the same
// texts, in the same fonts and places and order, as the labels written one by one, and leave
// the page's font selected.
TEST(GridLabelStyle, LabelsAtOnceEqualLabelsOneByOne) {
    Palettes p;
    std::vector<GridLabel> labels;
    // Repeated colours and slots make runs where one selected font can serve several labels.
    // Colours 3 and 200 have no tile match, and slot 9 lies past the four heights, so the batch
    // must handle them exactly as DrawLabel does.
    const uint8_t colours[] = {7, 7, 8, 9, 7, 3, 3, 8, 200, 7};
    const uint8_t fontSlots[] = {0, 0, 0, 1, 1, 2, 3, 3, 9, 0};  // 9: beyond the four fonts
    for (size_t i = 0; i < std::size(colours); ++i)
        labels.push_back({CRect{int(i) * 100, 0, int(i) * 100 + 90, -90}, colours[i], fontSlots[i]});
    for (const PrintLabelMode mode : {PrintLabelMode::ColourIndex, PrintLabelMode::TileNumber,
                                      PrintLabelMode::Symbol, PrintLabelMode::ColourFill}) {
        SCOPED_TRACE(int(mode));
        const GridLabelStyle style(mode, *p.design, *p.tiles, 4, 2500);
        CRecordingDC oneByOne, atOnce;
        // Both recorders start with the same page font so that their current fonts can be compared
        // at the end.
        for (CRecordingDC* dc : {&oneByOne, &atOnce}) dc->SelectObject(MakeLogFont(1, "page"));
        for (const GridLabel& label : labels) style.DrawLabel(oneByOne, label);
        style.DrawLabels(atOnce, labels);
        const auto plain = oneByOne.Calls(DrawCall::Kind::DrawText);
        const auto fast = atOnce.Calls(DrawCall::Kind::DrawText);
        ASSERT_EQ(fast.size(), plain.size());
        // ColourFill writes no text at all, and every other mode writes at least one label.
        EXPECT_EQ(plain.empty(), mode == PrintLabelMode::ColourFill);
        for (size_t i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(fast[i].text, plain[i].text);
            EXPECT_EQ(fast[i].rect, plain[i].rect);
            EXPECT_EQ(fast[i].format, plain[i].format);
            // Fonts are compared in full, so a batch that reused a font of the wrong slot or mode
            // fails here.
            EXPECT_TRUE(SameFont(fast[i].font, plain[i].font));
        }
        EXPECT_TRUE(SameFont(atOnce.GetCurrentFont(), oneByOne.GetCurrentFont()));
        EXPECT_EQ(atOnce.GetCurrentFont().FaceName(), "page");
    }
}

}  // namespace

