#include "seed_writer.h"
#include "support/fixture_palette.h"

FUZZ_SEEDS(fuzz_palette) {
    // The first byte chooses the document version the stream is read with.
    auto palette = [&](uint8_t version, const PaletteStreamSpec& spec) {
        seeds.Add(QByteArray(1, char(version)) + BuildPaletteStream(spec));
    };
    PaletteStreamSpec spec;
    spec.colours = {{200, 10, 10, 0, QStringLiteral("CE-201"), QStringLiteral("A"), 21.5},
                    {10, 200, 10, 0, QString(300, QChar(u'r')), QStringLiteral("B"), 0}};
    spec.textureNames = {QStringLiteral("t0")};
    spec.kind = 2;
    palette(4, spec);  // version 23
    PaletteStreamSpec v19 = spec;
    v19.withFonts = false;
    palette(0, v19);
    PaletteStreamSpec schema10 = spec;
    schema10.schemaVersion = 10;
    palette(4, schema10);
    PaletteStreamSpec cut = spec;
    cut.truncate = 40;
    palette(4, cut);
}
