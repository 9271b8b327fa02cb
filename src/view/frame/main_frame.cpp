/*
 * The main window. It builds the menus, toolbar, keys and two palette bars from the command
 * tables, keeps one QAction per command id in actions_ and one handler per id in handlers_, and
 * answers the document's window calls. Every command goes through RunCommand: it checks the
 * enabled mark from StateOfCommand, runs the handler, tells the view the design may have changed
 * unless the document's refresh counter moved, and then refreshes all marks. Marks are also
 * refreshed when any popup opens and whenever the event loop is about to wait. In the constructor,
 * the menus, bars and keys create the actions before SetMenuTexts and UpdateCommandStates walk
 * them, and the bars exist before BindFrameCommands reads their first command ids.
 */
#include "view/frame/main_frame.h"

#include "document/dialogs/message_box.h"
#include "document/document_settings.h"
#include "document/pavelor_doc.h"
#include "model/text/text_language.h"
#include "model/text/text_table.h"
#include "platform/profile.h"
#include "view/commands/command_ids.h"
#include "view/commands/icon_strip.h"
#include "view/frame/edit_commands.h"
#include "view/frame/help_order_commands.h"
#include "view/frame/file_commands.h"
#include "view/frame/pending_blend.h"
#include "view/frame/palette_bar.h"
#include "view/frame/print_frame_commands.h"
#include "view/frame/report_commands.h"
#include "view/frame/tool_commands.h"
#include "view/design_view/pavelor_view.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>

namespace {

namespace C = CommandId;

// Key under the document settings section that keeps the palette display mode between runs. The
// constructor reads it and the destructor writes it.
const QString kPaletteOnKey = QStringLiteral("paletteon");
const QString kApplicationTitle = QStringLiteral("Pavelor");
// Where the window shows its mark of unsaved changes.
const QString kUnsavedMark = QStringLiteral("[*]");

// Whether a rule can check its command.
bool IsCheckable(CommandUpdate update) {
    // The rules listed here only enable or disable. Any rule not listed makes its action
    // checkable.
    switch (update) {
    case CommandUpdate::None:
    case CommandUpdate::RecentFile:
    case CommandUpdate::NeedsDesign:
    case CommandUpdate::Undo:
    case CommandUpdate::TriangleGeneration:
    case CommandUpdate::Copy:
    case CommandUpdate::Paste:
    case CommandUpdate::Mirror:
        return false;
    default:
        return true;
    }
}

// The menu text of an entry of the recent-file list.
QString RecentFileText(int index, const QString& path) {
    // Index 0 and path a.pav give "&1 a.pav"; the ampersand makes 1 the entry's mnemonic.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

}  // namespace

CMainFrame::CMainFrame(CPavelorDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc) {
    // Only the mode is recorded here, defaulting to the tile palette. BuildPaletteBars creates
    // both bars hidden.
    paletteDisplayMode = CurrentProfile().GetInt(kDocumentSettingsSection, kPaletteOnKey,
                                                 int(PaletteDisplayMode::TilePalette));
    // The title carries Qt's [*] placeholder from the start; setWindowModified needs it to show
    // the unsaved mark.
    setWindowTitle(kApplicationTitle + kUnsavedMark);
    // The program's dialogs and message boxes open over this window.
    SetDialogOwner(this);
    view_ = new CPavelorView(doc_, this);
    setCentralWidget(view_);
    // popups_ keeps the top-level menus in MainMenu order, which SetMenuTexts and Popup rely on.
    for (const MenuItem& item : MainMenu().items) {
        QMenu* menu = BuildPopup(item, this);
        menuBar()->addMenu(menu);
        popups_.push_back(menu);
    }
    // The bars must exist before BindFrameCommands, which reads each bar's FirstCommand.
    BuildPaletteBars();
    BuildToolBar();
    BuildKeys();
    idleText_ = new QLabel(this);
    statusBar()->addWidget(idleText_, 1);
    // Handlers are bound before the first state update, so Handles already reports them.
    BindFrameCommands();
    SetMenuTexts();
    UpdateCommandStates();
    // The marks of every command and the title's mark are looked at again whenever the
    // program goes idle, in a dialog's loop too: whatever path changed the state (a click of
    // a tool on the view, a command that opens a dialog), the window says so once it waits.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CMainFrame::UpdateCommandStates);
}

CMainFrame::~CMainFrame() {
    // The mode is kept for the next start, and the document's window is cleared to null.
    CurrentProfile().SetInt(kDocumentSettingsSection, kPaletteOnKey, paletteDisplayMode);
    doc_.SetWindow(nullptr);
}

QAction* CMainFrame::Action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* CMainFrame::Popup(int position) const {
    return position >= 0 && position < int(popups_.size()) ? popups_[size_t(position)] : nullptr;
}

QAction* CMainFrame::MakeAction(int command) {
    // One action per id: a command reached from a menu, the toolbar and a key shares one action,
    // so its marks and shortcuts stay together.
    if (QAction* existing = Action(command)) return existing;
    auto* action = new QAction(this);
    const std::optional<Command> found = FindCommand(command);
    // Ids that FindCommand doesn't know are never checkable.
    const bool checkable = found && IsCheckable(found->update);
    action->setCheckable(checkable);
    // A checked item that shows its image in a menu shows its check on the image.
    const bool iconInMenu = ShowsIconInMenu(command);
    // A checkable command shown with its image in a menu gets the icon with room for the check;
    // others get the plain icon.
    action->setIcon(checkable && iconInMenu ? CheckableCommandIcon(command) : CommandIcon(command));
    action->setIconVisibleInMenu(iconInMenu);
    // Triggering goes through RunCommand, so a command judged disabled there runs nothing, even if
    // its action fired.
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    actions_[command] = action;
    return action;
}

QMenu* CMainFrame::BuildPopup(const MenuItem& item, QWidget* parent) {
    // The menu starts with the built-in default text; SetMenuTexts relabels it from the text table
    // afterwards.
    auto* menu = new QMenu(QString::fromUtf8(item.defaultText), parent);
    // Every popup, submenus included, refreshes all marks as it opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    for (const MenuItem& child : item.items) {
        switch (child.kind) {
        case MenuItemKind::Command: {
            QAction* action = MakeAction(child.id);
            action->setText(QString::fromUtf8(child.defaultText));
            menu->addAction(action);
            break;
        }
        case MenuItemKind::Separator:
            menu->addSeparator();
            break;
        case MenuItemKind::Popup:
            menu->addMenu(BuildPopup(child, menu));
            break;
        case MenuItemKind::List:
            // The recent files and the palette files keep their places, hidden until
            // their lists fill them.
            if (child.id == C::RecentFileFirst || child.id == C::PaletteFileFirst) {
                for (int i = 0; i < child.listCount; ++i) {
                    QAction* action = MakeAction(child.id + i);
                    // These places stay hidden until SetRecentFiles or ShowPaletteFiles shows the
                    // filled ones.
                    action->setVisible(false);
                    menu->addAction(action);
                }
            }
            break;
        }
    }
    return menu;
}

