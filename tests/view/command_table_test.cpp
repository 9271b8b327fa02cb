// The command table: the menu, the tool bars and the keys against the commands they send, the
// shipped texts that label them and the lists filled at run time.
#include "view/commands/command_table.h"
#include "model/text/text_table.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "support/test_folders.h"
#include "support/used_text_ids.h"
#include "view/commands/command_ids.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Calls visit for every item below a pop-up, depth first.
void ForEachItem(const MenuItem& popup, const std::function<void(const MenuItem&)>& visit) {
    // Visits in pre-order, so each pop-up is seen before its own items, and the walk goes down
    // into nested pop-ups to any depth.
    for (const MenuItem& item : popup.items) {
        visit(item);
        if (item.kind == MenuItemKind::Popup) ForEachItem(item, visit);
    }
}

// Lists the command ids of the whole menu in walk order. Separators, lists and pop-ups are left
// out, and duplicates are kept.
std::vector<int> MenuCommands() {
    std::vector<int> commands;
    ForEachItem(MainMenu(), [&](const MenuItem& item) {
        if (item.kind == MenuItemKind::Command) commands.push_back(item.id);
    });
    return commands;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The shipped language files of the build, with the UI language chosen in a test profile.
class ShippedTexts {
  public:
    // Installs the test profile and the build's binary folder, so that loaded texts come from the
    // shipped language files.
    ShippedTexts() {
        SetCurrentProfile(&profile_);
        SetProgramFolder(TestBinFolder());
    }
    // Undoes the constructor in reverse order. It also drops the text tables loaded while the
    // profile was set, so later tests do not see them.
    ~ShippedTexts() {
        ResetTextTables();
        SetProgramFolder(QString());
        SetCurrentProfile(nullptr);
    }
    // Writes the language into the profile, then resets the tables so that the next LoadText reads
    // the newly chosen language.
    void Use(const char* language) {
        profile_.SetString("Narvek", "ThreadLocal", language);
        ResetTextTables();
    }

  private:
    MemoryProfile profile_;
};

// Reads the list of text ids in use into a set, so that each label can be looked up quickly.
std::set<int> UsedTextIds() {
    const std::vector<uint32_t> ids =
        ReadUsedTextIds(TestSourceFolder() + "/resources/lang/used_ids.txt");
    return std::set<int>(ids.begin(), ids.end());
}

}  // namespace

// Plain commands must have positive ids, each used once and outside every range. Ranges must be
// non-empty and must not overlap one another.
TEST(CommandTable, EveryIdNamesOneCommandAndRangesStayApart) {
    std::set<int> singles;
    for (const Command& command : Commands()) {
        EXPECT_GT(command.id, 0);
        // insert reports false in .second when the id is already in the set, which is how a repeat
        // is caught.
        EXPECT_TRUE(singles.insert(command.id).second) << "command " << command.id << " twice";
        for (const CommandRange& range : CommandRanges())
            EXPECT_FALSE(range.contains(command.id)) << "command " << command.id << " in a range";
    }
    const std::span<const CommandRange> ranges = CommandRanges();
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_GT(ranges[i].count, 0);
        for (size_t j = i + 1; j < ranges.size(); ++j)
            EXPECT_TRUE(ranges[i].last() < ranges[j].first || ranges[j].last() < ranges[i].first)
                << "ranges from " << ranges[i].first << " and " << ranges[j].first << " overlap";
    }
}

