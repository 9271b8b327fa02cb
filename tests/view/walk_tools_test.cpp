// The walk through the tools that open dialogs of their own: a text stamped in a chosen font,
// a blend of one region, the tile palette edited and saved, the plate units switched; and the
// main window keeps its size while the palette bars change. Each step leaves a picture of the
// window in the build folder.
#include "document/dialogs/blend_dialogs.h"
#include "document/dialogs/colour_choice.h"
#include "document/dialogs/info_pav.h"
#include "document/dialogs/palette_dialog.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/prog_opt.h"
#include "document/dialogs/text_dialogs.h"
#include "document/edit/text_font.h"
#include "document/palette/palette_grid.h"
#include "model/text/text_table.h"
#include "platform/grid/grid_cell.h"
#include "support/test_folders.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QDialog>
#include <QFile>
#include <QSet>

#include <cmath>
#include <set>
#include <vector>

namespace {

namespace C = CommandId;

constexpr int kColumns = 48;
constexpr int kRows = 32;

// Six upright stripes eight pixels wide in three colours: each colour is two regions apart.
QString WriteStripes(const QString& path) {
    static const QRgb stripes[] = {0xd03020, 0x20a040, 0x2040c0};
    QImage image(kColumns, kRows, QImage::Format_RGB888);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) image.setPixel(x, y, stripes[x / 8 % 3]);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The palette file dialog: every save and every open goes to the one path.
struct OnePaletteFile final : PaletteFileDialog {
    QString path;
    int saves = 0;
    int opens = 0;
    QString Ask(const PaletteFileRequest& request) override {
        ++(request.save ? saves : opens);
        return path;
    }
};

// What a tile lays, without the texture variants of its pieces, which a blend draws anew over
// the whole design.
TileRecord Laid(TileRecord tile) {
    for (uint8_t& texture : tile.texture) texture = 0;
    return tile;
}

QSet<QRgb> ColoursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

class WalkToolsTest : public WalkTest {
  protected:
    // The stripes imported and reduced to the shipped ceramic tiles, seen at zoom 16.
    void OpenStripes() {
        ASSERT_TRUE(session->OpenDocumentFile(WriteStripes(dir.filePath(QStringLiteral("stripes.png")))));
        Answer<CDialPalette>([](CDialPalette&) { return IDCANCEL; });
        QAction* ceramics = MenuItem(3, QStringLiteral("Ceramique"));
        ASSERT_NE(ceramics, nullptr);
        ceramics->trigger();
        Answer<CSelCouleurs>([](CSelCouleurs& choice) {
            choice.OnSelectAll();
            return IDOK;
        });
        ASSERT_TRUE(Run(C::ColourReduction));
        ASSERT_EQ(Doc().columns, kColumns);
        ASSERT_EQ(Doc().rows, kRows);
        ASSERT_GT(Doc().tileColourCount, 8);
        Doc().zoom = 16;
        Frame().RefreshViews();
    }
    // The tile colour of this colour; -1 for none.
    int TileOf(QRgb colour) {
        for (int t = 0; t < Doc().tileColourCount; ++t)
            if (TileRgb(t) == colour) return t;
        return -1;
    }
    // The first tile colours from `from` on that no piece of the design shows.
    std::vector<int> UnusedTiles(int count, int from = 0) {
        std::set<QRgb> used;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) used.insert(PieceRgb(column, row));
        std::vector<int> tiles;
        for (int t = from; t < Doc().tileColourCount && int(tiles.size()) < count; ++t)
            if (!used.count(TileRgb(t))) tiles.push_back(t);
        EXPECT_EQ(int(tiles.size()), count);
        return tiles;
    }
    const CRect whole{0, 0, kColumns, kRows};
};

