// The Text file button of the information dialog: the report written into its own .txt file.
#include "document/dialogs/text_dialogs.h"
#include "document/pavelor_doc.h"
#include "document/report/text_report.h"
#include "model/text_table.h"
#include "platform/archive.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Whether the target is the document's own file or the picture it was made from.
bool IsDocumentFile(const CPavelorDoc& doc, const QString& target) {
    const QFileInfo file(target);
    for (const QString& own : {doc.path, doc.pathName, doc.documentName}) {
        if (own.isEmpty()) continue;
        if (QFileInfo(own).absoluteFilePath().compare(file.absoluteFilePath(),
                                                      Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Writes the whole file or nothing, through the document's file sink: a failed write leaves
// the previous file as it was.
bool WriteWholeFile(const CPavelorDoc& doc, const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    try {
        std::unique_ptr<ByteSink> sink =
            doc.fileSink ? doc.fileSink(file) : std::make_unique<DeviceSink>(file);
        sink->Write(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        if (sink->Failed()) file.cancelWriting();
    } catch (const ArchiveError&) {
        file.cancelWriting();
    }
    return file.commit();
}

}  // namespace

int CPavelorDoc::WriteTextReport() {
    SettleDesign(true);

    CFTexte dialog;
    dialog.fileName = ReportName(title);
    if (dialog.DoModal() != IDOK) return 1;

    const QString target = ReportTarget(ReportFolder(*this), dialog.fileName);
    if (target.isEmpty()) {
        Window().MessageBox(LoadText(ReportTexts::kNameRefused).arg(dialog.fileName),
                            MessageKind::Notice);
        return 1;
    }
    if (IsDocumentFile(*this, target)) {
        Window().MessageBox(LoadText(ReportTexts::kWouldOverwrite).arg(target),
                            MessageKind::Notice);
        return 1;
    }
    const QByteArray bytes = TextReportBytes(TextReport(*this, QDateTime::currentDateTime()));
    if (!WriteWholeFile(*this, target, bytes))
        Window().MessageBox(LoadText(ReportTexts::kCannotWrite).arg(target), MessageKind::Notice);
    return 1;
}
