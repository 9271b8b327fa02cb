// The texture images of the document: the tile images the renderer draws textured pieces
// with, made from the texture files of the tile palette's colours, and the batch tool that
// scrambles folders of texture photographs into stored texture files.
#include "document/pavelor_doc.h"
#include "document/texture_images.h"
#include "model/palette/texture_scramble.h"
#include "platform/imaging/imaging.h"
#include "platform/program_folder.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// kTextureRoot holds both the .bmp files read for drawing and the .jpg photographs
// ScrambleTextureLibrary reads. The other two roots receive its scrambled files and its check
// copies.
const QString kTextureRoot = QStringLiteral("Palettes");
const QString kScrambledRoot = QStringLiteral("PalettesCry");
const QString kCheckRoot = QStringLiteral("PalettesVerif");

// Only these kinds have texture files. For any other kind, BuildTileTextures frees every tile
// image and ScrambleTextureLibrary returns 0.
bool IsTexturedKind(PaletteKind kind) {
    return kind == PaletteKind::Textured25 || kind == PaletteKind::Textured10 ||
           kind == PaletteKind::Textured1;
}

// Reads the texture file at path into the source raster: as stored for Textured1 ranges,
// unscrambled for the others. 0 when it cannot be read (an unreadable file is reported once;
// a missing one is not); the source then holds nothing.
int ReadTextureSource(const QString& path, PaletteKind kind, CTileRaster& source,
                      TextureBook& book) {
    // The source is freed before reading, since the CannotOpen return clears nothing itself.
    source.Free();
    PictureReadResult read = ReadPictureFile(path);
    if (read.error == PictureError::CannotOpen) return 0;
    if (!read.Ok() || !source.Create(1, read.image.width, read.image.height)) {
        source.Free();
        book.ReportUnreadable(path);
        return 0;
    }
    std::memcpy(source.data, read.image.pixels.data(), read.image.pixels.size());
    // Files of the other textured kinds are stored scrambled by ScrambleTexturePixels, as
    // ScrambleTextureLibrary writes them, and are unscrambled here.
    if (kind != PaletteKind::Textured1)
        UnscrambleTexturePixels(source.data, size_t(source.width) * size_t(source.height));
    return 1;
}

// A tile image still to be made in this pass.
struct TextureNeed {
    // source indexes textureCache.Source, tile indexes textureCache.Tile, turns counts quarter
    // turns, and path is the .bmp file both are made from.
    int source;
    int tile;
    int turns;
    QString path;
};

}  // namespace

// The source is read only when it is not yet loaded (allocated is not 1, or it has no data). It is
// resized into a raster two pixels larger each way, so a 64×64 tile uses 66×66, then turned, then
// copied into tile with an inset of 1.
int CPavelorDoc::LoadTexture(const QString& path, CTileRaster* source, CTileRaster* tile,
                             int turns) {
    if (!source || !tile || tile->width <= 0 || tile->height <= 0) return 0;
    if ((source->allocated != 1 || !source->data) &&
        !ReadTextureSource(path, designPalette.kind, *source, textureBook))
        return 0;
    CTileRaster working;
    if (!working.Create(1, tile->width + 2, tile->height + 2)) return 0;
    const RgbImageView sourceView{source->data, source->width, source->height};
    if (!ResizeBicubicInto(sourceView, working.data, working.width, working.height)) return 0;
    // Turning applies only to 1 to 3 turns on a square image. A turns of 0 or 4, or a non-square
    // tile, keeps the resized image as it is.
    if (turns >= 1 && turns <= 3 && working.width == working.height) {
        CTileRaster turned;
        if (!turned.Create(1, working.width, working.height)) return 0;
        RotateQuarterTurnsInto({working.data, working.width, working.height}, turns, turned.data);
        turned.CopyRgbTo(working);
    }
    working.CopyRgbInsetTo(*tile, 1);
    return 1;
}