TEST_F(WalkToolsTest, AStampedTextLaysTheChosenTileWhereItsLettersAre) {
    ASSERT_NO_FATAL_FAILURE(OpenStripes());
    int fontAsks = 0;
    Frame().chooseFont = [&](LogFontRecord& font, bool) {
        ++fontAsks;
        QFont chosen;
        chosen.setPixelSize(14);
        chosen.setBold(true);
        chosen.setStyleStrategy(QFont::NoAntialias);
        font = LogFontOfFont(chosen);
        return true;
    };
    Answer<CTexteDlg>([](CTexteDlg& d) {
        d.text = QStringLiteral("Hi");
        return IDOK;
    });
    const std::vector<TileRecord> before = Block(whole);
    const std::vector<uint8_t> cells = Cells();
    const int colours = Doc().designColourCount;
    ASSERT_TRUE(Run(C::TextTool));
    EXPECT_EQ(fontAsks, 1);
    ASSERT_EQ(Doc().Tool(EditTool::TextStamp), 1);
    const CTileRaster& mask = Doc().textMask;
    ASSERT_GT(mask.width, 6);
    ASSERT_LT(mask.width, kColumns);
    ASSERT_GE(mask.height, 10);
    int letterCells = 0;
    for (int i = 0; i < mask.width * mask.height; ++i) letterCells += mask.data[i];
    ASSERT_GT(letterCells, 20);

    // The stamp follows the pointer and is laid by the click, in the chosen tile.
    const int tile = UnusedTiles(1).front();
    ChooseTile(tile);
    const CPoint centre = PieceOf(24, 16);
    Send(QEvent::MouseMove, centre, Qt::NoButton);
    Stroke({centre});
    EXPECT_EQ(Doc().Tool(EditTool::TextStamp), 0);
    Screenshot(QStringLiteral("walk_text_stamp.png"));

    // The design is the one before with the mask's letters laid as whole tiles of that
    // colour, at one place, around the click.
    int k = -1;
    for (int i = 0; i < Doc().designColourCount; ++i)
        if (Rgb(Doc().designPalette.colours[size_t(i)]) == TileRgb(tile)) k = i;
    ASSERT_GE(k, 0);
    const std::vector<TileRecord> after = Block(whole);
    std::vector<CPoint> places;
    for (int dy = 0; dy + mask.height <= kRows; ++dy)
        for (int dx = 0; dx + mask.width <= kColumns; ++dx) {
            std::vector<TileRecord> expected = before;
            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x)
                    if (mask.data[size_t(y) * mask.width + x] == 1)
                        expected[size_t((dy + y) * kColumns + dx + x)] = TileRecord::WholeTile(uint8_t(k));
            if (expected == after) places.push_back({dx, dy});
        }
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].x + mask.width / 2, 24, 1);
    EXPECT_NEAR(places[0].y + mask.height / 2, 16, 1);

    ASSERT_TRUE(Run(C::Undo));
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(Doc().designColourCount, colours);
    Screenshot(QStringLiteral("walk_text_undone.png"));
}

TEST_F(WalkToolsTest, ABlendMixesTheTwoChosenTilesInTheClickedRegionOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenStripes());
    const std::vector<int> chosen = UnusedTiles(2);
    Answer<CSelCouleurs>([&](CSelCouleurs& choice) {
        choice.OnSelectNone();
        for (int t : chosen)
            dynamic_cast<CGridCellCheck*>(choice.grid->GetCell(t + 1, 1))->SetCheck(true);
        return IDOK;
    });
    int tableShowings = 0;
    Answer<CMelange>([&](CMelange& table) {
        ++tableShowings;
        for (int step = 1; step < table.grid->GetRowCount(); ++step)
            for (int column = 1; column <= 2; ++column)
                table.grid->SetItemText(step, column, QStringLiteral("50"));
        return table.Accept() ? IDOK : IDCANCEL;
    });
    const std::vector<TileRecord> before = Block(whole);
    const std::vector<uint8_t> cells = Cells();
    const QRgb stripe = PieceRgb(2, 5);
    ASSERT_EQ(PieceRgb(26, 5), stripe);  // the same colour, in a region of its own

    ASSERT_TRUE(Run(C::ToolBlend));
    ClickOn(2, 5);
    EXPECT_EQ(tableShowings, 1);
    Screenshot(QStringLiteral("walk_blend.png"));
    const std::set<QRgb> mixed{TileRgb(chosen[0]), TileRgb(chosen[1])};
    std::set<QRgb> shown;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            if (column < 8) {
                shown.insert(PieceRgb(column, row));
                EXPECT_TRUE(mixed.count(PieceRgb(column, row))) << column << "," << row;
            } else {
                EXPECT_EQ(Laid(At(column, row)), Laid(before[size_t(row * kColumns + column)]))
                    << column << "," << row;
            }
        }
    EXPECT_EQ(shown, mixed);

    ASSERT_TRUE(Run(C::Undo));
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(PieceRgb(2, 5), stripe);
}

