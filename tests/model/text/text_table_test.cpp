/*
 * Tests how texts are looked up by id. One language file is chosen from the UI language and
 * completed with English entries up to its last id; its lines are parsed, escapes replaced and
 * aliases followed. The built-in string table answers when no file gives a text. The fixture
 * points the global profile, program folder and message sink at each test's own objects and resets
 * the tables at both ends, so the first LoadText reads from a fresh temporary folder. Helpers for
 * fields, replacement, id parsing and id comparison are tested on their own.
 */
#include "model/text/text_table.h"
#include "model/text/language_file.h"
#include "model/text/string_table.h"
#include "model/text/text_fields.h"
#include "model/text/text_language.h"
#include "platform/locale_id.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "platform/text_file_reader.h"
#include "support/fixture_language.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<uint32_t, QString>>;

// whileShown lets a test call LoadText from inside the message, as a message box might.
struct RecordingMessages : TextTableMessages {
    QStringList shown;
    std::function<void()> whileShown;
    void ShowFileError(const QString& message) override {
        shown.append(message);
        if (whileShown) whileShown();
    }
};

// A program folder of its own, a profile in memory and a recorder of the table's messages.
class TextTableTest : public ::testing::Test {
  protected:
    // Tables are reset last, after the folder and profile are set, so a test's first lookup reads
    // its own files.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetCurrentProfile(&profile);
        SetProgramFolder(dir.path());
        SetTextTableMessages(&messages);
        ResetTextTables();
    }
    void TearDown() override {
        ResetTextTables();
        SetTextTableMessages(nullptr);
        SetProgramFolder(QString());
        SetCurrentProfile(nullptr);
    }
    void SetLanguage(const QString& hex) { profile.SetString("Narvek", "ThreadLocal", hex); }
    void WriteLanguage(const QString& name, const QStringList& lines,
                       LanguageFileEncoding encoding = LanguageFileEncoding::Utf16) {
        ASSERT_TRUE(
            WriteBytes(dir.filePath(LanguageFileName(name)), BuildLanguageFile(lines, encoding)));
    }
    // ids and texts are parallel arrays indexed alike.
    static Entries Loaded() {
        Entries entries;
        const TextTable& table = CurrentTextTable();
        for (size_t i = 0; i < table.ids.size(); ++i)
            entries.emplace_back(table.ids[i], table.texts[qsizetype(i)]);
        return entries;
    }
    QString Fallback(uint32_t id) { return FindStringResource(id).value_or(QString()); }

    QTemporaryDir dir;
    MemoryProfile profile;
    RecordingMessages messages;
};

// Loads lines (unscrambled) into a table of their own, without any English file.
Entries ParseLines(const QStringList& lines) {
    // The null second reader means no English file, so the result holds only these lines after
    // parsing.
    TextFileReader reader = TextFileReader::FromBytes(BuildLanguageFile(lines));
    TextTable table;
    AppendLanguageFiles(reader, nullptr, table);
    Entries entries;
    for (size_t i = 0; i < table.ids.size(); ++i)
        entries.emplace_back(table.ids[i], table.texts[qsizetype(i)]);
    return entries;
}

}  // namespace

