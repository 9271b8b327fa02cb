// The main road through the real main window: a photo imported, recoloured with a shipped tile
// palette chosen from the Palette menu, shown, saved, closed and opened again.
#include "document/dialogs/colour_choice.h"
#include "document/dialogs/palette_dialog.h"
#include "view/commands/command_ids.h"
#include "view/design_view/pavelor_view.h"
#include "walk_support.h"

#include <QApplication>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace C = CommandId;

// A photo-like picture: smooth light in three directions, a hard-edged disc and noise, so
// that it holds thousands of colours.
QString WritePhoto(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    uint32_t state = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 29) - 4;
            const double u = double(x) / width, v = double(y) / height;
            int r = int(50 + 170 * u + 20 * std::sin(x * 0.2)) + noise;
            int g = int(80 + 120 * v) - noise;
            int b = int(200 - 120 * u * v) + noise;
            const int dx = x - width / 3, dy = y - height / 2;
            if (dx * dx + dy * dy < (height / 4) * (height / 4)) r = 230, g = 40 + y % 7, b = 30;
            image.setPixelColor(x, y, QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255),
                                             std::clamp(b, 0, 255)));
        }
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

std::vector<uint32_t> UsedColours(const CPavelorDoc& doc) {
    std::vector<uint32_t> colours;
    for (int i = 0; i < doc.designColourCount; ++i) {
        const PaletteEntry& e = doc.designPalette.colours[size_t(i)];
        colours.push_back(uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue);
    }
    return colours;
}

bool IsTileColour(const CPavelorDoc& doc, uint32_t colour) {
    for (int j = 0; j < doc.tileColourCount; ++j) {
        const PaletteEntry& e = doc.tilePalette.colours[size_t(j)];
        if ((uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue) == colour) return true;
    }
    return false;
}

int DistinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST_F(WalkTest, APhotoReducedToAShippedPaletteIsSavedAndOpensAgainTheSame) {
    const QString photo = WritePhoto(dir.filePath(QStringLiteral("photo.png")), 160, 120);
    ASSERT_TRUE(session->OpenDocumentFile(photo));
    EXPECT_EQ(Doc().columns, 160);
    EXPECT_EQ(Doc().rows, 120);
    const int photoColours = Doc().designColourCount;
    EXPECT_GT(photoColours, 100);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor ended

    // A shipped palette chosen from the Palette menu; its editor's OK takes it unchanged.
    QAction* ceramics = MenuItem(3, QStringLiteral("Ceramique"));
    ASSERT_NE(ceramics, nullptr);
    int editorShowings = 0;
    Answer<CDialPalette>([&](CDialPalette& editor) {
        ++editorShowings;
        return TakeInEditor(editor);
    });
    ceramics->trigger();
    EXPECT_EQ(editorShowings, 1);
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
    EXPECT_TRUE(MenuItem(3, QStringLiteral("Ceramique"))->isChecked());
    ASSERT_GT(Doc().tileColourCount, 1);

    // Colour reduction to every tile colour, undone and done again.
    Answer<CSelCouleurs>([](CSelCouleurs& choice) {
        choice.OnSelectAll();
        return IDOK;
    });
    ASSERT_TRUE(Run(C::ColourReduction));
    const std::vector<uint32_t> reduced = UsedColours(Doc());
    EXPECT_LT(int(reduced.size()), photoColours);
    EXPECT_LE(Doc().designColourCount, Doc().tileColourCount);
    for (uint32_t colour : reduced) EXPECT_TRUE(IsTileColour(Doc(), colour)) << colour;
    ASSERT_TRUE(Run(C::Undo));
    EXPECT_EQ(Doc().designColourCount, photoColours);
    ASSERT_TRUE(Run(C::ColourReduction));
    EXPECT_EQ(UsedColours(Doc()), reduced);

    // Seen at zoom 10 in two patterns, and with symbols, which the view builds as it draws.
    Doc().zoom = 10;
    const struct {
        int command;
        const char* file;
    } shots[] = {{C::PatternHexagons, "walk_import_hexagons.png"},
                 {C::PatternSquares, "walk_import_squares.png"}};
    for (const auto& shot : shots) {
        ASSERT_TRUE(Run(shot.command));
        Screenshot(QString::fromLatin1(shot.file));
        EXPECT_GT(DistinctColours(Frame().View().viewport()->grab().toImage()), 3) << shot.file;
    }
    Doc().settings.affichage = int(SymbolDisplay::ColoursAndSymbols);
    Doc().symbolImagesStale = 1;
    Screenshot(QStringLiteral("walk_import_symbols.png"));
    EXPECT_EQ(Doc().symbolImagesStale, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Doc().settings.affichage = int(SymbolDisplay::Colours);

    // Saved under a name of the user's, closed, and opened from the command line.
    saveAs.path = dir.filePath(QStringLiteral("walk.pv2"));
    ASSERT_TRUE(Run(C::FileSaveAs));
    ASSERT_TRUE(QFile::exists(saveAs.path));
    const std::vector<uint8_t> design = Cells();
    const std::vector<uint32_t> colours = UsedColours(Doc());
    ASSERT_TRUE(Close());
    Start({saveAs.path});
    EXPECT_EQ(Doc().columns, 160);
    EXPECT_EQ(Doc().rows, 120);
    EXPECT_EQ(Cells(), design);
    EXPECT_EQ(UsedColours(Doc()), colours);
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
    ASSERT_FALSE(session->RecentFiles().Files().isEmpty());
    EXPECT_EQ(session->RecentFiles().Files().front(), saveAs.path);
    Screenshot(QStringLiteral("walk_import_reopened.png"));

    // The recent-file item opens it again after another design was made.
    ASSERT_TRUE(session->OpenDocumentFile(photo));
    ASSERT_TRUE(Run(C::RecentFileFirst + 1));
    EXPECT_EQ(Doc().documentName, saveAs.path);
    EXPECT_EQ(Cells(), design);
}

}  // namespace