TEST_F(WalkToolsTest, AnEditedTilePaletteShowsAndIsSavedAndOpenedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenStripes());
    OnePaletteFile files;
    files.path = dir.filePath(QStringLiteral("walk tiles.pal"));
    Doc().paletteFileDialog = &files;
    const QString shipped = TestBinFolder() + "/Palettes/Ceramique.pal";
    QFile shippedFile(shipped);
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shippedBytes = shippedFile.readAll();
    shippedFile.close();

    // The tile of the first stripe gets a reference of the user's, an unused tile a new colour.
    const int referenced = TileOf(PieceRgb(2, 5));
    ASSERT_GE(referenced, 0);
    const int recoloured = UnusedTiles(1, 1).front();
    ASSERT_LT(recoloured, 30);  // on the palette bar's first page
    const QRgb fresh = qRgb(12, 200, 90);
    ASSERT_EQ(TileOf(fresh), -1);
    const QRgb original = TileRgb(recoloured);
    int editorShowings = 0;
    WithShownDialogs(
        [&](CDialog& shown) {
            auto* editor = dynamic_cast<CDialPalette*>(&shown);
            ASSERT_NE(editor, nullptr);
            ++editorShowings;
            CGridCtrl2& grid = *editor->grid;
            grid.SetItemText(referenced + 1, PaletteGridColumn::kReference, QStringLiteral("WALK-7"));
            const int row = recoloured + 1;
            grid.SetItemText(row, PaletteGridColumn::kRed, QStringLiteral("12"));
            grid.SetItemText(row, PaletteGridColumn::kGreen, QStringLiteral("200"));
            grid.SetItemText(row, PaletteGridColumn::kBlue, QStringLiteral("90"));
            grid.UpdateSwatch(row);
            editor->Window()->grab().save(TestBinFolder() + "/../walk_palette_editor.png");
            editor->ClickButton(IDOK);
            EXPECT_EQ(editor->Window()->result(), QDialog::Accepted);
        },
        [&] { MenuItem(3, QStringLiteral("Ceramique"))->trigger(); });
    ASSERT_EQ(editorShowings, 1);
    EXPECT_EQ(Doc().tilePalette.references[size_t(referenced)], QStringLiteral("WALK-7"));
    EXPECT_EQ(TileRgb(recoloured), fresh);
    // The design's pieces of that tile carry the new reference, as a click on one tells.
    ASSERT_TRUE(Run(C::ToolNone));
    ClickOn(2, 5);
    EXPECT_TRUE(Frame().MessageText().contains(QStringLiteral("WALK-7")))
        << Frame().MessageText().toStdString();
    // The tile palette bar shows the new colour.
    Frame().ShowTilePalette();
    EXPECT_TRUE(ColoursOf(Frame().TilePaletteBar().grab().toImage()).contains(fresh));
    Screenshot(QStringLiteral("walk_palette_edited.png"));

    // The changed palette was saved where the user said, and the shipped one left alone.
    EXPECT_EQ(files.saves, 1);
    EXPECT_EQ(Doc().tilePaletteChanged, 0);
    ASSERT_TRUE(QFile::exists(files.path));
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(shippedFile.readAll(), shippedBytes);
    shippedFile.close();

    // The shipped palette chosen again, then the saved one opened, each taken as it stands in
    // its editor: the edits come back.
    Answer<CDialPalette>([&](CDialPalette& editor) {
        ++editorShowings;
        return TakeInEditor(editor);
    });
    MenuItem(3, QStringLiteral("Ceramique"))->trigger();
    EXPECT_EQ(TileRgb(recoloured), original);
    EXPECT_NE(Doc().tilePalette.references[size_t(referenced)], QStringLiteral("WALK-7"));
    ASSERT_TRUE(Run(C::OpenTilePaletteFile));
    EXPECT_EQ(files.opens, 1);
    EXPECT_EQ(editorShowings, 3);
    EXPECT_EQ(files.saves, 1);  // nothing more to save: each is as its file has it
    EXPECT_EQ(Doc().tilePalette.name, QStringLiteral("walk tiles"));
    EXPECT_EQ(Doc().tilePalette.references[size_t(referenced)], QStringLiteral("WALK-7"));
    EXPECT_EQ(TileRgb(recoloured), fresh);
}

