#include "view/paper_format.h"

#include "document/document_settings.h"

#include <QPageLayout>
#include <QPrinter>
#include <QSizeF>

namespace {

// A custom paper given in tenths of a millimetre, width (the longer side) then length.
QPageSize CustomPaper(int width, int length, const QString& name) {
    return QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter, name,
                     QPageSize::ExactMatch);
}

}  // namespace

QPageSize PageSizeOfPaperFormat(int format) {
    switch (PaperFormat(format)) {
    case PaperFormat::A4: return QPageSize(QPageSize::A4);
    case PaperFormat::Letter: return QPageSize(QPageSize::Letter);
    case PaperFormat::A3: return QPageSize(QPageSize::A3);
    case PaperFormat::A2: return QPageSize(QPageSize::A2);
    case PaperFormat::A1: return CustomPaper(8410, 5940, QStringLiteral("A1"));
    case PaperFormat::A0: return CustomPaper(11890, 8410, QStringLiteral("A0"));
    }
    return QPageSize();
}

void SetPaperFormat(QPrinter* printer, int format) {
    if (!printer) return;
    const QPageSize size = PageSizeOfPaperFormat(format);
    if (size.isValid()) printer->setPageSize(size);
    printer->setPageOrientation(QPageLayout::Portrait);
}
