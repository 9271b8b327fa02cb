// What the document tests share: a profile in memory, the shipped language files, a recording
// window, and a way to take a snapshot of everything a document file read may change.
#pragma once

#include "document/pavelor_doc.h"
#include "document/recording_window.h"
#include "model/text/text_table.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "support/fixture_archive.h"
#include "support/test_folders.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetCurrentProfile(&profile);
        SetProgramFolder(TestBinFolder());
        SetLanguage(QStringLiteral("40c"));
    }
    void TearDown() override {
        ResetTextTables();
        SetProgramFolder(QString());
        SetCurrentProfile(nullptr);
    }
    void SetLanguage(const QString& hex) {
        profile.SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"), hex);
        ResetTextTables();
    }
    int ProfileInt(const char* key) const {
        return profile.GetInt(kDocumentSettingsSection, QLatin1String(key), -12345);
    }
    QString ProfileString(const char* key) const {
        return profile.GetString(kDocumentSettingsSection, QLatin1String(key), QStringLiteral("?"));
    }
    void SetProfile(const char* key, int value) {
        profile.SetInt(kDocumentSettingsSection, QLatin1String(key), value);
    }

    MemoryProfile profile;
    RecordingWindow window;
};

// Loads a document file from bytes; throws ArchiveError as Serialize does.
inline void LoadDocumentBytes(CPavelorDoc& doc, const QByteArray& bytes) {
    MemorySource source(bytes);
    CArchive archive(source);
    doc.Serialize(archive);
}

// Everything a read of a document file may change: the file's own fields as the document
// would store them, the settings and the members that storing does not show.
struct DocumentSnapshot {
    std::vector<uint8_t> stored;
    DocumentSettings settings;
    SettingsRecord profileSettings;
    int32_t fileVersion = 0;
    int32_t symbolImagesStale = 0;
    QString smallUnitName;
    int32_t ownerVersion = 0;

    explicit DocumentSnapshot(CPavelorDoc& doc)
        : settings(doc.settings),
          profileSettings(doc.ProfileSettings()),
          fileVersion(doc.fileVersion),
          symbolImagesStale(doc.symbolImagesStale),
          smallUnitName(doc.smallUnitName),
          ownerVersion(doc.designPalette.ownerVersion) {
        stored = Stored(doc);
        doc.fileVersion = fileVersion;
        doc.designPalette.ownerVersion = ownerVersion;
    }
    friend bool operator==(const DocumentSnapshot&, const DocumentSnapshot&) = default;
};
