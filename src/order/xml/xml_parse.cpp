// The parser of CXmlDocument: rebuilds the element table from the text. It never stops at an
// error: the table holds what could be recognised, the document is flagged not well formed and
// the result receives the first message.
#include "order/xml/xml_document.h"
#include "order/xml/xml_scan.h"

#include <algorithm>
#include <vector>

namespace {

// The longest tags a record can hold (22 and 10 bits).
constexpr int kMaxStartTagLength = 0x3FFFFF;
constexpr int kMaxEndTagLength = 0x3FF;

// An end tag closes an open element when its name is the element's, or the element's name
// continues after it with one of blank, "=", "/", "[", "]".
bool EndTagMatches(const QString& open, const QString& end, bool ignoreCase) {
    if (open.size() < end.size()) return false;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (QStringView(open).left(end.size()).compare(end, cs) != 0) return false;
    if (open.size() == end.size()) return true;
    const QChar next = open[end.size()];
    return next == u' ' || next == u'=' || next == u'/' || next == u'[' || next == u']';
}

}  // namespace

// Resets the navigation state and rebuilds the table from scratch. Record 0 stands for the whole
// document, so the first element takes record 1. The reservation guesses one record per 64
// characters plus 8, capped at 2^30: a text of 6400 characters reserves 108.
bool CXmlDocument::ParseDocument() {
    parentPosition_ = 0;
    mainPosition_ = 0;
    childPosition_ = 0;
    nodeKind_ = 0;
    nodeOffset_ = 0;
    nodeLength_ = 0;
    nextFreeRecord_ = 1;
    ReserveRecords(int(std::min<qsizetype>(text_.size() / 64 + 8, 1 << 30)));
    // Clears record 0, so no child link or flag from an earlier parse survives.
    RecordAt(0) = XmlElementRecord{};

    bool hasMessage = false;
    if (text_.isEmpty()) {
        AddParseMessage(QStringLiteral("Empty document"), hasMessage);
    } else {
        ParseElements(hasMessage);
        XmlElementRecord& document = RecordAt(0);
        document.length = int(text_.size());
        // A document needs exactly one top-level element: none, or a first one with a next
        // sibling, adds a message.
        if (document.firstChild == 0)
            AddParseMessage(QStringLiteral("No root element"), hasMessage);
        else if (RecordAt(document.firstChild).nextSibling != 0)
            AddParseMessage(QStringLiteral("Root element has sibling"), hasMessage);
    }
    return IsWellFormed();
}

// Only the first message of one parse is added, because the whole parse shares one hasMessage
// flag. It is appended after ", " to any text already in result_.
void CXmlDocument::AddParseMessage(const QString& message, bool& hasMessage) {
    if (hasMessage) return;
    hasMessage = true;
    result_ = result_.isEmpty() ? message : result_ + QStringLiteral(", ") + message;
}

// The node must be the last child of its parent, as every open element is. Its children move up
// one level and become its following siblings: with a holding b, and b holding c and d, a then
// holds b, c, d.
void CXmlDocument::CloseUnended(XmlNodeInfo& node) {
    // It becomes an element without end tag; its children follow it as its siblings.
    XmlElementRecord& record = RecordAt(node.record);
    // Without an end tag, the element covers only its start tag.
    record.length = record.StartTagLength();
    record.SetTagLengths(record.StartTagLength(), 0);
    record.flags |= XmlRecordFlags::NoEndTag;
    const int first = record.firstChild;
    if (first == 0) return;
    const int parentIndex = record.parent;
    // A first child's previousSibling holds the last child, so the last is found without walking
    // the list.
    const int last = RecordAt(first).previousSibling;
    record.firstChild = 0;
    for (int c = first; c != 0; c = RecordAt(c).nextSibling) {
        RecordAt(c).parent = parentIndex;
        // The child's subtree is one level higher now.
        VisitSubtree(c, [](XmlElementRecord& r) {
            // The depth sits in the DepthMask bits of the flags. It is lowered by one and kept at
            // 0 or above.
            r.flags = (r.flags & ~XmlRecordFlags::DepthMask) | uint32_t(std::max(r.Depth() - 1, 0));
        });
    }
    // An open element is its parent's last child, so the children simply follow it.
    XmlElementRecord& firstRecord = RecordAt(first);
    firstRecord.flags &= ~XmlRecordFlags::FirstChild;
    firstRecord.previousSibling = node.record;
    // This is safe because the node was the last child: its nextSibling was 0.
    record.nextSibling = first;
    // Keeps the parent's ring link to its last child, which is now the moved last child.
    RecordAt(RecordAt(parentIndex).firstChild).previousSibling = last;
}