void CMainFrame::BuildToolBar() {
    mainToolBar_ = new QToolBar(this);
    mainToolBar_->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar_->setIconSize(QSize(kIconSize, kIconSize));
    for (const ToolBarButton& button : MainToolBar()) {
        if (button.IsSeparator())
            mainToolBar_->addSeparator();
        else
            mainToolBar_->addAction(MakeAction(button.command));
    }
    addToolBar(Qt::TopToolBarArea, mainToolBar_);
}

void CMainFrame::BuildKeys() {
    std::map<int, QList<QKeySequence>> keys;
    QSet<QKeySequence> taken;
    for (const Accelerator& accelerator : Accelerators()) {
        // Several accelerators for one command collect into one list.
        keys[accelerator.command].append(QKeySequence(accelerator.key));
        taken.insert(QKeySequence(accelerator.key));
    }
    // The platform's standard keys come after the program's own, on keys no command has.
    for (const StandardKeyCommand& standard : StandardKeyCommands()) {
        for (const QKeySequence& sequence : StandardKeySequences(standard)) {
            // A standard key already taken by an accelerator or an earlier standard key is
            // dropped, so no key set here fires two commands.
            if (taken.contains(sequence)) continue;
            taken.insert(sequence);
            keys[standard.command].append(sequence);
        }
    }
    for (const auto& [command, sequences] : keys) {
        QAction* action = MakeAction(command);
        // setShortcuts replaces any shortcuts the action had.
        action->setShortcuts(sequences);
        // A key works whether or not its command is on a menu or a button.
        addAction(action);
    }
}