int CPavelorDoc::BuildTileTextures(int size) {
    // The attributes are copied before kind is read, so kind is the design palette's after the
    // copy.
    designPalette.CopyAttributesFrom(tilePalette);
    const PaletteKind kind = designPalette.kind;
    std::vector<TextureTileOrigin>& origins = textureBook.tiles;
    // Clearing the origin with the image keeps a freed slot from passing the reuse check further
    // down.
    auto freeTile = [&](int t) {
        textureCache.Tile(t)->Free();
        origins[size_t(t)] = {};
    };
    // With no textured kind or a non-positive size, every loaded tile image is freed and the call
    // still returns 1.
    if (!IsTexturedKind(kind) || size <= 0) {
        for (int t = 0; t < TextureCache::kTileEntries; ++t)
            if (textureCache.Tile(t)->allocated == 1) freeTile(t);
        return 1;
    }
    // Tile images of another size are drawn no more.
    for (int t = 0; t < TextureCache::kTileEntries; ++t)
        if (textureCache.Tile(t)->allocated == 1 && origins[size_t(t)].size != size) freeTile(t);

    // Which tile images the design shows: each (colour, texture value) of its pieces once.
    int result = 1;
    // Each key is colour × 256 + texture value: key 1283 is colour 5 with texture value 3.
    const std::vector<uint8_t> shown = ShownTextureKeys(designRaster, columns, rows);
    // Several keys can map to one tile index, and this keeps that index from being queued twice.
    std::vector<uint8_t> queued(TextureCache::kTileEntries, 0);
    std::vector<TextureNeed> needs;
    const QString folder = ProgramFolder();
    // Many keys share one colour, so each colour's folder path is built only once.
    std::array<QString, 256> folders;  // each colour's texture folder, found once
    std::array<bool, 256> folderKnown{};
    for (int key = 0; key < kTextureKeys; ++key) {
        if (!shown[size_t(key)]) continue;
        const int colour = key / 256;
        const QString& reference = designPalette.references[colour];
        if (reference.isEmpty()) continue;
        int turns = 0;
        int variant = 0;
        SplitTextureValue(key % 256, turns, variant, kind);
        const PaletteEntry& e = designPalette.colours[colour];
        const RgbColour rgb{e.red, e.green, e.blue};
        const int s = TextureSourceIndex(kind, rgb, variant, tilePalette.colours);
        const int t = TextureTileIndex(kind, rgb, turns, variant, tilePalette.colours);
        if (queued[size_t(t)]) continue;
        if (!folderKnown[size_t(colour)]) {
            folders[size_t(colour)] =
                TextureFolderPath(folder, kTextureRoot, tilePalette.name, reference);
            folderKnown[size_t(colour)] = true;
        }
        const QString& colourFolder = folders[size_t(colour)];
        if (colourFolder.isEmpty()) {  // a name that would lead out of the texture folder
            freeTile(t);
            result = 0;
            continue;
        }
        // The variant is zero-based and the file numbers one-based: variant 0 reads "1.bmp" in the
        // colour's folder.
        const QString path = colourFolder + QString::number(variant + 1) + QStringLiteral(".bmp");
        const TextureTileOrigin& origin = origins[size_t(t)];
        // An image already made from the same file and turns is kept. A size change was already
        // freed above, so size needs no check here.
        if (textureCache.Tile(t)->allocated == 1 && origin.path == path && origin.turns == turns)
            continue;
        queued[size_t(t)] = 1;
        needs.push_back({s, t, turns, path});
    }

    // One read and one resize per source, then each turn from the resized image.
    std::sort(needs.begin(), needs.end(), [](const TextureNeed& a, const TextureNeed& b) {
        return a.source != b.source ? a.source < b.source : a.path < b.path;
    });
    for (size_t first = 0; first < needs.size();) {
        size_t end = first + 1;
        while (end < needs.size() && needs[end].source == needs[first].source &&
               needs[end].path == needs[first].path)
            ++end;
        const TextureNeed& need = needs[first];
        CTileRaster& source = *textureCache.Source(need.source);
        QString& sourcePath = textureBook.sourcePaths[size_t(need.source)];
        // A source slot still holding this path is reused without reading the file again.
        bool ready = source.allocated == 1 && sourcePath == need.path;
        if (!ready) {
            ready = ReadTextureSource(need.path, kind, source, textureBook) == 1;
            // A failed read clears the recorded path, so a later pass tries the file again.
            sourcePath = ready ? need.path : QString();
        }
        const RgbImage resized = ready ? ResizeTextureSource(source, size) : RgbImage();
        for (size_t k = first; k < end; ++k) {
            const TextureNeed& n = needs[k];
            CTileRaster& tile = *textureCache.Tile(n.tile);
            // Every tile of a failed run is freed and result becomes 0, while the other runs still
            // go on.
            if (resized.IsEmpty()) {
                freeTile(n.tile);
                result = 0;
                continue;
            }
            MakeTextureTile(resized.View(), n.turns, tile);
            // The recorded origin lets the next pass skip this tile when the file and turns are
            // unchanged.
            origins[size_t(n.tile)] = {n.path, size, n.turns};
        }
        first = end;
    }
    return result;
}

