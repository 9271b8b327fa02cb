/*
 * Locates texture image files under a program folder, finds which colour and texture pairs a
 * design shows, and cuts tile images from resized sources. Both path functions go through
 * CheckedFolder. ResizeTextureSource feeds MakeTextureTile, whose one-pixel margin absorbs the
 * turn. TextureBook queues one message per unreadable file.
 */
#include "document/texture_images.h"

#include "model/text/text_table.h"
#include "model/raster/tile_raster.h"
#include "platform/imaging/resample.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kUnreadablePictureText = 908;

// The folder under root that the name and reference give, or an empty text.
QString CheckedFolder(const QString& programFolder, const QString& root, const QString& paletteName,
                      const QString& reference) {
    // Example: programFolder "/p/", root "tex", palette "AB-1" and reference "R7" give
    // "/p/tex/AB1/R7/".
    const QString name = QString(paletteName).remove(u'-');
    if (!IsPlainTextureName(name) || !IsPlainTextureName(reference)) return {};
    const QString base = QDir::cleanPath(programFolder + root);
    const QString folder = QDir::cleanPath(base + u'/' + name + u'/' + reference);
    // The prefix test on the cleaned path keeps the result under base whatever the joined parts
    // hold.
    if (!folder.startsWith(base + u'/')) return {};
    return folder + u'/';
}

}  // namespace

bool IsPlainTextureName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString TextureFolderPath(const QString& programFolder, const QString& root,
                          const QString& paletteName, const QString& reference) {
    return CheckedFolder(programFolder, root, paletteName, reference);
}

QString TextureFilePath(const QString& programFolder, const QString& root,
                        const QString& paletteName, const QString& reference, int n,
                        const QString& extension) {
    const QString folder = CheckedFolder(programFolder, root, paletteName, reference);
    if (folder.isEmpty()) return {};
    return folder + QString::number(n) + u'.' + extension;
}

std::vector<uint8_t> ShownTextureKeys(const CTileRaster& design, int columns, int rows) {
    std::vector<uint8_t> shown(kTextureKeys, 0);
    // A missing raster or one whose mode is not 0 yields all-zero flags.
    if (!design.data || design.mode != 0) return shown;
    // Clamping keeps the loops inside the raster when more tiles are asked for than it holds.
    columns = std::min(columns, design.TileColumns());
    rows = std::min(rows, design.TileRows());
    const size_t width = size_t(design.width);
    uint8_t* flags = shown.data();
    // Tile records read in memory order, as CTileRaster::GetTile lays them out: row 0 holds
    // absent, division, colours A and B; row 1 colours C and D, textures A and B; row 2
    // textures C and D.
    for (int r = 0; r < rows; ++r) {
        // Each tile row spans four raster rows and each tile four bytes, so tile (x, r) starts at
        // byte 4r × width + 4x.
        const uint8_t* row0 = design.data + size_t(4 * r) * width;
        const uint8_t* row1 = row0 + width;
        const uint8_t* row2 = row1 + width;
        for (int x = 0; x < 4 * columns; x += 4) {
            // A key is colour × 256 + texture value, at most 255 × 256 + 255 = 65535, so it is
            // always inside the 65536 flags. Piece A is flagged even for absent tiles.
            flags[row0[x + 2] * 256 + row1[x + 2]] = 1;
            const uint8_t division = row0[x + 1];
            // Division 0 and values over 6 count as whole, so only piece A is flagged for them.
            if (division == 0 || division > 6) continue;
            flags[row0[x + 3] * 256 + row1[x + 3]] = 1;
            if (division >= uint8_t(TileDivision::Quarters)) {
                flags[row1[x] * 256 + row2[x]] = 1;
                flags[row1[x + 1] * 256 + row2[x + 1]] = 1;
            }
        }
    }
    return shown;
}

RgbImage ResizeTextureSource(const CTileRaster& source, int size) {
    const RgbImageView view{source.data, source.width, source.height};
    // One extra pixel on each side: size 32 resizes to 34 × 34.
    return ResizeBicubic(view, size + 2, size + 2);
}

void MakeTextureTile(const RgbImageView& resized, int turns, CTileRaster& tile) {
    const int size = resized.width - 2;
    // On an empty, non-square or too small image, or when Create fails, the tile is left as it
    // was.
    if (resized.IsEmpty() || size <= 0 || resized.height != resized.width) return;
    if (!tile.Create(1, size, size)) return;
    std::vector<uint8_t> turned;
    const uint8_t* pixels = resized.pixels;
    // Any multiple of four, negative ones included, skips the rotation and copies straight from
    // the input.
    if (turns % 4 != 0) {
        turned.resize(resized.ByteCount());
        RotateQuarterTurnsInto(resized, turns, turned.data());
        pixels = turned.data();
    }
    for (int y = 0; y < size; ++y) {
        std::memcpy(tile.data + size_t(y) * size * 3,
                    pixels + (size_t(y + 1) * resized.width + 1) * 3, size_t(size) * 3);
    }
}

void TextureBook::ReportUnreadable(const QString& path) {
    // The set makes repeated failures of one path queue a single message.
    if (reportedFiles.contains(path)) return;
    reportedFiles.insert(path);
    pendingMessages.append(QStringLiteral("%1 : %2").arg(LoadText(kUnreadablePictureText), path));
}
