// The colours the user is told of are the colours the design shows. Triangle generation, a cut
// of a quartered tile into halves and the border cuts of the paving patterns leave the colours
// of pieces the new division lacks in the tile's slots; what the view draws, the information
// dialog, the text report and the design palette bar must all agree on the colours in use.
#include "document/dialogs/info_pav.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/text_dialogs.h"
#include "document/report/text_report.h"
#include "platform/grid/grid_ctrl.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace C = CommandId;

constexpr int kInfoColourCount = 1013;
constexpr int kInfoTextFile = 32952;
constexpr int kReportColourCount = 348;

// Design colours that no render colour shares (joints, background, outside, inks, outlines).
const PaletteEntry kColours[] = {
    {200, 60, 50, 0}, {60, 150, 70, 0}, {70, 80, 200, 0}, {220, 200, 60, 0}, {150, 70, 160, 0}};

using Colours = std::set<QRgb>;

QRgb RgbOf(const PaletteEntry& e) {
    return qRgb(e.red, e.green, e.blue);
}

QString Names(const Colours& colours) {
    QStringList names;
    for (QRgb c : colours) names.append(QString::number(c & 0xFFFFFF, 16));
    return names.join(' ');
}

// The design colours found in a picture.
Colours DesignColoursIn(const QImage& picture) {
    Colours known;
    for (const PaletteEntry& e : kColours) known.insert(RgbOf(e));
    Colours found;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            if (known.count(pixel)) found.insert(pixel);
        }
    return found;
}

// A tile cut into quarters A to D of colours 1 to 4.
TileRecord Quartered() {
    TileRecord t = TileRecord::WholeTile(0);
    t.division = uint8_t(TileDivision::Quarters);
    for (uint8_t k = 0; k < 4; ++k) t.colour[k] = uint8_t(k + 1);
    return t;
}

