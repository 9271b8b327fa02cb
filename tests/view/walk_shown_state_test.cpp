// What the main window shows of the state as it changes, read where the user reads it: the
// checks of menu items that show an image, drawn on the menu; the Palette menu's check on the
// first run; the tool bar's pressed buttons after a click of a tool that switches itself off
// and while a command's dialog is up; the Undo item's text after a language switch.
#include "document/dialogs/blend_dialogs.h"
#include "document/dialogs/colour_choice.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/palette_dialog.h"
#include "platform/grid/grid_cell.h"
#include "platform/grid/grid_ctrl.h"
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"
#include "view/commands/icon_strip.h"
#include "walk_support.h"

#include <QEventLoop>
#include <QFontDialog>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace {

namespace C = CommandId;

class WalkShownStateTest : public WalkTest {
  protected:
    void OpenStripes(const char* name) {
        const QString picture =
            WriteStripes(dir.filePath(QStringLiteral("%1.png").arg(name)), 48, 32);
        ASSERT_TRUE(session->OpenDocumentFile(picture));
        Doc().zoom = 16;
        Frame().RefreshViews();
    }
    // The program waits for the user for a moment, as it does between two of their actions.
    static void GoIdle() {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Each visible item of a menu as the open menu draws it, by its action.
    std::map<QAction*, QImage> ItemPictures(int position) {
        QMenu* menu = Frame().Popup(position);
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        const QImage shown = menu->grab().toImage();
        std::map<QAction*, QImage> items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                items[action] = shown.copy(menu->actionGeometry(action));
        menu->hide();
        return items;
    }
    // The commands whose buttons the main tool bar shows pressed.
    std::set<int> PressedButtons() {
        auto* bar = Frame().findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        std::set<int> pressed;
        for (const ToolBarButton& button : MainToolBar()) {
            if (button.IsSeparator()) continue;
            auto* shown =
                qobject_cast<QToolButton*>(bar->widgetForAction(Frame().Action(button.command)));
            if (shown && shown->isChecked()) pressed.insert(button.command);
        }
        return pressed;
    }
};

// The pixels of two pictures of one item that differ clearly: by at least 112 of 255 in a
// channel (the faint sunken frame some styles draw round a checked image stays below that).
int ClearlyChanged(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            changed += most >= 112 ? 1 : 0;
        }
    return changed;
}

// A checked item that shows an image shows its check clearly: choosing another item changes
// the picture of the item that loses the check and of the one that gets it, by at least two
// lines of an image's side, and of no other item. The Paving menu, and the Language menu
// (Thai has no language file here, so the menu keeps its English texts).
TEST_F(WalkShownStateTest, TheChecksOfMenuItemsWithImagesAreDrawn) {
    OpenStripes("checks");
    const struct {
        int menu;
        int checked;
        int chosen;
    } cases[] = {
        {MenuPosition::Paving, C::PatternSquares, C::PatternHexagons},
        {MenuPosition::Language, C::LanguageEnglish, 147},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        QAction* checked = Frame().Action(c.checked);
        QAction* chosen = Frame().Action(c.chosen);
        ASSERT_TRUE(checked->isChecked());
        ASSERT_TRUE(chosen->isIconVisibleInMenu() && !chosen->icon().isNull());
        const std::map<QAction*, QImage> before = ItemPictures(c.menu);
        const QString text = checked->text();
        chosen->trigger();
        ASSERT_TRUE(chosen->isChecked());
        ASSERT_FALSE(checked->isChecked());
        ASSERT_EQ(checked->text(), text);
        const std::map<QAction*, QImage> after = ItemPictures(c.menu);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [action, picture] : before) {
            SCOPED_TRACE(action->text().toStdString());
            if (action == checked || action == chosen)
                EXPECT_GE(ClearlyChanged(after.at(action), picture), 2 * kIconSize);
            else
                EXPECT_EQ(after.at(action), picture);
        }
    }
}