// Keeps a stack of open elements, innermost last, and scans node after node. Each start tag links
// a new record as the last child of the innermost open element, or of record 0. Each end tag
// closes the innermost open element of the same name.
void CXmlDocument::ParseElements(bool& hasMessage) {
    const QStringView text(text_);
    std::vector<XmlNodeInfo> open;
    open.reserve(6);
    auto notWellFormed = [&](const QString& message) {
        RecordAt(0).flags |= XmlRecordFlags::NotWellFormed;
        AddParseMessage(message, hasMessage);
    };
    auto scanError = [&](const QString& message) {
        notWellFormed(message);
        // BadData marks the innermost open element, which contains the faulty markup.
        if (!open.empty()) RecordAt(open.back().record).flags |= XmlRecordFlags::BadData;
    };

    int offset = 0;
    while (true) {
        const XmlScan scan = ScanXmlNode(text, offset);
        if (scan.kind == XmlNodeKind::EndOfText) break;
        // Every node moves the offset forward, errors included. An error covers at least its "<",
        // so the loop always progresses.
        offset = scan.start + scan.length;
        if (scan.kind == XmlNodeKind::Error) {
            scanError(scan.message);
        } else if (scan.kind == XmlNodeKind::StartTag) {
            // A start tag that is too long gets no record. Its end tag later matches an outer
            // element or nothing.
            if (scan.length > kMaxStartTagLength) {
                scanError(QString::asprintf("Element tag at offset %d too long", scan.start));
                continue;
            }
            const int parent = open.empty() ? 0 : open.back().record;
            if (nextFreeRecord_ >= reservedRecords_) ReserveRecords(0);
            const int index = TakeRecord();
            XmlElementRecord& record = RecordAt(index);
            record.start = scan.start;
            record.SetTagLengths(scan.length, 0);
            LinkRecord(index, parent, 0, Link::Last);
            // An empty element is complete as it is and never goes on the stack.
            if (scan.emptyElement) {
                record.length = scan.length;
                continue;
            }
            XmlNodeInfo node;
            node.start = scan.start;
            node.name = GetTagName(index);
            node.record = index;
            open.push_back(std::move(node));
        } else if (scan.kind == XmlNodeKind::EndTag) {
            // The name starts after "</", with blanks skipped first.
            const QString name = GetTokenText(text, ScanXmlNameToken(text, scan.start + 2));
            if (scan.length > kMaxEndTagLength) {
                scanError(QString::asprintf("Element end tag at offset %d too long", scan.start));
                continue;
            }
            // The search runs from the innermost element outward, so the nearest element with that
            // name is closed.
            int match = int(open.size()) - 1;
            while (match >= 0 &&
                   !EndTagMatches(open[match].name, name, parseFlags_ & ParseIgnoreCase))
                --match;
            // A stray end tag only adds a message; no record changes.
            if (match < 0) {
                notWellFormed(QString::asprintf("No start tag for end tag '%s' at offset %d",
                                                qUtf8Printable(name), scan.start));
                continue;
            }
            // Elements opened inside the match are closed as unended, innermost first. For
            // <a><b></a>, b is closed unended and then a takes the end tag.
            if (match + 1 < int(open.size())) {
                const XmlNodeInfo& inner = open.back();
                notWellFormed(QString::asprintf(
                    "End tag '%s' at offset %d does not match start tag '%s' at offset %d",
                    qUtf8Printable(name), scan.start, qUtf8Printable(inner.name), inner.start));
                while (int(open.size()) > match + 1) {
                    CloseUnended(open.back());
                    open.pop_back();
                }
            }
            XmlElementRecord& record = RecordAt(open.back().record);
            // The length runs from the "<" of the start tag to the ">" of the end tag.
            record.length = scan.start + scan.length - record.start;
            record.SetTagLengths(record.StartTagLength(), scan.length);
            open.pop_back();
        }
        // Text, white space, comments, CDATA sections, instructions and declarations: skipped.
    }
    // At the end of the text, any element still open is closed unended.
    while (!open.empty()) {
        const XmlNodeInfo& node = open.back();
        notWellFormed(QString::asprintf("Element '%s' at offset %d not ended",
                                        qUtf8Printable(node.name), node.start));
        CloseUnended(open.back());
        open.pop_back();
    }
}
