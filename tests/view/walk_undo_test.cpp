// Undo of the commands that change the grid's size, through the real main window: the resize,
// Add rows/columns and Delete rows/columns each name themselves in the Undo item, and Undo
// gives back the design as it was, so that a save after the Undo writes the very file a save
// before the command wrote.
#include "document/dialogs/fusion.h"
#include "document/dialogs/rows_columns.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFile>

#include <functional>

namespace {

namespace C = CommandId;

// Stripes of three colours, with a dot of a colour of its own on every odd column of the first
// row: the resampling of a shrink skips them, and the colours left are numbered again.
QString WriteDottedStripes(const QString& path, int width, int height) {
    static const QRgb stripes[] = {0xd03020, 0x20a040, 0x2040c0};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, stripes[x / 3 % 3]);
    for (int x = 1; x < width; x += 2) image.setPixel(x, 0, qRgb(250, 10 * x, 200 - 5 * x));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

class WalkUndoTest : public WalkTest {
  protected:
    // The design saved where the walk says, its bytes as written.
    QByteArray SaveAs(const char* name) {
        saveAs.path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(Run(C::FileSaveAs));
        QFile file(saveAs.path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << saveAs.path.toStdString();
        return file.readAll();
    }
    // The zoom buttons pressed until the zoom is reached.
    void ZoomTo(int zoom) {
        while (Doc().zoom < zoom) {
            ASSERT_TRUE(Run(C::ZoomIn));
        }
        while (Doc().zoom > zoom) {
            ASSERT_TRUE(Run(C::ZoomOut));
        }
    }
    QString UndoText() { return Frame().Action(C::Undo)->text(); }
};

TEST_F(WalkUndoTest, UndoOfAResizeOrOfRowsAndColumnsGivesBackTheFileAsItWas) {
    const QString picture = WriteDottedStripes(dir.filePath(QStringLiteral("dots.png")), 24, 16);
    const auto resize = [this](float times, int side = 0) {
        Answer<CFusion>([times, side](CFusion& d) {
            d.size *= times;
            d.measuredSide = side;
            return IDOK;
        });
        return C::Resize;
    };
    const auto sides = [this](int top, int bottom, int left, int right) {
        Answer<CLC>([=](CLC& d) {
            d.top = top > 0;
            d.topCount = top;
            d.bottom = bottom > 0;
            d.bottomCount = bottom;
            d.left = left > 0;
            d.leftCount = left;
            d.right = right > 0;
            d.rightCount = right;
            return IDOK;
        });
    };
    const struct {
        const char* name;
        int zoom;  // reached with the zoom buttons before the command
        std::function<int()> command;
        int undoText;
        int columns, rows;  // after the command
        int jointsShown;     // after the command
    } cases[] = {
        {"a resize to half the width", 6, [&] { return resize(0.5f); }, 871, 12, 8, 1},
        {"a resize to two thirds at zoom 2", 2, [&] { return resize(2.0f / 3); }, 871, 16, 10,
         1},
        {"a resize to 12 times the width", 10, [&] { return resize(12.0f); }, 871, 288, 192, 0},
        {"rows and columns added", 8,
         [&] {
             sides(2, 1, 0, 3);
             return C::AddRowsColumns;
         },
         878, 27, 19, 1},
        {"rows and columns deleted", 8,
         [&] {
             sides(5, 0, 4, 1);
             return C::DeleteRowsColumns;
         },
         879, 19, 11, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session->OpenDocumentFile(picture));
        ASSERT_EQ(Doc().columns, 24);
        if (!Doc().jointsShown) {
            ASSERT_TRUE(Run(C::ToggleJoints));
        }
        ZoomTo(c.zoom);
        const int jointsBefore = Doc().jointsShown;
        const int hiddenBefore = Doc().jointsHiddenByZoom;
        const QByteArray before = SaveAs("before.pv2");

        ASSERT_TRUE(Run(c.command()));
        EXPECT_EQ(Doc().columns, c.columns);
        EXPECT_EQ(Doc().rows, c.rows);
        EXPECT_EQ(Doc().jointsShown, c.jointsShown);
        EXPECT_EQ(UndoText(), LoadText(c.undoText));
        EXPECT_TRUE(Frame().Action(C::Undo)->isEnabled());
        Screenshot(QStringLiteral("walk_undo_%1.png").arg(c.undoText));

        ASSERT_TRUE(Run(C::Undo));
        EXPECT_EQ(Doc().columns, 24);
        EXPECT_EQ(Doc().zoom, c.zoom);
        EXPECT_EQ(Doc().jointsShown, jointsBefore);
        EXPECT_EQ(Doc().jointsHiddenByZoom, hiddenBefore);
        EXPECT_EQ(UndoText(), LoadText(870));
        EXPECT_FALSE(Frame().Action(C::Undo)->isEnabled());
        EXPECT_EQ(SaveAs("after.pv2"), before);
    }
}

}  // namespace