// The photograph's pixels are scrambled and written as a 24-bit BMP. That file is then read back,
// unscrambled and written as a quality-100 JPEG to checkPath. Any failing step returns silently,
// leaving the later files unwritten.
void CPavelorDoc::ScrambleTextureFile(const QString& sourcePath, const QString& scrambledPath,
                                      const QString& checkPath) {
    PictureReadResult source = ReadPictureFile(sourcePath);
    if (!source.Ok()) return;
    RgbImage& image = source.image;
    const size_t pixelCount = size_t(image.width) * size_t(image.height);
    ScrambleTexturePixels(image.pixels.data(), pixelCount);
    if (!WriteBmp24File(scrambledPath, image.View())) return;
    PictureReadResult stored = ReadPictureFile(scrambledPath);
    if (!stored.Ok()) return;
    UnscrambleTexturePixels(stored.image.pixels.data(),
                            size_t(stored.image.width) * size_t(stored.image.height));
    WriteJpegFile(checkPath, stored.image.View(), 100);
}

int CPavelorDoc::ScrambleTextureLibrary() {
    const PaletteKind kind = designPalette.kind;
    // Each colour with a reference gets its scrambled and check folders created and its variants
    // processed. The result is 1 whatever the single files do.
    if (!IsTexturedKind(kind)) return 0;
    const int n = TextureVariantCount(kind);
    const QString folder = ProgramFolder();
    for (int i = 0; i < C2Palette::kColours; ++i) {
        const QString& reference = tilePalette.references[i];
        if (reference.isEmpty()) continue;
        const QString& name = tilePalette.name;
        const QString scrambledFolder = TextureFolderPath(folder, kScrambledRoot, name, reference);
        const QString checkFolder = TextureFolderPath(folder, kCheckRoot, name, reference);
        // A colour is skipped when any of its three folder paths is empty, the same test
        // BuildTileTextures uses against names leading out of the folder.
        if (scrambledFolder.isEmpty() || checkFolder.isEmpty() ||
            TextureFolderPath(folder, kTextureRoot, name, reference).isEmpty())
            continue;
        QDir().mkpath(scrambledFolder);
        QDir().mkpath(checkFolder);
        // Variants run from 1 to n, matching the one-based file numbers BuildTileTextures reads.
        for (int v = 1; v <= n; ++v) {
            ScrambleTextureFile(TextureFilePath(folder, kTextureRoot, name, reference, v, "jpg"),
                                TextureFilePath(folder, kScrambledRoot, name, reference, v),
                                TextureFilePath(folder, kCheckRoot, name, reference, v));
        }
    }
    return 1;
}

void CPavelorDoc::ShowTextureMessages() {
    // The pending list is emptied before any box shows, so each message is shown once.
    const QStringList messages = std::exchange(textureBook.pendingMessages, {});
    for (const QString& message : messages) Window().MessageBox(message, MessageKind::Notice);
}

// Textures are off when TextureCarreaux is 0 and on for a tile palette kind of 1 or more. For kind
// 0 they are on only when one of the first tileColourCount texture names, clamped to 0 to
// kColours, is non-empty.
bool CPavelorDoc::TexturesWanted() const {
    if (!settings.TextureCarreaux) return false;
    if (int(tilePalette.kind) >= 1) return true;
    const int n = std::clamp(tileColourCount, 0, C2Palette::kColours);
    for (int k = 0; k < n; ++k)
        if (!tilePalette.textureNames[k].isEmpty()) return true;
    return false;
}

void CPavelorDoc::PrepareTextures(RenderInputs& in) {
    in.texturesShown = TexturesWanted();
    if (!in.texturesShown) return;
    // A file that failed costs only its own pieces, which are drawn flat; its message waits
    // for ShowTextureMessages.
    BuildTileTextures(in.tileSize);
    // This is refreshed on every call from the design palette, and the renderer reads it through
    // in.textureNamed, which points into textureBook rather than at a copy.
    for (int c = 0; c < 256; ++c)
        textureBook.namedColours[size_t(c)] = !designPalette.textureNames[size_t(c)].isEmpty();
    in.textureTiles = textureCache.Tile(0);
    in.textureTileCount = TextureCache::kTileEntries;
    in.textureNamed = textureBook.namedColours.data();
    in.paletteKind = designPalette.kind;
}

// The cache is emptied and the book reset, which drops the recorded origins, source paths and
// pending messages along with the images.
void CPavelorDoc::FreeTextures() {
    textureCache.Clear();
    textureBook = TextureBook{};
}
