// File > Open of a document whose design is larger than the program holds, in the real main
// window: the user is told, the open design stays, and saving it afterwards writes it whole.
#include "document/dialogs/message_box.h"
#include "document/document_limits.h"
#include "support/fixture_document.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QFile>

namespace {

namespace C = CommandId;

using WalkOpenRefusal = WalkTest;

TEST_F(WalkOpenRefusal, AnOversizeDocumentIsRefusedAndTheOpenDesignStays) {
    const QString good = dir.filePath(QStringLiteral("good.pv2"));
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(BuildDocumentFile(DistinctDocumentLayout(23)));
    }
    ASSERT_TRUE(session->OpenDocumentFile(good));
    const std::vector<uint8_t> cells = Cells();
    const int columns = Doc().columns, rows = Doc().rows;
    const QString title = Frame().windowTitle();

    // 4096 x 4096 tiles: each side allowed, twice the tiles in all; the cells are a hole.
    DocumentFileLayout large = DistinctDocumentLayout(23);
    large.columns = large.rows = 4096;
    const QString oversize = dir.filePath(QStringLiteral("large.pv2"));
    ASSERT_TRUE(WriteDocumentWithHollowCells(oversize, large));

    QStringList told;
    Answer<CDlgMessageBox>([&](CDlgMessageBox& box) {
        told << box.message;
        return IDOK;
    });
    bool asked = false;
    WhenAFileDialogShows([&](QFileDialog& dialog) {
        asked = true;
        dialog.selectFile(oversize);
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(Run(C::FileOpen));
    EXPECT_TRUE(asked);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(oversize)) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QString::number(kMaxDesignSide))) << qPrintable(told[0]);
    EXPECT_EQ(Doc().columns, columns);
    EXPECT_EQ(Doc().rows, rows);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(Doc().path, good);
    EXPECT_EQ(Frame().windowTitle(), title);

    // Saved now, the design's file is written whole and opens as it was.
    told.clear();
    ASSERT_TRUE(Run(C::FileSave));
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join('\n'));
    ASSERT_TRUE(session->OpenDocumentFile(good));
    EXPECT_EQ(Doc().columns, columns);
    EXPECT_EQ(Doc().rows, rows);
    EXPECT_EQ(Cells(), cells);
}

}  // namespace
