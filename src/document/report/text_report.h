// The text report of a design: its text, made apart from the file it goes into, and where
// that file lies. The report is written in UTF-8 with a byte-order mark and CR LF line ends,
// always into a .txt file of its own: beside the document when the design has a file of its
// own, else where the user chooses.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class CPavelorDoc;

// UI texts of the report.
namespace ReportTexts {
constexpr int kNameRefused = 2490;   // the edited name is not a bare file name
constexpr int kCannotWrite = 2491;   // the report file could not be written
constexpr int kWouldOverwrite = 2492;  // the name is the document's own file
constexpr int kReplaceOther = 3436;    // the file is there and may be another design's report
constexpr int kFileFilter = 3620;      // the file dialog's filter of text files
constexpr int kWritten = 3621;         // where the report was written
constexpr int kCannotWriteNew = 3622;  // the report could not be written, and no file was there
constexpr int kIsFolder = 3623;        // a folder has the report's name
constexpr int kReadOnly = 3624;        // the file of the report's name is read-only
constexpr int kDialogTitle = 269;      // the file dialog's title: the button's own text
}  // namespace ReportTexts

// The report's text, dated `when`, with "\n" line ends.
QString TextReport(const CPavelorDoc& doc, const QDateTime& when);
// The bytes of a report file: the UTF-8 byte-order mark, then the text with CR LF line ends.
QByteArray TextReportBytes(const QString& text);

// The proposed file name: a name without its extension (the part from its last dot; a dot
// at its start does not count), then "_T.txt": "my.design.pv2" gives "my.design_T.txt".
QString ReportName(const QString& name);
// The report name of the document's file, or of its title when it has no file yet: each
// design of a folder has its own.
QString ReportName(const CPavelorDoc& doc);
// The folder the report goes into: the document file's, or the documents folder when the
// document has no file.
QString ReportFolder(const CPavelorDoc& doc);
// Whether the design has a file of its own: it was opened from one or saved into one. A new
// design has none, nor one made from a picture or an older document until it is saved: the
// name it goes by is only proposed, so its report goes where the user says.
bool HasFileOfItsOwn(const CPavelorDoc& doc);
// The report file for a name the user gave, in the folder: the name must be a bare file name
// (no folder, not "." or ".."); ".txt" is added when it does not end so. Empty when refused.
QString ReportTarget(const QString& folder, const QString& name);
