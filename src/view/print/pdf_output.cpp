#include "view/print/pdf_output.h"

#include <QPdfWriter>
#include <QPrinter>

AtomicFileSink::AtomicFileSink(AtomicFile& file) : file_(file) {
    pending_.reserve(kBufferBytes);
}

bool AtomicFileSink::Flush() {
    if (pending_.isEmpty()) return true;
    const bool written = file_.Write(pending_);
    if (written) accepted_ += pending_.size();
    pending_.resize(0);
    return written;
}

qint64 AtomicFileSink::writeData(const char* data, qint64 size) {
    if (pending_.size() + size > kBufferBytes && !Flush()) return -1;
    if (size >= kBufferBytes) {
        if (!file_.Write(data, size)) return -1;
        accepted_ += size;
        return size;
    }
    pending_.append(data, size);
    return size;
}

PdfFileOutput::PdfFileOutput(const QString& target) : file_(target), sink_(file_) {}

// The writer goes before the sink it writes into, and the sink before the file.
PdfFileOutput::~PdfFileOutput() { writer_.reset(); }

bool PdfFileOutput::Open(const QPrinter& printer) {
    if (!file_.Open()) return false;
    sink_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    writer_ = std::make_unique<QPdfWriter>(&sink_);
    writer_->setResolution(printer.resolution());
    writer_->setPageLayout(printer.pageLayout());
    writer_->setTitle(printer.docName());
    writer_->setCreator(printer.creator());
    writer_->setPdfVersion(printer.pdfVersion());
    return true;
}

QPagedPaintDevice& PdfFileOutput::Device() { return *writer_; }

bool PdfFileOutput::Commit() {
    writer_.reset();
    sink_.Flush();
    sink_.close();
    // What the PDF engine wrote must all be in the file: a file-size limit or a full disk
    // that cut the last bytes, unseen by the engine, fails the file here.
    const qint64 onDisk = file_.Device().size();
    if (sink_.Accepted() == 0)
        file_.Fail(QStringLiteral("no page was written"));
    else if (onDisk != sink_.Accepted())
        file_.Fail(QStringLiteral("the file holds %1 of the %2 bytes written")
                       .arg(onDisk)
                       .arg(sink_.Accepted()));
    return file_.Commit();
}
