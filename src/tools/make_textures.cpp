// Writes the texture images of the textured palettes that come with the program: for every
// colour with a reference, N images (N by the palette's kind) in
// <program folder>Palettes/<name without '-'>/<reference>/1.bmp .. N.bmp. Each image is drawn
// from the colour: fine grain, a soft mottling and one lighter edge (so that its quarter turns
// show), with its mean near the colour. The drawing is seeded from the palette, the reference
// and the variant, so every build writes the same files. The kinds that store scrambled files
// get them scrambled.
#include "document/texture_images.h"
#include "model/raster/numeric.h"
#include "model/palette/palette.h"
#include "model/palette/palette_source.h"
#include "model/text/text_table.h"
#include "model/palette/texture_scramble.h"
#include "model/palette/texture_values.h"
#include "platform/imaging/picture_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 64;
constexpr int kMottleCells = 8;     // the mottling's grid, cells per side
constexpr double kMottle = 26.0;    // its range, in colour steps
constexpr double kGrain = 14.0;     // the grain's range
constexpr int kEdgeRows = 6;        // rows of the lighter edge
constexpr double kEdgeLight = 9.0;  // added per row, the outer row most

// Both generator states from the palette, the reference and the variant (FNV-1a of the
// three), each in the range the generator needs.
RandomState SeedFor(const QString& palette, const QString& reference, int variant) {
    const QByteArray key =
        (palette + u'\n' + reference + u'\n' + QString::number(variant)).toUtf8();
    uint64_t h = 1469598103934665603ull;
    for (const char c : key) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return {int32_t(1 + (h & 0x7FFFFFFF) % 2147483562u),
            int32_t(1 + (h >> 32 & 0x7FFFFFFF) % 2147483398u)};
}

// The offsets added to the colour, mean 0.
std::vector<double> Pattern(RandomState& state) {
    std::array<std::array<double, kMottleCells + 1>, kMottleCells + 1> grid{};
    for (auto& line : grid)
        for (double& v : line) v = (NextRandom(state) - 0.5) * kMottle;
    std::vector<double> offsets(size_t(kSide) * kSide);
    const double cell = double(kSide) / kMottleCells;
    double sum = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double gx = x / cell;
            const double gy = y / cell;
            const int ix = std::min(int(gx), kMottleCells - 1);
            const int iy = std::min(int(gy), kMottleCells - 1);
            const double fx = gx - ix;
            const double fy = gy - iy;
            const double mottle = (grid[iy][ix] * (1 - fx) + grid[iy][ix + 1] * fx) * (1 - fy) +
                                  (grid[iy + 1][ix] * (1 - fx) + grid[iy + 1][ix + 1] * fx) * fy;
            const double grain = (NextRandom(state) - 0.5) * kGrain;
            const double edge = y < kEdgeRows ? (kEdgeRows - y) * kEdgeLight : 0.0;
            const double v = mottle + grain + edge;
            offsets[size_t(y) * kSide + x] = v;
            sum += v;
        }
    }
    const double mean = sum / double(offsets.size());
    for (double& v : offsets) v -= mean;
    return offsets;
}

// The picture of one variant: the colour plus the pattern, each channel moved once more so
// that what clamping at 0 and 255 took away is given back where it can be.
RgbImage DrawTexture(const PaletteEntry& colour, const std::vector<double>& offsets) {
    RgbImage image(kSide, kSide);
    const std::array<int, 3> base = {colour.red, colour.green, colour.blue};
    for (int channel = 0; channel < 3; ++channel) {
        double shift = 0;
        for (int pass = 0; pass < 2; ++pass) {
            int64_t sum = 0;
            for (size_t i = 0; i < offsets.size(); ++i) {
                const int v = std::clamp(int(base[channel] + offsets[i] + shift + 0.5), 0, 255);
                image.pixels[3 * i + channel] = uint8_t(v);
                sum += v;
            }
            shift += base[channel] - double(sum) / double(offsets.size());
        }
    }
    return image;
}

bool WriteSets(const QString& programFolder, const C2Palette& palette) {
    const PaletteKind kind = palette.kind;
    const int variants = TextureVariantCount(kind);
    for (int i = 0; i < C2Palette::kColours; ++i) {
        const QString& reference = palette.references[i];
        if (reference.isEmpty()) continue;
        const QString folder =
            TextureFolderPath(programFolder, QStringLiteral("Palettes"), palette.name, reference);
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            std::fprintf(stderr, "make_textures: no folder for %s / %s\n", qPrintable(palette.name),
                         qPrintable(reference));
            return false;
        }
        for (int v = 1; v <= variants; ++v) {
            RandomState state = SeedFor(palette.name, reference, v);
            RgbImage image = DrawTexture(palette.colours[i], Pattern(state));
            if (kind != PaletteKind::Textured1)
                ScrambleTexturePixels(image.pixels.data(), size_t(kSide) * kSide);
            const QString path = folder + QString::number(v) + QStringLiteral(".bmp");
            // A plain write: the build makes the folder afresh, and a file written beside its
            // name and renamed into place costs a disk flush each.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(EncodeBmp24(image.View())) < 0) {
                std::fprintf(stderr, "make_textures: cannot write %s\n", qPrintable(path));
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No language file is read: the palettes' texts (a new palette's name) come from the
    // built-in table, so every build writes the same files, whatever lies beside this tool.
    UseBuiltInTextsOnly();
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_textures PROGRAM_FOLDER STAMP_FILE SOURCE.txt...\n");
        return 2;
    }
    const QString programFolder = QDir(args[1]).absolutePath() + u'/';
    for (int k = 3; k < args.size(); ++k) {
        QFile source(args[k]);
        if (!source.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make_textures: cannot read %s\n", qPrintable(args[k]));
            return 1;
        }
        C2Palette palette;
        QString error;
        if (!ParsePaletteSource(QString::fromUtf8(source.readAll()), palette, &error)) {
            std::fprintf(stderr, "make_textures: %s: %s\n", qPrintable(args[k]), qPrintable(error));
            return 1;
        }
        palette.kind = KindForName(palette.name, palette.kind);
        if (palette.kind == PaletteKind::Custom) continue;  // not a textured range
        if (!WriteSets(programFolder, palette)) return 1;
    }
    QFile stamp(args[2]);
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    stamp.write("texture sets written\n");
    return 0;
}
