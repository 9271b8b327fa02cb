// The main tool bar, the menu icon bar, the icon strip's order, the keys and the standard keys.
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"

#include <algorithm>
#include <array>

namespace {

namespace C = CommandId;

// A button with command 0; StripOrder skips it through IsSeparator, and ShowsIconInMenu and
// IconIndex refuse 0, so a separator never counts as an icon.
constexpr ToolBarButton kSeparator{0};

// Positions 0 to 29 are the ones the rest of the program counts on; the tools that have no
// menu item follow them, so that every tool can be reached.
constexpr auto kMainToolBar = std::to_array<ToolBarButton>({
    {C::FileNew},
    {C::FileOpen},
    {C::FilePrint},
    kSeparator,
    {C::Undo},
    kSeparator,
    {C::ZoomIn},
    {C::ZoomOut},
    kSeparator,
    {C::ToggleJoints},
    {C::TogglePlates},
    {C::DisplayColoursAndSymbols},
    kSeparator,
    {C::ToolSelection},
    kSeparator,
    {C::ToolCutWhole},
    {C::ToolCutHalves},
    {C::ToolCutDiagonal},
    {C::ToolCutQuarters},
    {C::ToolCutTriangles},
    kSeparator,
    {C::ToolBlend},
    {C::ToolRemoveRestore},
    {C::ToolFill},
    kSeparator,
    {C::ToolRecolour},
    kSeparator,
    {C::ToolEraser},
    kSeparator,
    {C::TextTool},
    kSeparator,
    {C::ToolNone},
    {C::ToolMeasureWidth},
    {C::ToolMeasureHeight},
    {C::ToolTexture},
});

// Spanish (149) stands twice; the menu shows its first image.
constexpr auto kMenuIconBar = std::to_array<ToolBarButton>({
    {C::FileNew},
    {C::FileOpen},
    {C::FileSave},
    {C::FilePrint},
    kSeparator,
    {C::Undo},
    kSeparator,
    {C::EditCopy},
    {C::EditPaste},
    kSeparator,
    {C::PatternSquares},
    {C::PatternSquares45},
    {C::PatternCrossedJoints},
    {C::PatternTriangles},
    {C::PatternCircles},
    {C::PatternHexagons},
    {C::PatternScales2},
    {C::PatternScales1},
    kSeparator,
    {130},
    {131},
    {149},
    {132},
    {134},
    {137},
    {138},
    {139},
    {140},
    {135},
    {141},
    {142},
    {145},
    {146},
    {144},
    {143},
    {136},
    {147},
    {148},
    {149},
    {150},
    {151},
    {152},
    kSeparator,
    {C::About},
    {C::HelpTopics},
});

// Joins the main tool bar and then the menu icon bar, dropping separators and repeats, so each
// command's place is that of its first appearance; FileNew and FileOpen of the menu bar are
// skipped because the main bar already gave them.
std::vector<int> StripOrder() {
    std::vector<int> commands;
    using Bar = std::span<const ToolBarButton>;
    // The main bar goes first, so its commands keep the lowest places in the strip and its order
    // is unchanged by the menu bar.
    for (Bar bar : {Bar(kMainToolBar), Bar(kMenuIconBar)}) {
        for (const ToolBarButton& button : bar) {
            // The linear search keeps only the first of any command listed twice, so the repeated
            // id in the menu bar takes one place.
            if (!button.IsSeparator() &&
                std::find(commands.begin(), commands.end(), button.command) == commands.end())
                commands.push_back(button.command);
        }
    }
    return commands;
}

// Each entry binds a fixed key combination to a command.
constexpr auto kAccelerators = std::to_array<Accelerator>({
    {QKeyCombination(Qt::ControlModifier, Qt::Key_N), C::FileNew},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_O), C::FileOpen},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_S), C::FileSave},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_P), C::FilePrint},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_Z), C::Undo},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_C), C::EditCopy},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_V), C::EditPaste},
    {QKeyCombination(Qt::Key_F2), C::ShowTilePalette},
    {QKeyCombination(Qt::Key_F3), C::ShowDesignPalette},
    {QKeyCombination(Qt::Key_F4), C::OverlayMarks},
    {QKeyCombination(Qt::Key_F5), C::DisplayColours},
    {QKeyCombination(Qt::Key_F6), C::DisplaySymbols},
    {QKeyCombination(Qt::Key_F7), C::DisplayColoursAndSymbols},
    {QKeyCombination(Qt::Key_Insert), C::InsertKey},
    // The help key: help on the window, which opens the help folder of the UI language.
    {QKeyCombination(Qt::Key_F1), C::Help},
});

