/*
 * Helpers for the XML tests that inspect a CXmlDocument's element table. One checks every record
 * against the text and against its links, one prints the table as a tree string, one prints the
 * tree QXmlStreamReader reads from the same text, and one runs xmllint on a saved file. Record 0
 * stands for the whole document, and index 0 also ends every child and sibling chain, so each walk
 * stops on 0. The table's tree string is meant to be compared with the tree string of a parse, not
 * with the reader's string, whose format differs.
 */
#include "xml_checks.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// Prefixes the record index so a failing test names the record; CheckRecords returns on the first
// rule broken.
QString Fail(int index, const char* what) {
    return QString::asprintf("record %d: %s", index, what);
}

// Writes one record and then, depth first, all its descendants. For the C of "<C/>" at offset 15
// this gives "C[15,4,4,0]": an empty element whose start tag is its whole length and whose end tag
// is empty. Braces appear only when the record has a first child.
void AppendRecordTree(const CXmlDocument& doc, int index, QString& out) {
    const XmlElementRecord& r = doc.Record(index);
    out += QString::asprintf("%s[%d,%d,%d,%d]", qPrintable(doc.GetTagName(index)), r.start,
                             r.length, r.StartTagLength(), r.EndTagLength());
    if (r.firstChild == 0) return;
    out += u'{';
    for (int c = r.firstChild; c != 0; c = doc.Record(c).nextSibling) {
        AppendRecordTree(doc, c, out);
        if (doc.Record(c).nextSibling) out += u',';
    }
    out += u'}';
}

}  // namespace

QString CheckRecords(const CXmlDocument& doc) {
    const QString& text = doc.Text();
    // Record 0 spans the whole text, trailing line breaks included.
    if (doc.Record(0).length != text.size()) return Fail(0, "length is not the text's");
    for (int i = 1; i < doc.RecordCount(); ++i) {
        const XmlElementRecord& r = doc.Record(i);
        if (r.start < 0 || r.length <= 0 || r.start + r.length > text.size())
            return Fail(i, "outside the text");
        const QString name = doc.GetTagName(i);
        if (text[r.start] != u'<' || !QStringView(text).mid(r.start + 1).startsWith(name))
            return Fail(i, "does not start with its name");
        if (r.StartTagLength() > r.length || text[r.start + r.StartTagLength() - 1] != u'>')
            return Fail(i, "start tag does not end in >");
        const QStringView endTag =
            QStringView(text).mid(r.start + r.length - r.EndTagLength(), r.EndTagLength());
        if (r.EndTagLength() > 0 && !(endTag.startsWith(QString("</" + name)) && endTag.endsWith(u'>')))
            return Fail(i, "end tag is not </name>");
        // An element without an end tag must be its start tag alone, as in "<C/>" or a start tag
        // left open by a parse.
        if (r.EndTagLength() == 0 && r.StartTagLength() != r.length)
            return Fail(i, "no end tag but content");
        const XmlElementRecord& parent = doc.Record(r.parent);
        // A child must lie between the parent's start tag and end tag, not merely inside the
        // parent's span.
        if (r.parent != 0 && (r.start < parent.start + parent.StartTagLength() ||
                              r.start + r.length > parent.start + parent.length - parent.EndTagLength()))
            return Fail(i, "outside its parent's content");
        // Top-level records must have depth 0, so the document record's own depth is never
        // compared.
        const int depth = r.parent == 0 ? 0 : parent.Depth() + 1;
        if (r.Depth() != depth) return Fail(i, "wrong depth");
        const bool first = parent.firstChild == i;
        if (first != bool(r.flags & XmlRecordFlags::FirstChild))
            return Fail(i, "first-child flag disagrees");
        if (r.nextSibling != 0) {
            const XmlElementRecord& next = doc.Record(r.nextSibling);
            if (next.previousSibling != i) return Fail(i, "next sibling does not point back");
            if (next.start < r.start + r.length) return Fail(i, "next sibling overlaps");
            if (next.parent != r.parent) return Fail(i, "next sibling has another parent");
        } else if (doc.Record(parent.firstChild).previousSibling != i) {
            return Fail(i, "last child not linked from the first");
        }
        // The first child is skipped because its previousSibling is the last child, whose
        // nextSibling is 0.
        if (!first && doc.Record(r.previousSibling).nextSibling != i)
            return Fail(i, "previous sibling does not point on");
    }
    return QString();
}

QString RecordTree(const CXmlDocument& doc) {
    QString out;
    // Top-level records are joined by commas with no outer braces, so a single root gives just its
    // own tree.
    for (int c = doc.Record(0).firstChild; c != 0; c = doc.Record(c).nextSibling) {
        AppendRecordTree(doc, c, out);
        if (doc.Record(c).nextSibling) out += u',';
    }
    return out;
}

QString ReaderTree(const QString& text) {
    QXmlStreamReader reader(text);
    struct Open {
        QString name;
        QString text;
        QString children;
    };
    std::vector<Open> stack;
    QString out;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                stack.push_back({reader.name().toString(), QString(), QString()});
                break;
            // CDATA sections also arrive as Characters, so a leaf's value joins its plain text and
            // its sections. Text outside every element is dropped.
            case QXmlStreamReader::Characters:
                if (!stack.empty()) stack.back().text += reader.text();
                break;
            case QXmlStreamReader::EndElement: {
                Open done = std::move(stack.back());
                stack.pop_back();
                QString node = done.name;
                // The text of an element that has children, such as the line breaks between them,
                // is left out, so only leaf values show. For example, "<a><b>1</b></a>" gives
                // "a{b=1}".
                if (done.children.isEmpty()) node += "=" + done.text;
                else node += "{" + done.children + "}";
                QString& into = stack.empty() ? out : stack.back().children;
                if (!into.isEmpty()) into += u',';
                into += node;
                break;
            }
            default: break;
        }
    }
    if (reader.hasError()) return "reader error: " + reader.errorString();
    return out;
}

QString XmllintErrors(const QString& path) {
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // waitForFinished also returns false when the process cannot start, so a missing xmllint gives
    // a message rather than an empty, passing result.
    if (!lint.waitForFinished(60000)) return QStringLiteral("xmllint did not run (libxml2-utils)");
    const QString errors = QString::fromUtf8(lint.readAllStandardError());
    // A non-zero exit with nothing on standard error still returns a non-empty text, so the
    // caller's test for an empty string sees the failure.
    if (lint.exitCode() != 0) return errors.isEmpty() ? QStringLiteral("xmllint failed") : errors;
    return errors;
}
