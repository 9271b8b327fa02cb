// The XML parser on arbitrary text, then elements added to what it recognised. The first byte
// chooses how the rest is read (bit 0: UTF-16 units, else UTF-8), end tags without regard to
// case (bit 1) and CDATA values (bit 2). The element table must describe the text before and
// after the additions, and the text must convert to UTF-8 at its counted length.
#include "order/xml/xml_document.h"
#include "order/xml/xml_text.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every record lies inside the text and inside its parent's element, starts with "<", has a
// start tag ending in ">", and its links agree both ways.
void CheckTable(const CXmlDocument& doc) {
    const QString& text = doc.Text();
    Require(doc.Record(0).length == text.size());
    for (int i = 1; i < doc.RecordCount(); ++i) {
        const XmlElementRecord& r = doc.Record(i);
        Require(r.start >= 0 && r.length > 0 && r.start + r.length <= text.size());
        Require(text[r.start] == u'<');
        Require(r.StartTagLength() >= 2 && r.StartTagLength() <= r.length);
        Require(text[r.start + r.StartTagLength() - 1] == u'>');
        Require(r.StartTagLength() + r.EndTagLength() <= r.length);
        Require(r.parent >= 0 && r.parent < doc.RecordCount() && r.parent != i);
        const XmlElementRecord& parent = doc.Record(r.parent);
        if (r.parent != 0)
            Require(r.start >= parent.start && r.start + r.length <= parent.start + parent.length);
        Require(r.nextSibling >= 0 && r.nextSibling < doc.RecordCount());
        Require(r.previousSibling > 0 && r.previousSibling < doc.RecordCount());
        if (r.nextSibling != 0) {
            Require(doc.Record(r.nextSibling).previousSibling == i);
            Require(doc.Record(r.nextSibling).start >= r.start + r.length);
        }
        Require(r.firstChild >= 0 && r.firstChild < doc.RecordCount());
        if (r.firstChild != 0) Require(doc.Record(r.firstChild).parent == i);
    }
}

void CheckElementAt(const CXmlDocument& doc, int index, const QString& name) {
    const XmlElementRecord& r = doc.Record(index);
    Require(QStringView(doc.Text()).mid(r.start + 1).startsWith(name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t options = data[0];
    ++data;
    --size;
    QString text;
    if (options & 1) {
        std::vector<char16_t> units(size / 2);
        if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
        text = QString::fromUtf16(units.data(), qsizetype(units.size()));
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    }

    CXmlDocument doc;
    doc.SetParseFlags(options & 2 ? CXmlDocument::ParseIgnoreCase : 0);
    const bool wellFormed = doc.SetDocumentText(text);
    Require(wellFormed == doc.IsWellFormed());
    Require(!doc.Result().isEmpty() || wellFormed);
    CheckTable(doc);

    const int cdata = options & 4 ? XmlAddFlags::Cdata : 0;
    Require(doc.AddElement("n", "v<&]]>", cdata));
    CheckElementAt(doc, doc.MainPosition(), "n");
    Require(doc.AddElement("c", "", XmlAddFlags::AsChild));
    CheckElementAt(doc, doc.ChildPosition(), "c");
    Require(doc.EnterElement());
    Require(doc.AddElement("d", "x", XmlAddFlags::AsChild | cdata));
    CheckElementAt(doc, doc.ChildPosition(), "d");
    Require(doc.LeaveElement());
    CheckTable(doc);

    Require(Utf16ToUtf8(doc.Text()).size() == Utf8Length(doc.Text()));
    return 0;
}
