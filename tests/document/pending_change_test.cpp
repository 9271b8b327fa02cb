// Commit's copy of a declared block: the undo copy ends as a full copy would leave it, a write
// outside the block is reported by the check, and whatever resets the pending change (or
// changes the design's size) brings back the full copy.
#include "document_test_support.h"
#include "support/fixture_design.h"
#include "support/pending_change_check.h"

#include <functional>
#include <string>
#include <vector>

namespace {

const bool kCheckOn = SwitchOnPendingChangeCheck();

const std::vector<std::string> kPicture = {"012345", "123450", "234501", "345012", "450123"};

std::vector<uint8_t> Cells(const CTileRaster& r) {
    return std::vector<uint8_t>(r.data, r.data + r.ByteCount());
}

class PendingChangeTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(kCheckOn);
        doc = std::make_unique<CPavelorDoc>(&window);
        Load(kPicture);
    }
    void Load(const std::vector<std::string>& picture, bool commit = true) {
        doc->columns = int(picture[0].size());
        doc->rows = int(picture.size());
        doc->undoRaster = DesignFromPicture(picture);
        doc->designRaster = DesignFromPicture(picture);
        doc->designColourCount = 6;
        doc->designLoaded = 1;
        if (commit) doc->Commit();
    }
    // A tool's write: the tile changes (texture values too) and the change is pending.
    void Write(int column, int row) {
        TileRecord t = TileRecord::WholeTile(7);
        t.texture[2] = 9;
        doc->designRaster.SetTile(column, row, t);
        doc->undo.imageChanged = 1;
    }
    // Commits and expects the undo copy to be the working design, cell for cell.
    void ExpectCommittedWhole() {
        const std::vector<uint8_t> design = Cells(doc->designRaster);
        doc->Commit();
        EXPECT_EQ(Cells(doc->undoRaster), design);
        EXPECT_EQ(Cells(doc->designRaster), design);
    }

    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(PendingChangeTest, ACommitOfTheDeclaredBlockLeavesWhatAFullCopyWould) {
    struct Case {
        const char* name;
        std::vector<CRect> declared;  // each widens the pending change, and its tiles are written
    };
    const Case cases[] = {
        {"one inner tile", {{2, 2, 3, 3}}},
        {"the first tile", {{0, 0, 1, 1}}},
        {"the last tile", {{5, 4, 6, 5}}},
        {"two far tiles: their hull", {{0, 4, 1, 5}, {5, 0, 6, 1}}},
        {"a whole row", {{0, 3, 6, 4}}},
        {"a block beyond the design's corner", {{-2, -1, 2, 2}}},
        {"a block beyond the far corner", {{4, 3, 9, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kPicture);
        const int breaches = CPavelorDoc::PendingCheck().breaches;
        doc->NarrowPendingChange();
        for (const CRect& r : c.declared) {
            doc->WidenPendingChange(r);
            for (int row = std::max(r.top, 0); row < std::min(r.bottom, doc->rows); ++row)
                for (int column = std::max(r.left, 0); column < std::min(r.right, doc->columns);
                     ++column)
                    Write(column, row);
        }
        ExpectCommittedWhole();
        EXPECT_EQ(CPavelorDoc::PendingCheck().breaches, breaches);
    }
}

// The check itself: a write the tool did not declare is reported at its first differing cell.
TEST_F(PendingChangeTest, TheCheckReportsAWriteOutsideTheDeclaredBlock) {
    CPavelorDoc::PendingChangeCheck& check = CPavelorDoc::PendingCheck();
    const auto kept = check.report;
    std::vector<QString> reported;
    check.report = [&](const QString& breach) { reported.push_back(breach); };
    const int breaches = check.breaches;
    doc->NarrowPendingChange();
    doc->WidenPendingChange({1, 1, 2, 2});
    Write(1, 1);
    Write(4, 3);
    doc->Commit();
    check.report = kept;
    EXPECT_EQ(check.breaches, breaches + 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("(18, 12)"))) << reported[0].toStdString();
}

// After each of these the next Commit copies the whole design again, whatever a click had
// declared before.
TEST_F(PendingChangeTest, EveryResetLeavesTheWholeDesignPending) {
    const std::vector<std::pair<const char*, std::function<void()>>> resets = {
        {"commit", [this] { doc->Commit(); }},
        {"undo", [this] { doc->OnEditUndo(); }},
        {"reset of the undo copy", [this] { doc->ResetUndoRaster(); }},
        {"a design of another size, not committed",
         [this] {
             Load({"0123450", "1234501", "2345012", "3450123", "4501234"}, false);
         }},
    };
    for (const auto& [name, reset] : resets) {
        SCOPED_TRACE(name);
        Load(kPicture);
        doc->NarrowPendingChange();
        doc->WidenPendingChange({0, 0, 1, 1});
        Write(0, 0);
        reset();
        Write(doc->columns - 1, 2);
        ExpectCommittedWhole();
    }
}

}  // namespace
