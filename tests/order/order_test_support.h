// What the order tests share: a profile in memory, the English texts, and a document with a
// design built in code.
#pragma once

#include "document/pavelor_doc.h"
#include "model/text/text_table.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "support/fixture_design.h"
#include "support/test_folders.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class OrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetCurrentProfile(&profile);
        SetProgramFolder(TestBinFolder());
        profile.SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"),
                          QStringLiteral("409"));
        ResetTextTables();
    }
    void TearDown() override {
        doc.reset();
        ResetTextTables();
        SetProgramFolder(QString());
        SetCurrentProfile(nullptr);
    }
    // A committed design of columns x rows tiles, colours cycling through the picture digits.
    void MakeDocument(int columns, int rows, DocumentWindow* window = nullptr) {
        doc = std::make_unique<CPavelorDoc>(window);
        std::vector<std::string> picture(size_t(rows), std::string(size_t(columns), '0'));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) picture[size_t(r)][size_t(c)] = char('0' + (r + c) % 10);
        }
        doc->columns = columns;
        doc->rows = rows;
        doc->undoRaster = DesignFromPicture(picture);
        doc->designRaster = DesignFromPicture(picture);
        doc->designLoaded = 1;
    }

    MemoryProfile profile;
    std::unique_ptr<CPavelorDoc> doc;
};

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
