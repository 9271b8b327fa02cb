// A document for the information and print command tests: a small design of whole tiles set
// up in code, in a temporary folder, whose flagged printing only records what it was asked.
#pragma once

#include "document_test_support.h"
#include "support/fixture_design.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class ReportCommandTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetLanguage(QStringLiteral("409"));
        ASSERT_TRUE(dir.isValid());
        doc = std::make_unique<CPavelorDoc>(&window);
        doc->title = QStringLiteral("x.pv2");
        doc->path = dir.filePath(QStringLiteral("x.pv2"));
        doc->settings.unites = int(UnitSystem::Metric);
        doc->settings.taillecar = 2500;
        doc->settings.intercar = 160;
        doc->settings.impression = int(PrintLabelMode::ColourIndex);
        // Every design here has a file of its own: its report's file is never asked for.
        doc->reportFileName = [](const QString& proposal) {
            ADD_FAILURE() << "the report's file was asked for: " << proposal.toStdString();
            return QString();
        };
        doc->printFlaggedPages = [this] {
            Print print{doc->gridPrint, doc->informationPrint, doc->palettePrint,
                        PictureOfDesign(doc->undoRaster) == PictureOfDesign(doc->designRaster),
                        doc->printFrom, doc->printTo};
            prints.push_back(print);
            return true;
        };
    }
    // Colours '0', '1', ... of the picture get distinct colours; count of them in the palette.
    // The tile palette holds the same colours, with symbols "s0", "s1", ...: the settling
    // copies references and symbols from it.
    void Load(const std::vector<std::string>& picture, int colourCount) {
        doc->columns = int(picture[0].size());
        doc->rows = int(picture.size());
        doc->designRaster = DesignFromPicture(picture);
        doc->undoRaster = DesignFromPicture(picture);
        doc->designLoaded = 1;
        for (int i = 0; i < colourCount; ++i) {
            const PaletteEntry colour{uint8_t(40 * i + 10), uint8_t(200 - 30 * i), uint8_t(7 * i),
                                      0};
            doc->designPalette.colours[size_t(i)] = colour;
            doc->tilePalette.colours[size_t(i)] = colour;
            doc->tilePalette.symbols[size_t(i)] = QStringLiteral("s%1").arg(i);
        }
        doc->designColourCount = colourCount;
        doc->tileColourCount = colourCount;
    }
    // What the printing saw.
    struct Print {
        int grid = 0;
        int information = 0;
        int palette = 0;
        bool undoEqualsDesign = false;
        int from = 0;
        int to = 0;
    };
    QTemporaryDir dir;
    std::unique_ptr<CPavelorDoc> doc;
    std::vector<Print> prints;
};
