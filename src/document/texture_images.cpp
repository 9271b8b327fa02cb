#include "document/texture_images.h"

#include "model/text_table.h"
#include "model/tile_raster.h"
#include "platform/imaging/resample.h"

#include <QDir>

#include <cstring>

namespace {

constexpr int kUnreadablePictureText = 908;

// The folder under root that the name and reference give, or an empty text.
QString CheckedFolder(const QString& programFolder, const QString& root,
                      const QString& paletteName, const QString& reference) {
    const QString name = QString(paletteName).remove(u'-');
    if (!IsPlainTextureName(name) || !IsPlainTextureName(reference)) return {};
    const QString base = QDir::cleanPath(programFolder + root);
    const QString folder = QDir::cleanPath(base + u'/' + name + u'/' + reference);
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

RgbImage ResizeTextureSource(const CTileRaster& source, int size) {
    const RgbImageView view{source.data, source.width, source.height};
    return ResizeBicubic(view, size + 2, size + 2);
}

void MakeTextureTile(const RgbImageView& resized, int turns, CTileRaster& tile) {
    const int size = resized.width - 2;
    if (resized.IsEmpty() || size <= 0 || resized.height != resized.width) return;
    if (!tile.Create(1, size, size)) return;
    std::vector<uint8_t> turned;
    const uint8_t* pixels = resized.pixels;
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
    if (reportedFiles.contains(path)) return;
    reportedFiles.insert(path);
    pendingMessages.append(QStringLiteral("%1 : %2").arg(LoadText(kUnreadablePictureText), path));
}
