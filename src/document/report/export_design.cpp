// Command 32836: the design as drawn, at the zoom, into a PNG, JPEG or BMP picture.
#include "document/pavelor_doc.h"
#include "document/report/design_picture.h"
#include "document/write_failure.h"
#include "model/raster/limits.h"
#include "model/text/text_table.h"
#include "platform/atomic_file.h"
#include "platform/imaging/imaging.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr int kTextTitle = 2495;
constexpr int kTextFilter = 2496;
constexpr int kTextTooLarge = 2497;
constexpr int kTextCannotWrite = 2498;
constexpr int kTextOwnFile = 2499;

// The picture format of a file name by its suffix; the name gets ".png" when it has none of
// the three.
const char* FormatOf(QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "JPG";
    if (suffix == QLatin1String("bmp")) return "BMP";
    if (suffix != QLatin1String("png")) name += QStringLiteral(".png");
    return "PNG";
}

// The picture encoded whole in memory: a JPEG keeps every pixel's colour (no chroma
// subsampling, which smears the joints between tiles); PNG and BMP are lossless.
QByteArray EncodePicture(const CTileRaster& picture, const char* format) {
    if (qstrcmp(format, "JPG") == 0)
        return EncodeJpeg(RgbImageView{picture.data, picture.width, picture.height}, 90);
    const QImage image(picture.data, picture.width, picture.height, qsizetype(picture.width) * 3,
                       QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return {};
    return bytes;
}

// The zoom of the picture: the view's, or the smallest above it at which the pattern's tiles
// make up a picture (hexagons of one pixel give none); 0 when none does.
int ExportZoom(const CPavelorDoc& doc) {
    for (int z = std::max(doc.zoom, 1); z <= kMaxTilePixels; ++z) {
        if (PatternWidth(doc.pavingPattern, z, doc.columns, 1) > 0 &&
            PatternHeight(doc.pavingPattern, z, doc.rows, 1) > 0)
            return z;
    }
    return 0;
}

QString ProposedExportName(const CPavelorDoc& doc) {
    QString folder = doc.documentsFolder;
    if (!doc.path.isEmpty()) folder = QFileInfo(doc.path).absolutePath();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString base = doc.path.isEmpty() ? doc.title : QFileInfo(doc.path).completeBaseName();
    return QDir(folder).filePath((base.isEmpty() ? LoadText(3) : base) + QStringLiteral(".png"));
}

}  // namespace

void CPavelorDoc::OnExportDesign() {
    Commit();
    ClearEditTools();
    if (!designLoaded || columns <= 0 || rows <= 0) return;
    const int exportZoom = ExportZoom(*this);
    const int64_t width = PatternWidth(pavingPattern, exportZoom, columns, 1);
    const int64_t height = PatternHeight(pavingPattern, exportZoom, rows, 1);
    if (exportZoom == 0 || width * height > PicturePixelLimit()) {
        Window().MessageBox(LoadText(kTextTooLarge).arg(PicturePixelLimit()), MessageKind::Notice);
        return;
    }
    const QString proposal = ProposedExportName(*this);
    QString name = exportFileName ? exportFileName(proposal)
                                  : QFileDialog::getSaveFileName(nullptr, LoadText(kTextTitle),
                                                                 proposal, LoadText(kTextFilter));
    if (name.isEmpty()) return;
    const char* format = FormatOf(name);
    if (IsOwnFile(name)) {
        Window().MessageBox(LoadText(kTextOwnFile).arg(name), MessageKind::Notice);
        return;
    }

    const WaitCursor wait(Window());
    CTileRaster picture;
    QString error;
    QByteArray bytes;
    if (RenderDesignPicture(*this, exportZoom, picture)) bytes = EncodePicture(picture, format);
    if (bytes.isEmpty() || !WriteFileAtomically(name, bytes, &error))
        Window().MessageBox(WithReason(LoadText(kTextCannotWrite).arg(name), error),
                            MessageKind::Notice);
}
