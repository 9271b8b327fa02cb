// The Text file button of the information dialog: the report written into its own .txt file.
#include "document/dialogs/dialog.h"
#include "document/dialogs/text_dialogs.h"
#include "document/document_save.h"
#include "document/pavelor_doc.h"
#include "document/report/text_report.h"
#include "document/save_dialog.h"
#include "document/write_failure.h"
#include "model/text/text_table.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Writes the whole file or nothing, through the document's file sink: a failed write leaves
// the previous file as it was, and `error` receives the system's reason.
bool WriteWholeFile(const CPavelorDoc& doc, const QString& path, const QByteArray& bytes,
                    QString& error) {
    AtomicFile file(path);
    if (file.Open()) {
        try {
            std::unique_ptr<ByteSink> sink = doc.fileSink
                                                 ? doc.fileSink(file.Device())
                                                 : std::make_unique<DeviceSink>(file.Device());
            sink->Write(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            if (sink->Failed()) file.Fail(QString::fromStdString(sink->Failure()));
        } catch (const ArchiveError& e) {
            file.Fail(QString::fromUtf8(e.what()));
        }
        if (file.Commit()) return true;
    }
    error = file.ErrorString();
    return false;
}

}  // namespace

int CPavelorDoc::WriteTextReport() {
    SettleDesign(true);

    const QString folder = ReportFolder(*this);
    const QString ownReport = ReportTarget(folder, ReportName(*this));
    QString target;
    if (HasFileOfItsOwn(*this)) {
        CFTexte dialog;
        dialog.fileName = ReportName(*this);
        if (dialog.DoModal() != IDOK) return 1;
        target = ReportTarget(folder, dialog.fileName);
        if (target.isEmpty()) {
            Window().MessageBox(LoadText(ReportTexts::kNameRefused).arg(dialog.fileName),
                                MessageKind::Notice);
            return 1;
        }
    } else {
        const QString proposal = QDir(folder).filePath(ReportName(*this));
        // Whether to replace a file is asked below, as for every report.
        target = reportFileName ? reportFileName(proposal)
                                : AskFileToSave(LoadText(ReportTexts::kDialogTitle), proposal,
                                                FileFilterEntry(ReportTexts::kFileFilter, "*.txt"),
                                                QStringLiteral("txt"), false);
        if (target.isEmpty()) return 1;
        if (!target.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            target += QStringLiteral(".txt");
    }
    if (IsOwnFile(target)) {
        Window().MessageBox(LoadText(ReportTexts::kWouldOverwrite).arg(target),
                            MessageKind::Notice);
        return 1;
    }
    // A name that cannot take the report is refused with its reason before anything is asked.
    const QFileInfo existing(target);
    if (existing.isDir() || IsReadOnlyFile(target)) {
        const int why = existing.isDir() ? ReportTexts::kIsFolder : ReportTexts::kReadOnly;
        Window().MessageBox(LoadText(why).arg(target), MessageKind::Notice);
        return 1;
    }
    // A design's own report is written again as it changes; any other file of the name may
    // be another design's report, which is replaced only when the user says so.
    const bool existed = existing.exists();
    if (existed && (target != ownReport || !HasFileOfItsOwn(*this)) &&
        Window().MessageBox(LoadText(ReportTexts::kReplaceOther).arg(target)) != kMessageOk)
        return 1;
    const QByteArray bytes = TextReportBytes(TextReport(*this, QDateTime::currentDateTime()));
    QString error;
    if (!WriteWholeFile(*this, target, bytes, error)) {
        const int failed = existed ? ReportTexts::kCannotWrite : ReportTexts::kCannotWriteNew;
        Window().MessageBox(WithReason(LoadText(failed).arg(target), error), MessageKind::Notice);
        return 1;
    }
    // The information dialog closes after the report: the user hears where it went.
    Window().MessageBox(LoadText(ReportTexts::kWritten).arg(target), MessageKind::Notice);
    return 1;
}
