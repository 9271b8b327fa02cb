// The help and web commands (addresses from the profile, pages by UI language, every refusal
// told) and the gallery (what may be deleted, the current entry, the save before a change).
#include "document/gallery.h"
#include "document/help_commands.h"
#include "document/save_dialog.h"
#include "document_test_support.h"
#include "support/fixture_design.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// openPage is replaced so each page handed on is recorded in opened, and it returns opens, so a
// test can make the opening fail.
class HelpCommandsTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->openPage = [this](const QUrl& page) {
            opened.append(page);
            return opens;
        };
    }
    // Web addresses are kept in the profile's web address section, one under each key.
    void SetAddress(const QString& key, const QString& address) {
        profile.SetString(kWebAddressSection, key, address);
    }

    std::unique_ptr<CPavelorDoc> doc;
    QList<QUrl> opened;
    bool opens = true;
};

TEST_F(HelpCommandsTest, ForumOfTheUiLanguage) {
    // Every forum key gets an address ending in that key, so the opened address shows which key
    // was chosen.
    const char* const keys[] = {"forum", "forum_fr", "forum_es", "forum_it", "forum_de"};
    for (const char* key : keys)
        SetAddress(QLatin1String(key), QStringLiteral("https://forum.example.org/%1").arg(QLatin1String(key)));
    struct Case {
        const char* language;
        const char* key;
    };
    // Four language codes have a forum of their own; every other code here falls back to the plain
    // forum key.
    const Case cases[] = {
        {"40c", "forum_fr"}, {"40a", "forum_es"}, {"410", "forum_it"}, {"407", "forum_de"},
        {"409", "forum"},    {"80a", "forum"},    {"c0c", "forum"},    {"180", "forum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(QLatin1String(c.language));
        opened.clear();
        doc->OnHelpForums();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toString().toStdString(),
                  "https://forum.example.org/" + std::string(c.key));
    }
    EXPECT_TRUE(window.messages.isEmpty()) << window.messages.join('|').toStdString();
}

TEST_F(HelpCommandsTest, WebSiteOpensItsAddress) {
    // The spaces around the address are trimmed, and its query, with its & and =, is kept as it
    // is.
    SetAddress(kWebSiteKey, QStringLiteral(" https://www.example.org/pavelor?a=1&b=2 "));
    doc->OnHelpWebSite();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://www.example.org/pavelor?a=1&b=2"));
    EXPECT_TRUE(window.messages.isEmpty());
}

// An address that is missing, empty or no web page is never handed on: a message says why.
TEST_F(HelpCommandsTest, AnAddressThatIsNoWebPageIsNotOpened) {
    struct Case {
        const char* address;  // nullptr: not in the profile
        int message;
    };
    // Not set, empty or blank gives the first message; a file, script, bare path, schemeless,
    // hostless or ftp address gives the second one.
    const Case cases[] = {
        {nullptr, 2520},
        {"", 2520},
        {"   ", 2520},
        {"file:///usr/bin/xterm", 2521},
        {"javascript:alert(1)", 2521},
        {"/usr/bin/xterm", 2521},
        {"www.example.org", 2521},
        {"https://", 2521},
        {"ftp://example.org/x", 2521},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address ? c.address : "(not set)");
        // A fresh profile for each case, so an address from the case before cannot carry over.
        profile = MemoryProfile();
        SetLanguage(QStringLiteral("409"));
        if (c.address) SetAddress(kWebSiteKey, QLatin1String(c.address));
        window.messages.clear();
        doc->OnHelpWebSite();
        EXPECT_TRUE(opened.isEmpty()) << opened.value(0).toString().toStdString();
        ASSERT_EQ(window.messages.size(), 1);
        // The first message names where the address is looked for, the section with the website
        // key; the second names the address after trimming.
        const QString expected = c.message == 2520
                                     ? LoadText(2520).arg(kWebAddressSection + "\\website")
                                     : LoadText(2521).arg(QString::fromLatin1(c.address).trimmed());
        EXPECT_EQ(window.messages[0], expected);
    }
}

TEST_F(HelpCommandsTest, APageTheShellCannotOpenIsTold) {
    SetLanguage(QStringLiteral("409"));
    SetAddress(QStringLiteral("forum"), QStringLiteral("https://forum.example.org/"));
    // The shell refuses the page: it is handed on once, and the failure is told with the same
    // message as an address that is no web page.
    opens = false;
    doc->OnHelpForums();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(window.messages, QStringList{LoadText(2521).arg("https://forum.example.org/")});
}

