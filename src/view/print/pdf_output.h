// Pages saved as a PDF file whole or not at all. The PDF is written through the safe writer
// into a file beside the target, every byte checked as it reaches the file; only when the
// painter ended well and the file holds every byte the PDF engine wrote does it take the
// target's name. Any failure, or a job that stops half-way, leaves the earlier file as it was.
#pragma once

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// A device that hands every byte to an AtomicFile and counts the bytes the file accepted. The
// PDF engine writes a page in a few dozen small pieces: they are gathered and reach the file
// kBufferBytes at a time, so that a page costs no system call of its own.
class AtomicFileSink final : public QIODevice {
  public:
    static constexpr qsizetype kBufferBytes = qsizetype(64) << 10;

    explicit AtomicFileSink(AtomicFile& file);
    // Hands the gathered bytes to the file; false when it refused them (the file then fails).
    bool Flush();
    // The bytes the file accepted (those gathered and not yet flushed are not counted).
    qint64 Accepted() const { return accepted_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    AtomicFile& file_;
    QByteArray pending_;
    qint64 accepted_ = 0;
};

class PdfFileOutput {
  public:
    explicit PdfFileOutput(const QString& target);
    ~PdfFileOutput();
    PdfFileOutput(const PdfFileOutput&) = delete;
    PdfFileOutput& operator=(const PdfFileOutput&) = delete;

    // Starts the file beside the target and a PDF writer on it with the printer's page layout,
    // resolution and document name; false when the file cannot be made.
    bool Open(const QPrinter& printer);
    // The writer the pages are painted on (after Open).
    QPagedPaintDevice& Device();
    // After the painter ended well: checks that the file holds every byte and moves it into
    // place. False, the target untouched, when anything failed.
    bool Commit();
    // The system's text for the failure.
    QString ErrorString() const { return file_.ErrorString(); }

  private:
    AtomicFile file_;
    AtomicFileSink sink_;
    std::unique_ptr<QPdfWriter> writer_;
};
