// CMainFrame: the program's main window. It builds the menus, the tool bar and the keys from
// the command table, shows the view, the two palette bars and the message line, routes every
// command to its handler and keeps the commands' enabled and checked marks up to date. It is
// the window the document talks to.
#pragma once

#include "document/document_window.h"
#include "view/commands/command_table.h"
#include "view/frame/command_state.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class CPaletteBar;
class CPavelorDoc;
class CPavelorView;
class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QProgressDialog;
class QToolBar;

enum class PaletteDisplayMode : int { TilePalette = 1, DesignPalette = 2, None = 3 };

class CMainFrame : public QMainWindow, public DocumentWindow {
  public:
    // The palette display mode comes from the profile entry "paletteon".
    explicit CMainFrame(CPavelorDoc& doc, QWidget* parent = nullptr);
    // Writes the palette display mode back to the profile.
    ~CMainFrame() override;

    CPavelorView& View() { return *view_; }
    CPaletteBar& DesignPaletteBar() { return *designBar_; }
    CPaletteBar& TilePaletteBar() { return *tileBar_; }
    QAction* Action(int command) const;
    QMenu* Popup(int position) const;

    // Binds a command to its handler; commands without one stay disabled.
    void SetHandler(int command, std::function<void()> handler);
    // Runs a command as a menu item, a button or a key does; false when it is disabled.
    bool RunCommand(int command);
    // The marks of a command as they follow from the current state.
    CommandState StateOf(int command) const;
    // Applies the marks of every command; the window does so after every command and
    // whenever the program goes idle.
    void UpdateCommandStates();

    // The held entries of the recent-file list (for the marks and the menu).
    void SetRecentFiles(const QStringList& files);

    // Palette display.
    int paletteDisplayMode = int(PaletteDisplayMode::TilePalette);
    void ShowTilePalette();
    // The commands F3 and None: the Palette menu loses its check (lastPalCheck becomes -1).
    void ShowDesignPalette();
    void HidePalettes();
    void OnOverlayMarks();
    void OnPaletteButton(CPaletteBar& bar, int command);

    // The texts of the UI language on every menu item and button and on the idle message line.
    void SetMenuTexts();
    // Switches the UI language: the menus, the buttons and the message line take its texts at
    // once (the message line goes back to its idle text).
    void OnLanguage(int command);
    // Opens the help of the UI language: its Index.htm when index is set, else its folder.
    void WinHelp(bool index);
    // How a help page is opened; by default the desktop's handler. False when it fails.
    std::function<bool(const QString& path)> openHelp;

    // The message on the message line; empty while it shows its idle text.
    QString MessageText() const;

    // DocumentWindow
    void RefreshViews() override;
    void InvalidateShape(const CShape& shape) override;
    void ResetViewOrigin() override;
    void PrepareViews() override;
    void SetUndoText(const QString& text, bool enabled) override;
    void RefreshDesignPaletteBar() override;
    void ShowPaletteBars() override;
    void SelectDesignSwatch(int index) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SetMessageText(const QString& text) override;
    int MessageBox(const QString& text, MessageKind kind) override;
    void AddRecentFile(const QString& path) override;
    // "<title> - Pavelor", or the program's name alone while the document has no title; the
    // title is marked (Qt's [*]) while the design has unsaved changes.
    void ShowDocumentTitle(const QString& title) override;
    // The title's mark follows CPavelorDoc::HasUnsavedChanges: it is set after every command,
    // every change of the Undo item, every new title and whenever the program goes idle.
    void ShowUnsavedChanges();
    bool HasPrinter() const override;
    void SetPaperFormat(int format, bool resetPrinterContext) override;
    // Where AddRecentFile goes: the application's recent-file list.
    std::function<void(const QString& path)> onAddRecentFile;
    // Opening and the tile palettes (file_commands.cpp): progress in a dialog that shows
    // once the work takes more than a moment; the tile palette bar at its first page.
    void ShowProgress(const QString& text, int done, int total) override;
    // How long work must be expected to take before its progress shows (half a second).
    int progressDelayMs = 500;
    void ShowTilePaletteBar() override;
    void RefreshPaletteBars() override;
    // The Palette menu lists the document's palette files, the remembered one checked.
    void ShowPaletteFiles();
    // Text tool (edit_commands.cpp): the font dialog, or chooseFont in its place when set.
    bool ChooseFont(LogFontRecord& font, bool startFromFont) override;
    std::function<bool(LogFontRecord& font, bool startFromFont)> chooseFont;

  protected:
    // Closing the window leaves the design (CPavelorDoc::OnCloseDocument); when the user
    // cancels its save, the window stays open and the design as it was.
    void closeEvent(QCloseEvent* event) override;

  private:
    QMenu* BuildPopup(const MenuItem& item, QWidget* parent);
    QAction* MakeAction(int command);
    void BuildToolBar();
    void BuildKeys();
    void BuildPaletteBars();
    void BindFrameCommands();
    void LabelPopup(QMenu* menu, const MenuItem& item);
    bool Handles(int command) const;
    // What the commands' marks are read from: the document's state and the frame's.
    CommandContext Context() const;
    // The design palette bar alone, or no bar, in their display modes.
    void ShowDesignPaletteBar();
    void HidePaletteBars();

    CPavelorDoc& doc_;
    CPavelorView* view_ = nullptr;
    CPaletteBar* designBar_ = nullptr;
    CPaletteBar* tileBar_ = nullptr;
    QToolBar* mainToolBar_ = nullptr;
    QToolBar* designBarHolder_ = nullptr;
    QToolBar* tileBarHolder_ = nullptr;
    QLabel* idleText_ = nullptr;  // what the message line shows without a message
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::vector<QMenu*> popups_;  // the top-level menus in menu order
    QStringList recentFiles_;
    QString undoText_;
    bool undoTextSet_ = false;
    std::unique_ptr<QProgressDialog> progress_;
    bool documentClosed_ = false;  // the close path ran: a later close only ends the window
};