TEST_F(HelpCommandsTest, OrderingPageOfTheUiLanguage) {
    struct Case {
        const char* language;
        const char* folder;
    };
    // Only one of these codes has a help folder of its own; the others use the 409 folder.
    const Case cases[] = {{"40c", "40C"}, {"409", "409"}, {"407", "409"}, {"c0c", "409"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(QLatin1String(c.language));
        opened.clear();
        doc->OnHelpOrdering();
        ASSERT_EQ(opened.size(), 1);
        // The page is opened as a local file under the program folder's Help, and that file must
        // exist in the build.
        const QString page = opened[0].toLocalFile();
        EXPECT_EQ(page, TestBinFolder() + QStringLiteral("/Help/%1/MenuPavelor/CommandePavelor.htm")
                                              .arg(QLatin1String(c.folder)));
        EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
    }
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(HelpCommandsTest, AMissingOrderingPageIsToldAndNotOpened) {
    // An empty temporary folder as the program folder, so the ordering page is not there.
    QTemporaryDir folder;
    doc->programFolder = folder.path() + '/';
    SetLanguage(QStringLiteral("409"));
    doc->OnHelpOrdering();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(window.messages,
              QStringList{LoadText(2521).arg(OrderingHelpPage(doc->programFolder, 0x409))});
}

// --- Gallery ---

void Touch(const QString& path) {
    // Creates the folders first, then a one-byte file.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

class GalleryTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The program folder sits inside the temporary folder, so Files sees everything the
        // gallery could delete.
        program = dir.filePath("program/");
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->programFolder = program;
    }
    // Every file under the temporary folder, relative to it.
    QStringList Files() const {
        QStringList files;
        // Walks the folders recursively, hidden entries included, and lists the files relative to
        // the temporary folder, sorted so lists can be compared.
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            for (const QFileInfo& info :
                 QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (info.isDir()) walk(info.filePath());
                else files.append(QDir(dir.path()).relativeFilePath(info.filePath()));
            }
        };
        walk(dir.path());
        files.sort();
        return files;
    }

    QTemporaryDir dir;
    QString program;
    std::unique_ptr<CPavelorDoc> doc;
};

TEST_F(GalleryTest, DeletesTheDesignAndItsThumbnailOfTheCurrentEntry) {
    // Each entry gets a design and a thumbnail, at the paths GalleryFilesOf gives under the
    // program folder.
    for (const char* name : {"12 Roses", "7 Tulips"}) {
        const GalleryFiles files = GalleryFilesOf(program, QLatin1String(name));
        Touch(files.design);
        Touch(files.thumbnail);
    }
    doc->galleryList = {QStringLiteral("12 Roses"), QStringLiteral("7 Tulips")};
    doc->galleryIndex = 1;
    // Index 1 is the current entry, so only the Tulips pair may go.
    doc->OnDeleteGalleryItem();
    // The one message is the question asked before deleting.
    EXPECT_EQ(window.messages, QStringList{LoadText(242)});
    EXPECT_EQ(Files(), QStringList({"program/Images/12 Roses.pv2",
                                    "program/Images/Vignettes/12 Roses.jpg"}));
    // The first entry becomes the current one.
    EXPECT_EQ(doc->galleryIndex, 0);
    // The first entry's name starts with 12, so the gallery number becomes 12.
    EXPECT_EQ(doc->galleryNumber, 12);
}

