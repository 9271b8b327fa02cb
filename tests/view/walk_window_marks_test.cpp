// What the main window tells and answers beside the design: the title's mark of unsaved
// changes, the platform's standard keys for Quit and Save As, the check of the Paving menu,
// and the design palette bar right after the information has compacted the design colours.
#include "document/dialogs/message_box.h"
#include "document/dialogs/new_pav.h"
#include "view/commands/command_ids.h"
#include "view/frame/palette_bar_face.h"
#include "view_tools_support.h"
#include "walk_support.h"

#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

namespace C = CommandId;

class WalkWindowTest : public WalkTest {
  protected:
    // A key as the keyboard sends it to the active window.
    void PressKey(QKeyCombination key) {
        Frame().activateWindow();
        QApplication::setActiveWindow(&Frame());
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(Frame().View().viewport(), &press);
    }
    // The picture opened as a design, at a zoom that shows its tiles.
    void OpenStripes(const char* name, int width = 24) {
        const QString picture =
            WriteStripes(dir.filePath(QStringLiteral("%1.png").arg(name)), width, 16);
        ASSERT_TRUE(session->OpenDocumentFile(picture));
        Doc().zoom = 16;
        Frame().RefreshViews();
    }
    // A click of the fill tool on this tile with a tile colour it does not show.
    void Fill(int column, int row) {
        if (!Doc().Tool(EditTool::Fill)) {
            ASSERT_TRUE(Run(C::ToolFill));
        }
        int tile = 0;
        while (tile + 1 < Doc().tileColourCount && TileRgb(tile) == PieceRgb(column, row)) ++tile;
        ChooseTile(tile);
        ClickOn(column, row);
        ASSERT_EQ(PieceRgb(column, row), TileRgb(tile));
    }
};

// The title is marked while the design has changes that are not in its file, whether still
// undoable or committed, and the mark goes with Undo, Save, Save As, New and Open.
TEST_F(WalkWindowTest, TheTitleIsMarkedWhileTheDesignHasUnsavedChanges) {
    OpenStripes("meadow");
    const QString saved = dir.filePath(QStringLiteral("meadow.pv2"));
    Answer<CNewPav>([](CNewPav&) { return IDOK; });
    // A changed design left by New or Open is discarded.
    Answer<CDlgMessageBox>([](CDlgMessageBox& box) {
        return box.buttons == CDlgMessageBox::Buttons::SaveDiscardCancel ? IDNO : IDCANCEL;
    });
    const struct {
        const char* name;
        std::function<void()> act;
        const char* title;
        bool unsaved;
    } steps[] = {
        {"opened", [] {}, "meadow.png", false},
        {"the smoothing", [&] { ASSERT_TRUE(Run(C::Smoothing)); }, "meadow.png", true},
        {"Undo", [&] { ASSERT_TRUE(Run(C::Undo)); }, "meadow.png", false},
        {"a fill click", [&] { Fill(5, 3); }, "meadow.png", true},
        {"Save As",
         [&] {
             saveAs.path = saved;
             ASSERT_TRUE(Run(C::FileSaveAs));
         },
         "meadow.pv2", false},
        {"a fill click after the save", [&] { Fill(9, 4); }, "meadow.pv2", true},
        {"another tool: the click is committed", [&] { ASSERT_TRUE(Run(C::ToolEraser)); },
         "meadow.pv2", true},
        {"Save", [&] { ASSERT_TRUE(Run(C::FileSave)); }, "meadow.pv2", false},
        {"the joints switched off", [&] { ASSERT_TRUE(Run(C::ToggleJoints)); }, "meadow.pv2", true},
        {"New, the change discarded", [&] { ASSERT_TRUE(Run(C::FileNew)); }, "New.pv2", false},
        {"a fill click on the new design", [&] { Fill(1, 1); }, "New.pv2", true},
        {"Open, the change discarded", [&] { ASSERT_TRUE(session->OpenDocumentFile(saved)); },
         "meadow.pv2", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Frame().isWindowModified(), step.unsaved);
        const QString title = QStringLiteral("%1%2 - Pavelor")
                                  .arg(QString::fromUtf8(step.title), step.unsaved ? "*" : "");
        EXPECT_EQ(ShownTitle().toStdString(), title.toStdString());
    }
    EXPECT_TRUE(QFile::exists(saved));
}

