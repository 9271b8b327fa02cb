// Command 32836: the design as drawn, at the zoom, into a PNG, JPEG or BMP picture.
#include "document/pavelor_doc.h"
#include "document/report/design_picture.h"
#include "model/text_table.h"
#include "platform/atomic_file.h"
#include "platform/imaging/imaging.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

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

// The picture encoded whole in memory, then written whole or not at all.
bool WritePicture(const QImage& image, const QString& name, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format, 90) &&
           WriteFileAtomically(name, bytes);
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
    const int64_t width = PatternWidth(pavingPattern, zoom, columns, 1);
    const int64_t height = PatternHeight(pavingPattern, zoom, rows, 1);
    if (width <= 0 || height <= 0) return;
    if (width * height > PicturePixelLimit()) {
        Window().MessageBox(LoadText(kTextTooLarge).arg(PicturePixelLimit()), MessageKind::Notice);
        return;
    }
    const QString proposal = ProposedExportName(*this);
    QString name = exportFileName ? exportFileName(proposal)
                                  : QFileDialog::getSaveFileName(nullptr, LoadText(kTextTitle),
                                                                 proposal, LoadText(kTextFilter));
    if (name.isEmpty()) return;
    const char* format = FormatOf(name);
    if (WouldReplace(name, path) || WouldReplace(name, pathName)) {
        Window().MessageBox(LoadText(kTextOwnFile), MessageKind::Notice);
        return;
    }

    const WaitCursor wait(Window());
    CTileRaster picture;
    bool written = RenderDesignPicture(*this, zoom, picture);
    if (written) {
        const QImage image(picture.data, picture.width, picture.height,
                           qsizetype(picture.width) * 3, QImage::Format_RGB888);
        written = WritePicture(image, name, format);
    }
    if (!written) Window().MessageBox(LoadText(kTextCannotWrite).arg(name), MessageKind::Notice);
}