// A design of colour 0 with the tiles given, saved as File Save writes it.
void SaveDesign(const QString& path, int columns, int rows,
                const std::vector<std::tuple<int, int, TileRecord>>& tiles) {
    CPavelorDoc saved;
    saved.columns = columns;
    saved.rows = rows;
    saved.zoom = 24;
    saved.undoRaster.Create(0, 4 * columns, 4 * rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            saved.undoRaster.SetTile(column, row, TileRecord::WholeTile(0));
    for (const auto& [column, row, tile] : tiles) saved.undoRaster.SetTile(column, row, tile);
    for (size_t k = 0; k < std::size(kColours); ++k) saved.designPalette.colours[k] = kColours[k];
    saved.designColourCount = int(std::size(kColours));
    SaveAsFileSaveDoes(saved, path);
}

class WalkColoursShownTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        // A changed design is left unsaved for the next one.
        Answer<CDlgMessageBox>([](CDlgMessageBox&) { return IDNO; });
    }
    // The design colours the view draws now must be the ones the information dialog lists and
    // counts, the text report counts and describes, and the design palette bar shows.
    void ExpectToldAsDrawn(const std::string& name) {
        SCOPED_TRACE(name);
        const QImage picture = Drawn();
        const Colours drawn = DesignColoursIn(picture);
        ASSERT_FALSE(drawn.empty());

        QString shownCount;
        Colours listed;
        WithShownDialogs(
            [&](CDialog& dialog) {
                if (auto* report = dynamic_cast<CFTexte*>(&dialog)) {
                    report->ClickButton(IDOK);
                    return;
                }
                // The report says where it was written.
                if (auto* box = dynamic_cast<CDlgMessageBox*>(&dialog)) {
                    box->EndDialog(IDOK);
                    return;
                }
                auto* info = dynamic_cast<CInfoPav*>(&dialog);
                ASSERT_NE(info, nullptr);
                shownCount = info->GetDlgItemText(kInfoColourCount);
                // A row per colour in use between the headings and the totals.
                for (int row = 1; row + 1 < info->grid->GetRowCount(); ++row) {
                    const COLORREF c = info->grid->GetItemBkColour(row, 0);
                    listed.insert(qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
                }
                info->ClickButton(kInfoTextFile);  // writes the report and closes the dialog
            },
            [&] { EXPECT_TRUE(Run(C::Information)); });
        EXPECT_EQ(shownCount.toStdString(), std::to_string(drawn.size()));
        EXPECT_EQ(listed, drawn) << "listed " << Names(listed).toStdString() << ", drawn "
                                 << Names(drawn).toStdString();

        QFile file(QFileInfo(Doc().path).absolutePath() + '/' + ReportName(Doc()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString report = QString::fromUtf8(file.readAll());
        file.close();
        file.remove();
        EXPECT_TRUE(report.contains(
            QStringLiteral("%1 = %2\r\n").arg(LoadText(kReportColourCount)).arg(drawn.size())))
            << report.toStdString();
        // One section a colour in use, each starting a line with the colour's heading.
        const QRegularExpression heading(QStringLiteral("\\n") +
                                         QRegularExpression::escape(LoadText(540) + ' '));
        EXPECT_EQ(report.count(heading), qsizetype(drawn.size()));

        Frame().ShowDesignPalette();
        CPaletteBar& bar = Frame().DesignPaletteBar();
        const Colours swatches = DesignColoursIn(bar.grab().toImage());
        EXPECT_EQ(swatches, drawn) << "on the bar " << Names(swatches).toStdString() << ", drawn "
                                   << Names(drawn).toStdString();
        EXPECT_EQ(bar.ColourCount(), int(drawn.size()));
        if (listed != drawn || swatches != drawn) {
            picture.save(TestBinFolder() + "/../" + QString::fromStdString(name) + "_view.png");
            bar.grab().save(TestBinFolder() + "/../" + QString::fromStdString(name) + "_bar.png");
        }
    }
};

TEST_F(WalkColoursShownTest, AfterTrianglesTheColourOfTheCutTileIsGone) {
    // The middle tile meets colour 0 above and to its left, colour 1 below and to its right:
    // it becomes two halves of 1 and 0, and its own colour 2 shows nowhere.
    const QString path = dir.filePath(QStringLiteral("triangles.pv2"));
    SaveDesign(path, 3, 3,
               {{1, 1, TileRecord::WholeTile(2)},
                {2, 1, TileRecord::WholeTile(1)},
                {1, 2, TileRecord::WholeTile(1)},
                {2, 2, TileRecord::WholeTile(1)}});
    OpenFromMenu(path);
    ExpectToldAsDrawn("opened_for_triangles");
    ASSERT_TRUE(Run(C::TriangleGeneration));
    ASSERT_EQ(At(1, 1).division, uint8_t(TileDivision::HalvesRising));
    ExpectToldAsDrawn("after_triangles");
}

TEST_F(WalkColoursShownTest, AQuarteredTileCutIntoHalvesShowsTwoColours) {
    const QString path = dir.filePath(QStringLiteral("quarters.pv2"));
    SaveDesign(path, 3, 3, {{1, 1, Quartered()}});
    OpenFromMenu(path);
    ExpectToldAsDrawn("opened_quartered");
    ChooseDesign(0);
    ASSERT_TRUE(Run(C::ToolCutHalves));
    ClickOn(1, 1);
    ASSERT_EQ(AbsentPieces::PieceCount(At(1, 1).division), 2);
    ExpectToldAsDrawn("quarters_cut_into_halves");
}

// The border tiles of every paving pattern but Squares are cut to the pattern's edges, and
// made whole again on the way back: two quartered tiles in the top row of 3 x 2 are cut into
// halves, or quarters of one colour, by every pattern that cuts them.
TEST_F(WalkColoursShownTest, BorderTilesCutByEveryPatternShowTheColoursTold) {
    const QString path = dir.filePath(QStringLiteral("border.pv2"));
    SaveDesign(path, 3, 2, {{0, 0, Quartered()}, {1, 0, Quartered()}});
    for (int pattern = C::PatternSquares45; pattern <= C::PatternCrossedJoints; ++pattern) {
        const std::string name = "pattern_" + std::to_string(pattern - C::PatternSquares);
        OpenFromMenu(path);
        ASSERT_TRUE(Run(pattern));
        ExpectToldAsDrawn(name);
        ASSERT_TRUE(Run(C::PatternSquares));
        ExpectToldAsDrawn(name + "_back_to_squares");
    }
}

}  // namespace
