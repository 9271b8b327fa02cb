#include "document/save_dialog.h"
#include "document_test_support.h"
#include "file_test_support.h"
#include "support/fixture_design.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct AnsweringSaveDialog : SaveFileDialog {
    QString answer;
    int asked = 0;
    QString Ask(const QString&) override {
        ++asked;
        return answer;
    }
};

class CloseTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->columns = 3;
        doc->rows = 2;
        doc->undoRaster = DesignFromPicture({"012", "210"});
        doc->designRaster = DesignFromPicture({"012", "210"});
        doc->designLoaded = 1;
        doc->saveDialog = &saveDialog;
        doc->documentName = doc->path = File("design.pv2");
    }
    QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // A last change that was never committed.
    void ChangeWithoutCommit() {
        doc->designRaster.SetTile(0, 0, TileRecord::WholeTile(2));
        doc->undo.imageChanged = 1;
    }
    // The colour of the first tile of a document file as it reads back.
    int FirstTileColour(const QString& path) {
        CPavelorDoc reread;
        TileRecord tile;
        if (!reread.ReadDocumentFile(path) || !reread.undoRaster.GetTile(0, 0, tile)) return -1;
        return tile.colour[0];
    }

    QTemporaryDir dir;
    AnsweringSaveDialog saveDialog;
    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(CloseTest, AnUncommittedChangeIsSavedUnderTheDocumentsOwnName) {
    ChangeWithoutCommit();
    doc->OnCloseDocument();
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_EQ(saveDialog.asked, 0);
    EXPECT_EQ(FirstTileColour(File("design.pv2")), 2);
    // Everything the design held is released.
    EXPECT_EQ(doc->designRaster.data, nullptr);
    EXPECT_EQ(doc->undoRaster.data, nullptr);
    EXPECT_EQ(doc->screenRaster.data, nullptr);
    EXPECT_TRUE(doc->plates.empty());
}

TEST_F(CloseTest, AnUnchangedDesignWritesNothing) {
    doc->OnCloseDocument();
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(File("design.pv2")));
}

TEST_F(CloseTest, ADerivedNameIsWrittenOnlyWhereTheUserSays) {
    struct Case {
        const char* name;
        int answer;          // to the question whether to save
        const char* chosen;  // in the save dialog; empty: cancelled
        bool savedThere;
    };
    const Case cases[] = {
        {"not saved", kMessageCancel, "", false},
        {"save dialog cancelled", kMessageOk, "", false},
        {"saved elsewhere", kMessageOk, "chosen.pv2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A document file beside the imported picture must survive whatever is answered.
        const QString beside = File("photo.pv2");
        {
            QFile old(beside);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("the older design");
        }
        doc->documentName = doc->path = beside;
        doc->nameNeedsConfirming = 1;
        ChangeWithoutCommit();
        window.messages.clear();
        window.answers = {c.answer};
        saveDialog.answer = *c.chosen ? File(c.chosen) : QString();
        doc->OnCloseDocument();
        ASSERT_EQ(window.messages.size(), 1);
        EXPECT_TRUE(window.messages[0].contains(beside));
        EXPECT_EQ(saveDialog.asked, c.answer == kMessageOk ? 1 : 0);
        EXPECT_EQ(ReadAll(beside), QByteArray("the older design"));
        if (c.savedThere) {
            EXPECT_EQ(FirstTileColour(File(c.chosen)), 2);
        }
        saveDialog.asked = 0;
    }
}

TEST_F(CloseTest, AChangedTilePaletteIsOfferedForSaving) {
    doc->tilePaletteChanged = 1;
    window.answers = {kMessageCancel};
    doc->OnCloseDocument();
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0], LoadText(514));
    EXPECT_EQ(doc->tilePaletteChanged, 1);  // not saved: still changed
}

}  // namespace
