// The information dialog's values and table, and the information and tile palette printing.
#include "document/dialogs/info_pav.h"
#include "platform/grid/grid_ctrl.h"
#include "report_support.h"

namespace {

using InformationTest = ReportCommandTest;

// Colour 1 is unused and equal to nothing: after the compaction colour 2 becomes 1.
const std::vector<std::string> kPicture = {"0022", "0002", "0000"};

TEST_F(InformationTest, TwoColoursInUseGiveTwoRowsAndTheTotalsInRowThree) {
    Load(kPicture, 3);
    doc->tilePalette.references[0] = QStringLiteral("Bleu 4");
    int shown = 0;
    ScopedDialogScript script([&](CDialog& dialog) {
        auto& info = dynamic_cast<CInfoPav&>(dialog);
        ++shown;
        EXPECT_EQ(info.colourCount, 2);
        EXPECT_EQ(info.width, 4);
        EXPECT_EQ(info.height, 3);
        // 4 x 2660 and 3 x 2660 hundredths of a millimetre, in metres.
        EXPECT_FLOAT_EQ(info.realWidth, 0.106f);
        EXPECT_FLOAT_EQ(info.realHeight, 0.080f);
        CGridCtrl& grid = *info.grid;
        EXPECT_EQ(grid.GetRowCount(), 4);
        EXPECT_EQ(grid.GetColumnCount(), 8);
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_EQ(grid.GetItemText(0, 0), LoadText(561));
        EXPECT_EQ(grid.GetItemText(0, 6), LoadText(863));
        EXPECT_EQ(grid.GetItemText(1, 0), QStringLiteral("Bleu 4"));
        EXPECT_EQ(grid.GetItemBkColour(1, 0), MakeColorRef(10, 200, 0));
        EXPECT_EQ(grid.GetItemText(1, 1), QStringLiteral("0"));
        EXPECT_EQ(grid.GetItemText(1, 2), QStringLiteral("9"));
        EXPECT_EQ(grid.GetItemText(2, 1), QStringLiteral("1"));
        EXPECT_EQ(grid.GetItemText(2, 2), QStringLiteral("3"));
        EXPECT_EQ(grid.GetItemBkColour(2, 0), MakeColorRef(90, 140, 14));
        EXPECT_EQ(grid.GetItemText(3, 0), LoadText(575));
        EXPECT_EQ(grid.GetItemText(3, 2), QStringLiteral("12"));
        EXPECT_EQ(grid.GetItemBkColour(3, 4), MakeColorRef(128, 128, 128));
        EXPECT_EQ(grid.GetItemFgColour(3, 2), MakeColorRef(255, 255, 255));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 8; ++col) EXPECT_FALSE(grid.IsCellEditable(row, col));
        return IDOK;
    });
    doc->OnInformation();
    EXPECT_EQ(shown, 1);
    // The compaction is permanent: the undo copy holds the compacted design too.
    EXPECT_EQ(PictureOfDesign(doc->designRaster),
              (std::vector<std::string>{"0011", "0001", "0000"}));
    EXPECT_EQ(PictureOfDesign(doc->undoRaster), PictureOfDesign(doc->designRaster));
    EXPECT_EQ(window.waitDepth, 0);
}

// Each colour's cost and the total, from the tile palette's prices of a pack, in the design's
// currency: 9 tiles at 33 a pack of 330, 3 at 110; colour 1 is unused.
TEST_F(InformationTest, TheTableGivesEachColoursCostAndTheTotal) {
    Load(kPicture, 3);
    doc->tilePalette.unitsPerPack = 330;
    doc->tilePalette.prices[0] = 33;
    doc->tilePalette.prices[1] = 1000;
    doc->tilePalette.prices[2] = 110;
    doc->settings.money = QStringLiteral("Dollars");
    ScopedDialogScript script([&](CDialog& dialog) {
        CGridCtrl& grid = *dynamic_cast<CInfoPav&>(dialog).grid;
        EXPECT_EQ(grid.GetItemText(0, 7), QStringLiteral("Cost (Dollars)"));
        EXPECT_EQ(grid.GetItemText(1, 7), QStringLiteral("0.90"));
        EXPECT_EQ(grid.GetItemText(2, 7), QStringLiteral("1.00"));
        EXPECT_EQ(grid.GetItemText(3, 7), QStringLiteral("1.90"));
        return IDOK;
    });
    doc->OnInformation();
}

// The dialog shows its real sizes as the framework shows a float, six significant digits in
// the UI language's form: 12 x 9 tiles of 3123.45 mm are 37.481 by 28.111 m, and their product
// 1053.628 (rounded to three decimals) is shown as 1053.63.
TEST_F(InformationTest, TheSizesAreShownToSixSignificantDigits) {
    std::vector<std::string> picture(9, std::string(12, '0'));
    Load(picture, 1);
    doc->settings.taillecar = 312185;
    doc->settings.intercar = 160;
    struct Case {
        const char* language;
        const char* width;
        const char* height;
        const char* area;
    };
    const Case cases[] = {{"409", "37.481", "28.111", "1053.63"},
                          {"40C", "37,481", "28,111", "1053,63"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(QLatin1String(c.language));
        QStringList shown;
        ScopedDialogShowHook hook([&](CDialog& dialog) {
            for (const int id : {1009, 1010, 1011}) shown.append(dialog.GetDlgItemText(id));
            dialog.ClickButton(IDOK);
        });
        doc->OnInformation();
        EXPECT_EQ(shown, (QStringList{QLatin1String(c.width), QLatin1String(c.height),
                                      QLatin1String(c.area)}));
    }
}

TEST_F(InformationTest, TileNumbersShowQuestionMarksForColoursWithoutATile) {
    Load(kPicture, 3);
    doc->settings.impression = int(PrintLabelMode::TileNumber);
    // Colour 0 is tile 5; colour 2 (1 after the compaction) has no tile of its colour.
    doc->tilePalette.colours[5] = doc->designPalette.colours[0];
    doc->tilePalette.colours[0] = {1, 1, 1, 0};
    doc->tilePalette.colours[2] = {2, 2, 2, 0};
    doc->tileColourCount = 6;
    ScopedDialogScript script([&](CDialog& dialog) {
        CGridCtrl& grid = *dynamic_cast<CInfoPav&>(dialog).grid;
        EXPECT_EQ(grid.GetItemText(1, 1), QStringLiteral("5"));
        EXPECT_EQ(grid.GetItemText(2, 1), QStringLiteral("?"));
        return IDOK;
    });
    doc->OnInformation();
}

TEST_F(InformationTest, ThePrintButtonsSettleAndFlagTheirJob) {
    Load(kPicture, 3);
    EXPECT_EQ(doc->PrintInformation(), 1);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].information, 1);
    EXPECT_EQ(prints[0].grid + prints[0].palette, 0);
    EXPECT_TRUE(prints[0].undoEqualsDesign);
    EXPECT_EQ(doc->designColourCount, 2);
    EXPECT_EQ(doc->platesUpToDate, 1);
    EXPECT_EQ(doc->informationPrint, 0);

    // The palette pages settle nothing: the design keeps its numbering.
    Load(kPicture, 3);
    EXPECT_EQ(doc->PrintTilePalette(), 1);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[1].palette, 1);
    EXPECT_EQ(prints[1].grid + prints[1].information, 0);
    EXPECT_EQ(doc->designColourCount, 3);
    EXPECT_EQ(doc->palettePrint, 0);
}

}  // namespace
