/*
 * Checks the two profile stores and the mapping from a locale to its language id. Reading with a
 * default must leave a store unchanged, sections must stay apart, and text that is not a number
 * reads as the default. The settings store, backed by an INI file, keeps its values for a new
 * store opened on the same file.
 */
#include "platform/profile.h"
#include "platform/locale_id.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Profile, MemoryStoreReadsDefaultsWithoutCreatingKeys) {
    MemoryProfile profile;
    EXPECT_EQ(profile.GetInt("Narvek\\Pavelor", "paletteon", 1), 1);
    EXPECT_EQ(profile.GetString("Narvek", "ThreadLocal", "none"), "none");
    // No key exists yet, so the two reads above must have created nothing.
    EXPECT_EQ(profile.Count(), 0u);

    profile.SetInt("Narvek\\Pavelor", "paletteon", 3);
    profile.SetString("Narvek", "ThreadLocal", "40c");
    profile.SetString("Narvek", "word", "abc");
    EXPECT_EQ(profile.GetInt("Narvek\\Pavelor", "paletteon", 1), 3);
    EXPECT_EQ(profile.GetString("Narvek", "ThreadLocal", ""), "40c");
    // "word" holds "abc", so the integer read falls back to 7.
    EXPECT_EQ(profile.GetInt("Narvek", "word", 7), 7) << "text that is not a number";
    // "paletteon" was set under "Narvek\\Pavelor" only, so plain "Narvek" has none.
    EXPECT_EQ(profile.GetInt("Narvek", "paletteon", 1), 1) << "sections are apart";
}

TEST(Profile, SettingsStoreKeepsSectionsAndNeverCreatesOnRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("profile.ini");
    {
        SettingsProfile profile(std::make_unique<QSettings>(path, QSettings::IniFormat));
        EXPECT_FALSE(profile.Value("Narvek", "ThreadLocal").has_value());
        // A nested section with two backslashes, read before anything is written.
        EXPECT_EQ(profile.GetInt("Narvek\\Pavelor\\Pavelor", "format", 5), 5);
        profile.SetString("Narvek", "ThreadLocal", "80c");
        profile.SetInt("Narvek\\Pavelor\\Pavelor", "format", 1);
    }
    // The first store's QSettings was destroyed with it at the closing brace, which writes its
    // values to the file.
    QSettings stored(path, QSettings::IniFormat);
    // Exactly the two set keys are stored, so the reads before them added no keys to the file.
    EXPECT_EQ(stored.allKeys().size(), 2) << qPrintable(stored.allKeys().join(','));
    SettingsProfile again(std::make_unique<QSettings>(path, QSettings::IniFormat));
    EXPECT_EQ(again.GetString("Narvek", "ThreadLocal", ""), "80c");
    EXPECT_EQ(again.GetInt("Narvek\\Pavelor\\Pavelor", "format", 5), 1);
}

TEST(LocaleId, CoversTheLanguagesOfTheLanguageMenu) {
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        int id;
    };
    const Case cases[] = {
        {QLocale::French, QLocale::France, 1036},
        {QLocale::English, QLocale::UnitedStates, 1033},
        {QLocale::Italian, QLocale::Italy, 1040},
        {QLocale::German, QLocale::Germany, 1031},
        {QLocale::Dutch, QLocale::Netherlands, 1043},
        {QLocale::Portuguese, QLocale::Brazil, 1046},
        {QLocale::Danish, QLocale::Denmark, 1030},
        {QLocale::Finnish, QLocale::Finland, 1035},
        {QLocale::NorwegianNynorsk, QLocale::Norway, 2068},
        {QLocale::Swedish, QLocale::Sweden, 1053},
        {QLocale::Polish, QLocale::Poland, 1045},
        {QLocale::Greek, QLocale::Greece, 1032},
        {QLocale::Arabic, QLocale::SaudiArabia, 0x401},
        {QLocale::Hindi, QLocale::India, 1081},
        {QLocale::Chinese, QLocale::China, 2052},
        {QLocale::Korean, QLocale::SouthKorea, 1042},
        {QLocale::Thai, QLocale::Thailand, 1054},
        {QLocale::Japanese, QLocale::Japan, 1041},
        {QLocale::Spanish, QLocale::Spain, 1034},
        {QLocale::Spanish, QLocale::Mexico, 2058},
        {QLocale::Hebrew, QLocale::Israel, 1037},
        {QLocale::Russian, QLocale::Russia, 1049},
        {QLocale::French, QLocale::Belgium, 0x80C},
        {QLocale::English, QLocale::UnitedKingdom, 0x809},
        {QLocale::Portuguese, QLocale::Portugal, 0x816},
        {QLocale::Swahili, QLocale::Kenya, 0x409},
    };
    // The last case, Swahili in Kenya, expects 0x409, which equals 1033, the id of US English.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageIdOfLocale(QLocale(c.language, c.territory)), c.id)
            << QLocale(c.language, c.territory).name().toStdString();
}
