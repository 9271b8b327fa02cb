/*
 * Assembles a design's plain-text report and decides its file name and folder. TextReport joins
 * header lines from the settings and sizes, one block per colour in use, a dashed separator, the
 * five class totals and the total cost, all with "\n" ends. TextReportBytes then turns the text
 * into the file's bytes. ReportName, ReportFolder and ReportTarget give where the report goes, and
 * HasFileOfItsOwn tells the caller whether to ask only for a name or for a whole path.
 */
#include "document/report/text_report.h"

#include "document/pavelor_doc.h"
#include "document/report/information_texts.h"
#include "model/text/text_table.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Number(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

QString Number(int value) {
    return QString::number(value);
}

// "<total> <class> = n" lines of the five class totals.
QString TotalLines(const ColourStatistics& statistics) {
    static constexpr int kClassTexts[5] = {552, 864, 865, 866, 867};
    QString text;
    // One "<total> <class> = n" line per class in kClassTexts order, printed with no decimals.
    for (size_t i = 0; i < 5; ++i)
        text += QStringLiteral("%1 %2 = %3\n")
                    .arg(LoadText(575), LoadText(kClassTexts[i]),
                         Number(statistics.classTotals[i], 0));
    return text;
}

QString ColourLines(const CPavelorDoc& doc, int colour) {
    // Each colour block ends with a blank line so the blocks stay apart.
    return QStringLiteral("%1 %2 %3\n(%4) \n\n(%5)\n\n%6\n\n")
        .arg(LoadText(540), ColourLabel(doc, colour), ColourNameText(doc, colour),
             WholeAndHalvesText(doc.statistics, colour), QuartersText(doc.statistics, colour),
             ColourCostText(doc, colour));
}

}  // namespace

QString TextReport(const CPavelorDoc& doc, const QDateTime& when) {
    const DocumentSettings& s = doc.settings;
    const QString tiles = LoadText(343);
    const GridRealSize size = GridRealSizeOf(doc);
    const bool imperial = s.unites == int(UnitSystem::Imperial);
    // Small lengths keep two decimals imperially and one metrically, because the imperial small
    // unit divides the stored length by 1000 rather than 100.
    const int decimals = imperial ? 2 : 1;

    QString text = when.toString(QStringLiteral("dd/MM/yy HH:mm")) + QLatin1Char('\n');
    text += QStringLiteral("%1 = %2\n").arg(LoadText(344), doc.title);
    text += QStringLiteral("%1 = %2\n%3 = %4\n")
                .arg(LoadText(346), doc.tilePalette.name, LoadText(348),
                     Number(doc.designColourCount));
    text += QStringLiteral("%1 = %2 %3\n%4 = %5 %3\n")
                .arg(LoadText(341), Number(doc.columns), tiles, LoadText(342), Number(doc.rows));
    text += QStringLiteral("%1 = %2\n%3 = %4 x %5 %6\n")
                .arg(LoadText(530), Number(doc.plateCount), LoadText(347), Number(doc.PlateWidth()),
                     Number(doc.PlateHeight()), tiles);
    text += QStringLiteral("%1 = %2 (%3) x %4 (%5) %6\n%7 = %8 %6\u00b2\n")
                .arg(LoadText(531), Number(size.width, 2), LoadText(532), Number(size.height, 2),
                     LoadText(533), doc.largeUnitName, LoadText(534), Number(size.area, 2));
    text += QString(imperial ? QStringLiteral("%1 %2 %3\n %4 = %5 %3\n")
                             : QStringLiteral("%1 %2 %3\n%4 = %5 %3\n"))
                .arg(LoadText(535), Number(SmallUnitLength(doc, s.taillecar), decimals),
                     doc.smallUnitName, LoadText(536),
                     Number(SmallUnitLength(doc, s.intercar), decimals));
    text += LoadText(LayingMethodText(s.filet)) + QLatin1Char('\n');
    text += LoadText(LabelModeText(s.impression)) + QStringLiteral("\n\n");
    // Blocks follow in increasing colour index.
    for (const int colour : ColoursInUse(doc)) text += ColourLines(doc, colour);
    text += QString(44, QLatin1Char('-')) + QLatin1Char('\n');
    text += TotalLines(doc.statistics);
    text += TotalCostText(doc) + QLatin1Char('\n');
    return text;
}

QByteArray TextReportBytes(const QString& text) {
    QString crlf = text;
    // Every "\n" becomes CR LF, which relies on the text holding only bare "\n", as TextReport
    // produces.
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QByteArray("\xEF\xBB\xBF") + crlf.toUtf8();
}

QString ReportName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is not taken as an extension: ".pv2" gives ".pv2_T.txt", and "garden"
    // gives "garden_T.txt".
    const QString base = dot > 0 ? name.left(dot) : name;
    return base + QStringLiteral("_T.txt");
}

QString ReportName(const CPavelorDoc& doc) {
    // Without a path the title is used as the name, and its last dot part is cut the same way.
    return ReportName(doc.path.isEmpty() ? doc.title : QFileInfo(doc.path).fileName());
}

QString ReportFolder(const CPavelorDoc& doc) {
    if (!doc.path.isEmpty()) return QFileInfo(doc.path).absolutePath();
    if (!doc.documentsFolder.isEmpty()) return doc.documentsFolder;
    // Last resort: Qt returns an empty text when it cannot tell this folder, and ReportTarget then
    // refuses it.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool HasFileOfItsOwn(const CPavelorDoc& doc) {
    // A path that merely equals the proposed document name while it still needs confirming does
    // not count as the design's own file.
    return !doc.path.isEmpty() && !(doc.nameNeedsConfirming && doc.path == doc.documentName);
}

QString ReportTarget(const QString& folder, const QString& name) {
    const QString bare = name.trimmed();
    // Separators and ':' are refused so the name stays a single entry inside folder. Trimming
    // first means " .. " is refused too.
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String("..") ||
        bare.contains(QLatin1Char('/')) || bare.contains(QLatin1Char('\\')) ||
        bare.contains(QLatin1Char(':')) || folder.isEmpty()) {
        return {};
    }
    QString file = bare;
    // The suffix test ignores case: "Notes.TXT" stays as is, while "notes" becomes "notes.txt".
    if (!file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) file += QStringLiteral(".txt");
    return QDir(folder).filePath(file);
}
