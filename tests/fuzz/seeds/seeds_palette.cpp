/*
 * Makes seeds for the palette target: a selector byte, then a palette stream holding two colours
 * (one with a 300-unit reference) and one texture name. The same layout is varied as a record
 * without fonts, one of schema 10 and one truncated.
 */
#include "seed_writer.h"
#include "support/fixture_palette.h"

FUZZ_SEEDS(fuzz_palette) {
    // The first byte chooses the document version the stream is read with.
    auto palette = [&](uint8_t version, const PaletteStreamLayout& layout) {
        seeds.Add(QByteArray(1, char(version)) + BuildPaletteStream(layout));
    };
    PaletteStreamLayout layout;
    layout.colours = {{200, 10, 10, 0, QStringLiteral("CE-201"), QStringLiteral("A"), 21.5},
                    {10, 200, 10, 0, QString(300, QChar(u'r')), QStringLiteral("B"), 0}};
    layout.textureNames = {QStringLiteral("t0")};
    layout.kind = 2;
    palette(4, layout);  // version 23
    PaletteStreamLayout v19 = layout;
    v19.withFonts = false;
    palette(0, v19);
    PaletteStreamLayout schema10 = layout;
    schema10.schemaVersion = 10;
    palette(4, schema10);
    PaletteStreamLayout cut = layout;
    cut.truncate = 40;
    palette(4, cut);
}