TEST(CommandTable, MenuItemsAreUniqueKnownCommandsLabelledAsTheirCommand) {
    std::set<int> seen;
    ForEachItem(MainMenu(), [&](const MenuItem& item) {
        if (item.kind == MenuItemKind::Popup) {
            EXPECT_GT(item.textId, 0);
            EXPECT_FALSE(item.items.empty());
        }
        if (item.kind != MenuItemKind::Command) return;
        // Texts are set by command id anywhere in the menu: an id may stand only once.
        EXPECT_TRUE(seen.insert(item.id).second) << "menu item " << item.id << " twice";
        const std::optional<Command> command = FindCommand(item.id);
        // An ASSERT inside the lambda returns only from the lambda. The walk then goes on with the
        // next item.
        ASSERT_TRUE(command.has_value()) << "menu item " << item.id;
        EXPECT_EQ(command->textId, item.textId) << "menu item " << item.id;
        EXPECT_NE(command->owner, CommandOwner::Nobody) << "menu item " << item.id;
    });
    // The pop-ups that the frame and the document reach by position.
    const std::vector<MenuItem>& top = MainMenu().items;
    ASSERT_EQ(top.size(), 8u);
    EXPECT_EQ(top[MenuPosition::Palette].textId, 13);
    EXPECT_EQ(top[MenuPosition::Language].textId, 17);
    EXPECT_EQ(top[MenuPosition::Edit].items[4].textId, 53);  // Mirror
    EXPECT_EQ(top[MenuPosition::Design].items[2].defaultText, std::string("Affiche "));
}

TEST(CommandTable, PaletteFileListHoldsAsManyIdsAsItems) {
    const std::vector<MenuItem>& palette = MainMenu().items[MenuPosition::Palette].items;
    // The fixed items take positions 0 to LastFixedPaletteItem, and the file list comes after them
    // as the last item, hence the +2.
    ASSERT_EQ(int(palette.size()), MenuPosition::LastFixedPaletteItem + 2);
    const MenuItem& list = palette.back();
    ASSERT_EQ(list.kind, MenuItemKind::List);
    EXPECT_EQ(list.id, CommandId::PaletteFileFirst);
    EXPECT_EQ(list.listCount, 32);

    // The palette file range must agree with the list item: it starts at the same id, has the same
    // count and belongs to the document.
    const CommandRange& range = CommandRanges()[kPaletteFileRange];
    EXPECT_EQ(range.first, list.id);
    EXPECT_EQ(range.count, list.listCount);
    EXPECT_EQ(range.owner, CommandOwner::Document);

    struct Case {
        int index;
        int command;
    };
    // Index 0 maps to the first id, 31923, and index 31 maps to 31923 + 31 = 31954. Index 32 and
    // index -1 fall outside the 32 items and give -1. The reverse mapping is checked only for
    // valid indexes.
    for (const Case& c : {Case{0, 31923}, Case{31, 31954}, Case{32, -1}, Case{-1, -1}}) {
        EXPECT_EQ(PaletteFileCommand(c.index), c.command) << "index " << c.index;
        if (c.command > 0) {
            EXPECT_EQ(PaletteFileIndex(c.command), c.index);
        }
    }
    // The id after the last item reaches nothing.
    EXPECT_EQ(PaletteFileIndex(31955), -1);
    // 31922 lies one below the first id, so it too is outside the range.
    EXPECT_EQ(PaletteFileIndex(31922), -1);
    // FindCommand also answers for ids inside a range: 31954 is found with the range's owner,
    // while 31955, one past the end, is not found.
    EXPECT_FALSE(FindCommand(31955).has_value());
    EXPECT_EQ(FindCommand(31954)->owner, CommandOwner::Document);
}