// Each entry pairs a platform standard key with the combination to use where the platform gives
// that standard key no binding, and the command it runs.
constexpr auto kStandardKeyCommands = std::to_array<StandardKeyCommand>({
    {QKeySequence::Quit, QKeyCombination(Qt::ControlModifier, Qt::Key_Q), C::AppExit},
    {QKeySequence::SaveAs, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S),
     C::FileSaveAs},
    {QKeySequence::ZoomIn, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), C::ZoomIn},
    {QKeySequence::ZoomOut, QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), C::ZoomOut},
});

}  // namespace

std::span<const ToolBarButton> MainToolBar() {
    return kMainToolBar;
}

std::span<const ToolBarButton> MenuIconBar() {
    return kMenuIconBar;
}

// Linear search of the menu icon bar; 0 is refused first so a separator is never reported as a
// command with an icon.
bool ShowsIconInMenu(int command) {
    return command != 0 && std::any_of(kMenuIconBar.begin(), kMenuIconBar.end(),
                                       [command](const ToolBarButton& button) {
                                           return button.command == command;
                                       });
}

std::span<const int> IconStripCommands() {
    // Built once, on the first call, and kept for the life of the program, so the returned span
    // stays valid.
    static const std::vector<int> commands = StripOrder();
    return commands;
}

// The command's place in the icon strip, or -1 for 0 and for commands on neither bar.
int IconIndex(int command) {
    const std::span<const int> strip = IconStripCommands();
    const auto found = std::find(strip.begin(), strip.end(), command);
    return command != 0 && found != strip.end() ? int(found - strip.begin()) : -1;
}

std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}

std::span<const StandardKeyCommand> StandardKeyCommands() {
    return kStandardKeyCommands;
}

QList<QKeySequence> StandardKeySequences(const StandardKeyCommand& standard) {
    // The platform's own bindings for the standard key, which may be several or none.
    QList<QKeySequence> sequences = QKeySequence::keyBindings(standard.key);
    // With no platform binding the usual combination stands alone, so the list is never empty.
    if (sequences.isEmpty()) sequences.append(QKeySequence(standard.usual));
    return sequences;
}

// Menu text carries its shortcut after a tab: "Save\tCtrl+S" gives "Ctrl+S"; text without a tab
// gives an empty string.
QString ShortcutOfMenuText(const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1).trimmed();
}

QString ToolTipOfMenuText(const QString& text) {
    // With no tab, indexOf gives -1 and left(-1) keeps the whole text.
    const QString label = text.left(text.indexOf(QLatin1Char('\t')));
    QString tip;
    tip.reserve(label.size());
    // A single & marks a mnemonic and is dropped; && stands for a literal & and becomes one.
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&')) {
            // The pre-increment steps over the second & so it is not read again as a marker.
            if (i + 1 < label.size() && label[i + 1] == QLatin1Char('&')) tip += label[++i];
            continue;
        }
        tip += label[i];
    }
    // A trailing ellipsis is dropped before trimming: "&Save As...\tCtrl+Shift+S" gives "Save As".
    if (tip.endsWith(QStringLiteral("..."))) tip.chop(3);
    return tip.trimmed();
}
