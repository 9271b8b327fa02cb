// The main frame's own commands: which palette bar shows, the palette bars' buttons, the menu
// texts, the language and the help.
#include "document/pavelor_doc.h"
#include "model/text/text_language.h"
#include "model/text/text_table.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "view/commands/command_ids.h"
#include "view/frame/language_help.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"
#include "view/design_view/pavelor_view.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace {

// Ids of texts in the text table, passed to LoadText.
constexpr int kFirstPageText = 553;
constexpr int kLastPageText = 554;
constexpr int kDesignColourText = 913;
constexpr int kHelpCannotOpenText = 2300;
constexpr int kIdleMessageText = 2620;

// Walks a MenuItem tree alongside the built QMenu's actions by position and sets submenu titles
// from the text table. Command texts are set by the action loop in SetMenuTexts.
void LabelMenu(QMenu* menu, const MenuItem& item) {
    if (item.textId >= 0) menu->setTitle(LoadText(item.textId));
    const QList<QAction*> actions = menu->actions();
    int position = 0;
    for (const MenuItem& child : item.items) {
        // List entries get no label here; their texts come from their lists.
        if (child.kind == MenuItemKind::List) {
            // A list takes as many places as it holds entries.
            position += child.id == CommandId::RecentFileFirst ? child.listCount : 0;
            continue;
        }
        // A tree longer than the built menu stops here instead of indexing past its actions.
        if (position >= actions.size()) break;
        // A popup is labelled recursively only when the action in its place really holds a
        // submenu.
        if (child.kind == MenuItemKind::Popup && actions[position]->menu())
            LabelMenu(actions[position]->menu(), child);
        ++position;
    }
}

}  // namespace

void CMainFrame::ShowTilePalette() {
    // Only the mode and the bars' visibility change; page and selection stay as they were.
    paletteDisplayMode = int(PaletteDisplayMode::TilePalette);
    designBarHolder_->hide();
    tileBarHolder_->show();
}

void CMainFrame::ShowDesignPalette() {
    // Choosing the design palette by command clears the palette-file check (-1 means none).
    // ShowDesignPaletteBar alone leaves that check as it is.
    doc_.settings.lastPalCheck = -1;
    ShowDesignPaletteBar();
}

void CMainFrame::ShowDesignPaletteBar() {
    paletteDisplayMode = int(PaletteDisplayMode::DesignPalette);
    // The other bar goes first: the two side by side, even for a moment, would widen the
    // window to hold both.
    tileBarHolder_->hide();
    designBarHolder_->show();
}

void CMainFrame::HidePalettes() {
    // As with ShowDesignPalette, the command clears the palette-file check, while HidePaletteBars
    // alone keeps it.
    doc_.settings.lastPalCheck = -1;
    HidePaletteBars();
}

void CMainFrame::HidePaletteBars() {
    paletteDisplayMode = int(PaletteDisplayMode::None);
    designBarHolder_->hide();
    tileBarHolder_->hide();
}

void CMainFrame::OnOverlayMarks() {
    // Flips superpose between 0 and 1, and both bars repaint with the new setting.
    doc_.settings.superpose = doc_.settings.superpose == 0 ? 1 : 0;
    designBar_->update();
    tileBar_->update();
}

void CMainFrame::OnPaletteButton(CPaletteBar& bar, int command) {
    // Both bars lose their selection first, so after this at most the one clicked place is
    // selected.
    designBar_->ClearSelection();
    tileBar_->ClearSelection();
    // The command's offset from the bar's first command is the place on the bar. For example,
    // FirstCommand()+3 is place 3. SlotColour then gives the colour in that place on the current
    // page, negative when there is none.
    const int button = command - bar.FirstCommand();
    const int count = bar.ColourCount();
    const int colour = SlotColour(button, bar.page, count);
    if (colour >= 0) bar.selected[size_t(button)] = 1;
    if (button == kPreviousPageButton) {
        if (HasPreviousPage(bar.page))
            --bar.page;
        else
            SetMessageText(LoadText(kFirstPageText));
    } else if (button == kNextPageButton) {
        if (HasNextPage(bar.page, count))
            ++bar.page;
        else
            SetMessageText(LoadText(kLastPageText));
    }
    designBar_->update();
    tileBar_->update();
    // Without a colour, the click ends after the redraw.
    if (colour < 0) return;

    const C2Palette& tiles = doc_.tilePalette;
    // A design-bar colour is looked up among the first tileColourCount tiles of the tile palette.
    // A tile-bar colour is already a tile index.
    const int tile = bar.BarKind() == CPaletteBar::Kind::Design
                         ? doc_.designPalette.FindColourIn(tiles, colour, doc_.tileColourCount)
                         : colour;
    // A found tile shows its reference and symbol. Otherwise the design colour's 1-based number
    // shows, so colour 4 reads as 5.
    if (tile >= 0)
        SetMessageText(QStringLiteral("%1 (%2)")
                           .arg(tiles.references[size_t(tile)], tiles.symbols[size_t(tile)]));
    else
        SetMessageText(QStringLiteral("%1 %2").arg(LoadText(kDesignColourText)).arg(colour + 1));
}

void CMainFrame::SetMenuTexts() {
    // Menus pair with MainMenu's items by position, up to the shorter of the two lists.
    for (size_t i = 0; i < popups_.size() && i < MainMenu().items.size(); ++i)
        LabelMenu(popups_[i], MainMenu().items[i]);
    for (const auto& [command, action] : actions_) {
        const std::optional<Command> found = FindCommand(command);
        // Commands without a text id keep whatever text they already have.
        if (!found || found->textId < 0) continue;
        const QString text = LoadText(found->textId);
        action->setText(text);
        action->setToolTip(ToolTipOfMenuText(text));
    }
    // The loop above gave Undo its plain table text. The last action's name, once set, goes back
    // on.
    if (QAction* undo = Action(CommandId::Undo); undo && undoTextSet_) undo->setText(undoText_);
    mainToolBar_->setWindowTitle(LoadText(kToolBarCaptionText));
    idleText_->setText(LoadText(kIdleMessageText));
}

void CMainFrame::OnLanguage(int command) {
    // An id that LanguageOfCommand maps to 0 falls back to the language now in use. The store then
    // finds that language already held and writes nothing.
    int language = LanguageOfCommand(command);
    if (language == 0) language = GetUiLanguage();
    StoreUiLanguage(CurrentProfile(), language);
    // Tables are reset before relabelling, so LoadText reads the new language.
    ResetTextTables();
    SetMenuTexts();
    // The Undo item names the last action in the new language.
    doc_.ShowUndoTextAgain();
    // A message in the old language would stay until the next one: the idle text of the new
    // language replaces it.
    statusBar()->clearMessage();
    // Every top-level window repaints, not only this one.
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->update();
}

void CMainFrame::WinHelp(bool index) {
    // The QDir test lets HelpFolder pick the first of its candidate folders that exists.
    QString path = HelpFolder(ProgramFolder(), GetUiLanguage(),
                              [](const QString& folder) { return QDir(folder).exists(); });
    // With index set, the index page in that folder is opened; otherwise the folder itself is
    // opened.
    if (index) path += QStringLiteral("Index.htm");
    // An openHelp hook, when set, replaces the desktop's opening. A failure shows the path in a
    // notice.
    const bool opened = openHelp ? openHelp(path)
                                 : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened) MessageBox(LoadText(kHelpCannotOpenText).arg(path), MessageKind::Notice);
}
