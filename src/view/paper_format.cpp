/*
 * Maps the document's paper format to a Qt page size and applies it, in portrait, to a printer.
 */
#include "view/paper_format.h"

#include "document/document_settings.h"

#include <QPageLayout>
#include <QPrinter>

QPageSize PageSizeOfPaperFormat(int format) {
    switch (PaperFormat(format)) {
        case PaperFormat::A4:
            return QPageSize(QPageSize::A4);
        case PaperFormat::Letter:
            return QPageSize(QPageSize::Letter);
        case PaperFormat::A3:
            return QPageSize(QPageSize::A3);
        case PaperFormat::A2:
            return QPageSize(QPageSize::A2);
        case PaperFormat::A1:
            return QPageSize(QPageSize::A1);
        case PaperFormat::A0:
            return QPageSize(QPageSize::A0);
    }
    // A value outside the enum falls through to a default QPageSize, which is invalid.
    return QPageSize();
}

void SetPaperFormat(QPrinter* printer, int format) {
    if (!printer) return;
    const QPageSize size = PageSizeOfPaperFormat(format);
    // An invalid size leaves the printer's page size as it was; the orientation still becomes
    // portrait.
    if (size.isValid()) printer->setPageSize(size);
    printer->setPageOrientation(QPageLayout::Portrait);
}