TEST(CommandTable, BarsAndKeysSendKnownCommands) {
    // Both bars are checked. Separators carry no command and are skipped.
    for (std::span<const ToolBarButton> bar : {MainToolBar(), MenuIconBar()}) {
        EXPECT_FALSE(bar.front().IsSeparator());
        for (const ToolBarButton& button : bar) {
            if (!button.IsSeparator()) {
                EXPECT_TRUE(FindCommand(button.command).has_value()) << button.command;
            }
        }
    }
    // An image of the menu icon bar is only seen on a menu item.
    const std::vector<int> menu = MenuCommands();
    for (const ToolBarButton& button : MenuIconBar()) {
        if (!button.IsSeparator()) {
            EXPECT_TRUE(Contains(menu, button.command)) << button.command;
        }
    }
    std::set<int> keys;
    for (const Accelerator& accelerator : Accelerators()) {
        // toCombined packs the key and its modifiers into one int. The same key with different
        // modifiers therefore counts as distinct, while a repeated combination fails.
        EXPECT_TRUE(keys.insert(accelerator.key.toCombined()).second)
            << QKeySequence(accelerator.key).toString().toStdString() << " twice";
        EXPECT_TRUE(FindCommand(accelerator.command).has_value()) << accelerator.command;
    }
    // Insert sends a command that nothing handles.
    const auto insert =
        std::find_if(Accelerators().begin(), Accelerators().end(),
                     [](const Accelerator& a) { return a.key == QKeyCombination(Qt::Key_Insert); });
    // Looking up the owner below is valid only after this check has confirmed that the Insert key
    // is bound.
    ASSERT_NE(insert, Accelerators().end());
    EXPECT_EQ(FindCommand(insert->command)->owner, CommandOwner::Nobody);
}

TEST(CommandTable, EveryToolIsReachable) {
    const std::vector<int> menu = MenuCommands();
    int tools = 0;
    for (const Command& command : Commands()) {
        // Tool commands are those updated as a tool or as "no tool", plus the text tool, which is
        // named by its id.
        if (command.update != CommandUpdate::Tool && command.update != CommandUpdate::ToolNone &&
            command.id != CommandId::TextTool)
            continue;
        ++tools;
        const bool onBar =
            std::any_of(MainToolBar().begin(), MainToolBar().end(),
                        [&](const ToolBarButton& b) { return b.command == command.id; });
        const bool onKey =
            std::any_of(Accelerators().begin(), Accelerators().end(),
                        [&](const Accelerator& a) { return a.command == command.id; });
        // A tool counts as reachable through any one of three routes: the main tool bar, a key, or
        // a menu item.
        EXPECT_TRUE(onBar || onKey || Contains(menu, command.id)) << "tool " << command.id;
    }
    EXPECT_EQ(tools, 16);  // 14 tools, no tool, the text tool
}

TEST(CommandTable, LanguageItemsChooseDistinctLanguages) {
    const std::vector<MenuItem>& items = MainMenu().items[MenuPosition::Language].items;
    ASSERT_EQ(items.size(), 22u);
    std::set<int> languages;
    for (const MenuItem& item : items) {
        // Each language item's text id equals its command id.
        EXPECT_EQ(item.textId, item.id);
        EXPECT_TRUE(languages.insert(LanguageOfCommand(item.id)).second) << item.id;
    }
    // 0 is what LanguageOfCommand gives for a command that chooses no language, as the checks on
    // 133 and FileNew show, so no item may map to it.
    EXPECT_FALSE(languages.count(0));
    EXPECT_EQ(LanguageOfCommand(CommandId::LanguageFrench), 0x40C);
    EXPECT_EQ(LanguageOfCommand(143), 0x180);
    EXPECT_EQ(LanguageOfCommand(133), 0);
    EXPECT_EQ(LanguageOfCommand(CommandId::FileNew), 0);
}

