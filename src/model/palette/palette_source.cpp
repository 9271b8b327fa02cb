/*
 * Turns the palette source text into a C2Palette: ParsePaletteSource walks the lines and sends
 * each key to a field or to one of the helpers below. The helpers write only when the whole value
 * parses, so one bad line makes the parser reset the palette and stop.
 */
#include "model/palette/palette_source.h"

#include "model/palette/palette.h"

#include <QStringList>

namespace {

// Accepts surrounding whitespace; on a non-number or a value outside [minimum, maximum] it returns
// false and leaves value untouched.
bool ParseInt(const QString& text, int minimum, int maximum, int& value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < minimum || v > maximum) return false;
    value = v;
    return true;
}

// Names match exactly, case included; a name's position gives the enum value, e.g. "textured10" is
// 2.
bool ParseKind(const QString& text, PaletteKind& kind) {
    static const char* const kNames[] = {"custom", "textured25", "textured10", "textured1"};
    for (int k = 0; k < 4; ++k) {
        if (text == QLatin1String(kNames[k])) {
            kind = PaletteKind(k);
            return true;
        }
    }
    return false;
}

bool ParseColour(const QString& value, C2Palette& palette, int index) {
    const QStringList fields = value.split(u';');
    if (fields.size() != 4) return false;
    const QStringList rgb = fields[0].simplified().split(u' ');
    int channels[3];
    if (rgb.size() != 3) return false;
    for (int k = 0; k < 3; ++k) {
        if (!ParseInt(rgb[k], 0, 255, channels[k])) return false;
    }
    bool ok = false;
    const double price = fields[3].trimmed().toDouble(&ok);
    // The negated test also rejects NaN, which compares false with everything.
    if (!ok || !(price >= 0)) return false;
    palette.colours[index] =
        PaletteEntry{uint8_t(channels[0]), uint8_t(channels[1]), uint8_t(channels[2]), 0};
    palette.references[index] = fields[1].trimmed();
    palette.symbols[index] = fields[2].trimmed();
    palette.prices[index] = price;
    return true;
}

}  // namespace

bool ParsePaletteSource(const QString& text, C2Palette& palette, QString* error) {
    palette.Reset();
    // Kind stays Custom when no kind line appears.
    palette.kind = PaletteKind::Custom;
    int colours = 0;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        bool ok = true;
        // equals is -1 for a line without '=' and 0 for an empty key; both fail.
        if (equals <= 0) {
            ok = false;
        } else if (key == QLatin1String("name")) {
            palette.name = value;
        } else if (key == QLatin1String("second-name")) {
            palette.secondName = value;
        } else if (key == QLatin1String("kind")) {
            ok = ParseKind(value, palette.kind);
        } else if (key == QLatin1String("units-per-pack")) {
            ok = ParseInt(value, 0, 1000000, palette.unitsPerPack);
        } else if (key == QLatin1String("tile-size")) {
            ok = ParseInt(value, 1, 1000000, palette.tileSize);
        } else if (key == QLatin1String("joint-width")) {
            ok = ParseInt(value, 0, 1000000, palette.jointWidth);
        } else if (key == QLatin1String("colour")) {
            // A colour line past the C2Palette::kColours-th fails; repeated scalar keys simply
            // overwrite earlier ones.
            ok = colours < C2Palette::kColours && ParseColour(value, palette, colours);
            ++colours;
        } else {
            ok = false;
        }
        if (!ok) {
            // n + 1 gives a 1-based line number.
            if (error) *error = QStringLiteral("line %1: cannot read \"%2\"").arg(n + 1).arg(line);
            palette.Reset();
            return false;
        }
    }
    return true;
}
