// The program's tile palette file dialog: the filters it offers, and the palette commands of
// the running program saving and opening a palette file through it.
#include "document/dialogs/palette_dialog.h"
#include "model/text/text_table.h"
#include "support/test_folders.h"
#include "view/app/palette_file_dialog.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

namespace C = CommandId;

TEST(PaletteNameFilters, TakeTheDescriptionOfEachPair) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Palette files (*.pal)|*.pal||", {"Palette files (*.pal)"}},
        {"A (*.a)|*.a|B (*.b)|*.b||", {"A (*.a)", "B (*.b)"}},
        {"Lone (*.x)", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteNameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

using PaletteFileDialogTest = WalkTest;

TEST_F(PaletteFileDialogTest, TheRunningProgramSavesAndOpensTilePalettesThroughIt) {
    ASSERT_NE(dynamic_cast<QtPaletteFileDialog*>(Doc().paletteFileDialog), nullptr);
    QImage picture(8, 6, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(session->OpenDocumentFile(path));
    // Each palette chosen is taken as it stands in its editor.
    Answer<CDialPalette>([this](CDialPalette& editor) { return TakeInEditor(editor); });
    QAction* ceramics = MenuItem(3, QStringLiteral("Ceramique"));
    ASSERT_NE(ceramics, nullptr);
    ceramics->trigger();
    ASSERT_GT(Doc().tileColourCount, 2);
    Doc().tilePalette.references[1] = QStringLiteral("MINE-1");

    // Saved: the dialog asks where, in the Palettes folder, and adds the extension.
    bool asked = false;
    WhenAFileDialogShows([&](QFileDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QFileInfo(dialog.directory().absolutePath()).canonicalFilePath(),
                  QFileInfo(TestBinFolder() + "/Palettes").canonicalFilePath());
        EXPECT_EQ(dialog.nameFilters(), PaletteNameFilters(LoadText(550)));
        dialog.selectFile(dir.filePath(QStringLiteral("mine")));
        static_cast<QDialog&>(dialog).accept();  // as the Save or Open button
    });
    ASSERT_TRUE(Run(C::SaveTilePalette));
    EXPECT_TRUE(asked);
    const QString saved = dir.filePath(QStringLiteral("mine.pal"));
    ASSERT_TRUE(QFileInfo::exists(saved));

    // Opened again after the shipped palette was chosen.
    ceramics = MenuItem(3, QStringLiteral("Ceramique"));  // the menu was listed anew
    ASSERT_NE(ceramics, nullptr);
    ceramics->trigger();
    ASSERT_NE(Doc().tilePalette.references[1], QStringLiteral("MINE-1"));
    asked = false;
    WhenAFileDialogShows([&](QFileDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        dialog.selectFile(saved);
        static_cast<QDialog&>(dialog).accept();  // as the Save or Open button
    });
    ASSERT_TRUE(Run(C::OpenTilePaletteFile));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Doc().tilePalette.name, QStringLiteral("mine"));
    EXPECT_EQ(Doc().tilePalette.references[1], QStringLiteral("MINE-1"));

    // A cancelled dialog writes nothing.
    WhenAFileDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    ASSERT_TRUE(Run(C::SaveTilePalette));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pal")}), QStringList{"mine.pal"});
}

}  // namespace