TEST_F(WalkToolsTest, ThePlateUnitsSwitchAndBack) {
    ASSERT_NO_FATAL_FAILURE(OpenStripes());
    struct Shown {
        int unitSystem = -1;
        double realWidth = 0;  // m or ft
        double tileSize = 0;   // mm or in
        QString smallUnit;
        // In metres and millimetres.
        double Metres() const { return unitSystem == 0 ? realWidth : realWidth * 0.3048; }
        double Millimetres() const { return unitSystem == 0 ? tileSize : tileSize * 25.4; }
    };
    Shown shown;
    Answer<CInfoPav>([&](CInfoPav& d) {
        shown.unitSystem = d.unitSystem;
        shown.realWidth = d.realWidth;
        return IDOK;
    });
    AnswerKind<CPavConfig>([&](CPavConfig& d) {
        EXPECT_EQ(d.unitSystem, shown.unitSystem);
        shown.tileSize = d.tileSize;
        shown.smallUnit = d.smallUnitName;
        return IDCANCEL;
    });
    // The information and the configuration dialogs, as the walk reads them.
    const auto look = [&] {
        shown = Shown{};
        EXPECT_TRUE(Run(C::Information));
        EXPECT_TRUE(Run(C::Configuration));
        return shown;
    };
    const auto preferences = [&](int unitSystem) {
        Answer<CProgOpt>([unitSystem](CProgOpt& d) {
            d.unitSystem = unitSystem;
            return IDOK;
        });
        EXPECT_TRUE(Run(C::Preferences));
        EXPECT_EQ(Doc().settings.unites, unitSystem);
    };
    const std::vector<uint8_t> cells = Cells();
    const Shown first = look();
    ASSERT_TRUE(first.unitSystem == 0 || first.unitSystem == 1) << first.unitSystem;
    ASSERT_GT(first.Metres(), 0.1);
    ASSERT_GT(first.Millimetres(), 1.0);
    const int other = 1 - first.unitSystem;

    // The other units: the same design and tiles measured in them, with their names.
    preferences(other);
    const Shown switched = look();
    EXPECT_EQ(switched.unitSystem, other);
    EXPECT_EQ(switched.smallUnit, LoadText(other == 0 ? 903 : 904));
    EXPECT_NEAR(switched.Metres(), first.Metres(), 0.005 * first.Metres());
    EXPECT_NEAR(switched.Millimetres(), first.Millimetres(), 0.02);
    // The information dialog as the user sees it, with the design's size in the new unit.
    WithShownDialogs(
        [&](CDialog& dialog) {
            auto* info = dynamic_cast<CInfoPav*>(&dialog);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->GetDlgItemText(1008), LoadText(other == 0 ? 905 : 906));
            info->Window()->grab().save(TestBinFolder() + "/../walk_units_switched.png");
            info->ClickButton(IDOK);
        },
        [&] { EXPECT_TRUE(Run(C::Information)); });
    EXPECT_EQ(Cells(), cells);

    // And back.
    preferences(first.unitSystem);
    const Shown back = look();
    EXPECT_EQ(back.unitSystem, first.unitSystem);
    EXPECT_EQ(back.smallUnit, first.smallUnit);
    EXPECT_NEAR(back.realWidth, first.realWidth, 0.002);
    EXPECT_NEAR(back.tileSize, first.tileSize, 0.02);
    EXPECT_EQ(Cells(), cells);
}

// Either palette bar holds 30 swatches and is wider than the window: showing one never lays
// both side by side, which would widen the window to hold them.
TEST_F(WalkToolsTest, TheWindowKeepsItsSizeWhileThePaletteBarsChange) {
    ASSERT_NO_FATAL_FAILURE(OpenStripes());
    const QSize size = Frame().size();
    ASSERT_EQ(size, QSize(1000, 700));
    const struct {
        const char* name;
        void (CMainFrame::*show)();
    } steps[] = {{"design", &CMainFrame::ShowDesignPalette},
                 {"tiles", &CMainFrame::ShowTilePalette},
                 {"none", &CMainFrame::HidePalettes},
                 {"design again", &CMainFrame::ShowDesignPalette},
                 {"tiles again", &CMainFrame::ShowTilePalette}};
    for (const auto& step : steps) {
        (Frame().*step.show)();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Frame().width(), size.width()) << step.name;
        EXPECT_EQ(Frame().height(), size.height()) << step.name;
    }
    EXPECT_EQ(Screenshot(QStringLiteral("walk_palette_bars.png")).size(), size);
}

}  // namespace
