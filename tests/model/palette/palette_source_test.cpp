#include "model/palette/palette_source.h"

#include "model/palette/palette.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(PaletteSource, ReadsHeaderAndColours) {
    C2Palette p;
    // Set beforehand so that the parsed textured25 is seen to replace an existing kind.
    p.kind = PaletteKind::Textured10;
    QString error;
    ASSERT_TRUE(ParsePaletteSource(QStringLiteral("# a comment\n"
                                                  "name = Essai\n"
                                                  "kind = textured25\n"
                                                  "units-per-pack = 225\r\n"
                                                  "\n"
                                                  "tile-size = 2000\n"
                                                  "joint-width = 150\n"
                                                  "colour = 1 2 3 ; AB-1 ; Ä ; 12.5\n"
                                                  "colour = 255 0 9 ; ; ; 0\n"),
                                   p, &error))
        << qPrintable(error);
    EXPECT_EQ(p.name, QStringLiteral("Essai"));
    EXPECT_EQ(p.kind, PaletteKind::Textured25);
    EXPECT_EQ(p.unitsPerPack, 225);
    EXPECT_EQ(p.tileSize, 2000);
    EXPECT_EQ(p.jointWidth, 150);
    EXPECT_TRUE(p.colours[0].SameColour({1, 2, 3, 0}));
    EXPECT_EQ(p.references[0], QStringLiteral("AB-1"));
    EXPECT_EQ(p.symbols[0], QStringLiteral("Ä"));
    EXPECT_EQ(p.prices[0], 12.5);
    EXPECT_TRUE(p.colours[1].SameColour({255, 0, 9, 0}));
    EXPECT_TRUE(p.references[1].isEmpty());
    // Slot 2 gets no line in the text and stays black.
    EXPECT_TRUE(p.colours[2].SameColour({0, 0, 0, 0}));
}

TEST(PaletteSource, MalformedLinesAreRefusedWithTheirNumber) {
    const char* const bad[] = {
        "colour = 1 2 ; r ; s ; 1",
        "colour = 1 2 256 ; r ; s ; 1",
        "colour = 1 2 3 ; r ; s",
        "colour = 1 2 3 ; r ; s ; -1",
        "colour = 1 2 3 ; r ; s ; x",
        "kind = marble",
        "units-per-pack = many",
        "tile-size = 0",
        "size = 3",
        "just text",
    };
    for (const char* line : bad) {
        C2Palette p;
        QString error;
        EXPECT_FALSE(ParsePaletteSource(QStringLiteral("name = x\n") + line, p, &error)) << line;
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 2"))) << qPrintable(error);
    }
    QString many = QStringLiteral("name = x\n");
    // 257 colour lines are one more than the palette's 256 slots.
    for (int i = 0; i < 257; ++i) many += QStringLiteral("colour = 1 1 1 ; r ; s ; 1\n");
    C2Palette p;
    EXPECT_FALSE(ParsePaletteSource(many, p, nullptr));
}

// The build writes the shipped palettes beside the test programs.
TEST(PaletteSource, ShippedPalettesLoad) {
    const QDir folder(QCoreApplication::applicationDirPath() + "/Palettes");
    const QStringList files = folder.entryList({QStringLiteral("*.pal")}, QDir::Files);
    ASSERT_GE(files.size(), 3) << qPrintable(folder.path());
    for (const QString& file : files) {
        C2Palette p;
        QString error;
        ASSERT_EQ(p.LoadFile(folder.filePath(file), &error), PaletteFileResult::Done)
            << qPrintable(error);
        EXPECT_EQ(p.name + ".pal", file);
        EXPECT_EQ(p.kind, KindForName(p.name, PaletteKind::Custom));
        int used = 0;
        while (used < 256 && !p.references[used].isEmpty()) ++used;
        EXPECT_GE(used, 12) << qPrintable(file);
        QSet<QString> references;
        for (int i = 0; i < used; ++i) {
            references.insert(p.references[i]);
            EXPECT_GT(p.prices[i], 0);
            EXPECT_FALSE(p.symbols[i].isEmpty());
            // Searching the palette in itself returns the lowest slot of the same colour, so
            // getting i back means no earlier slot repeats that colour.
            EXPECT_EQ(p.FindColourIn(p, i), i) << qPrintable(file) << " " << i;  // no repeats
        }
        // Every used slot has a reference of its own: equal counts mean there are no duplicates.
        EXPECT_EQ(references.size(), used);
    }
}

}  // namespace
