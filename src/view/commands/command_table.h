// The command vocabulary of the program as plain data: every command with the object that
// handles it and the state its enabled and checked marks read; the main menu as a tree; the
// main tool bar and the menu icon bar; the keys. The main frame turns it into menus, actions
// and a tool bar; nothing here needs a window.
#pragma once

#include "model/raster/numeric.h"
#include "model/palette/symbol_images.h"

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// Which object's handler a command reaches (the route runs view, document, frame, application).
enum class CommandOwner {
    Application,
    Frame,
    Document,
    View,
    Nobody,  // the command reaches no handler and does nothing
};

// Which state enables and checks a command. "Design" stands for a design being loaded.
enum class CommandUpdate {
    None,                // no update rule: always enabled, never checked
    RecentFile,          // enabled when its entry of the recent-file list holds a file
    NeedsDesign,         // enabled with a design
    Undo,                // enabled when the design or an edit changed since the undo point
    TriangleGeneration,  // enabled with a design in the Squares pattern
    TexturedTiles,       // enabled with a design; checked when textured tiles are on
    Joints,              // enabled with a design; checked when the joints are shown
    PlateOutlines,       // enabled with a design; checked when the plate outlines are shown
    Rulers,              // enabled with a design; checked when the rulers flag is set
    SymbolDisplay,       // enabled with a design; checked when the display is Command::display
    Tool,                // enabled with a design; checked when the command's own tool is on
    ToolNone,            // enabled with a design; checked with a design and no tool on
    Copy,                // enabled with a design and the selection tool on
    Paste,               // enabled with a design, the selection tool on and a copy made
    Mirror,              // enabled with a design and a selection with a width and a height
    Pattern,             // enabled with a design; checked when the pattern is Command::pattern
    TilePaletteBar,      // enabled with a design; checked when the tile bar shows in its mode
    DesignPaletteBar,    // enabled with a design; checked when the design bar shows
    NoPaletteBar,        // enabled with a design; checked when neither bar shows
    OverlayMarks,        // enabled with a design; checked when labels are drawn on swatches
    Language,            // always enabled; checked when the UI language is Command::language
    PaletteFile,         // always enabled; checked when it is the palette item of lastPalCheck
};

struct Command {
    int id = 0;
    CommandOwner owner = CommandOwner::Nobody;
    CommandUpdate update = CommandUpdate::None;
    // The UI text that labels it: its menu item, else its tool-bar button's tip; -1 for none.
    int textId = -1;
    // Routed to a handler that does nothing.
    bool emptyHandler = false;
    PavingPattern pattern = PavingPattern::Squares;  // CommandUpdate::Pattern
    SymbolDisplay display = SymbolDisplay::Colours;  // CommandUpdate::SymbolDisplay
    int language = 0;                                // CommandUpdate::Language: a language id
};

// A run of ids that share one handler receiving the command id.
struct CommandRange {
    int first = 0;
    int count = 0;
    CommandOwner owner = CommandOwner::Nobody;
    CommandUpdate update = CommandUpdate::None;

    int last() const { return first + count - 1; }
    bool contains(int id) const { return id >= first && id < first + count; }
};

// Every single command: every menu item, button and key, and the few the program sends itself.
std::span<const Command> Commands();
// The palette files, the two palette bars' buttons and the recent files.
std::span<const CommandRange> CommandRanges();
inline constexpr int kPaletteFileRange = 0;
inline constexpr int kDesignPaletteButtonRange = 1;
inline constexpr int kTilePaletteButtonRange = 2;
inline constexpr int kRecentFileRange = 3;

// The command of an id, a single command or one of a range's; nothing for an unknown id.
std::optional<Command> FindCommand(int id);

// The command of the index-th palette-file item of the Palette menu (0-based), -1 outside the
// list; and back, -1 for an id that names no palette-file item.
int PaletteFileCommand(int index);
int PaletteFileIndex(int command);

// The language id a language command chooses; 0 for any other id.
int LanguageOfCommand(int command);

// The main menu. Positions count separators from 0; the frame and the document address the
// pop-ups by position.
enum class MenuItemKind {
    Command,
    Separator,
    Popup,
    List,  // the place of a list filled at run time: up to listCount ids from id on
};

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Separator;
    int id = 0;       // Command: its id; List: the first id of the list
    int textId = -1;  // Command, Popup: the UI text that labels it
    // The label before the UI texts are applied, as the menu resource holds it ("\t" is a
    // tab, the shortcut shown at the right); UTF-8.
    const char* defaultText = "";
    std::vector<MenuItem> items;  // Popup
    int listCount = 0;            // List
};

namespace MenuPosition {
inline constexpr int File = 0;
inline constexpr int Edit = 1;
inline constexpr int Processing = 2;
inline constexpr int Palette = 3;
inline constexpr int Paving = 4;
inline constexpr int Design = 5;
inline constexpr int Language = 6;
inline constexpr int Help = 7;
// The Palette menu's palette-file items follow this position.
inline constexpr int LastFixedPaletteItem = 4;
}  // namespace MenuPosition

// The pop-up holding the eight top-level menus (its own label is empty). The Edit pop-up is
// also the view's context menu inside the selection.
const MenuItem& MainMenu();

// A tool-bar position: a command, or a separator (command 0).
struct ToolBarButton {
    int command = 0;
    bool IsSeparator() const { return command == 0; }
};

// The main tool bar, left to right, separators included; its caption is UI text 909.
std::span<const ToolBarButton> MainToolBar();
inline constexpr int kToolBarCaptionText = 909;
// The menu icon bar, never shown: a menu item whose command is on it shows that image.
std::span<const ToolBarButton> MenuIconBar();
// Whether the menu item of a command shows its image (its command is on the menu icon bar).
bool ShowsIconInMenu(int command);

// The commands of the icon strip in strip order, each once: the main tool bar's, then the
// menu icon bar's others.
std::span<const int> IconStripCommands();
// The position of a command's image in the icon strip, -1 when it has none.
int IconIndex(int command);

// A key and the command it sends.
struct Accelerator {
    QKeyCombination key;
    int command = 0;
};
std::span<const Accelerator> Accelerators();

// The platform's standard keys that commands answer beside the program's own keys, as desktop
// programs do: Quit and Save As.
struct StandardKeyCommand {
    QKeySequence::StandardKey key;
    // The key desktop programs on Linux use for it, for a platform that names none.
    QKeyCombination usual;
    int command = 0;
};
std::span<const StandardKeyCommand> StandardKeyCommands();
// The sequences of a standard key on this platform, or its usual key where the platform has
// none.
QList<QKeySequence> StandardKeySequences(const StandardKeyCommand& standard);

// The shortcut shown at the right of a menu text (after the tab), empty when it has none.
QString ShortcutOfMenuText(const QString& text);
// A menu text as a button tip: without the shortcut, the mnemonic marks ("&&" stays one "&")
// and a trailing "...".
QString ToolTipOfMenuText(const QString& text);