// Ctrl+Shift+S saves as and Ctrl+Q quits, as in other desktop programs, while the program's
// own keys go on working.
TEST_F(WalkWindowTest, TheStandardKeysSaveAsAndQuitBesideTheProgramsOwnKeys) {
    OpenStripes("field");
    const QString named = dir.filePath(QStringLiteral("field.pv2"));
    saveAs.path = named;
    PressKey(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S));
    ASSERT_TRUE(QFile::exists(named));
    EXPECT_EQ(ShownTitle(), QStringLiteral("field.pv2 - Pavelor"));

    // Ctrl+S saves into the design's file without asking.
    Fill(3, 3);
    const QByteArray before = [&] {
        QFile file(named);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    saveAs.path.clear();
    PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    QFile file(named);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), before);
    EXPECT_FALSE(Frame().isWindowModified());

    // Ctrl+Q leaves the program, which has nothing to ask.
    ASSERT_TRUE(Frame().isVisible());
    PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
    EXPECT_FALSE(Frame().isVisible());
}

// The Paving menu, as it opens, checks the pattern of the design and that one only: after each
// pattern chosen from it, and after opening a design laid in another pattern.
TEST_F(WalkWindowTest, ThePavingMenuChecksThePatternInForce) {
    OpenStripes("paving");
    const auto checkedItems = [&] {
        QMenu* menu = Frame().Popup(MenuPosition::Paving);
        emit menu->aboutToShow();
        QStringList checked;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->isChecked()) checked << action->text();
        return checked;
    };
    EXPECT_EQ(checkedItems(), QStringList{LoadText(90)});
    // The menu's items by their UI texts, each of the eight patterns: squares at 45°,
    // triangles, hexagons, circles, the two scales, crossed joints, squares; then hexagons
    // again after them.
    for (const int text : {91, 92, 93, 94, 95, 96, 97, 90, 93}) {
        SCOPED_TRACE(text);
        QAction* item = MenuItem(MenuPosition::Paving, LoadText(text));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(checkedItems(), QStringList{LoadText(text)});
    }
    saveAs.path = dir.filePath(QStringLiteral("hexagons.pv2"));
    ASSERT_TRUE(Run(C::FileSaveAs));
    MenuItem(MenuPosition::Paving, LoadText(95))->trigger();
    // The change of pattern is discarded as the file is opened.
    Answer<CDlgMessageBox>([](CDlgMessageBox& box) {
        return box.buttons == CDlgMessageBox::Buttons::SaveDiscardCancel ? IDNO : IDCANCEL;
    });
    ASSERT_TRUE(session->OpenDocumentFile(saveAs.path));
    EXPECT_EQ(checkedItems(), QStringList{LoadText(93)});
}

// The colours a palette bar shows, swatch by swatch, read from its picture; empty swatches
// (the bar's grey) end the list.
std::vector<QRgb> Swatches(CPaletteBar& bar) {
    const QImage face = bar.grab().toImage();
    // A corner of the swatch, off its label and its selection outline.
    const auto at = [&](int slot) {
        const CRect b = PaletteButtonRect(slot);
        return face.pixel(b.left + 4, b.top + 4);
    };
    const QRgb empty = at(kSwatchesPerPage - 1);
    std::vector<QRgb> shown;
    for (int slot = 0; slot < kSwatchesPerPage; ++slot) {
        const QRgb colour = at(slot);
        if (colour == empty) break;
        shown.push_back(colour);
    }
    return shown;
}

using WindowPaletteBarTest = ViewToolsTest;

// The information gathers the design colours in use: the design palette bar shows them at
// once, each a colour drawn on the design's tiles, without the colour no tile has any more.
TEST_F(WindowPaletteBarTest, TheDesignPaletteBarShowsTheColoursInUseRightAfterTheInformation) {
    // Colours 1 and 3 lie on no tile.
    Open({"0022", "4422"});
    Frame().ShowDesignPalette();
    CPaletteBar& bar = Frame().DesignPaletteBar();
    ASSERT_TRUE(bar.isVisible());
    ASSERT_EQ(Swatches(bar).size(), 5u);
    // What the view draws in the middle of a tile of each colour.
    const QImage view = View().viewport()->grab().toImage();
    const auto drawn = [&](int column, int row) {
        const CPoint p = Centre(column, row);
        return view.pixel(p.x, p.y);
    };
    const QRgb first = drawn(0, 0), second = drawn(2, 0), third = drawn(0, 1);
    ASSERT_TRUE(first != second && second != third && first != third);

    ASSERT_TRUE(Frame().RunCommand(C::Information));
    std::vector<QRgb> shown = Swatches(bar);
    std::vector<QRgb> expected{first, second, third};
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

}  // namespace
