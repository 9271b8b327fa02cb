// The command images: one drawn image for every command of the tool bars, each its own, cut
// from the strip at both sizes. The strips are written to pictures/ in the build folder.
#include "support/test_folders.h"
#include "view/commands/command_ids.h"
#include "view/commands/command_table.h"
#include "view/commands/icon_strip.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

namespace {

// The share of a square's pixels that are not transparent.
double Coverage(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 0;
    return double(covered) / (image.width() * image.height());
}

}  // namespace

TEST(CommandIcons, EveryBarCommandHasItsOwnVisibleImage) {
    const QString folder = TestBinFolder() + "/../pictures";
    QDir().mkpath(folder);
    for (int size : {kIconSize, 2 * kIconSize}) {
        const QImage strip = DrawIconStrip(size);
        strip.save(QStringLiteral("%1/icon_strip_%2.png").arg(folder).arg(size));
        const std::vector<QImage> images = CutIconStrip(strip, size);
        ASSERT_EQ(images.size(), IconStripCommands().size());
        std::set<QByteArray> distinct;
        for (size_t i = 0; i < images.size(); ++i) {
            const int command = IconStripCommands()[i];
            EXPECT_GT(Coverage(images[i]), 0.2) << "command " << command << " at " << size;
            const QByteArray bytes(reinterpret_cast<const char*>(images[i].constBits()),
                                   images[i].sizeInBytes());
            EXPECT_TRUE(distinct.insert(bytes).second) << "command " << command << " at " << size;
        }
    }
    for (std::span<const ToolBarButton> bar : {MainToolBar(), MenuIconBar()}) {
        for (const ToolBarButton& button : bar) {
            if (button.IsSeparator()) continue;
            EXPECT_GE(IconIndex(button.command), 0) << button.command;
            const QIcon icon = CommandIcon(button.command);
            ASSERT_FALSE(icon.isNull()) << button.command;
            EXPECT_EQ(icon.availableSizes().size(), 2) << button.command;
        }
    }
}

// No image is drawn for a command of no bar, and every command of a bar has one drawn.
TEST(CommandIcons, ArtExistsExactlyForTheStrip) {
    QImage scratch(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    for (const Command& command : Commands())
        EXPECT_EQ(PaintCommandIcon(painter, command.id, kIconSize), IconIndex(command.id) >= 0)
            << command.id;
    EXPECT_TRUE(CommandIcon(CommandId::AppExit).isNull());
    EXPECT_EQ(IconIndex(0), -1);
}

// The menu shows images for the items of the menu icon bar only: the tool bar's colours and
// symbols button keeps its image off the Design menu's item.
TEST(CommandIcons, MenuItemsShowTheMenuIconBarsImages) {
    struct Case {
        int command;
        bool shown;
    };
    for (const Case& c :
         {Case{CommandId::FileSave, true}, Case{CommandId::LanguageSpanish, true},
          Case{CommandId::HelpTopics, true}, Case{CommandId::DisplayColoursAndSymbols, false},
          Case{CommandId::ZoomIn, false}, Case{0, false}})
        EXPECT_EQ(ShowsIconInMenu(c.command), c.shown) << c.command;
}

TEST(CommandIcons, CuttingDropsAPartialSquare) {
    const QImage strip(50, 16, QImage::Format_ARGB32);
    EXPECT_EQ(CutIconStrip(strip, 16).size(), 3u);
    EXPECT_TRUE(CutIconStrip(strip, 0).empty());
    EXPECT_TRUE(CutIconStrip(QImage(), 16).empty());
}
