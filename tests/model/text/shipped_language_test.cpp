// The language files the build puts beside the program, against the list of ids in use.
#include "model/text/language_file.h"
#include "model/text/string_table.h"
#include "model/text/text_table.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "platform/text_file_reader.h"
#include "support/test_folders.h"
#include "support/used_text_ids.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The ids the program uses, read from the list kept with the sources.
std::vector<uint32_t> UsedIds() {
    return ReadUsedTextIds(TestSourceFolder() + "/resources/lang/used_ids.txt");
}

// Ids of the built language file for name, in file order. Each line goes through ScrambleLine
// before parsing, and lines that do not parse add nothing.
std::vector<uint32_t> FileIds(const QString& name) {
    std::vector<uint32_t> ids;
    TextFileReader reader(TestBinFolder() + "/" + LanguageFileName(name));
    QString line;
    TextLine entry;
    while (reader.ReadString(line)) {
        ScrambleLine(line);
        if (ParseTextLine(line, entry)) ids.push_back(entry.id);
    }
    return ids;
}

// Counts file errors; every language here must load without any.
struct CountingMessages : TextTableMessages {
    int shown = 0;
    void ShowFileError(const QString&) override { ++shown; }
};

}  // namespace

// English ids must rise strictly, and the 40C file must list exactly the same ids in the same
// order.
TEST(ShippedLanguageFiles, HoldTheSameAscendingIds) {
    const std::vector<uint32_t> english = FileIds("409");
    ASSERT_FALSE(english.empty());
    for (size_t i = 1; i < english.size(); ++i)
        EXPECT_LT(english[i - 1], english[i]) << "after id " << english[i - 1];
    EXPECT_EQ(FileIds("40C"), english);
}

TEST(ShippedLanguageFiles, EveryUsedIdHasATextInEveryLanguage) {
    const std::vector<uint32_t> used = UsedIds();
    ASSERT_GT(used.size(), 200u);
    MemoryProfile profile;
    CountingMessages messages;
    // The global profile, program folder and message sink point at this test's objects and are
    // cleared in reverse order at the end.
    SetCurrentProfile(&profile);
    SetProgramFolder(TestBinFolder());
    SetTextTableMessages(&messages);
    for (const char* language : {"409", "40c"}) {
        profile.SetString("Narvek", "ThreadLocal", language);
        // A reset after each language change makes the next LoadText read that language's file.
        ResetTextTables();
        for (uint32_t id : used) {
            EXPECT_FALSE(LoadText(int(id)).isEmpty()) << "id " << id << " in " << language;
            // Find must locate the id in the loaded table itself, so a text supplied only by the
            // built-in string table does not pass.
            EXPECT_GE(CurrentTextTable().Find(id), 0)
                << "id " << id << " missing from " << language;
        }
    }
    // A spot check that the two files give different texts for the same id.
    profile.SetString("Narvek", "ThreadLocal", "409");
    ResetTextTables();
    EXPECT_EQ(LoadText(2), "Cancel");
    profile.SetString("Narvek", "ThreadLocal", "40c");
    ResetTextTables();
    EXPECT_EQ(LoadText(2), "Annuler");
    EXPECT_EQ(messages.shown, 0);
    ResetTextTables();
    SetTextTableMessages(nullptr);
    SetProgramFolder(QString());
    SetCurrentProfile(nullptr);
}

namespace {

// The default tile palette named in the string table is one of the palettes the build ships.
TEST(ShippedFiles, DefaultPaletteFileIsShipped) {
    const std::optional<QString> name = FindStringResource(33008);
    ASSERT_TRUE(name.has_value());
    EXPECT_TRUE(name->endsWith(QStringLiteral(".pal")));
    EXPECT_TRUE(QFile::exists(TestBinFolder() + "/Palettes/" + *name)) << name->toStdString();
}

}  // namespace
