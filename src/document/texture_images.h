// The texture image files of the textured tile ranges and what the document remembers about
// the images it made from them: where each file lies, which file and tile size each cache entry
// came from, and the messages about unreadable files still to be shown.
#pragma once

#include "model/palette/texture_values.h"
#include "platform/imaging/rgb_image.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class CTileRaster;

// Whether a palette name (dashes removed) or a reference can stand as one folder name: not
// empty, not "." or "..", without '/', '\', ':' or a control character.
bool IsPlainTextureName(const QString& name);

// "<programFolder><root>/<palette name without '-'>/<reference>/<n>.<extension>", or an empty
// text when the name or the reference is not a plain name or the cleaned path would leave
// <programFolder><root>. programFolder ends with a separator.
QString TextureFilePath(const QString& programFolder, const QString& root,
                        const QString& paletteName, const QString& reference, int n,
                        const QString& extension = QStringLiteral("bmp"));
// The folder of that file (with a trailing '/'), under the same rules.
QString TextureFolderPath(const QString& programFolder, const QString& root,
                          const QString& paletteName, const QString& reference);

// The (colour, texture value) pairs the pieces of a design show, as flags at
// colour x 256 + texture value: piece A of every tile, B of the halved ones, all four of the
// quartered and the triangle ones (a division beyond 6 counts as whole). Absent pieces count.
constexpr int kTextureKeys = 256 * 256;
std::vector<uint8_t> ShownTextureKeys(const CTileRaster& design, int columns, int rows);

// A tile image made from a source image: resized to (size + 2) x (size + 2), turned
// clockwise (as shown) by turns quarter turns, its one-pixel border cut away. The turn of the
// larger image leaves no blank edge on the tile.
void MakeTextureTile(const RgbImageView& resized, int turns, CTileRaster& tile);
// The source resized for tiles of size x size pixels (one pixel larger on every side).
RgbImage ResizeTextureSource(const CTileRaster& source, int size);

// What each cache entry was made from, so that an entry is kept while its file and tile size
// stay the same and made again when either changes.
struct TextureTileOrigin {
    QString path;
    int size = 0;
    int turns = 0;
};

struct TextureBook {
    // The file each source image was read from (cache entries 0 .. kSourceEntries - 1).
    std::vector<QString> sourcePaths = std::vector<QString>(TextureCache::kSourceEntries);
    // The file, size and turns of each tile image (tile entries 0 .. kTileEntries - 1).
    std::vector<TextureTileOrigin> tiles =
        std::vector<TextureTileOrigin>(TextureCache::kTileEntries);
    // Files whose message was queued, and the messages not yet shown.
    QSet<QString> reportedFiles;
    QStringList pendingMessages;
    // The colours with a texture name, as the last drawing pass was handed them.
    std::array<bool, 256> namedColours{};

    // Queues the message about an unreadable file, once per file.
    void ReportUnreadable(const QString& path);
};
