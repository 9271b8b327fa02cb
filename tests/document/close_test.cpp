#include "document_test_support.h"
#include "file_test_support.h"
#include "support/fixture_design.h"
#include "support/scripted_save_dialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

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
    void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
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
    // The design is still open and holds the change, still to be saved.
    void ExpectTheChangedDesignOpen() {
        ASSERT_NE(doc->designRaster.data, nullptr);
        EXPECT_EQ(PictureOfDesign(doc->designRaster)[0], "212");
        EXPECT_EQ(doc->needsSaving, 1);
        EXPECT_EQ(doc->designLoaded, 1);
    }

    QTemporaryDir dir;
    ScriptedSaveDialog saveDialog;
    std::unique_ptr<CPavelorDoc> doc;
};

// A changed design asks before it is left: Yes saves it under its own name (an uncommitted
// last change with it), No leaves the file as it was, Cancel keeps the design open with its
// last change still pending and undoable.
TEST_F(CloseTest, AChangedDesignAsksToBeSavedLeftUnsavedOrKept) {
    struct Case {
        const char* name;
        int answer;
        bool closed;
        int savedColour;  // the first tile in the design's file afterwards; -1: untouched
    };
    const Case cases[] = {
        {"yes: saved", kMessageOk, true, 2},
        {"no: left unsaved", kMessageNo, true, -1},
        {"cancel: kept", kMessageCancel, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QString own = File("design.pv2");
        Write(own, "previous design");
        ChangeWithoutCommit();
        window.messages.clear();
        window.messageKinds.clear();
        window.answers = {c.answer};
        EXPECT_EQ(doc->OnCloseDocument(), c.closed);
        ASSERT_EQ(window.messages.size(), 1);
        EXPECT_EQ(window.messages[0], LoadText(2272).arg("design.pv2"));
        EXPECT_EQ(window.messageKinds[0], MessageKind::SaveChanges);
        EXPECT_TRUE(saveDialog.proposals.isEmpty());
        if (c.savedColour >= 0)
            EXPECT_EQ(FirstTileColour(own), c.savedColour);
        else
            EXPECT_EQ(ReadAll(own), QByteArray("previous design"));
        if (c.closed) {
            // Everything the design held is released.
            EXPECT_EQ(doc->designRaster.data, nullptr);
            EXPECT_EQ(doc->undoRaster.data, nullptr);
            EXPECT_EQ(doc->screenRaster.data, nullptr);
            EXPECT_TRUE(doc->plates.empty());
        } else {
            ASSERT_NE(doc->designRaster.data, nullptr);
            EXPECT_EQ(PictureOfDesign(doc->designRaster)[0], "212");
            EXPECT_EQ(PictureOfDesign(doc->undoRaster)[0], "012");
            EXPECT_TRUE(doc->OnUpdateEditUndo());
            doc->OnEditUndo();
            EXPECT_EQ(PictureOfDesign(doc->designRaster)[0], "012");
        }
    }
}

TEST_F(CloseTest, AnUnchangedDesignAsksNothingAndWritesNothing) {
    EXPECT_TRUE(doc->OnCloseDocument());
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(File("design.pv2")));
}

// An imported picture's design is named after the picture; a document file of that name
// beside the picture is another design. Only the save dialog says where it goes, and a Cancel
// there keeps the design open, as it was.
TEST_F(CloseTest, AMadeUpNameGoesThroughTheSaveDialog) {
    struct Case {
        const char* name;
        const char* chosen;  // in the save dialog; empty: cancelled
        bool closed;
    };
    const Case cases[] = {
        {"save dialog cancelled", "", false},
        {"saved elsewhere", "chosen.pv2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QString beside = File("photo.pv2");
        Write(beside, "the older design");
        doc->documentName = doc->path = beside;
        doc->nameNeedsConfirming = 1;
        ChangeWithoutCommit();
        window.messages.clear();
        saveDialog.proposals.clear();
        saveDialog.answer = *c.chosen ? File(c.chosen) : QString();
        EXPECT_EQ(doc->OnCloseDocument(), c.closed);
        EXPECT_EQ(saveDialog.proposals, QStringList{beside});
        EXPECT_EQ(window.messages, QStringList{LoadText(2272).arg("photo.pv2")});
        EXPECT_EQ(ReadAll(beside), QByteArray("the older design"));
        if (c.closed) {
            EXPECT_EQ(FirstTileColour(File(c.chosen)), 2);
            EXPECT_EQ(doc->designRaster.data, nullptr);
        } else {
            ExpectTheChangedDesignOpen();
            EXPECT_EQ(doc->documentName, beside);
        }
    }
}

// A save that fails is reported, and the design is not left: closing it then would lose it.
TEST_F(CloseTest, ADesignThatCannotBeSavedStaysOpen) {
    struct Case {
        const char* name;
        bool readOnly;     // the design's own file may not be written
        size_t diskSpace;  // bytes the disk takes before it is full; 0: no limit
    };
    const Case cases[] = {
        {"read-only file", true, 0},
        {"full disk", false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QString own = File("design.pv2");
        QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Write(own, "previous design");
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner));
        }
        if (c.diskSpace) {
            doc->fileSink = [limit = c.diskSpace](QIODevice& device) {
                return std::make_unique<FailingSink>(device, limit);
            };
        }
        ChangeWithoutCommit();
        window.messages.clear();
        EXPECT_FALSE(doc->OnCloseDocument());
        // The question, answered Yes, then the failure.
        EXPECT_EQ(window.messages.size(), 2);
        EXPECT_TRUE(saveDialog.proposals.isEmpty());
        EXPECT_EQ(ReadAll(own), QByteArray("previous design"));
        ExpectTheChangedDesignOpen();

        // Once the file can be written, closing saves the design there.
        doc->fileSink = nullptr;
        QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_TRUE(doc->OnCloseDocument());
        EXPECT_EQ(FirstTileColour(own), 2);
    }
}

// After Save As the design lives in the file chosen: closing saves the later change there,
// and the file it was opened from keeps what it held.
TEST_F(CloseTest, AfterSaveAsClosingSavesInTheNewFile) {
    const QString opened = File("design.pv2");
    Write(opened, "as opened");
    const QString copy = File("copy.pv2");
    saveDialog.answer = copy;
    ASSERT_TRUE(doc->OnFileSaveAs());
    EXPECT_EQ(doc->title, "copy.pv2");
    ChangeWithoutCommit();
    saveDialog.proposals.clear();
    EXPECT_TRUE(doc->OnCloseDocument());
    EXPECT_TRUE(saveDialog.proposals.isEmpty());
    EXPECT_EQ(FirstTileColour(copy), 2);
    EXPECT_EQ(ReadAll(opened), QByteArray("as opened"));
}

TEST_F(CloseTest, AChangedTilePaletteIsOfferedForSaving) {
    doc->tilePaletteChanged = 1;
    window.answers = {kMessageCancel};
    EXPECT_TRUE(doc->OnCloseDocument());
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0], LoadText(514));
    EXPECT_EQ(doc->tilePaletteChanged, 1);  // not saved: still changed
}

}  // namespace