// On the first run (no check in the profile) the palette in force is checked in the Palette
// menu; the check the user moves is kept for the next run, and so is no check at all once the
// design palette bar took it away.
TEST_F(WalkShownStateTest, ThePaletteMenuChecksThePaletteInForceFromTheFirstRun) {
    const auto checkedPalettes = [&] {
        QStringList checked;
        QMenu* menu = Frame().Popup(MenuPosition::Palette);
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->isChecked() && action->text() != LoadText(86))
                checked << action->text();
        return checked;
    };
    OpenStripes("first");
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
    EXPECT_EQ(checkedPalettes(), QStringList{QStringLiteral("Ceramique")});

    // The palette chosen is taken by the editor's OK, in its real window.
    WithShownDialogs(
        [](CDialog& shown) {
            if (auto* editor = dynamic_cast<CDialPalette*>(&shown)) editor->ClickButton(IDOK);
        },
        [&] { MenuItem(MenuPosition::Palette, QStringLiteral("Opaline"))->trigger(); });
    EXPECT_EQ(checkedPalettes(), QStringList{QStringLiteral("Opaline")});
    // The palette taken changed the design, which is left unsaved.
    Answer<CDlgMessageBox>([](CDlgMessageBox&) { return IDNO; });
    ASSERT_TRUE(Close());
    Start();
    OpenStripes("second");
    EXPECT_EQ(checkedPalettes(), QStringList{QStringLiteral("Opaline")});

    ASSERT_TRUE(Run(C::ShowDesignPalette));
    EXPECT_EQ(checkedPalettes(), QStringList{});
    ASSERT_TRUE(Close());
    Start();
    OpenStripes("third");
    EXPECT_EQ(checkedPalettes(), QStringList{});
}

// The tool bar shows pressed the tool that is on, once the program waits for the user: the
// blend tool, which a click switches off, is released by that click; a new picture leaves no
// tool on; the eraser is released as soon as the text tool's font dialog is up.
TEST_F(WalkShownStateTest, TheToolBarShowsPressedTheToolThatIsOn) {
    OpenStripes("tools");
    Answer<CSelCouleurs>([](CSelCouleurs& choice) {
        choice.OnSelectNone();
        for (int t : {3, 4})
            dynamic_cast<CGridCellCheck*>(choice.grid->GetCell(t + 1, 1))->SetCheck(true);
        return IDOK;
    });
    Answer<CMelange>([](CMelange& table) {
        for (int step = 1; step < table.grid->GetRowCount(); ++step)
            for (int column = 1; column <= 2; ++column)
                table.grid->SetItemText(step, column, QStringLiteral("50"));
        return table.Accept() ? IDOK : IDCANCEL;
    });
    Answer<CMelange2>([](CMelange2&) { return IDOK; });
    // The blended design is left unsaved for the next picture.
    Answer<CDlgMessageBox>([](CDlgMessageBox& box) {
        return box.buttons == CDlgMessageBox::Buttons::SaveDiscardCancel ? IDNO : IDCANCEL;
    });
    QString next;
    session->chooseFile = [&](FileDialogKind) { return next; };

    const struct {
        const char* step;
        std::function<void()> act;
        std::set<int> pressed;
    } steps[] = {
        {"the blend tool chosen", [&] { ASSERT_TRUE(Run(C::ToolBlend)); }, {C::ToolBlend}},
        {"a region blended", [&] { ClickOn(2, 5); }, {C::ToolNone}},
        {"the blend tool again", [&] { ASSERT_TRUE(Run(C::ToolBlend)); }, {C::ToolBlend}},
        {"another picture imported",
         [&] {
             next = WriteStripes(dir.filePath(QStringLiteral("next.png")), 40, 24);
             ASSERT_TRUE(Run(C::ImportPicture));
         },
         {C::ToolNone}},
        {"the eraser chosen", [&] { ASSERT_TRUE(Run(C::ToolEraser)); }, {C::ToolEraser}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        GoIdle();
        EXPECT_EQ(PressedButtons(), step.pressed);
    }

    // The text tool puts every tool off before it asks for the font.
    std::set<int> pressedWhileAsked{-1};
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!fonts) return;
        poll->stop();
        poll->deleteLater();
        pressedWhileAsked = PressedButtons();
        fonts->reject();
    });
    poll->start(20);
    ASSERT_TRUE(Run(C::TextTool));
    EXPECT_EQ(pressedWhileAsked, std::set<int>{C::ToolNone});
}

// The Undo item names the last change in the language just chosen, as it would have named it
// had the change been made in that language.
TEST_F(WalkShownStateTest, TheUndoItemTakesTheNewLanguageAtOnce) {
    OpenStripes("undo");
    ASSERT_TRUE(Run(C::Smoothing));
    QAction* undo = Frame().Action(C::Undo);
    const QString english = undo->text();
    ASSERT_TRUE(Run(C::LanguageFrench));
    const QString shown = undo->text();
    EXPECT_NE(shown, english);
    // The same change made in French.
    ASSERT_TRUE(Run(C::Undo));
    ASSERT_TRUE(Run(C::Smoothing));
    EXPECT_EQ(shown, undo->text());
    ASSERT_TRUE(Run(C::LanguageEnglish));
    EXPECT_EQ(undo->text(), english);
}

}  // namespace