void CMainFrame::BuildPaletteBars() {
    // Each bar sits alone in a fixed, non-floating toolbar at the bottom, hidden until a show
    // call. Its button clicks come back through RunCommand, so they pass the same enabled check as
    // menu commands.
    const auto make = [this](CPaletteBar::Kind kind, QToolBar*& holder) {
        auto* bar = new CPaletteBar(kind, this);
        bar->SetDocument(&doc_);
        bar->onCommand = [this](int command) { RunCommand(command); };
        holder = new QToolBar(this);
        holder->setMovable(false);
        holder->setFloatable(false);
        holder->addWidget(bar);
        addToolBar(Qt::BottomToolBarArea, holder);
        holder->hide();
        return bar;
    };
    designBar_ = make(CPaletteBar::Kind::Design, designBarHolder_);
    tileBar_ = make(CPaletteBar::Kind::Tile, tileBarHolder_);
}

void CMainFrame::SetHandler(int command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

bool CMainFrame::Handles(int command) const {
    // A command counts as handled when it has a bound handler.
    if (handlers_.count(command) != 0) return true;
    // A kept id routed to a handler that does nothing.
    const std::optional<Command> found = FindCommand(command);
    return found && found->emptyHandler;
}

CommandContext CMainFrame::Context() const {
    // The document's part comes first; the frame then fills its own fields, which DocumentContext
    // leaves at their defaults.
    CommandContext context = DocumentContext(doc_);
    context.paletteDisplayMode = paletteDisplayMode;
    // isHidden reflects only an explicit hide, so the answer doesn't depend on the main window
    // itself being shown yet.
    context.tileBarVisible = !tileBarHolder_->isHidden();
    context.designBarVisible = !designBarHolder_->isHidden();
    context.uiLanguage = GetUiLanguage();
    for (int i = 0; i < int(context.recentFileHeld.size()); ++i)
        context.recentFileHeld[size_t(i)] = i < recentFiles_.size();
    return context;
}

CommandState CMainFrame::StateOf(int command) const {
    const std::optional<Command> found = FindCommand(command);
    // Unknown ids are disabled and unchecked.
    if (!found) return {};
    return StateOfCommand(*found, Context(), Handles(command));
}

void CMainFrame::UpdateCommandStates() {
    // One context serves the whole pass, so every action is judged against the same snapshot.
    const CommandContext context = Context();
    for (const auto& [command, action] : actions_) {
        const std::optional<Command> found = FindCommand(command);
        const CommandState state =
            found ? StateOfCommand(*found, context, Handles(command)) : CommandState{};
        action->setEnabled(state.enabled);
        // Non-checkable actions never have their check touched.
        if (action->isCheckable()) action->setChecked(state.checked);
    }
    if (QAction* undo = Action(C::Undo); undo && undoTextSet_) undo->setText(undoText_);
    ShowUnsavedChanges();
}

void CMainFrame::ShowUnsavedChanges() {
    // Without a loaded design nothing counts as unsaved, whatever the document reports.
    const bool unsaved = doc_.designLoaded != 0 && doc_.HasUnsavedChanges();
    if (unsaved != isWindowModified()) setWindowModified(unsaved);
}

bool CMainFrame::RunCommand(int command) {
    // A disabled, unhandled or unknown command does nothing and returns false, even when a key or
    // button fired it.
    if (!StateOf(command).enabled) return false;
    const auto handler = handlers_.find(command);
    const uint64_t kept = doc_.RefreshesKeepingCounts();
    // An enabled command with no entry here is one whose table entry has emptyHandler, so nothing
    // runs.
    if (handler != handlers_.end()) handler->second();
    // A command that changed no tile (a zoom step, a display mode) or counted them itself (an
    // open) has said so through its refresh; any other may have changed the design.
    if (doc_.RefreshesKeepingCounts() == kept) view_->DesignMayHaveChanged();
    UpdateCommandStates();
    return true;
}

void CMainFrame::SetRecentFiles(const QStringList& files) {
    // The whole list is kept for Context's recentFileHeld; only the first RecentFileCount entries
    // get menu places.
    recentFiles_ = files;
    for (int i = 0; i < C::RecentFileCount; ++i) {
        QAction* action = Action(C::RecentFileFirst + i);
        if (!action) continue;
        action->setVisible(i < files.size());
        if (i < files.size()) action->setText(RecentFileText(i, files[i]));
    }
    UpdateCommandStates();
}

void CMainFrame::BindFrameCommands() {
    SetHandler(C::ShowTilePalette, [this] { ShowTilePalette(); });
    SetHandler(C::ShowDesignPalette, [this] { ShowDesignPalette(); });
    SetHandler(C::HidePalettes, [this] { HidePalettes(); });
    SetHandler(C::OverlayMarks, [this] { OnOverlayMarks(); });
    // Only ids in the language range that LanguageOfCommand maps to a language get handlers. The
    // rest stay unhandled and so disabled.
    for (int id = C::LanguageFirst; id <= C::LanguageLast; ++id)
        if (LanguageOfCommand(id) != 0) SetHandler(id, [this, id] { OnLanguage(id); });
    for (CPaletteBar* bar : {designBar_, tileBar_})
        for (int i = 0; i < kPaletteBarButtons; ++i)
            SetHandler(bar->FirstCommand() + i,
                       [this, bar, i] { OnPaletteButton(*bar, bar->FirstCommand() + i); });
    SetHandler(C::HelpTopics, [this] { WinHelp(true); });
    // HelpTopics and DefaultHelp open the help index page; Help and ContextHelp open only the
    // folder.
    SetHandler(C::DefaultHelp, [this] { WinHelp(true); });
    SetHandler(C::Help, [this] { WinHelp(false); });
    SetHandler(C::ContextHelp, [this] { WinHelp(false); });

    // The document's commands that this program has handlers for.
    for (const Command& command : Commands()) {
        // Every tool command toggles its tool, then refreshes the views and the marks at once.
        if (ToolOfCommand(command.id))
            SetHandler(command.id, [this, id = command.id] {
                ToggleTool(doc_, id);
                RefreshViews();
            });
        // Every command with the Pattern rule sets the pattern stored in its own table entry.
        if (command.update == CommandUpdate::Pattern)
            SetHandler(command.id, [this, pattern = command.pattern] {
                doc_.SetPavingPattern(pattern);
            });
    }
    SetHandler(C::ToolNone, [this] {
        SelectNoTool(doc_);
        RefreshViews();
    });
    SetHandler(C::Undo, [this] { doc_.OnEditUndo(); });
    SetHandler(C::FileSave, [this] { doc_.OnFileSave(); });
    SetHandler(C::FileSaveAs, [this] { doc_.OnFileSaveAs(); });
    SetHandler(C::ColourReduction, [this] { doc_.OnReduceColours(); });
    SetHandler(C::Smoothing, [this] { doc_.OnSmooth(); });
    SetHandler(C::TriangleGeneration, [this] { doc_.OnGenerateTriangles(); });
    SetHandler(C::Configuration, [this] { doc_.OnConfiguration(); });
    SetHandler(C::Preferences, [this] { doc_.OnPreferences(); });
    SetHandler(C::ToggleJoints, [this] { doc_.OnToggleJoints(); });
    SetHandler(C::TogglePlates, [this] { doc_.OnTogglePlates(); });
    SetHandler(C::TexturedTiles, [this] { doc_.OnTexturedTiles(); });
    // The other binders run last; an id they bind that was bound above is replaced, since
    // SetHandler assigns.
    BindPrintCommands(*this, doc_);
    BindEditCommands(*this, doc_);
    BindHelpOrderCommands(*this, doc_);
    BindFileCommands(*this, doc_);
    BindReportCommands(*this, doc_);
    BindBlendCommands(doc_);
}

QString CMainFrame::MessageText() const {
    return statusBar()->currentMessage();
}

// --- DocumentWindow ---

void CMainFrame::RefreshViews() {
    // Redraws the view and both bars, then refreshes all marks.
    view_->OnUpdate();
    designBar_->update();
    tileBar_->update();
    UpdateCommandStates();
}

void CMainFrame::InvalidateShape(const CShape&) {
    // The shape isn't used: the whole viewport repaints.
    view_->viewport()->update();
}

void CMainFrame::ResetViewOrigin() {
    // Scrolls back to the first row and column before redrawing.
    view_->firstColumn = 0;
    view_->firstRow = 0;
    view_->OnUpdate();
}

void CMainFrame::PrepareViews() {
    // Drawing is prepared for the viewport's current size.
    view_->PrepareDrawing(view_->viewport()->width(), view_->viewport()->height());
}

void CMainFrame::SetUndoText(const QString& text, bool enabled) {
    undoText_ = text;
    undoTextSet_ = true;
    if (QAction* undo = Action(C::Undo)) {
        undo->setText(text);
        // Undo is enabled only if the document allows it and Undo has a handler, just as an
        // unhandled command is disabled in StateOfCommand.
        undo->setEnabled(enabled && Handles(C::Undo));
    }
    // The Undo item is relabelled as a change is made, committed or undone.
    ShowUnsavedChanges();
}

void CMainFrame::RefreshDesignPaletteBar() {
    designBar_->page = 0;
    designBar_->update();
}

void CMainFrame::RefreshPaletteBars() {
    designBar_->update();
    tileBar_->update();
}

void CMainFrame::ShowPaletteBars() {
    // The bars of the mode in force come back; the tile palette, and so the Palette menu's
    // check, are as they were.
    switch (PaletteDisplayMode(paletteDisplayMode)) {
    case PaletteDisplayMode::TilePalette: ShowTilePalette(); break;
    case PaletteDisplayMode::DesignPalette: ShowDesignPaletteBar(); break;
    case PaletteDisplayMode::None: HidePaletteBars(); break;
    }
}

void CMainFrame::SelectDesignSwatch(int index) {
    // Only the design palette bar's selection is given back: a tile colour chosen on the tile
    // palette bar stays chosen through the Undo of the click it painted with.
    designBar_->ClearSelection();
    // index counts swatches across all pages; slot is its place on the current page. With
    // kSwatchesPerPage of 20, index 25 on page 1 gives slot 5. A place is selected only if
    // SlotColour finds a colour in it.
    const int slot = index - kSwatchesPerPage * designBar_->page;
    if (SlotColour(slot, designBar_->page, designBar_->ColourCount()) >= 0)
        designBar_->selected[size_t(slot)] = 1;
    designBar_->update();
}

void CMainFrame::BeginWaitCursor() {
    // Override cursors stack in Qt, so each BeginWaitCursor needs its own EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMainFrame::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void CMainFrame::SetMessageText(const QString& text) {
    // With no timeout, the message stays until it is replaced or cleared.
    statusBar()->showMessage(text);
}

int CMainFrame::MessageBox(const QString& text, MessageKind kind) {
    CDlgMessageBox box;
    box.message = text;
    // Any other kind keeps the dialog's default buttons.
    if (kind == MessageKind::Notice) box.buttons = CDlgMessageBox::Buttons::Ok;
    if (kind == MessageKind::SaveChanges) box.buttons = CDlgMessageBox::Buttons::SaveDiscardCancel;
    // OK maps to kMessageOk and No to kMessageNo; any other result becomes kMessageCancel.
    switch (box.DoModal()) {
        case IDOK:
            return kMessageOk;
        case IDNO:
            return kMessageNo;
        default:
            return kMessageCancel;
    }
}

void CMainFrame::AddRecentFile(const QString& path) {
    // Without the onAddRecentFile hook, the path is dropped.
    if (onAddRecentFile) onAddRecentFile(path);
}

void CMainFrame::ShowDocumentTitle(const QString& title) {
    // A title of Plan.pav gives "Plan.pav[*] - Pavelor". The placeholder is set again, so the
    // unsaved mark is re-applied below.
    setWindowTitle(title.isEmpty()
                       ? kApplicationTitle + kUnsavedMark
                       : QStringLiteral("%1%2 - %3").arg(title, kUnsavedMark, kApplicationTitle));
    ShowUnsavedChanges();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Once the document has agreed to close, later close events pass straight through without
    // asking it again.
    if (!documentClosed_ && !doc_.OnCloseDocument()) {
        event->ignore();
        // The last change may have been committed, or a refused blend undone.
        RefreshViews();
        return;
    }
    documentClosed_ = true;
    QMainWindow::closeEvent(event);
}

bool CMainFrame::HasPrinter() const {
    // Any printer the system lists counts.
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void CMainFrame::SetPaperFormat(int, bool) {
    // The printer is set up when a print command runs.
}
