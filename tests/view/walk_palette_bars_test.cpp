// The palette editor and the Palette menu as the user meets them in the main window: what the
// editor's OK takes in reaches the tile palette bar on the screen, its Save asks for the
// palette's file once; the menu checks the palette in force, offers a palette with unsaved
// edits for saving before another one replaces it, and refuses a palette file that cannot be
// read with its reason, changing nothing.
#include "document/dialogs/message_box.h"
#include "document/dialogs/palette_dialog.h"
#include "document/palette/palette_grid.h"
#include "model/palette/palette.h"
#include "model/text/text_table.h"
#include "view/commands/command_ids.h"
#include "view/frame/palette_bar_face.h"
#include "walk_support.h"
#include "support/test_folders.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QWindow>

namespace {

namespace C = CommandId;
using namespace PaletteGridColumn;

// The palette file dialog: every request goes to the one path (opens to openPath when set).
struct OnePaletteFile final : PaletteFileDialog {
    QString path;
    QString openPath;
    int saves = 0;
    QString Ask(const PaletteFileRequest& request) override {
        saves += request.save ? 1 : 0;
        return request.save || openPath.isEmpty() ? path : openPath;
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
        // While the user works in the editor, the window behind it shows the palette in force.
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

class WalkPaletteMenuTest : public WalkPaletteBarsTest {
  protected:
    void SetUp() override {
        WalkPaletteBarsTest::SetUp();
        // A Palettes folder of the test's own, with two of the shipped palettes.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("program/Palettes")));
        for (const char* name : {"Ceramique.pal", "Galets.pal"})
            ASSERT_TRUE(QFile::copy(TestBinFolder() + "/Palettes/" + name,
                                    ProgramFile(QStringLiteral("Palettes/") + name)));
        Doc().programFolder = ProgramFile(QString());
        Doc().BuildPaletteMenu();
        Answer<CDialPalette>([this](CDialPalette& editor) {
            ++editors;
            return editorAnswer ? editorAnswer(editor) : TakeInEditor(editor);
        });
        Answer<CDlgMessageBox>([this](CDlgMessageBox& box) {
            questions.append(box.message);
            return questionAnswer;
        });
    }
    QString ProgramFile(const QString& name) const {
        return dir.filePath(QStringLiteral("program/")) + name;
    }
    void Choose(const QString& text) {
        QAction* item = MenuItem(3, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        item->trigger();
    }

    int editors = 0;
    std::function<int(CDialPalette&)> editorAnswer;
    QStringList questions;
    int questionAnswer = IDCANCEL;
};

TEST_F(WalkPaletteMenuTest, ThePaletteInForceIsChecked) {
    // The first run: the palette of the settings is in force.
    EXPECT_EQ(PaletteItems(), (std::map<QString, bool>{{"Ceramique", true}, {"Galets", false}}));
    Choose(QStringLiteral("Galets"));
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(PaletteItems(), (std::map<QString, bool>{{"Ceramique", false}, {"Galets", true}}));
    // Commands that change the design, not the tile palette, keep the check: here the
    // information, whose compaction shows the palette bars again, in each display mode.
    for (const int mode : {int(PaletteDisplayMode::DesignPalette), int(PaletteDisplayMode::None),
                           int(PaletteDisplayMode::TilePalette)}) {
        Frame().paletteDisplayMode = mode;
        ASSERT_TRUE(Run(C::Information));
        EXPECT_TRUE(PaletteItems()[QStringLiteral("Galets")]) << mode;
    }
    // F3 shows the design palette and takes the check away.
    ASSERT_TRUE(Run(C::ShowDesignPalette));
    EXPECT_EQ(PaletteItems(), (std::map<QString, bool>{{"Ceramique", false}, {"Galets", false}}));
}

TEST_F(WalkPaletteMenuTest, AProgramStartedAgainChecksTheRememberedPalette) {
    Choose(QStringLiteral("Ceramique"));
    session.reset();  // the settings are written
    Start();
    Doc().programFolder = ProgramFile(QString());
    ASSERT_TRUE(session->OpenDocumentFile(dir.filePath(QStringLiteral("plain.png"))));
    Doc().BuildPaletteMenu();
    EXPECT_EQ(PaletteItems(), (std::map<QString, bool>{{"Ceramique", true}, {"Galets", false}}));
}

TEST_F(WalkPaletteMenuTest, AnotherPaletteOffersToSaveTheUnsavedEditsFirst) {
    struct Case {
        const char* name;
        bool fromMenu;  // else the Open tile palette command
        int answer;
    };
    const Case cases[] = {{"menu, saved", true, IDOK},
                          {"menu, dropped", true, IDCANCEL},
                          {"open, saved", false, IDOK},
                          {"open, dropped", false, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(QStringLiteral("Galets"));
        // Edits the editor took but that were not written: their save was cancelled.
        Doc().tilePalette.references[0] = QStringLiteral("EDITED");
        Doc().tilePaletteChanged = 1;
        QFile::remove(files.path);
        files.saves = 0;
        files.openPath = ProgramFile(QStringLiteral("Palettes/Ceramique.pal"));
        questions.clear();
        questionAnswer = c.answer;
        if (c.fromMenu)
            Choose(QStringLiteral("Ceramique"));
        else
            ASSERT_TRUE(Run(C::OpenTilePaletteFile));
        EXPECT_EQ(questions, QStringList{LoadText(514)});
        EXPECT_EQ(files.saves, c.answer == IDOK ? 1 : 0);
        if (c.answer == IDOK) {
            C2Palette saved;
            ASSERT_EQ(saved.LoadFile(files.path), PaletteFileResult::Done);
            EXPECT_EQ(saved.references[0], QStringLiteral("EDITED"));
        }
        // The palette in force is the one read, with nothing of it to save.
        EXPECT_EQ(Doc().tilePalette.name, QStringLiteral("Ceramique"));
        EXPECT_EQ(Doc().tilePaletteChanged, 0);
    }
}

TEST_F(WalkPaletteMenuTest, AnUnreadablePaletteIsRefusedWithItsReasonAndChangesNothing) {
    QFile broken(ProgramFile(QStringLiteral("Palettes/Abime.pal")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a palette");
    broken.close();
    Doc().BuildPaletteMenu();
    Choose(QStringLiteral("Galets"));
    ASSERT_EQ(editors, 1);
    const std::vector<uint8_t> before = Stored(Doc().tilePalette);

    Choose(QStringLiteral("Abime"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(LoadText(3430).arg(QStringLiteral("Abime.pal"), QString())))
        << questions[0].toStdString();
    EXPECT_GT(questions[0].size(), LoadText(3430).size());  // with the reason
    EXPECT_EQ(editors, 1);  // no editor on the palette that stayed
    EXPECT_EQ(Stored(Doc().tilePalette), before);
    EXPECT_EQ(PaletteItems(), (std::map<QString, bool>{
                                  {"Abime", false}, {"Ceramique", false}, {"Galets", true}}));
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Galets.pal"));
    session.reset();  // the settings are written
    EXPECT_EQ(ProfileString("palettefile"), QStringLiteral("Galets.pal"));
}

TEST_F(WalkPaletteMenuTest, ANewPaletteReplacesTheTilePaletteOnlyOnceItsEditorTakesIt) {
    Choose(QStringLiteral("Galets"));
    ASSERT_EQ(Doc().tilePalette.kind, PaletteKind::Textured1);
    const std::vector<uint8_t> before = Stored(Doc().tilePalette);
    const int count = Doc().tileColourCount;
    // New, three colours, then Cancel in the editor.
    WithShownDialogs(
        [](CDialog& shown) {
            if (dynamic_cast<CDialPalette*>(&shown)) {
                shown.ClickButton(IDCANCEL);
                return;
            }
            shown.SetDlgItemText(1080, QStringLiteral("3"));
            shown.ClickButton(IDOK);
        },
        [&] { ASSERT_TRUE(Run(C::NewTilePalette)); });
    EXPECT_EQ(Stored(Doc().tilePalette), before);
    EXPECT_EQ(Doc().tileColourCount, count);
    EXPECT_TRUE(PaletteItems()[QStringLiteral("Galets")]);

    // New, two colours, filled in and taken: it is saved as a palette of the user's own.
    WithShownDialogs(
        [&](CDialog& shown) {
            auto* editor = dynamic_cast<CDialPalette*>(&shown);
            if (!editor) {
                shown.SetDlgItemText(1080, QStringLiteral("2"));
                shown.ClickButton(IDOK);
                return;
            }
            for (int r = 1; r <= 2; ++r) {
                editor->grid->SetItemText(r, kReference, QStringLiteral("MINE-%1").arg(r));
                editor->grid->SetItemText(r, kSymbol, QStringLiteral("m%1").arg(r));
                editor->grid->SetItemText(r, kRed, QString::number(100 * r));
            }
            editor->ClickButton(IDOK);
        },
        [&] { ASSERT_TRUE(Run(C::NewTilePalette)); });
    EXPECT_EQ(Doc().tileColourCount, 2);
    EXPECT_EQ(Doc().tilePalette.kind, PaletteKind::Custom);
    C2Palette saved;
    ASSERT_EQ(saved.LoadFile(files.path), PaletteFileResult::Done);
    EXPECT_EQ(saved.kind, PaletteKind::Custom);
    EXPECT_EQ(saved.references[1], QStringLiteral("MINE-2"));
    EXPECT_TRUE(saved.textureNames[0].isEmpty());
    EXPECT_EQ(Doc().settings.lastPalCheck, -1);
}

}  // namespace