// Every label of the menu and the main tool bar has a text in English and in French, listed
// among the ids in use.
TEST(CommandTable, EveryLabelHasAShippedText) {
    // Each label is paired with a text naming where it appears, used only in failure messages.
    std::vector<std::pair<int, QString>> labels;  // text id, where it labels
    ForEachItem(MainMenu(), [&](const MenuItem& item) {
        if (item.kind == MenuItemKind::Command || item.kind == MenuItemKind::Popup)
            labels.emplace_back(item.textId, QStringLiteral("menu item %1").arg(item.id));
    });
    for (int position = 0; position < 8; ++position)
        labels.emplace_back(MainMenu().items[size_t(position)].textId,
                            QStringLiteral("menu %1").arg(position));
    for (const ToolBarButton& button : MainToolBar())
        if (!button.IsSeparator())
            labels.emplace_back(FindCommand(button.command)->textId,
                                QStringLiteral("button %1").arg(button.command));
    labels.emplace_back(kToolBarCaptionText, QStringLiteral("tool bar caption"));

    const std::set<int> used = UsedTextIds();
    ShippedTexts texts;
    // Every label is checked in both shipped languages. The ShippedTexts destructor restores the
    // global state when the test ends.
    for (const char* language : {"409", "40c"}) {
        texts.Use(language);
        for (const auto& [id, where] : labels) {
            EXPECT_GT(id, 0) << where.toStdString();
            // The tip is the text with its shortcut and ampersands removed. It must keep some
            // characters, so a text made only of a shortcut fails.
            EXPECT_FALSE(ToolTipOfMenuText(LoadText(id)).isEmpty())
                << where.toStdString() << " (text " << id << ") in " << language;
            // Requires the id to be present in the loaded language's own table, in addition to
            // LoadText giving a usable text.
            EXPECT_GE(CurrentTextTable().Find(uint32_t(id)), 0)
                << "text " << id << " missing from " << language;
            EXPECT_TRUE(used.count(id)) << "text " << id << " not in used_ids.txt";
        }
    }
}

// The shortcut a menu text shows is the key that sends its command, in every language and in
// the menu's own default; the help key opens the help as the help topics item does.
TEST(CommandTable, ShortcutsShownAreTheKeys) {
    auto keyOf = [](int command) {
        // Help topics has no key of its own, so it is expected to show the key bound to the help
        // command.
        if (command == CommandId::HelpTopics) command = CommandId::Help;
        for (const Accelerator& a : Accelerators())
            if (a.command == command) return QKeySequence(a.key).toString();
        return QString();
    };
    std::vector<std::pair<int, QString>> defaults;
    ForEachItem(MainMenu(), [&](const MenuItem& item) {
        if (item.kind == MenuItemKind::Command)
            defaults.emplace_back(item.id, QString::fromUtf8(item.defaultText));
    });
    int shown = 0;
    ShippedTexts texts;
    for (const char* language : {"409", "40c"}) {
        texts.Use(language);
        // Both the loaded text and the menu's built-in default text must show exactly the bound
        // key, or show no shortcut when none is bound.
        for (const auto& [command, defaultText] : defaults) {
            const QString key = keyOf(command);
            const QString loaded = LoadText(FindCommand(command)->textId);
            for (const QString& text : {loaded, defaultText}) {
                EXPECT_EQ(ShortcutOfMenuText(text), key)
                    << "command " << command << ": " << text.toStdString();
            }
            // keyOf does not depend on the language, so each pass over the two languages counts
            // the same commands. That gives 14 keyed commands in each pass.
            shown += !key.isEmpty();
        }
    }
    EXPECT_EQ(shown, 2 * 14);
}

TEST(CommandTable, MenuTextsBecomeButtonTips) {
    struct Case {
        const char* text;
        const char* tip;
        const char* shortcut;
    };
    for (const Case& c : {
             // Cases: a tab splits off the shortcut; && stands for a literal &; a lone & before a
             // letter or at the end is dropped; an empty text gives an empty tip and shortcut.
             Case{"&Print...\tCtrl+P", "Print", "Ctrl+P"},
             Case{"Colours + symbols\tF7", "Colours + symbols", "F7"},
             Case{"Salt && &pepper", "Salt & pepper", ""},
             Case{"Zoom in", "Zoom in", ""},
             Case{"Trailing &", "Trailing", ""},
             Case{"", "", ""},
         }) {
        EXPECT_EQ(ToolTipOfMenuText(QString::fromUtf8(c.text)), QString::fromUtf8(c.tip)) << c.text;
        EXPECT_EQ(ShortcutOfMenuText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shortcut))
            << c.text;
    }
}
