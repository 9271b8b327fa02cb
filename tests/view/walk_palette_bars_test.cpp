// The palette editor as the user meets it in the main window: what its OK takes in reaches the
// tile palette bar on the screen, and its Save asks for the palette's file once.
#include "document/dialogs/palette_dialog.h"
#include "document/palette/palette_grid.h"
#include "model/palette.h"
#include "view/frame/palette_bar_face.h"
#include "walk_support.h"
#include "support/test_folders.h"

#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace {

using namespace PaletteGridColumn;

// The palette file dialog: every request goes to the one path.
struct OnePaletteFile final : PaletteFileDialog {
    QString path;
    int saves = 0;
    QString Ask(const PaletteFileRequest& request) override {
        saves += request.save ? 1 : 0;
        return path;
    }
};

class WalkPaletteBarsTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        QImage picture(12, 8, QImage::Format_RGB888);
        picture.fill(qRgb(200, 120, 40));
        const QString path = dir.filePath(QStringLiteral("plain.png"));
        ASSERT_TRUE(picture.save(path, "PNG"));
        ASSERT_TRUE(session->OpenDocumentFile(path));
        // A changed palette is saved on OK: to a file of the test's.
        files.path = dir.filePath(QStringLiteral("edited.pal"));
        Doc().paletteFileDialog = &files;
    }
    // Chooses the shipped palette from the Palette menu; `work` works its editor.
    void EditShippedPalette(const std::function<void(CDialPalette&)>& work) {
        QAction* ceramics = MenuItem(3, QStringLiteral("Ceramique"));
        ASSERT_NE(ceramics, nullptr);
        int editors = 0;
        WithShownDialogs(
            [&](CDialog& shown) {
                auto* editor = dynamic_cast<CDialPalette*>(&shown);
                ASSERT_NE(editor, nullptr);
                ++editors;
                work(*editor);
            },
            [&] { ceramics->trigger(); });
        EXPECT_EQ(editors, 1);
    }
    // What the screen shows of the main window: the picture last painted into its window, with
    // nothing painted again for it beyond what is waiting to be painted.
    QImage OnScreen() {
        QCoreApplication::processEvents();
        QWindow* window = Frame().windowHandle();
        return window->screen()->grabWindow(window->winId()).toImage();
    }
    // The middle of swatch `slot` of a palette bar, in the main window's pixels.
    QPoint SwatchCentre(CPaletteBar& bar, int slot) {
        const CRect b = PaletteButtonRect(slot);
        return bar.mapTo(&Frame(), QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    }

    OnePaletteFile files;
};

TEST_F(WalkPaletteBarsTest, TheEditorsOkShowsTheNewColoursOnTheTilePaletteBar) {
    const QRgb fresh = qRgb(12, 200, 90);
    EditShippedPalette([&](CDialPalette& editor) {
        // While the user works in the editor, the window behind it shows the loaded palette.
        QCoreApplication::processEvents();
        ASSERT_NE(qRgb(Doc().tilePalette.colours[0].red, Doc().tilePalette.colours[0].green,
                       Doc().tilePalette.colours[0].blue),
                  fresh);
        editor.grid->SetItemText(1, kRed, QStringLiteral("12"));
        editor.grid->SetItemText(1, kGreen, QStringLiteral("200"));
        editor.grid->SetItemText(1, kBlue, QStringLiteral("90"));
        editor.ClickButton(IDOK);
    });
    ASSERT_EQ(TileRgb(0), fresh);
    CPaletteBar& bar = Frame().TilePaletteBar();
    ASSERT_TRUE(bar.isVisible());
    const QImage screen = OnScreen();
    ASSERT_FALSE(screen.isNull());
    const qreal scale = screen.devicePixelRatio();
    const QPoint centre = SwatchCentre(bar, 0) * scale;
    if (screen.pixel(centre) != fresh)
        screen.save(TestBinFolder() + "/../walk_palette_bar_after_ok.png");
    EXPECT_EQ(screen.pixel(centre), fresh);
}

TEST_F(WalkPaletteBarsTest, TheEditorsSaveAsksForTheFileOnce) {
    EditShippedPalette([&](CDialPalette& editor) {
        editor.grid->SetItemText(1, kReference, QStringLiteral("ONCE-1"));
        editor.ClickButton(5);  // Save
        EXPECT_EQ(files.saves, 1);
        EXPECT_TRUE(editor.Window()->isVisible());  // Save keeps the editor open
        // OK on the table just saved changes nothing more, so it asks nothing.
        editor.ClickButton(IDOK);
    });
    EXPECT_EQ(files.saves, 1);
    EXPECT_EQ(Doc().tilePaletteChanged, 0);
    C2Palette saved;
    ASSERT_EQ(saved.LoadFile(files.path), PaletteFileResult::Done);
    EXPECT_EQ(saved.references[0], QStringLiteral("ONCE-1"));
}

}  // namespace
