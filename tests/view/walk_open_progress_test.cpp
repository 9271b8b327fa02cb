// A large design opened from the File menu shows its progress while its file is read, and
// opens whole: every tile in the colours it was saved with.
#include "model/text/text_table.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QProgressDialog>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

constexpr int kTextOpeningDesign = 3560;

// A design of columns x rows tiles in 256 colours, every fifth tile in quarters, saved at path
// as File Save writes it.
void SaveLargeDesign(const QString& path, int columns, int rows) {
    CPavelorDoc saved;
    saved.columns = columns;
    saved.rows = rows;
    saved.undoRaster.Create(0, 4 * columns, 4 * rows);
    for (int k = 0; k < 256; ++k)
        saved.designPalette.colours[size_t(k)] = {uint8_t(k), uint8_t(255 - k), uint8_t(k * 5), 0};
    saved.designColourCount = 256;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            TileRecord tile = TileRecord::WholeTile(uint8_t(column * 7 + row * 3));
            if ((column + row) % 5 == 0) {
                tile.division = uint8_t(TileDivision::Quarters);
                for (int p = 1; p < 4; ++p) tile.colour[p] = uint8_t(tile.colour[0] + 40 * p);
            }
            saved.undoRaster.SetTile(column, row, tile);
        }
    SaveAsFileSaveDoes(saved, path);
}

// The colour of each piece of every tile, through the design palette, as 0xRRGGBB.
std::vector<uint32_t> PieceColours(const CTileRaster& design, const PaletteTable& colours) {
    std::vector<uint32_t> pieces;
    pieces.reserve(size_t(design.TileColumns()) * design.TileRows() * 5);
    for (int row = 0; row < design.TileRows(); ++row)
        for (int column = 0; column < design.TileColumns(); ++column) {
            TileRecord t;
            design.GetTile(column, row, t);
            pieces.push_back(uint32_t(t.division) << 8 | t.absent);
            for (uint8_t c : t.colour) {
                const PaletteEntry& e = colours[c];
                pieces.push_back(uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue);
            }
        }
    return pieces;
}

class WalkOpenProgressTest : public WalkTest {};

TEST_F(WalkOpenProgressTest, ALargeDesignShowsItsProgressAndOpensWhole) {
    const int columns = 1024, rows = 768;
    const QString path = dir.filePath(QStringLiteral("large.pv2"));
    SaveLargeDesign(path, columns, rows);
    // What the file holds, read as a plain document reads it.
    CPavelorDoc reference;
    ASSERT_TRUE(reference.ReadDocumentFile(path));
    const std::vector<uint32_t> expected =
        PieceColours(reference.undoRaster, reference.designPalette.colours);

    // The progress shows at once here, as it does after half a second of a slower open.
    Frame().progressDelayMs = 0;
    struct Seen {
        QString label;
        int value;
        int maximum;
    };
    std::vector<Seen> seen;
    auto watch = std::make_unique<QTimer>();
    QObject::connect(watch.get(), &QTimer::timeout, [&] {
        for (QProgressDialog* p : Frame().findChildren<QProgressDialog*>())
            if (p->isVisible()) seen.push_back({p->labelText(), p->value(), p->maximum()});
    });
    watch->start(0);
    session->chooseFile = [&](FileDialogKind) { return path; };
    Frame().Action(CommandId::FileOpen)->trigger();
    watch->stop();

    ASSERT_FALSE(seen.empty()) << "no progress was shown while the design opened";
    for (const Seen& s : seen) {
        EXPECT_EQ(s.label, LoadText(kTextOpeningDesign));
        EXPECT_LT(s.value, s.maximum);
    }
    EXPECT_LT(seen.front().value, seen.back().value) << "the progress did not move";
    EXPECT_TRUE(Frame().findChildren<QProgressDialog*>().isEmpty());

    ASSERT_EQ(Doc().columns, columns);
    ASSERT_EQ(Doc().rows, rows);
    EXPECT_EQ(PieceColours(Doc().designRaster, Doc().designPalette.colours), expected);
    EXPECT_EQ(PieceColours(Doc().undoRaster, Doc().designPalette.colours), expected);
    EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral("large")));
}

}  // namespace