// Cancel, no current entry, or an entry that is not a bare file name: nothing is deleted,
// wherever the entry would lead.
TEST_F(GalleryTest, DeletesNothingOutsideItsOwnTwoFiles) {
    // Files an entry could reach if it were joined to a folder: outside Images, in subfolders,
    // with an empty name, and the real pair for ok, which must also stay.
    const QStringList bait = {"program/x.pv2", "x.pv2", "program/Images/a/b.pv2",
                              "program/Images/Vignettes/a/b.jpg", "program/Images/.pv2",
                              "program/Images/Vignettes/.jpg", "program/Images/ok.pv2",
                              "program/Images/Vignettes/ok.jpg"};
    struct Case {
        const char* entry;
        int index;
        int answer;
        bool refused;  // told that the entry names no gallery design
    };
    // Cancel, an index of -1, and an index past a one-entry list all delete nothing with one
    // message; a name with a separator, a parent reference, a drive prefix, or no characters at
    // all gets a second message.
    const Case cases[] = {
        {"ok", 0, kMessageCancel, false}, {"ok", -1, kMessageOk, false},
        {"ok", 1, kMessageOk, false},     {"../x", 0, kMessageOk, true},
        {"../../x", 0, kMessageOk, true}, {"a/b", 0, kMessageOk, true},
        {"a\\b", 0, kMessageOk, true},    {"", 0, kMessageOk, true},
        {"..", 0, kMessageOk, true},      {"C:x", 0, kMessageOk, true},
    };
    for (const QString& file : bait) Touch(dir.filePath(file));
    QStringList kept = bait;
    kept.sort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        window.messages.clear();
        window.answers = {c.answer};
        doc->galleryList = {QString::fromLatin1(c.entry)};
        doc->galleryIndex = c.index;
        doc->OnDeleteGalleryItem();
        EXPECT_EQ(Files(), kept);
        ASSERT_EQ(window.messages.size(), c.refused ? 2 : 1);
        if (c.refused) {
            EXPECT_EQ(window.messages[1], LoadText(2522).arg(QLatin1String(c.entry)));
        }
        // A refusal leaves the current index as it was.
        EXPECT_EQ(doc->galleryIndex, c.index);
    }
}

TEST(GalleryEntry, NumberAtTheStart) {
    // Leading spaces are skipped, a sign and leading zeros are read, a name that does not start
    // with a number gives 0, and so does a number too large for an int.
    const std::pair<const char*, int> cases[] = {
        {"12 Roses", 12}, {"  7-Tulips", 7}, {"003", 3}, {"-4 x", -4},
        {"Roses 12", 0},  {"", 0},           {"99999999999 x", 0},
    };
    for (const auto& [entry, number] : cases)
        EXPECT_EQ(GalleryEntryNumber(QLatin1String(entry)), number) << entry;
}

TEST_F(GalleryTest, SelectingSavesAChangedDesignOnlyAfterACurrentEntry) {
    doc->columns = 3;
    doc->rows = 2;
    doc->undoRaster = DesignFromPicture({"012", "210"});
    doc->designRaster = DesignFromPicture({"012", "210"});
    doc->designLoaded = 1;
    const QString file = dir.filePath("design.pv2");
    // The design has a path and a name, so a save writes design.pv2 into the temporary folder.
    doc->documentName = doc->path = file;
    doc->galleryList = {QStringLiteral("5 Waves"), QStringLiteral("8 Stars")};

    struct Case {
        const char* what;
        int previous;
        int needsSaving;
        int nameNeedsConfirming;
        bool saved;
    };
    // previous is the current index before the call; a save is expected only when there is a
    // current entry, the design needs saving, and its name is confirmed.
    const Case cases[] = {
        {"changed, after an entry", 0, 1, 0, true},
        {"no entry before", -1, 1, 0, false},
        {"unchanged", 1, 0, 0, false},
        {"a name the user has not confirmed", 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        doc->galleryIndex = c.previous;
        doc->galleryNumber = 0;
        doc->needsSaving = c.needsSaving;
        doc->nameNeedsConfirming = c.nameNeedsConfirming;
        const int refreshes = window.refreshes;
        // Selecting index 1 makes "8 Stars" current: its number is read either way, and the window
        // is refreshed in every case.
        doc->SelectGalleryItem(1);
        EXPECT_EQ(QFile::exists(file), c.saved);
        EXPECT_EQ(doc->needsSaving, c.saved ? 0 : c.needsSaving);
        EXPECT_EQ(doc->galleryIndex, 1);
        EXPECT_EQ(doc->galleryNumber, 8);
        EXPECT_GT(window.refreshes, refreshes);
    }
    // An index without an entry is recorded; the number stays.
    doc->SelectGalleryItem(5);
    // Index 5 has no entry in a list of two, yet it is recorded, and the number keeps the 8 of the
    // last entry.
    EXPECT_EQ(doc->galleryIndex, 5);
    EXPECT_EQ(doc->galleryNumber, 8);
    EXPECT_TRUE(window.messages.isEmpty()) << window.messages.join('|').toStdString();
}

}  // namespace