TEST_F(TextTableTest, ChosenFileIsCompletedFromEnglishUpToItsLastId) {
    SetLanguage("40c");
    WriteLanguage("40C", {"1;un", "5;cinq", "9;neuf"});
    WriteLanguage("409", {"1;one", "2;two", "5;five", "7;seven", "9;nine", "12;twelve"});
    EXPECT_EQ(LoadText(5), "cinq");
    // Ids 2 and 7 come from English, and shared ids keep the chosen file's text. English 12 lies
    // past the chosen file's last id, 9, so it is left out.
    EXPECT_EQ(Loaded(), (Entries{{1, "un"}, {2, "two"}, {5, "cinq"}, {7, "seven"}, {9, "neuf"}}));
    EXPECT_EQ(LoadText(12), Fallback(12)) << "English entries beyond the chosen file's last id";
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(TextTableTest, EnglishEntriesAtOrBelowAnAppendedIdArePassedOver) {
    SetLanguage("40c");
    WriteLanguage("40C", {"3;trois", "8;huit"});
    WriteLanguage("409", {"2;two", "4;four", "3;three again", "6;six", "8;eight"});
    LoadText(3);
    // English is read in its own order 2, 4, 3, 6, 8. Its 3 comes after 4 was appended, so "three
    // again" is dropped, and 8 keeps the chosen file's text.
    EXPECT_EQ(Loaded(), (Entries{{2, "two"}, {3, "trois"}, {4, "four"}, {6, "six"}, {8, "huit"}}));
}

TEST(LanguageFileLines, IdsTextsAndSkippedLines) {
    // Ids 0 and -0 are skipped, as are lines with no semicolon, a letter before the digits or no
    // id. Only the first semicolon splits, blanks and a plus sign may lead, an empty text is kept,
    // and the id ends at the first non-digit.
    EXPECT_EQ(ParseLines({"0;zero", "no semicolon", "12;a;b", " +13;blanks and sign", "x1;letter",
                          "14;", "15x;digits end the id", ";empty id", "-0;minus zero"}),
              (Entries{{12, "a;b"}, {13, "blanks and sign"}, {14, ""}, {15, "digits end the id"}}));
    EXPECT_EQ(ParseTextId(u"99999999999"), INT_MAX);
    // Characters that give a line feed or carriage return when XORed with kTextScrambleKey are
    // refused; the euro sign is accepted.
    EXPECT_FALSE(CanScramble(QChar(char16_t(kTextScrambleKey ^ '\n'))));
    EXPECT_FALSE(CanScramble(QChar(char16_t(kTextScrambleKey ^ '\r'))));
    EXPECT_TRUE(CanScramble(QChar(0x20AC)));
    EXPECT_EQ(ParseTextId(u"-99999999999"), INT_MIN);
}

// The escapes are replaced one after the other, each over the whole text: \n, \r, \t, then
// two backslashes by one, again and again, so that any run of them ends as one. A doubled
// backslash before an n therefore still breaks the line.
TEST(LanguageFileLines, EscapesAreReplacedInTurnOverTheWholeText) {
    const std::pair<QString, QString> cases[] = {
        {"two\\nlines", "two\nlines"},
        {"a\\rb\\tc", "a\rb\tc"},
        {"four \\\\\\\\ end", "four \\ end"},
        {"three \\\\\\ end", "three \\ end"},
        {"two \\\\ end", "two \\ end"},
        {"escaped \\\\n breaks", "escaped \\\n breaks"},
        {"C:\\\\new", "C:\\\new"},
        {"C:\\Temp\\x", "C:\\Temp\\x"},
        {"\\t\\r\\n", "\t\r\n"},
        {"ends with \\", "ends with \\"},
        {"no escape", "no escape"},
    };
    // Four backslashes become two on one pass and one on the next. In "C:\\new" the \n turns into
    // a line feed first, which leaves one backslash before it.
    for (const auto& [written, text] : cases)
        EXPECT_EQ(ReplaceEscapes(written), text) << qPrintable(written);
}

// The same rule for the texts a language file gives, its own and those merged from English.
TEST_F(TextTableTest, TextsOfTheFilesHaveTheirEscapesReplacedInTurn) {
    SetLanguage("40C");
    WriteLanguage("40C", {"2;deux\\nlignes", "4;quatre \\\\\\\\ fin"});
    WriteLanguage("409", {"1;C:\\\\new", "2;two", "3;tab\\there", "4;four"});
    // Ids 1 and 3 come from English, and their escapes are replaced too.
    EXPECT_EQ(LoadText(1), "C:\\\new");
    EXPECT_EQ(LoadText(2), "deux\nlignes");
    EXPECT_EQ(LoadText(3), "tab\there");
    EXPECT_EQ(LoadText(4), "quatre \\ fin");
}

TEST_F(TextTableTest, AliasesFollowTheirChainAndLoopsEndEmpty) {
    SetLanguage("409");
    WriteLanguage(
        "409", {"20;##25", "21;##22", "22;##21", "23;##23", "24;##20", "25;target", "26;##7777"});
    // 20 leads to 25, and 24 leads through 20 to 25. The loop 21 to 22 to 21 and the self-alias 23
    // give empty text. 26 points at an id no file holds, so the string table answers.
    EXPECT_EQ(LoadText(20), "target");
    EXPECT_EQ(LoadText(24), "target") << "an alias of an alias";
    EXPECT_EQ(LoadText(21), "") << "a loop through two aliases";
    EXPECT_EQ(LoadText(23), "") << "an alias of itself";
    EXPECT_EQ(LoadText(26), Fallback(7777));
}

TEST_F(TextTableTest, AMissingIdNeverGivesThePreviousText) {
    SetLanguage("409");
    WriteLanguage("409", {"1;Okay", "7001;found"});
    EXPECT_EQ(LoadText(7001), "found");
    // After a hit on 7001, a miss gives empty text rather than the last text found.
    EXPECT_EQ(LoadText(7002), "");
    EXPECT_EQ(LoadText(7001), "found");
    EXPECT_EQ(LoadText(kStringFileNotFound), Fallback(kStringFileNotFound));
    EXPECT_FALSE(Fallback(kStringFileNotFound).isEmpty());
    const QString first = LoadText(1);
    const QString second = LoadText(7001);
    EXPECT_EQ(first, "Okay") << "a text held stays valid after the next call";
    EXPECT_EQ(LoadText(-1), "");
}

TEST_F(TextTableTest, MinusOneLoadsNothing) {
    EXPECT_EQ(LoadText(-1), "");
    // -1 is answered without reading any file or showing any message.
    EXPECT_FALSE(CurrentTextTable().IsLoaded());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(TextTableTest, AnsiAndUtf16FilesLoadAlike) {
    SetLanguage("40c");
    WriteLanguage("40C", {"1;caf\u00e9", "3;trois"}, LanguageFileEncoding::Ansi);
    WriteLanguage("409", {"1;coffee", "2;two", "3;three"});
    EXPECT_EQ(LoadText(1), QString::fromUtf8("café"));
    EXPECT_EQ(LoadText(2), "two");
}

TEST_F(TextTableTest, FileChoice) {
    struct Case {
        const char* language;
        QStringList files;
        QString chosen;
    };
    // The exact file wins. Otherwise 80c takes 40C, and 413, with no file of its own, gets
    // English. A file named LOC is taken before 40C. With no files at all, the English path is
    // still returned.
    const Case cases[] = {
        {"80c", {"40C", "409"}, "40C"},
        {"80c", {"409"}, "409"},
        {"80c", {"80C", "40C", "409"}, "80C"},
        {"413", {"40C", "409"}, "409"},
        {"40c", {"LOC", "40C", "409"}, "LOC"},
        {"80a", {"40A", "409"}, "40A"},
        {"c0c", {}, "409"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        for (const QString& name : c.files)
            ASSERT_TRUE(WriteBytes(folder.filePath(LanguageFileName(name)),
                                   BuildLanguageFile({"1;" + name})));
        SetLanguage(c.language);
        EXPECT_EQ(ChooseLanguageFile(folder.path() + "/", GetUiLanguage()),
                  folder.path() + "/" + LanguageFileName(c.chosen))
            << c.language << " with " << qPrintable(c.files.join(','));
    }

    // The same choice through LoadText: 80c with only 40C and 409 present reads 40C.
    SetLanguage("80c");
    WriteLanguage("40C", {"1;Annuler"});
    WriteLanguage("409", {"1;Cancel"});
    EXPECT_EQ(LoadText(1), "Annuler");
}

TEST_F(TextTableTest, UiLanguageFromTheProfileOrTheLocale) {
    // The saved locale is restored at the end; Dutch (Netherlands) is what an unset or unusable
    // value falls back to.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(GetUiLanguage(), 0x413) << "no value";
    EXPECT_EQ(profile.Count(), 0u) << "reading the language creates nothing";
    // Values are read as hex, with or without 0x, after leading blanks and up to the first non-hex
    // character. Empty, 0 and non-hex values fall back to the locale.
    const std::pair<const char*, int> cases[] = {
        {"40c", 0x40C}, {"40C", 0x40C}, {"80c", 0x80C}, {"0x409", 0x409},         {" 180", 0x180},
        {"", 0x413},    {"0", 0x413},   {"zz", 0x413},  {"040c trailing", 0x40C},
    };
    for (const auto& [value, id] : cases) {
        SetLanguage(value);
        EXPECT_EQ(GetUiLanguage(), id) << '"' << value << '"';
    }
    SetLanguage(QString(101, QChar('1')));
    EXPECT_EQ(GetUiLanguage(), 0x413) << "a value longer than the 200 bytes read";
    SetLanguage("80c");
    EXPECT_EQ(GetUiPrimaryLanguage(), 0x40C);
    SetLanguage("2c0a");
    EXPECT_EQ(GetUiPrimaryLanguage(), 0x40A);
    QLocale::setDefault(saved);
}

// Without the English file the chosen one still loads alone. Two lookups raise one message, which
// names the missing 409 file.
TEST_F(TextTableTest, MissingEnglishFileStillLoadsTheChosenOneAndIsShownOnce) {
    SetLanguage("40c");
    WriteLanguage("40C", {"1;un", "2;deux"});
    EXPECT_EQ(LoadText(2), "deux");
    EXPECT_EQ(LoadText(1), "un");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(LanguageFileName("409")))
        << qPrintable(messages.shown[0]);
}

TEST_F(TextTableTest, NoLanguageFileFallsBackToTheStringTableAndIsShownOnce) {
    SetLanguage("409");
    QStringList seenWhileShown;
    // A lookup made while the message is shown gets the string table's text and raises no second
    // message.
    messages.whileShown = [&] { seenWhileShown.append(LoadText(2)); };
    EXPECT_EQ(LoadText(1), Fallback(1));
    EXPECT_EQ(Fallback(1), "OK");
    EXPECT_EQ(LoadText(2), "Annuler");
    EXPECT_EQ(LoadText(7002), "");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(seenWhileShown, QStringList({"Annuler"})) << "the message box may look texts up";
    // A failed load leaves a single empty entry with id 0. Later lookups neither read the folder
    // again nor repeat the message until a reset.
    EXPECT_EQ(Loaded(), (Entries{{0, ""}}));
    EXPECT_EQ(messages.shown[0],
              Fallback(kStringFileNotFound).arg(dir.filePath(LanguageFileName("409"))));

    ResetTextTables();
    WriteLanguage("409", {"1;Okay"});
    EXPECT_EQ(LoadText(1), "Okay") << "a reset reads the files again";
    EXPECT_EQ(messages.shown.size(), 1);
}

// What the build's tools use: the built-in texts, whatever files there are, and no message.
TEST_F(TextTableTest, BuiltInTextsOnlyReadNoFileAndReportNone) {
    SetLanguage("409");
    // From here until a reset, lookups use only the built-in string table.
    UseBuiltInTextsOnly();
    EXPECT_EQ(LoadText(2), "Annuler") << "no language file at all";
    WriteLanguage("409", {"2;Cancel"});
    EXPECT_EQ(LoadText(2), "Annuler") << "a language file beside the program is not read";
    EXPECT_TRUE(messages.shown.isEmpty());

    ResetTextTables();
    EXPECT_EQ(LoadText(2), "Cancel") << "a reset reads the files again";
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(TextTableTest, FilesWithoutValidLinesAreReadAgainNextTime) {
    SetLanguage("409");
    // A file without a single valid line leaves the table unloaded and shows nothing, so the good
    // file written next is read without a reset.
    WriteLanguage("409", {"no lines here"});
    EXPECT_EQ(LoadText(1), Fallback(1));
    EXPECT_FALSE(CurrentTextTable().IsLoaded());
    WriteLanguage("409", {"1;Okay"});
    EXPECT_EQ(LoadText(1), "Okay");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(TextFields, ExtractField) {
    struct Case {
        QString source;
        int n;
        QString separator;
        QString field;
    };
    // Fields count from 0 and are split at each whole separator. A field past the end, or an empty
    // source, gives empty text; the negative-n rows record what such counts return.
    const Case cases[] = {
        {"a;b;c", 0, ";", "a"},       {"a;b;c", 1, ";", "b"},  {"a;b;c", 2, ";", "c"},
        {"a;b;c", 3, ";", ""},        {"a;b", -3, ";", "b"},   {"abc", -2, ";", ""},
        {"abc", -3, ";", ""},         {"a;b;c", -2, ";", "a"}, {"a--b--c", 1, "--", "b"},
        {"x1y2z3", -1, "123", "123"}, {"", 0, ";", ""},        {"abc", 0, ";", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractField(c.source, c.n, c.separator), c.field)
            << qPrintable(c.source) << " n=" << c.n;
}

TEST(TextFields, ReplaceAllSearchesAgainFromTheStart) {
    // Each replacement restarts the search from the beginning, so aaab becomes aab, then ab, then
    // b.
    EXPECT_EQ(ReplaceAll("a\\\\\\\\b", "\\\\", "\\"), "a\\b");
    EXPECT_EQ(ReplaceAll("aaab", "ab", "b"), "b");
    EXPECT_EQ(ReplaceAll("aba", "a", "aa"), "aabaa") << "a replacement holding the old text ends";
    // An empty search text leaves the source unchanged.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(TextTableIds, CompareAsUnsigned) {
    EXPECT_EQ(CompareTextIds(0xFFFFFFFFu, 1u), 1);
    EXPECT_EQ(CompareTextIds(1u, 0xFFFFFFFFu), -1);
    EXPECT_EQ(CompareTextIds(5u, 5u), 0);
}
